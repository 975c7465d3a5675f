// Verify against files built from the plain sieve: correct ones at several heights pass with
// their summary, and each way a file can be wrong is named at its exact line and byte, in both
// forms. The engine runs in tiny chunks, so that faults land on and around their boundaries.
#include "generation/verify/verify_results.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "generation/results_oracle.hpp"
#include "generation/texts.hpp"
#include "support/temp_folder.hpp"

namespace tarn {
namespace {

using namespace test;
using Lines = std::vector<std::string>;  // records without their CR LF
using Outcome = VerifyReport::Outcome;

// The options most tests use, which make the engine work in tiny pieces so that each planted fault
// lands on or near a piece boundary; the two tests high up in the numbers pass default options
// instead.
const VerifyOptions kSmallPieces{2, {}, 3, 1};

Lines records(std::int64_t upTo, bool enumerated) {
    Lines lines;
    for (const std::int64_t p : plainSegment(0, upTo))
        lines.push_back((enumerated ? std::to_string(lines.size() + 1) + ";" : "") +
                        std::to_string(p));
    return lines;
}

// Each line gets its CR LF back, so the size of a joined prefix of lines is the byte offset of the
// line that follows it.
std::string join(const Lines& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

// Each call overwrites piece.txt in the same folder and verifies it with a stop signal that is
// never requested.
VerifyReport verifyText(const TempFolder& folder, const std::string& text,
                        const VerifyOptions& options = kSmallPieces) {
    writeFile(folder.path() + "piece.txt", text);
    StopSignal stop;
    return verifyFile(folder.path() + "piece.txt", "piece.txt", stop, nullptr, options);
}

TEST(Verify, PassesCorrectFilesAtEveryHeight) {
    TempFolder folder;
    const struct {
        std::int64_t from, to;
        bool enumerated;
    } cases[] = {{0, 2, false},
                 {0, 100'000, true},
                 {0, 100'000, false},
                 {541, 9'000, true},
                 {10'000'000, 10'060'000, true},
                 {1'000'000'000'000, 1'000'000'030'000, false}};
    for (const auto& c : cases) {
        // An enumerated piece that starts high must carry on the serials of the primes below it:
        // from 541, the 99 primes up to 540 make 541 record 100.
        const std::int64_t before = c.enumerated && c.from > 0 ? primeCount(c.from - 1) : 0;
        const std::string text = oracleResults(c.to, c.enumerated, c.from, before);
        // High up, the engine's pieces keep their real size: tiny ones would need huge buckets.
        const VerifyReport report =
            verifyText(folder, text, c.from > 1'000'000'000 ? VerifyOptions{} : kSmallPieces);
        // The expected summary is built from the count, first and last prime the plain sieve finds
        // in the same range.
        const auto primes = plainSegment(c.from, c.to);
        EXPECT_EQ(report.text, verifySummary("piece.txt", static_cast<std::int64_t>(primes.size()),
                                             primes.front(), primes.back()));
        EXPECT_EQ(report.outcome, Outcome::Correct) << c.from;
    }
}

// Line 100 holds 541, between 523 and 547.
TEST(Verify, NamesTheLineAndByteOfEachFault) {
    using Damage = std::function<void(Lines&, bool enumerated)>;
    const struct {
        const char* name;
        Damage damage;
        std::size_t line;
        std::string_view reason;
        // Set for faults that only a serial can show, which are skipped for the bare form.
        bool enumeratedOnly = false;
        bool unended = false;  // the file ends without the last line's CR LF
    } cases[] = {
        {"missing", [](Lines& l, bool) { l.erase(l.begin() + 99); }, 100, kPrimeMissingFault},
        {"repeated", [](Lines& l, bool) { l.insert(l.begin() + 100, l[99]); }, 101, kRepeatedFault},
        {"composite", [](Lines& l, bool) { l[99].back() = '9'; }, 100, kCompositeFault},
        {"extra composite",
         [](Lines& l, bool e) { l.insert(l.begin() + 100, e ? "101;543" : "543"); }, 101,
         kCompositeFault},
        {"swapped", [](Lines& l, bool) { std::swap(l[99], l[100]); }, 100, kSwappedFault},
        {"digit", [](Lines& l, bool) { l[99][l[99].size() - 2] = '2'; }, 100, kOrderFault},
        {"cut", [](Lines& l, bool) { l.resize(100), l[99].pop_back(); }, 100, kCutRecordFault,
         false, true},
        {"bare LF", [](Lines& l, bool) { l[99] += "\n" + l[100], l.erase(l.begin() + 100); }, 100,
         kBareLineEndFault},
        {"not a record", [](Lines& l, bool) { l[99] += "x"; }, 100, kNotARecordFault},
        {"mixed", [](Lines& l, bool e) { l[99] = e ? "541" : "100;541"; }, 100, kMixedFormFault},
        {"serial", [](Lines& l, bool) { l[99][0] = '7'; }, 100, kSerialFault, true},
        {"long unended tail",
         [](Lines& l, bool) { l.resize(100), l.push_back(std::string(300, 0)); }, 101,
         kCutRecordFault, false, true},
        {"serial gap",
         [](Lines& l, bool) {
             for (std::size_t i = 99; i < l.size(); ++i)
                 l[i] = std::to_string(i + 2) + l[i].substr(l[i].find(';'));
         },
         100, kSerialFault, true},
    };
    TempFolder folder;
    for (const bool enumerated : {false, true}) {
        for (const auto& c : cases) {
            if (c.enumeratedOnly && !enumerated) continue;
            // Rebuilt for each case, since every damage changes the lines in place.
            Lines lines = records(2000, enumerated);
            // The offset of the faulty line's first byte, taken before the damage; no damage
            // touches an earlier line.
            const auto byte =
                static_cast<std::int64_t>(join({lines.begin(), lines.begin() + c.line - 1}).size());
            c.damage(lines, enumerated);
            std::string text = join(lines);
            // The file then ends inside its last record, with no CR LF.
            if (c.unended) text.resize(text.size() - 2);
            const VerifyReport report = verifyText(folder, text);
            // The report must begin with the file, the line and the byte, grouped as the program
            // prints them, and end with the fault's reason.
            const std::string where =
                "piece.txt: line " + groupedNumber(c.line) + ", byte " + groupedNumber(byte) + ": ";
            EXPECT_EQ(report.outcome, Outcome::Wrong) << c.name;
            EXPECT_TRUE(report.text.starts_with(where) && report.text.ends_with(c.reason))
                << c.name << " " << enumerated << ": " << report.text;
        }
    }
}

TEST(Verify, ASplitPieceMustCarryItsIndex) {
    TempFolder folder;
    const VerifyReport report = verifyText(folder, oracleResults(9000, true, 541, 100));
    EXPECT_EQ(report.text, verifyFault("piece.txt", 1, 0, "100;541", "101;541", kSerialFault));
}

// The folder's file against its checkpoint: one that claims more than the file holds, or less,
// or one that no job writes.
TEST(Verify, TheFolderFileMustAgreeWithItsCheckpoint) {
    // Every prime up to 2 000 in the bare form: 303 records.
    const std::string file = oracleResults(2000, false);
    // A complete job up to 2 000 leaves candidate 2 021, which agrees. A claimed limit of 2 003
    // wants the prime 2 003 as record 304, past the file's end. A job stopped at candidate 1 507
    // should end at record 239, yet the file goes on with 1 511.
    const struct {
        std::string checkpoint;
        std::string report;
    } cases[] = {
        {completeCheckpoint(2000),
         verifySummary("primes.txt", 303, 2, 2000) + checkpointAgreement(false, 0)},
        {completeCheckpoint(2003), verifyFault("primes.txt", 304, file.size(), "2003",
                                               std::string(kEndOfFileWords), kShortFileFault)},
        {oracleCheckpoint(1507, 3000, 1),
         verifyFault("primes.txt", 240, oracleResults(1507, false).size(),
                     std::string(kEndOfFileWords), "1511", kLongFileFault) +
             "\n" + resumeMendNote(239)},
        // Lines no job writes (no report here: the fault names the line's file).
        {oracleCheckpoint(-1, 2000, 0), ""},
        {oracleCheckpoint(0, 2000, 0), ""},
        {oracleCheckpoint(5, 2000, 0), ""},
        {oracleCheckpoint(2021, 2000, 2), ""},
        {" 2021  2000  0  7 \r\n", ""},
    };
    // Each case gets its own folder, holding the same results file and that case's checkpoint; an
    // empty expected report stands for the fault that names primes.ini.
    for (const auto& c : cases) {
        TempFolder folder;
        writeFile(folder.path() + "primes.txt", file);
        writeFile(folder.path() + "primes.ini", c.checkpoint);
        StopSignal stop;
        EXPECT_EQ(
            verifyFolder(folder.path(), stop, nullptr, kSmallPieces).text,
            c.report.empty() ? foreignCheckpointFault(folder.path() + "primes.ini") : c.report);
    }
}

}  // namespace
}  // namespace tarn
