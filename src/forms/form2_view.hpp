// What the split window's logic asks of a toolkit's split window: its controls by role (the
// designed names in brackets) and its own closing. Texts are UTF-8.
#pragma once

#include <string>

namespace tarn::forms {

class Form2View {
public:
    virtual ~Form2View() = default;

    // The folder list (Dir1): its current folder, without a trailing separator unless a root.
    virtual std::string folderListPath() const = 0;
    // Makes `path` the list's current folder; a missing folder leaves it as it is.
    virtual void setFolderListPath(const std::string& path) = 0;
    virtual std::string chosenFolderLine() const = 0;  // the folder shown (Label1)
    virtual void setChosenFolderLine(const std::string& text) = 0;
    virtual std::string recordsText() const = 0;  // records per file (Text1)
    // "Close", or "Cancel" while a split runs (Command2).
    virtual std::string closeButtonCaption() const = 0;
    virtual void setCloseButtonCaption(const std::string& text) = 0;

    // Hides the window: while its split finishes after a close request, and for good.
    virtual void hideWindow() = 0;

    // The final message of a split (or its failure) was shown.
    virtual void splitFinished() {}
};

}  // namespace tarn::forms
