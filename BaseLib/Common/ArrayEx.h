#pragma once

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Vunel::BaseLib::Common::ArrayEx {

template <class T>
using Predicate = std::type_identity_t<std::function<bool(const T&)>>;

// The first element that matches; the default when match is empty or nothing matches.
template <class T>
T FindEx(const std::vector<T>& array, const Predicate<T>& match) {
    if (!match) return T{};
    auto it = std::find_if(array.begin(), array.end(), match);
    return it != array.end() ? *it : T{};
}

template <class T>
bool ExistsEx(const std::vector<T>& array, const Predicate<T>& match) {
    return match && std::any_of(array.begin(), array.end(), match);
}

// The natural-order sort key of text: every digit run left-padded with '0' to width.
std::string AlphaNumericKey(std::string_view text, std::size_t width);
// The length of the longest digit run in text.
std::size_t LongestDigitRun(std::string_view text);

// Natural order by the text selector gives: digit runs compare as numbers (b2 before b10);
// equal keys keep their order. Keys compare ordinally, which agrees with culture order for the
// lower-case ASCII names sorted here. Empty for an empty selector.
template <class T>
std::vector<T> OrderByAlphaNumeric(const std::vector<T>& source,
                                   const std::type_identity_t<std::function<std::string(const T&)>>& selector) {
    if (!selector) return {};
    std::vector<std::string> texts;
    texts.reserve(source.size());
    std::size_t width = 0;
    for (const T& item : source) {
        texts.push_back(selector(item));
        width = std::max(width, LongestDigitRun(texts.back()));
    }
    std::vector<std::pair<std::string, std::size_t>> keys;
    keys.reserve(source.size());
    for (std::size_t i = 0; i < texts.size(); ++i) keys.emplace_back(AlphaNumericKey(texts[i], width), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T> ordered;
    ordered.reserve(source.size());
    for (const auto& key : keys) ordered.push_back(source[key.second]);
    return ordered;
}

// ceil(n / columnCount) rows of columnCount, filled row by row; the rest of the last row holds
// defaults. Empty for an empty array or columnCount <= 0.
template <class T>
std::vector<std::vector<T>> To2D(const std::vector<T>& array, int columnCount) {
    if (array.empty() || columnCount <= 0) return {};
    const std::size_t columns = static_cast<std::size_t>(columnCount);
    std::vector<std::vector<T>> rows((array.size() + columns - 1) / columns, std::vector<T>(columns));
    for (std::size_t i = 0; i < array.size(); ++i) rows[i / columns][i % columns] = array[i];
    return rows;
}

// rowCount x columnCount, filled column by column. Empty for an empty array, a count <= 0 or
// fewer elements than rowCount or than columnCount; more than rowCount * columnCount elements is
// an error (std::out_of_range).
template <class T>
std::vector<std::vector<T>> To2D(const std::vector<T>& array, int rowCount, int columnCount) {
    if (array.empty() || rowCount <= 0 || columnCount <= 0) return {};
    const std::size_t rowsN = static_cast<std::size_t>(rowCount), columns = static_cast<std::size_t>(columnCount);
    if (array.size() < rowsN || array.size() < columns) return {};
    if (array.size() > rowsN * columns) throw std::out_of_range("To2D: more elements than cells");
    std::vector<std::vector<T>> rows(rowsN, std::vector<T>(columns));
    for (std::size_t i = 0; i < array.size(); ++i) rows[i % rowsN][i / rowsN] = array[i];
    return rows;
}

}  // namespace Vunel::BaseLib::Common::ArrayEx
