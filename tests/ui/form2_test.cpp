// The Qt split window's wiring: the folder list, the buttons and the worker; the window that waits,
// hidden, for a split the main window's close stopped before it goes; and the ends of the main
// window: a termination signal, closing like the user does, and the session's end.
#include <QSignalSpy>
#include <csignal>

#include "forms/texts.hpp"
#include "generation/results_oracle.hpp"
#include "support/records.hpp"
#include "ui/folder_list.hpp"
#include "ui/termination_signals.hpp"
#include "window_fixture.hpp"

using namespace tarn;
using namespace tarn::test;

TEST_F(Form2Test, SplitsOnTheWorkerIntoTheFolderOpenedInTheListAndGoesOnClose) {
    writeFile(dir.path() + "primes.txt", enumeratedRecords(2500));
    auto* dir1 = qobject_cast<ui::FolderList*>(child("Dir1"));
    const auto found = dir1->findItems("Pictures", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    dir1->setCurrentItem(found.front());  // only highlighted: the split's folder stays
    EXPECT_EQ(text("Label1"), shell.documents);
    QTest::keyClick(dir1, Qt::Key_Return);
    const std::string pictures = documents.path() + "Pictures";
    EXPECT_EQ(text("Label1"), pictures);

    QSignalSpy finished(form.data(), &ui::Form2::splitDone);
    split("1000.9");
    EXPECT_EQ(text("Command2"), forms::kSplitCancelCaption);
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(splitPieces(pictures), 3);

    QTest::mouseClick(child("Command2"), Qt::LeftButton);  // Close
    EXPECT_FALSE(form->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(form) << "a closed window goes";
}

TEST_F(Form2Test, TheMainWindowClosesOnceTheSplitItStoppedHasEndedASignalAndTheSessionLikeIt) {
    writeFile(dir.path() + "primes.txt", enumeratedRecords(300000));
    window->show();
    QSignalSpy closed(window.get(), &ui::Form1::closed);
    split("1000");
    window->close();
    EXPECT_FALSE(window->isVisible() || form->isVisible());
    ASSERT_TRUE(form) << "the split window waits for its worker";
    ASSERT_TRUE(closed.wait(10000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(form);

    // A termination signal during a job closes the window like the user does, once the job has
    // stopped with its checkpoint.
    ui::closeOnTerminationSignals(*window);
    window->presenter().Form_Load();
    window->show();
    c().Text1->setText("900000000000");
    c().Command1->click();
    ASSERT_EQ(::raise(SIGTERM), 0);
    ASSERT_TRUE(closed.wait(20000));
    EXPECT_TRUE(stoppedJob(dir.path(), 900000000000));

    // The session ends during a job: the job has ended when the call returns.
    window->presenter().Form_Load();
    c().Command1->click();
    window->endSession();
    EXPECT_EQ(closed.count(), 3);
    const auto size = std::filesystem::file_size(dir.path() + "primes.txt");
    QTest::qSleep(300);
    EXPECT_EQ(std::filesystem::file_size(dir.path() + "primes.txt"), size)
        << "the job still writes";
}
