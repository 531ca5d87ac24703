// A fresh temporary folder per test, removed afterwards, with helpers to
// put files in it and read them back.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "chart_record.h"
#include "scratch_folder.h"

namespace hs::testing {

// Gives a test its own temporary folder and lets it name files there by bare name. The helpers
// build paths under dir_ and move whole files in binary mode, so CR LF and bare LF go in and come
// back unchanged.
class ScratchDir : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir_.empty()); }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  void Put(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  std::string Get(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  bool Has(const std::string& name) const { return std::filesystem::exists(Path(name)); }
  void Install(const std::string& name) const {
    std::filesystem::copy_file(std::string(HS_DATA_DIR) + "/" + name, Path(name));
  }

  testing_common::ScratchFolder folder_{"hs_records"};
  // Must stay below folder_: members are built in declaration order, and this initialiser calls
  // Path() on folder_, which has to exist by then.
  std::string dir_ = folder_.Path();
};

// A usable chart in list-file form.
inline ChartRecord ListRecord(const std::string& first, const std::string& last) {
  ChartRecord r;
  r[1] = first;
  r[2] = last;
  r[3] = "1950";
  r[4] = "6";
  r[5] = "15";
  r[6] = "10:05";
  r[7] = "AM";
  r[8] = "TOWN";
  r[11] = "40N43";
  r[12] = "74W00";
  r[13] = "5";
  return r;
}

// Yields "" when the file cannot be opened, so a wrong name looks like an empty file.
inline std::string DataFile(const std::string& name) {
  std::ifstream in(std::string(HS_DATA_DIR) + "/" + name, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace hs::testing
