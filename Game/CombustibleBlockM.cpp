/*
 * Drives one gift box through burning by overriding the hooks of the base block. Ignite marks it
 * burning and starts the base shake with the row offset; OnIgniteBegin dims and shows it, and
 * OnBurnBegin swaps in the ice cream that SetSprite stored earlier. Suck plays the closing flight,
 * whose last box raises Burned.
 */
#include "Game/CombustibleBlockM.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/TransformTweens.h"

namespace Vunel::Game {

void CombustibleBlockM::SetSprite(Engine::SpriteRenderer* renderer, std::shared_ptr<Engine::Sprite> giftBoxSprite,
                                  std::shared_ptr<Engine::Sprite> iceCreamSprite) {
    if (!renderer || !giftBoxSprite || !iceCreamSprite) return;
    m_BlockSpriteRenderer = renderer;
    m_IceCreamSprite = std::move(iceCreamSprite);
    renderer->SetSprite(std::move(giftBoxSprite));
}

void CombustibleBlockM::SetAlpha(float alpha) {
    Engine::SpriteRenderer* renderer = m_BlockSpriteRenderer.Get();
    if (!renderer) return;
    Engine::Color color = renderer->GetColor();
    color.a = alpha;
    renderer->SetColor(color);
}

void CombustibleBlockM::Ignite(int offset) {
    BurningState = Game::BurningState::Burning;
    StartIgniteShakeScale(offset);
}

void CombustibleBlockM::OnIgniteBegin() {
    SetAlpha(0.2f);
    // The group's lowest box was deactivated when built, so it has to be switched on here.
    if (Engine::Transform* trans = b_ControllerTrans.Get()) trans->GetGameObject()->SetActive(true);
}

void CombustibleBlockM::OnBurnBegin() {
    if (Engine::SpriteRenderer* renderer = m_BlockSpriteRenderer.Get(); renderer && m_IceCreamSprite)
        renderer->SetSprite(m_IceCreamSprite);
    if (Engine::Transform* trans = b_ControllerTrans.Get()) trans->SetLocalScale({0.94f, 0.94f, 0.94f});
    SetAlpha(1.0f);
}

// Start times grow with the offset. With count 3, box 2 shrinks from 0.3 s to 0.6 s, waits until
// 0.6 + 0.3 + 0.45 = 1.35 s, then flies for 0.4 s; box 0 takes off at 0.75 s, so flights follow
// one another 0.3 s apart.
void CombustibleBlockM::Suck(int offset, int count, Engine::Vector3 endPos) {
    if (count == offset + 1) m_IsLast = true;
    Engine::Transform* trans = b_ControllerTrans.Get();
    Engine::Sequence finale = Engine::Sequence::Create().SetTarget(trans);
    if (!trans) return;
    finale.Append(Engine::Tweens::Scale(trans, 0.3f, c_ScaleDuration)
                      .SetDelay(static_cast<float>(offset) * c_HalfScaleDuration)
                      .SetEase(Engine::Ease::InExpo));
    finale.Insert(static_cast<float>(offset) * c_ScaleDuration,
                  Engine::Tweens::Move(trans, endPos, c_MoveDuration)
                      .SetDelay(c_ScaleDuration + static_cast<float>(count) * c_HalfScaleDuration)
                      .SetEase(Engine::Ease::InOutQuart)
                      .OnStart([this, trans] {
                          if (Engine::SpriteRenderer* renderer = m_BlockSpriteRenderer.Get())
                              renderer->SetSortingOrder(renderer->GetSortingOrder() + 1);
                          Engine::Tweens::Scale(trans, 0.94f, c_HalfScaleDuration).SetEase(Engine::Ease::InQuart);
                          // Vanishing ends 0.25 + 0.3 = 0.55 s after take-off, later than the 0.4
                          // s move, so Burned comes after the box has arrived.
                          Engine::Tweens::Scale(trans, 0.0f, c_ScaleDuration)
                              .SetDelay(0.25f)
                              .SetEase(Engine::Ease::InCubic)
                              .OnComplete([this, trans] {
                                  trans->GetGameObject()->SetActive(false);
                                  if (m_IsLast) Burned.Raise();
                              });
                      }));
}

}  // namespace Vunel::Game
