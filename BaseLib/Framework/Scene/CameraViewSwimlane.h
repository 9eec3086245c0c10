#pragma once

#include <vector>

#include "BaseLib/Framework/Scene/Grid.h"

namespace Vunel::BaseLib::Framework {

// The registered main camera's view width split into equal vertical lanes centred on world
// x = 0, made once when constructed (one per level). The lanes stay null when the split cannot
// happen: a count <= 0, a horizontal split (not provided), no main camera, or a camera that is
// not orthographic with a size > 0. The count is kept either way.
class CameraViewSwimlane {
public:
    CameraViewSwimlane(int swimlaneCount, bool isVertical);

    int GetSwimlaneCount() const { return m_SwimlaneCount; }
    // Index = Order; null when the split did not happen.
    const std::vector<Swimlane>* GetSwimlanes() const { return m_Grid.GetSwimlanes(); }

private:
    int m_SwimlaneCount;
    Grid m_Grid;
};

}  // namespace Vunel::BaseLib::Framework
