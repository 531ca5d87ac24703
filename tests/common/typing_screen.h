// The in-memory screen typing a script one key at a time: each key waits
// until the program has polled for a while, so the menu machinery's
// "discard pending keys" does not eat the script; checks run at given
// points of the script.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "screen_memory.h"

namespace hs::testing {

class TypingScreen : public MemoryScreen {
 public:
  static constexpr double kGap = 0.25;  // virtual seconds between keys

  TypingScreen() { SetIdleLimit(3.0); }

  void Type(std::string key) { script_.push_back(Step{std::move(key), {}}); }
  void TypeKeys(std::string_view keys) {
    for (char c : keys) Type(std::string(1, c));
  }
  void TypeExtended(int scanCode) { Type(std::string(1, '\0') + static_cast<char>(scanCode)); }
  // A close request from outside (the window's close button, SIGTERM)
  // after the keys before it.
  void Close() { script_.push_back(Step{{}, {}, true}); }
  // Runs when the program waits for the next key after the keys before.
  void Check(std::function<void()> check) { script_.push_back(Step{{}, std::move(check)}); }
  bool ScriptDone() const { return script_.empty(); }

  std::string ReadKey() override {
    while (!script_.empty() && Seconds() - last_ >= kGap) {
      Step step = std::move(script_.front());
      script_.pop_front();
      last_ = Seconds();
      if (step.check) {
        step.check();
        continue;
      }
      if (step.close) {
        QueueClose();
        break;
      }
      QueueKey(std::move(step.key));
      break;
    }
    return MemoryScreen::ReadKey();
  }

 private:
  struct Step {
    std::string key;
    std::function<void()> check;
    bool close = false;
  };
  std::deque<Step> script_;
  double last_ = 0;
};

}  // namespace hs::testing
