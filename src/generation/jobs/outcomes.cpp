/*
 * Maps job, resume and verify results onto the shared Outcome kinds, each with the message text a
 * front end shows. A resume that completed or stopped has no outcome of its own: it is reported
 * exactly as its inner job result, so the job mapping decides it.
 */
#include "generation/jobs/outcomes.hpp"

#include "generation/texts.hpp"

namespace tarn {

Outcome outcomeOf(const JobResult& result) {
    switch (result.status) {
        case JobResult::Status::Completed:
            return {Outcome::Kind::Done, completionReport(result), {}};
        case JobResult::Status::Stopped:
            return {Outcome::Kind::Stopped, std::string(kAllStoppedMessage), {}};
        case JobResult::Status::Failed:
            break;
    }
    // A failed job carries the writer's own error text rather than a fixed message.
    return {Outcome::Kind::Failed, result.error, {}};
}

Outcome outcomeOf(const ResumeResult& result) {
    switch (result.status) {
        case ResumeResult::Status::NothingToResume:
            return {Outcome::Kind::Refused, std::string(kNothingToResumeNote), {}};
        case ResumeResult::Status::Refused:
            return {Outcome::Kind::Refused, result.message, {}};
        case ResumeResult::Status::Failed:
            return {Outcome::Kind::Failed, result.message, {}};
        case ResumeResult::Status::Completed:
        case ResumeResult::Status::Stopped:
            break;
    }
    return outcomeOf(result.job);
}

Outcome outcomeOf(const VerifyReport& report) {
    switch (report.outcome) {
        case VerifyReport::Outcome::Correct:
            return {Outcome::Kind::Done, report.text, {}};
        case VerifyReport::Outcome::Wrong:
            return {Outcome::Kind::Wrong, report.text, {}};
        case VerifyReport::Outcome::Stopped:
            return {Outcome::Kind::Stopped, std::string(kAllStoppedMessage), {}};
        case VerifyReport::Outcome::Unreadable:
            break;
    }
    // An unreadable results file becomes a failure, still shown with the verifier's own report
    // text.
    return {Outcome::Kind::Failed, report.text, {}};
}

}  // namespace tarn
