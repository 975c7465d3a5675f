// Nothing lost, cut or reordered, whatever fails or stops: a fresh job and a resume each meet one
// injected fault through the job's files (a results write that fills the disk at a byte offset, a
// flush or a checkpoint rewrite that fails once (the job goes on) or from then on, an exception on
// the writer or the checkpointer, a kill as the results file is opened, the file deleted, replaced
// or cut under the job) or a stop once a chosen count of bytes is written, and must report it.
// Every checkpoint written during the job describes records that are on the disk; afterwards every
// record that was on the disk before (and that the user did not remove) is still there, in a file
// of whole records in order that the checkpoint describes, exactly so after a stop; and a resume on
// a working disk must then finish the file of one uninterrupted job, byte for byte. A fresh job
// starts over the finished file of an earlier one.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "core/exception_text.hpp"
#include "core/texts.hpp"
#include "generation/jobs/generation_job.hpp"
#include "generation/results_oracle.hpp"
#include "generation/jobs/resume_job.hpp"
#include "generation/texts.hpp"
#include "support/temp_folder.hpp"

namespace tarn {
namespace {

using namespace test;
using namespace std::chrono_literals;

constexpr std::int64_t kLimit = 100'000;  // about 70 KB of records, 52 chunks of 64 turns

// What fails, counted from the run's start: Write, WriterThrows at byte `at`; Sync, Save,
// SaveThrows at the at-th call; Delete, Replace, Cut (inside its last durable record) the results
// file after the at-th checkpoint during the job; Kill as the file is opened; Stop asked once
// `at` bytes are written (0: before the run, which still lets a fresh job's first turn run).
enum Kind { Write, Sync, Save, WriterThrows, SaveThrows, Kill, Stop, Delete, Replace, Cut };
struct Fault {
    Kind kind;
    std::uint64_t at;
    bool persistent = false;  // Sync, Save: every later call fails too
};

// Windows refuses to delete or rename over the results file while a job appends to it: the job
// goes on to its end.
#ifdef _WIN32
constexpr bool kResultsInUseAreKept = true;
#else
constexpr bool kResultsInUseAreKept = false;
#endif

// The job's files, failing where the fault says.
class FaultyFiles final : public JobFiles {
public:
    FaultyFiles(Fault fault, bool enumerated, StopSignal& stop)
        : fault_(fault), enumerated_(enumerated), stop_(stop) {
        if (fault.kind == Stop && fault.at == 0) fired = true, stop.request();
    }

    std::unique_ptr<ResultsSink> openResults(const std::string& path, bool append,
                                             int& error) override {
        auto file = JobFiles::openResults(path, append, error);
        path_ = path;
        if (hits(Kill, 0))
            killed = {readFile(path), readFile(path.substr(0, path.size() - 3) + "ini")};
        return file ? std::make_unique<Sink>(std::move(file), *this) : nullptr;
    }
    std::string saveCheckpoint(const std::string& path, const Checkpoint& c,
                               platform::HoldWait wait,
                               const std::function<void()>& afterRename) override {
        const std::uint64_t count = ++checkpoints_;
        if (hits(SaveThrows, count)) throw std::runtime_error("injected");
        if (hits(Save, count)) return systemReason(EIO);
        std::string reason = JobFiles::saveCheckpoint(path, c, wait, afterRename);
        // A fresh job's first checkpoint, at its start, vouches for no record.
        if (c.interrupted != 1 || c.candidate == 7 || !reason.empty()) return reason;
        ++during;
        EXPECT_EQ(c.candidate % 30, 7);
        EXPECT_EQ(readFile(path), oracleCheckpoint(c.candidate, c.limit, 1));
        const std::string records = oracleResults(c.candidate, enumerated_);
        EXPECT_TRUE(readFile(path_).starts_with(records)) << "file at " << c.candidate;
        if (fault_.kind >= Delete && hits(fault_.kind, ++changes_)) change(records.size());
        return reason;
    }

