// exit_routine: the one way the chart program ends or hands over to
// another program of the suite.
//
// Owns: the order of the state files written on the way out (MISC.DAT with
// the suite token 0 on Quit, PATH.DAT with CPM(6) 1 on Quit, the Settings
// unless non-permanent, PNC.DAT) and the choice of the program run in this
// one's place (BRFIND, HSTEL again, CHARTIN) or the end with exit code 0.
// Does not own: the file formats (tables, path_state, settings), running a
// program (run_program; replaceable through RunState::runProgram).
// Depends on: run_state, tables, path_state, settings, run_program.
#pragma once

#include <functional>
#include <string>

#include "run_state.h"
#include "textio.h"

namespace hs {

// The programs of the suite the exit routine can hand over to.
inline constexpr const char* kChartEntryProgram = "CHARTIN";
inline constexpr const char* kBrowserFinderProgram = "BRFIND";
inline constexpr const char* kChartProgram = "HSTEL";
// Our script that opens REPORT.TXT in the user's editor and starts HSTEL
// again (the text report's fourth destination).
inline constexpr const char* kEditorBatchProgram = "RUNEDIT.BAT";

// The PATH.DAT image of the run: state.path with the live values put in
// (CPM(1..6), the chart mode code, the position of menu 15).
PathState PathForExit(const RunState& state);

// The house data written to PNC.DAT for the chart shown (HM 0 when no
// cusps were cast and drawn).
PncHouses HousesForExit(const RunState& state);

// Writes the state files: MISC.DAT (suite token 0 when state.quitFlag),
// PATH.DAT (CPM(6) 1 when quitting), the Settings (skipped when the
// non-permanent save flag is 1, or while settings not read cleanly are
// unchanged) and PNC.DAT (only when there is a current chart, so a damaged
// file is not overwritten by an empty one). They are written together
// (FileBatch): when one cannot be written (a full disk, a read-only
// folder) none of them changes, and the outcome names that file.
FileOutcome WriteExitFiles(RunState& state);

// The program the exit routine runs, "" when it ends the program: BRFIND
// when the browser search flag is set; else, when not quitting,
// RUNEDIT.BAT when the editor-batch flag is set or HSTEL when the restart
// flag is set; else "" when quitting; else CHARTIN.
std::string HandOverProgram(const RunState& state);

// What the user chooses when the files could not be written.
enum class SaveChoice { kRetry, kLeaveUnsaved };
// Shown the one-line message naming the file that could not be written.
using SaveFailed = std::function<SaveChoice(const std::string& message)>;
// The exit code of a program that ends without having saved.
inline constexpr int kExitUnsaved = 1;

// The whole exit routine: the files, then the hand-over. When the files
// cannot be written, saveFailed is asked (none: leave unsaved); on
// kRetry they are written again, on kLeaveUnsaved the program ends with
// kExitUnsaved, without a hand-over, its files as they were. With the
// default runner a hand-over does not return; a program that cannot be
// found throws FileError("File not found: CHARTIN") after all files are
// written. Returns the exit code when the program ends (0 on Quit), and 0
// after a test runner that returned.
int RunExitRoutine(RunState& state, const SaveFailed& saveFailed = {});

}  // namespace hs
