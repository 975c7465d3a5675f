/*
 * Takes the folder lock for a command; on refusal prints lockForWork's reason and sets kRefused.
 */
#include <iostream>

#include "cli/cli_context.hpp"

namespace tarn::cli {

std::optional<FolderLock> lockFolder(Context& ctx, FolderLock::Kind kind) {
    std::string refusal;
    std::optional<FolderLock> lock = lockForWork(ctx.folder, refusal, kind);
    if (!lock) {
        std::cerr << refusal << '\n';
        ctx.exitCode = kRefused;
    }
    return lock;
}

}  // namespace tarn::cli
