/*
 * Checks how one stored mute value governs sound. The tests write it through ConfigData under
 * c_Key, let the component under test read it, and then look at the sources or at the calls taken
 * from Audio. Most objects are created inactive, given their fields, and only then activated,
 * because the components do their set-up on activation. AudioPlayer and UIAudioPlayer read the key
 * when a sound is asked for, and ToggleAudio both writes it and switches the camera's listener.
 * SoundLife plays whatever the key says.
 */
#include <gtest/gtest.h>

#include <optional>
#include <variant>

#include "BaseLib/Framework/App/ConfigData.h"
#include "BaseLib/Framework/Presentation/AudioPlayer.h"
#include "BaseLib/Framework/Presentation/SoundLife.h"
#include "BaseLib/Framework/Presentation/ToggleAudio.h"
#include "BaseLib/Framework/Presentation/UIAudioPlayer.h"
#include "Engine/Audio/AudioListener.h"
#include "Engine/UI/EventTrigger.h"
#include "Engine/UI/Selectable.h"
#include "PresentationFixture.h"

namespace {

using namespace Vunel::BaseLib::Framework;
using PresentationTest::Fixture;

constexpr auto c_Key = AudioPlayer::c_ConfigName;

class Sound : public Fixture {
protected:
    // Passing nullopt removes the key, which is not the same as storing false: a missing key keeps
    // the player silent, a stored false lets it play.
    static void StoreMute(std::optional<ConfigValue> value) {
        if (value) ConfigData::GetSingleton().Set(c_Key, *value);
        else ConfigData::GetSingleton().Remove(c_Key);
    }
    static std::optional<ConfigValue> Stored() { return ConfigData::GetSingleton().Get(c_Key); }

    // A player with the constructor's empty slot, given the tap clip once it has its source.
    AudioPlayer* MakePlayer(bool stopPre = false) {
        // StopPre is set while the object is still inactive, so it is in place before any
        // activation code runs. The clip has to wait until after SetActive, since slot 0 has no
        // source to take it before then.
        Engine::GameObject* go = Inactive("AudioPlayer");
        auto* player = go->AddComponent<AudioPlayer>();
        player->StopPre = stopPre;
        go->SetActive(true);
        player->Find(0)->SetClip(Clip("tap"));
        return player;
    }
};

// Only a stored bool false lets a sound through. An absent key and an int 0 both block it, so the
// value is not converted to bool and no default of "not muted" applies.
TEST_F(Sound, MuteKeyTableGatesThePlayer) {
    struct Case {
        const char* name;
        std::optional<ConfigValue> stored;
        bool plays;
    };
    const Case cases[] = {
        {"absent", std::nullopt, false},
        {"int 0", ConfigValue(int32_t{0}), false},
        {"true", ConfigValue(true), false},
        {"false", ConfigValue(false), true},
    };
    // One player serves all four cases while the key changes under it, which shows that the key is
    // read at the time of each Play and not kept from creation.
    AudioPlayer* player = MakePlayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreMute(c.stored);
        EXPECT_EQ(AudioPlayer::CanPlay(), c.plays);
        // Clears the playing state, so the check after Play reflects this case alone.
        player->Stop(0);
        player->Play(0);
        EXPECT_EQ(player->Find(0)->IsPlaying(), c.plays);
    }
}

// Covers slot 0 both ways: filled by the player itself when it is empty, and left alone when the
// scene has already set it.
TEST_F(Sound, PlayerMakesItsOwnSourceAndIgnoresIndicesOutside) {
    StoreMute(ConfigValue(false));
    AudioPlayer* player = MakePlayer();
    // Activation fills the one empty slot with a source on the player's own object. Its
    // play-on-awake is off, so it stays quiet until Play is called.
    ASSERT_EQ(player->AudioSources.size(), 1u);
    Engine::AudioSource* own = player->Find(0);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetGameObject(), player->GetGameObject());
    EXPECT_FALSE(own->GetPlayOnAwake());
    EXPECT_EQ(player->Find(-1), nullptr);
    EXPECT_EQ(player->Find(1), nullptr);
    // Drops the calls recorded during set-up, so the empty check below covers just the two plays
    // outside the range. With one source, -1 and 1 are the nearest invalid indices on either side.
    Audio->TakeCalls();
    player->Play(-1);
    player->Play(1);
    EXPECT_TRUE(Audio->TakeCalls().empty());
    EXPECT_EQ(AudioPlayer::GetSingleton(), player);

    // Sources set in the scene are used as they are: no source of its own.
    Engine::GameObject* go = Inactive("Second");
    auto* second = go->AddComponent<AudioPlayer>();
    auto* given = Engine::GameObject::Create("Given")->AddComponent<Engine::AudioSource>();
    // The list is replaced before activation; a player activated with its empty slot would have
    // added a source to its own object, which the GetComponent check below would find.
    second->AudioSources = {Engine::Ref<Engine::AudioSource>(given)};
    go->SetActive(true);
    EXPECT_EQ(go->GetComponent<Engine::AudioSource>(), nullptr);
    EXPECT_EQ(second->Find(0), given);
}

