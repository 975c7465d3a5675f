/*
 * Gives the decimal point of the default QLocale as a std::string.
 */
#include "ui/shell/desktop_shell.hpp"

#include <QLocale>

namespace tarn::ui {

std::string DesktopShell::decimalPoint() { return QLocale().decimalPoint().toStdString(); }

}  // namespace tarn::ui
