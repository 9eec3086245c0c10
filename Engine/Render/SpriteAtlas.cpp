/*
 * Keeps sprites in the order they were added and finds them by scanning their names; Add uses the
 * same scan to refuse duplicates.
 */
#include "Engine/Render/SpriteAtlas.h"

namespace Engine {

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds A to Z alone, independent of the locale; other bytes must match exactly.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

SpriteAtlas::SpriteAtlas(std::string name) { SetName(std::move(name)); }

bool SpriteAtlas::Add(std::shared_ptr<Sprite> sprite) {
    // The null test comes first because the name is read through the pointer.
    if (!sprite || GetSprite(sprite->GetName())) return false;
    m_Sprites.push_back(std::move(sprite));
    return true;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    for (const auto& sprite : m_Sprites)
        if (EqualsIgnoreCase(sprite->GetName(), name)) return sprite;
    return nullptr;
}

}  // namespace Engine
