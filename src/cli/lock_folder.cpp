#include <iostream>

#include "cli/cli_context.hpp"

namespace tarn::cli {

std::optional<FolderLock> lockFolder(Context& ctx) {
    std::string refusal;
    std::optional<FolderLock> lock = lockForWork(ctx.folder, refusal);
    if (!lock) {
        std::cerr << refusal << '\n';
        ctx.exitCode = kRefused;
    }
    return lock;
}

}  // namespace tarn::cli
