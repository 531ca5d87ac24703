// text437: the one-byte code page of the list files and the screen font
// (code page 437) against UTF-8 text from the atlas and exchange files.
//
// Owns: UTF-8 -> code page 437 with a readable fallback (the base letter of
// an accented Latin letter the code page lacks, "?" for anything else),
// code page 437 -> UTF-8, the folded ASCII form used to match place names,
// and upper case within the code page.
// Does not own: the code page's table itself (screen_layer.h).
// Depends on: screen_layer (Cp437ToUnicode, UnicodeToCp437).
#pragma once

#include <string>
#include <string_view>

namespace hs::chartin {

// Every character of the result is printable code page 437 (32..126,
// 128..254); control characters become blanks.
std::string Utf8ToCp437(std::string_view utf8);
std::string Cp437ToUtf8(std::string_view text);
// Lower-case ASCII letters and digits with accents removed ("Zürich",
// "ZÜRICH" in code page 437 -> "zurich"); other characters kept as blanks.
std::string FoldedUtf8(std::string_view utf8);
std::string FoldedCp437(std::string_view text);
// Upper case inside code page 437: ASCII letters, and the accented letters
// that have a capital there ("ü" -> "Ü"); the others become their plain
// capital ("ó" -> "O").
std::string UpperCp437(std::string_view text);

}  // namespace hs::chartin
