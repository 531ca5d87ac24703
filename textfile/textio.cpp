#include "textio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace hs {

void ThrowNotFound(const std::string& file) { throw FileError("File not found: " + file); }
void ThrowPastEnd(const std::string& file) { throw FileError("Input past end of file: " + file); }

// The one-line message of a failed file operation, naming the file as the
// caller named it.
static std::string Because(const std::string& verb, const std::string& path, int error) {
  return "Cannot " + verb + " " + path + ": " + std::strerror(error);
}

FileRead ReadFileForChange(const std::string& path) {
  FileRead out;
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (errno == ENOENT) return out;
    out.status = FileRead::Status::kFailed;
    out.message = Because("read", path, errno);
    return out;
  }
  std::string content;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      out.status = FileRead::Status::kFailed;
      out.message = Because("read", path, errno);
      ::close(fd);
      return out;
    }
    if (n == 0) break;
    content.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  out.status = FileRead::Status::kRead;
  out.content = std::move(content);
  return out;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  FileRead r = ReadFileForChange(path);
  if (r.status != FileRead::Status::kRead) return std::nullopt;
  return std::move(r.content);
}

long long FileSize(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return -1;
  return static_cast<long long>(st.st_size);
}

bool FileExists(const std::string& path) { return FileSize(path) >= 0; }

std::string TemporaryOf(const std::string& path) { return path + ".tmp"; }

bool IsSuiteTemporaryName(std::string_view name) {
  constexpr std::string_view kSuffix = ".tmp";
  if (name.size() <= kSuffix.size() || name.substr(name.size() - kSuffix.size()) != kSuffix) return false;
  const std::string_view file = name.substr(0, name.size() - kSuffix.size());
  const size_t point = file.rfind('.');
  if (point == 0 || point == std::string_view::npos) return false;
  for (const char c : file.substr(0, point)) {
    const bool ours = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '!';
    if (!ours) return false;
  }
  const std::string_view extension = file.substr(point + 1);
  for (const std::string_view known : {"DAT", "TXT", "HTM", "PCX", "PNG", "GIF"})
    if (extension == known) return true;
  return false;
}

namespace {

// The folder of a file as the caller named it ("." for a bare name).
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Flushes a folder's entries (a rename in it) to the disk. A file system
// that cannot flush a folder (EINVAL) keeps its entries by its own means.
FileOutcome SyncFolder(const std::string& folder, const std::string& named) {
  int fd;
  do {
    fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return {Because("write", named, errno)};
  int error = 0;
  if (::fsync(fd) != 0 && errno != EINVAL) error = errno;
  ::close(fd);
  if (error != 0) return {Because("write", named, error)};
  return {};
}

// Writes the temporary file of path; a durable one is flushed to the disk.
FileOutcome WriteTemporary(const std::string& path, std::string_view content, Durability durability) {
  const std::string tmp = TemporaryOf(path);
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return {Because("write", path, errno)};
  int error = 0;
  auto check = [&](bool ok) {
    if (!ok && error == 0) error = errno != 0 ? errno : EIO;
  };
  errno = 0;
  // An empty text writes nothing (fwrite of an empty view may get no buffer).
  check(content.empty() || std::fwrite(content.data(), 1, content.size(), f) == content.size());
  check(std::fflush(f) == 0);
  if (durability == Durability::kDurable) check(::fsync(::fileno(f)) == 0);
  check(std::fclose(f) == 0);
  if (error != 0) {
    std::remove(tmp.c_str());
    return {Because("write", path, error)};
  }
  return {};
}

FileOutcome RenameIntoPlace(const std::string& path) {
  const std::string tmp = TemporaryOf(path);
  if (std::rename(tmp.c_str(), path.c_str()) == 0) return {};
  const int error = errno;
  std::remove(tmp.c_str());
  return {Because("write", path, error)};
}

// A remade file over an older one: the two are exchanged in one step (the
// name holds the old file or the new one at every moment), then the old
// one is removed. A rename over an existing file would have ext4 start
// writing the new file to the disk at once, which is the flush a remade
// file does without. A file system that cannot exchange, or a name that is
// not a plain file, takes the ordinary rename.
FileOutcome ExchangeIntoPlace(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return RenameIntoPlace(path);
  const std::string tmp = TemporaryOf(path);
  if (::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) != 0) return RenameIntoPlace(path);
  std::remove(tmp.c_str());  // the old file; one left behind is removed at the next start
  return {};
}

}  // namespace

