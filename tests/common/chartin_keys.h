// Keys for the chart manager's screens, in the order they are typed: text
// as it stands, Enter after a field, extended keys by scan code.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "menus.h"

namespace hs::testing_common {

struct Keys {
  std::vector<std::string> keys;
  Keys& Text(std::string_view t) {
    for (char c : t) keys.push_back(std::string(1, c));
    return *this;
  }
  Keys& Field(std::string_view t) { return Text(t).Text("\r"); }
  Keys& Extended(int code, int times = 1) {
    for (int i = 0; i < times; ++i) keys.push_back(ExtendedKey(code));
    return *this;
  }
};

}  // namespace hs::testing_common
