#include "texture_picker.h"

#include "chart_browser.h"
#include "menus.h"
#include "textio.h"

namespace hs {

bool RunTexturePicker(ScreenLayer& screen, RunState& state) {
  const FileListing textures = ListFiles(state.dataDir, kTexturePattern, kMaxTextures);
  const int n = std::min(textures.Count(), kMaxTextures);
  int s = 0;
  bool chosen = false;
  MenuPosition& remembered = state.menus.positions[kTexturePickerMenu];
  if (remembered.selection < 1) remembered.selection = 1;
  for (bool done = false; !done;) {
    // The chart browser's set page over the names (no scheme of its own).
    Menu menu = ColumnMenu(kTexturePickerMenu, "BKGD TEXTURE " + std::to_string(s / kSetSize + 1), 0, 50, 19);
    menu.helpTopic = "BKGD TEXTURE";
    const auto name = [&textures](int e) -> std::optional<std::string> { return textures.names[static_cast<size_t>(e)]; };
    for (const std::string& item : SetItems(s, n, name, true)) menu.items.push_back({item, "", ""});
    DrawBrowserColumn(screen, state.menus);
    // The picker's own tone of attribute 4, set after any scheme.
    screen.SetPalette(4, 17, 15, 24);
    const MenuResult r = RunMenu(screen, state.menus, menu);
    const std::string key = r.outcome == MenuOutcome::kKey ? r.key.key : "";
    if (const int step = SetPagingStep(r)) {
      s = SteppedSetStart(s, n, step);
    } else if (r.outcome == MenuOutcome::kChosen) {
      // A blank item past the end of the list is an empty name: no texture.
      const int e = s + r.choice;
      state.settings.TEXTR = e <= n ? textures.names[static_cast<size_t>(e)] : "";
      chosen = true;
      done = true;
    } else if (r.outcome == MenuOutcome::kCancelled || key == "q" || key == "Q") {
      done = true;
    }
    // x or X (and any other key): the menu is drawn again.
  }
  SetMenuScheme(screen, 20);
  return chosen;
}

}  // namespace hs
