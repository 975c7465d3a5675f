// The results scan differentially: read from a file in blocks of a size the first byte picks,
// with its fast path, against the plain reading of one whole line after another. Both must keep
// the same records, last prime, form and length, and find the same damage, word for word. The
// next two bytes pick the checkpoint's candidate (all ones: above every record).
// The same bytes as a file verify proves on its own: where every number is small enough for a
// plain sieve, it must find the file sound exactly when a plain reading does.
#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "fuzz_check.hpp"
#include "generation/scan/plain_scan.hpp"
#include "generation/scan/results_scan.hpp"
#include "generation/verify/verify_results.hpp"
#include "support/plain_sieve.hpp"

namespace {

// Whole CR LF records of consecutive primes in one form, each serial number the prime's index:
// the file a plain sieve writes from the first record's prime to the last's; nullopt for a file
// with a number of more than six digits.
std::optional<bool> plainlySound(std::string_view text) {
    // A large number, even a damaged one, may cost verify a long sieve (the primes below a split
    // piece's first record): such files are the verify tests' own.
    for (std::size_t run = 0, i = 0; i < text.size(); ++i)
        if ((run = text[i] >= '0' && text[i] <= '9' ? run + 1 : 0) > 6) return std::nullopt;
    if (!text.ends_with("\r\n")) return false;
    const bool enumerated = text.substr(0, text.find("\r\n")).find(';') != text.npos;
    // The number after the first semicolon from `at` on, or at `at` itself.
    const auto prime = [&](std::size_t at) {
        std::int64_t value = 0;
        if (enumerated) at = std::min(text.find(';', at), text.size() - 1) + 1;
        std::from_chars(text.data() + at, text.data() + text.size(), value);
        return value;
    };
    const std::size_t lastLine = text.rfind("\r\n", text.size() - 3);
    const std::int64_t first = prime(0), last = prime(lastLine == text.npos ? 0 : lastLine + 2);
    const std::int64_t before = enumerated ? tarn::test::primeCount(first - 1) : 0;
    return text == tarn::test::oracleResults(last, enumerated, first, before);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const unsigned pick = data[1] << 8 | data[2];
    const std::int64_t resumePoint = pick == 0xffff ? std::int64_t{1} << 62 : pick;
    const std::string_view text(reinterpret_cast<const char*>(data) + 3, size - 3);
    const std::string path = fileHolding(text, "primes.txt");

    tarn::ResultsScan fast = tarn::scanResults(path, resumePoint, tarn::StopSignal{}, 1 + data[0]);
    const tarn::ResultsScan plain = tarn::test::plainScan(text, resumePoint);
    if (plain.records == 0) fast.enumerated = plain.enumerated;  // no record to tell the form
    FUZZ_CHECK(tarn::test::scanFields(fast) == tarn::test::scanFields(plain));

    if (const std::optional<bool> sound = plainlySound(text)) {
        tarn::VerifyOptions options;
        options.threads = 1;
        const tarn::VerifyReport report =
            tarn::verifyFile(path, "primes.txt", tarn::StopSignal{}, nullptr, options);
        FUZZ_CHECK((report.outcome == tarn::VerifyReport::Outcome::Correct) == *sound);
    }
    return 0;
}
