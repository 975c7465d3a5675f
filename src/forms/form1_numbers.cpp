// Test, Factorize and "Cancel all calculations". The test and the factorization run on a
// worker; one of them at a time, so that two results never race into the status line.
#include <optional>

#include "core/entry.hpp"
#include "core/factorization.hpp"
#include "core/texts.hpp"
#include "core/trial_division.hpp"
#include "forms/form1_presenter.hpp"
#include "forms/texts.hpp"
#include "generation/texts.hpp"

namespace tarn::forms {

bool Form1Presenter::refuseWhileNumberCommandRuns() {
    if (!numberRunning_) return false;
    say(std::string(kNumberCommandBusy), kInfoTitle);
    return true;
}

void Form1Presenter::Command2_Click() {
    if (refuseWhileNumberCommandRuns()) return;
    const EntryResult entry = ReadNumberEntry(view_.numberText(), entrySeparator(shell_));
    if (!entry.accepted()) {
        say(entry.message, kInfoTitle);
        return;
    }
    // The test keeps its own number: a running job's limit is not touched.
    const std::int64_t number = entry.number->whole();
    view_.setStatusLine(std::string(kStatusWorking));
    if (number == 2) {
        say(std::string(kTwoIsPrimeMessage), kResultsTitle);
        view_.setStatusLine(std::string(kStatusDone));
        return;
    }
    numberRunning_ = true;
    // Cleared on the window's thread when the command is given, so a Cancel right after the
    // press always reaches the test.
    numberStop_.clear();
    runOnWorker(
        thread_, [this, number] { return TestPrime2(number, numberStop_); },
        [this, number](int code) { finishTest(number, code); });
}

void Form1Presenter::finishTest(std::int64_t number, int code) {
    numberRunning_ = false;
    if (!closingRequested_) {
        if (code == kStopped) {
            say(std::string(kAllStoppedMessage), kCommandTitle);
            view_.setStatusLine(std::string(kStatusTestStopped));
        } else {
            say(testVerdictMessage(number, code == kPrime), kResultsTitle);
            view_.setStatusLine(std::string(kStatusDone));
        }
    }
    view_.numberCommandFinished();
    closeIfAsked();
}

void Form1Presenter::Command6_Click() {
    if (refuseWhileNumberCommandRuns()) return;
    numberStop_.clear();
    view_.setStatusLine(std::string(kStatusWorking));
    view_.setFactorization("");
    const EntryResult entry = ReadNumberEntry(view_.numberText(), entrySeparator(shell_));
    if (!entry.accepted()) {
        say(entry.message, kInfoTitle);
        return;
    }
    const std::int64_t number = entry.number->whole();
    numberRunning_ = true;
    runOnWorker(
        thread_,
        [this, number]() -> std::optional<std::string> {
            const auto factors = FactorizeNumber(number, numberStop_);
            if (!factors) return std::nullopt;
            return factorizationLine(number, *factors);
        },
        [this](const std::optional<std::string>& line) {
            finishFactorize(line.value_or(""), !line || numberStop_.requested());
        });
}

void Form1Presenter::finishFactorize(const std::string& line, bool stopped) {
    numberRunning_ = false;
    // A stopped factorization writes nothing over what the stop button left.
    if (!stopped && !closingRequested_) {
        view_.setFactorization(line);
        view_.setStatusLine(std::string(kStatusDone));
    }
    view_.numberCommandFinished();
    closeIfAsked();
}

void Form1Presenter::Command5_Click() {
    numberStop_.request();
    jobStop_.request();
    view_.setFactorization("");
    view_.setStatusLine(std::string(kStatusCalculationsStopped));
}

}  // namespace tarn::forms
