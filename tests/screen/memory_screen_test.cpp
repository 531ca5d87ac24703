// The memory backend's input script and virtual clock.
#include <gtest/gtest.h>

#include "screen_memory.h"

#include <cmath>

namespace hs {
namespace {

// An empty string is ReadKey's answer when no key is waiting, so it doubles as the end-of-queue
// check here.
TEST(MemoryScreen, KeysComeInOrder) {
  MemoryScreen s;
  s.QueueKeys("ab");
  s.QueueExtendedKey(77);
  EXPECT_EQ(s.ReadKey(), "a");
  EXPECT_EQ(s.ReadKey(), "b");
  // An extended key reads as two characters, a zero byte and the scan code: 77 is 'M'. The length
  // 2 is needed because a string built from the bare literal would stop at the zero byte.
  EXPECT_EQ(s.ReadKey(), std::string("\0M", 2));
  EXPECT_EQ(s.ReadKey(), "");
}

TEST(MemoryScreen, MouseStatesWaitForMouseState) {
  MemoryScreen s;
  ASSERT_EQ(s.MouseReset(), 1);
  s.QueueClick(100, 50);
  s.QueueKey("x");
  EXPECT_EQ(s.ReadKey(), "");  // the click comes first
  // Reading the state takes the click out of the script. The next state shows the button up again,
  // and the key queued behind the click can then be read.
  MouseInfo m = s.MouseState();
  EXPECT_EQ(m.x, 100);
  EXPECT_EQ(m.buttons, 1);
  EXPECT_EQ(s.MouseState().buttons, 0);
  EXPECT_EQ(s.ReadKey(), "x");
  s.MouseMoveTo(639, 60);
  EXPECT_EQ(s.MouseState().y, 60);
}

TEST(MemoryScreen, NoMouse) {
  MemoryScreen s;
  s.SetMousePresent(false);
  EXPECT_EQ(s.MouseReset(), 0);
  s.MouseMoveTo(10, 10);
  EXPECT_EQ(s.MouseState().x, 0);
}

TEST(MemoryScreen, PointerCountsHidesAndShows) {
  // With shown counted as 0, the calls below go 0, -1, -2, -1 (still hidden), 0, 0, -1. Without
  // the cap at shown, the last hide would leave the pointer visible.
  MemoryScreen s;
  s.MouseReset();
  EXPECT_FALSE(s.MouseVisible());
  s.MouseShow();
  EXPECT_TRUE(s.MouseVisible());
  s.MouseHide();
  s.MouseHide();
  s.MouseShow();
  EXPECT_FALSE(s.MouseVisible());
  s.MouseShow();
  s.MouseShow();  // never above shown
  EXPECT_TRUE(s.MouseVisible());
  s.MouseHide();
  EXPECT_FALSE(s.MouseVisible());
}

TEST(MemoryScreen, TicksFollowTheVirtualClock) {
  MemoryScreen s;
  s.SetTimeOfDay(3600);  // 01:00:00
  const uint32_t t0 = s.Ticks();
  EXPECT_EQ(t0, 65520u);
  s.Wait(10);
  const uint32_t t1 = s.Ticks();
  // Ten seconds are 182 ticks; one tick either way allows for the fractions dropped at both
  // readings.
  EXPECT_GE(t1 - t0, 181u);
  EXPECT_LE(t1 - t0, 183u);
  s.SetTimeOfDay(86399.99);
  s.Wait(0.5);
  EXPECT_LT(s.Ticks(), 10u);  // past midnight the counter starts again
}

TEST(MemoryScreen, EndlessPollingEndsTheScript) {
  MemoryScreen s;
  s.SetIdleLimit(5);
  s.QueueKey("q");
  EXPECT_EQ(s.ReadKey(), "q");
  EXPECT_THROW(
      {
        for (;;) {
          s.ReadKey();
          s.Idle();
        }
      },
      ScriptEnded);
  // The limit is in virtual seconds, and the clock must stand just past it when the exception
  // comes.
  EXPECT_GE(s.Seconds(), 5);
  EXPECT_LT(s.Seconds(), 5.1);
}

TEST(MemoryScreen, CapsLockOff) {
  MemoryScreen s;
  s.SetCapsLock(true);
  s.CapsLockOff();
  EXPECT_FALSE(s.CapsLock());
  // Only the Caps Lock bit of the flag byte is cleared.
  for (const uint8_t flags : {0x00, 0x40, 0x70, 0xFF, 0x30, 0x13}) {
    s.SetKeyboardFlags(flags);
    s.CapsLockOff();
    // Masking with 0xBF clears bit 0x40: 0xFF becomes 0xBF, 0x70 becomes 0x30, and 0x13 stays as
    // it is.
    EXPECT_EQ(s.KeyboardFlags(), flags & 0xBF) << static_cast<int>(flags);
  }
}

TEST(TicksAtTimeOfDay, EighteenPointTwoASecondFromMidnight) {
  struct Case {
    double seconds;
    uint32_t ticks;
  };
  // Ticks are seconds times 18.2 with the fraction dropped, so 0.05 s (0.91) is still tick 0.
  // Times outside the day wrap into it: -10 s counts as 86390 s, tick 1572298.
  const Case cases[] = {
      {0, 0},         {0.05, 0},          {1, 18},            {10, 182},           {3600, 65520},
      {43200, 786240}, {86399.9, 1572478}, {86399.99, 1572479}, {86400, 0},         {86400 + 10, 182},
      {-10, 1572298}, {-0.01, 1572479},
  };
  for (const Case& c : cases) EXPECT_EQ(TicksAtTimeOfDay(c.seconds), c.ticks) << c.seconds << " s";
  EXPECT_EQ(kTicksInADay, 86400 * 182 / 10);
  EXPECT_EQ(TicksAtTimeOfDay(std::nan("")), 0u);
}

TEST(MemoryScreen, TicksWrapAtMidnightToZero) {
  MemoryScreen s;
  // Rounding may place this time one tick early, hence the lower bound of two below the day's
  // count. The 0.1 s that follows is 1.82 ticks, enough to cross midnight.
  s.SetTimeOfDay(86400 - 1.0 / 18.2);  // the last tick of the day
  const uint32_t last = s.Ticks();
  EXPECT_GE(last, kTicksInADay - 2);
  EXPECT_LT(last, kTicksInADay);
  s.Wait(0.1);
  EXPECT_LE(s.Ticks(), 1u);
}

}  // namespace
}  // namespace hs
