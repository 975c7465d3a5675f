// The split on any bytes, with a count and a read size that the first two bytes pick: the files
// it leaves are those of the naive split, and the record cut short is counted.
#include "fuzz_check.hpp"
#include "support/records.hpp"
#include "tools/split_results.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::int64_t perFile = 1 + data[0] % 8;
    tarn::SplitOptions options;
    options.blockSize = 1 + data[1];
    const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::string path = fileHolding(text, "primes.txt");
    const std::string prefix = path.substr(0, path.size() - 4);
    const tarn::SplitResult result =
        tarn::splitResultsFile(path, prefix, perFile, tarn::StopSignal{}, options);
    const std::vector<std::string> expected = tarn::test::naiveSplit(text, perFile);
    FUZZ_CHECK(result.status == tarn::SplitStatus::Completed &&
               result.files == static_cast<std::int64_t>(expected.size()));
    for (std::int64_t n = 1; n <= result.files; ++n)
        FUZZ_CHECK(tarn::test::readFile(tarn::splitFileName(prefix, n)) == expected[n - 1]);
    FUZZ_CHECK(result.cutBytes == text.size() - (text.rfind('\n') + 1));
    return 0;
}
