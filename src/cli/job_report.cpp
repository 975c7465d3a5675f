/*
 * Turns a finished job's outcome into its printed text and exit code, and adds the --threads
 * option that the job commands share.
 */
#include "cli/job_report.hpp"

#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "cli/cli_context.hpp"
#include "cli/standard_output.hpp"
#include "cli/texts.hpp"

namespace tarn::cli {

int reportOutcome(const Outcome& outcome) {
    // The note goes to stderr before the outcome's own text.
    if (!outcome.note.empty()) std::cerr << outcome.note << '\n';
    switch (outcome.kind) {
        case Outcome::Kind::Done:
            // A failed write is kept by writeStandardOutput and told at the end by
            // finishStandardOutput, so its result is not checked here.
            writeStandardOutput(outcome.text + '\n');
            return kOk;
        case Outcome::Kind::Wrong:
            writeStandardOutput(outcome.text + '\n');
            return kWrongFile;
        case Outcome::Kind::Stopped:
            std::cerr << outcome.text << '\n';
            return kStopped;
        case Outcome::Kind::Refused:
            std::cerr << outcome.text << '\n';
            return kRefused;
        // Failed, like any kind the switch does not return for, reaches the stderr line below with
        // kIoFailure.
        case Outcome::Kind::Failed:
            break;
    }
    std::cerr << outcome.text << '\n';
    return kIoFailure;
}

void addThreadsOption(CLI::App& command, int& threads) {
    // A count outside 1 to 1024 is a parse error, which main turns into kRefused.
    command.add_option("--threads", threads, std::string(kThreadsHelp))->check(CLI::Range(1, 1024));
}

}  // namespace tarn::cli
