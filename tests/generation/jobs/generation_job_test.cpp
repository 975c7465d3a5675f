// The generation job against the oracle: byte-for-byte results files and checkpoint lines for
// complete runs from the start and continued high up, and a folder that is not there (stops and
// injected faults have a table of their own: job_faults_test.cpp).
#include "generation/jobs/generation_job.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "core/texts.hpp"
#include "generation/results_oracle.hpp"
#include "support/temp_folder.hpp"

namespace tarn {
namespace {

using namespace test;
using Status = JobResult::Status;

struct JobRun {
    JobResult result;
    std::string results, checkpoint;
};

JobRun runIn(const TempFolder& folder, JobSpec spec, const JobOptions& options) {
    spec.folder = folder.path();
    return {runJob(spec, StopSignal{}, nullptr, options), readFile(folder.path() + "primes.txt"),
            readFile(folder.path() + "primes.ini")};
}

void expectComplete(std::int64_t limit, bool enumerated, JobOptions options) {
    SCOPED_TRACE("limit " + std::to_string(limit) + (enumerated ? " enumerated " : " plain ") +
                 std::to_string(options.threads) + " threads");
    TempFolder folder;
    const JobRun r = runIn(folder, {"", limit, enumerated}, options);
    ASSERT_EQ(r.result.status, Status::Completed) << r.result.error;
    EXPECT_TRUE(sameText(r.results, oracleResults(limit, enumerated)));
    EXPECT_EQ(r.checkpoint, completeCheckpoint(limit));
    EXPECT_EQ(r.result.primeCount, primeCount(limit));
}

TEST(GenerationJob, CompleteRunsMatchTheOracle) {
    // The minimum, a prime, the end of a wheel turn (30k + 7), past it, the next turn's start.
    int threads = 0;
    for (const std::int64_t limit : {100, 997, 1207, 1208, 1211})
        for (const bool enumerated : {false, true})
            expectComplete(limit, enumerated, {threads++ % 3 + 1});
    // The first batch is one turn, the next ones 32768 turns, a chunk 4 batches: edges of the
    // first batch and of the first chunk.
    for (const std::int64_t turns : {32769, 4 * 32768}) {
        const std::int64_t edge = 30 * turns + 11;
        for (const std::int64_t limit : {edge - 1, edge})
            expectComplete(limit, limit % 2 == 0, {threads++ % 3 + 1});
    }
    // Many small chunks for more threads than cores, each waiting for the serial numbers of the
    // one before.
    for (const int many : {3, 8}) expectComplete(300'007, true, {many, kCheckpointInterval, 7, 50});
}

// High up the large primes cross off from their buckets: continued jobs near 10^12 (over 10^7
// numbers, where the buckets come round again several times), 10^14 and the top of the range,
// against a plain segmented sieve.
TEST(GenerationJob, ContinuedRunsHighUpMatchAPlainSegmentedSieve) {
    struct Case {
        std::int64_t height, span, chunkTurns;
        int threads;
    };
    const std::int64_t top = 922'337'203'685'277;
    for (const auto& [height, span, chunkTurns, threads] :
         std::initializer_list<Case>{{1'000'000'000'000, 10'000'000, 4999, 3},
                                     {100'000'000'000'000, 4'000'000, 0, 2},
                                     {top - 2'000'000, 2'000'000, 4096, 2}}) {
        SCOPED_TRACE("height " + std::to_string(height));
        const std::int64_t first = height - (height - 11) % 30;
        const std::int64_t limit = std::min(first + span, top);
        TempFolder folder;
        writeFile(folder.path() + "primes.txt", "");
        const JobSpec spec{"", limit, threads != 2, true, first, 1000};
        const JobRun r = runIn(folder, spec, {threads, kCheckpointInterval, 0, chunkTurns});
        ASSERT_EQ(r.result.status, Status::Completed) << r.result.error;
        EXPECT_TRUE(sameText(r.results, oracleResults(limit, spec.enumerated, first, 1000)));
    }
}

// A folder that is not there, or a results file that cannot be opened for writing: the job
// touches nothing, and a stopped job in the folder can still be resumed.
TEST(GenerationJobFailure, FailuresNameTheFile) {
    TempFolder folder;
    const std::string missing = folder.path() + "gone/";
    EXPECT_EQ(runJob({missing, 1000}, StopSignal{}).error,
              fileCreateFailure(missing + "primes.txt", systemReason(ENOENT)));
    EXPECT_FALSE(std::filesystem::exists(missing));
    struct Unwritable final : JobFiles {
        std::unique_ptr<ResultsSink> openResults(const std::string&, bool, int& error) override {
            return error = EACCES, nullptr;
        }
    } unwritable;
    const std::string stopped[] = {oracleResults(97, true), oracleCheckpoint(97, 1000, 1)};
    writeFile(folder.path() + "primes.txt", stopped[0]);
    writeFile(folder.path() + "primes.ini", stopped[1]);
    const JobRun r = runIn(folder, {"", 5000}, {1, kCheckpointInterval, 0, 0, &unwritable});
    EXPECT_EQ(r.result.error, fileCreateFailure(r.result.resultsPath, systemReason(EACCES)));
    EXPECT_EQ(r.results, stopped[0]);
    EXPECT_EQ(r.checkpoint, stopped[1]);
}

}  // namespace
}  // namespace tarn
