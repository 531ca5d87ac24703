// textio: the shared text-file conventions of every data file of the suite.
//
// Owns: the item reader (comma / line-end separated items, quoted texts,
// numeric items), the numeric line form (" 5 ", "-2.5 ", " .5 "), CR LF
// lines, fixed-width fields, round half to even, floor, and the
// durability policy: how every file is written whole (temporary file,
// rename, and for the user's own files the flushes to the disk).
// Does not own: any particular file format (each subsystem has its own).
// Depends on: the C++ standard library only.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hs {

// A fatal file error. what() is the one-line message shown to the user,
// for example "File not found: AS1.DAT".
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] void ThrowNotFound(const std::string& file);
[[noreturn]] void ThrowPastEnd(const std::string& file);

// Whole-file helpers. ReadWholeFile gives nullopt when the file cannot be
// read (missing or not). FileSize gives -1 for a missing file.
std::optional<std::string> ReadWholeFile(const std::string& path);
long long FileSize(const std::string& path);
bool FileExists(const std::string& path);

// The outcome of reading, writing or changing a file: done, or the one-line
// message naming the file ("Cannot read N1.TXT: Permission denied").
struct FileOutcome {
  std::string message;  // empty when done
  explicit operator bool() const { return message.empty(); }
};

// A file read before it is changed. Only a file that does not exist may be
// taken as empty: any other failure (no read permission, an I/O error, a
// folder in its place) is kFailed, and the change must stop.
struct FileRead {
  enum class Status { kRead, kMissing, kFailed };
  Status status = Status::kMissing;
  std::string content;  // the bytes when kRead; empty otherwise
  std::string message;  // "Cannot read N1.TXT: ..." when kFailed
  bool Failed() const { return status == Status::kFailed; }
};
FileRead ReadFileForChange(const std::string& path);

// The suite's durability policy: every file written whole goes to its
// temporary file (TemporaryOf) and is renamed over the old one, so an
// interrupted write leaves either the old file or the new one. Two forms:
//  - WriteDurableFile, for the files the user cannot make again (chart
//    lists, settings, state files, saved pictures): the temporary file is
//    flushed to the disk before the rename and the folder after it, so a
//    power cut cannot take the new file back;
//  - WriteRemadeFile, for the files the program makes again from those
//    (XD-DATA.DAT, PATTERN.DAT, INTERP.DAT, report work files, the reports
//    and pictures hsreport writes in a batch): replaced atomically, not
//    flushed one by one. A batch flushes its output once at its end
//    (SyncFolderContents).
// Both give the message naming the file when the write fails ("Cannot
// write PATH.DAT: No space left on device") and leave the old file.
enum class Durability { kDurable, kRemade };
FileOutcome WriteDurableFile(const std::string& path, std::string_view content);
FileOutcome WriteRemadeFile(const std::string& path, std::string_view content);
FileOutcome WriteFileAs(Durability durability, const std::string& path, std::string_view content);

// The temporary file a write of path goes through: "path.tmp".
std::string TemporaryOf(const std::string& path);
// True when name (a bare file name) is the temporary file of a file named
// for the suite: upper-case letters, digits, "-", "_" and "!", a point and
// one of the suite's extensions (DAT, TXT, HTM, PCX, PNG, GIF), then ".tmp".
bool IsSuiteTemporaryName(std::string_view name);

// Flushes to the disk everything written in the file system of folder, then
// the folder itself: the one flush at the end of a batch of remade files.
FileOutcome SyncFolderContents(const std::string& folder);

// Several files the user cannot make again, replaced together: Commit
// writes every one to its temporary file (flushed to the disk) first, and
// renames them into place only when all of them are complete, so a full
// disk or a read-only folder changes none of them; then it flushes the
// folders. Returns the message of the first failure.
class FileBatch {
 public:
  void Add(std::string path, std::string content);
  FileOutcome Commit() const;
  bool Empty() const { return files_.empty(); }

 private:
  std::vector<std::pair<std::string, std::string>> files_;
};

