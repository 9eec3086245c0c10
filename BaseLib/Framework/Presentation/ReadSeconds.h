#pragma once

#include <string>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Text.h"

namespace Vunel::BaseLib::Framework {

// Counts seconds of game time behind a text: "text Ns", N rounded half to even (2.5 shows 2).
class ReadSeconds : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Text> TextControl;

    void StartRead(std::string text);
    void Cancel() { m_CanRead = false; }
    void OnDisable() override { Cancel(); }
    void Update() override;

    float GetSeconds() const { return m_Senconds; }

private:
    bool m_CanRead = false;
    float m_Senconds = 0.0f;
    std::string m_OriginalText;
};

}  // namespace Vunel::BaseLib::Framework
