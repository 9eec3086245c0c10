/*
 * Turns a look's sprites into the object templates of the play field. Each template builder copies
 * the sprites it needs out of the look and wraps a lambda in a prefab; the lambda creates the
 * object tree, adds the components and points the main component's fields at the parts.
 * BuildWinParticleSystem differs: it makes a real object at once. Fill runs the builders and
 * stores their results in AssetTree. The helpers at the top share the renderer, phoenix and
 * particle set-up between the builders.
 */
#include "Game/Scene/GamePrefabs.h"

#include <cstdint>
#include <memory>

#include "BaseLib/Framework/Presentation/VFXAutoDestruct.h"
#include "Engine/Core/Transform.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Particles/ParticleSystemRenderer.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteMask.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RichText.h"
#include "Game/AssetTree.h"
#include "Game/CombustibleBlockC.h"
#include "Game/CombustibleGroupC.h"
#include "Game/CountdownNumber.h"
#include "Game/EndBlockC.h"
#include "Game/FireSwimlaneC.h"
#include "Game/FuseBlockC.h"
#include "Game/GroupMaskC.h"
#include "Game/GroupScoreText.h"
#include "Game/LaneRopeSegmentC.h"
#include "Game/Phoenix.h"
#include "Game/RelayBlock.h"
#include "Game/Scene/LaneStrip.h"
#include "Game/Scene/PrefabLook.h"
#include "Game/Shared.h"

