/*
 * Adds up frame time while reading is on and shows the total behind a text that StartRead stores.
 */
#include "BaseLib/Framework/Presentation/ReadSeconds.h"

#include "BaseLib/Common/StringEx.h"
#include "Engine/Core/Time.h"
#include "Engine/Math/Mathf.h"
#include "Engine/UI/Text.h"

namespace Vunel::BaseLib::Framework {

void ReadSeconds::StartRead(const std::string& text) {
    if (!Common::StringEx::IsValid(text)) return;
    m_Senconds = 0.0f;
    m_OriginalText = text;
    m_CanRead = true;
}

void ReadSeconds::Update() {
    if (!m_CanRead || !Common::StringEx::IsValid(m_OriginalText)) return;
    Engine::Text* text = m_TextControl.Get();
    if (!text) return;
    m_Senconds += Engine::Time::GetDeltaTime();
    // Rebuilt from the stored text, so suffixes do not pile up: "Wait" after 2.6 seconds shows
    // "Wait 3s".
    text->SetText(m_OriginalText + " " + std::to_string(Engine::Mathf::RoundToInt(m_Senconds)) + "s");
}

}  // namespace Vunel::BaseLib::Framework
