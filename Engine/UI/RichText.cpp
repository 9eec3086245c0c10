/*
 * Splits label text into runs of plain text and sprite tags, then resolves the tags to sprites.
 * ParseRichText finds candidate tags and SpriteTag decides whether each is well formed; those that
 * are not stay in the text as written. GetSegments looks up each sprite in the label's own asset
 * or, by name, in a registry shared by all labels. The registry holds weak pointers, so whoever
 * registers an asset must also keep it alive.
 */
#include "Engine/UI/RichText.h"

#include <algorithm>
#include <map>

#include "Engine/Core/StateReset.h"
#include "Engine/Render/SpriteAtlas.h"

namespace Engine {

namespace {

// The transparent comparator lets Find search with a string_view without building a string.
std::map<std::string, std::weak_ptr<SpriteAsset>, std::less<>>& Registry() {
    static std::map<std::string, std::weak_ptr<SpriteAsset>, std::less<>> r;
    return r;
}
const StateReset c_Reset{ResetStage::Modules, [] { Registry().clear(); }};

// A cursor over a tag's inside.
struct Scan {
    std::string_view s;
    std::size_t i = 0;
    void Spaces() {
        while (i < s.size() && s[i] == ' ') ++i;
    }
    // Advances only on a match, so i never passes the end and substr cannot throw.
    bool Literal(std::string_view word) {
        if (s.substr(i, word.size()) != word) return false;
        i += word.size();
        return true;
    }
};

// The inside of "<...>" as a sprite tag, or nullopt.
std::optional<RichTextToken> SpriteTag(std::string_view inside) {
    // Accepts forms such as sprite index=3 and sprite="icons" index=3, with spaces allowed around
    // each equals sign and at the end.
    Scan c{inside};
    if (!c.Literal("sprite")) return std::nullopt;
    RichTextToken t;
    t.isSprite = true;
    c.Spaces();
    if (c.Literal("=")) {
        c.Spaces();
        if (!c.Literal("\"")) return std::nullopt;
        const std::size_t close = inside.find('"', c.i);
        if (close == std::string_view::npos || close == c.i) return std::nullopt;
        t.asset = std::string(inside.substr(c.i, close - c.i));
        c.i = close + 1;
        // A space must part the closing quote from the index.
        if (c.i >= inside.size() || inside[c.i] != ' ') return std::nullopt;
        c.Spaces();
    } else if (c.i == 6) {
        return std::nullopt;  // "spritex": another tag
    }
    if (!c.Literal("index")) return std::nullopt;
    c.Spaces();
    if (!c.Literal("=")) return std::nullopt;
    c.Spaces();
    const std::size_t digits = c.i;
    while (c.i < inside.size() && inside[c.i] >= '0' && inside[c.i] <= '9') ++c.i;
    const std::size_t count = c.i - digits;
    // Nine digits at most keep the value within a 32-bit int; a longer number rejects the whole
    // tag.
    if (count == 0 || count > 9) return std::nullopt;
    int index = 0;
    for (std::size_t k = digits; k < c.i; ++k) index = index * 10 + (inside[k] - '0');
    t.index = index;
    c.Spaces();
    // Anything but spaces after the number makes this no sprite tag.
    if (c.i != inside.size()) return std::nullopt;
    return t;
}

// Joins neighbouring text, so a rejected tag does not split a run: "a<b>c" ends up as one token.
void AddLiteral(std::vector<RichTextToken>& out, std::string_view text) {
    if (text.empty()) return;
    if (!out.empty() && !out.back().isSprite) out.back().text += text;
    else out.push_back({std::string(text), false, std::nullopt, 0});
}

}  // namespace

SpriteAsset::SpriteAsset(std::string name, std::vector<std::shared_ptr<Sprite>> sprites) : m_Sprites(std::move(sprites)) {
    SetName(std::move(name));
}

std::shared_ptr<SpriteAsset> SpriteAsset::FromAtlas(std::string name, const SpriteAtlas& atlas) {
    return std::make_shared<SpriteAsset>(std::move(name), atlas.GetSprites());
}

std::shared_ptr<Sprite> SpriteAsset::GetSprite(int index) const {
    if (index < 0 || index >= GetSpriteCount()) return nullptr;
    return m_Sprites[static_cast<std::size_t>(index)];
}

// A later asset of the same name replaces the earlier one.
void SpriteAsset::Register(const std::shared_ptr<SpriteAsset>& asset) {
    if (asset) Registry()[asset->GetName()] = asset;
}

// Null for an unknown name and also for an asset that has since been destroyed.
std::shared_ptr<SpriteAsset> SpriteAsset::Find(std::string_view name) {
    auto& r = Registry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : it->second.lock();
}

std::vector<RichTextToken> ParseRichText(std::string_view text) {
    std::vector<RichTextToken> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find('<', i);
        if (open == std::string_view::npos) {
            AddLiteral(out, text.substr(i));
            break;
        }
        AddLiteral(out, text.substr(i, open - i));
        // The first '>' ends the tag even within quotes, so an asset name in a tag cannot contain
        // one.
        const std::size_t close = text.find('>', open + 1);
        // A '<' inside the candidate starts a new one: "<<sprite index=1>" keeps the first '<'.
        const std::size_t reopen = text.find('<', open + 1);
        if (close == std::string_view::npos || (reopen != std::string_view::npos && reopen < close)) {
            AddLiteral(out, text.substr(open, 1));
            i = open + 1;
            continue;
        }
        if (std::optional<RichTextToken> tag = SpriteTag(text.substr(open + 1, close - open - 1)))
            out.push_back(std::move(*tag));
        else
            AddLiteral(out, text.substr(open, close - open + 1));
        i = close + 1;
    }
    return out;
}

void RichTextLabel::SetSpriteAsset(std::shared_ptr<SpriteAsset> asset) {
    m_SpriteAsset = std::move(asset);
    SetVerticesDirty();
}

// Appends to out without clearing it.
void RichTextLabel::GetSegments(std::vector<TextSegment>& out) const {
    for (RichTextToken& t : ParseRichText(GetText())) {
        if (!t.isSprite) {
            out.push_back({std::move(t.text), nullptr});
            continue;
        }
        std::shared_ptr<SpriteAsset> asset = m_SpriteAsset;
        // The label's own asset serves tags without a name and tags that name it, even when it is
        // not registered.
        if (t.asset && (!asset || asset->GetName() != *t.asset)) asset = SpriteAsset::Find(*t.asset);
        // A well-formed tag whose asset or index is not found yields no segment, unlike a
        // malformed one, which shows as text.
        if (std::shared_ptr<Sprite> sprite = asset ? asset->GetSprite(t.index) : nullptr) out.push_back({{}, std::move(sprite)});
    }
}

}  // namespace Engine
