#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Render/Sprite.h"

namespace Engine {

// A named, ordered set of sprites. Sprite names are lower-case ASCII letters, digits and '_';
// lookup by name ignores ASCII case, so art files named "frame_0" answer to "Frame_0". The order
// is the art pipeline's natural order ("ice2" before "ice10") and is stable between runs.
class SpriteAtlas final : public Object {
public:
    explicit SpriteAtlas(std::string name = {});

    // Refuses a null sprite or a name already present (case-insensitively).
    bool Add(std::shared_ptr<Sprite> sprite);

    int GetSpriteCount() const { return static_cast<int>(m_Sprites.size()); }
    // Null when no sprite has that name.
    std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
    const std::vector<std::shared_ptr<Sprite>>& GetSprites() const { return m_Sprites; }

private:
    std::vector<std::shared_ptr<Sprite>> m_Sprites;
};

}  // namespace Engine
