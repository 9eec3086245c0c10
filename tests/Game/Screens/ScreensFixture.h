#pragma once

// A headless world for the game's screens: tweens on the frame loop, the settings store in a
// temporary data directory, and frames on a manual clock; each test starts from a fresh process
// state (the test main resets it).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "BaseLib/Framework/App/ConfigInfo.h"
#include "BaseLib/Framework/App/DirectoryHub.h"
#include "BaseLib/Framework/App/GameStateInfo.h"
#include "BaseLib/Framework/App/SerializeHelper.h"
#include "BaseLib/Framework/App/SystemUtility.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/LogCapture.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteAtlas.h"
#include "Engine/Render/Texture.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/UIModule.h"
#include "Game/Shared.h"

namespace ScreensTest {

namespace Framework = Vunel::BaseLib::Framework;
namespace Game = Vunel::Game;
using Framework::GameState;

// Sprites and atlases that only need a name and an order.
inline std::shared_ptr<Engine::Sprite> NamedSprite(const std::string& name) {
    auto sprite = Engine::Sprite::Create(std::make_shared<Engine::Texture>(1, 1));
    sprite->SetName(name);
    return sprite;
}
// An atlas of these sprites, in this order.
inline std::shared_ptr<Engine::SpriteAtlas> Atlas(std::initializer_list<std::string> names) {
    auto atlas = std::make_shared<Engine::SpriteAtlas>("atlas");
    for (const std::string& name : names) atlas->Add(NamedSprite(name));
    return atlas;
}
// prefix0 .. prefix<count-1>.
inline std::shared_ptr<Engine::SpriteAtlas> Atlas(const std::string& prefix, int count) {
    auto atlas = std::make_shared<Engine::SpriteAtlas>(prefix);
    for (int i = 0; i < count; ++i) atlas->Add(NamedSprite(prefix + std::to_string(i)));
    return atlas;
}

class Fixture : public ::testing::Test {
protected:
    // 1/64 s: exact in binary, so accumulated times are exact.
    static constexpr float c_Dt = 1.0f / 64.0f;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "screens-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_Root = pattern;
        Configure();
    }
    void TearDown() override {
        Engine::ResetProcessState();  // pending saves are written before the directory goes
        std::error_code ignored;
        std::filesystem::remove_all(m_Root, ignored);
    }
    // Everything as at the start, then this fixture's world again (the files under m_Root stay).
    void StartOver() {
        Engine::ResetProcessState();
        Configure();
    }
    // The data directories under m_Root, tweens on the frame loop with seeded shakes.
    void Configure() {
        Framework::DirectoryHub::SetPlatformPaths((m_Root / "persistent").string(), (m_Root / "assets").string());
        Engine::TweenManager::InstallFrameHook();
        Engine::TweenManager::SeedShakes(7);
    }

    static void Frame() { Engine::Application::Frame(c_Dt); }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds / c_Dt + 0.5f)); }
    static void Publish(GameState state) { Framework::GameStateInfo::GetSingleton().Update(state); }

    // An inactive object, so that scene data can be set before its creation hooks run.
    static Engine::GameObject* Inactive(const std::string& name, Engine::Transform* parent = nullptr) {
        Engine::GameObject* go = Engine::GameObject::Create(name, parent);
        go->SetActive(false);
        return go;
    }

    EngineTest::LogCapture Log;

private:
    std::filesystem::path m_Root;
};

}  // namespace ScreensTest


// A headless world for the end-of-level and decorative screens: fresh engine and tweens, a
// private settings store, a frame clock of 1/64 s (exact in binary), and objects made
// inactive, wired, then shown, the way the scene builds them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "BaseLib/Framework/App/ConfigInfo.h"
#include "BaseLib/Framework/App/DirectoryHub.h"
#include "BaseLib/Framework/App/GameStateInfo.h"
#include "BaseLib/Framework/App/SerializeHelper.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Tween/TweenManager.h"
#include "Game/Shared.h"

namespace ScreensTest {

namespace Framework = Vunel::BaseLib::Framework;
constexpr float c_Dt = 1.0f / 64.0f;

class ScreensWorld : public ::testing::Test {
protected:
    void SetUp() override {
        m_Root = std::filesystem::temp_directory_path() /
                 ("screens2-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_Root);
        std::filesystem::create_directories(m_Root);
        Configure();
    }

    void TearDown() override {
        Engine::ResetProcessState();  // pending saves are written before the directory goes
        std::error_code ignored;
        std::filesystem::remove_all(m_Root, ignored);
    }

    // Everything as at the start, then this fixture's world again (the files under m_Root stay).
    void StartOver() {
        Engine::ResetProcessState();
        Configure();
    }
    // The data directories under m_Root, tweens on the frame loop.
    virtual void Configure() {
        Framework::DirectoryHub::SetPlatformPaths((m_Root / "persistent").string(), (m_Root / "assets").string());
        Engine::TweenManager::InstallFrameHook();
    }

    // An inactive object with T on it, configured; shown later by the test or its parent.
    template <class T>
    static T* Make(const std::string& name, Engine::Transform* parent = nullptr,
                   const std::function<void(T&)>& setup = {}) {
        Engine::GameObject* go = Engine::GameObject::Create(name, parent);
        go->SetActive(false);
        T* component = go->AddComponent<T>();
        if (setup) setup(*component);
        return component;
    }

    static void Show(Engine::Component* c, bool shown = true) { c->GetGameObject()->SetActive(shown); }
    static bool IsShown(const Engine::Component* c) {
        return const_cast<Engine::Component*>(c)->GetGameObject()->IsActiveInHierarchy();
    }

    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::Application::Frame(c_Dt);
    }
    static void RunFor(float seconds) { Step(static_cast<int>(seconds / c_Dt + 0.5f)); }

    std::filesystem::path m_Root;
};

}  // namespace ScreensTest
