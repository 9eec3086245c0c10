// The game's look: every template made from the art atlases finds its sprites, the registry's
// atlases hold what docs/art.md lists, and a small hand-placed level drawn headless matches its
// reviewed pictures (tests/Game/Scene/golden; FUSERELAY_UPDATE_GOLDEN=1 rewrites them).
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "../GameFixture.h"
#include "Support/GoldenFile.h"
#include "BaseLib/Framework/Presentation/VFXAutoDestruct.h"
#include "BaseLib/Framework/Scene/CameraViewSwimlane.h"
#include "Engine/Core/LogCapture.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Particles/ParticleSystemRenderer.h"
#include "Engine/Render/Backends/SoftwareBackend.h"
#include "Engine/Render/SpriteMask.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/RichText.h"
#include "Engine/UI/UIModule.h"
#include "Game/CombustibleBlockC.h"
#include "Game/CombustibleGroupArg.h"
#include "Game/CountdownNumber.h"
#include "Game/EndBlockC.h"
#include "Game/FireSwimlaneC.h"
#include "Game/FuseBlockC.h"
#include "Game/GroupMaskC.h"
#include "Game/GroupScoreText.h"
#include "Game/LaneRopeSegmentC.h"
#include "Game/RelayBlock.h"
#include "Game/Scene/GamePrefabs.h"
#include "Game/Scene/PrefabLook.h"
#include "Game/Scene/Backdrop.h"
#include "Support/SourceTree.h"

namespace {

using namespace GameTest;

const std::filesystem::path c_Here = TestSupport::SourceTree() / "tests" / "Game" / "Scene";

// Sprite counts per atlas from the art list: "## `Atlas`" opens one, "| `sprite` |" rows list it.
std::map<std::string, int> ListedSpriteCounts() {
    std::ifstream in(c_Here / ".." / ".." / ".." / "docs" / "art.md");
    std::map<std::string, int> counts;
    std::string line, atlas;
    while (std::getline(in, line)) {
        if (line.starts_with("## `"))
            atlas = line.substr(4, line.find('`', 4) - 4);
        else if (!atlas.empty() && line.starts_with("| `"))
            ++counts[atlas];
    }
    return counts;
}

// A few edge pixels may round differently between compilers.
::testing::AssertionResult MatchesGolden(const Engine::Texture& actual, const std::string& name) {
    return TestSupport::MatchesGoldenFile(actual, c_Here / "golden" / (name + ".png"), 8,
                                          actual.GetWidth() * actual.GetHeight() / 500);
}

class ArtWorld : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        Camera = Make<Engine::Camera>("Main Camera", [](Engine::Camera& c) {
            c.SetOrthographicSize(5.0f);
            c.SetAspect(9.0f / 16.0f);
        });
        Camera->GetGameObject()->SetTag("MainCamera");
        Camera->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
        // Registered for the lane split and the backdrop; Shared is left out, so no lane has a
        // camera to generate groups with and the level stays as placed.
        Framework::RuntimeData<Engine::Camera>::GetSingleton().Set(Framework::RuntimeKey::MainCamrea, Camera, false);
        Tree = Make<Game::AssetTree>(
            "AssetTree", [](Game::AssetTree& t) { Game::GamePrefabs::Fill(t, Game::PrefabLook::FromArt()); });
    }

    // Every sprite-drawing piece of an instance has its sprite.
    static void ExpectArt(Engine::Component* root) {
        ASSERT_TRUE(root);
        SCOPED_TRACE(root->GetGameObject()->GetName());
        for (auto* r : root->GetComponentsInChildren<Engine::SpriteRenderer>(true))
            EXPECT_TRUE(r->GetSprite()) << r->GetGameObject()->GetName();
        for (auto* r : root->GetComponentsInChildren<Engine::ParticleSystemRenderer>(true))
            EXPECT_TRUE(r->GetSprite()) << r->GetGameObject()->GetName();
        for (auto* m : root->GetComponentsInChildren<Engine::SpriteMask>(true))
            EXPECT_TRUE(m->GetSprite()) << m->GetGameObject()->GetName();
    }
    static std::vector<int> Orders(Engine::Component* root) {
        std::vector<int> orders;
        for (auto* r : root->GetComponentsInChildren<Engine::Renderer>(true)) orders.push_back(r->GetSortingOrder());
        return orders;
    }

    // Errors in the log, one per line.
    std::string Errors() const {
        std::string text;
        for (const auto& m : Log.Messages)
            if (m.Type != Engine::LogType::Warning && m.Type != Engine::LogType::Log) text += m.Text + "\n";
        return text;
    }

    EngineTest::LogCapture Log;
};

