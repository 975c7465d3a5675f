// The first and the last record of a file, read before verify plans its sieve: the first says
// where the primes start and in which form, the last how far they go.
#pragma once

#include <cstdint>
#include <string>

namespace tarn {

struct FileEnds {
    int error = 0;  // the system's error number when the file could not be read
    std::uint64_t bytes = 0;
    bool firstReadable = false;  // the first line is a whole record
    bool enumerated = false;
    std::int64_t firstValue = 0;
    std::string firstLine;       // the first line's bytes, as found
    std::int64_t lastValue = 0;  // of the last whole record; 0 when there is none
};

FileEnds readFileEnds(const std::string& path);

// The number of the line that begins at `offset` (a line start) of the file at `path`.
std::int64_t lineAt(const std::string& path, std::uint64_t offset);

}  // namespace tarn
