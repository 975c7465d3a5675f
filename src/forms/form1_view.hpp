// What the main window's logic asks of a toolkit's main window: its controls by role (the
// designed names in brackets), a few window actions, and notes that tests and the program
// listen to. Texts are UTF-8.
#pragma once

#include <string>

namespace tarn::forms {

class Form2Presenter;

class Form1View {
public:
    virtual ~Form1View() = default;

    // "Generate Primes " panel.
    virtual std::string limitText() const = 0;  // "Up to" (Text1)
    virtual void setLimitText(const std::string& text) = 0;
    virtual bool enumerate() const = 0;  // "Enumerate results" (Check1)
    virtual void setEnumerate(bool on) = 0;
    virtual bool openWhenFinished() const = 0;              // "Open results when finished" (Check2)
    virtual void setInfoLine(const std::string& text) = 0;  // (Label5)
    virtual void setElapsedLine(const std::string& text) = 0;  // (Label6)
    // (ProgressBar1) `steps` of kBarSteps.
    virtual void setProgress(int steps) = 0;

    // "Test Prime or Factorize" panel.
    virtual std::string numberText() const = 0;                  // "Number" (Text2)
    virtual void setFactorization(const std::string& text) = 0;  // (Text4)
    virtual void setStatusLine(const std::string& text) = 0;     // (Label7)

    // The split window, one at a time: made afresh (hidden) over its logic, which the main
    // window's logic loads and closes; shown and brought to the front; and let go once it has
    // closed for good, from the event loop, never inside a call of its own.
    virtual Form2Presenter& openSplitWindow() = 0;
    virtual void showSplitWindow() = 0;
    virtual void destroySplitWindow() = 0;
    // Hides the window while a worker finishes after the user asked to close it.
    virtual void hideWindow() = 0;
    // Closes the window for good; its close request then finds nothing running.
    virtual void closeWindow() = 0;

    // A test or factorization, or a job, has ended and its outcome was shown.
    virtual void numberCommandFinished() {}
    virtual void jobFinished() {}
};

}  // namespace tarn::forms
