#include "core/exchange/ImportTicker.h"

#include <algorithm>

#include "core/exchange/ImportProgress.h"

namespace fintrel {

namespace {

// The clock is looked at every so many ticks: a tick of a line or a record is far shorter than
// the interval, and asking the clock each time would cost more than the work.
constexpr unsigned kTicksBetweenClockLooks = 16;

}  // namespace

ImportTicker::ImportTicker(ImportProgress* progress, std::chrono::milliseconds interval)
    : progress_(progress), interval_(interval) {}

void ImportTicker::begin(std::size_t phases, std::size_t size) {
  if (begun()) return;
  phases_ = std::max<std::size_t>(phases, 1);
  size_ = std::max<std::size_t>(size, 1);
  total_ = phases_ * size_;
  phase_ = static_cast<std::size_t>(-1);
  report(0);
}

void ImportTicker::nextPhase() {
  if (phase_ + 1 < phases_ || phase_ == static_cast<std::size_t>(-1)) ++phase_;
}

void ImportTicker::tick(std::size_t position) {
  if (progress_ == nullptr || ++calls_ % kTicksBetweenClockLooks != 0) return;
  tickEach(position);
}

void ImportTicker::tickEach(std::size_t position) {
  if (progress_ == nullptr) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - last_ < interval_) return;
  const std::size_t phase = phase_ == static_cast<std::size_t>(-1) ? 0 : phase_;
  report(phase * size_ + std::min(position, size_));
}

void ImportTicker::setAside() {
  if (progress_ != nullptr) progress_->setAside();
}

void ImportTicker::complete() {
  if (begun()) report(total_);
}

void ImportTicker::finish() {
  if (progress_ == nullptr || finished_) return;
  finished_ = true;
  progress_->finished();
}

void ImportTicker::report(std::size_t done) {
  if (progress_ == nullptr) return;
  last_ = std::chrono::steady_clock::now();
  if (!progress_->report(done, total_)) throw ImportCancelled();
}

}  // namespace fintrel