FileOutcome WriteFileAs(Durability durability, const std::string& path, std::string_view content) {
  if (FileOutcome written = WriteTemporary(path, content, durability); !written) return written;
  if (durability == Durability::kRemade) return ExchangeIntoPlace(path);
  if (FileOutcome renamed = RenameIntoPlace(path); !renamed) return renamed;
  return SyncFolder(FolderOf(path), path);
}

FileOutcome WriteDurableFile(const std::string& path, std::string_view content) {
  return WriteFileAs(Durability::kDurable, path, content);
}

FileOutcome WriteRemadeFile(const std::string& path, std::string_view content) {
  return WriteFileAs(Durability::kRemade, path, content);
}

FileOutcome SyncFolderContents(const std::string& folder) {
  const std::string where = folder.empty() ? "." : folder;
  int fd;
  do {
    fd = ::open(where.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return {Because("write", where, errno)};
  int error = 0;
  if (::syncfs(fd) != 0) error = errno;
  if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL) error = errno;
  ::close(fd);
  if (error != 0) return {Because("write", where, error)};
  return {};
}

void FileBatch::Add(std::string path, std::string content) {
  files_.emplace_back(std::move(path), std::move(content));
}

FileOutcome FileBatch::Commit() const {
  for (size_t i = 0; i < files_.size(); ++i) {
    FileOutcome written = WriteTemporary(files_[i].first, files_[i].second, Durability::kDurable);
    if (!written) {
      for (size_t j = 0; j < i; ++j) std::remove(TemporaryOf(files_[j].first).c_str());
      return written;
    }
  }
  // Renames within one folder do not fail for want of space; a failure here
  // leaves the files renamed so far replaced and the others as they were.
  for (size_t i = 0; i < files_.size(); ++i) {
    FileOutcome renamed = RenameIntoPlace(files_[i].first);
    if (!renamed) {
      for (size_t j = i + 1; j < files_.size(); ++j) std::remove(TemporaryOf(files_[j].first).c_str());
      return renamed;
    }
  }
  // Each folder once, after all its renames.
  std::vector<std::string> synced;
  for (const auto& [path, content] : files_) {
    const std::string folder = FolderOf(path);
    if (std::find(synced.begin(), synced.end(), folder) != synced.end()) continue;
    synced.push_back(folder);
    if (FileOutcome flushed = SyncFolder(folder, path); !flushed) return flushed;
  }
  return {};
}

// ---------------------------------------------------------------- ItemReader

ItemReader ItemReader::Open(const std::string& path) {
  auto r = TryOpen(path);
  if (!r) ThrowNotFound(path);
  return std::move(*r);
}

std::optional<ItemReader> ItemReader::TryOpen(const std::string& path) {
  auto content = ReadWholeFile(path);
  if (!content) return std::nullopt;
  return ItemReader(std::move(*content), path);
}

ItemReader::ItemReader(std::string content, std::string name)
    : data_(std::move(content)), name_(std::move(name)) {
  // A DOS end-of-file mark ends the data.
  auto eof = data_.find('\x1a');
  if (eof != std::string::npos) data_.resize(eof);
}

static bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

void ItemReader::SkipBlanks() {
  while (pos_ < data_.size() && IsBlank(data_[pos_])) ++pos_;
}

bool ItemReader::AtEnd() const {
  for (size_t p = pos_; p < data_.size(); ++p)
    if (!IsBlank(data_[p]) && !IsLineEnd(data_[p])) return false;
  return true;
}

// After an item: consume the comma, or the line end (CR LF, CR or LF).
static size_t ConsumeSeparator(const std::string& d, size_t p) {
  if (p >= d.size()) return p;
  if (d[p] == ',') return p + 1;
  if (d[p] == '\r') {
    ++p;
    if (p < d.size() && d[p] == '\n') ++p;
    return p;
  }
  if (d[p] == '\n') return p + 1;
  return p;
}

std::string ItemReader::Text() {
  SkipBlanks();
  if (pos_ >= data_.size()) ThrowPastEnd(name_);
  std::string item;
  if (data_[pos_] == '"') {
    size_t end = data_.find('"', pos_ + 1);
    size_t stop = end;
    // An unterminated quote runs to the end of the line.
    if (end == std::string::npos) end = data_.size();
    size_t le = data_.find_first_of("\r\n", pos_ + 1);
    if (le != std::string::npos && le < end) { end = le; stop = std::string::npos; }
    item = data_.substr(pos_ + 1, end - pos_ - 1);
    pos_ = (stop == std::string::npos) ? end : end + 1;
    while (pos_ < data_.size() && data_[pos_] != ',' && !IsLineEnd(data_[pos_])) ++pos_;
  } else {
    size_t end = pos_;
    while (end < data_.size() && data_[end] != ',' && !IsLineEnd(data_[end])) ++end;
    item = TrimRight(std::string_view(data_).substr(pos_, end - pos_));
    pos_ = end;
  }
  pos_ = ConsumeSeparator(data_, pos_);
  return item;
}

double ItemReader::Number() { return ParseLeadingNumber(Text()); }

long ItemReader::Integer() { return RoundHalfEven(Number()); }

std::string ItemReader::Line() {
  if (pos_ >= data_.size()) ThrowPastEnd(name_);
  size_t end = data_.find_first_of("\r\n", pos_);
  if (end == std::string::npos) end = data_.size();
  std::string line = data_.substr(pos_, end - pos_);
  pos_ = end;
  if (pos_ < data_.size() && data_[pos_] == '\r') ++pos_;
  if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
  return line;
}

void ItemReader::Skip(int n) {
  for (int i = 0; i < n; ++i) Text();
}

double ParseLeadingNumber(std::string_view text) {
  size_t p = 0;
  while (p < text.size() && IsBlank(text[p])) ++p;
  size_t start = p;
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) ++p;
  size_t digits = 0;
  while (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p]))) ++p, ++digits;
  if (p < text.size() && text[p] == '.') {
    ++p;
    while (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p]))) ++p, ++digits;
  }
  if (digits == 0) return 0.0;
  if (p < text.size() && (text[p] == 'E' || text[p] == 'e' || text[p] == 'D' || text[p] == 'd')) {
    size_t q = p + 1;
    if (q < text.size() && (text[q] == '+' || text[q] == '-')) ++q;
    size_t expDigits = 0;
    while (q < text.size() && std::isdigit(static_cast<unsigned char>(text[q]))) ++q, ++expDigits;
    if (expDigits > 0) p = q;
  }
  std::string s(text.substr(start, p - start));
  for (char& c : s)
    if (c == 'D' || c == 'd') c = 'E';
  return std::strtod(s.c_str(), nullptr);
}

