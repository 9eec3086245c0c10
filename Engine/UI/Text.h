#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/UI/Graphic.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/TextLayout.h"

namespace Engine {

class Font;

// Text on a canvas: UTF-8 ("∞" included), a font size in canvas units, the graphic's colour,
// alignment in the rectangle, '\n' line breaks and (wrap on) breaks at spaces. Glyphs are
// rasterised at the canvas's screen scale, so they stay sharp at any window size. Without a
// font nothing is drawn (the missing font is logged once).
class Text : public Graphic {
public:
    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text);
    float GetFontSize() const { return m_FontSize; }
    void SetFontSize(float size);
    TextAnchor GetAlignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor a);
    bool GetWrap() const { return m_Wrap; }
    void SetWrap(bool wrap);
    float GetLineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float spacing);
    const std::shared_ptr<Font>& GetFont() const { return m_Font; }
    void SetFont(std::shared_ptr<Font> font);  // null: the default font

    Vector2 GetPreferredSize() const override;
    const Texture* GetMainTexture() const override { return m_Raster.texture.get(); }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    bool IsMeshStale() const override;
    // The segments to lay out; plain text is one segment.
    virtual void GetSegments(std::vector<TextSegment>& out) const;
    TextSettings Settings() const;

private:
    float RenderScale() const;

    std::string m_Text;
    float m_FontSize = 32.0f;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    bool m_Wrap = true;
    float m_LineSpacing = 1.0f;
    std::shared_ptr<Font> m_Font;
    TextRaster m_Raster;
    float m_BuiltScale = 0.0f;
};

}  // namespace Engine
