/*
 * A one-column tree that shows the chain of folders from the root down to the current path, with
 * that folder's subfolders below it. Activating a line moves to that folder. setPath checks and
 * cleans the path, then rebuild asks forms::folderLines for the lines and their depths and turns
 * them into nested items. Each item keeps its line's full path under kPathRole, and the
 * itemActivated handler feeds it back into setPath.
 */
#include "ui/folder_list.hpp"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QStyle>
#include <string>
#include <vector>

#include "forms/folder_lines.hpp"

namespace tarn::ui {
namespace {
// This is the role under which each item keeps its line's full path, apart from the text it shows.
constexpr int kPathRole = Qt::UserRole;
}

// The list starts at the process's current directory and is filled once here, before any setPath.
FolderList::FolderList(QWidget* parent) : QTreeWidget(parent), path_(QDir::currentPath()) {
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(false);
    setIndentation(10);
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    connect(this, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item, int) { setPath(item->data(0, kPathRole).toString()); });
    rebuild();
}

void FolderList::setPath(const QString& path) {
    // Empty, non-folder and unchanged paths return without a rebuild or a changed signal.
    // Comparing after cleanPath treats "/a/b/" and "/a/b" as the same folder.
    if (path.isEmpty()) return;
    const QFileInfo info(path);
    if (!info.isDir()) return;
    const QString clean = QDir::cleanPath(info.absoluteFilePath());
    if (clean == path_) return;
    path_ = clean;
    rebuild();
    Q_EMIT changed();
}

void FolderList::rebuild() {
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const QDir dir(path_);
    std::vector<std::string> names;
    for (const QString& name :
         dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        names.push_back(name.toStdString());
    const forms::FolderLines model =
        forms::folderLines({"/"}, "/", path_.toStdString(), '/', names);

    // Each line under the last line one level up: open folders over closed ones.
    std::vector<QTreeWidgetItem*> items, parents;
    for (const forms::FolderLine& line : model.lines) {
        // Cutting the stack to the line's depth leaves the parent as its last item: a depth-2 line
        // hangs under the last depth-1 line, and a depth-0 line becomes a top-level item.
        parents.resize(static_cast<std::size_t>(line.depth));
        auto* item =
            parents.empty() ? new QTreeWidgetItem(this) : new QTreeWidgetItem(parents.back());
        item->setText(0, QString::fromStdString(line.text));
        // items.size() is this line's index, so the lines up to and including model.current get
        // the open icon and the lines after it the closed one.
        item->setIcon(0, items.size() <= model.current ? open : closed);
        item->setData(0, kPathRole, QString::fromStdString(line.path));
        parents.push_back(item);
        items.push_back(item);
    }
    expandAll();
    // Indexing with model.current requires folderLines to have returned at least current + 1
    // lines.
    setCurrentItem(items[model.current]);
    scrollToItem(items[model.current], QAbstractItemView::PositionAtTop);
}

}  // namespace tarn::ui
