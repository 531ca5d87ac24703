// The installed AS1.DAT tables, loaded once per test binary.
#pragma once

#include <string>

#include "tables.h"

#ifndef HS_DATA_DIR
#define HS_DATA_DIR "data"
#endif

namespace hs::testing {

inline const SharedTables& InstalledTables() {
  static const SharedTables tables = [] {
    SharedTables t;
    LoadAs1(std::string(HS_DATA_DIR) + "/AS1.DAT", t);
    return t;
  }();
  return tables;
}

inline std::string DataFile(const std::string& name) {
  return std::string(HS_DATA_DIR) + "/" + name;
}

}  // namespace hs::testing
