#pragma once

#include "BaseLib/Framework/Business/BannerStop.h"

namespace Vunel::BaseLib::Framework::Business {

// A stop line at a UI element, measured through the canvas on the root of its hierarchy: an
// overlay canvas's world space is screen pixels; a camera canvas goes through its camera. No
// canvas, a camera canvas without a camera or a world-space canvas: no line.
//
// The canvases are laid out before the element is read: the hub measures at the first frame,
// before anything has drawn the canvas (which is when its layout would otherwise be made), and
// an element not yet placed in its canvas lies nowhere near its line.
class UIBannerStop final : public BannerStop {
public:
    float GetScreenY() override;
};

}  // namespace Vunel::BaseLib::Framework::Business
