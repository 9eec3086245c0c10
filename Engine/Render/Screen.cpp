/*
 * Works out which part of the output counts as the screen and reports changes of its size. SetSize
 * and SetWidestAspect store their input in one shared State and hand over to Refit, which derives
 * the width and left edge and raises Resized if the size differs. The orientation is computed on
 * each read from the stored size and the allowed flags.
 */
#include "Engine/Render/Screen.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/StateReset.h"

namespace Engine {

namespace {

struct State {
    int outputWidth = 540;
    int outputHeight = 960;
    float widestAspect = 0.0f;
    // The screen inside the output.
    int x = 0;
    int width = 540;
    int height = 960;
    ScreenOrientation orientation = ScreenOrientation::AutoRotation;
    bool portrait = true;
    bool portraitUpsideDown = true;
    bool landscapeLeft = true;
    bool landscapeRight = true;
};

State& S() {
    static State state;
    return state;
}

// The screen from the output and the widest aspect; Resized when its size changed.
void Refit() {
    State& s = S();
    int width = s.outputWidth;
    if (s.widestAspect > 0.0f && s.outputHeight > 0) {
        // Rounded up: a screen a fraction of a pixel narrower than the aspect would count as
        // narrower than the designed shape and be letterboxed as well.
        const double designed = std::ceil(static_cast<double>(s.outputHeight) * s.widestAspect - 1e-6);
        // An output of 1920 x 1080 with aspect 0.5625 gives 607.5, rounded up to 608. The min
        // leaves a narrower output whole, and the 1e-6 keeps a product a hair above a whole number
        // from gaining a pixel.
        width = std::min(width, static_cast<int>(designed));
    }
    // Set before the early return, because the screen can move without changing size: widening
    // that output to 2000 shifts x from 656 to 696.
    s.x = (s.outputWidth - width) / 2;
    if (width == s.width && s.outputHeight == s.height) return;
    s.width = width;
    s.height = s.outputHeight;
    Screen::Resized.Raise(s.width, s.height);
}

}  // namespace

int Screen::GetWidth() { return S().width; }
int Screen::GetHeight() { return S().height; }
int Screen::GetOutputWidth() { return S().outputWidth; }
int Screen::GetOutputHeight() { return S().outputHeight; }

Rect Screen::GetRectInOutput() {
    const State& s = S();
    return {static_cast<float>(s.x), 0.0f, static_cast<float>(s.width), static_cast<float>(s.height)};
}

float Screen::GetWidestAspect() { return S().widestAspect; }

void Screen::SetWidestAspect(float aspect) {
    // NaN, infinity, zero and negative values all mean no limit.
    S().widestAspect = std::isfinite(aspect) && aspect > 0.0f ? aspect : 0.0f;
    Refit();
}

ScreenOrientation Screen::GetOrientation() {
    const State& s = S();
    if (s.orientation != ScreenOrientation::AutoRotation) return s.orientation;
    const bool tall = s.height >= s.width;
    // A disallowed orientation is given only when its opposite is disallowed too: with both
    // portrait flags off, the answer is still Portrait.
    if (tall) return s.portrait || !s.portraitUpsideDown ? ScreenOrientation::Portrait : ScreenOrientation::PortraitUpsideDown;
    if (s.landscapeLeft || !s.landscapeRight) return ScreenOrientation::LandscapeLeft;
    return ScreenOrientation::LandscapeRight;
}

void Screen::SetOrientation(ScreenOrientation orientation) { S().orientation = orientation; }
ScreenOrientation Screen::GetOrientationSetting() { return S().orientation; }
bool Screen::GetAutorotateToPortrait() { return S().portrait; }
void Screen::SetAutorotateToPortrait(bool allowed) { S().portrait = allowed; }
bool Screen::GetAutorotateToPortraitUpsideDown() { return S().portraitUpsideDown; }
void Screen::SetAutorotateToPortraitUpsideDown(bool allowed) { S().portraitUpsideDown = allowed; }
bool Screen::GetAutorotateToLandscapeLeft() { return S().landscapeLeft; }
void Screen::SetAutorotateToLandscapeLeft(bool allowed) { S().landscapeLeft = allowed; }
bool Screen::GetAutorotateToLandscapeRight() { return S().landscapeRight; }
void Screen::SetAutorotateToLandscapeRight(bool allowed) { S().landscapeRight = allowed; }

void Screen::SetSize(int width, int height) {
    State& s = S();
    s.outputWidth = width;
    s.outputHeight = height;
    Refit();
}

namespace {
const StateReset c_Reset{ResetStage::Modules, [] {
    // Handlers are dropped without being told of the restored size.
    S() = State();
    Screen::Resized.Clear();
}};
}  // namespace

}  // namespace Engine
