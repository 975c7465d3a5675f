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
    // What a user types into a control and clicks, and what a control shows.
    void type(HWND dialog, int id, const std::wstring& text) {
        SetDlgItemTextW(dialog, id, text.c_str());
    }
    void click(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
    std::string text(HWND dialog, int id);

    std::filesystem::path folder_;
    FakeMessageBox messages_;
    FakeShell shell_;
    std::unique_ptr<win32::Form1Window> window_;
};

}  // namespace tarn::test
