#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Image.h"

namespace Vunel::BaseLib::Framework::Reusability {

// One tween of one image, created paused on unscaled time: it ignores the game's time scale but
// not the tween library's global one (the game pause stops it too). Auto-kill is left at the
// library's default (on), so a finished one-shot is gone. A null image makes no tween, and
// Play and Stop then do nothing.
class TweenImage {
public:
    virtual ~TweenImage() = default;

    // Restarts from the start, delay included.
    void Play();
    // Pauses; with autoKill also kills the tween without completing it.
    void Stop(bool autoKill);

    Engine::Tween Tweener;

protected:
    TweenImage(Engine::Image* image, float duration) : b_Image(image), br_Duration(duration) {}
    // The subclass constructor calls this: it runs CreateTweener, then pauses and unscales.
    void Init();
    virtual void CreateTweener() = 0;

    Engine::Ref<Engine::Image> b_Image;
    const float br_Duration;
};

// Fades the image's alpha to 0 in 0.4 s, InQuart.
class FadeImage final : public TweenImage {
public:
    explicit FadeImage(Engine::Image* image) : TweenImage(image, 0.4f) { Init(); }

protected:
    void CreateTweener() override;
};

// Pulses the hand: its scale to 0.8 in 0.8 s, OutQuart, over and over.
class TapImage final : public TweenImage {
public:
    static constexpr float c_EndScale = 0.8f;

    explicit TapImage(Engine::Image* handImage) : TweenImage(handImage, 0.8f) { Init(); }

protected:
    void CreateTweener() override;
};

}  // namespace Vunel::BaseLib::Framework::Reusability
