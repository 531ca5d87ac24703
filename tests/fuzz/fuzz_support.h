// Shared by the fuzz targets: a scratch folder of their own for the files
// a reader opens, and the bytes of one input put there under a file's name.
// Each target reads an outside file the way the programs do; a crash, a
// sanitizer report, an exception other than the one-line FileError, or a
// hang is a finding.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "textio.h"

namespace hs::fuzz {

namespace fs = std::filesystem;

// One folder for the life of the process, in memory when /dev/shm is there.
inline const std::string& Folder() {
  static const std::string folder = [] {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string tmpl = (base / "hs_fuzz_XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr) ::abort();
    return tmpl;
  }();
  return folder;
}

inline std::string PathOf(const std::string& name) { return Folder() + "/" + name; }

inline std::string_view Bytes(const uint8_t* data, size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

// Writes the input as the named file of the folder; returns its path.
inline std::string Put(const std::string& name, std::string_view bytes) {
  const std::string path = PathOf(name);
  if (!WriteRemadeFile(path, bytes)) ::abort();
  return path;
}

inline void Remove(const std::string& name) {
  std::error_code ec;
  fs::remove_all(PathOf(name), ec);
}

// Inputs larger than any file of the suite only slow the search down.
inline constexpr size_t kMaxInput = 64 * 1024;

}  // namespace hs::fuzz
