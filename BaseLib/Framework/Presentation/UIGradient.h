#pragma once

#include <cstdint>

#include "Engine/Math/Color.h"
#include "Engine/Math/Rect.h"
#include "Engine/Math/Vector2.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/VertexHelper.h"

namespace Vunel::BaseLib::Framework::UI::Effect::Gradient {

enum class UIGradientMode : std::int32_t { None = 0, HorizontalGradient = 1, VerticalGradient = 2, CornerGradient = 3 };

}  // namespace Vunel::BaseLib::Framework::UI::Effect::Gradient

namespace Vunel::BaseLib::Framework {

using UI::Effect::Gradient::UIGradientMode;

// Six floats; the product with a vector subtracts the m01 term (see operator*).
struct Matrix2x3 {
    float m00 = 0, m01 = 0, m02 = 0, m10 = 0, m11 = 0, m12 = 0;
    Matrix2x3() = default;
    Matrix2x3(float a00, float a01, float a02, float a10, float a11, float a12)
        : m00(a00), m01(a01), m02(a02), m10(a10), m11(a11), m12(a12) {}
    // (m00 x - m01 y + m02, m10 x + m11 y + m12).
    friend Engine::Vector2 operator*(const Matrix2x3& m, Engine::Vector2 v) {
        return {m.m00 * v.x - m.m01 * v.y + m.m02, m.m10 * v.x + m.m11 * v.y + m.m12};
    }
};

class RectEx {
public:
    // Maps a local position to its place normalised over the rectangle (0 at the minimum corner,
    // 1 at the maximum), turned about the centre by the angle of the unit vector dir.
    static Matrix2x3 GetLocalPositionMatrix(Engine::Rect rect, Engine::Vector2 dir);
};

class ColorUtility {
public:
    // Unclamped: t outside 0..1 extrapolates.
    static Engine::Color BiLerp(Engine::Color a1, Engine::Color a2, Engine::Color b1, Engine::Color b2,
                                Engine::Vector2 t);
};

// Tints the vertices of the graphic on its object: a horizontal or vertical two-colour gradient
// (clamped to the rectangle) or a four-corner one (extrapolated beyond it), multiplied into the
// vertex colours at every mesh rebuild. On a rectangle of zero width or height the gradient
// stands still along that axis (the first colour of it), instead of dividing by zero.
class UIGradient : public Engine::BaseMeshEffect {
public:
    struct HorizontalColorMixer {
        Engine::Color Left = Engine::Color::White();
        Engine::Color Right = Engine::Color::White();
        static HorizontalColorMixer Default() { return {}; }
    };
    struct VerticalColorMixer {
        Engine::Color Top = Engine::Color::White();
        Engine::Color Bottom = Engine::Color::White();
        static VerticalColorMixer Default() { return {}; }
    };
    struct CornerColorMixer {
        Engine::Color TopLeft = Engine::Color::White();
        Engine::Color TopRight = Engine::Color::White();
        Engine::Color BottomRight = Engine::Color::White();
        Engine::Color BottomLeft = Engine::Color::White();
        static CornerColorMixer Default() { return {}; }
    };

    UIGradientMode GradientMode = UIGradientMode::None;
    HorizontalColorMixer HorizontalMixer = HorizontalColorMixer::Default();
    VerticalColorMixer VerticalMixer = VerticalColorMixer::Default();
    CornerColorMixer CornerMixer = CornerColorMixer::Default();

    void ModifyMesh(Engine::VertexHelper& vh) override;

    void ApplyHorizontalGradient(Engine::VertexHelper& vh) { ApplyTwoColorGradient(vh, GradientMode); }
    void ApplyVerticalGradient(Engine::VertexHelper& vh) { ApplyTwoColorGradient(vh, GradientMode); }

private:
    void ApplyTwoColorGradient(Engine::VertexHelper& vh, UIGradientMode mode);
    void ApplyCornerGradient(Engine::VertexHelper& vh);
    // The graphic's local rectangle, when there is a graphic with a rectangle.
    bool GraphicRect(Engine::Rect& rect) const;
};

}  // namespace Vunel::BaseLib::Framework
