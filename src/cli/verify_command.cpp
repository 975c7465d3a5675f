// tarn-cli verify [FILE...]: proves the folder's primes.txt against its primes.ini, or each
// file given (such as the pieces split wrote), holding the folder's lock so no job starts under
// it. Summaries and faults go to stdout; read failures, refusals and the stop notice to stderr.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "cli/cli_context.hpp"
#include "cli/job_report.hpp"
#include "cli/progress_line.hpp"
#include "cli/texts.hpp"
#include "core/path_text.hpp"
#include "generation/jobs/outcomes.hpp"

namespace tarn::cli {
namespace {

// Verifies one file with a progress line of its own, reports it and returns its exit code.
template <class Verify>
int verifyOne(const VerifyOptions& options, Verify&& verify) {
    JobProgress progress;
    std::optional<ProgressLine> line;
    VerifyOptions withLine = options;
    withLine.onSieving = [&](std::int64_t from, std::int64_t to) {
        line.reset();
        line.emplace(jobSample(progress, from, to));
    };
    const VerifyReport report = verify(progress, withLine);
    line.reset();
    return reportOutcome(outcomeOf(report));
}

}  // namespace

void registerVerifyCommand(CLI::App& app, Context& ctx) {
    auto* command = app.add_subcommand("verify", std::string(kVerifyHelp));
    command->footer(std::string(kVerifyExitCodes));
    auto files = std::make_shared<std::vector<std::string>>();
    auto options = std::make_shared<VerifyOptions>();
    command->add_option("FILE", *files, std::string(kVerifyFilesHelp));
    addThreadsOption(*command, options->threads);
    command->callback([&ctx, files, options] {
        for (const std::string& file : *files) {
            std::error_code ec;
            if (!std::filesystem::is_regular_file(pathFromUtf8(file), ec)) {
                ctx.exitCode = reportOutcome({Outcome::Kind::Refused, noSuchFile(file), {}});
                return;
            }
        }
        const auto lock = lockFolder(ctx, FolderLock::Kind::Shared);
        if (!lock) return;
        if (files->empty()) {
            ctx.exitCode = verifyOne(*options, [&](JobProgress& progress, const VerifyOptions& o) {
                return verifyFolder(ctx.folder, ctx.stop, &progress, o);
            });
            return;
        }
        for (const std::string& file : *files) {
            const int code =
                verifyOne(*options, [&](JobProgress& progress, const VerifyOptions& o) {
                    return verifyFile(file, file, ctx.stop, &progress, o);
                });
            if (ctx.exitCode == kOk) ctx.exitCode = code;
            if (code == kStopped) {
                ctx.exitCode = kStopped;
                return;
            }
        }
    });
}

}  // namespace tarn::cli
