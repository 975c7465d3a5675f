/*
 * Builds a dialog listing the GIO applications that open plain text, recommended ones first, each
 * with its theme icon and display name. The dialog holds one reference to each listed application,
 * kept in list order, so a row index maps straight into apps_. The destructor releases those
 * references, so the pointer chosen() returns is valid only while the dialog lives.
 */
#include "ui/shell/open_with_dialog.hpp"

#include <gio/gio.h>

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "ui/texts.hpp"

namespace tarn::ui {

OpenWithDialog::OpenWithDialog(const std::string& path, QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)) {
    setWindowTitle(QString::fromUtf8(kOpenWithTitle.data(), kOpenWithTitle.size()));
    auto* layout = new QVBoxLayout(this);
    const QString fileName = QFileInfo(QString::fromStdString(path)).fileName();
    layout->addWidget(
        new QLabel(QString::fromStdString(openWithPrompt(fileName.toStdString())), this));
    layout->addWidget(list_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Activating an item by double-click or Enter accepts the dialog like OK.
    connect(list_, &QListWidget::itemActivated, this, &QDialog::accept);

    auto add = [this](GList* found) {
        for (GList* l = found; l; l = l->next) {
            auto* app = G_APP_INFO(l->data);
            // An application in both the recommended and the full list is kept once, at its
            // recommended place.
            const bool known = std::any_of(apps_.begin(), apps_.end(),
                                           [app](GAppInfo* a) { return g_app_info_equal(a, app); });
            // Skipped entries are released here, because the list handed over a reference for each
            // entry.
            if (known || !g_app_info_should_show(app)) {
                g_object_unref(app);
                continue;
            }
            apps_.push_back(app);
            QIcon icon;
            if (GIcon* gicon = g_app_info_get_icon(app)) {
                gchar* name = g_icon_to_string(gicon);
                if (name) icon = QIcon::fromTheme(QString::fromUtf8(name));
                g_free(name);
            }
            list_->addItem(new QListWidgetItem(
                icon, QString::fromUtf8(g_app_info_get_display_name(app)), list_));
        }
        // Only the list cells are freed here; the references of kept applications now belong to
        // apps_.
        g_list_free(found);
    };
    add(g_app_info_get_recommended_for_type("text/plain"));
    add(g_app_info_get_all_for_type("text/plain"));
    // The first row starts selected, so OK alone picks the top recommended program.
    if (list_->count() > 0) list_->setCurrentRow(0);
    resize(360, 320);
}

OpenWithDialog::~OpenWithDialog() {
    for (GAppInfo* app : apps_) g_object_unref(app);
}

GAppInfo* OpenWithDialog::chosen() const {
    const int row = list_->currentRow();
    return row >= 0 && row < applicationCount() ? apps_[row] : nullptr;
}

}  // namespace tarn::ui
