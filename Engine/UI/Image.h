#pragma once

#include <memory>

#include "Engine/Render/Sprite.h"
#include "Engine/UI/Graphic.h"

namespace Engine {

// Draws a sprite over its rectangle (a plain rectangle of its colour without one).
// - Simple: stretched over the rectangle, or with `preserveAspect` the largest rectangle of the
//   sprite's shape inside it, placed by the pivot.
// - Sliced: the sprite's nine-slice borders keep their size (pixels at 100 per canvas unit for a
//   100-pixel-per-unit sprite), shrunk in proportion when the rectangle is smaller; the centre
//   stretches.
// - Filled: only `fillAmount` (0..1) of the sprite shows: Horizontal from the left or right
//   (origin 0 / 1), Vertical from the bottom or top (0 / 1), Radial360 a wedge round the
//   centre starting at the bottom, right, top or left (origin 0..3), clockwise or not.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    const std::shared_ptr<Sprite>& GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Type GetType() const { return m_Type; }
    void SetType(Type type);
    FillMethod GetFillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod method);
    int GetFillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int origin);
    float GetFillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount);  // clamped to 0..1
    bool GetFillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool clockwise);
    bool GetPreserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool on);

    // The sprite's size in canvas units (a 100-pixel-per-unit sprite: its pixels).
    void SetNativeSize();
    Vector2 GetPreferredSize() const override;
    const Texture* GetMainTexture() const override { return m_Sprite ? m_Sprite->GetTexture().get() : nullptr; }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    void Simple(VertexHelper& vh, Rect r, Rect uv) const;
    void Sliced(VertexHelper& vh, Rect r, Rect uv) const;
    void Filled(VertexHelper& vh, Rect r, Rect uv) const;
    void Radial(VertexHelper& vh, Rect r, Rect uv) const;

    std::shared_ptr<Sprite> m_Sprite;
    Type m_Type = Type::Simple;
    FillMethod m_FillMethod = FillMethod::Radial360;
    int m_FillOrigin = 0;
    float m_FillAmount = 1.0f;
    bool m_FillClockwise = true;
    bool m_PreserveAspect = false;
};

// Draws a texture over its rectangle, sampling `uvRect` of it (normalised, v up).
class RawImage final : public Graphic {
public:
    const std::shared_ptr<Texture>& GetTexture() const { return m_Texture; }
    void SetTexture(std::shared_ptr<Texture> texture);
    Rect GetUVRect() const { return m_UVRect; }
    void SetUVRect(Rect uv);
    const Texture* GetMainTexture() const override { return m_Texture.get(); }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    std::shared_ptr<Texture> m_Texture;
    Rect m_UVRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace Engine
