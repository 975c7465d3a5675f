// The desktop shell: the programs, folders and settings of the user's desktop. Each call starts the
// other program without waiting and answers with an empty text on success, or the reason it
// failed, which the window reports in an "Info" message.
#pragma once

#include <string>

namespace tarn::forms {

class Shell {
public:
    virtual ~Shell() = default;
    // The desktop's text editor with the file (Notepad on Windows).
    virtual std::string openInTextEditor(const std::string& path) = 0;
    // Lets the user pick the program that opens the file (the shell's Open With dialog).
    virtual std::string showOpenWith(const std::string& path) = 0;
    // The default web browser with the address.
    virtual std::string openUrl(const std::string& url) = 0;
    // The user's documents folder, without a trailing separator unless it is a root.
    virtual std::string documentsFolder() = 0;
    // The decimal point of the user's number format, as the system gives it (UTF-8).
    virtual std::string decimalPoint() = 0;
};

// The separator the entry boxes take beside the point: the user's decimal point when it is one
// ASCII character, else the point.
char entrySeparator(Shell& shell);

}  // namespace tarn::forms
