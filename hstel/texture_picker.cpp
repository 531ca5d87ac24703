#include "texture_picker.h"

#include "chart_browser.h"
#include "menus.h"
#include "textio.h"

namespace hs {

int LastTextureSetStart(int n) noexcept {
  const int last = ((n - 1) / kSetSize) * kSetSize;
  return last > 0 ? last : kSetSize;
}

TexturePage BuildTexturePage(const FileListing& textures, int s) {
  TexturePage page;
  page.title = "BKGD TEXTURE " + std::to_string(s / kSetSize + 1);
  const int n = std::min(textures.Count(), kMaxTextures);
  for (int k = 1; k <= kSetSize; ++k) {
    const int e = s + k;
    page.items.push_back(e <= n ? " " + textures.names[static_cast<size_t>(e)] + " " : std::string(17, ' '));
  }
  page.items.push_back(std::string(16, static_cast<char>(196)) + static_cast<char>(16));
  page.items.push_back(static_cast<char>(17) + std::string(16, static_cast<char>(196)));
  return page;
}

bool RunTexturePicker(ScreenLayer& screen, RunState& state) {
  const FileListing textures = ListFiles(state.dataDir, kTexturePattern, kMaxTextures);
  const int n = textures.Count();
  const int last = LastTextureSetStart(n);
  int s = 0;
  bool chosen = false;
  MenuPosition& remembered = state.menus.positions[kTexturePickerMenu];
  if (remembered.selection < 1) remembered.selection = 1;
  for (bool done = false; !done;) {
    const TexturePage page = BuildTexturePage(textures, s);
    Menu menu;
    menu.number = kTexturePickerMenu;
    menu.title = page.title;
    menu.helpTopic = "BKGD TEXTURE";
    menu.x = 488;
    menu.y = 50;
    menu.width = 144;
    menu.pitch = 19;
    menu.buttonHeight = 17;
    menu.titleFill = 4;
    menu.textColour = 15;
    menu.highlightColour = 0;
    for (const std::string& item : page.items) menu.items.push_back({item, "", ""});
    {
      PointerHidden hidden(screen);
      PanelLayout& p = state.menus.panel;
      PresetPanel(p, 480, 0, kScreenWidth - 481, kScreenHeight - 1, 3, 11, 4, 1);
      DrawPanel(screen, p);
    }
    // The picker's own tone of attribute 4, set after any scheme.
    screen.SetPalette(4, 17, 15, 24);
    const MenuResult r = RunMenu(screen, state.menus, menu);
    const bool next = (r.outcome == MenuOutcome::kChosen && r.choice == kSetSize + 1) || r.outcome == MenuOutcome::kRight;
    const bool previous =
        (r.outcome == MenuOutcome::kChosen && r.choice == kSetSize + 2) || r.outcome == MenuOutcome::kLeft;
    const std::string key = r.outcome == MenuOutcome::kKey ? r.key.key : "";
    if (next) {
      s = s + kSetSize > last ? 0 : s + kSetSize;
    } else if (previous) {
      s = s - kSetSize < 0 ? last : s - kSetSize;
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
