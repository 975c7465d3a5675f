// The main window's logic over a fresh folder, with the recording fakes.
#pragma once

#include <optional>

#include "forms/fakes.hpp"
#include "forms/form1_presenter.hpp"
#include "forms/texts.hpp"
#include "support/temp_folder.hpp"

namespace tarn::test {

class Form1Test : public ::testing::Test {
protected:
    using Handler = void (forms::Form1Presenter::*)();
    // Gives the command and lets the window's thread work until its worker has ended.
    void press(Handler handler) {
        (form.*handler)();
        ASSERT_TRUE(thread.work());
    }

    TempFolder dir;
    FakeMessageBox messages;
    FakeShell shell;
    FakeForm1View view;
    TestWindowThread thread;
    // The split window the main window's logic opens, on the same thread.
    FakeForm2View splitView;
    std::optional<forms::Form2Presenter> split;
    forms::Form1Presenter form{view, messages, shell, thread, dir.path()};  // goes first

    Form1Test() {
        view.openSplit = [this]() -> forms::Form2Presenter& {
            return split.emplace(splitView, messages, shell, thread, dir.path());
        };
    }
};

}  // namespace tarn::test
