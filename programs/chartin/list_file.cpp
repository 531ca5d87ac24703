/*
 * Reads a chart list file into lines of equal length and writes such lines back as a whole file.
 * Reading accepts several line ends and record lengths, while writing gives one fixed form, so a
 * list that is read and saved comes out in that form.
 */
#include "list_file.h"

#include "chart_list.h"
#include "textio.h"

namespace hs::chartin {

ListLines ReadListLines(const std::string& path) {
  ListLines out;
  if (!FileExists(path)) return out;
  const auto content = ReadWholeFile(path);
  if (!content) {
    out.readable = false;
    return out;
  }
  const std::string& c = *content;
  // One CR LF anywhere settles it for the whole file: a lone CR or LF is then part of a record and
  // does not end it.
  const bool crlf = c.find("\r\n") != std::string::npos;
  size_t at = 0;
  while (at < c.size()) {
    size_t end;
    size_t next;
    if (crlf) {
      end = c.find("\r\n", at);
      next = end == std::string::npos ? c.size() : end + 2;
    } else {
      end = c.find_first_of("\r\n", at);
      next = end == std::string::npos ? c.size() : end + 1;
    }
    if (end == std::string::npos) end = c.size();
    std::string line = c.substr(at, end - at);
    at = next;
    if (!line.empty() && line.back() == '\x1a') line.pop_back();  // end-of-file mark
    if (line.empty()) continue;
    line = WithoutControls(line);
    // With CR LF a blank record keeps its place, so that the numbers of the records after it do
    // not shift.
    if (!crlf && Trim(line).empty()) continue;
    out.lines.push_back(PadRight(line.substr(0, kRecordChars), kRecordChars));
  }
  return out;
}

bool WriteListLines(const std::string& path, const std::vector<std::string>& lines) {
  std::string content;
  content.reserve(lines.size() * kRecordBytes);
  for (const std::string& l : lines) content += PadRight(std::string_view(l).substr(0, kRecordChars), kRecordChars) + "\r\n";
  return static_cast<bool>(WriteDurableFile(path, content));
}

}  // namespace hs::chartin
