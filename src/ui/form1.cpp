/*
 * The Qt main window builds the designed form, adjusts its fonts and check boxes, and routes each
 * button and menu action to the matching Form1Presenter handler. As the presenter's view, its
 * overrides read and write the designed controls, and it creates, shows and deletes the split
 * window when the presenter asks. The presenter decides whether the window may close: closeEvent
 * accepts only when Form_QueryUnload agrees. Both closing paths, the accepted close and
 * endSession, emit closed.
 */
#include "ui/form1.hpp"

#include <QCloseEvent>

#include "forms/config.hpp"
#include "ui/designed_font.hpp"
#include "ui/form2.hpp"
#include "ui_form1.h"

namespace tarn::ui {
namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

Form1::Form1(forms::MessageBox& messages, forms::Shell& shell, std::string folder, QWidget* parent)
    : QMainWindow(parent),
      ui_(std::make_unique<Ui::Form1>()),
      messages_(messages),
      shell_(shell),
      thread_(*this),
      presenter_(*this, messages, shell, thread_, std::move(folder)) {
    // setupUi must run first, because every ui_ control used below exists only after it.
    ui_->setupUi(this);
    applyDesignedFont(this);
    // The frames' captions are bold; what they hold is not.
    for (QWidget* frame : {static_cast<QWidget*>(ui_->Frame1), static_cast<QWidget*>(ui_->Frame2)})
        for (QWidget* child : frame->findChildren<QWidget*>()) {
            // Each child gets the window's own font with bold turned off. This replaces what it
            // would take from its bold frame while keeping the family and size.
            QFont f = font();
            f.setBold(false);
            child->setFont(f);
        }
    // The designed boxes are 9 pixels wide: draw the indicator to fit them.
    for (QWidget* box : {static_cast<QWidget*>(ui_->Check1), static_cast<QWidget*>(ui_->Check2)})
        box->setStyleSheet("QCheckBox::indicator { width: 9px; height: 9px; }");
    // The bar counts from 0 to forms::kBarSteps, and setProgress takes values in the same steps.
    ui_->ProgressBar1->setRange(0, forms::kBarSteps);
    // The size is fixed only after the font changes, so the window keeps the size its laid-out
    // controls need and cannot be resized.
    setFixedSize(sizeHint());
    ui_->Text1->setFocus();

    // The lambdas capture the presenter's address rather than this. presenter_ is a member, so it
    // lives as long as the window that owns these connections.
    forms::Form1Presenter* p = &presenter_;
    p->setTaskbar(taskbar_);
    connect(ui_->Command1, &QPushButton::clicked, this, [p] { p->Command1_Click(); });
    connect(ui_->Command2, &QPushButton::clicked, this, [p] { p->Command2_Click(); });
    connect(ui_->Command3, &QPushButton::clicked, this, [p] { p->Command3_Click(); });
    connect(ui_->Command4, &QPushButton::clicked, this, [p] { p->Command4_Click(); });
    connect(ui_->Command5, &QPushButton::clicked, this, [p] { p->Command5_Click(); });
    connect(ui_->Command6, &QPushButton::clicked, this, [p] { p->Command6_Click(); });
    connect(ui_->show, &QAction::triggered, this, [p] { p->show_Click(); });
    connect(ui_->verify, &QAction::triggered, this, [p] { p->verify_Click(); });
    connect(ui_->spllit, &QAction::triggered, this, [p] { p->spllit_Click(); });
    connect(ui_->exit, &QAction::triggered, this, [p] { p->exit_Click(); });
    connect(ui_->readme, &QAction::triggered, this, [p] { p->readme_Click(); });
}

// splitWindow_ is a QPointer, so a split window that was already deleted reads as null here and
// the delete does nothing.
Form1::~Form1() { delete splitWindow_; }

void Form1::closeEvent(QCloseEvent* event) {
    if (!presenter_.Form_QueryUnload()) {
        event->ignore();  // hidden until the workers are done; the presenter closes it then
        return;
    }
    event->accept();
    // closed is sent only after the event is accepted, so a refused close never ends the program.
    Q_EMIT closed();
}

std::string Form1::limitText() const { return ui_->Text1->text().toStdString(); }
void Form1::setLimitText(const std::string& t) { ui_->Text1->setText(text(t)); }
bool Form1::enumerate() const { return ui_->Check1->isChecked(); }
void Form1::setEnumerate(bool on) { ui_->Check1->setChecked(on); }
bool Form1::openWhenFinished() const { return ui_->Check2->isChecked(); }
void Form1::setInfoLine(const std::string& t) { ui_->Label5->setText(text(t)); }
void Form1::setElapsedLine(const std::string& t) { ui_->Label6->setText(text(t)); }
void Form1::setProgress(int steps) { ui_->ProgressBar1->setValue(steps); }
std::string Form1::numberText() const { return ui_->Text2->text().toStdString(); }
void Form1::setFactorization(const std::string& t) { ui_->Text4->setPlainText(text(t)); }
void Form1::setStatusLine(const std::string& t) { ui_->Label7->setText(text(t)); }
// The presenter ends its session first. The window is then hidden and closed is sent without
// passing through closeEvent, so Form_QueryUnload is not asked.
void Form1::endSession() {
    presenter_.endSession();
    hide();
    Q_EMIT closed();
}

forms::Form2Presenter& Form1::openSplitWindow() {
    // The split window gets no parent, so it is a top-level window of its own. It is deleted by
    // the destructor or by destroySplitWindow.
    auto* window = new Form2(messages_, shell_, presenter_.folder());
    splitWindow_ = window;
    return window->presenter();
}

void Form1::showSplitWindow() {
    splitWindow_->show();
    splitWindow_->raise();
    splitWindow_->activateWindow();
}

void Form1::destroySplitWindow() {
    // deleteLater leaves the actual deletion to the event loop. Clearing the pointer at once makes
    // the destructor skip the window.
    if (splitWindow_) splitWindow_->deleteLater();
    splitWindow_ = nullptr;
}

}  // namespace tarn::ui
