// UTF-8, the program's own encoding, to and from the UTF-16 of the Windows wide APIs, and the
// Windows error codes as the errno numbers the rest of the program words.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tarn::platform {

std::wstring widen(std::string_view text);
std::string narrow(std::wstring_view text);

// What a Windows call writes into a buffer, however long (a long path too): `call(buffer, size)`
// returns the length written, the size it needs (or the buffer's size) when the buffer is too
// small, or 0 on failure (then the text is empty).
std::wstring grownText(const std::function<unsigned long(wchar_t*, unsigned long)>& call);

// The errno number closest to a Windows error code (EIO for one without a counterpart).
int errnoOf(unsigned long windowsError);
// The same for the calling thread's last error.
int lastErrno();

}  // namespace tarn::platform
