#include <cmath>

#include "BaseLib/Framework/Presentation/Menu.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "PanelsFixture.h"

namespace {

using namespace Vunel::BaseLib::Framework;

class MenuTest : public PanelsTest::Fixture {
protected:
    // The wheel's signed angle about z, in (-180, 180].
    static float WheelZ(Engine::Transform* t) {
        const Engine::Quaternion q = t->GetLocalRotation();
        return 2.0f * std::atan2(q.z, q.w) * 57.29578f;
    }
};

TEST_F(MenuTest, SettingsWheelTurnsHalfWayRoundOnExpandAndBackOnCollapse) {
    auto* toggle = Make<Engine::Toggle>("Settings");
    Engine::GameObject* wheelObject = Engine::GameObject::Create("Wheel");
    Engine::RectTransform* wheel = Engine::RectTransform::Of(wheelObject);
    Engine::GameObject* menuObject = Engine::GameObject::Create("Menu");
    menuObject->SetActive(false);
    auto* menu = menuObject->AddComponent<SettingsMenu>();
    menu->MenuToggle = toggle;
    menu->WheelPanelTrans = wheel;
    menuObject->SetActive(true);
    Engine::Transform* t = wheelObject->GetTransform();

    toggle->SetIsOn(false);  // collapse at the start: stays put
    Frames(2, 0.2f);
    EXPECT_NEAR(WheelZ(t), 0.0f, 1e-3f);

    toggle->SetIsOn(true);
    Frames(2, 0.2f);  // half-way on an InOut curve
    EXPECT_NEAR(std::fabs(WheelZ(t)), 90.0f, 0.5f);
    const float direction = WheelZ(t);
    EXPECT_LT(direction, 0.0f);  // clockwise: the way the shortest-way tween resolves a half turn
    Frames(2, 0.2f);
    EXPECT_NEAR(std::fabs(WheelZ(t)), 180.0f, 0.5f);

    toggle->SetIsOn(false);
    Frames(2, 0.2f);
    EXPECT_NEAR(WheelZ(t), direction, 0.5f);  // back along the same way
    Frames(2, 0.2f);
    EXPECT_NEAR(WheelZ(t), 0.0f, 1e-3f);

    // Gone with its menu: the tween is killed and the toggle no longer reaches it.
    const Engine::Tween tween = menu->GetRotationTweener();
    Engine::Object::Destroy(menuObject);
    Frame();
    EXPECT_FALSE(tween.IsActive());
    toggle->SetIsOn(true);
    EXPECT_EQ(toggle->onValueChanged.Count(), 0u);
}

}  // namespace
