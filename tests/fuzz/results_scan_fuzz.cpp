// The results scan differentially: read from a file in blocks of a size the first byte picks,
// with its fast path, against the plain reading of one whole line after another. Both must keep
// the same records, last prime, form and length, and find the same damage, word for word. The
// next two bytes pick the checkpoint's candidate (all ones: above every record).
// The same bytes as a file verify proves on its own: where every number is small enough for a
// plain sieve, it must find the file sound exactly when a plain reading does.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_check.hpp"
#include "generation/scan/plain_scan.hpp"
#include "generation/scan/results_scan.hpp"
#include "generation/verify/verify_results.hpp"
#include "support/plain_sieve.hpp"

namespace {

constexpr std::int64_t kSmall = 1'000'000;

// Whole CR LF records of consecutive primes in one form, each serial number the prime's index;
// nullopt for a file with a number of more than six digits.
std::optional<bool> plainlySound(std::string_view text) {
    static const std::vector<std::int64_t> primes = tarn::test::plainSegment(0, kSmall);
    std::int64_t index = -1;  // of the last prime in `primes`
    int form = -1;            // 1 enumerated, 0 plain
    const auto number = [](std::string_view digits) -> std::optional<std::int64_t> {
        if (digits.empty() || digits.size() > 6 || (digits[0] == '0' && digits.size() > 1) ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        return std::stoll(std::string(digits));
    };
    // A large number, even a damaged one, may cost verify a long sieve (the primes below a split
    // piece's first record): such files are the verify tests' own.
    for (std::size_t run = 0, i = 0; i < text.size(); ++i)
        if ((run = text[i] >= '0' && text[i] <= '9' ? run + 1 : 0) > 6) return std::nullopt;
    if (text.empty() || !text.ends_with("\r\n")) return false;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        const std::string_view line = text.substr(start, end - start);
        start = end + 2;
        const std::size_t semicolon = line.find(';');
        if (form >= 0 && form != (semicolon != std::string_view::npos)) return false;
        form = semicolon != std::string_view::npos;
        const auto value = number(form ? line.substr(semicolon + 1) : line);
        const auto serial =
            form ? number(line.substr(0, semicolon)) : std::optional<std::int64_t>(0);
        if (!value || !serial) return false;
        const auto at = std::lower_bound(primes.begin(), primes.end(), *value);
        if (at == primes.end() || *at != *value) return false;
        const std::int64_t i = at - primes.begin();
        if ((index >= 0 && i != index + 1) || (form && *serial != i + 1)) return false;
        index = i;
    }
    return true;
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
