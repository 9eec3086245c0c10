#pragma once

#include <string>

#include "Engine/Core/Object.h"
#include "Engine/Resources/Json.h"

namespace Engine {

// The contents of a text file among the assets (.txt, .json, .xml, .bytes, ...), as loaded.
class TextAsset final : public Object {
public:
    explicit TextAsset(std::string text, std::string name = {}) : m_Text(std::move(text)) { SetName(std::move(name)); }
    const std::string& GetText() const { return m_Text; }
    // The same bytes; .bytes files are read as they are, never decoded.
    const std::string& GetBytes() const { return m_Text; }

private:
    std::string m_Text;
};

// A settings asset: a .json file among the assets, parsed once at load.
class JsonAsset final : public Object {
public:
    JsonAsset(JsonValue root, std::string name = {}) : m_Root(std::move(root)) { SetName(std::move(name)); }
    const JsonValue& GetRoot() const { return m_Root; }

private:
    JsonValue m_Root;
};

}  // namespace Engine
