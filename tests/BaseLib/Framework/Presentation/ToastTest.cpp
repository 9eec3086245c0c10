#include <string>
#include <utility>
#include <vector>

#include "BaseLib/Framework/Presentation/FadeColor.h"
#include "BaseLib/Framework/Presentation/ReadSeconds.h"
#include "BaseLib/Framework/Presentation/TipsPanel.h"
#include "BaseLib/Framework/Scene/RecycleSelf.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/EventTrigger.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "PanelsFixture.h"

namespace {

using namespace Vunel::BaseLib::Framework;
using Engine::GameObject;

class Toast : public PanelsTest::Fixture {
protected:
    // The forms panel and its toast as the scene builds them: the toast starts inactive, with
    // its recycler, fade and counter on its own object and its graphics below it.
    static TipsPanel* Build(bool recyclerDestroys) {
        auto* forms = GameObject::Create("Forms")->AddComponent<FormsPanel>();
        GameObject* go = GameObject::Create("Tips", forms->GetTransform());
        go->SetActive(false);
        auto* toast = go->AddComponent<TipsPanel>();
        toast->RecycleSelf = go->AddComponent<RecycleSelf>();
        toast->RecycleSelf->IsDestory = recyclerDestroys;
        toast->FadeColor = go->AddComponent<FadeColor>();
        toast->ReadSeconds = go->AddComponent<ReadSeconds>();
        toast->PanelIamge = Make<Engine::Image>("Panel", toast);
        toast->BackgroundImage = Make<Engine::Image>("Background", toast);
        toast->TextTips = Make<Engine::Text>("Text", toast);
        forms->TipsPanel = go;
        return toast;
    }
    // A new scene (the previous one's objects are destroyed) holding one toast.
    static TipsPanel* Load(bool recyclerDestroys) {
        TipsPanel* toast = nullptr;
        Engine::Scene::Load([&] { toast = Build(recyclerDestroys); });
        return toast;
    }
    static bool Shown(const TipsPanel* toast) { return toast->GetGameObject()->IsActiveSelf(); }
    static std::string Text(const TipsPanel* toast) { return toast->TextTips->GetText(); }
    static float Alpha(const TipsPanel* toast) { return toast->PanelIamge->GetColor().a; }
    static void Press(Engine::Component* graphic, bool down) {
        auto* trigger = graphic->GetGameObject()->GetComponent<Engine::EventTrigger>();
        ASSERT_NE(trigger, nullptr);
        if (down) trigger->OnPointerDown(nullptr);
        else trigger->OnPointerUp(nullptr);
    }
};

TEST_F(Toast, RegistersHiddenThenFadesAndHidesAfterItsTime) {
    TipsPanel* toast = Load(false);
    EXPECT_EQ(TipsPanel::GetSingleton(), toast);
    EXPECT_FALSE(Shown(toast));

    TipsPanel::Show("Saved", 1.0f);
    EXPECT_TRUE(Shown(toast));
    EXPECT_EQ(Text(toast), "Saved");
    Frames(5);  // the first fading frame shows the recorded colours: 4 steps of 0.125 s counted
    EXPECT_FLOAT_EQ(Alpha(toast), 0.5f);
    Frames(4);
    EXPECT_FALSE(Shown(toast));

    // Hidden, not destroyed: the next toast shows again at full colour.
    TipsPanel::Show("Again", 1.0f);
    EXPECT_TRUE(Shown(toast));
    Frame();
    EXPECT_FLOAT_EQ(Alpha(toast), 1.0f);
    EXPECT_EQ(Text(toast), "Again");
}

TEST_F(Toast, BlankTextOrNoTimeDoesNotOpen) {
    TipsPanel* toast = Load(false);
    const std::vector<std::pair<std::string, float>> cases{{"", 1.0f}, {"   ", 1.0f}, {"x", 0.0f}, {"x", -1.0f}};
    for (const auto& [tips, duration] : cases) {
        TipsPanel::Show(tips, duration);
        toast->Open(tips, duration);
        EXPECT_FALSE(Shown(toast)) << "'" << tips << "' for " << duration;
    }
    TipsPanel::ShowReadSeconds(" ");
    EXPECT_FALSE(Shown(toast));
}

TEST_F(Toast, PressKeepsItUpAndReleaseHidesIt) {
    TipsPanel* toast = Load(false);
    TipsPanel::Show("Hold", 1.0f);
    Frames(5);
    Press(toast->BackgroundImage.Get(), true);
    EXPECT_FLOAT_EQ(Alpha(toast), 1.0f);
    Frames(16);  // well past its time: neither faded nor recycled
    EXPECT_TRUE(Shown(toast));
    EXPECT_FLOAT_EQ(Alpha(toast), 1.0f);
    Press(toast->TextTips.Get(), false);
    EXPECT_FALSE(Shown(toast));
}

TEST_F(Toast, CountsSecondsWhenOpenedHiddenButNotWhenAlreadyShowing) {
    TipsPanel* toast = Load(false);
    TipsPanel::ShowReadSeconds("Wait");
    Frames(8, 0.25f);
    EXPECT_EQ(Text(toast), "Wait 2s");

    TipsPanel::ShowReadSeconds("Still");
    Frames(8, 0.25f);
    EXPECT_EQ(Text(toast), "Still");
    EXPECT_TRUE(Shown(toast));
}

// A recycler that destroys the toast leaves a dead registration behind: later toasts must
// neither touch the dead object nor bring back one whose destruction is pending.
TEST_F(Toast, DestroyedToastCountsAsNone) {
    TipsPanel* toast = Load(true);
    const Engine::Ref<TipsPanel> first(toast);
    TipsPanel::Show("Once", 1.0f);
    Frames(10);
    ASSERT_FALSE(first);
    TipsPanel::Show("Twice", 1.0f);
    TipsPanel::ShowReadSeconds("Thrice");
    EXPECT_EQ(TipsPanel::GetSingleton(), nullptr);

    TipsPanel* second = Load(false);
    EXPECT_EQ(TipsPanel::GetSingleton(), second);
    Engine::Object::Destroy(second->GetGameObject());
    TipsPanel::Show("Late", 1.0f);
    EXPECT_FALSE(Shown(second));
    Frame();
    TipsPanel::Show("After", 1.0f);
    EXPECT_EQ(Log.CountOf(Engine::LogType::Exception) + Log.CountOf(Engine::LogType::Error), 0u);
}

TEST_F(Toast, OnlyTheFirstToastRegisters) {
    TipsPanel* first = nullptr;
    TipsPanel* second = nullptr;
    Engine::Scene::Load([&] {
        first = Build(false);
        second = Build(false);
    });
    EXPECT_EQ(TipsPanel::GetSingleton(), first);
    EXPECT_FALSE(Shown(second));
}

}  // namespace
