// The Qt main window over a fresh folder, with the recording stand-ins of the message box and the
// shell; and the same with its split window open.
#pragma once

#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>
#include <filesystem>
#include <memory>

#include "forms/fakes.hpp"
#include "support/temp_folder.hpp"
#include "ui/form1.hpp"
#include "ui/form2.hpp"
#include "ui_form1.h"  // with the classes of the controls

namespace tarn::test {

class WindowTest : public ::testing::Test {
protected:
    // Stop any worker that a test left running, and let it finish before the window goes.
    void TearDown() override {
        if (!idle()) c().Command5->click();
        idle();
        window.reset();
    }
    Ui::Form1& c() { return window->controls(); }
    // Runs the event loop until no worker is left (or a generous deadline passes).
    bool idle() {
        return QTest::qWaitFor(
            [&] {
                return !window->presenter().jobRunning() &&
                       !window->presenter().numberCommandRunning();
            },
            20000);
    }
    // Presses a button and waits for the worker it starts.
    void press(QPushButton* button) {
        button->click();
        ASSERT_TRUE(idle());
    }

    TempFolder dir;
    FakeMessageBox messages;
    FakeShell shell;
    std::unique_ptr<ui::Form1> window = std::make_unique<ui::Form1>(messages, shell, dir.path());
};

// The split window as the main window opens it, over the main window's folder.
struct Form2Test : WindowTest {
    TempFolder documents;
    QPointer<ui::Form2> form;

    void SetUp() override {
        std::filesystem::create_directory(documents.path() + "Pictures");
        // The documents folder as the shell gives it: no trailing separator.
        shell.documents = documents.path().substr(0, documents.path().size() - 1);
        c().spllit->trigger();
        form = qobject_cast<ui::Form2*>(window->splitWindow());
    }

    QWidget* child(const char* name) const { return form->findChild<QWidget*>(name); }
    std::string text(const char* name) const {
        return child(name)->property("text").toString().toStdString();
    }
    void split(const char* count) {
        child("Text1")->setProperty("text", count);
        QTest::mouseClick(child("Command1"), Qt::LeftButton);
    }
};

}  // namespace tarn::test
