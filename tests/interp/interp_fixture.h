// A folder to run the interpretation in: the installed tables and
// settings, a chart analysed in report mode, an aspect finder over the
// chart's own longitudes, and helpers for work files and section files.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis.h"
#include "chart_fixtures.h"
#include "interp.h"
#include "settings.h"
#include "tables.h"

namespace hs::test {

// The installed file's content ("" when missing).
std::string InstalledFile(const std::string& name);
std::string ReadOrEmpty(const std::string& path);
// Compares actual with golden/name line by line (HS_REGENERATE_GOLDEN=1
// writes the file first).
void ExpectGolden(const std::string& name, const std::string& actual);
// INTP$ of the installed settings (the sections of the default method).
std::string InstalledSettingsINTP();
// CR LF lines joined into a file text.
std::string Lines(const std::vector<std::string>& lines);

class InterpFolder {
 public:
  InterpFolder();

  // The installed settings (PREF-CHT.DAT) with INTP$ set to every section
  // in code order, text output, explanations, texts and keywords on, the
  // output files off.
  Settings settings;
  SharedTables tables;  // AS1.DAT with the pattern names
  InterpretationJob job;

  const std::string& Dir() const { return dir_.Path(); }
  std::string File(const std::string& name) const { return dir_.File(name); }
  void Put(const std::string& name, const std::string& content) const;
  void CopyInstalled(const std::string& name) const;
  // Every installed section text file.
  void CopyAllSections() const;

  // Runs the analysis of chart in report mode into the folder (from the
  // installed XD-DATA.DAT) and keeps the chart for the aspect finder.
  void Analyse(const AnalysisInput& chart);
  // The orbs the aspect finder uses (hundredths, kinds 1..14).
  std::array<int, kAspectKinds + 1> orbs{};
  AspectFinder Finder() const;

  std::string WorkText() const;
  InterpretationText Text(std::string_view work) const;
  static std::string AllSectionsINTP();

 private:
  TempDir dir_;
  AnalysisInput chart_;
};

}  // namespace hs::test
