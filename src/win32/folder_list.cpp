/*
 * Drives a Win32 list box that shows a folder tree as indented text: the drives, the chain from
 * the current folder's root down to it, and its subfolders. setPath accepts only existing folders,
 * cleans the path and rebuilds the list. openSelected follows the selected line through paths_,
 * which holds one path per list line in the same order. forms::folderLines decides the layout of
 * the lines; this file gathers the drives and subfolders and fills the control.
 */
#include "win32/folder_list.hpp"

#include <algorithm>

#include "forms/folder_lines.hpp"
#include "platform/windows_text.hpp"

namespace tarn::win32 {
namespace {

bool isFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A full path without a trailing separator unless a root ("C:\").
std::wstring cleanPath(const std::wstring& path) {
    std::wstring clean = platform::grownText([&](wchar_t* buffer, unsigned long size) {
        return GetFullPathNameW(path.c_str(), size, buffer, nullptr);
    });
    // If the full path cannot be had, the path as given is cleaned instead.
    if (clean.empty()) clean = path;
    for (wchar_t& c : clean)
        if (c == L'/') c = L'\\';
    while (clean.size() > 3 && clean.back() == L'\\') clean.pop_back();
    return clean;
}

std::vector<std::wstring> subfolders(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    // The pattern avoids a doubled separator when the folder already ends in one, as a root does.
    const std::wstring pattern = folder + (folder.back() == L'\\' ? L"*" : L"\\*");
    const HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                           FindExSearchLimitToDirectories, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = found.cFileName;
        // The directory limit in the search is only a hint to the file system, so the attribute is
        // checked here as well.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != L"." && name != L"..")
            names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    // Case-insensitive ordinal order, so names sort the same way under any locale.
    std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
        return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_LESS_THAN;
    });
    return names;
}

// "C:\" or "\\server\share\".
std::wstring rootOf(const std::wstring& path) {
    // A drive path's root is its first three characters. For a UNC path, \\server\share\dir gives
    // \\server\share\, and \\server\share alone gets a separator appended.
    if (!path.starts_with(L"\\\\")) return path.substr(0, 3);
    const size_t server = path.find(L'\\', 2);
    const size_t share = server == std::wstring::npos ? server : path.find(L'\\', server + 1);
    return share == std::wstring::npos ? path + L'\\' : path.substr(0, share + 1);
}

std::vector<std::wstring> drives() {
    std::vector<std::wstring> roots;
    const DWORD mask = GetLogicalDrives();
    for (int i = 0; i < 26; ++i)
        if (mask & (1u << i))
            roots.push_back(std::wstring(1, static_cast<wchar_t>(L'A' + i)) + L":\\");
    return roots;
}

}  // namespace

bool FolderList::setPath(std::wstring path) {
    if (path.empty() || !isFolder(path)) return false;
    path = cleanPath(path);
    // Returns false when nothing changed, and the list is not rebuilt.
    if (path == path_) return false;
    path_ = std::move(path);
    rebuild();
    return true;
}

bool FolderList::openSelected() {
    const LRESULT line = SendMessageW(listBox_, LB_GETCURSEL, 0, 0);
    // LB_ERR means no line is selected. A line beyond paths_ is refused too.
    if (line == LB_ERR || static_cast<size_t>(line) >= paths_.size()) return false;
    return setPath(paths_[static_cast<size_t>(line)]);
}

void FolderList::addLine(const std::wstring& text, const std::wstring& path, int depth) {
    // Three spaces per depth level, so a line at depth 2 starts with six spaces.
    const std::wstring line = std::wstring(static_cast<size_t>(depth) * 3, L' ') + text;
    SendMessageW(listBox_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    paths_.push_back(path);
}

void FolderList::rebuild() {
    const std::wstring ownRoot = rootOf(path_);
    std::string root = platform::narrow(ownRoot);
    std::vector<std::string> roots, names;
    for (const std::wstring& drive : drives()) {
        roots.push_back(platform::narrow(drive));
        // The drive entry that matches the current root case-insensitively takes its place, so the
        // root line is found even when the letter case differs from the drive list.
        if (CompareStringOrdinal(drive.c_str(), -1, ownRoot.c_str(), -1, TRUE) == CSTR_EQUAL)
            root = roots.back();
    }
    for (const std::wstring& name : subfolders(path_)) names.push_back(platform::narrow(name));
    const forms::FolderLines model =
        forms::folderLines(roots, root, platform::narrow(path_), '\\', names);

    // Redrawing is off while the list refills, so it paints only once at the end.
    SendMessageW(listBox_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(listBox_, LB_RESETCONTENT, 0, 0);
    paths_.clear();
    std::size_t rootLine = 0;
    for (const forms::FolderLine& line : model.lines) {
        if (line.depth == 0 && line.path == root) rootLine = paths_.size();
        addLine(platform::widen(line.text), platform::widen(line.path), line.depth);
    }
    // The chain from the root down in view, as far as the current folder stays in it.
    SendMessageW(listBox_, LB_SETTOPINDEX, rootLine, 0);
    // model.current is the line of the current folder, which becomes the selection.
    SendMessageW(listBox_, LB_SETCURSEL, model.current, 0);
    SendMessageW(listBox_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(listBox_, nullptr, TRUE);
}

}  // namespace tarn::win32
