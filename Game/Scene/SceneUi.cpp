/*
 * Creates the rectangles, pictures, texts and buttons that the screens are put together from. Node
 * makes the object and places it, and the other builders add a component to such a node and return
 * it for further set-up. Sliced and PictureButton start from Picture, so a change there reaches
 * them too.
 */
#include "Game/Scene/SceneUi.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Font.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RichText.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Text.h"

namespace Vunel::Game::SceneUi {

std::shared_ptr<Engine::Font> BoldFont() {
    // The search runs once, on the first call, and the static keeps the font for the rest of the
    // program. A file that is not found and one that fails to load both end at the default font.
    static std::shared_ptr<Engine::Font> bold = [] {
        const auto path = Engine::Font::FindSystemFont("DejaVuSans-Bold.ttf");
        std::shared_ptr<Engine::Font> font = path.empty() ? nullptr : Engine::Font::Load(path);
        return font ? font : Engine::Font::GetDefault();
    }();
    return bold;
}

Engine::RectTransform* Node(Engine::Component* parent, const std::string& name, Engine::Vector2 position,
                            Engine::Vector2 size) {
    Engine::GameObject* go = Engine::GameObject::Create(name, parent ? parent->GetTransform() : nullptr);
    Engine::RectTransform* rect = Engine::RectTransform::Of(go);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

// Anchors at opposite corners with zero offsets make the rectangle follow its parent's size,
// whatever size Node gave it.
void Stretch(Engine::RectTransform* rect) { rect->SetLayout({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}); }

void Anchor(Engine::RectTransform* rect, Engine::Vector2 anchor, Engine::Vector2 position) {
    // Both anchors share one point, so the parent's size moves the rectangle but does not stretch
    // it. The position comes last because it is measured from that point.
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetAnchoredPosition(position);
}

Engine::Image* Picture(Engine::Component* parent, const std::string& name, std::shared_ptr<Engine::Sprite> sprite,
                       Engine::Vector2 position, Engine::Vector2 size) {
    Engine::RectTransform* rect = Node(parent, name, position, size);
    auto* image = rect->GetGameObject()->AddComponent<Engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetPreserveAspect(true);
    return image;
}

Engine::Image* Sliced(Engine::Component* parent, const std::string& name, std::shared_ptr<Engine::Sprite> sprite,
                      Engine::Vector2 position, Engine::Vector2 size) {
    Engine::Image* image = Picture(parent, name, std::move(sprite), position, size);
    // Undoes what Picture set: a nine-sliced sprite has to fill the given size, whatever its own
    // proportions.
    image->SetPreserveAspect(false);
    image->SetType(Engine::Image::Type::Sliced);
    return image;
}

Engine::Image* Shade(Engine::Component* parent, Engine::Color color) {
    Engine::RectTransform* rect = Node(parent, "Shade");
    Stretch(rect);
    // No sprite is set, so the colour alone fills the area.
    auto* image = rect->GetGameObject()->AddComponent<Engine::Image>();
    image->SetColor(color);
    return image;
}

Engine::Text* Label(Engine::Component* parent, const std::string& name, const std::string& text, float fontSize,
                    Engine::Vector2 position, Engine::Vector2 size, Engine::Color color, bool bold,
                    Engine::TextAnchor alignment) {
    Engine::RectTransform* rect = Node(parent, name, position, size);
    auto* label = rect->GetGameObject()->AddComponent<Engine::Text>();
    if (bold) label->SetFont(BoldFont());
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment);
    label->SetColor(color);
    // Text lets presses through to the picture below it, such as a button's own image. A caller
    // that wants them, like the toast, turns this on again.
    label->SetRaycastTarget(false);
    return label;
}

Engine::RichTextLabel* SpriteNumber(Engine::Component* parent, const std::string& name, float fontSize,
                                    Engine::Vector2 position, Engine::Vector2 size) {
    Engine::RectTransform* rect = Node(parent, name, position, size);
    auto* label = rect->GetGameObject()->AddComponent<Engine::RichTextLabel>();
    label->SetSpriteAsset(Digits());
    label->SetFontSize(fontSize);
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    return label;
}

Engine::Button* PictureButton(Engine::Component* parent, const std::string& name, std::shared_ptr<Engine::Sprite> sprite,
                              Engine::Vector2 position, Engine::Vector2 size, const std::string& label, float fontSize) {
    Engine::Image* image = Picture(parent, name, std::move(sprite), position, size);
    auto* button = image->GetGameObject()->AddComponent<Engine::Button>();
    button->SetTargetGraphic(image);
    // The caption is a child of the image and has its size, so it stays centred on the button.
    // Without a caption no text object is made.
    if (!label.empty()) Label(image, "Label", label, fontSize, {0.0f, 0.0f}, size, Palette::Cream, true);
    return button;
}

}  // namespace Vunel::Game::SceneUi