bool HoldsNumber(std::string_view item) {
  size_t p = 0;
  while (p < item.size() && IsBlank(item[p])) ++p;
  if (p < item.size() && (item[p] == '+' || item[p] == '-')) ++p;
  if (p < item.size() && item[p] == '.') ++p;
  return p < item.size() && std::isdigit(static_cast<unsigned char>(item[p]));
}

// ------------------------------------------------------------ number forms

// Digits of |value| with `sig` significant digits: fixed notation when the
// decimal exponent lies in [-3, sig), otherwise mantissa "E+dd"; trailing
// zeros and a trailing point dropped, no "0" before the point.
static std::string Digits(double value, int sig) {
  double a = std::fabs(value);
  if (a == 0.0 || !std::isfinite(a)) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", sig - 1, a);
  // buf: d.dddddde[+-]xx
  std::string s(buf);
  size_t e = s.find('e');
  int exp10 = std::atoi(s.c_str() + e + 1);
  std::string mant;
  for (size_t i = 0; i < e; ++i)
    if (s[i] != '.') mant += s[i];
  while (mant.size() > 1 && mant.back() == '0') mant.pop_back();
  if (exp10 >= -3 && exp10 < sig) {
    std::string out;
    if (exp10 < 0) {
      out = "." + std::string(static_cast<size_t>(-exp10 - 1), '0') + mant;
    } else if (static_cast<int>(mant.size()) <= exp10 + 1) {
      out = mant + std::string(static_cast<size_t>(exp10 + 1) - mant.size(), '0');
    } else {
      out = mant.substr(0, static_cast<size_t>(exp10 + 1)) + "." + mant.substr(static_cast<size_t>(exp10 + 1));
    }
    return out;
  }
  std::string out = mant.substr(0, 1);
  if (mant.size() > 1) out += "." + mant.substr(1);
  char eb[16];
  std::snprintf(eb, sizeof eb, "E%c%02d", exp10 < 0 ? '-' : '+', std::abs(exp10));
  return out + eb;
}

static std::string Signed(double value, int sig) {
  std::string d = Digits(value, sig);
  bool neg = value < 0 && d != "0";
  return (neg ? "-" : " ") + d + " ";
}

std::string NumberField(double value) {
  return Signed(static_cast<double>(static_cast<float>(value)), 7);
}

std::string NumberFieldDouble(double value) { return Signed(value, 16); }

std::string IntegerField(long value) {
  const std::string digits = std::to_string(value);
  return (value < 0 ? "" : " ") + digits + " ";
}

std::string ShortDecimal(double value) {
  double v = static_cast<double>(static_cast<float>(value));
  std::string d = Digits(v, 7);
  return (v < 0 && d != "0") ? "-" + d : d;
}

