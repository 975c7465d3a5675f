// The program folder and the existence test for the files it holds.
#include "core/app_folder.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.hpp"

using namespace tarn;

// '/' ends a folder on Windows too. The program's own folder, with its separator, is the one the
// install and zip tests see their portable copies take; a folder spelt without a separator gets
// one in folder_lock_test.cpp.
TEST(AppFolder, ASlashEndsAFolder) { EXPECT_EQ(withTrailingSeparator("/tmp/x/"), "/tmp/x/"); }

TEST(FileExists, OnlyNormalVisibleFilesCount) {
    test::TempFolder dir;
    test::writeFile(dir.path() + "primes.txt", "2\r\n");
    test::writeFile(dir.path() + ".hidden", "x");
    std::filesystem::create_directory(dir.path() + "sub");
    EXPECT_TRUE(FileExists(dir.path() + "primes.txt"));
    // Nothing, the folder with its separator, a folder, a missing file, a hidden file, a query
    // that fails.
    for (const std::string& path :
         {std::string(), dir.path(), dir.path() + "sub", dir.path() + "missing.txt",
          dir.path() + ".hidden", dir.path() + "primes.txt/x"})
        EXPECT_FALSE(FileExists(path)) << path;
}
