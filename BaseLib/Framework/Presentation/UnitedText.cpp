/*
 * Forwards colour and text to whichever control is held. The constructor fixes m_Type, Control
 * picks the matching reference by it, and the accessors go through Control, so the fallback for a
 * missing control starts there.
 */
#include "BaseLib/Framework/Presentation/UnitedText.h"

#include "Engine/UI/RichText.h"

namespace Vunel::BaseLib::Framework {

UnitedText::UnitedText(Engine::Text* textUI) : m_Type(UnionTextType::TextUI), m_TextUI(textUI) {}

UnitedText::UnitedText(Engine::RichTextLabel* richTextUI)
    : m_Type(UnionTextType::RichTextUI), m_RichTextUI(richTextUI) {}

Engine::Text* UnitedText::Control() const {
    switch (m_Type) {
        case UnionTextType::TextUI: return m_TextUI.Get();
        // Converting to Engine::Text* needs the full RichTextLabel class, which the header just
        // forward-declares.
        case UnionTextType::RichTextUI: return m_RichTextUI.Get();
        default: return nullptr;
    }
}

Engine::Color UnitedText::GetColor() const {
    const Engine::Text* control = Control();
    return control ? control->GetColor() : Engine::Color::White();
}

void UnitedText::SetColor(Engine::Color color) {
    if (Engine::Text* control = Control()) control->SetColor(color);
}

std::optional<std::string> UnitedText::GetText() const {
    const Engine::Text* control = Control();
    // nullopt keeps a missing control apart from one whose text is empty.
    return control ? std::optional<std::string>(control->GetText()) : std::nullopt;
}

void UnitedText::SetText(const std::string& text) {
    if (Engine::Text* control = Control()) control->SetText(text);
}

}  // namespace Vunel::BaseLib::Framework
