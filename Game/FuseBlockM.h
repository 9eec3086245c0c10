#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/Ref.h"
#include "Game/BlockM.h"

namespace Vunel::Game {

class CountdownNumber;
class Phoenix;

// The fire itself: once ignited it climbs its group one row every 0.4 s, raising the static
// BlockBurned after each row, and is Burned and hidden 0.4 s after reaching the top row. It
// carries the wrong chances a missed tap consumes.
class FuseBlockM final : public BlockM {
public:
    static constexpr float c_MoveDuration = 0.15f;
    static constexpr int c_WrongChanceMax = 4;

    // Any fuse block of any lane climbed one row.
    static inline Engine::Event<> BlockBurned{"FuseBlockM.BlockBurned"};

    Engine::Event<> Ignited{"FuseBlockM.Ignited"};
    int WrongChance = 0;

    FuseBlockM(Engine::Transform* controllerTrans, Engine::Prefab<CountdownNumber> countdownNumberTemplate,
               Engine::GameObject* fireParticleSystem, Phoenix* phoenix);

    // Two lanes: practically unlimited; otherwise c_WrongChanceMax.
    void InitCanIgniteCount();
    // One chance and one vibration; nothing at 0.
    void ConsumeWrongChance();

    // 3, 2, 1 one second each, then Playing when the state is still Ready.
    void StartCountdown();
    // offset = the group's row count; 0 never climbs and never becomes Burned.
    void Ignite(int offset) override;
    void EnableParticleSystem();
    // End of the climb (only the climb calls it).
    void OnIgniteCompleted() override;

private:
    void InstantiateTextMesh();
    void SetPhoenixActive(bool active);
    void OnCountdownElapsed();
    void Move(int offset);
    void OnMoveCompleted();

    Engine::Prefab<CountdownNumber> m_CountdownNumberTemplate;
    Engine::Ref<Engine::GameObject> m_FireParticleSystem;
    Engine::Ref<Phoenix> m_Phoenix;
    int m_Countdown = 3;
    Engine::Ref<CountdownNumber> m_CountdownNumber;
};

}  // namespace Vunel::Game
