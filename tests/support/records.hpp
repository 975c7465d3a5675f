// Results-file texts for the split tests: numbered records, and the split files a plain reading
// of the split's rule gives.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tarn::test {

// Records "1;1" .. "count;count", each ending in CR LF.
inline std::string enumeratedRecords(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += std::to_string(i) + ";" + std::to_string(i) + "\r\n";
    return text;
}

// How many files primes1.txt, primes2.txt ... the folder holds in a row.
inline int splitPieces(const std::filesystem::path& folder) {
    int n = 0;
    while (std::filesystem::exists(folder / ("primes" + std::to_string(n + 1) + ".txt"))) ++n;
    return n;
}

// What the split must write: the input's lines (ended by LF or CR LF), each ended by CR LF, in
// groups of perFile, the last group the rest (an empty input: one empty file). Bytes after the
// last line end are a record cut short, and left out.
inline std::vector<std::string> naiveSplit(std::string_view input, std::size_t perFile) {
    std::vector<std::string> files(1);
    std::size_t inFile = 0;
    for (std::size_t start = 0, lf; (lf = input.find('\n', start)) != std::string::npos;) {
        const std::size_t end = lf > start && input[lf - 1] == '\r' ? lf - 1 : lf;
        if (inFile++ == perFile) files.emplace_back(), inFile = 1;
        files.back().append(input.substr(start, end - start)) += "\r\n";
        start = lf + 1;
    }
    return files;
}

}  // namespace tarn::test
