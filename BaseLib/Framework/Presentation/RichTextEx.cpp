/*
 * Turns an integer into sprite tags for a rich-text label. The sign part and the digit part are
 * built separately, both through Tag, and SetSpriteNumber joins them in that order. The two
 * getters only test their label for null and do not change it.
 */
#include "BaseLib/Framework/Presentation/RichTextEx.h"

#include <cstdlib>

#include "BaseLib/Common/StringEx.h"
#include "Engine/UI/RichText.h"

namespace Vunel::BaseLib::Framework {

namespace {

std::string Tag(const std::string& spriteAssetName, std::string_view index) {
    std::string tag = Common::StringEx::IsValid(spriteAssetName) ? "<sprite=\"" + spriteAssetName + "\" index="
                                                                 : std::string("<sprite index=");
    tag += index;
    tag += '>';
    return tag;
}

}  // namespace

void RichTextEx::SetSpriteNumber(Engine::RichTextLabel* label, int number, const std::string& spriteAssetName,
                                 bool needSign, std::uint32_t signIndex) {
    if (!label) return;
    // Both results are dereferenced unchecked, since a null label is their only empty case and is
    // ruled out above. Another nullopt case in either getter would need a check here.
    label->SetText(*GetRichSign(label, number, spriteAssetName, needSign, signIndex) +
                   *GetRichNumber(label, number, spriteAssetName));
}

std::optional<std::string> RichTextEx::GetRichSign(const Engine::RichTextLabel* label, int number,
                                                   const std::string& spriteAssetName, bool needSign,
                                                   std::uint32_t signIndex) {
    if (!label) return std::nullopt;
    // A negative number gets the sign tag even without needSign, and zero gets one when needSign
    // is set.
    if (!needSign && number >= 0) return std::string();
    return Tag(spriteAssetName, std::to_string(signIndex));
}

std::optional<std::string> RichTextEx::GetRichNumber(const Engine::RichTextLabel* label, int number,
                                                     const std::string& spriteAssetName) {
    if (!label) return std::nullopt;
    // In 64 bits: the smallest int has no 32-bit magnitude.
    const std::string digits = std::to_string(std::llabs(static_cast<long long>(number)));
    std::string text;
    // Digits keep their reading order: -120 gives tags with index 1, 2 and 0, and 0 alone still
    // gives one tag.
    for (char digit : digits) text += Tag(spriteAssetName, std::string_view(&digit, 1));
    return text;
}

}  // namespace Vunel::BaseLib::Framework
