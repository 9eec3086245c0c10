#pragma once

#include "Engine/Core/PlatformBackend.h"

namespace Engine {

// Platform backend for headless runs and tests: no window, no events, nothing shown; it only keeps
// the size it was opened with. Depends on nothing.
class HeadlessBackend final : public PlatformBackend {
public:
    bool Open(const WindowSettings& settings) override {
        m_Width = settings.width;
        m_Height = settings.height;
        return true;
    }
    void Close() override {}
    void PollEvents(std::vector<PlatformEvent>& /*out*/) override {}
    void PresentClear(const Color& /*colour*/) override {}
    int GetWidth() const override { return m_Width; }
    int GetHeight() const override { return m_Height; }

private:
    int m_Width = 0;
    int m_Height = 0;
};

}  // namespace Engine
