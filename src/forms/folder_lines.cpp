/*
 * Builds the folder list in one pass over the roots, adding the current root at the end when roots
 * lacks it. That root is followed by one line per component of the current path, each one deeper,
 * then the subfolders one level below. The index of the current folder's line is recorded on the
 * way.
 */
#include "forms/folder_lines.hpp"

#include <algorithm>

namespace tarn::forms {

FolderLines folderLines(const std::vector<std::string>& roots, const std::string& root,
                        const std::string& current, char separator,
                        const std::vector<std::string>& subfolders) {
    std::vector<std::string> all = roots;
    if (std::find(all.begin(), all.end(), root) == all.end()) all.push_back(root);
    FolderLines out;
    for (const std::string& drive : all) {
        out.lines.push_back({drive, drive, 0});
        if (drive != root) continue;
        out.current = out.lines.size() - 1;
        int depth = 0;
        // Example: root "/", current "/srv/data" and separator '/' give "srv" (path "/srv", depth
        // 1), then "data" ("/srv/data", depth 2). When current equals root, no line is added and
        // the root line stays current.
        for (std::size_t start = root.size(); start < current.size();) {
            std::size_t end = current.find(separator, start);
            if (end == std::string::npos) end = current.size();
            out.lines.push_back(
                {current.substr(start, end - start), current.substr(0, end), ++depth});
            out.current = out.lines.size() - 1;
            start = end + 1;
        }
        // A separator is added unless current already ends in one, as the root "/" does. Subfolder
        // "x" under "/srv/data" then opens "/srv/data/x" at depth 3.
        const std::string parent = current.ends_with(separator) ? current : current + separator;
        for (const std::string& name : subfolders)
            out.lines.push_back({name, parent + name, depth + 1});
    }
    return out;
}

}  // namespace tarn::forms