    std::atomic<bool> fired{false};
    std::atomic<int> during{0};                  // checkpoints written while the job ran
    std::pair<std::string, std::string> killed;  // the results and the checkpoint at the kill

private:
    // Passes every call on to the real file, failing or stopping where the fault says.
    struct Sink final : ResultsSink {
        Sink(std::unique_ptr<ResultsSink> file, FaultyFiles& files)
            : file_(std::move(file)), f(files) {}
        int write(const char* data, std::size_t size, std::size_t& written) override {
            // Holds the writer back until the checkpointer has flushed a few times, so that the
            // faults of the first flushes land inside the run whatever the machine's speed.
            const auto until = std::chrono::steady_clock::now() + 2s;
            while (f.syncs_ < std::min<std::uint64_t>(++writes / 2, 4) && !f.fired &&
                   std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(100us);
            const Fault& fault = f.fault_;
            std::size_t part = size;
            if ((fault.kind == Write || fault.kind == WriterThrows) && bytes + size > fault.at) {
                f.fired = true;
                if (fault.kind == WriterThrows) throw std::runtime_error("injected");
                part = static_cast<std::size_t>(fault.at - std::min(fault.at, bytes));
            }
            const int error = file_->write(data, part, written);
            bytes += written;
            if (fault.kind == Stop && bytes >= fault.at) f.fired = true, f.stop_.request();
            return error != 0 || part == size ? error : ENOSPC;
        }
        int sync() override { return f.hits(Sync, ++f.syncs_) ? EIO : file_->sync(); }
        int truncate(std::uint64_t size) override { return file_->truncate(size); }
        int close() override { return file_->close(); }
        FileCheck check() override { return file_->check(); }
        std::uint64_t size() const override { return file_->size(); }
        std::unique_ptr<ResultsSink> file_;
        FaultyFiles& f;
        std::uint64_t bytes = 0, writes = 0;
    };

    bool hits(Kind kind, std::uint64_t count) {
        const bool hit =
            fault_.kind == kind && (count == fault_.at || (fault_.persistent && count > fault_.at));
        if (hit) fired = true;
        return hit;
    }
    // The user deletes, replaces or cuts the file with `durable` bytes on the disk.
    void change(std::uint64_t durable) {
        if (fault_.kind == Cut) return std::filesystem::resize_file(path_, durable - 3);
        const std::string records = readFile(path_).substr(0, durable);
        std::error_code refused;
        std::filesystem::remove(path_, refused);
        EXPECT_EQ(!!refused, kResultsInUseAreKept) << refused.message();
        if (fault_.kind == Replace && !refused) writeFile(path_, records);
    }

