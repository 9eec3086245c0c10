/*
 * Builds the text keys behind natural-order sorting: one function measures the longest digit run,
 * the other pads shorter runs to a given width, so that plain string comparison orders them by
 * number.
 */
#include "BaseLib/Common/ArrayEx.h"

namespace Vunel::BaseLib::Common::ArrayEx {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::size_t LongestDigitRun(std::string_view text) {
    std::size_t longest = 0, run = 0;
    for (char c : text) {
        run = IsDigit(c) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

std::string AlphaNumericKey(std::string_view text, std::size_t width) {
    std::string key;
    key.reserve(text.size() + width);
    for (std::size_t i = 0; i < text.size();) {
        if (!IsDigit(text[i])) {
            key.push_back(text[i++]);
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && IsDigit(text[end])) ++end;
        // With width 2, "b2" becomes "b02" and sorts before "b10"; a run already longer than width
        // is copied whole.
        if (end - i < width) key.append(width - (end - i), '0');
        key.append(text.substr(i, end - i));
        i = end;
    }
    return key;
}

}  // namespace Vunel::BaseLib::Common::ArrayEx
