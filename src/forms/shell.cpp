/*
 * Derives the entry boxes' separator from the shell's decimal point.
 */
#include "forms/shell.hpp"

namespace tarn::forms {

char entrySeparator(Shell& shell) {
    const std::string point = shell.decimalPoint();
    // A longer or non-ASCII point gives '.'.
    return point.size() == 1 && static_cast<unsigned char>(point[0]) < 128 ? point[0] : '.';
}

}  // namespace tarn::forms
