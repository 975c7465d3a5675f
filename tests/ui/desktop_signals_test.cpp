// On an X display with a window manager and a private session bus (desktop_signals.sh runs it
// so; elsewhere it is skipped): a job that ends while another window is active leaves the main
// window demanding attention, and its progress goes out on the launcher entry, which the script's
// listener checks.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QTest>

#include "forms/fakes.hpp"
#include "support/temp_folder.hpp"
#include "ui/form1.hpp"
#include "ui_form1.h"

namespace tarn::test {

TEST(DesktopSignals, AJobEndingUnseenMakesTheWindowDemandAttention) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X display";
    TempFolder dir;
    FakeMessageBox messages;
    FakeShell shell;
    ui::Form1 window(messages, shell, dir.path());
    window.show();
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    window.controls().Text1->setText("400000000");
    window.controls().Check2->setChecked(false);
    window.controls().Command1->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.presenter().jobRunning(); }, 120000));
    const auto state = [&] {
        QProcess xprop;
        xprop.start("xprop", {"-id", QString::number(window.winId()), "_NET_WM_STATE"});
        xprop.waitForFinished();
        return QString::fromUtf8(xprop.readAllStandardOutput());
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return state().contains("DEMANDS_ATTENTION"); }, 5000))
        << state().toStdString();
}

}  // namespace tarn::test
