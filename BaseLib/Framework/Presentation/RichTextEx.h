#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Engine {
class RichTextLabel;
}

namespace Vunel::BaseLib::Framework {

// Writes a number into a rich-text label as a row of inline sprite tags, one per decimal digit
// (sprite index = digit value), after an optional sign sprite. With a valid sprite asset name A
// the tags read `<sprite="A" index=N>`, otherwise `<sprite index=N>` (the label's own asset):
//
//   RichTextEx::SetSpriteNumber(label, -7, "", false, 11);  // "<sprite index=11><sprite index=7>"
class RichTextEx {
public:
    // The label's text := sign part (when needSign or number < 0, with signIndex) + digit part.
    // Nothing without a label.
    static void SetSpriteNumber(Engine::RichTextLabel* label, int number, const std::string& spriteAssetName = {},
                                bool needSign = false, std::uint32_t signIndex = 0);

    // The sign tag, or "" when no sign is due; null without a label.
    static std::optional<std::string> GetRichSign(const Engine::RichTextLabel* label, int number,
                                                  const std::string& spriteAssetName, bool needSign,
                                                  std::uint32_t signIndex);
    // One tag per digit of |number|; the smallest int gives the digits of 2147483648. Null
    // without a label.
    static std::optional<std::string> GetRichNumber(const Engine::RichTextLabel* label, int number,
                                                    const std::string& spriteAssetName);
};

}  // namespace Vunel::BaseLib::Framework
