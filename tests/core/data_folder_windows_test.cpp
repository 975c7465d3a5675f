// Where a Windows copy keeps primes.txt and primes.ini: beside the program when portable.txt lies
// there (the zip's copy) and it may write there, else in %LOCALAPPDATA%\Tarn (an installed copy,
// writable folder or not). The installer and zip tests run the packaged programs themselves: the
// zip's copy keeps its files beside it, the installed one, in a folder it may write, in
// %LOCALAPPDATA%\Tarn.
#include <gtest/gtest.h>

#include "core/data_folder.hpp"
#include "core/file_names.hpp"
#include "support/temp_folder.hpp"

namespace tarn {
namespace {

TEST(DataFolder, AWindowsCopyNotPortableUsesLocalAppData) {
    const struct {
        bool marker;  // portable.txt beside the program, in a folder it cannot write (a share)
        std::optional<std::string> localAppData;
        std::string folder;
    } cases[] = {
        {false, "D:\\Lokal", "D:\\Lokal\\Tarn\\"},
        // No LOCALAPPDATA: the one under the user's profile.
        {false, std::nullopt, "C:\\Users\\Ann\\AppData\\Local\\Tarn\\"},
        {true, "D:\\Lokal", "D:\\Lokal\\Tarn\\"},
    };
    for (const auto& c : cases) {
        test::TempFolder copy;
        if (c.marker) test::writeFile(copy.path() + kPortableMarkerFileName, "");
        int probes = 0;
        const Surroundings around{[&](const std::string&) { return ++probes, false; },
                                  c.localAppData, "C:\\Users\\Ann"};
        EXPECT_EQ(chooseDataFolder(copy.path(), around), c.folder);
        EXPECT_TRUE(c.marker || probes == 0) << "an installed copy is never probed";
    }
}

}  // namespace
}  // namespace tarn