// Reads a text file item by item, as every data file of the suite is read.
//  - leading blanks (spaces, tabs) are skipped; an empty line is an empty
//    item, so line-per-value files stay in step;
//  - an unquoted item ends at a comma or the line end and loses its
//    trailing blanks;
//  - a quoted item ends at its closing quote; what follows up to the next
//    comma or line end is dropped;
//  - a numeric item is the number at the start of the item, 0 if none.
// Reading past the last item throws FileError("Input past end of file: N").
class ItemReader {
 public:
  // Opens the file; throws FileError("File not found: N") when missing.
  static ItemReader Open(const std::string& path);
  // Opens the file; nullopt when missing.
  static std::optional<ItemReader> TryOpen(const std::string& path);
  ItemReader(std::string content, std::string name);

  // True when no further item is left (only blanks and line ends remain).
  bool AtEnd() const;
  // True when the read position is at the very end of the data.
  bool AtEof() const { return pos_ >= data_.size(); }

  std::string Text();
  double Number();
  // Number rounded to the nearest integer, halves to even.
  long Integer();
  // A whole line as it stands (without its CR LF); throws past the end.
  std::string Line();
  // Skips n items.
  void Skip(int n);

  const std::string& Name() const { return name_; }

 private:
  void SkipBlanks();
  std::string data_;
  std::string name_;
  size_t pos_ = 0;
};

// The numeric reading used by every reader: the decimal number at the start
// of text after leading blanks (sign, digits, point, exponent); 0 if none.
double ParseLeadingNumber(std::string_view text);
// True when an item holds a number at its start ("1", "-2", ".5"); junk
// and an empty item, which ParseLeadingNumber reads as 0, do not.
bool HoldsNumber(std::string_view item);

// Numeric line form of a single-precision value: "-" or " ", the digits
// (at most 7 significant, no "0" before the point below 1), one trailing
// blank. NumberField(0.5f) == " .5 ", NumberField(-3) == "-3 ".
std::string NumberField(double value);
// The same for a double-precision value (up to 16 significant digits).
std::string NumberFieldDouble(double value);
// The same for an integer, with all its digits: IntegerField(12345678) ==
// " 12345678 " (a single-precision field would round it to 7 digits).
std::string IntegerField(long value);
// The digits alone, without the sign blank and the trailing blank: ".5",
// "-271.83", "12". Used for the trimmed decimal fields of binary files.
std::string ShortDecimal(double value);

// Round half to even, floor, as the conventions define them. A value
// beyond the range of long gives the nearest end of the range, NaN 0.
long RoundHalfEven(double value);
long FloorToLong(double value);

// Fixed-width fields: a longer value is cut to the width.
std::string PadRight(std::string_view text, size_t width);  // left-aligned
std::string PadLeft(std::string_view text, size_t width);   // right-aligned
std::string Trim(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);
std::string ToUpper(std::string_view text);

// Builds a text file of CR LF lines.
class LineWriter {
 public:
  LineWriter& Text(std::string_view text);         // the text, CR LF
  LineWriter& Number(double value);                // NumberField, CR LF
  LineWriter& Integer(long value);                 // IntegerField, CR LF
  LineWriter& Raw(std::string_view bytes);         // as it stands
  const std::string& Content() const { return out_; }

 private:
  std::string out_;
};

// Splits a text file into its lines (CR LF or LF ends; a final line without
// an end counts as a line).
std::vector<std::string> SplitLines(std::string_view content);
// The next line of a stream of any length, by the same line ends; false at
// the end of the stream (a final line without an end counts as a line).
bool NextLine(std::istream& in, std::string& line);

// A blank as the item reader counts it: a space or a tab.
inline bool IsBlank(char c) noexcept { return c == ' ' || c == '\t'; }

// The first item of one line, as the shared item reader gives it; a line
// of blanks is an empty item. `name` names the file in a message.
std::string ItemOfLine(std::string_view line, const std::string& name);

// The text of a file up to a DOS end-of-file mark (^Z), which an editor of
// that era may leave after the last line; everything from it on is no text.
std::string UpToEndMark(std::string content);
// A text as one line of a file: CR and LF would split it and ^Z would end
// the file there, so each becomes a blank.
std::string AsOneLine(std::string_view text);
// The writing form of a text item, so that the item reader gives the text
// back: as it is, or in double quotes when it holds a comma, starts or ends
// with a blank or starts with a quote (a quote inside becomes an
// apostrophe); a text wholly in quotes stays as it is; line ends and ^Z
// become blanks (AsOneLine).
std::string ItemTextForm(std::string_view text);
// A file name in a folder: the bare name for "" or ".", else folder/name.
std::string InFolder(std::string_view folder, std::string_view name);

}  // namespace hs
