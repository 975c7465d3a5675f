// The Qt main window's wiring: each control and menu entry reaches the window's logic, what the
// logic shows lands in the designed controls, and the worker's outcome comes back on the window's
// thread.
#include <QSignalSpy>

#include "core/texts.hpp"
#include "generation/texts.hpp"
#include "window_fixture.hpp"

using namespace tarn;
using namespace tarn::test;

TEST_F(WindowTest, ControlsReachTheLogicAndItsOutcomeTheControls) {
    const std::string primes = dir.path() + "primes.txt";
    c().Check1->setChecked(true);
    c().Text1->setText("100");
    press(c().Command1);
    EXPECT_EQ(readFile(primes).substr(0, 8), "1;2\r\n2;3");
    EXPECT_EQ(c().Label5->text(), "INFO: 25 primes found up to number 100...");
    EXPECT_TRUE(c().Label6->text().startsWith("Elapsed Time: 0:00:0"));
    EXPECT_EQ(c().ProgressBar1->value(), c().ProgressBar1->maximum());
    EXPECT_EQ(shell.edited, std::vector{primes});

    c().Text2->setText("97");
    press(c().Command2);
    EXPECT_EQ(messages.last().text, testVerdictMessage(97, true));
    c().Text2->setText("360");
    press(c().Command6);
    EXPECT_EQ(c().Text4->toPlainText(), "360 = 2^3 * 3^2 * 5");
    c().Command5->click();
    EXPECT_EQ(c().Label7->text(), "Calculations stopped...");

    c().verify->trigger();
    ASSERT_TRUE(idle());
    EXPECT_TRUE(messages.last().text.starts_with("primes.txt: 25 records")) << messages.last().text;
    // A checkpoint that cannot be read: the resume says so.
    writeFile(dir.path() + "primes.ini", "x");
    press(c().Command3);
    EXPECT_EQ(messages.last().text, unreadableCheckpointRefusal(dir.path() + "primes.ini"));
    writeFile(dir.path() + "README.txt", "Tarn\r\n");
    c().show->trigger();
    c().readme->trigger();
    EXPECT_EQ(shell.edited, (std::vector{primes, primes, dir.path() + "README.txt"}));
    c().Command4->click();
    ASSERT_EQ(shell.urls.size(), 1u);
    EXPECT_TRUE(c().Command4->text().toStdString().ends_with(shell.urls[0]))
        << "the link opens what it shows";
    QSignalSpy closed(window.get(), &ui::Form1::closed);
    c().exit->trigger();
    EXPECT_EQ(closed.count(), 1);
}
