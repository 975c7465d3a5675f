// The split window's folder list over a list box: the drives, and under the current one the
// folders from its root down to the current folder, then that folder's subfolders, each line
// indented by its depth. Double-click or Enter opens the selected line.
#pragma once

#include <string>
#include <vector>

#include "platform/windows_api.hpp"

namespace tarn::win32 {

class FolderList {
public:
    explicit FolderList(HWND listBox) : listBox_(listBox) {}

    // The current folder, without a trailing separator unless a root.
    const std::wstring& path() const { return path_; }
    // Makes `path` the current folder; false (and nothing changes) when it is no folder.
    bool setPath(std::wstring path);
    // Opens the selected line's folder; true when the current folder changed.
    bool openSelected();

private:
    void rebuild();
    void addLine(const std::wstring& text, const std::wstring& path, int depth);

    HWND listBox_;
    std::wstring path_;
    std::vector<std::wstring> paths_;  // of each line
};

}  // namespace tarn::win32
