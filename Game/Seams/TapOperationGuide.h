#pragma once

// SEAM: a stand-in for the tap hint overlay until the screens land. The real one pauses the
// game until the next press; this one only counts its showings and stays shown until a press
// hides it, so the model's timing is unchanged by it.

#include "BaseLib/Framework/App/SingletonComponent.h"

namespace Vunel::Game {

class TapOperationGuide final : public BaseLib::Framework::SingletonComponent<TapOperationGuide> {
public:
    void Show() {
        ++ShowCount;
        m_IsShowing = true;
    }
    bool IsShowing() const { return m_IsShowing; }
    // The press that closes the overlay.
    void Hide() { m_IsShowing = false; }

    int ShowCount = 0;

private:
    bool m_IsShowing = false;
};

}  // namespace Vunel::Game
