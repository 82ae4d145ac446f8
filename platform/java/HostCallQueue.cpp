/*
 * One mutex guards the waiting calls, the refusal count and the closed flag, so every method sees
 * them in step.
 */
#include "platform/java/HostCallQueue.h"

#include <utility>

namespace platform {

bool HostCallQueue::Post(Call call) {
    const std::lock_guard lock(mutex_);
    // Closed is tested before full, so calls dropped after Close do not count as refused.
    if (closed_) {
        return false;
    }
    if (waiting_.size() >= capacity_) {
        ++refused_;
        return false;
    }
    waiting_.push_back(std::move(call));
    return true;
}

std::vector<HostCallQueue::Call> HostCallQueue::TakeAll() {
    std::vector<Call> calls;
    const std::lock_guard lock(mutex_);
    // The swap keeps the lock short and leaves the queue empty for new posts.
    calls.swap(waiting_);
    return calls;
}

std::size_t HostCallQueue::TakeRefusedCount() {
    const std::lock_guard lock(mutex_);
    return std::exchange(refused_, 0);
}

std::size_t HostCallQueue::Pending() const {
    const std::lock_guard lock(mutex_);
    return waiting_.size();
}

void HostCallQueue::Close() {
    const std::lock_guard lock(mutex_);
    closed_ = true;
    waiting_.clear();
}

bool HostCallQueue::Closed() const {
    const std::lock_guard lock(mutex_);
    return closed_;
}

}  // namespace platform
