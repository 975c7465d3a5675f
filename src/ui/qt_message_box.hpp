// The message boxes of the Qt windows: modal, no icon, OK or OK/Cancel, over the main window.
#pragma once

#include <string>

#include "forms/message_box.hpp"

class QWidget;

namespace tarn::ui {

class QtMessageBox final : public forms::MessageBox {
public:
    explicit QtMessageBox(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    Answer show(const std::string& text, const std::string& title, Buttons buttons) override;

private:
    QWidget* parent_;
};

}  // namespace tarn::ui
