// The chart program started on a fuzzed run folder: the installation files
// with some of them replaced, then a few keys on the chart screen and Quit.
// The input is a sequence of parts separated by a line "%%": part k
// replaces file k of kFiles (an empty part keeps the installed file); the
// part after the last file is the keys typed.
#include <filesystem>
#include <vector>

#include "fuzz_support.h"
#include "main_loop.h"
#include "typing_screen.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFiles[] = {"PNC.DAT", "PATH.DAT", "PREF-CHT.DAT", "MISC.DAT",    "AS1.DAT",
                                  "N1.TXT",  "N91.TXT",  "PS-ORBS.DAT",  "PREFCHT2.DAT", "NF-DTL.DAT",
                                  "XD-DATA.DAT", "ZGL20-1.DAT"};
constexpr size_t kFileCount = sizeof kFiles / sizeof kFiles[0];
constexpr size_t kMaxKeys = 40;

// The installed files, once: the small ones are copied into every run
// folder (the program writes them), the glyph files linked (it only reads
// them).
struct Template {
  std::vector<fs::path> copied, linked;
  Template() {
    for (const char* from : {HS_DATA_DIR, HS_GLYPH_DIR})
      for (const auto& e : fs::directory_iterator(from)) {
        if (!e.is_regular_file()) continue;
        const std::string n = e.path().filename().string();
        const bool glyph = n.rfind("ZGL", 0) == 0 || n.rfind("PGL", 0) == 0 || n.rfind("AGL", 0) == 0;
        (glyph ? linked : copied).push_back(e.path());
      }
  }
};

std::vector<std::string> Parts(std::string_view bytes) {
  std::vector<std::string> parts;
  const std::string_view mark = "\n%%\n";
  for (;;) {
    const size_t at = bytes.find(mark);
    parts.emplace_back(bytes.substr(0, at));
    if (at == std::string_view::npos) break;
    bytes.remove_prefix(at + mark.size());
  }
  return parts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > hs::fuzz::kMaxInput) return 0;
  static const Template installed;
  const fs::path run = fs::path(hs::fuzz::Folder()) / "run";
  std::error_code ec;
  fs::remove_all(run, ec);
  fs::create_directories(run);
  for (const fs::path& p : installed.copied) fs::copy_file(p, run / p.filename());
  for (const fs::path& p : installed.linked) fs::create_hard_link(p, run / p.filename(), ec);
  if (ec) ec.clear();
  for (const fs::path& p : installed.linked)
    if (!fs::exists(run / p.filename())) fs::copy_file(p, run / p.filename());
  // The suite is active, as after the logo program.
  hs::WriteRemadeFile((run / "MISC.DAT").string(), " 1 \r\n 0 \r\n 0 \r\n 1 \r\n");

  const std::vector<std::string> parts = Parts(hs::fuzz::Bytes(data, size));
  for (size_t k = 0; k < parts.size() && k < kFileCount; ++k) {
    if (parts[k].empty()) continue;
    fs::remove(run / kFiles[k], ec);  // a linked glyph file is replaced, not written through
    hs::WriteRemadeFile((run / kFiles[k]).string(), parts[k]);
  }
  hs::testing::TypingScreen screen;
  if (parts.size() > kFileCount) {
    const std::string& keys = parts[kFileCount];
    for (size_t i = 0; i < keys.size() && i < kMaxKeys; ++i) {
      if (keys[i] == '\0' && i + 1 < keys.size()) {
        screen.TypeExtended(static_cast<unsigned char>(keys[++i]));
      } else {
        screen.Type(std::string(1, keys[i]));
      }
    }
  }
  screen.Type("q");
  hs::RunState state;
  state.dataDir = run.string();
  state.runProgram = [](const std::string&, const std::string&) {};
  try {
    hs::RunChartProgramLoop(screen, state);
  } catch (const hs::FileError&) {
    // a one-line message naming the file, as the program ends with it
  } catch (const hs::ScriptEnded&) {
    // the keys ran out on a screen still waiting for more
  }
  return 0;
}
