#pragma once

#include <utility>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Color.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Image.h"

namespace Vunel::BaseLib::Framework {

// Fades a set of graphics from their recorded colours to transparent over a time limit on game
// time. The fade never ends by itself: past the limit the graphics stay transparent until
// Cancel (which restores the recorded colours), a new Fade or new Graphics.
class FadeColor : public Engine::Behaviour {
public:
    static constexpr float c_Speed = 1.0f;

    const std::vector<Engine::Ref<Engine::Graphic>>& GetGraphics() const { return m_Graphics; }
    // Records each graphic's current colour (a graphic listed twice is recorded once).
    void SetGraphics(std::vector<Engine::Ref<Engine::Graphic>> graphics);

    // Nothing unless timeLimit > 0; otherwise restores the colours and starts again.
    void Fade(float timeLimit);
    void Cancel();
    bool IsFading() const { return m_CanFade; }

    void Update() override;

private:
    void InitGraphicsOriginal(const std::vector<Engine::Ref<Engine::Graphic>>& graphics);
    void RestoreColor();
    void UpdateFadeColor(float ratio);

    std::vector<Engine::Ref<Engine::Graphic>> m_Graphics;
    std::vector<std::pair<Engine::Ref<Engine::Graphic>, Engine::Color>> m_GraphicsOriginal;
    bool m_CanFade = false;
    float m_TimeLimit = 0.0f;
    float m_Duration = 0.0f;
};

class ImageEx {
public:
    // White with alpha given on the 0..255 scale; nothing for a missing image or alpha < 0.
    static void Reset(Engine::Image* image, float alpha);
};

}  // namespace Vunel::BaseLib::Framework
