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
  explicit ScratchFolder(const std::string& prefix = "hs") {
    std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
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
