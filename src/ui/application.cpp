#include "ui/application.hpp"

#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "ui/texts.hpp"

// The icon lives in resources.qrc, compiled into this static library, whose linker keeps it
// only when it is asked for by name (which cannot happen inside a namespace).
static void keepResources() { Q_INIT_RESOURCE(resources); }

namespace tarn::ui {
namespace {

QtMessageHandler qtHandler = nullptr;

void sayNoDisplay() {
    std::fputs(kNoDisplay, stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

// Qt ends with a fatal message and an abort when no platform plugin starts. Before one has
// started, that means no window system for this program (Qt's warnings before it say why):
// nothing is open yet, so the program ends at once with its own line instead of a core dump.
void endWithoutWindowSystem(QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
    if (type == QtFatalMsg && QGuiApplication::platformName().isEmpty()) {
        sayNoDisplay();
        std::_Exit(1);
    }
    qtHandler(type, context, message);
}

}  // namespace

bool displayNamed(std::span<const std::string_view> args,
                  const std::function<std::string(const char*)>& variable) {
    for (std::string_view arg : args)
        if (arg == "-platform" || arg == "--platform") return true;
    return !variable("QT_QPA_PLATFORM").empty() || !variable("DISPLAY").empty() ||
           !variable("WAYLAND_DISPLAY").empty();
}

bool displayMayBeReached(int argc, char** argv) {
#ifndef Q_OS_WIN  // a Windows session always has its desktop
    const auto variable = [](const char* name) { return qEnvironmentVariable(name).toStdString(); };
    if (!displayNamed(std::vector<std::string_view>(argv, argv + argc), variable)) {
        sayNoDisplay();
        return false;
    }
#endif
    qtHandler = qInstallMessageHandler(endWithoutWindowSystem);
    return true;
}

void nameApplication() {
    QApplication::setApplicationName("Tarn");
    QApplication::setApplicationVersion(TARN_VERSION);
    QApplication::setDesktopFileName(kDesktopFileName);
    keepResources();
    QApplication::setWindowIcon(QIcon(":/tarn/tarn.png"));
}

}  // namespace tarn::ui