TEST_F(ArtWorld, EveryTemplateFindsItsArtAndSortsFramesUnderBlocksUnderTheRelay) {
    auto* fuse = Engine::Instantiate(Tree->FuseBlockTemplate);
    auto* box = Engine::Instantiate(Tree->CombustibleBlockTemplate);
    auto* end = Engine::Instantiate(Tree->EndBlockTemplate);
    auto* group = Engine::Instantiate(Tree->CombustibleGroupTemplate);
    auto* relay = Engine::Instantiate(Tree->RelayBlockTemplate);
    auto* mask = Engine::Instantiate(Tree->GroupMaskTemplate);
    for (Engine::Component* instance : std::vector<Engine::Component*>{
             fuse, box, end, group, relay, mask, Engine::Instantiate(Tree->GroupScoreTextTemplate),
             Engine::Instantiate(Tree->FireSwimlaneTemplate), Engine::Instantiate(Tree->LaneRopeSegmentTemplate),
             Engine::Instantiate(mask->RectMaskTemplate)})
        ExpectArt(instance);
    ASSERT_TRUE(fuse->FireParticleSystem && fuse->Phoenix && fuse->SpriteRenderer);
    EXPECT_FALSE(fuse->FireParticleSystem->IsActiveSelf()) << "the fire waits for the ignition";
    EXPECT_TRUE(fuse->FireParticleSystem->GetComponent<Engine::ParticleSystem>());

    auto* countdown = Engine::Instantiate(fuse->CountdownNumberTemplate);
    ASSERT_TRUE(countdown && countdown->CountdownTextPro);
    const auto& digits = countdown->CountdownTextPro->GetSpriteAsset();
    ASSERT_TRUE(digits);
    ASSERT_EQ(digits->GetSpriteCount(), 12);
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(digits->GetSprite(i)) << i;
    countdown->UpdateText(3);
    EXPECT_EQ(countdown->CountdownTextPro->GetText(), "<sprite index=3>");

    ASSERT_TRUE(Tree->WinParticleSystem);
    EXPECT_FALSE(Tree->WinParticleSystem->IsActiveSelf());
    EXPECT_TRUE(Tree->WinParticleSystem->GetComponent<Framework::VFXAutoDestruct>());
    ExpectArt(Tree->WinParticleSystem->GetTransform());

    // The frame, then every block, then the relay and its phoenix.
    const std::vector<int> frame = {group->GroupSpriteRenderer->GetSortingOrder()};
    std::vector<int> blocks;
    for (Engine::Component* block : std::vector<Engine::Component*>{fuse, box, end})
        for (int order : Orders(block)) blocks.push_back(order);
    const std::vector<int> flying = Orders(relay);
    EXPECT_LT(std::ranges::max(frame), std::ranges::min(blocks));
    // A box being sucked into the end block sorts one higher, still under the relay.
    EXPECT_LT(std::ranges::max(blocks) + 1, std::ranges::min(flying));
    EXPECT_EQ(Errors(), "");
}

TEST_F(ArtWorld, TheRegistryHoldsTheListedAtlasesAndTheirLevels) {
    const auto listed = ListedSpriteCounts();
    ASSERT_FALSE(listed.empty());
    const std::vector<std::pair<std::string, const Engine::SpriteAtlas*>> atlases = {
        {"GiftBoxAtlas", Tree->GiftBoxAtlas.get()},
        {"IceCreamAtlas", Tree->IceCreamAtlas.get()},
        {"RewardIceCreamAtlas", Tree->RewardIceCreamAtlas.get()},
        {"EnvironmentAtals", Tree->EnvironmentAtals.get()}};
    for (const auto& [name, atlas] : atlases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(atlas);
        EXPECT_GT(listed.at(name), 0);
        EXPECT_EQ(atlas->GetSpriteCount(), listed.at(name));
    }
    EXPECT_EQ(Game::Shared::GetLevelMax(), listed.at("IceCreamAtlas") + listed.at("RewardIceCreamAtlas"));
    // The group frames are looked up as "Frame_0" and "Frame_1".
    EXPECT_TRUE(Tree->EnvironmentAtals->GetSprite("Frame_0"));
    EXPECT_TRUE(Tree->EnvironmentAtals->GetSprite("Frame_1"));
}

