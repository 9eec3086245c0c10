/*
 * Supplies the concrete tweens. While the object is being created, the base class calls SetUpData
 * to capture components and starting values, then SetUpTween to build b_Tweener from them, and its
 * EndSetUp configures the result. A SetUpTween that returns early leaves b_Tweener empty, and
 * EndSetUp then skips it. TweenAutoDestruct hangs on the Completed event of such a tween to remove
 * the whole object.
 */
#include "BaseLib/Framework/Presentation/ReusableTweens.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/ValueTweens.h"

namespace Vunel::BaseLib::Framework::Reusability {

void UIFadeTween::SetUpData() { m_Graphic = Engine::Ref<Engine::Graphic>(GetComponent<Engine::Graphic>()); }

void UIFadeTween::SetUpTween() {
    Engine::Graphic* graphic = m_Graphic.Get();
    if (!graphic || EndValue < 0.0f) return;
    b_Tweener = Engine::Tweens::Alpha([graphic] { return graphic->GetColor(); },
                                      [graphic](Engine::Color c) { graphic->SetColor(c); }, EndValue, Duration, graphic);
}

void UIImageFillTween::SetUpData() {
    m_Image = Engine::Ref<Engine::Image>(GetComponent<Engine::Image>());
    if (Engine::Image* image = m_Image.Get()) image->SetType(Engine::Image::Type::Filled);
}

void UIImageFillTween::SetUpTween() {
    Engine::Image* image = m_Image.Get();
    if (!image) return;
    b_Tweener = Engine::Tweens::Unit([image] { return image->GetFillAmount(); },
                                     [image](float v) { image->SetFillAmount(v); }, 0.0f, Duration, image);
}

void UIMoveTween::SetUpData() {
    m_LocalInitPos = GetTransform()->GetLocalPosition();
    // Only x and y shift: a start of (10, 20, 5) with an offset of (0, 100) gives (10, 120, 5).
    m_LocalTargetPos = {m_LocalInitPos.x + PixelOffset.x, m_LocalInitPos.y + PixelOffset.y, m_LocalInitPos.z};
}

void UIMoveTween::SetUpTween() {
    if (Duration < 0.0f) return;
    b_Tweener = Engine::Tweens::LocalMove(GetTransform(), m_LocalTargetPos, Duration);
    if (IsFrom) b_Tweener.SetFrom();
}

// Laps become degrees, so 2 laps on z give 720 and 1.5 give 540.
void UIRotateTween::SetUpData() { m_Rotate = LapsNumber * 360.0f; }

void UIRotateTween::SetUpTween() {
    if (Duration < 0.0f) return;
    b_Tweener = Engine::Tweens::LocalRotate(GetTransform(), m_Rotate, Duration, Engine::RotateMode::Additive);
}

// Captured before the tween exists, because both the tween's end value and the reset in
// OnCompleted derive from it.
void UIScaleTween::SetUpData() { m_InitLocalScale = GetTransform()->GetLocalScale(); }

void UIScaleTween::SetUpTween() {
    b_Tweener = Engine::Tweens::Scale(GetTransform(), m_InitLocalScale * ScaleRatio, Duration);
}

// Destruction is deferred to the end of the frame, so a handler that destroys the object
// leaves the transform writable here.
void UIScaleTween::OnCompleted() {
    UITween::OnCompleted();
    GetTransform()->SetLocalScale(m_InitLocalScale);
}

void MoveTween::SetUpTween() { b_Tweener = Engine::Tweens::Move(GetTransform(), EndPos, Duration); }

void ScaleTween::SetUpData() { m_InitLocalScale = GetTransform()->GetLocalScale(); }

void ScaleTween::SetUpTween() {
    b_Tweener = Engine::Tweens::Scale(GetTransform(), m_InitLocalScale * ScaleRatio, Duration);
}

void ScaleTween::OnCompleted() {
    // Listeners run first and still see the object at its scaled size; a scale they set themselves
    // is overwritten by the reset that follows.
    WorldTween::OnCompleted();
    GetTransform()->SetLocalScale(m_InitLocalScale);
}

void TweenAutoDestruct::Awake() {
    // Completed is a plain member of the tween component, so subscribing works whichever of the
    // two components wakes first.
    if (auto* tween = GetComponent<ReusableTween>()) tween->Completed.Add(this, &TweenAutoDestruct::OnTweenCompleted);
}

void TweenAutoDestruct::OnTweenCompleted() { Engine::Object::Destroy(GetGameObject()); }

}  // namespace Vunel::BaseLib::Framework::Reusability
