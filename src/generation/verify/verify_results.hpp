// Verify proves a results file right, or names its first fault: every record whole and in one
// form, the primes consecutive from the first record to the last, each serial number the
// prime's index, and for the folder's own file, the agreement with its checkpoint. The
// generation engine formats the records a correct file holds on every core, and the file is
// compared with them byte for byte as it is read (record_comparison), in bounded memory; it is
// never written.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/stop_signal.hpp"
#include "generation/jobs/job_progress.hpp"

namespace tarn {

struct VerifyOptions {
    int threads = 0;  // sieving threads; 0: one per core
    // Called before the sieving with the numbers it runs over, for a progress display.
    std::function<void(std::int64_t from, std::int64_t to)> onSieving;
    // Tests make the engine's pieces small, so that faults land on their boundaries.
    std::int64_t turnsPerChunk = 0;
    std::int64_t turnsPerBatch = 0;
};

struct VerifyReport {
    enum class Outcome { Correct, Wrong, Unreadable, Stopped };
    Outcome outcome = Outcome::Unreadable;
    // Correct: the one-line summary; Wrong: the first fault; Unreadable: the whole message.
    std::string text;
};

// A file on its own, such as a piece the split wrote; `name` is how the report names it.
VerifyReport verifyFile(const std::string& path, const std::string& name, const StopSignal& stop,
                        JobProgress* progress, const VerifyOptions& options = {});

// The folder's results file together with its checkpoint: every prime from 2 up to the limit of
// a finished job, or up to the candidate of a stopped one.
VerifyReport verifyFolder(const std::string& folder, const StopSignal& stop, JobProgress* progress,
                          const VerifyOptions& options = {});

}  // namespace tarn
