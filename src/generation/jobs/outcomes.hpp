// The generation layer's results as the outcome every front end reports.
#pragma once

#include "core/outcome.hpp"
#include "generation/jobs/generation_job.hpp"
#include "generation/jobs/resume_job.hpp"
#include "generation/verify/verify_results.hpp"

namespace tarn {

Outcome outcomeOf(const JobResult& result);
// Nothing to resume is a refusal; a refusal or failure before the job began carries its message.
Outcome outcomeOf(const ResumeResult& result);
Outcome outcomeOf(const VerifyReport& report);

}  // namespace tarn
