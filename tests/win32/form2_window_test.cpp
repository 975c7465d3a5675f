// The split window's wiring: opened from the menu in the documents folder with Tarn's icon, a
// double-click or Enter in the folder list chooses a subfolder, Split writes the pieces there,
// and the main window's close stops a running split and waits for it (that the split stops at a
// whole record is the split's own test).
#include <filesystem>

#include "platform/windows_text.hpp"
#include "support/records.hpp"
#include "support/temp_folder.hpp"
#include "win32/form1_ids.h"
#include "win32/form2_ids.h"
#include "win32/resources.h"
#include "win32/window_fixture.hpp"

namespace tarn::test {
namespace {

using Form2Window = Win32WindowTest;

TEST_F(Form2Window, SplitsIntoTheFolderChosenInTheList) {
    const HWND form = window_->dialog();
    writeFile(platform::narrow((folder_ / L"primes.txt").wstring()), enumeratedRecords(300000));
    SendMessageW(form, WM_COMMAND, MAKEWPARAM(IDM_Form1_spllit, 0), 0);
    ASSERT_NE(window_->splitWindow(), nullptr);
    const HWND split = window_->splitWindow()->dialog();
    EXPECT_TRUE(IsWindowVisible(split));
    // Both windows carry Tarn's icon, not the default application's.
    const auto icon =
        reinterpret_cast<LRESULT>(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_TARN)));
    for (const HWND w : {form, split})
        EXPECT_TRUE(icon && SendMessageW(w, WM_GETICON, ICON_BIG, 0) == icon);

    // A double-click opens "out", Enter its subfolder "in"; a line only selected does not count.
    // Each is the only subfolder: the line below the current folder's, which is selected.
    const HWND list = GetDlgItem(split, IDC_Form2_Dir1);
    const auto selectSubfolder = [&] {
        SendMessageW(list, LB_SETCURSEL, SendMessageW(list, LB_GETCURSEL, 0, 0) + 1, 0);
    };
    const std::filesystem::path chosen = folder_ / L"docs" / L"out" / L"in";
    std::filesystem::create_directory(chosen);
    selectSubfolder();
    EXPECT_EQ(text(split, IDC_Form2_Label1), shell_.documents);
    SendMessageW(split, WM_COMMAND, MAKEWPARAM(IDC_Form2_Dir1, LBN_DBLCLK),
                 reinterpret_cast<LPARAM>(list));
    EXPECT_EQ(text(split, IDC_Form2_Label1), platform::narrow(chosen.parent_path().wstring()));
    selectSubfolder();
    SetFocus(list);
    MSG enter{list, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_TRUE(IsDialogMessageW(split, &enter));  // as the message loop hands it over
    EXPECT_EQ(text(split, IDC_Form2_Label1), platform::narrow(chosen.wstring()));

    type(split, IDC_Form2_Text1, L"100000");
    click(split, IDC_Form2_Command1);
    ASSERT_TRUE(pumpUntil([&] { return !window_->splitWindow()->presenter().running(); }));
    EXPECT_EQ(splitPieces(chosen), 3);

    click(split, IDC_Form2_Command2);
    EXPECT_TRUE(pumpUntil([&] { return window_->splitWindow() == nullptr; }));

    // The main window closes during a split: both hide, and the main window goes once the split
    // has ended.
    SendMessageW(form, WM_COMMAND, MAKEWPARAM(IDM_Form1_spllit, 0), 0);
    const HWND again = window_->splitWindow()->dialog();
    click(again, IDC_Form2_Command1);
    SendMessageW(form, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(form) || IsWindowVisible(again));
    ASSERT_TRUE(pumpUntil([&] { return window_->closed(); }));
    EXPECT_EQ(window_->splitWindow(), nullptr);
    EXPECT_GT(splitPieces(folder_ / L"docs"), 0);
}

}  // namespace
}  // namespace tarn::test
