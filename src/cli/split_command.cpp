// tarn-cli split: the split of the results file from the command line, with the window's
// rules and texts. The count goes through the same entry as the window's box.
#include <CLI/CLI.hpp>

#include "cli/cli_context.hpp"
#include "cli/job_report.hpp"
#include "cli/progress_line.hpp"
#include "cli/texts.hpp"
#include "core/file_names.hpp"
#include "tools/results_size.hpp"
#include "tools/split_entry.hpp"
#include "tools/split_results.hpp"

namespace tarn::cli {
namespace {

struct SplitArguments {
    std::string records;
    std::string into;
};

// The share of the results file read so far (its size taken at the start; a pipe has none, and
// its share stays at naught), and the files written.
std::function<ProgressSample()> splitSample(const SplitProgress& progress,
                                            const std::string& input) {
    const double size = static_cast<double>(fileLength(input).value_or(0));
    return [&progress, size] {
        const std::int64_t files = progress.files.load(std::memory_order_relaxed);
        const auto read = static_cast<double>(progress.bytesRead.load(std::memory_order_relaxed));
        return ProgressSample{size > 0 ? read / size : 0, filesCount(files)};
    };
}

int runSplit(const SplitArguments& args, Context& ctx) {
    const EntryResult count = parseRecordsPerFile(args.records);
    if (!count.accepted()) return reportOutcome({Outcome::Kind::Refused, count.message, {}});
    const auto lock = lockFolder(ctx);
    if (!lock) return kRefused;
    const std::string input = resultsFilePath(ctx.folder);
    SplitProgress progress;
    SplitOptions options;
    options.progress = &progress;
    options.dropEmptyFileOnStop = true;
    SplitResult r;
    {
        ProgressLine line(splitSample(progress, input));
        r = splitResultsFile(input, splitNamePrefix(args.into), count.number->whole(), ctx.stop,
                             options);
    }
    return reportOutcome(outcomeOf(r, input));
}

}  // namespace

void registerSplitCommand(CLI::App& app, Context& ctx) {
    auto args = std::make_shared<SplitArguments>();
    CLI::App* split = app.add_subcommand("split", std::string(kSplitHelp));
    split->add_option("--records", args->records, std::string(kRecordsHelp))->required();
    split->add_option("--into", args->into, std::string(kIntoHelp))->required();
    split->callback([args, &ctx] { ctx.exitCode = runSplit(*args, ctx); });
}

}  // namespace tarn::cli
