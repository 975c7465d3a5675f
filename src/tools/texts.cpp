/*
 * Builds the tools' user texts by joining fixed words with the paths, counts and figures it is
 * given, and reads no files or state. Counts go through the core number helpers or std::to_string:
 * the done message carries the signed text of the count, the stopped note plain digits.
 */
#include "tools/texts.hpp"

#include "core/number.hpp"

namespace tarn {

std::string resultsNotFoundMessage(const std::string& resultsPath) {
    return "The results file " + resultsPath + " was not found.";
}

std::string splitDoneMessage(std::int64_t files) {
    return "Done!!!" + signedText(Number::fromWhole(files)) + " files were created.";
}

std::string splitStoppedNote(std::int64_t files) {
    // Zero gets its own sentence. Otherwise 1 gives "1 file was written" and 3 gives "3 files were
    // written", each followed by the same closing words.
    if (files == 0) return "The split was stopped: no file was written.";
    return "The split was stopped: " + std::to_string(files) +
           (files == 1 ? " file was" : " files were") +
           " written, each ending with a whole record.";
}

std::string cutRecordNote(const std::string& resultsPath, std::uint64_t bytes) {
    // The byte count is printed in plain decimal digits, so 17 gives "The last 17 bytes of <path>
    // were left out: ...".
    return "The last " + std::to_string(bytes) + " bytes of " + resultsPath +
           " were left out: they end without CR LF, so they are part of a record cut short.";
}

std::string splitOverwritesInput(const std::string& piece, const std::string& resultsPath) {
    return "The file " + piece + " is " + resultsPath +
           " itself: the split would overwrite its input, so it stopped without writing to it.";
}

std::string cutPieceNote(const std::string& piece) {
    return "The file " + piece + " was cut back to its last whole record.";
}

std::string incompletePieceNote(const std::string& piece, const std::string& reason) {
    return "The file " + piece + " may end with an incomplete record: " + reason + ".";
}

// This only forwards to doubleText. largeFileQuestion places its result between the parentheses,
// before " MB)".
std::string megabyteText(double figure) { return doubleText(figure); }

std::string largeFileQuestion(double figure) {
    return "The file is bigger than 10 MB (" + megabyteText(figure) +
           " MB). Do you still want to open it with Notepad? If you cancel, you may choose the "
           "program to open it.";
}

}  // namespace tarn
