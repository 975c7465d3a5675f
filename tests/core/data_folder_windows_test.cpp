// Where a Windows copy keeps primes.txt and primes.ini: beside the program when portable.txt lies
// there (the zip's copy), else in %LOCALAPPDATA%\Tarn (an installed copy, writable folder or not).
// The installer and zip tests run the packaged programs themselves.
#include <gtest/gtest.h>

#include "core/data_folder.hpp"
#include "core/file_names.hpp"
#include "support/temp_folder.hpp"

namespace tarn {
namespace {

struct Around {
    bool writable = true;
    int probes = 0;
    Surroundings with(std::optional<std::string> local) {
        return {[this](const std::string&) { return ++probes, writable; }, std::move(local),
                "C:\\Users\\Ann"};
    }
};

TEST(DataFolder, WindowsCopyIsPortableOnlyWithItsMarker) {
    test::TempFolder copy;
    Around around;
    const std::string local = "C:\\Users\\Ann\\AppData\\Local";
    // An installed copy stays out of its folder even where it may write, and never probes it.
    EXPECT_EQ(chooseDataFolder(copy.path(), around.with(local)), local + "\\Tarn\\");
    EXPECT_EQ(around.probes, 0);
    test::writeFile(copy.path() + kPortableMarkerFileName, "");
    EXPECT_TRUE(isPortable(copy.path(), around.with(local)));
    EXPECT_EQ(chooseDataFolder(copy.path(), around.with(local)), copy.path());
    // A portable copy where it cannot write (a read-only share): the user's folder instead.
    around.writable = false;
    EXPECT_EQ(chooseDataFolder(copy.path(), around.with("D:\\Lokal")), "D:\\Lokal\\Tarn\\");
}

TEST(DataFolder, WindowsInstalledCopyUsesLocalAppData) {
    Around around;
    around.writable = false;
    const std::string installed = "C:\\Program Files\\Tarn\\";
    EXPECT_FALSE(isPortable(installed, around.with(std::nullopt)));
    EXPECT_EQ(chooseDataFolder(installed, around.with("D:\\Lokal")), "D:\\Lokal\\Tarn\\");
    // No LOCALAPPDATA: the one under the user's profile.
    EXPECT_EQ(chooseDataFolder(installed, around.with(std::nullopt)),
              "C:\\Users\\Ann\\AppData\\Local\\Tarn\\");
}

}  // namespace
}  // namespace tarn
