// finder: the browser search of BRFIND, our stand-in for the suite's
// browser finder.
//
// Owns: reading the kind of browser wanted from FINDBROW.DAT, looking for
// an installed browser of that family along a search path, writing its
// full path to NETSPATH.DAT or IEPATH.DAT, and setting the first-run flag
// of MISC.DAT back to 0 so that the chart program imports the new path at
// its next start (the only place it reads these files).
// Does not own: the file formats (textfile/textio.h, suite/tables.h), starting
// the chart program again (main.cpp).
// Depends on: hs_textio.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace hs::brfind {

// The two families the chart program's HTML options ask for. Netscape
// stands for the Mozilla line of browsers, Internet Explorer for the
// Chromium line: those are what today's machines carry.
enum class Family { kNetscape, kExplorer };

// FINDBROW.DAT's one line: "MS INTERNET EXPLORER" (any text naming
// EXPLORER) is kExplorer; anything else, and no file, kNetscape.
Family FamilyWanted(std::string_view findbrowContent);

// The executables that count for a family, in order of preference, and
// the file its path goes to.
const std::vector<std::string>& BrowserNames(Family family);
const char* PathFileOf(Family family);  // "NETSPATH.DAT" or "IEPATH.DAT"

// The first executable of `names` found along searchPath (folders joined
// with ":"), every folder tried for a name before the next name; "" when
// none is found.
std::string FindOnPath(const std::vector<std::string>& names, std::string_view searchPath);

struct FinderResult {
  Family family = Family::kNetscape;
  std::string found;         // full path of the browser; "" when none
  bool written = false;      // the path file was written
  bool importAsked = false;  // MISC.DAT's first-run flag was set to 0
};

// The whole search in folder dir: FINDBROW.DAT, the search along
// searchPath, the path file (written only when a browser was found; a path
// holding a comma is written quoted so that it reads back as one item),
// and MISC.DAT with its first value 0 and the other three unchanged (only
// after the path file was written, and only when MISC.DAT can be read).
// Says what it did on out, one line each.
FinderResult RunFinder(const std::string& dir, std::string_view searchPath, std::ostream& out);

}  // namespace hs::brfind
