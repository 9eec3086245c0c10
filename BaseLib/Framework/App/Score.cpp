/*
 * Sets a score's value and raises its best when that is beaten.
 */
#include "BaseLib/Framework/App/Score.h"

namespace Vunel::BaseLib::Framework {

void Score::SetValue(int32_t value) {
    m_Value = value;
    // Compared before m_Best moves; equalling the best is not a new best.
    m_IsNewBest = m_Best < value;
    if (m_IsNewBest) m_Best = value;
}

}  // namespace Vunel::BaseLib::Framework
