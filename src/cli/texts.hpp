// The texts only tarn-cli shows, word for word (its --help and progress line among them); the
// engine's own texts are those of its layers.
#pragma once

#include <cstdint>
#include <cstdio>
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

// --help: the program, its options and its subcommands.
inline constexpr std::string_view kProgramSummary =
    "Tarn: generate, test, factorize and split prime numbers.";
inline constexpr std::string_view kHelpAllHelp = "Print the help of every subcommand and exit";
inline constexpr std::string_view kFolderHelp =
    "Folder of primes.txt and primes.ini (default: the program's folder for a portable copy, the "
    "user's data folder for an installed one)";
inline constexpr std::string_view kThreadsHelp = "Sieving threads (default: one per core)";
inline constexpr std::string_view kTestHelp =
    "Tell whether each number is prime (numbers from standard input when none given)";
inline constexpr std::string_view kFactorizeHelp =
    "Split each number into prime powers (numbers from standard input when none given)";
inline constexpr std::string_view kNumbersHelp = "Whole numbers from 2 to 922337203685277";
inline constexpr std::string_view kGenerateHelp =
    "Write every prime up to LIMIT into primes.txt and the checkpoint primes.ini";
inline constexpr std::string_view kLimitHelp = "Largest number to test (at least 100)";
inline constexpr std::string_view kEnumerateHelp = "Write records as serial number;prime (5;11)";
inline constexpr std::string_view kResumeHelp =
    "Continue the stopped generation job recorded in primes.ini";
inline constexpr std::string_view kSplitHelp =
    "Copy the records of primes.txt into primes1.txt, primes2.txt ... in a folder";
inline constexpr std::string_view kRecordsHelp = "Records in each file (at least 1000)";
inline constexpr std::string_view kIntoHelp = "Folder that receives the files";
inline constexpr std::string_view kVerifyHelp =
    "Check that primes.txt agrees with primes.ini, or each FILE (such as a piece split wrote) "
    "holds consecutive primes, correctly numbered; changes nothing";
inline constexpr std::string_view kVerifyFilesHelp =
    "Files to check instead of the folder's primes.txt";

// The progress line: " 42.0%  1234 primes  0:00:12 elapsed  0:00:16 left".
inline std::string primesCount(std::int64_t primes) { return std::to_string(primes) + " primes"; }
inline std::string filesCount(std::int64_t files) {
    return std::to_string(files) + (files == 1 ? " file" : " files");
}
inline constexpr std::string_view kUnknownTimeLeft = "-:--:--";
inline std::string progressText(double percent, const std::string& counts,
                                const std::string& elapsed, const std::string& left) {
    char share[16];
    std::snprintf(share, sizeof share, "%5.1f%%", percent);
    return share + ("  " + counts) + "  " + elapsed + " elapsed  " + left + " left";
}

// A failed write to standard output names it like a file.
inline constexpr std::string_view kStandardOutputName = "standard output";

}  // namespace tarn::cli
