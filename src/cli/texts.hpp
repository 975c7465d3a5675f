// The texts only tarn-cli shows, word for word; the engine's own texts are those of its layers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarn::cli {

// "Line 6 is longer than 1024 characters: passed over."
inline std::string longLineRefusal(std::int64_t number, std::size_t longest) {
    return "Line " + std::to_string(number) + " is longer than " + std::to_string(longest) +
           " characters: passed over.";
}

// Standard input that cannot be read (a folder, a closed descriptor, a device error).
inline constexpr std::string_view kStandardInputName = "standard input";

// --folder that names no folder.
inline std::string folderIsAFile(const std::string& name) {
    return "Directory is actually a file: " + name;
}
inline std::string folderMissing(const std::string& name) {
    return "Directory does not exist: " + name;
}

// verify FILE naming no file.
inline std::string noSuchFile(const std::string& name) { return "No such file: " + name; }
inline constexpr std::string_view kVerifyExitCodes =
    "Exit codes: 0 every file is correct, 4 a file is wrong (its first fault is reported), 1 a "
    "file could not be read, 2 refused (no such file, or a job works on the folder), 3 stopped.";

}  // namespace tarn::cli
