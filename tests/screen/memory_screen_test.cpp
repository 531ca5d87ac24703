// The memory backend's input script and virtual clock.
#include <gtest/gtest.h>

#include "screen_memory.h"

namespace hs {
namespace {

TEST(MemoryScreen, KeysComeInOrder) {
  MemoryScreen s;
  s.QueueKeys("ab");
  s.QueueExtendedKey(77);
  EXPECT_EQ(s.ReadKey(), "a");
  EXPECT_EQ(s.ReadKey(), "b");
  EXPECT_EQ(s.ReadKey(), std::string("\0M", 2));
  EXPECT_EQ(s.ReadKey(), "");
}

TEST(MemoryScreen, MouseStatesWaitForMouseState) {
  MemoryScreen s;
  ASSERT_EQ(s.MouseReset(), 1);
  s.QueueClick(100, 50);
  s.QueueKey("x");
  EXPECT_EQ(s.ReadKey(), "");  // the click comes first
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
  EXPECT_GE(s.Seconds(), 5);
  EXPECT_LT(s.Seconds(), 5.1);
}

TEST(MemoryScreen, CapsLockOff) {
  MemoryScreen s;
  s.SetCapsLock(true);
  s.CapsLockOff();
  EXPECT_FALSE(s.CapsLock());
}

}  // namespace
}  // namespace hs
