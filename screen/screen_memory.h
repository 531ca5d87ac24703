// screen_memory: the in-memory backend of the screen layer, for tests and
// headless runs.
//
// Owns: the queued input (keys and mouse states that a test fills), the
// virtual clock, the mouse and Caps Lock state as a program left them.
// Does not own: drawing (screen_layer.h); it is shared with the window.
// Depends on: screen_layer only.
//
// Input is consumed in the order it was queued: a key waits at the head of
// the queue until ReadKey takes it, a mouse state until MouseState takes
// it. Every poll that finds nothing moves the virtual clock on a little,
// Idle() a little more, Wait() by the time asked. Once the queue is empty
// and the program has gone on polling for IdleLimit() virtual seconds, the
// next poll throws ScriptEnded, so a test never hangs.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "screen_layer.h"

namespace hs {

class ScriptEnded : public InputEnded {
 public:
  using InputEnded::InputEnded;
};

class MemoryScreen : public ScreenLayer {
 public:
  // Virtual seconds a poll that found nothing, and Idle(), take.
  static constexpr double kPollStep = 0.001;
  static constexpr double kIdleStep = 0.01;

  MemoryScreen();

  // -- the input script --
  void QueueKey(std::string key);          // one ReadKey result
  void QueueKeys(std::string_view text);   // one key per character
  void QueueExtendedKey(int scanCode);     // "\0" + scan code
  void QueueMouse(int x, int y, int buttons);
  void QueueClick(int x, int y, int button = 1);  // press, then release
  // A close request (the window's close button, SIGTERM): once it is at
  // the head of the queue, every poll throws WindowClosed.
  void QueueClose();
  bool InputPending() const { return !queue_.empty(); }
  void SetMousePresent(bool present) { mousePresent_ = present; }
  void SetIdleLimit(double seconds) { idleLimit_ = seconds; }
  double IdleLimit() const { return idleLimit_; }

  // -- the virtual clock --
  // Time of day (seconds since midnight) at which the clock stands now.
  void SetTimeOfDay(double secondsSinceMidnight);
  double TimeOfDay() const;
  void Advance(double seconds);

  // -- state a program left --
  int MouseResetCount() const { return mouseResets_; }
  bool MouseVisible() const { return mouseCursor_ >= 0; }
  MouseInfo MousePosition() const { return mouse_; }
  // The keyboard's lock states as the BIOS flag byte holds them: 0x10
  // Scroll Lock, 0x20 Num Lock, 0x40 Caps Lock.
  static constexpr uint8_t kScrollLockBit = 0x10, kNumLockBit = 0x20, kCapsLockBit = 0x40;
  void SetKeyboardFlags(uint8_t flags) { keyboardFlags_ = flags; }
  uint8_t KeyboardFlags() const { return keyboardFlags_; }
  void SetCapsLock(bool on) {
    keyboardFlags_ = static_cast<uint8_t>(on ? keyboardFlags_ | kCapsLockBit : keyboardFlags_ & ~kCapsLockBit);
  }
  bool CapsLock() const { return (keyboardFlags_ & kCapsLockBit) != 0; }
  int PresentCount() const { return presents_; }

  // -- ScreenLayer --
  std::string ReadKey() override;
  int MouseReset() override;
  void MouseShow() override;
  void MouseHide() override;
  MouseInfo MouseState() override;
  void MouseMoveTo(int x, int y) override;
  uint32_t Ticks() override;
  void CapsLockOff() override { SetCapsLock(false); }  // the other bits stay
  void Idle() override { Advance(kIdleStep); }
  void Present() override { ++presents_; }
  void ResumeAfterClose() override;
  double Seconds() override { return now_; }
  void Wait(double seconds) override;

 private:
  struct Event {
    bool isKey = true;
    std::string key;
    MouseInfo mouse;
    bool close = false;
  };
  void ThrowIfClosed() const;
  void Consumed();

  std::deque<Event> queue_;
  double now_ = 0;             // virtual seconds since the screen was made
  double dayOffset_ = 36000;   // time of day at now_ == 0 (10:00:00)
  double dryAt_ = 0;           // when the queue last ran empty
  double idleLimit_ = 120;
  bool mousePresent_ = true;
  int mouseResets_ = 0;
  int mouseCursor_ = -1;       // shown when 0, as the mouse driver counts
  MouseInfo mouse_{};
  uint8_t keyboardFlags_ = 0;
  int presents_ = 0;
};

}  // namespace hs
