#pragma once

#include <vector>

#include "BaseLib/Framework/App/SingletonComponent.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector3.h"

namespace Vunel::Game {

// Builds the lane ropes of a level with at most two lanes and releases them on Win and Lose.
class LaneRopesC final : public BaseLib::Framework::SingletonComponent<LaneRopesC> {
public:
    static constexpr int c_BootstrapSwimlaneCountLimit = 2;

    void Init();
    // Half-way between the centres of lanes i and i + 1; zero without a lane split.
    Engine::Vector3 GetLanRopePos(int i) const;
    void Release();

private:
    std::vector<Engine::Ref<Engine::GameObject>> m_LaneRopes;
};

}  // namespace Vunel::Game
