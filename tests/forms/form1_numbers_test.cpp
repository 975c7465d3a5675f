// Test, Factorize and "Cancel all calculations": the verdicts, the status line, a second
// command refused while one runs, and stops.
#include "core/texts.hpp"
#include "forms/form1_fixture.hpp"
#include "generation/texts.hpp"

using namespace tarn;
using namespace tarn::test;
using P = forms::Form1Presenter;

TEST_F(Form1Test, TestAndFactorizeShowTheirResultsRefuseASecondCommandAndStop) {
    constexpr const char* kLargePrime = "922337203685123";
    const auto run = [&](Handler command, const std::string& entry) {
        view.number = entry;
        press(command);
    };
    run(&P::Command2_Click, "abc");
    EXPECT_EQ(messages.lastSaid(), messages.said(forms::kInfoTitle, kInvalidEntryMessage));
    EXPECT_EQ(view.status, "");
    for (const auto& [entry, verdict] : {std::pair{"9", testVerdictMessage(9, false)},
                                         std::pair{"2.7", std::string(kTwoIsPrimeMessage)}}) {
        run(&P::Command2_Click, entry);
        EXPECT_EQ(messages.lastSaid(), messages.said(forms::kResultsTitle, verdict));
        EXPECT_EQ(view.status, forms::kStatusDone);
    }
    // A decimal comma where the user's locale has one; a point for one the entry cannot take.
    for (const auto& [point, entry] : {std::pair{",", "9,7"}, std::pair{"\u066B", "9.7"}}) {
        shell.point = point;
        run(&P::Command2_Click, entry);
        EXPECT_EQ(messages.lastSaid(),
                  messages.said(forms::kResultsTitle, testVerdictMessage(9, false)));
    }
    shell.point = ".";
    EXPECT_TRUE(view.factorization.empty());

    // A stop pressed while nothing runs does not reach the next command.
    form.Command5_Click();
    EXPECT_EQ(view.status, forms::kStatusCalculationsStopped);
    run(&P::Command2_Click, kLargePrime);
    EXPECT_EQ(messages.last().text, testVerdictMessage(922337203685123, true));
    run(&P::Command6_Click, "360.9");
    EXPECT_EQ(view.factorization, "360 = 2^3 * 3^2 * 5");
    EXPECT_EQ(view.status, forms::kStatusDone);
    EXPECT_EQ(messages.shown.size(), 6u);
    // A refused entry clears the line and leaves "Working..." behind.
    run(&P::Command6_Click, "x");
    ASSERT_EQ(messages.shown.size(), 7u);
    EXPECT_EQ(messages.last().text, kInvalidEntryMessage);
    EXPECT_EQ(view.status, forms::kStatusWorking);
    EXPECT_TRUE(view.factorization.empty());
    // A factorization stopped right after it started writes nothing.
    view.number = kLargePrime;
    form.Command6_Click();
    press(&P::Command5_Click);
    EXPECT_TRUE(view.factorization.empty());
    EXPECT_EQ(view.status, forms::kStatusCalculationsStopped);
    EXPECT_EQ(messages.shown.size(), 7u);
    // While a long test runs a second command is refused; Cancel stops the test.
    form.Command2_Click();
    EXPECT_EQ(view.status, forms::kStatusWorking);
    form.Command6_Click();
    ASSERT_EQ(messages.shown.size(), 8u);
    EXPECT_EQ(messages.lastSaid(), messages.said(forms::kInfoTitle, forms::kNumberCommandBusy));
    press(&P::Command5_Click);
    ASSERT_EQ(messages.shown.size(), 9u);
    EXPECT_EQ(messages.lastSaid(), messages.said(forms::kCommandTitle, kAllStoppedMessage));
    EXPECT_EQ(view.status, forms::kStatusTestStopped);
}
