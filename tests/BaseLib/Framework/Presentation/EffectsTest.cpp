/*
 * Drives short-lived visual effects and drifting decorations frame by frame and checks what is
 * left in the scene afterwards. The effect tests build a 1.5 s spark, let game time run past it,
 * and look at whether the object was switched off for reuse or destroyed. The flutter tests hang a
 * spawner below a camera, let it create its items on the first frame and the items place
 * themselves on the next, then move one item by hand to force a restart. Objects are assembled
 * inactive and activated last, so their settings are in place before their components run.
 */
#include <gtest/gtest.h>

#include <memory>

#include "BaseLib/Framework/Presentation/Fluttering.h"
#include "BaseLib/Framework/Presentation/ParticlePlayers.h"
#include "BaseLib/Framework/Presentation/VFXAutoDestruct.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/SpriteAtlas.h"
#include "Engine/Resources/Resources.h"
#include "PresentationFixture.h"

namespace {

using namespace Vunel::BaseLib::Framework;

// A one-shot effect of 1.5 s that emits nothing, so it plays exactly for its duration.
Engine::ParticleSystem* AddSpark(Engine::GameObject* go) {
    auto* system = go->AddComponent<Engine::ParticleSystem>();
    system->Duration = 1.5f;
    system->Looping = false;
    system->RateOverTime = 0.0f;
    return system;
}

class Effects : public PresentationTest::Fixture {};

TEST_F(Effects, AutoDestructEndsTheEffectAfterItsDurationOnGameTime) {
    for (bool onlyDeactivate : {true, false}) {
        SCOPED_TRACE(onlyDeactivate ? "reusable" : "temporary");
        StartOver();
        Engine::GameObject* go = Inactive("Spark");
        AddSpark(go);
        auto* vfx = go->AddComponent<VFXAutoDestruct>();
        vfx->OnlyDeactivate = onlyDeactivate;
        int disabled = 0;
        vfx->Disabled.Add([&] { ++disabled; });
        // The temporary pass destroys the object, so its state is asked through this reference,
        // which tests false once the object is gone. The raw pointer is used again only in the
        // reusable pass, where the object survives.
        Engine::Ref<Engine::GameObject> ref(go);
        go->SetActive(true);

        Frames(8);  // 1 s
        Engine::Time::SetTimeScale(0.5f);
        Frames(7);  // 1.4375 s of game time
        EXPECT_TRUE(ref && ref->IsActiveSelf());
        Frames(1);  // 1.5 s
        if (onlyDeactivate) {
            ASSERT_TRUE(ref);
            EXPECT_FALSE(ref->IsActiveSelf());
            EXPECT_EQ(disabled, 1);
            // Reactivation has to restart the count from zero: at full speed 11 frames make 1.375
            // s, still on, and the twelfth makes 1.5 s. The second end raises Disabled again,
            // hence 2.
            go->SetActive(true);  // again from the top
            Engine::Time::SetTimeScale(1.0f);
            Frames(11);
            EXPECT_TRUE(ref->IsActiveSelf());
            Frames(1);
            EXPECT_FALSE(ref->IsActiveSelf());
            EXPECT_EQ(disabled, 2);
        } else {
            EXPECT_FALSE(ref);
            EXPECT_EQ(disabled, 0);
        }
    }
}

TEST_F(Effects, SinglePlayerKeepsOneReusableCopyAndAddsTemporaryOnes) {
    // The builder hands each copy the same prefab it was built from, so the prefab has to refer to
    // itself. It does so through a weak pointer, because a shared one held inside its own builder
    // would be a cycle that is never freed. This local must stay alive as long as copies are
    // built, since the builder dereferences the locked pointer.
    auto templ = std::make_shared<Engine::Prefab<ParticleSinglePlayer>>();
    int built = 0;
    *templ = Engine::Prefab<ParticleSinglePlayer>([templ = std::weak_ptr(templ), &built] {
        ++built;
        Engine::GameObject* go = Engine::GameObject::Create("Spark");
        AddSpark(go);
        go->AddComponent<VFXAutoDestruct>();
        auto* player = go->AddComponent<ParticleSinglePlayer>();
        player->Template = *templ.lock();
        return player;
    });
    Engine::GameObject* source = Inactive("SparkTemplate");
    auto* single = source->AddComponent<ParticleSinglePlayer>();
    single->Template = *templ;
    Engine::Transform* at = Engine::GameObject::Create("Fuse")->GetTransform();
    at->SetPosition({1, 2, 0});

    // Without a place to play at, no copy is built.
    single->PlaySingle(nullptr, false);
    EXPECT_EQ(built, 0);
    // Three plays in a row while the first is still running build three copies: the reusable one
    // and two temporary ones.
    for (int i = 0; i < 3; ++i) single->PlaySingle(at, false);
    EXPECT_EQ(built, 3);
    ParticleSinglePlayer* first = single->GetFirstParticlePlayer();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_EQ(first->GetTransform()->GetPosition(), Engine::Vector3(1, 2, 0));
    EXPECT_EQ(first->GetTransform()->GetParent(), nullptr);

    Frames(13);  // past 1.5 s: the temporary copies are gone, the reusable one rests
    int sparks = 0;
    // Copies played without following have no parent, so they are counted among the root objects.
    // The name must match exactly, which leaves out SparkTemplate.
    for (Engine::GameObject* go : Engine::Scene::GetRootGameObjects()) sparks += go->GetName() == "Spark" ? 1 : 0;
    EXPECT_EQ(sparks, 1);
    // The object can still be asked for its state, so the reusable copy was switched off at its
    // end and not destroyed.
    EXPECT_FALSE(first->GetGameObject()->IsActiveSelf());

    single->PlaySingle(at, true);  // replays the reusable copy, now following the fuse
    EXPECT_EQ(built, 3);
    EXPECT_TRUE(first->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(first->GetTransform()->GetParent(), at);
    // Following means becoming a child with no offset, so the copy sits on the fuse and moves with
    // it.
    EXPECT_EQ(first->GetTransform()->GetLocalPosition(), Engine::Vector3::Zero());
}

class Flutter : public PresentationTest::Fixture {
protected:
    // A camera of half height 5 and aspect 9:16, with a Fluttering below it.
    Fluttering* Make(unsigned count, bool withSprites) {
        // Half height 5 times aspect 0.5625 gives a half width of 2.8125. The borders expected
        // later, at 4.8125 on either side, therefore lie 2 units outside the view.
        Engine::Camera* camera = MakeMainCamera(5.0f);
        camera->SetAspect(0.5625f);
        Engine::GameObject* go = Inactive("Fluttering", camera->GetTransform());
        auto* fluttering = go->AddComponent<Fluttering>();
        fluttering->Count = count;
        auto atlas = Engine::Resources::Load<Engine::SpriteAtlas>("art/placeholder");
        TemplateSprite = atlas->GetSprite("disc");
        if (withSprites) fluttering->Sprites = {atlas->GetSprite("arrow"), atlas->GetSprite("checker")};
        // The sprite is captured by value, so the builder does not reach back into the fixture
        // when it runs later, on the first frame.
        fluttering->Item = Engine::Prefab<FlutteringItem>([sprite = TemplateSprite] {
            Engine::GameObject* item = Engine::GameObject::Create("Leaf");
            auto* renderer = item->AddComponent<Engine::SpriteRenderer>();
            renderer->SetSprite(sprite);
            auto* flutter = item->AddComponent<FlutteringItem>();
            flutter->SpriteRenderer = Engine::Ref<Engine::SpriteRenderer>(renderer);
            return flutter;
        });
        go->SetActive(true);
        return fluttering;
    }
    std::shared_ptr<Engine::Sprite> TemplateSprite;
};

TEST_F(Flutter, ItemsCrossBetweenBordersBeyondTheViewAndStartAgain) {
    // A fixed seed makes the random places, speeds and sprites the same on each run.
    Engine::Random::InitState(7);
    Fluttering* fluttering = Make(3, true);
    Frame();  // Fluttering starts and creates the items
    EXPECT_FLOAT_EQ(FlutteringItem::LeftBorder, -4.8125f);
    EXPECT_FLOAT_EQ(FlutteringItem::RightBorder, 4.8125f);
    auto items = fluttering->GetComponentsInChildren<FlutteringItem>();
    ASSERT_EQ(items.size(), 3u);
    for (FlutteringItem* item : items) EXPECT_NE(item->SpriteRenderer->GetSprite(), TemplateSprite);
    Frame();  // items start: anywhere across, at a height and depth in range
    for (FlutteringItem* item : items) {
        const Engine::Vector3 p = item->GetTransform()->GetLocalPosition();
        // An item may already have moved in the frame that placed it. At the top speed of 5 that
        // is 5 * 0.125 = 0.625, so the lowest x allowed is -5.4375, while the upper limit needs no
        // allowance because items move left.
        EXPECT_GE(p.x, -4.8125f - 5 * 0.125f);
        EXPECT_LE(p.x, 4.8125f);
        EXPECT_GE(p.y, -1.0f);
        EXPECT_LE(p.y, 5.0f);
        EXPECT_GE(p.z, -0.3f);
        EXPECT_LE(p.z, 0.3f);
        EXPECT_GE(item->GetSpeed(), 2.0f);
        EXPECT_LE(item->GetSpeed(), 5.0f);
    }

    FlutteringItem* item = items[0];
    // -4.9 is just past the left border at -4.8125, so the next update has to restart the item.
    item->GetTransform()->SetLocalPosition({-4.9f, 0, 0});
    Frame();  // reached the left border: back to the right one, no move this frame
    const Engine::Vector3 restart = item->GetTransform()->GetLocalPosition();
    EXPECT_FLOAT_EQ(restart.x, 4.8125f);
    Frame();
    // Movement resumes one frame after the restart, along x alone. At speed 2, for example, x
    // would be 4.8125 - 0.25 = 4.5625.
    EXPECT_FLOAT_EQ(item->GetTransform()->GetLocalPosition().x, 4.8125f - item->GetSpeed() * 0.125f);
    EXPECT_FLOAT_EQ(item->GetTransform()->GetLocalPosition().y, restart.y);
}

TEST_F(Flutter, NoItemsWithoutCountOrCameraAndTemplateSpriteWithoutSprites) {
    Fluttering* none = Make(0, true);
    Frame();
    EXPECT_TRUE(none->GetComponentsInChildren<FlutteringItem>().empty());

    // The earlier world is discarded here, so pointers taken from it must not be used below.
    StartOver();
    Fluttering* plain = Make(2, false);
    Frame();
    for (FlutteringItem* item : plain->GetComponentsInChildren<FlutteringItem>())
        EXPECT_EQ(item->SpriteRenderer->GetSprite(), TemplateSprite);

    StartOver();
    // After the reset no camera is made and this object is not placed below one, so there is no
    // view to take borders from and no items appear.
    Engine::GameObject* go = Inactive("Loose");
    auto* loose = go->AddComponent<Fluttering>();
    loose->Item = Engine::Prefab<FlutteringItem>([] { return Engine::GameObject::Create("Leaf")->AddComponent<FlutteringItem>(); });
    go->SetActive(true);
    Frame();
    EXPECT_TRUE(loose->GetComponentsInChildren<FlutteringItem>().empty());
}

}  // namespace
