// Every sentence of the system layer a user reads, word for word: the desktop's programs that
// could not be started. `reason` is the system's own (empty when it gives none).
#pragma once

#include <string>

namespace tarn::platform {

inline std::string withReason(std::string sentence, const std::string& reason) {
    return reason.empty() ? sentence + "." : sentence + ": " + reason;
}

// "Notepad could not be started for C:\Tarn\primes.txt: The system cannot find the file
// specified."
inline std::string notepadFailure(const std::string& path, const std::string& reason) {
    return withReason("Notepad could not be started for " + path, reason);
}
inline std::string openWithFailure(const std::string& path, const std::string& reason) {
    return withReason("The Open With dialog could not be shown for " + path, reason);
}
inline std::string browserFailure(const std::string& url, const std::string& reason) {
    return withReason("The web browser could not be started for " + url, reason);
}

}  // namespace tarn::platform
