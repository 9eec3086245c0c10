// Platform backend: one SDL2 window and its events (close, focus, minimise, resize, mouse and
// touch) translated into PlatformEvents. Limits: one window; only the left mouse button, and
// touches arrive as fingers (their mouse echo is dropped); a window that no renderer draws is
// paced at about 60 frames a second by the clear. Depends on SDL2's video subsystem, started on
// Open and stopped on Close.
#include "Engine/Core/Backends/SdlWindowBackend.h"

#include <SDL.h>

#include <string>

#include "Engine/Core/Log.h"

namespace Engine {

namespace {

// Open starts video and then creates the window, PollEvents drains SDL's queue through Translate,
// and Close undoes Open in reverse. Width and height start from the settings and then follow
// resize events. They are in window coordinates, as mouse positions are, and on a high-DPI display
// these can be fewer than the pixels.
class SdlWindowBackend final : public PlatformBackend {
public:
    // Close can run again after an explicit call because it resets both the window pointer and the
    // video flag.
    ~SdlWindowBackend() override { Close(); }

    bool Open(const WindowSettings& settings) override {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Debug::LogError(std::string("SDL video could not start: ") + SDL_GetError());
            return false;
        }
        // Set before the window is created, so the Close on the failure path below also stops the
        // video subsystem.
        m_VideoStarted = true;
        Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
        if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
        m_Window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    settings.width, settings.height, flags);
        if (!m_Window) {
            Debug::LogError(std::string("The window could not be created: ") + SDL_GetError());
            // The error text is read before Close, since further SDL calls could replace it.
            Close();
            return false;
        }
        m_Width = settings.width;
        m_Height = settings.height;
        // Starts the pacing clock, so the first PresentClear measures from the opening of the
        // window.
        m_LastPresent = NowSeconds();
        return true;
    }

    void SetIcon(int width, int height, const std::uint8_t* rgba) override {
        // Rows must be tightly packed, four bytes per pixel in R, G, B, A order: a 32-pixel-wide
        // icon has a pitch of 128 bytes.
        if (!m_Window || !rgba || width <= 0 || height <= 0) return;
        // SDL copies the pixels, so the surface may wrap the caller's memory.
        SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba), width, height, 32,
                                                               width * 4, SDL_PIXELFORMAT_RGBA32);
        if (!icon) return;
        SDL_SetWindowIcon(m_Window, icon);
        // Frees only the surface header; the pixels still belong to the caller.
        SDL_FreeSurface(icon);
    }

    void Close() override {
        // The window goes before the subsystem it depends on.
        if (m_Window) SDL_DestroyWindow(m_Window);
        m_Window = nullptr;
        // SDL counts subsystem starts, so the flag keeps this to one quit for a successful start
        // and leaves other users of video alone.
        if (m_VideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_VideoStarted = false;
    }

    void PollEvents(std::vector<PlatformEvent>& out) override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) Translate(e, out);
    }

    void WaitForEvents(double timeoutSeconds) override {
        // A null event pointer makes SDL leave the event in the queue, where the next PollEvents
        // finds it. A timeout of 0.25 waits at most 250 ms; without a window the call returns at
        // once.
        if (m_Window) SDL_WaitEventTimeout(nullptr, static_cast<int>(timeoutSeconds * 1000.0));
    }

    void PresentClear(const Color& colour) override {
        if (!m_Window) return;
        // The surface is fetched every frame: a resize replaces it.
        if (SDL_Surface* surface = SDL_GetWindowSurface(m_Window)) {
            const Color32 c = colour;
            // The colour is mapped to the surface's own pixel format, and its alpha is not used.
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, c.r, c.g, c.b));
            SDL_UpdateWindowSurface(m_Window);
        }
        // Nothing else paces a clear-only window: keep it near 60 frames a second.
        const double wait = 1.0 / 60.0 - (NowSeconds() - m_LastPresent);
        // If 10 ms have passed since the last present, about 6.67 ms remain of the 16.67 ms frame
        // and the delay is cut to 6 whole milliseconds. A frame that is already late does not
        // sleep.
        if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        // Read again after the delay, so time spent sleeping is not counted as work in the next
        // frame.
        m_LastPresent = NowSeconds();
    }

    // Seconds from SDL's high-resolution counter. Its starting point is arbitrary, so only
    // differences between two readings mean anything.
    static double NowSeconds() {
        return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
    }

    int GetWidth() const override { return m_Width; }
    int GetHeight() const override { return m_Height; }
    void* GetNativeWindow() const override { return m_Window; }

private:
    // Appends at most one PlatformEvent per SDL event. Cases that break reach the push at the end,
    // while those that return drop the event.
    void Translate(const SDL_Event& e, std::vector<PlatformEvent>& out) {
        PlatformEvent ev;
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                ev.type = PlatformEvent::Type::QuitRequested;
                break;
            // Going to the background and coming back share the minimise and restore events, so
            // callers handle both situations the same way.
            case SDL_APP_WILLENTERBACKGROUND:
                ev.type = PlatformEvent::Type::Minimised;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                ev.type = PlatformEvent::Type::Restored;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST: ev.type = PlatformEvent::Type::FocusLost; break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: ev.type = PlatformEvent::Type::FocusGained; break;
                    case SDL_WINDOWEVENT_MINIMIZED: ev.type = PlatformEvent::Type::Minimised; break;
                    case SDL_WINDOWEVENT_RESTORED: ev.type = PlatformEvent::Type::Restored; break;
                    // SDL sends this for every size change, whether made by the user or by code.
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        ev.type = PlatformEvent::Type::Resized;
                        // The cached size changes together with the event, so touches later in the
                        // queue are scaled by the new size.
                        m_Width = ev.width = e.window.data1;
                        m_Height = ev.height = e.window.data2;
                        break;
                    default: return;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches arrive again as finger events; their mouse echo is dropped.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
                ev.type = e.type == SDL_MOUSEBUTTONDOWN ? PlatformEvent::Type::PointerDown : PlatformEvent::Type::PointerUp;
                ev.x = static_cast<float>(e.button.x);
                ev.y = static_cast<float>(e.button.y);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) return;
                ev.type = PlatformEvent::Type::PointerMove;
                ev.x = static_cast<float>(e.motion.x);
                ev.y = static_cast<float>(e.motion.y);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
                ev.type = e.type == SDL_FINGERDOWN ? PlatformEvent::Type::PointerDown
                        : e.type == SDL_FINGERUP   ? PlatformEvent::Type::PointerUp
                                                   : PlatformEvent::Type::PointerMove;
                // SDL gives finger positions as fractions of the window: 0.5 across an 800-wide
                // window becomes 400, the same units as the mouse.
                ev.x = e.tfinger.x * static_cast<float>(m_Width);
                ev.y = e.tfinger.y * static_cast<float>(m_Height);
                // Finger 0 becomes pointer 1; mouse events leave the field at its default.
                ev.pointerId = static_cast<int>(e.tfinger.fingerId) + 1;
                break;
            default:
                return;
        }
        out.push_back(ev);
    }

    SDL_Window* m_Window = nullptr;
    bool m_VideoStarted = false;
    int m_Width = 0;
    int m_Height = 0;
    double m_LastPresent = 0.0;
};

}  // namespace

std::unique_ptr<PlatformBackend> CreateSdlWindowBackend() { return std::make_unique<SdlWindowBackend>(); }

}  // namespace Engine