    const Fault fault_;
    const bool enumerated_;
    StopSignal& stop_;
    std::string path_;
    std::atomic<std::uint64_t> syncs_{0}, checkpoints_{0}, changes_{0};
};

std::string expectedMessage(const Fault& fault, bool resumed, const std::string& folder) {
    const Kind kind = fault.kind;
    const std::string results = folder + "primes.txt";
    if (kResultsInUseAreKept && (kind == Delete || kind == Replace)) return "";
    // A checkpoint during the job that fails is tried again at the next; only a fresh job's
    // first one and the last one fail the job.
    if (kind == Save && !fault.persistent && (resumed || fault.at > 1)) return "";
    const std::string messages[] = {fileWriteFailure(results, systemReason(ENOSPC)),
                                    fileWriteFailure(results, systemReason(EIO)),
                                    fileWriteFailure(folder + "primes.ini", systemReason(EIO)),
                                    unexpectedFailure("injected"),
                                    unexpectedFailure("injected"),
                                    "",
                                    "",
                                    resultsChangeMessage(results, {FileCheck::Change::Gone}, 0),
                                    resultsChangeMessage(results, {FileCheck::Change::Replaced}, 0),
                                    "The file " + results + " holds "};  // then the sizes
    return messages[kind];
}

// A fresh job, or (resumed) a resume of a job stopped at 30 * 300 + 7, meets the fault; then the
// file is finished on a working disk.
void runWithFault(const Fault& fault, bool enumerated, bool resumed, std::string& missed,
                  int& during) {
    const std::string name = std::to_string(fault.kind) + " at " + std::to_string(fault.at) +
                             (fault.persistent ? " on" : "") + (enumerated ? " enumerated" : "") +
                             (resumed ? " resumed" : "");
    SCOPED_TRACE(name);
    TempFolder folder;
    const std::string txt = folder.path() + "primes.txt", ini = folder.path() + "primes.ini";
    const std::string full = oracleResults(kLimit, enumerated);
    const std::int64_t kept = resumed ? 30 * 300 + 7 : 0;  // on the disk before the run
    if (resumed) {
        writeFile(txt, oracleResults(kept, enumerated));
        writeFile(ini, oracleCheckpoint(kept, kLimit, 1));
    } else {
        runJob({folder.path(), 1000, enumerated}, StopSignal{});
    }
    StopSignal stop;
    FaultyFiles files(fault, enumerated, stop);
    // One sieving thread for plain records, three for enumerated ones.
    const JobOptions options{enumerated ? 3 : 1, 0ms, 16, 64, &files};
    ResumeResult run;
    if (resumed)
        run = runResume(folder.path(), stop, nullptr, {}, options);
    else
        run.job = runJob({folder.path(), kLimit, enumerated}, stop, nullptr, options);
    const std::string& message = resumed ? run.message : run.job.error;
    during += files.during;
    if (!files.fired) missed += name + "; ";
    if (fault.kind == Kill) writeFile(txt, files.killed.first), writeFile(ini, files.killed.second);
    const auto point = [&] {
        const auto c = readCheckpoint(ini).checkpoint;
        return c && c->interrupted == 1 ? c->candidate : 0;
    };
    if (files.fired) {
        const std::string expected = expectedMessage(fault, resumed, folder.path());
        EXPECT_EQ(fault.kind == Cut ? message.substr(0, expected.size()) : message, expected);
        // Whole records in order, and nothing that was on the disk before the run is gone; a file
        // cut under a resume keeps a checkpoint at its last whole record that is surely the job's.
        const std::string file = readFile(txt);
        EXPECT_TRUE(full.starts_with(file)) << file.size() << " bytes";
        EXPECT_TRUE(file.ends_with("\r\n") || file.empty());
        if (readFile(ini) != completeCheckpoint(kLimit)) {
            EXPECT_GE(point(), fault.kind < Delete ? kept : fault.kind == Cut && resumed ? 1 : 0);
        }
        // A finished checkpoint names a whole file.
        const auto c = readCheckpoint(ini).checkpoint;
        if (c && c->interrupted == 0 && c->candidate > c->limit) {
            EXPECT_TRUE(sameText(file, oracleResults(c->limit, enumerated)));
        }
        EXPECT_TRUE(file.starts_with(oracleResults(point(), enumerated))) << point();
        // A stop lands on a whole turn, after the first one the job runs, with nothing past it.
        if (fault.kind == Stop && run.job.status == JobResult::Status::Stopped) {
            EXPECT_EQ(run.job.candidate, point());
            EXPECT_TRUE(sameText(file, oracleResults(point(), enumerated)));
            EXPECT_EQ(point() == kept, resumed && fault.at == 0);  // only a stop while reading
            EXPECT_TRUE(resumed || fault.at > 0 || point() == 37) << point();
        }
    }
    // A working disk: resume what can be resumed, generate again what cannot.
    for (int attempt = 0; attempt < 2 && readFile(ini) != completeCheckpoint(kLimit); ++attempt) {
        if (point() == 0) runJob({folder.path(), kLimit, enumerated}, StopSignal{});
        if (point() > 0) {
            EXPECT_EQ(runResume(folder.path(), StopSignal{}, nullptr, {}).status,
                      ResumeResult::Status::Completed);
        }
    }
    EXPECT_TRUE(sameText(readFile(txt), full));
    EXPECT_EQ(readFile(ini), completeCheckpoint(kLimit));
}

// One row per way of failing: a write that fails at once, inside the seeds, at the end of a
// write or inside one, deep into the run; the first flush or checkpoint or a later one, once or
// for good; a stop before the run, inside the seeds, in the first turn and deep into the run.
void runFaultTable(bool resumed) {
    std::vector<Fault> faults{
        {WriterThrows, 0}, {WriterThrows, 30000}, {SaveThrows, 1}, {SaveThrows, 3},
        {Delete, 1},       {Replace, 1},          {Cut, 1},        {Kill, 0}};
    for (const std::uint64_t at : {0, 5, 12, 13, 33333}) faults.push_back({Write, at});
    for (const std::uint64_t at : {1, 3})
        for (const bool persistent : {false, true})
            for (const Kind kind : {Sync, Save}) faults.push_back({kind, at, persistent});
    for (const std::uint64_t at : {0, 1, 30, 20000}) faults.push_back({Stop, at});
    std::string missed;
    int during = 0;
    for (const Fault& fault : faults)
        for (const bool enumerated : {false, true})
            runWithFault(fault, enumerated, resumed, missed, during);
    EXPECT_EQ(missed, "");
    EXPECT_GE(during, static_cast<int>(faults.size()));
}

TEST(JobFaults, AFreshJobKeepsItsRecordsAndAResumeFinishesTheFile) { runFaultTable(false); }
TEST(JobFaults, AResumeKeepsEveryRecordOnTheDiskAndAnotherFinishesTheFile) { runFaultTable(true); }

}  // namespace
}  // namespace tarn
