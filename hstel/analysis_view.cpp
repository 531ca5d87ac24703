#include "analysis_view.h"

#include "analysis_screen.h"
#include "chart_cycle.h"
#include "commands.h"
#include "chart_screen.h"

namespace hs {

AnalysisInput AnalysisInputFrom(const RunState& state) {
  const Settings& s = state.settings;
  AnalysisInput in;
  in.chart = state.charts[1];
  in.listName = state.listPosition.listName;
  in.listRecord = static_cast<int>(state.listPosition.recordNumber);
  in.computed = state.computed[1];
  in.aspects = state.aspects;
  in.ORB_SORT = s.ORB_SORT;
  in.ASPMX = s.ASPMX;
  in.ORBX = s.ORBX;
  // "4 Angles" and "Octo" stand as they are: the analysis passes them by.
  in.HM = state.housesShown || s.HM == 1 || s.HM == 2 ? s.HM : 0;
  in.ASMC = s.ASMC;
  return in;
}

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
                                                   AnalysisPathsIn(state.dataDir), state.housesShown, place);
  state.analysisPage = place.page;
  state.analysisItem = place.item;
  s.AD1 = ListModeOf(s);
  FindChartAspects(state);
  return r.end == AnalysisScreenEnd::kChartKey ? r.key : std::string();
}

}  // namespace hs
