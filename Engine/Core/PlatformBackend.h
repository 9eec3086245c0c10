#pragma once

#include <cstdint>

#include <string>
#include <vector>

#include "Engine/Math/Color.h"

namespace Engine {

// What the platform reports to the frame loop (step 1). Pointer positions are window pixels
// with y measured from the top, as the window system gives them.
struct PlatformEvent {
    enum class Type {
        QuitRequested,  // the window's close button, or the system asking the app to end
        FocusLost,
        FocusGained,
        Minimised,
        Restored,
        Resized,
        PointerDown,
        PointerUp,
        PointerMove,
    };
    Type type = Type::QuitRequested;
    float x = 0.0f;
    float y = 0.0f;
    int pointerId = 0;  // 0 for the mouse, finger ids otherwise
    int width = 0;      // Resized
    int height = 0;
};

struct WindowSettings {
    int width = 540;
    int height = 960;
    std::string title;
    bool resizable = true;
};

// A window system (or none). One implementation per platform in its own file; no platform
// types cross this interface. Tests drive the application through a fake one.
class PlatformBackend {
public:
    virtual ~PlatformBackend() = default;

    // False (after logging why) when the window cannot be made.
    virtual bool Open(const WindowSettings& settings) = 0;
    virtual void Close() = 0;
    // Appends what happened since the last call.
    virtual void PollEvents(std::vector<PlatformEvent>& out) = 0;
    // Returns once something has happened or the time-out has passed (a window that is not drawn
    // would otherwise spin the frame loop). Without events to wait for, at once.
    virtual void WaitForEvents(double /*timeoutSeconds*/) {}
    // Shows a frame of the clear colour; used while no render layer draws.
    virtual void PresentClear(const Color& colour) = 0;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    // The platform's window object (an SDL_Window* for the SDL backend), for the render layer.
    virtual void* GetNativeWindow() const { return nullptr; }
    // The window's icon from tightly packed RGBA rows, top row first; nothing without a window.
    virtual void SetIcon(int /*width*/, int /*height*/, const std::uint8_t* /*rgba*/) {}
};

}  // namespace Engine
