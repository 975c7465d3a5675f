/*
 * Decides where the program's files live. isPortable keeps them in the program folder. Otherwise
 * userDataFolder builds a folder from the data or home variable, and chooseDataFolder falls back
 * to the program folder when neither gives one. dataFolder runs this choice on currentSurroundings
 * and creates the user folder it picked. readmePath looks beside the program, then in the
 * installed documentation. folderPath strips a trailing separator so that filename() and
 * parent_path() see the folder itself.
 */
#include "core/data_folder.hpp"

#include <filesystem>
#include <system_error>

#include "core/app_folder.hpp"
#include "core/file_names.hpp"
#include "core/path_text.hpp"
#include "platform/platform.hpp"

// Set by the build from the install layout; these are the GNU defaults.
#ifndef TARN_DOC_FROM_BIN
#define TARN_DOC_FROM_BIN "../share/doc/tarn"
#endif
#ifndef TARN_DATAROOT_FROM_BIN
// Both paths are relative to the program's "bin" folder and are joined onto it, not resolved
// against the working directory.
#define TARN_DATAROOT_FROM_BIN "../share"
#endif

namespace fs = std::filesystem;

namespace tarn {
namespace {

// The folder without its trailing separator, so that filename() names it.
fs::path folderPath(const std::string& folder) {
    fs::path path = pathFromUtf8(folder);
    // "/usr/bin/" has no filename, so it becomes "/usr/bin". A bare root such as "/" has no
    // relative path and is left as it is.
    if (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
    return path;
}

std::optional<std::string> environment(const char* name) {
    const std::optional<fs::path> value = platform::environmentPath(name);
    if (!value) return std::nullopt;
    return utf8(*value);
}

bool usableBase(const std::optional<std::string>& folder) {
    // An unset, empty or relative value counts as no base. With XDG_DATA_HOME="data",
    // userDataFolder falls through to the home variable.
    return folder && !folder->empty() && pathFromUtf8(*folder).is_absolute();
}

}  // namespace

bool isFolderWritable(const std::string& folder) {
    return platform::folderWritable(folderPath(folder));
}

bool isInstalledLayout(const std::string& programFolder) {
    const fs::path bin = folderPath(programFolder);
    std::error_code ec;
    // With "/usr/bin/" the folder becomes "/usr/bin", its filename is "bin", and
    // "/usr/bin/../share" must be an existing directory. The error_code makes a failed check read
    // as false instead of throwing.
    return bin.filename() == "bin" && fs::is_directory(bin / TARN_DATAROOT_FROM_BIN, ec);
}

Surroundings currentSurroundings() {
    const platform::UserDataConvention& convention = platform::userDataConvention();
    return {isFolderWritable, environment(convention.dataVariable),
            environment(convention.homeVariable)};
}

std::string userDataFolder(const Surroundings& env) {
    const platform::UserDataConvention& convention = platform::userDataConvention();
    fs::path base;
    if (usableBase(env.xdgDataHome)) {
        base = pathFromUtf8(*env.xdgDataHome);
    } else if (usableBase(env.home)) {
        base = pathFromUtf8(*env.home) / convention.dataUnderHome;
    } else {
        return {};
    }
    // The base is normalised so that ".." parts vanish, then given one trailing separator, the
    // same form the program folder has.
    return withTrailingSeparator(utf8((base / convention.folderName).lexically_normal()));
}

bool isPortable(const std::string& programFolder, const Surroundings& env) {
    // folderWritable may be left empty, as a test may leave it; an empty function then counts as
    // not writable instead of being called.
    const auto writable = [&] { return env.folderWritable && env.folderWritable(programFolder); };
    if (platform::userDataConvention().portableByMarker) {
        // Asked second: the write probe leaves no trace, but an installed copy needs none.
        return FileExists(programFolder + kPortableMarkerFileName) && writable();
    }
    // Off the marker rule, a writable folder is portable unless it is laid out as an installation.
    return writable() && !isInstalledLayout(programFolder);
}

std::string chooseDataFolder(const std::string& programFolder, const Surroundings& env) {
    if (isPortable(programFolder, env)) return programFolder;
    const std::string user = userDataFolder(env);
    // An empty user folder means no variable gave a base, so the files stay beside the program.
    return user.empty() ? programFolder : user;
}

std::string dataFolder(const std::string& programFolder) {
    const std::string folder = chooseDataFolder(programFolder, currentSurroundings());
    // When the program folder was chosen, nothing is created.
    if (folder == programFolder) return folder;
    const fs::path path = folderPath(folder);
    std::error_code ec;
    // Both calls take an error_code, so a failure here throws nothing. create_directory returns
    // true only when it made the folder, so an existing folder keeps its permissions.
    fs::create_directories(path.parent_path(), ec);
    // The data of one user: the base directory rules ask for 0700 on a new folder.
    if (fs::create_directory(path, ec)) fs::permissions(path, fs::perms::owner_all, ec);
    return folder;
}

std::string readmePath(const std::string& programFolder) {
    const std::string beside = programFolder + kReadmeFileName;
    if (FileExists(beside)) return beside;
    const std::string installed =
        utf8((folderPath(programFolder) / TARN_DOC_FROM_BIN / kReadmeFileName).lexically_normal());
    if (FileExists(installed)) return installed;
    // The missing path beside the program is returned, not an empty string.
    return beside;
}

}  // namespace tarn
