/*
 * Feeds a program from a queue of scripted events on a virtual clock. ReadKey and MouseState take
 * an event of their own kind from the head of the queue and otherwise call Advance, the one place
 * where time moves and where a close request or an exhausted script is thrown. The idle limit is
 * measured from dryAt_, which is set when the first event enters an empty queue and again when
 * Consumed takes the last one.
 */
#include "screen_memory.h"

#include <algorithm>
#include <cmath>

namespace hs {

MemoryScreen::MemoryScreen() = default;

void MemoryScreen::QueueKey(std::string key) {
  if (queue_.empty()) dryAt_ = now_;
  queue_.push_back(Event{true, std::move(key), {}});
}

void MemoryScreen::QueueKeys(std::string_view text) {
  for (char c : text) QueueKey(std::string(1, c));
}

void MemoryScreen::QueueExtendedKey(int scanCode) {
  QueueKey(std::string(1, '\0') + static_cast<char>(scanCode));
}

void MemoryScreen::QueueMouse(int x, int y, int buttons) {
  if (queue_.empty()) dryAt_ = now_;
  queue_.push_back(Event{false, {}, MouseInfo{x, y, buttons}});
}

void MemoryScreen::QueueClick(int x, int y, int button) {
  QueueMouse(x, y, button);
  QueueMouse(x, y, 0);
}

void MemoryScreen::QueueClose() {
  if (queue_.empty()) dryAt_ = now_;
  queue_.push_back(Event{false, {}, {}, true});
}

void MemoryScreen::ResumeAfterClose() {
  if (!queue_.empty() && queue_.front().close) queue_.pop_front();
}

void MemoryScreen::ThrowIfClosed() const {
  if (!queue_.empty() && queue_.front().close) throw WindowClosed("the window was closed");
}

// Kept as an offset from now_: at now_ = 5, asking for 36000 stores 35995, and TimeOfDay then
// gives 36000.
void MemoryScreen::SetTimeOfDay(double secondsSinceMidnight) { dayOffset_ = secondsSinceMidnight - now_; }

double MemoryScreen::TimeOfDay() const { return std::fmod(dayOffset_ + now_, 86400.0); }

void MemoryScreen::Advance(double seconds) {
  // Comes first, so a close at the head throws without moving the clock.
  ThrowIfClosed();
  now_ += std::max(seconds, 0.0);
  if (queue_.empty() && now_ - dryAt_ > idleLimit_)
    throw ScriptEnded("the queued input ran out while the program kept waiting");
}

void MemoryScreen::Wait(double seconds) { Advance(seconds); }

void MemoryScreen::Consumed() {
  queue_.pop_front();
  if (queue_.empty()) dryAt_ = now_;
}

std::string MemoryScreen::ReadKey() {
  if (!queue_.empty() && queue_.front().isKey) {
    std::string k = std::move(queue_.front().key);
    Consumed();
    return k;
  }
  Advance(kPollStep);
  return "";
}

int MemoryScreen::MouseReset() {
  ++mouseResets_;
  if (!mousePresent_) return 0;
  mouseCursor_ = -1;  // the driver starts with the pointer hidden, centred
  mouse_ = MouseInfo{kScreenWidth / 2, kScreenHeight / 2, 0};
  return 1;
}

void MemoryScreen::MouseShow() {
  // Capped at 0, so after two hides it takes two shows to bring the pointer back.
  if (mousePresent_ && mouseCursor_ < 0) ++mouseCursor_;
}

void MemoryScreen::MouseHide() {
  if (mousePresent_) --mouseCursor_;
}

MouseInfo MemoryScreen::MouseState() {
  if (!mousePresent_) return MouseInfo{};
  // A key at the head blocks later mouse states; the last state is repeated meanwhile.
  if (!queue_.empty() && !queue_.front().isKey && !queue_.front().close) {
    const MouseInfo m = queue_.front().mouse;
    mouse_.x = std::clamp(m.x, 0, kScreenWidth - 1);
    mouse_.y = std::clamp(m.y, 0, kScreenHeight - 1);
    mouse_.buttons = m.buttons;
    Consumed();
    return mouse_;
  }
  Advance(kPollStep);
  return mouse_;
}

void MemoryScreen::MouseMoveTo(int x, int y) {
  if (!mousePresent_) return;
  mouse_.x = std::clamp(x, 0, kScreenWidth - 1);
  mouse_.y = std::clamp(y, 0, kScreenHeight - 1);
}

uint32_t MemoryScreen::Ticks() {
  // Reading the time also moves it, so a loop that only watches ticks comes to an end.
  Advance(kPollStep);
  return TicksAtTimeOfDay(TimeOfDay());
}

}  // namespace hs
