// The generation layer's sentences that are put together from parts: grouped numbers, plurals and
// the clauses that depend on what is left.
#include "generation/texts.hpp"

#include <gtest/gtest.h>

#include "core/texts.hpp"
#include "generation/jobs/generation_job.hpp"

namespace tarn {
namespace {

TEST(GenerationTexts, ComposedSentences) {
    const std::string r = "/d/primes.txt";
    const std::pair<std::string, std::string> texts[] = {
        {resultsChangeMessage(r, {FileCheck::Change::Resized, 10}, 12),
         "The file /d/primes.txt holds 10 bytes, but the job had written 12: it was cut or "
         "changed while the job was writing it. The job stopped and kept the records it could "
         "vouch for."},
        {resultsChangeMessage(r, {FileCheck::Change::Resized, 0}, 12, false),
         "The file /d/primes.txt holds 0 bytes, but the job had written 12: it was cut or changed "
         "while the job was writing it. The job stopped; too little of the file was left to "
         "resume from, so generate the primes again."},
        {verifySummary("p", 1, 7, 7) + checkpointAgreement(true, 997),
         "p: 1 record, every prime from 7 to 7; primes.ini agrees (a stopped job: resume goes on "
         "from 1 001)"},
    };
    for (const auto& [got, expected] : texts) EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace tarn
