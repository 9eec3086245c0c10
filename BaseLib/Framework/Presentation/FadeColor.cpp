/*
 * Fades graphics by rewriting their alpha each frame from a recorded table of original colours.
 * SetGraphics fills that table, Fade and Cancel write it back, and Update scales it by the share
 * of time left. Fade therefore has an effect only on graphics recorded beforehand.
 */
#include "BaseLib/Framework/Presentation/FadeColor.h"

#include <algorithm>

#include "Engine/Core/Time.h"
#include "Engine/Math/Mathf.h"

namespace Vunel::BaseLib::Framework {

void FadeColor::SetGraphics(std::vector<Engine::Ref<Engine::Graphic>> graphics) {
    m_Graphics = std::move(graphics);
    InitGraphicsOriginal(m_Graphics);
}

void FadeColor::InitGraphicsOriginal(const std::vector<Engine::Ref<Engine::Graphic>>& graphics) {
    m_GraphicsOriginal.clear();
    for (const auto& graphic : graphics) {
        Engine::Graphic* live = graphic.Get();
        if (!live) continue;
        const bool known = std::any_of(m_GraphicsOriginal.begin(), m_GraphicsOriginal.end(),
                                       [&](const auto& entry) { return entry.first == graphic; });
        if (!known) m_GraphicsOriginal.emplace_back(graphic, live->GetColor());
    }
}

void FadeColor::Fade(float timeLimit) {
    // Written as a negation so that NaN is refused too; Update divides by this limit.
    if (!(timeLimit > 0.0f)) return;
    m_CanFade = false;
    RestoreColor();
    m_Duration = 0.0f;
    m_TimeLimit = timeLimit;
    m_CanFade = true;
}

void FadeColor::Cancel() {
    m_CanFade = false;
    RestoreColor();
}

void FadeColor::Update() {
    if (!m_CanFade) return;
    // Drawn before the time is added, so the first frame shows full colours. With a limit of 2 and
    // 0.5 elapsed the ratio is 0.75.
    UpdateFadeColor(1.0f - Engine::Mathf::Clamp01(m_Duration / m_TimeLimit));
    m_Duration += Engine::Time::GetDeltaTime() * c_Speed;
}

void FadeColor::RestoreColor() {
    for (const auto& [graphic, color] : m_GraphicsOriginal)
        if (Engine::Graphic* live = graphic.Get()) live->SetColor(color);
}

void FadeColor::UpdateFadeColor(float ratio) {
    for (const auto& [graphic, color] : m_GraphicsOriginal) {
        if (Engine::Graphic* live = graphic.Get()) {
            Engine::Color faded = color;
            // Scaled from the recorded alpha, not the current one, so frames don't compound: 0.8
            // at ratio 0.75 gives 0.6.
            faded.a = color.a * ratio;
            live->SetColor(faded);
        }
    }
}

void ImageEx::Reset(Engine::Image* image, float alpha) {
    if (!image || alpha < 0.0f) return;
    // 51 gives 0.2; values above 255 are not capped here.
    image->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, alpha / 255.0f));
}

}  // namespace Vunel::BaseLib::Framework
