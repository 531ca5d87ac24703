// installed_files: the analysis files as the installation ships them.
//
// Owns: the contents of data/XD-DATA.DAT (blank cells, the three line
// labels the text report prints), data/XD-LIST.DAT (label groups 1, 5 and
// 9 of the analysis screen) and data/PATTERN.DAT (no pattern found).
// Does not own: the file layouts (analysis/analysis_file.h, analysis.h).
// Depends on: hs_analysis.
#pragma once

#include <string>

namespace hs {

std::string InstalledAnalysisFile();
std::string InstalledLabelFile();
std::string InstalledPatternFile();

}  // namespace hs
