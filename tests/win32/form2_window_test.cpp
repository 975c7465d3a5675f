// The split window's wiring: opened from the menu in the documents folder with Tarn's icon, a
// double-click in the folder list chooses a subfolder, and Split writes the pieces there.
#include <filesystem>

#include "forms/texts.hpp"
#include "platform/windows_text.hpp"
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

    const HWND list = GetDlgItem(split, IDC_Form2_Dir1);
    const int out = lineOf(list, L"out");
    ASSERT_GE(out, 0);
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(out), 0);
    SendMessageW(split, WM_COMMAND, MAKEWPARAM(IDC_Form2_Dir1, LBN_DBLCLK),
                 reinterpret_cast<LPARAM>(list));
    const std::filesystem::path chosen = folder_ / L"docs" / L"out";
    EXPECT_EQ(text(split, IDC_Form2_Label1), platform::narrow(chosen.wstring()));

    type(split, IDC_Form2_Text1, L"1000");
    click(split, IDC_Form2_Command1);
    ASSERT_TRUE(pumpUntil([&] { return !window_->splitWindow()->presenter().running(); }));
    EXPECT_TRUE(std::filesystem::exists(chosen / L"primes1.txt"));
    EXPECT_TRUE(std::filesystem::exists(chosen / L"primes2.txt"));
    EXPECT_FALSE(std::filesystem::exists(chosen / L"primes3.txt"));
    EXPECT_EQ(messages_.shown.back().title, forms::kInfoTitle);

    click(split, IDC_Form2_Command2);
    EXPECT_TRUE(pumpUntil([&] { return window_->splitWindow() == nullptr; }));
}

}  // namespace
}  // namespace tarn::test
