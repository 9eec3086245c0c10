#include "BaseLib/Framework/Presentation/ReadSeconds.h"

#include <cmath>

#include "BaseLib/Common/StringEx.h"
#include "Engine/Core/Time.h"

namespace Vunel::BaseLib::Framework {

void ReadSeconds::StartRead(std::string text) {
    if (!Common::StringEx::IsValid(text)) return;
    m_Senconds = 0.0f;
    m_OriginalText = std::move(text);
    m_CanRead = true;
}

void ReadSeconds::Update() {
    if (!m_CanRead || !Common::StringEx::IsValid(m_OriginalText)) return;
    Engine::Text* text = TextControl.Get();
    if (!text) return;
    m_Senconds += Engine::Time::GetDeltaTime();
    // nearbyint, not round: halves go to the even neighbour.
    const long shown = std::lrint(std::nearbyint(m_Senconds));
    text->SetText(m_OriginalText + " " + std::to_string(shown) + "s");
}

}  // namespace Vunel::BaseLib::Framework
