/*
 * Implements the desktop shell on Linux. GIO finds and launches the default text editor, or an
 * application picked in the Open With dialog, and Qt opens links and finds the documents folder.
 * Every action returns an empty string on success and a message for the user on failure. setOwner
 * gives the Open With dialog its parent; before it is called, the dialog has none.
 */
#include <gio/gio.h>

#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>
#include <QUrl>

#include "platform/texts.hpp"
#include "ui/shell/desktop_shell.hpp"
#include "ui/shell/open_with_dialog.hpp"
#include "ui/texts.hpp"

namespace tarn::ui {
namespace {

// The shell of a Linux desktop: GIO's application registry for the text editor and the
// Open With chooser, Qt for the browser and the documents folder.
class LinuxShell final : public DesktopShell {
public:
    void setOwner(QWidget& window) override { dialogParent_ = &window; }

    std::string openInTextEditor(const std::string& path) override;
    std::string showOpenWith(const std::string& path) override;
    std::string openUrl(const std::string& url) override;
    std::string documentsFolder() override;

private:
    QWidget* dialogParent_ = nullptr;
};

// Launches app on one file and frees the list and the file either way. The GError message becomes
// the reason, or the unknown-reason text when GIO gives none.
std::string launchWith(GAppInfo* app, const std::string& path) {
    GFile* file = g_file_new_for_path(path.c_str());
    GList* files = g_list_append(nullptr, file);
    GError* error = nullptr;
    const bool started = g_app_info_launch(app, files, nullptr, &error);
    g_list_free(files);
    g_object_unref(file);
    if (started) return {};
    const std::string reason = error ? error->message : std::string(kUnknownReason);
    if (error) g_error_free(error);
    return programFailure(g_app_info_get_display_name(app), path, reason);
}

std::string LinuxShell::openInTextEditor(const std::string& path) {
    // FALSE: the editor need not accept URIs, since it is given a local file.
    GAppInfo* editor = g_app_info_get_default_for_type("text/plain", FALSE);
    if (!editor) return noTextEditorMessage(path);
    std::string failure = launchWith(editor, path);
    // The returned app is owned here and is released after the launch, whether it succeeded or
    // not.
    g_object_unref(editor);
    return failure;
}

std::string LinuxShell::showOpenWith(const std::string& path) {
    OpenWithDialog dialog(path, dialogParent_);
    // An empty list means no program handles plain text, so the user gets a message instead of an
    // empty dialog.
    if (dialog.applicationCount() == 0) return noOpenWithProgramMessage(path);
    // Cancel, or OK with no row selected, counts as no choice and returns no message.
    if (dialog.exec() != QDialog::Accepted || !dialog.chosen()) return {};
    return launchWith(dialog.chosen(), path);
}

std::string LinuxShell::openUrl(const std::string& url) {
    if (QDesktopServices::openUrl(QUrl(QString::fromStdString(url)))) return {};
    return platform::browserFailure(url, {});
}

std::string LinuxShell::documentsFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when Qt has no documents location or that folder does not
    // exist on disk.
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    return QDir::toNativeSeparators(QDir::cleanPath(folder)).toStdString();
}

}  // namespace

std::unique_ptr<DesktopShell> makeDesktopShell() { return std::make_unique<LinuxShell>(); }

}  // namespace tarn::ui
