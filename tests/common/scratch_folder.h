// A fresh temporary folder with a unique name (mkdtemp), removed with all
// it holds when the object goes. Tests run side by side (ctest -j, several
// build folders at once), so no test uses a fixed folder name.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace hs::testing_common {

class ScratchFolder {
 public:
  // In the system's temporary folder, or in `parent` (a benchmark compares
  // a folder on the disk with one on tmpfs).
  explicit ScratchFolder(const std::string& prefix = "hs", const std::filesystem::path& parent = {}) {
    const std::filesystem::path in = parent.empty() ? std::filesystem::temp_directory_path() : parent;
    std::string tmpl = (in / (prefix + "_XXXXXX")).string();
    if (::mkdtemp(tmpl.data()) != nullptr) path_ = tmpl;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Empty when no folder could be made.
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  std::filesystem::path Fs() const { return path_; }

 private:
  std::string path_;
};

}  // namespace hs::testing_common
