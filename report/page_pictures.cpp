// The pictures an HTML report names, put beside it.
#include <algorithm>
#include <filesystem>

#include "report.h"
#include "textio.h"

namespace hs {

namespace {

// The text of an attribute value as the page escaped it (EscapeHtml).
std::string Unescaped(std::string_view text) {
  // Unescaped is a single pass and never looks again at what it has put out. "&amp;lt;" becomes
  // "&lt;": the first five characters give "&", then "lt;" is copied as it stands.
  static constexpr std::pair<std::string_view, char> kEntities[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}};
  std::string out;
  for (size_t i = 0; i < text.size();) {
    bool replaced = false;
    for (const auto& [entity, c] : kEntities)
      if (text.substr(i, entity.size()) == entity) {
        out += c;
        i += entity.size();
        replaced = true;
        break;
      }
    // An "&" that begins none of the five references is kept as plain text.
    if (!replaced) out += text[i++];
  }
  return out;
}

// Such a name is joined to both the source and the target folder, so it must not lead out of
// either.
bool Beside(std::string_view name) {
  return !name.empty() && name.find_first_of("/\\:") == std::string_view::npos && name != "." && name != "..";
}

// Compares the folders themselves, not their spelling. With an error code passed, a folder that
// cannot be looked up gives false rather than an exception.
bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a.empty() ? "." : a, b.empty() ? "." : b, ec);
}

}  // namespace

std::vector<std::string> PagePictures(std::string_view page) {
  std::vector<std::string> names;
  for (const std::string_view attribute : {std::string_view("SRC=\""), std::string_view("BACKGROUND=\"")}) {
    for (size_t at = page.find(attribute); at != std::string_view::npos; at = page.find(attribute, at + 1)) {
      const size_t from = at + attribute.size();
      // EscapeHtml turns quotes inside a value into references, so the next plain quote is the
      // value's end.
      const size_t end = page.find('"', from);
      if (end == std::string_view::npos) break;
      std::string name = Unescaped(page.substr(from, end - from));
      if (Beside(name) && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
  }
  return names;
}

std::vector<std::string> CopyPagePictures(std::string_view page, const std::string& from, const std::string& to,
                                          std::set<std::string>& copied) {
  std::vector<std::string> problems;
  if (SameFolder(from, to)) return problems;
  for (const std::string& name : PagePictures(page)) {
    // The name is entered before the picture is read, so a missing picture is reported once for
    // all pages sharing `copied`.
    if (!copied.insert(name).second) continue;
    const auto picture = ReadWholeFile(InFolder(from, name));
    if (!picture) {
      problems.push_back("Picture not found: " + InFolder(from, name));
      continue;
    }
    if (const FileOutcome written = WriteRemadeFile(InFolder(to, name), *picture); !written)
      problems.push_back(written.message);
  }
  return problems;
}

}  // namespace hs
