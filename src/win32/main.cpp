// tarn.exe: the desktop program on Windows, a native window over the forms' logic. Its files live
// where tarn-cli's do: beside the programs of a portable copy (portable.txt beside them), else in
// %LOCALAPPDATA%\Tarn.

#include "platform/windows_api.hpp"
// The shell and common controls headers build on windows.h.
#include <commctrl.h>
#include <objbase.h>

#include "core/app_folder.hpp"
#include "core/data_folder.hpp"
#include "win32/form1_window.hpp"
#include "win32/message_loop.hpp"
#include "win32/win32_message_box.hpp"
#include "win32/windows_shell.hpp"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // The shell's dialogs and folders want a single-threaded apartment on the window's thread.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    tarn::win32::Win32MessageBox messages;
    tarn::win32::WindowsShell shell;
    const std::string programFolder = tarn::AppFolder();
    int code = 0;
    {
        tarn::win32::Form1Window window(messages, shell, tarn::dataFolder(programFolder));
        window.presenter().setReadmePath(tarn::readmePath(programFolder));
        messages.setOwner(window.dialog());
        shell.setOwner(window.dialog());
        window.Form_Load();
        window.show();
        code = tarn::win32::runMessageLoop();
    }
    if (SUCCEEDED(com)) CoUninitialize();
    return code;
}