// Two lanes and the rope between them: lane 0 holds a five-row group from row 0, lane 1 a
// four-row group from row 2. First the level's start (the countdown on the first fuse), then
// the play a little later: the first group burning with its fire on row 2, a relay flying to
// the waiting fuse there.
TEST_F(ArtWorld, AHandPlacedLevelLooksAsReviewed) {
    Engine::UIModule::Install();
    Engine::RenderPipeline::SetBackend(Engine::CreateSoftwareBackend(360, 640));
    Game::Backdrop::Build(Camera);
    // The level-up row's first six pictures are unpacked: the boxes turn into them.
    Framework::ConfigData::GetSingleton().Set(Game::UnpackByUpgradePanel::c_UnpackCountKey,
                                              Framework::ConfigValue(int32_t{6}));
    Make<Game::UnpackByUpgradePanel>("UpgradePanel")->Subscribe();
    Framework::GameStateInfo::GetSingleton().Update(GameState::Initialized);  // templates to the generators

    Game::Shared::s_SwimlaneCount = 2;
    Game::Shared::SetFireSwimlanePosY(0.5f - 5.0f);
    Game::Shared::SetCameraViewSwimlane(Framework::CameraViewSwimlane(2, true));
    const auto& split = *Game::Shared::GetCameraViewSwimlane()->GetSwimlanes();
    Engine::Transform* lanes = Engine::GameObject::Create("FireSwimlanes")->GetTransform();
    lanes->SetPosition({0.0f, Game::Shared::GetFireSwimlanePosY(), 0.0f});
    std::vector<Game::FireSwimlaneC*> lane;
    for (int order = 0; order < 2; ++order) {
        Game::FireSwimlaneC* l = Game::FireSwimlaneG::GetSingleton().Generate();
        ASSERT_TRUE(l);
        l->SetOrder(order);
        l->GetTransform()->SetParent(lanes);
        l->GetTransform()->SetLocalPosition(Engine::Vector3::Zero());
        Engine::Vector3 at = l->GetTransform()->GetPosition();
        at.x = split[static_cast<std::size_t>(order)].AxisPos;
        l->GetTransform()->SetPosition(at);
        lane.push_back(l);
    }
    auto place = [&](int laneOrder, int rows, int fuseRow) {
        Game::CombustibleGroupG::GetSingleton().SetArg({rows});
        Game::CombustibleGroupC* group = Game::CombustibleGroupG::GetSingleton().Generate();
        group->SwimlaneOrder = laneOrder;
        group->InitElevation(lane[static_cast<std::size_t>(laneOrder)]->GetTransform(), fuseRow);
        return group;
    };
    Game::CombustibleGroupC* first = place(0, 5, 0);
    Game::CombustibleGroupC* waiting = place(1, 4, 2);
    Ropes = Make<Game::LaneRopesC>("LaneRopes");
    Ropes->Init();

    // The blocks fly in and the frames are revealed; then the countdown starts on the first fuse.
    Framework::GameStateInfo::GetSingleton().Update(GameState::Ready);
    RunUntil([] { return false; }, 1.6f);
    first->StartCountdown();
    Frames(4);
    EXPECT_TRUE(MatchesGolden(*Engine::RenderPipeline::GetBackend()->ReadPixels(), "art-level-start"));

    // The countdown's end sets Playing; the level lights the first group, whose fire reaches
    // row 2 0.8 s later.
    ASSERT_TRUE(RunUntil([] { return State() == GameState::Playing; }, 3.5f));
    auto* fire = first->GetFuseBlock()->FireParticleSystem->GetComponent<Engine::ParticleSystem>();
    fire->UseAutoRandomSeed = false;  // the same flames on every run
    fire->RandomSeed = 5;
    first->Ignite();
    ASSERT_TRUE(RunUntil([&] { return first->GetFuseBlock()->GetElevation() == 2; }, 2.0f));
    Frames(6);
    const Engine::Vector3 from = first->GetFuseBlock()->GetTransform()->GetPosition();
    const Engine::Vector3 to = waiting->GetFuseBlock()->GetTransform()->GetPosition();
    Engine::Instantiate(Tree->RelayBlockTemplate, (from + to) * 0.5f, Engine::Quaternion::Identity());
    Frames(2);
    EXPECT_TRUE(MatchesGolden(*Engine::RenderPipeline::GetBackend()->ReadPixels(), "art-level-play"));
    EXPECT_EQ(Errors(), "");
}

}  // namespace
