/*
 * Keeps the gift box's scale in step with the panel's visibility: enabling sets it at once, and
 * each later change seen in LateUpdate starts a tween.
 */
#include "Game/Scene/GiftBoxStage.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/TransformTweens.h"
#include "Game/Screens/UnpackPanel.h"

namespace Vunel::Game {

bool GiftBoxStage::PanelShown() const {
    const UnpackPanel* panel = Panel.Get();
    return panel && panel->GetGameObject()->IsActiveInHierarchy();
}

void GiftBoxStage::OnEnable() {
    // The end screen shows again: the box stands as its panel does, with nothing in flight.
    m_Tween.Kill();
    m_WasShown = PanelShown();
    if (Engine::Transform* box = Box.Get()) box->SetLocalScale(m_WasShown ? Engine::Vector3::One() : Engine::Vector3::Zero());
}

void GiftBoxStage::OnDisable() { m_Tween.Kill(); }

void GiftBoxStage::LateUpdate() {
    const bool shown = PanelShown();
    // Acts on changes only; otherwise the tween would restart every frame.
    if (shown == m_WasShown) return;
    m_WasShown = shown;
    Engine::Transform* box = Box.Get();
    if (!box) return;
    // If the panel flips mid-tween, the old tween must stop first, or two would drive the same
    // scale.
    m_Tween.Kill();
    m_Tween = shown ? Engine::Tweens::Scale(box, 1.0f, c_PopSeconds).SetEase(Engine::Ease::OutBack)
                    : Engine::Tweens::Scale(box, 0.0f, c_LeaveSeconds).SetEase(Engine::Ease::InBack);
    m_Tween.SetTarget(this);
}

}  // namespace Vunel::Game
