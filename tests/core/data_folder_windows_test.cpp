// Where a Windows copy keeps primes.txt and primes.ini: beside the program when portable.txt lies
// there (the zip's copy) and it may write there, else in %LOCALAPPDATA%\Tarn (an installed copy,
// writable folder or not; without LOCALAPPDATA the one under the user's profile). The installer
// and zip tests run the packaged programs themselves.
#include <gtest/gtest.h>

#include "core/data_folder.hpp"
#include "core/file_names.hpp"
#include "support/temp_folder.hpp"

namespace tarn {
namespace {

TEST(DataFolder, WindowsCopyIsPortableOnlyWithItsMarker) {
    const std::string local = "C:\\Users\\Ann\\AppData\\Local";
    const struct {
        bool marker, writable;
        std::optional<std::string> localAppData;
        std::string folder;  // "" for the copy's own
    } cases[] = {
        // An installed copy stays out of its folder even where it may write.
        {false, true, local, local + "\\Tarn\\"},
        {false, false, "D:\\Lokal", "D:\\Lokal\\Tarn\\"},
        {false, false, std::nullopt, local + "\\Tarn\\"},
        {true, true, local, ""},
        // A portable copy where it cannot write (a read-only share): the user's folder instead.
        {true, false, "D:\\Lokal", "D:\\Lokal\\Tarn\\"},
    };
    for (const auto& c : cases) {
        test::TempFolder copy;
        if (c.marker) test::writeFile(copy.path() + kPortableMarkerFileName, "");
        int probes = 0;
        const Surroundings around{[&](const std::string&) { return ++probes, c.writable; },
                                  c.localAppData, "C:\\Users\\Ann"};
        EXPECT_EQ(isPortable(copy.path(), around), c.marker && c.writable) << c.folder;
        EXPECT_EQ(chooseDataFolder(copy.path(), around), c.folder.empty() ? copy.path() : c.folder);
        EXPECT_TRUE(c.marker || probes == 0) << "an installed copy is never probed";
    }
}

}  // namespace
}  // namespace tarn
