// The main window in Qt: the designed form (form1.ui) over the main window's logic. It forwards
// its controls' events to the presenter and shows what the presenter tells it, by role.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <string>

#include "forms/form1_presenter.hpp"
#include "forms/form1_view.hpp"
#include "ui/qt_taskbar.hpp"
#include "ui/qt_window_thread.hpp"

namespace Ui {
class Form1;
}

namespace tarn::ui {

// The designed controls keep their designed names (form1.ui):
//   Frame1 "Generate Primes "       Text1 limit ("Up to", Label1), Check1 "Enumerate results"
//                                   (Label3), Check2 "Open results when finished" (Label4),
//                                   Label5 information line, Label6 elapsed time,
//                                   ProgressBar1, Command1 Generate, Command3 Resume
//   Frame2 "Test Prime or Factorize" Text2 number ("Number", Label2), Command2 Test,
//                                   Command6 Factorize, Text4 factorization, Label7 status line
//   Command5 "Cancel all calculations", Command4 the web link
//   Menus: main (show "Show results", verify "Verify results", spllit "Split Result File",
//          exit "Exit Tarn"),
//          help (readme "Readme")
class Form1 : public QMainWindow, private forms::Form1View {
    Q_OBJECT

public:
    // `folder` holds primes.txt, primes.ini and README.txt (one trailing separator).
    Form1(forms::MessageBox& messages, forms::Shell& shell, std::string folder,
          QWidget* parent = nullptr);
    ~Form1() override;

    forms::Form1Presenter& presenter() { return presenter_; }
    Ui::Form1& controls() { return *ui_; }
    QWidget* splitWindow() const { return splitWindow_; }
    // The session ends: the workers stop and end, then the window closes for good.
    void endSession();

Q_SIGNALS:
    // The window has closed for good: no worker is left running. The program ends here.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::string limitText() const override;
    void setLimitText(const std::string& text) override;
    bool enumerate() const override;
    void setEnumerate(bool on) override;
    bool openWhenFinished() const override;
    void setInfoLine(const std::string& text) override;
    void setElapsedLine(const std::string& text) override;
    void setProgress(int steps) override;
    std::string numberText() const override;
    void setFactorization(const std::string& text) override;
    void setStatusLine(const std::string& text) override;
    forms::Form2Presenter& openSplitWindow() override;
    void showSplitWindow() override;
    void destroySplitWindow() override;
    void hideWindow() override { hide(); }
    void closeWindow() override { close(); }

    std::unique_ptr<Ui::Form1> ui_;
    forms::MessageBox& messages_;
    forms::Shell& shell_;
    QPointer<QWidget> splitWindow_;
    QtTaskbar taskbar_{*this};  // outlives the presenter
    QtWindowThread thread_;
    forms::Form1Presenter presenter_;  // after the thread: it goes first
};

}  // namespace tarn::ui
