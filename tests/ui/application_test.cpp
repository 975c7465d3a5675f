// The desktop program's start: where no window system can be had it says so in one line and
// ends with status 1 (scripts/run too, which builds first), never with Qt's abort; and it names
// the desktop entry that the installation puts in share/applications.
#include "ui/application.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QIcon>

#include "support/child_process.hpp"
#include "ui/texts.hpp"

using namespace tarn;

TEST(ProgramStart, WithoutADisplayOneLineAndStatusOne) {
    // No display at all, one named but out of reach, and no display for scripts/run.
    std::vector<std::vector<std::string>> commands = {{TARN_PROGRAM},
                                                      {"DISPLAY=:4093", TARN_PROGRAM}};
#ifdef TARN_RUN_SCRIPT
    commands.push_back({TARN_RUN_SCRIPT});
#endif
    for (const auto& command : commands) {
        std::vector<std::string> args = {"-u", "QT_QPA_PLATFORM", "-u", "WAYLAND_DISPLAY",
                                         "-u", "DISPLAY"};
        args.insert(args.end(), command.begin(), command.end());
        test::TempFolder folder;
        const test::CliRun run = test::runCli(args, folder.path());
        EXPECT_EQ(run.code, 1) << command[0];
        EXPECT_TRUE(run.err.ends_with(std::string(ui::kNoDisplay) + "\n")) << run.err;
    }
}

TEST(ProgramStart, APlatformAskedForOrADisplayNamedLetsQtTry) {
    const auto named = [](std::vector<std::string_view> args, std::string_view set) {
        return ui::displayNamed(args, [&](const char* name) { return name == set ? "x" : ""; });
    };
    EXPECT_TRUE(named({"tarn", "-platform", "offscreen"}, "") && named({"--platform", "vnc"}, "") &&
                named({}, "QT_QPA_PLATFORM") && named({}, "DISPLAY") &&
                named({}, "WAYLAND_DISPLAY"));
    EXPECT_FALSE(named({"tarn", "-style", "fusion"}, "") || named({}, "XDG_SESSION_TYPE"));
}

TEST(ProgramStart, NamesTheInstalledDesktopEntryAndTheIcon) {
    ui::nameApplication();
    EXPECT_TRUE(QFile::exists(TARN_DATA_DIR "/" + QGuiApplication::desktopFileName() + ".desktop"));
    EXPECT_FALSE(QApplication::windowIcon().pixmap(32).isNull());
}
