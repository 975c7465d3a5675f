// What the file commands of tarn-cli share: the report of an outcome with its exit code, and
// their options.
#pragma once

#include "core/outcome.hpp"

namespace CLI {
class App;
}

namespace tarn::cli {

// Prints an outcome (a report or a fault on stdout; a stop notice, refusal or failure on
// stderr, where a note goes too) and turns it into the exit code.
int reportOutcome(const Outcome& outcome);

// --threads N of the job commands.
void addThreadsOption(CLI::App& command, int& threads);

}  // namespace tarn::cli
