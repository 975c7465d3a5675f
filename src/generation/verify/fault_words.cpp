// Records are read with the one grammar of records.hpp, so verify and resume agree on what a
// record is.
#include "generation/verify/fault_words.hpp"

#include <cstdint>

#include "core/miller_rabin.hpp"
#include "generation/records/records.hpp"
#include "generation/texts.hpp"

namespace tarn {
namespace {

// serial and value are set only when readable is true; otherwise they stay at 0 and only the line
// shape and text are known.
struct LineRecord {
    bool whole = false;     // ends in '\n'
    bool crLf = false;      // ends in CR LF
    bool readable = false;  // a record of one form
    bool enumerated = false;
    std::int64_t serial = 0;
    std::int64_t value = 0;
    std::string_view text;  // without its line end
    std::string_view rest;  // the bytes after its line
};

LineRecord readRecord(std::string_view bytes) {
    const records::Line line = records::firstLine(bytes);
    LineRecord r{.whole = line.whole, .crLf = line.crLf, .text = line.text, .rest = line.rest};
    if (const auto record = records::parseRecord(line.text)) {
        r.readable = true;
        r.enumerated = record->enumerated;
        r.serial = record->serial;
        r.value = record->value;
    }
    return r;
}

// The checks run from the line's shape to its content, and the first one that holds decides. A
// line that is whole, ends in CR LF and is readable, in the expected form, with the expected
// value, can differ only in its serial. A found value above the expected one is a swap when the
// line after it holds the expected value, and a missing prime otherwise.
std::string_view reasonFor(const LineRecord& e, const LineRecord& f, const LineRecord& previous) {
    if (!f.whole) return kCutRecordFault;
    if (!f.crLf) return kBareLineEndFault;
    if (!f.readable) return kNotARecordFault;
    if (f.enumerated != e.enumerated) return kMixedFormFault;
    if (f.value == e.value) return kSerialFault;
    if (!isPrime(static_cast<std::uint64_t>(f.value))) return kCompositeFault;
    if (previous.readable && f.value == previous.value) return kRepeatedFault;
    if (f.value < e.value) return kOrderFault;
    const LineRecord next = readRecord(f.rest);
    return next.readable && next.value == e.value ? kSwappedFault : kPrimeMissingFault;
}

}  // namespace

FaultWords describeMismatch(const Mismatch& mismatch) {
    const LineRecord e = readRecord(mismatch.expected);
    const LineRecord f = readRecord(mismatch.found);
    FaultWords words;
    // An empty expected side means the file should already have ended there, so it is named as the
    // end of the file rather than shown as empty text.
    words.expected = mismatch.expected.empty() ? std::string(kEndOfFileWords) : std::string(e.text);
    if (mismatch.found.empty())
        words.found = kEndOfFileWords;
    else if (f.readable)
        words.found = f.text;
    else
        words.found.append("\"").append(records::printable(f.text)).append("\"");
    // An empty found side is tested first, so when both sides are empty the reason is the short
    // file; a surplus line is a cut record when it has no '\n'.
    if (mismatch.found.empty())
        words.reason = kShortFileFault;
    else if (mismatch.expected.empty())
        words.reason = f.whole ? kLongFileFault : kCutRecordFault;
    else
        words.reason = reasonFor(e, f, readRecord(mismatch.previous));
    return words;
}

}  // namespace tarn
