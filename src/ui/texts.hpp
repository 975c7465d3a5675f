// Every sentence of the desktop program's own a user reads, word for word: the line said before
// any window exists, the Linux desktop's text editor and its Open With chooser. The forms' texts
// and the designed captions live elsewhere.
#pragma once

#include <string>
#include <string_view>

namespace tarn::ui {

// Said on standard error, with exit status 1, when no window system can be had.
inline constexpr char kNoDisplay[] =
    "tarn needs a graphical desktop, and none can be reached here; tarn-cli does the same work "
    "on the command line (tarn-cli --help, or scripts/run test 97 in the source folder).";

inline std::string noTextEditorMessage(const std::string& path) {
    return "No text editor is set up on this system to open " + path +
           ". Open the file with a program of your choice.";
}
inline std::string noOpenWithProgramMessage(const std::string& path) {
    return "No program on this system is registered to open text files such as " + path + ".";
}
// "The program Text Editor could not be started for /home/ann/primes.txt: <reason>"
inline std::string programFailure(const std::string& program, const std::string& path,
                                  const std::string& reason) {
    return "The program " + program + " could not be started for " + path + ": " + reason;
}
inline constexpr std::string_view kUnknownReason = "unknown reason";

inline constexpr std::string_view kOpenWithTitle = "Open With";
// "Choose the program you want to use to open the file primes.txt:"
inline std::string openWithPrompt(const std::string& fileName) {
    return "Choose the program you want to use to open the file " + fileName + ":";
}

}  // namespace tarn::ui
