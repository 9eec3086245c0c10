#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Engine/Core/Ref.h"
#include "Engine/Math/Color.h"

namespace Engine {
class RichTextLabel;
class Text;
}  // namespace Engine

namespace Vunel::BaseLib::Framework {

enum class UnionTextType : std::int32_t { None = 0, TextUI = 1, RichTextUI = 2 };

// Either of the two UI text controls behind one colour and text. Missing controls read as white
// and null text, and ignore writes.
class UnitedText {
public:
    UnitedText() = default;
    explicit UnitedText(Engine::Text* textUI);
    explicit UnitedText(Engine::RichTextLabel* richTextUI);

    UnionTextType GetType() const { return m_Type; }
    Engine::Color GetColor() const;
    void SetColor(Engine::Color color);
    std::optional<std::string> GetText() const;
    void SetText(const std::string& text);

private:
    Engine::Text* Control() const;

    UnionTextType m_Type = UnionTextType::None;
    Engine::Ref<Engine::Text> m_TextUI;
    Engine::Ref<Engine::RichTextLabel> m_RichTextUI;
};

}  // namespace Vunel::BaseLib::Framework
