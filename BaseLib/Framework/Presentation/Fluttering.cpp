/*
 * Drifts a set of sprites sideways across an orthographic camera's view and sends each one back to
 * the entry side when it leaves. Fluttering measures the view, writes the drift settings into
 * FlutteringItem's statics and then creates the items. Each item moves itself in LateUpdate,
 * reading those statics for direction, borders, speeds and heights. Since the statics are shared
 * by all items, a second Fluttering's Init changes the settings for items that already exist.
 */
#include "BaseLib/Framework/Presentation/Fluttering.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"

namespace Vunel::BaseLib::Framework {

namespace {
// The drift settings as declared, read before anything can change them (the header's initialisers
// come first).
struct DriftSettings {
    FlutteringDirectionType Direction = FlutteringItem::FlutteringDirection;
    float MinSpeed = FlutteringItem::MinSpeed;
    float MaxSpeed = FlutteringItem::MaxSpeed;
    float LeftBorder = FlutteringItem::LeftBorder;
    float RightBorder = FlutteringItem::RightBorder;
    float MinHeight = FlutteringItem::MinHeight;
    float MaxHeight = FlutteringItem::MaxHeight;
};
const DriftSettings c_Declared;
// Writes the declared values back at a framework reset, because the statics would otherwise keep
// what the last Init stored.
const Engine::StateReset c_Reset{Engine::ResetStage::Framework, [] {
    FlutteringItem::FlutteringDirection = c_Declared.Direction;
    FlutteringItem::MinSpeed = c_Declared.MinSpeed;
    FlutteringItem::MaxSpeed = c_Declared.MaxSpeed;
    FlutteringItem::LeftBorder = c_Declared.LeftBorder;
    FlutteringItem::RightBorder = c_Declared.RightBorder;
    FlutteringItem::MinHeight = c_Declared.MinHeight;
    FlutteringItem::MaxHeight = c_Declared.MaxHeight;
}};
}  // namespace

// The order matters: StartFlutter places the item at its entry border with a random height, depth
// and speed, then InitStartPos replaces only x. The first items are thus scattered over the whole
// width, while later rounds begin at the border.
void FlutteringItem::Start() {
    StartFlutter();
    InitStartPos();
}

void FlutteringItem::LateUpdate() {
    // The frame that finds the border reached is spent on the restart; movement resumes on the
    // next one.
    if (IsReachBorder()) StartFlutter();
    else Flutter();
}

void FlutteringItem::ChangeSprite(std::shared_ptr<Engine::Sprite> sprite) {
    Engine::SpriteRenderer* renderer = SpriteRenderer.Get();
    if (renderer && sprite) renderer->SetSprite(std::move(sprite));
}

void FlutteringItem::StartFlutter() {
    // With no direction the item keeps its speed and position, as there is no entry side to
    // choose.
    if (FlutteringDirection != FlutteringDirectionType::RightToLeft && FlutteringDirection != FlutteringDirectionType::LeftToRight) return;
    InitSpeed();
    InitPos();
}

void FlutteringItem::InitStartPos() {
    Engine::Vector3 p = GetTransform()->GetLocalPosition();
    p.x = Engine::Random::Range(LeftBorder, RightBorder);
    GetTransform()->SetLocalPosition(p);
}

bool FlutteringItem::IsReachBorder() const {
    const float x = GetTransform()->GetLocalPosition().x;
    switch (FlutteringDirection) {
        case FlutteringDirectionType::RightToLeft:
            return x <= LeftBorder;
        case FlutteringDirectionType::LeftToRight:
            return x >= RightBorder;
        case FlutteringDirectionType::None:
            break;
    }
    return false;
}

void FlutteringItem::Flutter() {
    float sign = 0.0f;
    if (FlutteringDirection == FlutteringDirectionType::RightToLeft) sign = -1.0f;
    else if (FlutteringDirection == FlutteringDirectionType::LeftToRight) sign = 1.0f;
    if (sign == 0.0f) return;
    // Along the item's own x axis, as its local rotation turns it.
    Engine::Transform* t = GetTransform();
    // m_Speed is in local units per second: at speed 2 and a frame of 0.02 s, an unrotated item
    // going right to left moves by -0.04 in x.
    const Engine::Vector3 step = t->GetLocalRotation() * Engine::Vector3(sign * m_Speed * Engine::Time::GetDeltaTime(), 0, 0);
    t->SetLocalPosition(t->GetLocalPosition() + step);
}

void FlutteringItem::InitSpeed() { m_Speed = Engine::Random::Range(MinSpeed, MaxSpeed); }

void FlutteringItem::InitPos() {
    // Entry is on the side opposite to the border IsReachBorder tests, so a restarted item has the
    // full width to cross.
    const float x = FlutteringDirection == FlutteringDirectionType::RightToLeft ? RightBorder : LeftBorder;
    const float y = GetHeight();
    const float z = Engine::Random::Range(-0.3f, 0.3f);
    GetTransform()->SetLocalPosition({x, y, z});
}

float FlutteringItem::GetHeight() { return Engine::Random::Range(MinHeight, MaxHeight); }

void Fluttering::Init() {
    m_Camera = Engine::Ref<Engine::Camera>(GetComponentInParent<Engine::Camera>());
    Engine::Camera* camera = m_Camera.Get();
    // The width below comes from the orthographic size, so without such a camera among the parents
    // no items are created.
    if (!camera || !camera->GetOrthographic()) return;
    // Used as half the view's width, measured from x = 0: size 5 with aspect 1.6 gives 8, hence a
    // view from -8 to 8. It is taken once, so a later change of aspect needs another Init.
    m_CameraWidth = camera->GetOrthographicSize() * camera->GetAspect();
    // Must precede CreateItems, so that new items find the borders and speeds of this view.
    InitItemStaticMembers();
    CreateItems();
}

void Fluttering::InitItemStaticMembers() {
    FlutteringItem::FlutteringDirection = FlutteringDirection;
    // Both borders lie c_Redundancy beyond the view's edge, which lets an item travel past the
    // edge before it is moved back.
    FlutteringItem::LeftBorder = -c_Redundancy - m_CameraWidth;
    FlutteringItem::RightBorder = m_CameraWidth + c_Redundancy;
    FlutteringItem::MinHeight = MinHeight;
    FlutteringItem::MaxHeight = MaxHeight;
    FlutteringItem::MinSpeed = MinSpeed;
    FlutteringItem::MaxSpeed = MaxSpeed;
}

void Fluttering::CreateItems() {
    if (!Item) return;
    for (std::uint32_t i = 0; i < Count; ++i)
        if (FlutteringItem* item = Engine::Instantiate(Item, GetTransform())) item->ChangeSprite(GetSprite());
}

std::shared_ptr<Engine::Sprite> Fluttering::GetSprite() const {
    // ChangeSprite ignores null, so with an empty list the items keep the sprite of the copied
    // Item.
    if (Sprites.empty()) return nullptr;
    // Relies on the integer Range leaving out its upper bound: three sprites give index 0, 1 or 2.
    return Sprites[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(Sprites.size())))];
}

}  // namespace Vunel::BaseLib::Framework
