// The middle of the record stream: the sieving threads fill a fixed count of buffers with the
// records of consecutive whole turns, and hand them over in any order; one consumer (the results
// file's writer, verify's comparer, the counter) takes them strictly in the order of the file.
// The fixed count of buffers bounds the memory. Stops and failures land on whole chunks: nothing
// after a chunk that ends the stream early is passed on, and a consumer that wants no more
// closes the stream, after which the producers get no buffer and leave.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tarn {

// Records of consecutive whole turns, ready for the file.
struct RecordBuffer {
    std::unique_ptr<char[]> data;
    std::size_t capacity = 0;
    std::size_t size = 0;
    std::uint64_t sequence = 0;   // its place in the file among the stream's buffers
    std::int64_t turnEnd = 0;     // the last number of the last turn in the buffer
    std::int64_t primeCount = 0;  // records in the file up to the buffer's end
    bool endsJob = false;         // the producers stopped here: nothing after it is passed on

    // Room for `bytes`; keeps the storage when it is large enough and never clears it.
    char* reserve(std::size_t bytes);
};

class OrderedChunks {
public:
    explicit OrderedChunks(int bufferCount);
    OrderedChunks(const OrderedChunks&) = delete;
    OrderedChunks& operator=(const OrderedChunks&) = delete;

    // Producers: a free buffer (waits for one), nothing once the stream is closed.
    RecordBuffer* take();
    // Queues a buffer for the consumer in the order of its sequence number.
    void hand(RecordBuffer* buffer);
    // Gives back a buffer: one a producer will not hand over, or one the consumer is done with.
    void release(RecordBuffer* buffer);
    // A producer failed: keeps the first reason and closes the stream.
    void fail(std::string reason);
    // Every producer has left: the consumer gets what continues the sequence, then nothing.
    void endOfChunks();

    // Consumer: the next buffer in order, or nothing after the last one.
    RecordBuffer* next();
    // The consumer wants no more: producers get no buffer, and the rest is dropped.
    void close();

    bool closed() const { return closed_.load(std::memory_order_acquire); }
    // After endOfChunks(): what failed a producer, or nothing.
    const std::string& failure() const { return failure_; }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<RecordBuffer> buffers_;
    std::vector<RecordBuffer*> free_;
    std::map<std::uint64_t, RecordBuffer*> ready_;  // by sequence
    std::uint64_t nextSequence_ = 0;
    bool ended_ = false;  // a buffer that ends the stream was passed on
    bool producersDone_ = false;
    std::atomic<bool> closed_{false};
    std::string failure_;
};

}  // namespace tarn
