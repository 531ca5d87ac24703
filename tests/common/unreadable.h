// Files and folders the program cannot read or write, for tests of what it
// does then. Tests run as root on CI, and root reads and writes whatever
// the permission bits say; PermissionsHonoured drops the two capabilities
// that let it (from the effective set only, so they come back), so that a
// file of mode 000 cannot be read and a folder of mode 555 cannot be
// written to, as for any user.
#pragma once

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>

namespace hs::testing_common {

class PermissionsHonoured {
 public:
  PermissionsHonoured() { Set(false); }
  ~PermissionsHonoured() { Set(true); }
  PermissionsHonoured(const PermissionsHonoured&) = delete;
  PermissionsHonoured& operator=(const PermissionsHonoured&) = delete;

 private:
  static void Set(bool on) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0) return;
    constexpr unsigned kOverride = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    if (on) {
      data[0].effective |= data[0].permitted & kOverride;
    } else {
      data[0].effective &= ~kOverride;
    }
    (void)::syscall(SYS_capset, &header, data);
  }
};

// Gives a file or folder the mode for the life of the object, and its old
// mode back afterwards (so the scratch folder can be removed).
class ModeFor {
 public:
  ModeFor(std::string path, mode_t mode) : path_(std::move(path)) {
    struct stat st {};
    if (::stat(path_.c_str(), &st) == 0) old_ = st.st_mode & 07777;
    ::chmod(path_.c_str(), mode);
  }
  ~ModeFor() { ::chmod(path_.c_str(), old_); }
  ModeFor(const ModeFor&) = delete;
  ModeFor& operator=(const ModeFor&) = delete;

 private:
  std::string path_;
  mode_t old_ = 0644;
};

}  // namespace hs::testing_common
