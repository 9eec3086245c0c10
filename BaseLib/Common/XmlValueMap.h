#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "Engine/Serialization/XmlConvert.h"

namespace Vunel::BaseLib::Common {

// A value read from an XML section: text, or for typed elements a boolean, date and time, float
// or 32-bit integer.
using XmlValue = std::variant<std::string, bool, Engine::XmlDateTime, float, std::int32_t>;

// A section's entries by key, kept in the order of their elements: what is listed from a section
// (the credits) comes out in the order the resource wrote it, as a dictionary filled one element
// after the other enumerates it. Keys are unique; the first of a key wins.
class XmlValueMap {
public:
    using value_type = std::pair<std::string, XmlValue>;
    using const_iterator = std::vector<value_type>::const_iterator;

    XmlValueMap() = default;
    XmlValueMap(std::initializer_list<value_type> entries) {
        for (const value_type& entry : entries) emplace(entry.first, entry.second);
    }

    // False, and nothing changes, when the key is held already.
    bool emplace(std::string key, XmlValue value) {
        if (m_Index.contains(key)) return false;
        m_Index.emplace(key, m_Entries.size());
        m_Entries.emplace_back(std::move(key), std::move(value));
        return true;
    }

    const_iterator find(const std::string& key) const {
        const auto at = m_Index.find(key);
        return at == m_Index.end() ? m_Entries.end() : m_Entries.begin() + static_cast<std::ptrdiff_t>(at->second);
    }
    bool contains(const std::string& key) const { return m_Index.contains(key); }

    const_iterator begin() const { return m_Entries.begin(); }
    const_iterator end() const { return m_Entries.end(); }
    std::size_t size() const { return m_Entries.size(); }
    bool empty() const { return m_Entries.empty(); }

    friend bool operator==(const XmlValueMap& a, const XmlValueMap& b) { return a.m_Entries == b.m_Entries; }

private:
    std::vector<value_type> m_Entries;
    std::unordered_map<std::string, std::size_t> m_Index;
};

}  // namespace Vunel::BaseLib::Common
