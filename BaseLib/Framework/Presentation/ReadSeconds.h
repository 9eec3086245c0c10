#pragma once

#include <string>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

namespace Engine {
class Text;
}

namespace Vunel::BaseLib::Framework {

// Counts game seconds behind a text: while reading, every frame writes "<text> <N>s" into
// TextControl, N the seconds so far rounded half to even. Stands still while the time scale is
// 0. Reading stops with Cancel or when the component is disabled.
class ReadSeconds : public Engine::Behaviour {
public:
    void Update() override;
    void OnDisable() override { m_CanRead = false; }

    Engine::Text* GetTextControl() const { return m_TextControl.Get(); }
    void SetTextControl(Engine::Text* text) { m_TextControl = text; }

    // For a valid text: from 0 seconds, reading on. Anything else changes nothing.
    void StartRead(const std::string& text);
    void Cancel() { m_CanRead = false; }

    bool IsReading() const { return m_CanRead; }
    float GetSeconds() const { return m_Senconds; }

private:
    bool m_CanRead = false;
    Engine::Ref<Engine::Text> m_TextControl;
    float m_Senconds = 0.0f;
    std::string m_OriginalText;
};

}  // namespace Vunel::BaseLib::Framework
