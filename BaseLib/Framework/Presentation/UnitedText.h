#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Engine/Core/Ref.h"
#include "Engine/Math/Color.h"
#include "Engine/UI/RichText.h"
#include "Engine/UI/Text.h"

namespace Vunel::BaseLib::Framework {

enum class UnionTextType : std::int32_t { None = 0, TextUI = 1, RichTextUI = 2 };

// Either text control behind one face. Reads of a missing control give white and no text.
class UnitedText {
public:
    explicit UnitedText(Engine::Text* text) : m_Type(UnionTextType::TextUI), m_TextUI(text) {}
    explicit UnitedText(Engine::RichTextLabel* richText) : m_Type(UnionTextType::RichTextUI), m_RichTextUI(richText) {}

    Engine::Color GetColor() const {
        const Engine::Text* control = Control();
        return control ? control->GetColor() : Engine::Color::White();
    }
    void SetColor(Engine::Color color) {
        if (Engine::Text* control = Control()) control->SetColor(color);
    }
    std::optional<std::string> GetText() const {
        const Engine::Text* control = Control();
        return control ? std::optional<std::string>(control->GetText()) : std::nullopt;
    }
    void SetText(std::string text) {
        if (Engine::Text* control = Control()) control->SetText(std::move(text));
    }
    UnionTextType GetType() const { return m_Type; }

private:
    Engine::Text* Control() const {
        switch (m_Type) {
            case UnionTextType::TextUI:
                return m_TextUI.Get();
            case UnionTextType::RichTextUI:
                return m_RichTextUI.Get();
            case UnionTextType::None:
                break;
        }
        return nullptr;
    }

    UnionTextType m_Type = UnionTextType::None;
    Engine::Ref<Engine::Text> m_TextUI;
    Engine::Ref<Engine::RichTextLabel> m_RichTextUI;
};

}  // namespace Vunel::BaseLib::Framework
