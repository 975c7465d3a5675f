// One output file of the split. Whole runs of records go to the system as they stand, and the
// small pieces that mend bare line ends are staged so that they do not cost a write each; a
// short write is offered again until every byte is out or the system gives a reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/split_results.hpp"

namespace tarn {

class SplitOutputFile {
public:
    // `writeSome` stands in for the system's write when it is not empty; it must outlive this.
    explicit SplitOutputFile(const SplitWriteFunction& writeSome);
    ~SplitOutputFile();
    SplitOutputFile(const SplitOutputFile&) = delete;
    SplitOutputFile& operator=(const SplitOutputFile&) = delete;

    // The split's input: open() refuses a file that is that one (a link, or the same file under
    // another name) instead of emptying it.
    void guard(const platform::FileIdentity& source, std::string sourceName);
    // Creates (or empties) the file. These return false on a failure, which error() then tells.
    bool open(std::string name);
    // Staged bytes always go out before a run that bypasses the staging, so the order is the
    // input's.
    bool write(const char* bytes, std::size_t count);
    bool close();
    // Takes back the last `count` bytes written (a cut record whose start already went out).
    bool dropLast(std::uint64_t count);
    // Closes the file and removes it.
    bool discard();
    // After a failure: closes the file and cuts off a record that went out only in part; the
    // note that says so, or nothing.
    std::string closeWhole();

    // "The file <name> could not be written: <reason>."
    const std::string& error() const { return error_; }

private:
    bool flush();
    bool put(const char* bytes, std::size_t count);
    bool fail(int err);

    const SplitWriteFunction& writeSome_;
    platform::File file_;
    std::string name_;
    std::string error_;
    std::vector<char> staging_;
    std::size_t used_ = 0;
    std::uint64_t size_ = 0;       // bytes given to the system
    std::uint64_t wholeSize_ = 0;  // of them, those up to the last line end
    platform::FileIdentity source_;
    std::string sourceName_;
};

}  // namespace tarn
