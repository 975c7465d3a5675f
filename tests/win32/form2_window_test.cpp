// The split window's wiring: opened from the menu in the documents folder with Tarn's icon, a
// double-click or Enter in the folder list chooses a subfolder, Split writes the pieces there,
// and the main window's close stops a running split and waits for it.
#include <filesystem>

#include "forms/texts.hpp"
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

// The folder list's line of `name` (lines are indented by depth), or -1.
int lineOf(HWND list, const std::wstring& name) {
    const auto count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t line[1024] = {};
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line));
        std::wstring text = line;
        if (text.substr(text.find_first_not_of(L' ')) == name) return i;
    }
    return -1;
}

TEST_F(Form2Window, SplitsIntoTheFolderChosenInTheList) {
    const HWND form = window_->dialog();
    type(form, IDC_Form1_Text1, L"10000");  // 1229 primes
    click(form, IDC_Form1_Check2);
    click(form, IDC_Form1_Command1);
    ASSERT_TRUE(pumpUntil([&] { return !window_->presenter().jobRunning(); }));

    SendMessageW(form, WM_COMMAND, MAKEWPARAM(IDM_Form1_spllit, 0), 0);
    ASSERT_NE(window_->splitWindow(), nullptr);
    const HWND split = window_->splitWindow()->dialog();
    EXPECT_TRUE(IsWindowVisible(split));
    EXPECT_EQ(text(split, IDC_Form2_Label1), shell_.documents);
    // Both windows carry Tarn's icon, not the default application's.
    const auto icon =
        reinterpret_cast<LRESULT>(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_TARN)));
    for (const HWND w : {form, split})
        EXPECT_TRUE(icon && SendMessageW(w, WM_GETICON, ICON_BIG, 0) == icon);

    // A double-click opens "out", Enter its subfolder "in"; a line only selected does not count.
    const HWND list = GetDlgItem(split, IDC_Form2_Dir1);
    const std::filesystem::path chosen = folder_ / L"docs" / L"out";
    std::filesystem::create_directory(chosen / L"in");
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(lineOf(list, L"out")), 0);
    EXPECT_EQ(text(split, IDC_Form2_Label1), shell_.documents);
    SendMessageW(split, WM_COMMAND, MAKEWPARAM(IDC_Form2_Dir1, LBN_DBLCLK),
                 reinterpret_cast<LPARAM>(list));
    EXPECT_EQ(text(split, IDC_Form2_Label1), platform::narrow(chosen.wstring()));
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(lineOf(list, L"in")), 0);
    SetFocus(list);
    MSG enter{list, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_TRUE(IsDialogMessageW(split, &enter));  // as the message loop hands it over
    EXPECT_EQ(text(split, IDC_Form2_Label1), platform::narrow((chosen / L"in").wstring()));
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(lineOf(list, L"out")), 0);
    IsDialogMessageW(split, &enter);

    type(split, IDC_Form2_Text1, L"1000");
    click(split, IDC_Form2_Command1);
    ASSERT_TRUE(pumpUntil([&] { return !window_->splitWindow()->presenter().running(); }));
    EXPECT_EQ(splitPieces(chosen), 2);
    EXPECT_EQ(messages_.shown.back().title, forms::kInfoTitle);

    click(split, IDC_Form2_Command2);
    EXPECT_TRUE(pumpUntil([&] { return window_->splitWindow() == nullptr; }));

    // The main window closes during a split: both hide, the split stops at a whole record, and
    // the main window goes once it has ended, without a message.
    const std::size_t shown = messages_.shown.size();
    writeFile(platform::narrow((folder_ / L"primes.txt").wstring()), enumeratedRecords(300000));
    SendMessageW(form, WM_COMMAND, MAKEWPARAM(IDM_Form1_spllit, 0), 0);
    const HWND again = window_->splitWindow()->dialog();
    EXPECT_EQ(text(again, IDC_Form2_Label1), shell_.documents) << "loaded afresh";
    click(again, IDC_Form2_Command1);
    SendMessageW(form, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(form) || IsWindowVisible(again));
    ASSERT_TRUE(pumpUntil([&] { return window_->closed(); }));
    EXPECT_EQ(window_->splitWindow(), nullptr);
    EXPECT_EQ(messages_.shown.size(), shown);
    const int files = splitPieces(folder_ / L"docs");
    ASSERT_GT(files, 0);
    const std::string last = read(folder_ / L"docs" / ("primes" + std::to_string(files) + ".txt"));
    EXPECT_TRUE(last.empty() || last.ends_with("\r\n")) << "whole records only";
}

}  // namespace
}  // namespace tarn::test