// In OnEnabled mode the sound starts at the first activation and again after a disable and enable,
// so it is tied to each enable and not to creation.
TEST_F(Sound, PlayModesOnCreationAndEnable) {
    StoreMute(ConfigValue(false));
    Engine::GameObject* go = Inactive("Player");
    // The source comes first: it must be enabled when the player's enable hook plays it.
    auto* source = go->AddComponent<Engine::AudioSource>();
    auto* player = go->AddComponent<AudioPlayer>();
    // With play-on-awake off, only the player's own mode can start the source, so IsPlaying below
    // says something about AudioPlayer.
    source->SetPlayOnAwake(false);
    source->SetClip(Clip("tap"));
    player->AudioSources = {Engine::Ref<Engine::AudioSource>(source)};
    player->PlayMode = AudioPlayMode::OnEnabled;
    go->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    go->SetActive(false);  // stops the source
    go->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
}

// Follows one value through three places: toggle on means the key holds true, the listener is off
// and the player refuses to play. Toggle off reverses all three.
TEST_F(Sound, ToggleSeedsTheKeyAndSwitchesTheListener) {
    Engine::Camera* camera = MakeMainCamera();
    auto* listener = camera->GetGameObject()->AddComponent<Engine::AudioListener>();
    // Starts without the key, so the value found after activation can only have been seeded by it.
    StoreMute(std::nullopt);

    Engine::GameObject* go = Inactive("Settings");
    auto* toggle = go->AddComponent<Engine::Toggle>();
    auto* mute = go->AddComponent<ToggleAudio>();
    mute->TogAudio = Engine::Ref<Engine::Toggle>(toggle);
    // Connected before activation, so the handler is already in place for whatever the first
    // enable does to the toggle.
    toggle->onValueChanged.Add(mute, &ToggleAudio::OnToggleValueChanged);
    go->SetActive(true);

    // Seeded false; the enable copied it into the toggle (on = muted) and the listener is on.
    ASSERT_TRUE(Stored().has_value());
    EXPECT_EQ(std::get<bool>(*Stored()), false);
    EXPECT_FALSE(toggle->GetIsOn());
    EXPECT_TRUE(listener->IsEnabled());
    EXPECT_EQ(mute->GetAudioListener(), listener);

    AudioPlayer* player = MakePlayer();
    // This single change has to store true and disable the listener before it returns, because no
    // frame runs before the checks.
    toggle->SetIsOn(true);
    EXPECT_EQ(std::get<bool>(*Stored()), true);
    EXPECT_FALSE(listener->IsEnabled());
    player->Play(0);
    EXPECT_FALSE(player->Find(0)->IsPlaying());

    toggle->SetIsOn(false);
    EXPECT_EQ(std::get<bool>(*Stored()), false);
    EXPECT_TRUE(listener->IsEnabled());
    player->Play(0);
    EXPECT_TRUE(player->Find(0)->IsPlaying());
}

// ToggleAudio brings the toggle and the listener in line with the key when it is enabled. A direct
// write to ConfigData in between changes the stored value but leaves the listener as it was.
TEST_F(Sound, ARunStartingMutedStaysSilentUntilTheToggleIsEnabledAgain) {
    Engine::Camera* camera = MakeMainCamera();
    auto* listener = camera->GetGameObject()->AddComponent<Engine::AudioListener>();
    StoreMute(ConfigValue(true));  // the previous run ended muted

    Engine::GameObject* go = Inactive("Settings");
    auto* toggle = go->AddComponent<Engine::Toggle>();
    auto* mute = go->AddComponent<ToggleAudio>();
    mute->TogAudio = Engine::Ref<Engine::Toggle>(toggle);
    toggle->onValueChanged.Add(mute, &ToggleAudio::OnToggleValueChanged);
    go->SetActive(true);
    EXPECT_FALSE(listener->IsEnabled());

    // Initialized writes false silently: the listener is not told.
    ConfigData::GetSingleton().Set(c_Key, ConfigValue(false));
    EXPECT_FALSE(listener->IsEnabled());

    // Enabling again reads the key afresh: it now holds false, so the toggle goes off and the
    // listener comes on.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FALSE(toggle->GetIsOn());
    EXPECT_TRUE(listener->IsEnabled());
}

