#include "analysis_view.h"

#include "analysis_screen.h"
#include "chart_cycle.h"
#include "commands.h"
#include "chart_screen.h"
#include "report.h"
#include "report_screen.h"

namespace hs {

AnalysisInput AnalysisInputFrom(const RunState& state) { return AnalysisInputOf(ReportInputOf(state)); }

void FindAnalysisAspects(RunState& state) {
  Settings& s = state.settings;
  s.ORB_SORT = 1;
  const int PLAC = s.PLAC, TYPEC = s.TYPEC;
  s.PLAC = 0;
  s.TYPEC = 0;
  FindChartAspects(state);
  s.PLAC = PLAC;
  s.TYPEC = TYPEC;
}

std::string RunAnalysisView(ScreenLayer& screen, GlyphLibrary& glyphs, RunState& state) {
  Settings& s = state.settings;
  const bool byOrbBefore = s.ORB_SORT == 1;
  s.AD1 = 6;
  s.HCUSP = 0;
  FindAnalysisAspects(state);
  if (state.tables.PatternNames[1].empty()) {
    try {
      LoadPatternNames(DataPath(state, "AS1.DAT"), state.tables);
    } catch (const FileError&) {
      // The pattern list then shows no names; AS1.DAT was read at start-up.
    }
  }
  const AnalysisInput in = AnalysisInputFrom(state);
  AnalysisPlace place{state.analysisPage, state.analysisItem};
  const AnalysisScreenResult r = RunAnalysisScreen(screen, state.menus, glyphs, ChartScreenView(state), in,
                                                   AnalysisPathsIn(state.dataDir), in.HM > 0, place);
  state.analysisPage = place.page;
  state.analysisItem = place.item;
  s.AD1 = ListModeOf(s);
  FindChartAspects(state);
  // The analysis finds the aspects by orb, and the list stays so: the
  // chart screen says why its order changed.
  if (!byOrbBefore && s.ORB_SORT == 1) state.message = kOrbSortAfterAnalysisLine;
  return r.end == AnalysisScreenEnd::kChartKey ? r.key : std::string();
}

}  // namespace hs
