// The results scan differentially: read from a file in blocks of a size the first byte picks,
// with its fast path, against the plain reading of one whole line after another. Both must keep
// the same records, last prime, form and length, and find the same damage, word for word. The
// next two bytes pick the checkpoint's candidate (all ones: above every record).
#include "fuzz_check.hpp"
#include "generation/plain_scan.hpp"
#include "generation/scan/results_scan.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const unsigned pick = data[1] << 8 | data[2];
    const std::int64_t resumePoint = pick == 0xffff ? std::int64_t{1} << 62 : pick;
    const std::string_view text(reinterpret_cast<const char*>(data) + 3, size - 3);

    tarn::ResultsScan fast = tarn::scanResults(fileHolding(text, "primes.txt"), resumePoint,
                                               tarn::StopSignal{}, 1 + data[0]);
    const tarn::ResultsScan plain = tarn::test::plainScan(text, resumePoint);
    if (plain.records == 0) fast.enumerated = plain.enumerated;  // no record to tell the form
    FUZZ_CHECK(tarn::test::scanFields(fast) == tarn::test::scanFields(plain));
    return 0;
}
