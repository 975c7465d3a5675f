// The Qt split window's wiring: the folder list, the buttons, the worker and its final message,
// and the window that waits, hidden, for a split stopped by Cancel before it goes.
#include "ui/form2.hpp"

#include <QPointer>
#include <QSignalSpy>
#include <filesystem>

#include "forms/texts.hpp"
#include "generation/results_oracle.hpp"
#include "support/records.hpp"
#include "ui/folder_list.hpp"
#include "window_fixture.hpp"

using namespace tarn;
using tarn::ui::Form2;

namespace {

// The split window as the main window opens it, over the main window's folder.
struct Form2Test : test::WindowTest {
    test::TempFolder documents;
    QPointer<Form2> form;

    void SetUp() override {
        std::filesystem::create_directory(documents.path() + "Pictures");
        // The documents folder as the shell gives it: no trailing separator.
        shell.documents = documents.path().substr(0, documents.path().size() - 1);
        c().spllit->trigger();
        form = qobject_cast<Form2*>(window->splitWindow());
    }

    QWidget* child(const char* name) const { return form->findChild<QWidget*>(name); }
    std::string text(const char* name) const {
        return child(name)->property("text").toString().toStdString();
    }
    void split(const char* count) {
        child("Text1")->setProperty("text", count);
        QTest::mouseClick(child("Command1"), Qt::LeftButton);
    }
};

}  // namespace

TEST_F(Form2Test, SplitsOnTheWorkerIntoTheFolderOpenedInTheListAndWaitsForItToClose) {
    test::writeFile(dir.path() + "primes.txt", test::enumeratedRecords(2500));
    auto* dir1 = qobject_cast<ui::FolderList*>(child("Dir1"));
    EXPECT_EQ(text("Label1"), shell.documents);
    const auto found = dir1->findItems("Pictures", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    dir1->setCurrentItem(found.front());  // only highlighted: the split's folder stays
    EXPECT_EQ(text("Label1"), shell.documents);
    QTest::keyClick(dir1, Qt::Key_Return);
    const std::string pictures = documents.path() + "Pictures";
    EXPECT_EQ(text("Label1"), pictures);

    QSignalSpy finished(form.data(), &Form2::splitDone);
    split("1000.9");
    EXPECT_EQ(text("Command2"), forms::kSplitCancelCaption);
    ASSERT_TRUE(finished.wait(10000));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, splitDoneMessage(3));
    EXPECT_EQ(text("Command2"), "Close");
    EXPECT_EQ(test::splitPieces(pictures), 3);
    ASSERT_TRUE(form) << "a split that ends by itself leaves the window open";

    // Its end comes back through the event loop, so a close given right after the press finds
    // the split running: the window hides, and goes once the final message was shown.
    split("1000");
    QTest::mouseClick(child("Command2"), Qt::LeftButton);  // Cancel
    EXPECT_FALSE(form->isVisible());
    ASSERT_TRUE(form) << "the window must wait for its worker";
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(messages.shown.size(), 2u);
    QTest::qWait(50);  // the deferred deletion
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(form) << "a closed window goes once its split has ended";
}

TEST_F(Form2Test, TheMainWindowClosesOnceTheSplitItStoppedHasEndedAndTheSessionLikeIt) {
    test::writeFile(dir.path() + "primes.txt", test::enumeratedRecords(300000));
    window->show();
    QSignalSpy closed(window.get(), &ui::Form1::closed);
    split("1000");
    window->close();
    EXPECT_FALSE(window->isVisible() || form->isVisible());
    ASSERT_TRUE(form) << "the split window waits for its worker";
    ASSERT_TRUE(closed.wait(10000));
    EXPECT_TRUE(messages.shown.empty()) << "a window that closes shows nothing";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(form);

    // The session ends during a job: it has stopped with its checkpoint when the call returns.
    window->presenter().Form_Load();
    c().Text1->setText("900000000000");
    c().Command1->click();
    window->endSession();
    EXPECT_EQ(closed.count(), 2);
    EXPECT_TRUE(test::stoppedJob(dir.path(), 900000000000));
}