// Click sounds start on pointer down, without waiting for the release, and the sources of all maps
// are gathered on the object of the UI player that was activated first.
TEST_F(Sound, ClickStartsOnPressAndEveryMapSourceSitsOnTheFirstHost) {
    StoreMute(ConfigValue(false));
    auto makeButton = [](const char* name) {
        return Engine::GameObject::Create(name)->AddComponent<Engine::Button>();
    };
    Engine::Button* ok = makeButton("Ok");
    Engine::Button* close = makeButton("Close");

    // Each player gets one usable map with one real button, plus an empty selectable reference and
    // a null map, so set-up has to step over both kinds of gap.
    auto makeUIPlayer = [](const char* name, Engine::Button* button) {
        Engine::GameObject* go = Inactive(name);
        auto* ui = go->AddComponent<UIAudioPlayer>();
        auto map = std::make_shared<AudioSelectableMap>();
        map->AudioClip = Clip("click");
        map->Selectables = {Engine::Ref<Engine::Selectable>(button), Engine::Ref<Engine::Selectable>()};
        ui->ButtonMaps = {map, nullptr};
        go->SetActive(true);
        return ui;
    };
    // The order of these two calls matters. FirstUI is activated first and becomes the shared
    // host, so it ends up with two sources, one per map, and SecondUI with none.
    UIAudioPlayer* first = makeUIPlayer("FirstUI", ok);
    UIAudioPlayer* second = makeUIPlayer("SecondUI", close);
    EXPECT_EQ(AudioSelectableMap::GetSourceObject(), first->GetGameObject());
    EXPECT_EQ(first->GetGameObject()->GetComponents<Engine::AudioSource>().size(), 2u);
    EXPECT_EQ(second->GetGameObject()->GetComponents<Engine::AudioSource>().size(), 0u);

    Engine::AudioSource* closeSource = second->ButtonMaps[0]->GetAudioSource();
    EXPECT_FALSE(closeSource->IsPlaying());
    // Only the press is sent, never a release or click, so a sound here must come from pointer
    // down.
    close->GetGameObject()->GetComponent<Engine::EventTrigger>()->OnPointerDown(nullptr);
    EXPECT_TRUE(closeSource->IsPlaying());

    // Muted: the press makes no sound.
    closeSource->Stop();
    StoreMute(ConfigValue(true));
    close->GetGameObject()->GetComponent<Engine::EventTrigger>()->OnPointerDown(nullptr);
    EXPECT_FALSE(closeSource->IsPlaying());

    // A player that is gone leaves an inert entry behind, never a dangling one.
    StoreMute(ConfigValue(false));
    Engine::Object::Destroy(second->GetGameObject());
    // Destruction is deferred, so a frame has to pass before the next press really meets an entry
    // whose player is gone.
    Frame();
    close->GetGameObject()->GetComponent<Engine::EventTrigger>()->OnPointerDown(nullptr);
    EXPECT_EQ(Log.CountOf(Engine::LogType::Exception), 0u);
}

// The key is set to muted throughout, yet "win" still plays: SoundLife does not consult it.
TEST_F(Sound, SoundLifePlaysNamedClipsAtTheCameraWhateverTheKey) {
    StoreMute(ConfigValue(true));
    MakeMainCamera();
    Engine::GameObject* go = Inactive("SoundLife");
    auto* life = go->AddComponent<SoundLife>();
    // The null entry comes first, so a search by name has to get past it before reaching "win".
    // Names match by exact case, which is why "Win" finds nothing.
    life->AudioClips = {nullptr, Clip("win"), Clip("lose")};
    go->SetActive(true);
    EXPECT_EQ(SoundLife::GetSingleton(), life);
    EXPECT_EQ(life->Find(""), nullptr);
    EXPECT_EQ(life->Find("Win"), nullptr);
    ASSERT_NE(life->Find("win"), nullptr);

    // Clears earlier calls, so unknown and empty names can be shown to reach the audio layer not
    // at all.
    Audio->TakeCalls();
    life->Play("nothing");
    life->Play("");
    EXPECT_TRUE(Audio->TakeCalls().empty());
    life->Play("win");
    const auto calls = Audio->TakeCalls();
    ASSERT_EQ(calls.size(), 1u);
    // A result of 0 from rfind with position 0 means "starts with". The rest of the recorded call
    // is left open and is printed if the check fails.
    EXPECT_EQ(calls[0].rfind("play win", 0), 0u) << calls[0];
}

}  // namespace
