#include <cstdlib>

#include "platform/held_files_windows.hpp"
#include "platform/platform.hpp"
#include "platform/windows_api.hpp"
#include "platform/windows_text.hpp"

namespace fs = std::filesystem;

namespace tarn::platform {

fs::path programPath() {
    return fs::path(grownText([](wchar_t* buffer, unsigned long size) {
        return GetModuleFileNameW(nullptr, buffer, size);
    }));
}

std::optional<fs::path> environmentPath(const char* name) {
    std::wstring wide;
    for (const char* c = name; *c; ++c) wide += static_cast<wchar_t>(*c);
    const wchar_t* value = _wgetenv(wide.c_str());
    if (!value) return std::nullopt;
    return fs::path(value);
}

bool folderWritable(const fs::path& folder) {
    // Access rights on Windows live in ACLs that _waccess does not read: try a probe file.
    // A scanner holding the last probe keeps it pending deletion: wait it out.
    const std::wstring probe = (folder / L".tarn-write-probe").wstring();
    const HANDLE h = createFileWhenFree(probe, GENERIC_WRITE, 0, CREATE_NEW,
                                        FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
}

void lowerThreadPriority() { SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL); }

const UserDataConvention& userDataConvention() {
    static const UserDataConvention convention{"LOCALAPPDATA", "USERPROFILE",
                                               fs::path("AppData") / "Local", "Tarn", true};
    return convention;
}

}  // namespace tarn::platform
