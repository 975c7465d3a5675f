// Without a session bus the signal goes nowhere, and nothing waits for it.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QVariantMap>

#include "ui/application.hpp"
#include "ui/shell/launcher_entry.hpp"

namespace tarn::ui {

void showLauncherProgress(std::optional<double> share) {
    // The desktop file name keys the launcher entry. The built-in name is used when the
    // application set none.
    QString name = QGuiApplication::desktopFileName();
    if (name.isEmpty()) name = QString::fromUtf8(kDesktopFileName);
    QDBusMessage update = QDBusMessage::createSignal(
        QStringLiteral("/com/canonical/unity/launcherentry/tarn"),
        QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
    // Without a share, progress is hidden and reported as 0.
    const QVariantMap properties{{QStringLiteral("progress"), share.value_or(0.0)},
                                 {QStringLiteral("progress-visible"), share.has_value()}};
    update << QStringLiteral("application://%1.desktop").arg(name) << properties;
    QDBusConnection::sessionBus().send(update);
}

}  // namespace tarn::ui
