// tarn-cli resume: continues a stopped or killed generation job from the checkpoint, with the
// same checks and texts as the window's "Resume" button. The completion report goes to stdout;
// progress notes, refusals and the stop notice go to stderr.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <optional>

#include "cli/cli_context.hpp"
#include "cli/job_report.hpp"
#include "cli/progress_line.hpp"
#include "cli/texts.hpp"
#include "generation/jobs/outcomes.hpp"
#include "generation/texts.hpp"

namespace tarn::cli {

void registerResumeCommand(CLI::App& app, Context& ctx) {
    auto* command = app.add_subcommand("resume", std::string(kResumeHelp));
    auto options = std::make_shared<JobOptions>();
    addThreadsOption(*command, options->threads);
    command->callback([&ctx, options] {
        const auto lock = lockFolder(ctx);
        if (!lock) return;
        JobProgress progress;
        std::optional<ProgressLine> line;
        ResumeEvents events;
        events.onGathering = [] { std::cerr << kGatheringInfoLine << '\n'; };
        events.onContinuing = [&](const ResumeStart& start) {
            std::cerr << kDoingResumeInfoLine << '\n';
            line.emplace(jobSample(progress, start.resumePoint, start.limit));
        };
        const ResumeResult result = runResume(ctx.folder, ctx.stop, &progress, events, *options);
        line.reset();
        ctx.exitCode = reportOutcome(outcomeOf(result));
    });
}

}  // namespace tarn::cli
