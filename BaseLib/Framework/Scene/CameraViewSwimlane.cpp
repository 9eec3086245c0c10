/*
 * Splits the main camera's view width into lanes at construction, leaving the grid unsplit when an
 * input is unsuitable.
 */
#include "BaseLib/Framework/Scene/CameraViewSwimlane.h"

#include "BaseLib/Framework/Scene/CameraEx.h"
#include "BaseLib/Framework/Scene/VectorEx.h"

namespace Vunel::BaseLib::Framework {

CameraViewSwimlane::CameraViewSwimlane(int swimlaneCount, bool isVertical) : m_SwimlaneCount(swimlaneCount) {
    if (swimlaneCount <= 0 || !isVertical) return;
    float halfHeight = 0.0f, halfWidth = 0.0f;
    if (!(CameraEx::GetOrthographicSize(VectorEx::MainCamera(), halfHeight, halfWidth) > 0.0f)) return;
    // A half width of 3 with 3 lanes splits -3 to 3 into lanes 2 units wide.
    m_Grid.SplitSwimlanes(-halfWidth, halfWidth, swimlaneCount);
}

}  // namespace Vunel::BaseLib::Framework
