/*
 * Builds the split window from the designed form and hands its events to the split logic. The
 * constructor wires the folder list and both buttons to the presenter. The private view methods
 * let the presenter read and write the folder path, the chosen-folder line, the records text and
 * the close caption. The presenter drives the window through those methods and through the taskbar
 * and thread it was given.
 */
#include "ui/form2.hpp"

#include <QCloseEvent>

#include "ui/folder_list.hpp"
#include "ui_form2.h"

namespace tarn::ui {
namespace {

// As close to the classic 8-point dialog font as the platform offers.
QFont dialogFont(const QFont& base) {
    QFont font = base;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("Nimbus Sans")});
    font.setPointSizeF(8.25);
    return font;
}

QString text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

Form2::Form2(forms::MessageBox& messages, forms::Shell& shell, std::string dataFolder,
             QWidget* parent)
    : QWidget(parent, Qt::Window),
      ui_(std::make_unique<Ui::Form2>()),
      thread_(*this),
      presenter_(*this, messages, shell, thread_, std::move(dataFolder)) {
    // The font is set before setupUi, so the designed widgets are created under it.
    setFont(dialogFont(font()));
    ui_->setupUi(this);
    // The size is fixed so the window keeps its designed layout, and the user cannot resize it.
    setFixedSize(408, 221);

    // The lambdas capture a plain pointer to the member presenter. Their connections use this
    // window as context, so they end with it.
    forms::Form2Presenter* p = &presenter_;
    p->setTaskbar(taskbar_);
    connect(ui_->Dir1, &FolderList::changed, this, [p] { p->Dir1_Change(); });
    connect(ui_->Command1, &QPushButton::clicked, this, [p] { p->Command1_Click(); });
    connect(ui_->Command2, &QPushButton::clicked, this, [p] { p->Command2_Click(); });
    ui_->Dir1->setFocus();
}

Form2::~Form2() = default;

void Form2::closeEvent(QCloseEvent* event) {
    // The title bar closes like "Close" / "Cancel": the logic hides the window, and its owner
    // lets it go once no split runs.
    event->ignore();
    presenter_.Command2_Click();
}

std::string Form2::folderListPath() const { return ui_->Dir1->path().toStdString(); }
void Form2::setFolderListPath(const std::string& path) { ui_->Dir1->setPath(text(path)); }
std::string Form2::chosenFolderLine() const { return ui_->Label1->text().toStdString(); }
void Form2::setChosenFolderLine(const std::string& t) { ui_->Label1->setText(text(t)); }
std::string Form2::recordsText() const { return ui_->Text1->text().toStdString(); }
std::string Form2::closeButtonCaption() const { return ui_->Command2->text().toStdString(); }
void Form2::setCloseButtonCaption(const std::string& t) { ui_->Command2->setText(text(t)); }

}  // namespace tarn::ui