// An integral double as a long, held to the range of long.
static long ToLong(double integral) {
  // The largest long as a double may round up to one past it: every value
  // from there on is out of range.
  constexpr double kTop = static_cast<double>(std::numeric_limits<long>::max());
  constexpr double kBottom = static_cast<double>(std::numeric_limits<long>::min());
  if (std::isnan(integral)) return 0;
  if (integral >= kTop) return std::numeric_limits<long>::max();
  if (integral <= kBottom) return std::numeric_limits<long>::min();
  return static_cast<long>(integral);
}

long RoundHalfEven(double value) { return ToLong(std::nearbyint(value)); }

long FloorToLong(double value) { return ToLong(std::floor(value)); }

// ----------------------------------------------------------------- fields

std::string PadRight(std::string_view text, size_t width) {
  std::string s(text.substr(0, std::min(text.size(), width)));
  s.resize(width, ' ');
  return s;
}

std::string PadLeft(std::string_view text, size_t width) {
  if (text.size() >= width) return std::string(text.substr(0, width));
  return std::string(width - text.size(), ' ') + std::string(text);
}

std::string TrimLeft(std::string_view text) {
  size_t b = 0;
  while (b < text.size() && IsBlank(text[b])) ++b;
  return std::string(text.substr(b));
}

std::string TrimRight(std::string_view text) {
  size_t e = text.size();
  while (e > 0 && IsBlank(text[e - 1])) --e;
  return std::string(text.substr(0, e));
}

std::string Trim(std::string_view text) { return TrimLeft(TrimRight(text)); }

std::string ToUpper(std::string_view text) {
  std::string s(text);
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// ----------------------------------------------------------------- writer

LineWriter& LineWriter::Text(std::string_view text) {
  out_.append(text);
  out_.append("\r\n");
  return *this;
}

LineWriter& LineWriter::Number(double value) { return Text(NumberField(value)); }

LineWriter& LineWriter::Integer(long value) { return Text(IntegerField(value)); }

LineWriter& LineWriter::Raw(std::string_view bytes) {
  out_.append(bytes);
  return *this;
}


std::vector<std::string> SplitLines(std::string_view content) {
  std::vector<std::string> lines;
  size_t p = 0;
  while (p < content.size()) {
    size_t e = content.find_first_of("\r\n", p);
    if (e == std::string_view::npos) {
      lines.emplace_back(content.substr(p));
      break;
    }
    lines.emplace_back(content.substr(p, e - p));
    p = e;
    if (content[p] == '\r') ++p;
    if (p < content.size() && content[p] == '\n') ++p;
  }
  return lines;
}

bool NextLine(std::istream& in, std::string& line) {
  line.clear();
  std::streambuf* buf = in.rdbuf();
  if (buf == nullptr) return false;
  bool any = false;
  for (int c = buf->sbumpc(); c != std::char_traits<char>::eof(); c = buf->sbumpc()) {
    any = true;
    if (c == '\n') return true;
    if (c == '\r') {
      if (buf->sgetc() == '\n') buf->sbumpc();
      return true;
    }
    line += static_cast<char>(c);
  }
  in.setstate(std::ios::eofbit);
  return any;
}

std::string ItemOfLine(std::string_view line, const std::string& name) {
  if (Trim(line).empty()) return std::string();
  return ItemReader(std::string(line), name).Text();
}

std::string UpToEndMark(std::string content) {
  const size_t eof = content.find('\x1a');
  if (eof != std::string::npos) content.resize(eof);
  return content;
}

std::string AsOneLine(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == '\r' || c == '\n' || c == '\x1a') c = ' ';
  return out;
}

std::string InFolder(std::string_view folder, std::string_view name) {
  if (folder.empty() || folder == ".") return std::string(name);
  std::string out(folder);
  if (out.back() != '/') out += '/';
  out += name;
  return out;
}

std::string ItemTextForm(std::string_view text) {
  std::string out = AsOneLine(text);
  // A quote inside a text that needs none stays (the reader keeps it); a
  // text wholly in quotes, as a path with blanks is often typed
  // ("C:\Program Files\x.exe"), is written as it stands and reads back as
  // what its quotes hold.
  if (out.size() >= 2 && out.front() == '"' && out.find('"', 1) == out.size() - 1) return out;
  const bool needsQuotes = !out.empty() && (out.find(',') != std::string::npos || IsBlank(out.front()) ||
                                            IsBlank(out.back()) || out.front() == '"');
  if (!needsQuotes) return out;
  std::replace(out.begin(), out.end(), '"', '\'');
  return "\"" + out + "\"";
}

}  // namespace hs
