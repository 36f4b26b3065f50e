/*
 * A test audio output that keeps samples in memory instead of playing them. One mutex guards all
 * state, and Changed wakes the condition variable after each change a test can observe. Open
 * resets the connection and starts a fresh current segment, Write appends to it, and Drain moves
 * it into the finished list unless Interrupt was called since Open. Control methods make opens
 * block or fail, make a write fail after a count, or make writes take real time; WaitUntil lets a
 * test thread sleep until its predicate holds.
 */
#include "memory_sink.h"

namespace lexmira::testing {
namespace {

using lexmira::SpeechStatus;
// Long enough for any word the tests speak, even on a loaded machine.
constexpr auto kWaitLimit = std::chrono::seconds(20);

}  // namespace

SpeechStatus MemorySink::Open(int sample_rate) {
  std::unique_lock lock(mutex_);
  ++open_attempts_;
  Changed();
  // The attempt is counted and announced before blocking, so a test can see an open that is held
  // until SetOpensProceed(true).
  changed_.wait(lock, [&] { return opens_proceed_; });
  if (opens_fail_) return SpeechStatus::NoAudioOutput("test output refuses to open");
  ++opens_;
  sample_rate_ = sample_rate;
  open_ = true;
  paused_ = true;
  interrupted_ = false;
  current_.clear();
  if (fail_each_connection_) writes_until_failure_ = 0;
  return SpeechStatus::OK();
}

SpeechStatus MemorySink::Write(std::span<const std::int16_t> samples) {
  std::unique_lock lock(mutex_);
  if (!open_) return SpeechStatus::AudioLost("write to a closed test output");
  if (interrupted_) return SpeechStatus::OK();
  // Zero marks this write as the planned failure, and -1 disarms the plan afterwards. For example,
  // FailWriteAfter(1) lets one write through (1 becomes 0) and fails the second.
  if (writes_until_failure_ == 0) {
    writes_until_failure_ = -1;
    return SpeechStatus::AudioLost("test output went away");
  }
  if (writes_until_failure_ > 0) --writes_until_failure_;
  paused_ = false;
  if (real_time_) {
    // For example, 1600 samples at 16000 Hz wait 100000 µs; an Interrupt ends the wait early, and
    // the samples are then dropped.
    const auto lasts = std::chrono::microseconds(1'000'000 * samples.size() / sample_rate_);
    if (changed_.wait_for(lock, lasts, [&] { return interrupted_; })) return SpeechStatus::OK();
  }
  current_.insert(current_.end(), samples.begin(), samples.end());
  sample_count_ += samples.size();
  Changed();
  return SpeechStatus::OK();
}

SpeechStatus MemorySink::Drain() {
  std::lock_guard lock(mutex_);
  // Samples of an interrupted text never become a segment.
  if (!interrupted_) segments_.push_back(std::move(current_));
  current_.clear();
  Changed();
  return SpeechStatus::OK();
}

void MemorySink::Pause() {
  std::lock_guard lock(mutex_);
  paused_ = true;
  Changed();
}

void MemorySink::Close() {
  std::lock_guard lock(mutex_);
  open_ = false;
  current_.clear();
  Changed();
}

void MemorySink::Interrupt() {
  std::lock_guard lock(mutex_);
  if (open_) interrupted_ = true;
  Changed();
}

void MemorySink::PlayInRealTime() {
  std::lock_guard lock(mutex_);
  real_time_ = true;
}

void MemorySink::SetOpensFail(bool fail) {
  std::lock_guard lock(mutex_);
  opens_fail_ = fail;
}

void MemorySink::SetOpensProceed(bool proceed) {
  std::lock_guard lock(mutex_);
  opens_proceed_ = proceed;
  Changed();
}

void MemorySink::FailWriteAfter(int count, bool every_connection) {
  std::lock_guard lock(mutex_);
  writes_until_failure_ = count;
  fail_each_connection_ = every_connection;
}

int MemorySink::opens() const {
  std::lock_guard lock(mutex_);
  return opens_;
}

int MemorySink::open_attempts() const {
  std::lock_guard lock(mutex_);
  return open_attempts_;
}

bool MemorySink::paused() const {
  std::lock_guard lock(mutex_);
  return open_ && paused_;
}

std::size_t MemorySink::sample_count() const {
  std::lock_guard lock(mutex_);
  return sample_count_;
}

std::vector<MemorySink::Segment> MemorySink::segments() const {
  std::lock_guard lock(mutex_);
  return segments_;
}

bool MemorySink::WaitUntil(const std::function<bool(const MemorySink&)>& done) const {
  // `done` reads through the public accessors, which lock for themselves.
  const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
  std::unique_lock lock(mutex_);
  for (;;) {
    // Taking the change count before unlocking means a change made while done runs still ends the
    // wait below.
    const std::uint64_t seen = changes_;
    lock.unlock();
    if (done(*this)) return true;
    lock.lock();
    if (!changed_.wait_until(lock, deadline, [&] { return changes_ != seen; })) {
      lock.unlock();
      return done(*this);
    }
  }
}

void MemorySink::Changed() {
  ++changes_;
  changed_.notify_all();
}

}  // namespace lexmira::testing
