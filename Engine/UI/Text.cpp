/*
 * Holds a label's text and style and hands them to TextLayout. Setters only mark the mesh dirty;
 * OnPopulateMesh later gathers the segments and settings and builds, keeping the raster between
 * builds. The canvas scale is not pushed here, so IsMeshStale compares it with the one last built.
 */
#include "Engine/UI/Text.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Transform.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Font.h"

namespace Engine {

void Text::SetText(std::string text) {
    if (text == m_Text) return;
    m_Text = std::move(text);
    SetVerticesDirty();
}
void Text::SetFontSize(float size) { m_FontSize = std::isfinite(size) && size > 0.0f ? size : 1.0f; SetVerticesDirty(); }
void Text::SetAlignment(TextAnchor a) { m_Alignment = a; SetVerticesDirty(); }
void Text::SetWrap(bool wrap) { m_Wrap = wrap; SetVerticesDirty(); }
void Text::SetLineSpacing(float spacing) { m_LineSpacing = spacing; SetVerticesDirty(); }
void Text::SetFont(std::shared_ptr<Font> font) {
    m_Font = std::move(font);
    m_Raster = {};  // a new font may take the old one's address
    SetVerticesDirty();
}

float Text::RenderScale() const {
    // Screen pixels per canvas unit on screen canvases; world canvases draw at canvas size.
    const Canvas* canvas = GetCanvas();
    if (!canvas || canvas->GetRenderMode() == RenderMode::WorldSpace) return 1.0f;
    // The clamp bounds the texture size: a 32-unit font at scale factor 6 is rasterised at 32 * 4
    // = 128 pixels, not 192.
    return std::clamp(canvas->GetScaleFactor(), 0.25f, 4.0f);
}

TextSettings Text::Settings() const {
    TextSettings s;
    s.font = m_Font ? m_Font.get() : Font::GetDefault().get();
    s.fontSize = m_FontSize;
    s.renderScale = RenderScale();
    s.alignment = m_Alignment;
    s.wrap = m_Wrap;
    s.lineSpacing = m_LineSpacing;
    s.color = VertexColor();
    return s;
}

void Text::GetSegments(std::vector<TextSegment>& out) const { out.push_back({m_Text, nullptr}); }

// m_BuiltScale starts at 0, below the clamp's range, so a label that was never built counts as
// stale.
bool Text::IsMeshStale() const { return RenderScale() != m_BuiltScale; }

void Text::OnPopulateMesh(VertexHelper& vh) {
    std::vector<TextSegment> segments;
    GetSegments(segments);
    const TextSettings s = Settings();
    m_BuiltScale = s.renderScale;
    TextLayout::Build(segments, s, GetRectTransform()->GetRect(), vh, m_Raster);
}

Vector2 Text::GetPreferredSize() const {
    std::vector<TextSegment> segments;
    GetSegments(segments);
    // Uses the same segments as the mesh, so overrides of GetSegments are measured too.
    return TextLayout::Measure(segments, Settings());
}

}  // namespace Engine
