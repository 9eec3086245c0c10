#pragma once

#include <cstdint>
#include <utility>

#include "BaseLib/Framework/App/ScoreKey.h"

namespace Vunel::BaseLib::Framework {

class ScoreData;

// One score entry of ScoreData: the current value and the best value seen. Setting the value
// raises the best when it is higher (and marks a new best), otherwise clears the mark.
class Score {
public:
    explicit Score(EnumKey key) : m_Key(std::move(key)) {}

    const EnumKey& GetKey() const { return m_Key; }
    int32_t GetValue() const { return m_Value; }
    void SetValue(int32_t value);
    // Whether the last change of the value raised the best.
    bool IsNewBest() const { return m_IsNewBest; }
    int32_t GetBest() const { return m_Best; }

    // The value back to 0 (a negative best becomes 0, and counts as a new best).
    void Reset() { SetValue(0); }

private:
    friend class ScoreData;  // restores stored entries as they were

    EnumKey m_Key;
    int32_t m_Value = 0;
    bool m_IsNewBest = false;
    int32_t m_Best = 0;
};

}  // namespace Vunel::BaseLib::Framework
