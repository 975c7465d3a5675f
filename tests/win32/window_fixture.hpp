// The real Win32 windows over a scratch folder whose name is not ASCII, with a recording message
// box and shell, driven as a user would through their controls' messages.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/message_box.hpp"
#include "forms/shell.hpp"
#include "platform/windows_api.hpp"
#include "win32/form1_window.hpp"

namespace tarn::test {

class RecordingMessageBox final : public forms::MessageBox {
public:
    Answer show(const std::string& text, const std::string& title, Buttons) override {
        shown.push_back({title, text});
        return Answer::Ok;
    }
    struct Shown {
        std::string title, text;
    };
    std::vector<Shown> shown;
};

class RecordingShell final : public forms::Shell {
public:
    std::string openInTextEditor(const std::string& path) override {
        return edited.push_back(path), std::string();
    }
    std::string showOpenWith(const std::string&) override { return {}; }
    std::string openUrl(const std::string&) override { return {}; }
    std::string documentsFolder() override { return documents; }

    std::vector<std::string> edited;
    std::string documents;
};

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
    // The three numbers of primes.ini: candidate, limit, interrupted.
    std::vector<long long> checkpoint() const;
    // Starts a job that runs for minutes and waits until it has written something.
    void startLongJob();

    std::filesystem::path folder_;
    RecordingMessageBox messages_;
    RecordingShell shell_;
    std::unique_ptr<win32::Form1Window> window_;
};

}  // namespace tarn::test
