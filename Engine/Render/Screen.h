#pragma once

#include "Engine/Core/Event.h"

namespace Engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// The output the cameras draw to: its size in pixels and the orientation setting. The render
// layer sets the size from its backend before each frame is drawn (and raises Resized when it
// changed); the desktop has no sensor, so the reported orientation follows the window's shape
// when the setting is AutoRotation. Frame-loop thread only.
class Screen {
public:
    static int GetWidth();
    static int GetHeight();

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

    // (width, height) after a change of size.
    static constinit inline Event<int, int> Resized{"Screen.Resized"};

    // The render layer: the output's current size. Raises Resized when it differs.
    static void SetSize(int width, int height);
    // 540 x 960 portrait, all rotations allowed, no handlers. For tests.
    static void ResetForTests();
};

}  // namespace Engine
