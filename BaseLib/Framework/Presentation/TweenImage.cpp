/*
 * Creates an image's tween and drives it through the Tweener handle: Init has CreateTweener fill
 * that handle, and Play and Stop act on it afterwards.
 */
#include "BaseLib/Framework/Presentation/TweenImage.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/ValueTweens.h"

namespace Vunel::BaseLib::Framework::Reusability {

void TweenImage::Init() {
    if (!b_Image) return;
    // This virtual call runs during construction. It reaches the subclass version because the
    // final class's own constructor body calls Init; called from the base constructor, it would
    // hit the pure virtual.
    CreateTweener();
    Tweener.Pause().SetUnscaledTime(true);
}

void TweenImage::Play() { Tweener.Restart(true); }

void TweenImage::Stop(bool autoKill) {
    Tweener.Pause();
    if (autoKill) Tweener.Kill(false);
}

void FadeImage::CreateTweener() {
    Engine::Image* image = b_Image.Get();
    Tweener = Engine::Tweens::Alpha([image] { return image->GetColor(); },
                                    [image](Engine::Color c) { image->SetColor(c); }, 0.0f, br_Duration, image)
                  .SetEase(Engine::Ease::InQuart);
}

void TapImage::CreateTweener() {
    Tweener = Engine::Tweens::Scale(b_Image->GetTransform(), c_EndScale, br_Duration)
                  .Pause()
                  .SetEase(Engine::Ease::OutQuart)
                  .SetLoops(-1, Engine::LoopType::Restart);
}

}  // namespace Vunel::BaseLib::Framework::Reusability
