// PNG export of the frame through the palette (screenshots, test pictures).
#include "picture.h"
#include "screen_layer.h"

namespace hs {

bool WritePng(const ScreenLayer& screen, const std::string& path) {
  return WritePicturePng(CaptureScreenArea(screen, {0, 0, kScreenWidth, kScreenHeight}), path, 1, true, Durability::kRemade);
}

}  // namespace hs
