/*
 * Builds the core's user-facing texts by joining fixed words with a path, a number or a reason.
 * System reasons come from the generic error category.
 */
#include "core/texts.hpp"

#include <cerrno>
#include <system_error>

#include "core/number.hpp"
#include "platform/path_separator.hpp"

namespace tarn {

std::string testVerdictMessage(std::int64_t n, bool prime) {
    return "Number" + signedText(Number::fromWhole(n)) + (prime ? " is prime." : " is not prime.");
}

// 0 is mapped to EIO, so a failure that set no error number still reads as an input/output error,
// not as success.
std::string systemReason(int error) {
    return std::generic_category().message(error != 0 ? error : EIO);
}

std::string fileWriteFailure(const std::string& path, const std::string& reason) {
    return "The file " + path + " could not be written: " + reason + ".";
}

std::string fileCreateFailure(const std::string& path, const std::string& reason) {
    return "The file " + path + " could not be opened for writing: " + reason + ".";
}

std::string fileReadFailure(const std::string& path, const std::string& reason) {
    return "The file " + path + " could not be read: " + reason + ".";
}

std::string folderBusyMessage(const std::string& folder) {
    // Trailing separators, either '/' or the platform's own, are dropped for display: "/srv/tarn/"
    // shows as "/srv/tarn". One character is always kept, so "/" stays "/".
    std::string shown = folder;
    while (shown.size() > 1 && (shown.back() == '/' || shown.back() == platform::kPathSeparator))
        shown.pop_back();
    return "Another Tarn job is working on the files in " + shown +
           ". Wait until it ends, then try again.";
}

std::string unexpectedFailure(const std::string& what) {
    return "The job stopped on an unexpected error: " + what + ".";
}

std::string lockFailureMessage(const std::string& lockFile, const std::string& reason) {
    // The reason is put in mid-sentence, so it should carry no final full stop of its own.
    return "The lock file " + lockFile + " could not be taken: " + reason +
           ". Without it another job could write the same files at once, so this one did not "
           "start.";
}

}  // namespace tarn
