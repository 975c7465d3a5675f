// Every message the windows show goes through this seam: modal, no icon, OK or OK/Cancel. Each
// toolkit has its real one; tests use a recording fake that answers questions itself.
#pragma once

#include <string>

namespace tarn::forms {

class MessageBox {
public:
    enum class Buttons { Ok, OkCancel };
    enum class Answer { Ok = 1, Cancel = 2 };  // the system's codes

    virtual ~MessageBox() = default;
    // Closing the box by its close control answers Cancel (Ok for an OK-only box). The box is
    // modal: a worker's outcome may be handed back while it is up, so callers make their state
    // final before they show one.
    virtual Answer show(const std::string& text, const std::string& title,
                        Buttons buttons = Buttons::Ok) = 0;
};

}  // namespace tarn::forms