namespace Vunel::Game {

namespace {

using SpritePtr = std::shared_ptr<Engine::Sprite>;

// Reads hex as 0xRRGGBB and scales each byte to 0..1: 0xff9f1c gives 255/255 = 1.0, 159/255 =
// about 0.62 and 28/255 = about 0.11. Bits above the low 24 are masked off, so transparency has to
// come through alpha.
Engine::Color Rgb(std::uint32_t hex, float alpha = 1.0f) {
    return {static_cast<float>((hex >> 16) & 0xff) / 255.0f, static_cast<float>((hex >> 8) & 0xff) / 255.0f,
            static_cast<float>(hex & 0xff) / 255.0f, alpha};
}

// The sprite is taken by value and moved on, so a caller's captured sprite is copied and stays
// usable the next time its lambda runs.
Engine::SpriteRenderer* AddRenderer(Engine::GameObject* go, SpritePtr sprite, int order) {
    auto* renderer = go->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetSortingOrder(order);
    return renderer;
}

// The world sprites are one unit square; a block is drawn a little smaller than its row.
Engine::SpriteRenderer* AddBlockRenderer(Engine::GameObject* go, SpritePtr sprite, int order) {
    auto* renderer = AddRenderer(go, std::move(sprite), order);
    renderer->SetDrawMode(Engine::SpriteDrawMode::Sliced);
    // The block is shrunk through the renderer's size and not through the transform's scale, so
    // children such as the fire and the phoenix keep their own offsets and scales.
    renderer->SetSize({Shared::c_BlockSize, Shared::c_BlockSize});
    return renderer;
}

// Position and scale are local to the parent, so the bird travels with its block. The z scale
// stays 1 because only the picture's size matters.
Phoenix* AddPhoenix(Engine::Transform* parent, const SpritePtr& sprite, Engine::Vector3 at, float scale, int order) {
    Engine::GameObject* go = Engine::GameObject::Create("Phoenix", parent);
    go->GetTransform()->SetLocalPosition(at);
    go->GetTransform()->SetLocalScale({scale, scale, 1.0f});
    AddRenderer(go, sprite, order);
    return go->AddComponent<Phoenix>();
}

// Puts the system and its renderer on the same object and returns the system with its emission
// settings untouched; the caller fills those in.
Engine::ParticleSystem* AddParticles(Engine::GameObject* go, SpritePtr sprite, int order) {
    auto* system = go->AddComponent<Engine::ParticleSystem>();
    auto* renderer = go->AddComponent<Engine::ParticleSystemRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetSortingOrder(order);
    return system;
}

// Flames licking up from the wick; emitted in world space, so a climbing fuse leaves a short
// trail of fire behind it.
void SetUpFire(Engine::ParticleSystem& fire) {
    fire.Looping = true;
    fire.Duration = 1.0f;
    fire.StartLifetime = {0.35f, 0.6f};
    fire.StartSpeed = {0.5f, 1.1f};
    fire.StartSize = {0.3f, 0.48f};
    fire.StartRotation = {0.0f, 360.0f};
    fire.StartColor = {Rgb(0xfff3b0), Rgb(0xff9f1c)};
    fire.SimulationSpace = Engine::ParticleSimulationSpace::World;
    // The cap leaves headroom: 56 flames a second living at most 0.6 seconds make about 34 alive
    // at once, well under 64.
    fire.MaxParticles = 64;
    fire.RateOverTime = 56.0f;
    fire.ShapeAngle = 18.0f;
    fire.ShapeRadius = 0.06f;
    fire.ColorOverLifetimeEnabled = true;
    fire.ColorOverLifetimeStart = Engine::Color::White();
    // Ends at alpha 0, so a flame fades out while it reddens and does not vanish at full strength.
    fire.ColorOverLifetimeEnd = Rgb(0xff5a4e, 0.0f);
    fire.SizeOverLifetimeEnabled = true;
    fire.SizeOverLifetimeStart = 1.0f;
    fire.SizeOverLifetimeEnd = 0.3f;
}

}  // namespace

Engine::Prefab<CountdownNumber> GamePrefabs::CountdownNumberLabel(const PrefabLook& look) {
    // Only the digits are copied out, so the prefab does not depend on the look staying alive.
    const std::shared_ptr<Engine::SpriteAsset> digits = look.Digits;
    return Engine::Prefab<CountdownNumber>([digits] {
        // A world canvas of 100 canvas units per world unit: the label is one row square.
        Engine::GameObject* go = Engine::GameObject::Create("CountdownNumber");
        auto* canvas = go->AddComponent<Engine::Canvas>();
        canvas->SetRenderMode(Engine::RenderMode::WorldSpace);
        canvas->GetRectTransform()->SetSizeDelta({100.0f, 100.0f});
        go->GetTransform()->SetLocalScale({0.01f, 0.01f, 0.01f});
        Engine::GameObject* textObject = Engine::GameObject::Create("Text", go->GetTransform());
        auto* label = textObject->AddComponent<Engine::RichTextLabel>();
        // Stretched over the whole canvas with no margin, so the centred text lands in the middle
        // of the row square.
        label->GetRectTransform()->SetLayout({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
        label->SetSpriteAsset(digits);
        // At the canvas scale of 0.01 this is 84 x 0.01 = 0.84 of a world unit, which leaves a
        // small border inside the row square.
        label->SetFontSize(84.0f);
        label->SetAlignment(Engine::TextAnchor::MiddleCenter);
        label->SetWrap(false);
        // The digits are for display only; as a raycast target they could take presses meant for
        // the play field.
        label->SetRaycastTarget(false);
        auto* countdown = go->AddComponent<CountdownNumber>();
        countdown->CountdownTextPro = label;
        return countdown;
    });
}

Engine::Prefab<FuseBlockC> GamePrefabs::FuseBlock(const PrefabLook& look) {
    const SpritePtr body = look.FuseBlock;
    const SpritePtr bird = look.Phoenix;
    const SpritePtr flame = look.Flame;
    // Made once here and copied into the lambda, so each fuse receives the same countdown
    // template. No label is added to the fuse in this builder; the fuse component gets the
    // template, not an instance.
    Engine::Prefab<CountdownNumber> countdown = CountdownNumberLabel(look);
    // The [=] capture copies just the locals named inside the lambda. Keep look itself out of the
    // body: naming it there would copy the whole look into the prefab.
    return Engine::Prefab<FuseBlockC>([=] {
        Engine::GameObject* go = Engine::GameObject::Create("FuseBlock");
        auto* renderer = AddBlockRenderer(go, body, c_FuseOrder);
        // At the tip of the wick.
        Engine::GameObject* fire = Engine::GameObject::Create("Fire", go->GetTransform());
        fire->GetTransform()->SetLocalPosition({0.07f, 0.3f, 0.0f});
        SetUpFire(*AddParticles(fire, flame, c_FireOrder));
        // The system loops, so it would burn from the start if its object were active. The fuse is
        // handed the object and not the system, which lets it light the fire by activating it.
        fire->SetActive(false);
        // Sits at the block's upper left at half size, and its sorting order puts it in front of
        // both the block and the flames.
        Phoenix* phoenix = AddPhoenix(go->GetTransform(), bird, {-0.3f, 0.3f, 0.0f}, 0.5f, c_PhoenixOrder);
        auto* fuse = go->AddComponent<FuseBlockC>();
        fuse->SpriteRenderer = renderer;
        fuse->FireParticleSystem = fire;
        fuse->Phoenix = phoenix;
        fuse->CountdownNumberTemplate = countdown;
        return fuse;
    });
}

Engine::Prefab<CombustibleBlockC> GamePrefabs::CombustibleBlock(const PrefabLook& look) {
    // The generator shows a random gift box; this one stands in until it does.
    const SpritePtr box = look.GiftBox;
    return Engine::Prefab<CombustibleBlockC>([=] {
        Engine::GameObject* go = Engine::GameObject::Create("CombustibleBlock");
        // Uses the plain renderer helper, so unlike the fuse and the end block the box is neither
        // sliced nor resized to c_BlockSize: it shows at its sprite's own size.
        auto* renderer = AddRenderer(go, box, c_BlockOrder);
        auto* block = go->AddComponent<CombustibleBlockC>();
        block->SpriteRenderer = renderer;
        return block;
    });
}

Engine::Prefab<EndBlockC> GamePrefabs::EndBlock(const PrefabLook& look) {
    const SpritePtr freezer = look.EndBlock;
    return Engine::Prefab<EndBlockC>([=] {
        Engine::GameObject* go = Engine::GameObject::Create("EndBlock");
        // Shares its sorting order with the gift boxes, so both lie over the frames and under the
        // fuse.
        auto* renderer = AddBlockRenderer(go, freezer, c_BlockOrder);
        auto* block = go->AddComponent<EndBlockC>();
        block->SpriteRenderer = renderer;
        return block;
    });
}

Engine::Prefab<CombustibleGroupC> GamePrefabs::CombustibleGroup(const PrefabLook& look) {
    const SpritePtr frameSprite = look.Frame;
    return Engine::Prefab<CombustibleGroupC>([=] {
        Engine::GameObject* go = Engine::GameObject::Create("CombustibleGroup");
        Engine::GameObject* frameObject = Engine::GameObject::Create("Frame", go->GetTransform());
        auto* frame = AddRenderer(frameObject, frameSprite, c_FrameOrder);
        // Sliced so that the frame can be stretched over several rows without distorting its
        // border. No size is set here, since the template does not know how many rows a group has.
        frame->SetDrawMode(Engine::SpriteDrawMode::Sliced);
        // An empty parent for the blocks, beside the frame and not under it, so moving or scaling
        // the frame leaves the blocks where they are.
        Engine::GameObject* blocks = Engine::GameObject::Create("Blocks", go->GetTransform());
        auto* group = go->AddComponent<CombustibleGroupC>();
        group->GroupSpriteRenderer = frame;
        group->BlocksTrans = blocks->GetTransform();
        return group;
    });
}

Engine::Prefab<GroupMaskC> GamePrefabs::GroupMask(const PrefabLook& look) {
    const SpritePtr fillet = look.FilletMask;
    const SpritePtr rect = look.RectMask;
    // The row mask sits one row below the mask's origin, so it and the copies above it (at
    // rows 0 .. count - 2 of the origin) cover all count rows once the mask has come down.
    // Each is wider than the frame and a little taller than a row, so the frame's rim (0.025
    // beyond its rows) stays inside.
    const Engine::Vector3 rowScale{1.2f, 1.1f, 1.0f};
    // rowScale is captured by value because this lambda is itself copied into the prefab and into
    // RectMaskTemplate, both of which outlive this call. A height of 1.1 reaches 0.05 past a
    // one-unit row at each edge, twice the frame's rim of 0.025.
    auto addMask = [rowScale](const char* name, const SpritePtr& sprite, Engine::Transform* parent) {
        Engine::GameObject* go = Engine::GameObject::Create(name, parent);
        go->GetTransform()->SetLocalScale(rowScale);
        auto* mask = go->AddComponent<Engine::SpriteMask>();
        mask->SetSprite(sprite);
        return mask;
    };
    return Engine::Prefab<GroupMaskC>([=] {
        Engine::GameObject* go = Engine::GameObject::Create("GroupMask");
        Engine::SpriteMask* filletMask = addMask("FilletMask", fillet, go->GetTransform());
        // One row down, as is the rect mask below. For a count of 3 the copies stand at rows 0 and
        // 1, and with this row at -1 they cover three rows.
        filletMask->GetTransform()->SetLocalPosition({0.0f, -1.0f, 0.0f});
        Engine::SpriteMask* rectMask = addMask("RectMask", rect, go->GetTransform());
        rectMask->GetTransform()->SetLocalPosition({0.0f, -1.0f, 0.0f});
        auto* mask = go->AddComponent<GroupMaskC>();
        mask->FilletMaskTrans = filletMask->GetTransform();
        mask->RectMaskTrans = rectMask->GetTransform();
        // The extra row masks come from this template. It is built without a parent and at no
        // particular position, so whoever instantiates it has to attach and place it; the row
        // scale is already set.
        mask->RectMaskTemplate =
            Engine::Prefab<Engine::SpriteMask>([=] { return addMask("RectMask", rect, nullptr); });
        return mask;
    });
}

Engine::Prefab<GroupScoreText> GamePrefabs::ScoreText(const PrefabLook& look) {
    const SpritePtr plus = look.Plus;
    const SpritePtr one = look.One;
    return Engine::Prefab<GroupScoreText>([=] {
        // "+1" above the fuse that caught fire.
        Engine::GameObject* go = Engine::GameObject::Create("GroupScoreText");
        // Capturing by reference is fine here because place runs only inside this lambda, while go
        // is still in scope.
        auto place = [&](const char* name, const SpritePtr& sprite, float x) {
            Engine::GameObject* glyph = Engine::GameObject::Create(name, go->GetTransform());
            glyph->GetTransform()->SetLocalPosition({x, 0.7f, 0.0f});
            glyph->GetTransform()->SetLocalScale({0.32f, 0.32f, 1.0f});
            return AddRenderer(glyph, sprite, c_ScoreTextOrder);
        };
        // A one-unit sprite at scale 0.32 reaches 0.16 to each side, so with centres at -0.16 and
        // 0.16 the two glyphs meet at x = 0 and the pair is centred over the block.
        Engine::SpriteRenderer* sign = place("Plus", plus, -0.16f);
        place("One", one, 0.16f);
        auto* pop = go->AddComponent<GroupScoreText>();
        pop->MeshRenderer = sign;
        return pop;
    });
}

Engine::Prefab<FireSwimlaneC> GamePrefabs::FireSwimlane(const PrefabLook& look) {
    const SpritePtr strip = look.Lane;
    return Engine::Prefab<FireSwimlaneC>([=] {
        Engine::GameObject* go = Engine::GameObject::Create("FireSwimlane");
        // The strip has to stay a direct child of the lane: LaneStrip takes row 0 from its
        // parent's position and moves its own transform, which must not shift the lane.
        Engine::GameObject* stripObject = Engine::GameObject::Create("Strip", go->GetTransform());
        auto* renderer = AddRenderer(stripObject, strip, c_LaneOrder);
        // LaneStrip changes the renderer's size as the view moves, and slicing keeps the strip's
        // ends from being stretched with it.
        renderer->SetDrawMode(Engine::SpriteDrawMode::Sliced);
        stripObject->AddComponent<LaneStrip>()->Renderer = renderer;
        return go->AddComponent<FireSwimlaneC>();
    });
}

// The scale sits on the root, which also carries the renderer. A height of 0.72 in a row of 1
// leaves a gap of 0.28 between neighbouring segments.
Engine::Prefab<LaneRopeSegmentC> GamePrefabs::LaneRopeSegment(const PrefabLook& look) {
    const SpritePtr triangle = look.RopeSegment;
    return Engine::Prefab<LaneRopeSegmentC>([=] {
        Engine::GameObject* go = Engine::GameObject::Create("LaneRopeSegment");
        // 0.27 x 0.72 units: one small braid per row, pointing up the rope with a gap between.
        go->GetTransform()->SetLocalScale({0.45f, 0.6f, 1.0f});
        auto* renderer = AddRenderer(go, triangle, c_RopeOrder);
        auto* segment = go->AddComponent<LaneRopeSegmentC>();
        segment->TriangleSpriteRenderer = renderer;
        return segment;
    });
}

Engine::Prefab<RelayBlock> GamePrefabs::Relay(const PrefabLook& look) {
    const SpritePtr fireball = look.RelayBlock;
    const SpritePtr bird = look.Phoenix;
    return Engine::Prefab<RelayBlock>([=] {
        Engine::GameObject* go = Engine::GameObject::Create("RelayBlock");
        // The returned renderer is not kept, because the relay component is only given the
        // phoenix.
        AddBlockRenderer(go, fireball, c_RelayOrder);
        Phoenix* phoenix = AddPhoenix(go->GetTransform(), bird, {0.0f, 0.05f, 0.0f}, 0.62f, c_RelayPhoenixOrder);
        auto* relay = go->AddComponent<RelayBlock>();
        relay->Phoenix = phoenix;
        return relay;
    });
}

Engine::GameObject* GamePrefabs::BuildWinParticleSystem(const PrefabLook& look) {
    Engine::GameObject* root = Engine::GameObject::Create("WinParticleSystem");
    // Switched off before any system is added, so nothing plays while the effect is being put
    // together.
    root->SetActive(false);
    // The first system's duration is how long the effect stays active (VFXAutoDestruct), so
    // every particle has died by then.
    Engine::GameObject* confettiObject = Engine::GameObject::Create("Confetti", root->GetTransform());
    Engine::ParticleSystem& confetti = *AddParticles(confettiObject, look.Confetti, c_WinEffectOrder);
    confetti.Duration = 2.6f;
    confetti.Looping = false;
    confetti.StartLifetime = {1.6f, 2.4f};
    confetti.StartSpeed = {3.5f, 7.5f};
    confetti.StartSize = {0.16f, 0.26f};
    confetti.StartRotation = {0.0f, 360.0f};
    confetti.AngularVelocity = {-540.0f, 540.0f};
    confetti.StartColor = {Rgb(0xff7eb9), Rgb(0x4cc3ff)};
    confetti.GravityModifier = 0.45f;
    confetti.SimulationSpace = Engine::ParticleSimulationSpace::World;
    confetti.MaxParticles = 120;
    // No steady emission: all the confetti comes from the bursts, so each activation gives one pop
    // and not a stream.
    confetti.RateOverTime = 0.0f;
    confetti.Bursts = {{0.0f, 70, 2, 0.25f}};
    confetti.ShapeAngle = 180.0f;
    confetti.ShapeRadius = 0.3f;
    confetti.ColorOverLifetimeEnabled = true;
    confetti.ColorOverLifetimeStart = Engine::Color::White();
    // Only alpha changes over the lifetime; the colour stays white, so pieces fade without
    // shifting hue.
    confetti.ColorOverLifetimeEnd = Engine::Color(1.0f, 1.0f, 1.0f, 0.0f);

    // Must be created after the confetti, whose system has to remain the first one because the
    // effect's active time is read from it.
    Engine::GameObject* starObject = Engine::GameObject::Create("Stars", root->GetTransform());
    Engine::ParticleSystem& stars = *AddParticles(starObject, look.Star, c_WinEffectOrder);
    stars.Duration = 2.6f;
    stars.Looping = false;
    stars.StartLifetime = {1.0f, 1.8f};
    stars.StartSpeed = {2.0f, 5.0f};
    stars.StartSize = {0.3f, 0.5f};
    stars.StartRotation = {-30.0f, 30.0f};
    stars.AngularVelocity = {-120.0f, 120.0f};
    stars.StartColor = {Rgb(0xffd43b), Engine::Color::White()};
    stars.GravityModifier = 0.25f;
    stars.SimulationSpace = Engine::ParticleSimulationSpace::World;
    stars.MaxParticles = 40;
    stars.RateOverTime = 0.0f;
    // A single burst of 24 stays under the cap of 40, and with lifetimes of at most 1.8 seconds
    // the last star is gone before the 2.6 seconds are over.
    stars.Bursts = {{0.0f, 24, 1, 0.01f}};
    stars.ShapeAngle = 180.0f;
    stars.SizeOverLifetimeEnabled = true;
    stars.SizeOverLifetimeStart = 1.0f;
    // Stars shrink to a fifth of their size at the end of their life, where the confetti fades
    // instead.
    stars.SizeOverLifetimeEnd = 0.2f;

    // Deactivated and not destroyed, because AssetTree holds this one object and it has to be
    // there for the next win.
    root->AddComponent<BaseLib::Framework::VFXAutoDestruct>()->OnlyDeactivate = true;
    return root;
}

// The builders read only the look and never the tree, so these assignments do not depend on each
// other's order. The look may be a temporary, since the templates keep their own sprite copies.
void GamePrefabs::Fill(AssetTree& tree, const PrefabLook& look) {
    tree.FireSwimlaneTemplate = FireSwimlane(look);
    tree.LaneRopeSegmentTemplate = LaneRopeSegment(look);
    tree.CombustibleGroupTemplate = CombustibleGroup(look);
    tree.GroupMaskTemplate = GroupMask(look);
    tree.GroupScoreTextTemplate = ScoreText(look);
    tree.FuseBlockTemplate = FuseBlock(look);
    tree.CombustibleBlockTemplate = CombustibleBlock(look);
    tree.EndBlockTemplate = EndBlock(look);
    tree.RelayBlockTemplate = Relay(look);
    tree.GiftBoxAtlas = look.GiftBoxAtlas;
    tree.IceCreamAtlas = look.IceCreamAtlas;
    tree.RewardIceCreamAtlas = look.RewardIceCreamAtlas;
    tree.EnvironmentAtals = look.EnvironmentAtals;
    // A live scene object and not a template, so each call to Fill creates another one.
    tree.WinParticleSystem = BuildWinParticleSystem(look);
}

}  // namespace Vunel::Game
