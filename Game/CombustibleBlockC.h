/*
 * Connects a combustible block's scene object to its model: the model is built on the block's
 * transform, and calls are passed on only once it exists.
 */
#pragma once

#include <functional>
#include <memory>

#include "Game/BlockC.h"
#include "Game/CombustibleBlockM.h"

namespace Vunel::Game {

class CombustibleBlockC final : public BlockC<CombustibleBlockM> {
public:
    void InitModel() override {
        // A second call keeps the existing model, and with it the row, state and callbacks it
        // holds.
        if (!b_Model) b_Model = std::make_unique<CombustibleBlockM>(GetTransform());
    }

    void SetSprite(std::shared_ptr<Engine::Sprite> giftBoxSprite, std::shared_ptr<Engine::Sprite> iceCreamSprite) {
        // Both sprites are needed; if either is missing, neither is changed.
        if (b_Model && SpriteRenderer && giftBoxSprite && iceCreamSprite)
            b_Model->SetSprite(SpriteRenderer.Get(), std::move(giftBoxSprite), std::move(iceCreamSprite));
    }
    void Suck(int offset, int count, Engine::Vector3 endPos) {
        if (b_Model) b_Model->Suck(offset, count, endPos);
    }
    // The callback is dropped once owner is destroyed.
    void SetGroupBurnedEvent(Engine::Object* owner, std::function<void()> callback) {
        if (callback && b_Model) b_Model->Burned.Add(owner, std::move(callback));
    }
};

}  // namespace Vunel::Game
