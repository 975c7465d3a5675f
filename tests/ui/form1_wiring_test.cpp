// The Qt main window's wiring: each control and menu entry reaches the window's logic, what the
// logic shows lands in the designed controls, the worker's outcome comes back on the window's
// thread, and a termination signal closes the window like the user does.
#include <QSignalSpy>
#include <csignal>

#include "core/texts.hpp"
#include "generation/results_file/checkpoint_file.hpp"
#include "generation/texts.hpp"
#include "ui/termination_signals.hpp"
#include "window_fixture.hpp"

using namespace tarn;
using namespace tarn::test;

TEST_F(WindowTest, ControlsReachTheLogicAndItsOutcomeTheControls) {
    c().Check1->setChecked(true);
    c().Text1->setText("100");
    press(c().Command1);
    EXPECT_EQ(messages.last().text.substr(0, 7), "Done!!!");
    EXPECT_EQ(readFile(dir.path() + "primes.txt").substr(0, 8), "1;2\r\n2;3");
    EXPECT_EQ(c().Label5->text(), "INFO: 25 primes found up to number 100...");
    EXPECT_TRUE(c().Label6->text().startsWith("Elapsed Time: 0:00:0"));
    EXPECT_EQ(c().ProgressBar1->value(), c().ProgressBar1->maximum());
    EXPECT_EQ(shell.edited, std::vector<std::string>{dir.path() + "primes.txt"});

    c().Text2->setText("97");
    press(c().Command2);
    EXPECT_EQ(messages.last().text, testVerdictMessage(97, true));
    EXPECT_EQ(c().Label7->text(), "Done...");
    c().Text2->setText("360");
    press(c().Command6);
    EXPECT_EQ(c().Text4->toPlainText(), "360 = 2^3 * 3^2 * 5");
    c().Command5->click();
    EXPECT_EQ(c().Label7->text(), "Calculations stopped...");
    EXPECT_TRUE(c().Text4->toPlainText().isEmpty());

    c().verify->trigger();
    ASSERT_TRUE(idle());
    EXPECT_TRUE(messages.last().text.starts_with("primes.txt: 25 records")) << messages.last().text;
    c().show->trigger();
    c().Command4->click();
    EXPECT_EQ(shell.edited.size(), 2u);
    EXPECT_EQ(shell.urls.size(), 1u);
    EXPECT_TRUE(c().Command4->text().toStdString().ends_with(shell.urls[0]))
        << "the link opens what it shows";
}

TEST_F(WindowTest, ATerminationSignalDuringAResumeClosesTheWindowWithACheckpoint) {
    c().Text1->setText("900000000000");
    c().Command1->click();
    press(c().Command5);
    EXPECT_EQ(messages.last().text, kAllStoppedMessage);

    ui::closeOnTerminationSignals(*window);
    QSignalSpy closed(window.get(), &ui::Form1::closed);
    c().Command3->click();
    window->show();
    ASSERT_EQ(::raise(SIGTERM), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed.count() == 1; }, 20000));
    EXPECT_FALSE(window->presenter().jobRunning() || window->isVisible());
    EXPECT_EQ(messages.shown.size(), 1u) << "closing shows nothing";
    const auto checkpoint = readCheckpoint(dir.path() + "primes.ini").checkpoint;
    EXPECT_TRUE(checkpoint && checkpoint->limit == 900000000000 && checkpoint->interrupted == 1);
}
