#include "Engine/Render/Screen.h"

namespace Engine {

namespace {

struct State {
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

}  // namespace

int Screen::GetWidth() { return S().width; }
int Screen::GetHeight() { return S().height; }

ScreenOrientation Screen::GetOrientation() {
    const State& s = S();
    if (s.orientation != ScreenOrientation::AutoRotation) return s.orientation;
    const bool tall = s.height >= s.width;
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
    if (width == s.width && height == s.height) return;
    s.width = width;
    s.height = height;
    Resized.Raise(width, height);
}

void Screen::ResetForTests() {
    S() = State();
    Resized.Clear();
}

}  // namespace Engine
