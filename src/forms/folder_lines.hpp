// The lines of the split window's folder list, the same in both windows: every root (the drives
// on Windows, "/" elsewhere), and under the current folder's root the chain of folders down to
// the current one, then its subfolders, each line indented by its depth.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tarn::forms {

struct FolderLine {
    std::string text;  // the folder's name, or the root as it stands
    std::string path;  // the folder the line opens
    int depth = 0;
};

struct FolderLines {
    std::vector<FolderLine> lines;
    std::size_t current = 0;  // the line of the current folder
};

// `current` is a clean path under `root` (which ends with `separator`), `roots` every root in
// order (`root` among them or not), `subfolders` the current folder's subfolders as they are to
// be listed.
FolderLines folderLines(const std::vector<std::string>& roots, const std::string& root,
                        const std::string& current, char separator,
                        const std::vector<std::string>& subfolders);

}  // namespace tarn::forms
