// The folder list's lines: every root, and under the current one the chain down to the current
// folder, then its subfolders, each by its depth.
#include "forms/folder_lines.hpp"

#include <gtest/gtest.h>

using namespace tarn::forms;

namespace {

// "text path depth" per line, with the current line marked by "*".
std::string shown(const FolderLines& model) {
    std::string out;
    for (std::size_t i = 0; i < model.lines.size(); ++i)
        out += (i == model.current ? "*" : "") + model.lines[i].text + " " + model.lines[i].path +
               " " + std::to_string(model.lines[i].depth) + "|";
    return out;
}

}  // namespace

TEST(FolderLines, RootsThenTheChainToTheCurrentFolderThenItsSubfolders) {
    EXPECT_EQ(shown(folderLines({"/"}, "/", "/home/ann", '/', {"a", "b"})),
              "/ / 0|home /home 1|*ann /home/ann 2|a /home/ann/a 3|b /home/ann/b 3|");
    EXPECT_EQ(shown(folderLines({"/"}, "/", "/", '/', {"tmp"})), "*/ / 0|tmp /tmp 1|");
    EXPECT_EQ(shown(folderLines({"C:\\", "D:\\"}, "D:\\", "D:\\x", '\\', {})),
              "C:\\ C:\\ 0|D:\\ D:\\ 0|*x D:\\x 1|");
    EXPECT_EQ(shown(folderLines({"C:\\"}, "\\\\s\\share\\", "\\\\s\\share\\", '\\', {"y"})),
              "C:\\ C:\\ 0|*\\\\s\\share\\ \\\\s\\share\\ 0|y \\\\s\\share\\y 1|");
}
