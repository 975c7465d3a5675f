// The real Win32 windows over a scratch folder whose name is not ASCII, with a recording message
// box and shell, driven as a user would through their controls' messages.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "forms/fakes.hpp"
#include "platform/windows_api.hpp"
#include "win32/form1_window.hpp"

namespace tarn::test {

class Win32WindowTest : public ::testing::Test {
protected:
    Win32WindowTest();
    ~Win32WindowTest() override;

    // Handles the window's messages until `done` holds; false after `limit`.
    static bool pumpUntil(const std::function<bool()>& done,
                          std::chrono::milliseconds limit = std::chrono::seconds(60));
    void type(HWND dialog, int id, const std::wstring& text);
    void click(HWND dialog, int id);
    std::string text(HWND dialog, int id);
    // The folder's file, whole.
    std::string read(const std::filesystem::path& file) const;
    // primes.ini is that of the long job, stopped: a candidate below its limit, Interrupted 1.
    bool stoppedLongJob() const;
    // Starts a job that runs for minutes and waits until it has written something.
    void startLongJob();

    std::filesystem::path folder_;
    FakeMessageBox messages_;
    FakeShell shell_;
    std::unique_ptr<win32::Form1Window> window_;
};

}  // namespace tarn::test
