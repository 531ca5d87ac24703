#include "exit_routine.h"

#include "chart_cycle.h"
#include "run_program.h"
#include "settings.h"
#include "tables.h"
#include "textio.h"

namespace hs {

PathState PathForExit(const RunState& state) {
  PathState p = state.path;
  for (int k = 1; k <= 6; ++k) p.CPM[static_cast<size_t>(k)] = state.settings.CPM[static_cast<size_t>(k)];
  if (state.quitFlag) p.CPM[6] = 1;
  p.QX = state.settings.QX;
  const MenuPosition& m15 = state.menus.positions[15];
  if (m15.x != 0 || m15.y != 0) {
    p.menu15X = m15.x;
    p.menu15Y = m15.y;
  }
  return p;
}

PncHouses HousesForExit(const RunState& state) {
  PncHouses h;
  const Settings& s = state.settings;
  h.HM = state.housesShown ? s.HM : 0;
  h.HNM = s.HNM;
  h.ASCR = s.ASCR;
  h.wheelAngle = state.wheelAngle;
  h.secondAngle = state.secondAngle;
  return h;
}

FileOutcome WriteExitFiles(RunState& state) {
  FileBatch batch;
  // 1. MISC.DAT: the four values as they stand in the file (lines 2 and 3
  // are another program's); what start-up read when the file is gone.
  MiscValues misc = state.misc;
  try {
    misc = ReadMisc(DataPath(state, "MISC.DAT"));
  } catch (const FileError&) {
  }
  if (state.quitFlag) misc.suiteToken() = 0;
  batch.Add(DataPath(state, "MISC.DAT"), MiscFileText(misc));
  state.misc = misc;

  // 2. PATH.DAT.
  const PathState path = PathForExit(state);
  batch.Add(DataPath(state, kPathFile), PathFileText(path));
  state.path = path;
  state.settings.CPM[6] = static_cast<int>(path.CPM[6]);

  // 3. The Settings (nothing is written while the save is non-permanent).
  for (auto& [file, content] : SettingsFileImages(state.settings, SettingsFiles::In(state.dataDir),
                                                  static_cast<int>(state.path.nonPermanent)))
    batch.Add(file, content);

  // 4. PNC.DAT with the chart shown and what was computed for it.
  if (state.chartValid) {
    batch.Add(DataPath(state, kPncFile),
              PncFileText(state.charts[1], state.listPosition, state.settings.TMM, state.computed[1],
                          NatalAspects(state), HousesForExit(state)));
  }
  // All or none: a run that cannot save leaves the files of the last one.
  return batch.Commit();
}

namespace {

// The hand-overs in the order they are tested; the first that applies
// names the program ("" ends the program).
struct HandOver {
  bool (*applies)(const RunState&);
  const char* program;
};
constexpr HandOver kHandOvers[] = {
    {[](const RunState& s) { return s.browserSearchFlag; }, kBrowserFinderProgram},
    {[](const RunState& s) { return !s.quitFlag && s.editorBatchFlag; }, kEditorBatchProgram},
    {[](const RunState& s) { return !s.quitFlag && s.restartFlag; }, kChartProgram},
    {[](const RunState& s) { return s.quitFlag; }, ""},
    {[](const RunState&) { return true; }, kChartEntryProgram},
};

}  // namespace

std::string HandOverProgram(const RunState& state) {
  for (const HandOver& h : kHandOvers)
    if (h.applies(state)) return h.program;
  return kChartEntryProgram;
}

int RunExitRoutine(RunState& state, const SaveFailed& saveFailed) {
  for (;;) {
    const FileOutcome saved = WriteExitFiles(state);
    if (saved) break;
    if (!saveFailed || saveFailed(saved.message) == SaveChoice::kLeaveUnsaved) return kExitUnsaved;
  }
  const std::string program = HandOverProgram(state);
  if (program.empty()) return 0;
  if (program == kChartProgram) state.restartFlag = false;
  if (program == kEditorBatchProgram) state.editorBatchFlag = false;
  if (state.runProgram) {
    state.runProgram(state.dataDir, program);
    return 0;
  }
  RunInPlace(state.dataDir, program);
}

}  // namespace hs
