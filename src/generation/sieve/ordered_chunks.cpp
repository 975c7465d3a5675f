/*
 * Circulates a fixed set of buffers. take() moves a free one to a producer, hand() queues it by
 * sequence number, and next() gives it to the consumer in strict sequence order. release() puts it
 * back on the free list. One mutex and one condition variable cover every list; closed_ is atomic
 * so closed() can be read without the lock.
 */
#include "generation/sieve/ordered_chunks.hpp"

namespace tarn {

char* RecordBuffer::reserve(std::size_t bytes) {
    if (bytes > capacity) {
        // Freeing first keeps the old and the new storage from being held at once; the old
        // contents are not carried over.
        data.reset();  // the old storage goes before the new one comes
        data.reset(new char[bytes]);
        capacity = bytes;
    }
    return data.get();
}

// buffers_ is never resized afterwards, so the pointers in free_ and ready_ stay valid.
OrderedChunks::OrderedChunks(int bufferCount) : buffers_(static_cast<std::size_t>(bufferCount)) {
    for (RecordBuffer& b : buffers_) free_.push_back(&b);
}

RecordBuffer* OrderedChunks::take() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !free_.empty() || closed(); });
    if (closed()) return nullptr;
    RecordBuffer* b = free_.back();
    free_.pop_back();
    return b;
}

void OrderedChunks::hand(RecordBuffer* buffer) {
    {
        std::lock_guard lock(mutex_);
        ready_.emplace(buffer->sequence, buffer);
    }
    changed_.notify_all();
}

void OrderedChunks::release(RecordBuffer* buffer) {
    {
        std::lock_guard lock(mutex_);
        free_.push_back(buffer);
    }
    changed_.notify_all();
}

void OrderedChunks::fail(std::string reason) {
    {
        std::lock_guard lock(mutex_);
        // Only the first failure's reason is kept; later ones are dropped.
        if (failure_.empty()) failure_ = std::move(reason);
    }
    close();
}

void OrderedChunks::endOfChunks() {
    {
        std::lock_guard lock(mutex_);
        producersDone_ = true;
    }
    changed_.notify_all();
}

void OrderedChunks::close() {
    {
        std::lock_guard lock(mutex_);
        closed_.store(true, std::memory_order_release);
    }
    changed_.notify_all();
}

RecordBuffer* OrderedChunks::next() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Only the exact next sequence is taken; buffers that arrive early wait in ready_.
        changed_.wait(lock, [this] { return ready_.contains(nextSequence_) || producersDone_; });
        // Once the producers are done, a missing buffer is a turn never sieved.
        const auto it = ready_.find(nextSequence_);
        if (it == ready_.end()) return nullptr;
        RecordBuffer* b = it->second;
        ready_.erase(it);
        ++nextSequence_;
        // After a buffer that ends the job, or after close(), later buffers are not passed on; for
        // example, if 5 ends the job, 6 goes straight back to the free list.
        if (!ended_ && !closed()) {
            ended_ = b->endsJob;
            return b;
        }
        free_.push_back(b);
        // A producer may be waiting in take() for this free buffer.
        changed_.notify_all();
    }
}

}  // namespace tarn
