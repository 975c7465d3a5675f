// The generation commands of tarn-cli: `generate LIMIT [--enumerate]` writes every prime up to
// LIMIT into primes.txt of the folder and the checkpoint into primes.ini, with the same entry
// rule, minimum, messages and stop path as the window.
#include <CLI/CLI.hpp>

#include "cli/cli_context.hpp"
#include "cli/job_report.hpp"
#include "cli/progress_line.hpp"
#include "cli/texts.hpp"
#include "core/wheel.hpp"
#include "generation/jobs/limit_entry.hpp"
#include "generation/jobs/outcomes.hpp"

namespace tarn::cli {

void registerGenerationCommands(CLI::App& app, Context& ctx) {
    struct Options {
        std::string limit;
        bool enumerate = false;
        JobOptions job;
    };
    auto options = std::make_shared<Options>();

    CLI::App* generate = app.add_subcommand("generate", std::string(kGenerateHelp));
    generate->add_option("LIMIT", options->limit, std::string(kLimitHelp))->required();
    generate->add_flag("--enumerate", options->enumerate, std::string(kEnumerateHelp));
    addThreadsOption(*generate, options->job.threads);
    generate->callback([&ctx, options] {
        const EntryResult entry = readLimitEntry(options->limit);
        if (!entry.accepted()) {
            ctx.exitCode = reportOutcome({Outcome::Kind::Refused, entry.message, {}});
            return;
        }
        const auto lock = lockFolder(ctx);
        if (!lock) return;
        JobSpec spec;
        spec.folder = ctx.folder;
        spec.limit = entry.number->whole();
        spec.enumerated = options->enumerate;
        // A stop asked for at any moment since the handler was installed stands: this process has
        // run no earlier job whose request could linger.
        JobProgress progress;
        JobResult result;
        {
            ProgressLine line(jobSample(progress, kFirstTurnStart, spec.limit));
            result = runJob(spec, ctx.stop, &progress, options->job);
        }
        ctx.exitCode = reportOutcome(outcomeOf(result));
    });
}

}  // namespace tarn::cli
