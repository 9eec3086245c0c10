#pragma once

#include <memory>

#include "Engine/Core/Event.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Game/BlockM.h"

namespace Vunel::Game {

// A gift box that dims as the fire reaches its row, turns into an ice-cream picture, and in the
// group's finale is sucked into the end block. It never becomes Burned.
class CombustibleBlockM final : public BlockM {
public:
    static constexpr float c_ScaleDuration = 0.3f;
    static constexpr float c_HalfScaleDuration = 0.15f;
    static constexpr float c_MoveDuration = 0.4f;

    // Raised by the last block of the finale only.
    Engine::Event<> Burned{"CombustibleBlockM.Burned"};

    explicit CombustibleBlockM(Engine::Transform* controllerTrans) : BlockM(controllerTrans) {}

    // Only with all three: remembers the renderer and the ice cream, shows the gift box.
    void SetSprite(Engine::SpriteRenderer* renderer, std::shared_ptr<Engine::Sprite> giftBoxSprite,
                   std::shared_ptr<Engine::Sprite> iceCreamSprite);
    // The finale of block `offset` of `count`, flying to endPos.
    void Suck(int offset, int count, Engine::Vector3 endPos);

    void Ignite(int offset) override;
    void OnIgniteBegin() override;
    void OnBurnBegin() override;

private:
    void SetAlpha(float alpha);

    Engine::Ref<Engine::SpriteRenderer> m_BlockSpriteRenderer;
    std::shared_ptr<Engine::Sprite> m_IceCreamSprite;
    bool m_IsLast = false;
};

}  // namespace Vunel::Game
