/*
 * Runs a modal Qt message box and turns the pressed button into an answer.
 */
#include "ui/qt_message_box.hpp"

#include <QMessageBox>

namespace tarn::ui {

forms::MessageBox::Answer QtMessageBox::show(const std::string& text, const std::string& title,
                                             Buttons buttons) {
    QMessageBox box(
        QMessageBox::NoIcon, QString::fromStdString(title), QString::fromStdString(text),
        buttons == Buttons::Ok ? QMessageBox::Ok : (QMessageBox::Ok | QMessageBox::Cancel),
        parent_);
    if (buttons == Buttons::OkCancel) box.setEscapeButton(QMessageBox::Cancel);
    const int pressed = box.exec();
    // An OK-only box answers Ok even when it is closed by Escape or the title bar. An OK/Cancel
    // box answers Cancel for anything but OK.
    return pressed == QMessageBox::Ok ? Answer::Ok
                                      : (buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel);
}

}  // namespace tarn::ui
