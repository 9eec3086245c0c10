#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Text.h"

namespace Engine {

class SpriteAtlas;

// A named, indexed set of sprites that rich text draws inline. Assets made with a name are
// found by that name from `<sprite="Name" index=N>` in any label.
class SpriteAsset final : public Object {
public:
    explicit SpriteAsset(std::string name, std::vector<std::shared_ptr<Sprite>> sprites = {});
    static std::shared_ptr<SpriteAsset> FromAtlas(std::string name, const SpriteAtlas& atlas);

    int GetSpriteCount() const { return static_cast<int>(m_Sprites.size()); }
    // Null outside the range.
    std::shared_ptr<Sprite> GetSprite(int index) const;

    // Named lookup (the registry holds weak references: an asset lives as long as its owners).
    static void Register(const std::shared_ptr<SpriteAsset>& asset);
    static std::shared_ptr<SpriteAsset> Find(std::string_view name);

private:
    std::vector<std::shared_ptr<Sprite>> m_Sprites;
};

// One piece of parsed rich text: literal text, or a sprite tag.
struct RichTextToken {
    std::string text;                  // literal (when not a sprite)
    bool isSprite = false;
    std::optional<std::string> asset;  // <sprite="A" ...>; none: the label's own asset
    int index = 0;
};

// Splits text into literal runs and sprite tags: `<sprite index=N>` and
// `<sprite="NAME" index=N>` (N decimal digits, up to 9; spaces allowed around `=` and before `>`,
// the name without quotes inside). Anything else between '<' and '>' (another tag, a bad or
// unterminated one) is literal text. Adjacent literals are merged.
std::vector<RichTextToken> ParseRichText(std::string_view text);

// A text label whose text may hold inline sprite tags, drawn from `spriteAsset` (or the asset
// the tag names); the sprites sit on the baseline, one ascent high, keep their own colours and
// take the label's alpha. A tag whose sprite does not exist draws nothing. For a world-space
// label, put it under a world-space canvas.
class RichTextLabel final : public Text {
public:
    const std::shared_ptr<SpriteAsset>& GetSpriteAsset() const { return m_SpriteAsset; }
    void SetSpriteAsset(std::shared_ptr<SpriteAsset> asset);

protected:
    void GetSegments(std::vector<TextSegment>& out) const override;

private:
    std::shared_ptr<SpriteAsset> m_SpriteAsset;
};

}  // namespace Engine
