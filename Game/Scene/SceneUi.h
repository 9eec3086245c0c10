#pragma once

#include <memory>
#include <string>

#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"
#include "Engine/UI/LayoutGroup.h"
#include "Game/Scene/SceneArt.h"

namespace Engine {
class Button;
class Component;
class Font;
class GameObject;
class Image;
class RectTransform;
class RichTextLabel;
class Sprite;
class SpriteAsset;
class Text;
class Transform;
}  // namespace Engine

namespace Vunel::Game::SceneUi {

// Small builders for the scene's screens. Positions and sizes are in the 1080 x 1920 reference
// units of the UI canvas, measured from the parent's centre unless anchors say otherwise.

// The palette every screen shares.
namespace Palette {
inline const Engine::Color Ink{0.16f, 0.12f, 0.28f, 1.0f};       // dark text on light panels
inline const Engine::Color Cream{1.0f, 0.97f, 0.9f, 1.0f};       // light text on dark pieces
inline const Engine::Color Flame{1.0f, 0.55f, 0.15f, 1.0f};      // titles and highlights
inline const Engine::Color Shade{0.05f, 0.03f, 0.12f, 0.55f};    // dims the field under screens
}  // namespace Palette

using SceneArt::Art;
using SceneArt::Digits;
// The bold face of the default family, or the default font.
std::shared_ptr<Engine::Font> BoldFont();

// An empty rectangle under parent.
Engine::RectTransform* Node(Engine::Component* parent, const std::string& name, Engine::Vector2 position = {},
                            Engine::Vector2 size = {100.0f, 100.0f});
// Stretches a rectangle over its whole parent.
void Stretch(Engine::RectTransform* rect);
// Anchors a rectangle to a point of its parent (0..1 per axis), keeping position as the offset.
void Anchor(Engine::RectTransform* rect, Engine::Vector2 anchor, Engine::Vector2 position);

Engine::Image* Picture(Engine::Component* parent, const std::string& name, std::shared_ptr<Engine::Sprite> sprite,
                       Engine::Vector2 position, Engine::Vector2 size);
// A nine-sliced picture.
Engine::Image* Sliced(Engine::Component* parent, const std::string& name, std::shared_ptr<Engine::Sprite> sprite,
                      Engine::Vector2 position, Engine::Vector2 size);
// A full-size translucent shade that also catches presses, so nothing under a screen is tapped.
Engine::Image* Shade(Engine::Component* parent, Engine::Color color = Palette::Shade);

Engine::Text* Label(Engine::Component* parent, const std::string& name, const std::string& text, float fontSize,
                    Engine::Vector2 position, Engine::Vector2 size, Engine::Color color = Palette::Ink,
                    bool bold = false, Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter);
Engine::RichTextLabel* SpriteNumber(Engine::Component* parent, const std::string& name, float fontSize,
                                    Engine::Vector2 position, Engine::Vector2 size);

// A button drawn by a sprite, with an optional label over it.
Engine::Button* PictureButton(Engine::Component* parent, const std::string& name, std::shared_ptr<Engine::Sprite> sprite,
                              Engine::Vector2 position, Engine::Vector2 size, const std::string& label = {},
                              float fontSize = 64.0f);

}  // namespace Vunel::Game::SceneUi
