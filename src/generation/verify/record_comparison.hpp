// Verify's comparison: the records a correct file must hold, as the generation engine formats
// them, against the file's own bytes. Equal blocks cost one read and one memcmp; only where they
// part are the records looked at, to say what is wrong. It consumes the record stream that the
// results file's writer consumes in a job, so the engine that writes a results file is the one
// that proves it, and nothing is ever written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.hpp"

namespace tarn {

// Where the file parts from the records it should hold.
struct Mismatch {
    std::uint64_t recordStart = 0;  // file offset of the first record that differs
    std::string expected;           // the expected bytes from there (empty: the file should end)
    std::string found;              // the file's bytes from there (empty: the file ends)
    std::string previous;           // the last record both agree on, CR LF included
};

class RecordComparison {
public:
    // Opens the file at `path`; the error number stays in error() when it cannot be read.
    explicit RecordComparison(const std::string& path);

    // The next `size` expected bytes; false once the file differs or could not be read.
    bool compare(const char* data, std::size_t size);
    // After the last expected byte: false when the file goes on.
    bool atEnd();

    int error() const { return error_; }
    const std::optional<Mismatch>& mismatch() const { return mismatch_; }

private:
    // Reads up to `size` bytes at the file's position into `out`; the count, or -1 on failure.
    std::ptrdiff_t readFully(char* out, std::size_t size);
    void part(const char* expected, std::size_t expectedSize, std::size_t got, std::size_t at);

    platform::File file_;
    int error_ = 0;
    std::uint64_t offset_ = 0;
    std::vector<char> block_;
    std::string tail_;  // the last bytes compared, for the record before a mismatch
    std::optional<Mismatch> mismatch_;
};

}  // namespace tarn
