// On an X display with a window manager and a private session bus (desktop_signals.sh runs it
// so; elsewhere it is skipped): a job that ends while another window is active leaves the main
// window demanding attention, and its progress goes out on the launcher entry, which the script's
// listener checks.
#include <QGuiApplication>
#include <QProcess>

#include "ui/window_fixture.hpp"

namespace tarn::test {

using DesktopSignals = WindowTest;

TEST_F(DesktopSignals, AJobEndingUnseenMakesTheWindowDemandAttention) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X display";
    window->show();
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    c().Text1->setText("1500000000");  // a few ticks of progress
    c().Check2->setChecked(false);
    c().Command1->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->presenter().jobRunning(); }, 120000));
    QProcess xprop;
    const auto state = [&] {
        xprop.start("xprop", {"-id", QString::number(window->winId()), "_NET_WM_STATE"});
        return xprop.waitForFinished() && xprop.readAllStandardOutput().contains("ATTENTION");
    };
    EXPECT_TRUE(QTest::qWaitFor(state, 5000));
}

}  // namespace tarn::test
