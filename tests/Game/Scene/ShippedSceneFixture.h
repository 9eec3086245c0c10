#pragma once

// The game's scene as fuserelay builds it (BuildMainScene), run headless in this process with
// the UI's input in the frame loop, a fresh ad stand-in and a fresh consent record, and the
// after-load switch to Initialized made the way the binary makes it (its after-load hook).
// Presses go through the UI event system at a control's place on the screen.

#include <string>

#include "../GameFixture.h"
#include "BaseLib/Framework/Business/AdHub.h"
#include "BaseLib/Framework/Business/AdPrivacy.h"
#include "BaseLib/Framework/Business/Ads/RemoteOrder.h"
#include "BaseLib/Framework/App/RemoteRegistrar.h"
#include "BaseLib/Framework/App/SerializeHelper.h"
#include "BaseLib/Framework/Operations/PromotingApp.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/InstalledApps.h"
#include "Engine/Platform/Reachability.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/UIModule.h"
#include "Game/Autoplay.h"
#include "Game/GameMain.h"
#include "Game/Scene/MainScene.h"
#include "Sdk/Ads/HouseAdServer.h"
#include "Sdk/Ads/MobileAds.h"

namespace GameTest {

class ShippedScene : public GameWorld {
protected:
    void Configure() override {
        GameWorld::Configure();
        Engine::UIModule::Install();
    }

    // A local network, and ads that always fill at once.
    static void Online() {
        Engine::Reachability::SetOverride(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Sdk::Ads::HouseAdConfig ads;
        ads.Seed = 3;
        ads.InitMinLatency = ads.InitMaxLatency = 0.0f;
        for (Sdk::Ads::AdKindProfile* kind : {&ads.Banner, &ads.Interstitial, &ads.Rewarded})
            *kind = {1.0f, 0.0f, 0.1f, 0.1f};
        Sdk::Ads::HouseAdServer::Configure(ads);
    }
    // The privacy choice of an earlier start: no consent test, no dialog.
    static void ConsentSettled() {
        auto& config = Framework::ConfigData::GetSingleton();
        config.Set(Framework::Business::AdPrivacy::c_IsGDPRGDPRApplicable, Framework::ConfigValue(false));
        config.Set(Framework::Business::AdPrivacy::c_GDPRIsUserConsent, Framework::ConfigValue(true));
        config.Set(Framework::Business::AdPrivacy::c_GDPRIsBelowConsentAge, Framework::ConfigValue(false));
    }

    // The scene with the scene hooks fuserelay runs around it, its own static ones: the ad
    // order settings and the promotion's start-up link before, the switch to Initialized after.
    static void Load() {
        Engine::Scene::Load(&Vunel::Game::BuildMainScene);
        Frame();
    }

    // fuserelay --autoplay's driver, wired as the scene wires it.
    static void Autoplay() {
        auto* driver = Engine::GameObject::Create("Autoplay")->AddComponent<Vunel::Game::Autoplay>();
        driver->Level = Find<Vunel::Game::LevelC>("LevelC");
        driver->Pointer = Find<Framework::CanvasPointerEvent>("TouchField");
    }

    // The scene's first component of type T under an object of that name, shown or not.
    template <class T>
    static T* Find(const std::string& objectName) {
        for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
            for (T* component : root->GetComponentsInChildren<T>(true))
                if (component->GetGameObject()->GetName() == objectName) return component;
        return nullptr;
    }
    static bool Shown(const Engine::Component* c) { return c && c->GetGameObject()->IsActiveInHierarchy(); }

    // A press and a release on the middle of a control, through the UI event system.
    static void Press(const Engine::Component* control) {
        ASSERT_TRUE(control);
        Engine::Canvas::ForceUpdateCanvases();
        const Engine::Vector3 at = control->GetTransform()->GetPosition();
        const Engine::Vector3 screen = Engine::Camera::GetMain()->WorldToScreenPoint(at);
        const Engine::PointerEvent events[] = {{Engine::PointerEvent::Kind::Down, 1, {screen.x, screen.y}},
                                               {Engine::PointerEvent::Kind::Up, 1, {screen.x, screen.y}}};
        Engine::EventSystem::Process(events);
    }
};

}  // namespace GameTest
