/*
 * Holds the whole file as one byte string and edits it by 1-based position. The field writers turn
 * their value into text and pass it to WriteRaw, which patches the string and widens a single
 * dirty range; the readers look at the same string, so they see values not yet on disk. Commit
 * writes that range to the file in place and clears it once the write has succeeded.
 */
#include "analysis_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "textio.h"

namespace hs {

AnalysisFile AnalysisFile::Open(const std::string& path) {
  FileRead read = ReadFileForChange(path);
  AnalysisFile f(path, std::move(read.content));
  // A file that exists but cannot be read is not empty: writing fields
  // into it (and the blanks before them) would overwrite what it holds.
  f.unreadable_ = read.Failed();
  return f;
}

AnalysisFile::AnalysisFile(std::string path, std::string bytes)
    : path_(std::move(path)), bytes_(std::move(bytes)) {}

// Growth marks the blank fill as changed too: with 10 bytes held, two bytes written at position 15
// put blanks at positions 11 to 14 and make the dirty range [10, 16).
void AnalysisFile::WriteRaw(long pos, std::string_view bytes) {
  if (pos < 1 || bytes.empty()) return;
  const size_t start = static_cast<size_t>(pos - 1);
  size_t from = start;
  if (bytes_.size() < start + bytes.size()) {
    from = std::min(from, bytes_.size());  // the blank fill is written too
    bytes_.resize(start + bytes.size(), ' ');
  }
  bytes_.replace(start, bytes.size(), bytes);
  dirtyFrom_ = std::min(dirtyFrom_, from);
  dirtyTo_ = std::max(dirtyTo_, start + bytes.size());
}

void AnalysisFile::WriteInt(long pos, int width, long value) {
  WriteRaw(pos, PadRight(std::to_string(value), static_cast<size_t>(width)));
}

void AnalysisFile::WriteReal(long pos, int width, double value) {
  WriteRaw(pos, PadRight(ShortDecimal(value), static_cast<size_t>(width)));
}

void AnalysisFile::WriteName(long pos, int width, std::string_view text) {
  WriteRaw(pos, PadRight(TrimLeft(text), static_cast<size_t>(width)));
}

void AnalysisFile::Blank(long pos, int width) {
  WriteRaw(pos, std::string(static_cast<size_t>(width), ' '));
}

void AnalysisFile::WriteSignedNumber(long pos, long value) {
  WriteRaw(pos, (value < 0 ? "" : " ") + std::to_string(value));
}

void AnalysisFile::WriteBlankedNumber(long pos, int width, long value) {
  Blank(pos, width);
  WriteSignedNumber(pos, value);
}

std::string AnalysisFile::ReadText(long pos, int width) const {
  std::string out(static_cast<size_t>(width), ' ');
  if (pos < 1) return out;
  const size_t start = static_cast<size_t>(pos - 1);
  for (size_t i = 0; i < out.size() && start + i < bytes_.size(); ++i) out[i] = bytes_[start + i];
  return out;
}

double AnalysisFile::ReadNumber(long pos, int width) const {
  return ParseLeadingNumber(ReadText(pos, width));
}

long AnalysisFile::ReadInt(long pos, int width) const {
  return RoundHalfEven(ReadNumber(pos, width));
}

// With nothing changed this succeeds even for an unreadable file. A failure keeps the dirty range,
// so a later call tries the same bytes again.
bool AnalysisFile::Commit() {
  if (dirtyFrom_ >= dirtyTo_) return true;
  if (unreadable_) return false;
  const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT, 0644);
  if (fd < 0) return false;
  bool ok = true;
  for (size_t at = dirtyFrom_; ok && at < dirtyTo_;) {
    const ssize_t n = ::pwrite(fd, bytes_.data() + at, dirtyTo_ - at, static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    // A short write moves the offset on and loops for the rest; a result of 0 counts as failure
    // and ends the loop.
    ok = n > 0;
    if (ok) at += static_cast<size_t>(n);
  }
  ok = (::close(fd) == 0) && ok;
  if (ok) dirtyFrom_ = std::string::npos, dirtyTo_ = 0;
  return ok;
}

}  // namespace hs
