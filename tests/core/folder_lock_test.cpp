// The lock of a folder's files: one holder at a time, also within one process (free again as soon
// as its holder releases it: cli/commands_test.cpp); a lock file that cannot be written keeps
// every writer out.
#include "core/folder_lock.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/file_names.hpp"
#include "support/temp_folder.hpp"

using namespace tarn;

TEST(FolderLock, OneHolderAtATimeAndOnlyAHolderMakesItBusy) {
    test::TempFolder dir;
    const FolderLock first = FolderLock::tryTake(dir.path());
    ASSERT_TRUE(first.held()) << first.error();
    // Spelt without the separator it is the same folder.
    const FolderLock second = FolderLock::tryTake(dir.path().substr(0, dir.path().size() - 1));
    EXPECT_TRUE(!second.held() && second.busy());
    // So is a link to it, where the system has links.
    std::error_code linked;
    std::filesystem::create_directory_symlink(dir.path(), dir.path() + "link", linked);
    if (!linked) {
        EXPECT_TRUE(FolderLock::tryTake(dir.path() + "link").busy());
    }
    // A folder that cannot be locked says nothing about other jobs.
    const FolderLock missing = FolderLock::tryTake(dir.path() + "missing/");
    EXPECT_TRUE(!missing.held() && !missing.busy() && missing.error() != 0);
}

// A lock file no job may write (a folder in its place, a read-only file, one the system keeps
// from every writer, root included) lets no two jobs that write in at once, and a refusal names
// it; checks that only read still share the lock with each other, never with a writer.
TEST(FolderLock, ALockFileThatCannotBeWrittenNeverLetsTwoWritersIn) {
    namespace fs = std::filesystem;
    for (const std::string how : {"folder", "read-only", "immutable"}) {
        test::TempFolder dir;
        const std::string file = lockFilePath(dir.path()), chattr = "chattr -f +i " + file;
        if (how == "folder") fs::create_directory(file);
        if (how != "folder")
            test::writeFile(file, ""), fs::permissions(file, fs::perms::owner_read);
        if (how == "immutable" && std::system(chattr.c_str()) != 0) continue;
        std::string first, second;
        std::optional<FolderLock> a = lockForWork(dir.path(), first),
                                  b = lockForWork(dir.path(), second);
        EXPECT_FALSE(a && b) << how;
        if (!a) {
            EXPECT_TRUE(first.starts_with("The lock file " + file + " could not")) << first;
        }
        a.reset(), b.reset();
        std::string refusal;
        const auto check = lockForWork(dir.path(), refusal, FolderLock::Kind::Shared);
        EXPECT_TRUE(check && lockForWork(dir.path(), refusal, FolderLock::Kind::Shared)) << how;
        EXPECT_TRUE(!check->held() || !lockForWork(dir.path(), refusal)) << how;
        if (how == "immutable") {
            EXPECT_EQ(std::system(("chattr -f -i " + file).c_str()), 0);
        }
    }
}
