// The desktop program's start: where no window system can be had it says so in one line and
// ends with status 1 (scripts/run too, which builds first), never with Qt's abort; and it names
// the desktop entry that the installation puts in share/applications.
#include "ui/application.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <algorithm>

#include "support/child_process.hpp"
#include "ui/texts.hpp"

using namespace tarn;

TEST(ProgramStart, WithoutADisplayOneLineAndStatusOne) {
    const std::string line = std::string(ui::kNoDisplay) + "\n";
    const std::vector<std::string> noDisplay = {"-u", "QT_QPA_PLATFORM", "-u", "WAYLAND_DISPLAY",
                                                "-u", "DISPLAY"};
    struct Case {
        std::vector<std::string> command;
        bool alone;  // the line alone on standard error
    };
    std::vector<Case> cases = {{{TARN_PROGRAM}, true}, {{"DISPLAY=:4093", TARN_PROGRAM}, false}};
#ifdef TARN_RUN_SCRIPT
    cases.push_back({{TARN_RUN_SCRIPT}, false});
#endif
    for (const auto& [command, alone] : cases) {
        std::vector<std::string> args = noDisplay;
        args.insert(args.end(), command.begin(), command.end());
        test::TempFolder folder;
        const test::CliRun run = test::runCli(args, folder.path());
        EXPECT_EQ(run.code, 1) << command[0];
        EXPECT_TRUE(alone ? run.err == line : run.err.ends_with(line)) << run.err;
    }
}

TEST(ProgramStart, AskedPlatformsAndNamedDisplays) {
    const struct {
        std::vector<std::string> args, variables;
        bool named;
    } cases[] = {
        {{"tarn"}, {}, false},
        {{"tarn", "-platform", "offscreen"}, {}, true},
        {{"tarn", "--platform", "vnc"}, {}, true},
        {{"tarn", "-style", "fusion"}, {}, false},
        {{"tarn"}, {"QT_QPA_PLATFORM"}, true},
        {{"tarn"}, {"DISPLAY"}, true},
        {{"tarn"}, {"WAYLAND_DISPLAY"}, true},
        {{"tarn"}, {"XDG_SESSION_TYPE"}, false},
    };
    for (const auto& c : cases) {
        std::vector<char*> args;
        for (const std::string& arg : c.args) args.push_back(const_cast<char*>(arg.c_str()));
        const auto variable = [&](const char* name) {
            return std::ranges::count(c.variables, name) ? std::string("x") : std::string();
        };
        EXPECT_EQ(ui::displayNamed(args, variable), c.named) << c.args.back();
    }
}

TEST(ProgramStart, NamesTheInstalledDesktopEntryAndTheIcon) {
    ui::nameApplication();
    EXPECT_TRUE(QFile::exists(TARN_DATA_DIR "/" + QGuiApplication::desktopFileName() + ".desktop"));
    EXPECT_FALSE(QApplication::windowIcon().pixmap(32).isNull());
}
