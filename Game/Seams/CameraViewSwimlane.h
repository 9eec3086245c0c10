#pragma once

// SEAM: a stand-in for the scene toolkit's camera-view lane split until it lands: n equal
// vertical lanes across the main camera's view, centred on x = 0.

#include <optional>
#include <vector>

#include "BaseLib/Framework/App/RuntimeData.h"
#include "BaseLib/Framework/App/RuntimeKey.h"
#include "Engine/Render/Camera.h"

namespace Vunel::Game {

struct Swimlane {
    int Order = 0;
    float Size = 0.0f;
    float AxisPos = 0.0f;
};

class CameraViewSwimlane {
public:
    CameraViewSwimlane(int swimlaneCount, bool isVertical) : m_SwimlaneCount(swimlaneCount) {
        if (swimlaneCount <= 0 || !isVertical) return;
        auto* camera = BaseLib::Framework::RuntimeData<Engine::Camera>::GetSingleton().Get(
            BaseLib::Framework::RuntimeKey::MainCamrea);
        if (!camera || !camera->GetOrthographic() || camera->GetOrthographicSize() <= 0.0f) return;
        const float width = 2.0f * camera->GetOrthographicSize() * camera->GetAspect();
        if (width <= 0.0f) return;
        const float size = width / static_cast<float>(swimlaneCount);
        std::vector<Swimlane> lanes(static_cast<std::size_t>(swimlaneCount));
        for (int i = 0; i < swimlaneCount; ++i)
            lanes[static_cast<std::size_t>(i)] = {i, size, (static_cast<float>(i) - (swimlaneCount - 1) * 0.5f) * size};
        m_Swimlanes = std::move(lanes);
    }

    int GetSwimlaneCount() const { return m_SwimlaneCount; }
    // Absent when the split did not happen (no camera, no count).
    const std::optional<std::vector<Swimlane>>& GetSwimlanes() const { return m_Swimlanes; }

private:
    int m_SwimlaneCount = 0;
    std::optional<std::vector<Swimlane>> m_Swimlanes;
};

}  // namespace Vunel::Game
