/*
 * Gathers the pictures for the game's object templates by fixed atlas and sprite names. FromArt
 * loads the atlases it needs as one batch, keeps that batch in a local until it returns, and fills
 * the look through the SceneArt look-ups. The finished look owns its share of whatever was found,
 * while a failed look-up leaves just its own field null.
 */
#include "Game/Scene/PrefabLook.h"

#include "Engine/Resources/Resources.h"
#include "Engine/UI/RichText.h"
#include "Game/Scene/SceneArt.h"

namespace Vunel::Game {

PrefabLook PrefabLook::FromArt() {
    // Held while the sprites are picked: the look-ups below then find them loaded, and the batch
    // decodes them in parallel.
    const auto held = Engine::Resources::LoadAtlases({"art/BlockAtlas", "art/DigitAtlas", "art/EnvironmentAtals",
                                                      "art/GiftBoxAtlas", "art/IceCreamAtlas", "art/ParticleAtlas",
                                                      "art/RewardIceCreamAtlas"});
    using SceneArt::Art;
    PrefabLook look;
    // These four stay in the look as whole atlases; the block, digit and particle atlases are
    // represented by picked sprites and the digit asset alone.
    look.GiftBoxAtlas = SceneArt::Atlas("GiftBoxAtlas");
    look.IceCreamAtlas = SceneArt::Atlas("IceCreamAtlas");
    look.RewardIceCreamAtlas = SceneArt::Atlas("RewardIceCreamAtlas");
    look.EnvironmentAtals = SceneArt::Atlas("EnvironmentAtals");
    look.FuseBlock = Art("BlockAtlas", "fuse_block");
    look.EndBlock = Art("BlockAtlas", "end_block");
    look.RelayBlock = Art("BlockAtlas", "relay_block");
    look.Phoenix = Art("BlockAtlas", "phoenix");
    look.GiftBox = Art("GiftBoxAtlas", "giftbox_0");
    look.Frame = Art("EnvironmentAtals", "frame_0");
    look.FilletMask = Art("EnvironmentAtals", "mask_fillet");
    look.RectMask = Art("EnvironmentAtals", "mask_rect");
    look.Lane = Art("EnvironmentAtals", "lane");
    look.RopeSegment = Art("EnvironmentAtals", "rope_segment");
    // The plus sign follows the ten digits and the infinity sign, hence index 11.
    look.Plus = Art("DigitAtlas", "digit_11");
    look.One = Art("DigitAtlas", "digit_1");
    look.Flame = Art("ParticleAtlas", "particle_flame");
    look.Confetti = Art("ParticleAtlas", "particle_confetti");
    look.Star = Art("ParticleAtlas", "particle_star");
    look.Digits = SceneArt::Digits();
    return look;
}

}  // namespace Vunel::Game
