#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Math/Rect.h"

namespace Engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// The screen the game draws to: its size in pixels and the orientation setting. The render
// layer sets the output's size from its backend before each frame is drawn; the desktop has no
// sensor, so the reported orientation follows the window's shape when the setting is
// AutoRotation. Frame-loop thread only.
//
// A phone's screen has the shape the game was made for; a desktop window has any. With a widest
// aspect set, an output wider than it is pillarboxed: the screen is the centred, full-height part
// of the output of that aspect, and what lies left and right of it stays black. Everything the
// game measures (cameras, canvases, banners) sees only the screen. An output as narrow or
// narrower is the screen, whole.
class Screen {
public:
    // The screen, in pixels.
    static int GetWidth();
    static int GetHeight();
    // The whole output (window or image), and where the screen lies in it (pixels, y from the
    // bottom edge).
    static int GetOutputWidth();
    static int GetOutputHeight();
    static Rect GetRectInOutput();

    // Width / height; 0 (the default) makes every output the screen.
    static float GetWidestAspect();
    static void SetWidestAspect(float aspect);

    // The orientation as set, or (AutoRotation) Portrait for a window at least as high as wide,
    // else LandscapeLeft when that is allowed.
    static ScreenOrientation GetOrientation();
    static void SetOrientation(ScreenOrientation orientation);
    // The setting itself, AutoRotation unresolved (letterboxing decides by the allowed flags).
    static ScreenOrientation GetOrientationSetting();
    static bool GetAutorotateToPortrait();
    static void SetAutorotateToPortrait(bool allowed);
    static bool GetAutorotateToPortraitUpsideDown();
    static void SetAutorotateToPortraitUpsideDown(bool allowed);
    static bool GetAutorotateToLandscapeLeft();
    static void SetAutorotateToLandscapeLeft(bool allowed);
    static bool GetAutorotateToLandscapeRight();
    static void SetAutorotateToLandscapeRight(bool allowed);

    // (width, height) of the screen after a change of its size.
    static constinit inline Event<int, int> Resized{"Screen.Resized"};

    // The render layer: the output's current size. Raises Resized when the screen's size changes.
    static void SetSize(int width, int height);
};

}  // namespace Engine
