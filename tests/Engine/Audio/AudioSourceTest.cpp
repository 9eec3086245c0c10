/*
 * Plays sources on the fixture's recording backend and compares the text of the calls it received
 * with the expected list. Time moves only through Frame, and at 1000 Hz a frame of 0.1 seconds
 * moves a voice by 100 samples. TakeCalls hands over the calls made so far, so tests also use it
 * to drop those they don't care about. Positions and playing state are read from the source, gains
 * and ordering from the backend.
 */
#include "AudioFixture.h"

#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"

namespace {

using AudioTest::MakeClip;
using Calls = std::vector<std::string>;

class AudioSourceTest : public AudioTest::Fixture {};

TEST_F(AudioSourceTest, PlayAndStopReachTheBackend) {
    auto* source = MakeSource(MakeClip("tone", 500));
    source->SetVolume(0.5f);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    Frame(0.1f);
    EXPECT_EQ(source->GetTimeSamples(), 100);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->GetTimeSamples(), 0);
    EXPECT_EQ(TakeCalls(), (Calls{"play tone at 0 loop 0 gain 0.50", "stop tone"}));
}

TEST_F(AudioSourceTest, NonLoopingStopsAtClipEndLoopingGoesOn) {
    auto* once = MakeSource(MakeClip("once", 100));
    auto* looped = MakeSource(MakeClip("looped", 100), true);
    once->Play();
    looped->Play();
    // Drops the two play lines, so the later list starts with what happens at the clip's end.
    TakeCalls();
    Frame(0.04f);
    Frame(0.04f);
    EXPECT_TRUE(once->IsPlaying());
    EXPECT_EQ(once->GetTimeSamples(), 80);
    Frame(0.04f);
    // Finished: not playing, the position held at the clip's end until the next Play.
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_EQ(once->GetTimeSamples(), 100);
    EXPECT_TRUE(looped->IsPlaying());
    // Three frames make 120 samples; on a clip of 100 the looping voice has wrapped round to 20.
    EXPECT_EQ(looped->GetTimeSamples(), 20);
    // Reaching the end sends a stop to the backend without any Stop call from the test.
    EXPECT_EQ(TakeCalls(), (Calls{"stop once"}));
    for (int i = 0; i < 20; ++i) Frame(0.04f);
    EXPECT_TRUE(looped->IsPlaying());
    once->Play();
    // Play after a natural end starts again from 0, not from the held position of 100.
    EXPECT_EQ(once->GetTimeSamples(), 0);
    EXPECT_EQ(TakeCalls(), (Calls{"play once at 0 loop 0 gain 1.00"}));
}

TEST_F(AudioSourceTest, ListenerMutesEverythingWithoutStopping) {
    auto* source = MakeSource(MakeClip("tone", 1000), true);
    source->Play();
    source->PlayOneShot(MakeClip("shot", 1000), 0.5f);
    Listener->SetEnabled(false);
    // The position still advances to 100 while the listener is disabled: muting changes the gain,
    // not the progress.
    Frame(0.1f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->GetTimeSamples(), 100);
    Listener->SetEnabled(true);
    TakeCalls();
    // The listener's volume and the source's own mute multiply in.
    Engine::AudioListener::SetVolume(0.5f);
    source->SetMute(true);
    source->SetMute(false);
    Engine::Object::Destroy(Listener->GetGameObject());
    // A frame has to pass after Destroy for the loss of the listener to show in the gains.
    Frame(0.01f);
    // Each change sends a line for both voices. Listener volume 0.5 gives the tone 1.0 x 0.5 =
    // 0.50 and the shot, played at 0.5, 0.5 x 0.5 = 0.25. Muting gives 0, unmuting restores both
    // values, and losing the listener gives 0 again.
    EXPECT_EQ(TakeCalls(), (Calls{"gain tone 0.50", "gain shot 0.25", "gain tone 0.00", "gain shot 0.00",
                                                  "gain tone 0.50", "gain shot 0.25", "gain tone 0.00", "gain shot 0.00"}));
}

TEST_F(AudioSourceTest, SilentWhenTheSceneHasNoListener) {
    Engine::Object::Destroy(Listener->GetGameObject());
    Frame(0.01f);
    auto* source = MakeSource(MakeClip("tone", 100));
    source->Play();
    // With no listener the voice still starts, at gain 0, so its timing is the same as that of an
    // audible one.
    EXPECT_EQ(TakeCalls().back(), "play tone at 0 loop 0 gain 0.00");
}

TEST_F(AudioSourceTest, PauseKeepsThePosition) {
    auto* source = MakeSource(MakeClip("tone", 1000));
    source->Play();
    Frame(0.1f);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    Frame(0.1f);
    EXPECT_EQ(source->GetTimeSamples(), 100);
    source->UnPause();
    Frame(0.1f);
    // Of the three frames so far the middle one fell in the pause, so the position is 200 and not
    // 300.
    EXPECT_EQ(source->GetTimeSamples(), 200);
    // The listener's pause freezes every source the same way.
    Engine::AudioListener::SetPause(true);
    Frame(0.1f);
    Engine::AudioListener::SetPause(false);
    EXPECT_EQ(source->GetTimeSamples(), 200);
    EXPECT_EQ(TakeCalls(), (Calls{"play tone at 0 loop 0 gain 1.00", "pause tone", "resume tone", "pause tone", "resume tone"}));
}

TEST_F(AudioSourceTest, SetTimeSeeksAndAStoppedSourceStartsThere) {
    auto* source = MakeSource(MakeClip("tone", 1000));
    // Setting the time on a stopped source makes no backend call. It is kept as the start
    // position, 0.25 s x 1000 = 250, and appears in the play line.
    source->SetTime(0.25f);
    source->Play();
    source->SetTimeSamples(5000);  // clamped to the clip
    EXPECT_EQ(source->GetTimeSamples(), 1000);
    EXPECT_EQ(TakeCalls(), (Calls{"play tone at 250 loop 0 gain 1.00", "seek tone 1000"}));
}

TEST_F(AudioSourceTest, PlaysOnActivationStopsOnDeactivation) {
    // Built by hand because MakeSource turns off play on awake, and this test relies on the
    // default starting the clip on activation.
    Engine::GameObject* host = Engine::GameObject::Create("Speaker");
    host->SetActive(false);
    auto* source = host->AddComponent<Engine::AudioSource>();
    source->SetClip(MakeClip("tone", 1000));
    source->Play();  // refused: inactive
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Log.CountOf(Engine::LogType::Warning), 1u);
    host->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    // Disabling the component alone stops the voice, though the object stays active.
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(TakeCalls(), (Calls{"play tone at 0 loop 0 gain 1.00", "stop tone"}));
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndEndOnTheirOwn) {
    auto* source = MakeSource(MakeClip("music", 1000), true);
    source->PlayOneShot(MakeClip("shot", 50), 0.5f);
    // A one-shot counts as playing even though the source's own clip has not been started.
    EXPECT_TRUE(source->IsPlaying());
    Frame(0.06f);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    source->PlayOneShot(MakeClip("shot", 50));
    // Stop ends the running one-shot along with the clip; the shot of 50 samples had not finished
    // by itself, as no frame passed.
    source->Stop();
    EXPECT_EQ(TakeCalls(), (Calls{"play shot at 0 loop 0 gain 0.50", "stop shot", "play music at 0 loop 1 gain 1.00",
                              "play shot at 0 loop 0 gain 1.00", "stop music", "stop shot"}));
}

TEST_F(AudioSourceTest, ClipAtPointPlaysOnceThenItsObjectIsDestroyed) {
    Engine::AudioSource::PlayClipAtPoint(MakeClip("boom", 100), Engine::Vector3(1, 2, 3), 0.8f);
    Engine::GameObject* host = Engine::GameObject::Find("One shot audio");
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->GetTransform()->GetPosition(), Engine::Vector3(1, 2, 3));
    // The Ref can be asked whether the object still exists, which a plain pointer can't tell once
    // it is destroyed.
    Engine::Ref<Engine::GameObject> ref(host);
    Frame(0.05f);
    EXPECT_TRUE(ref);
    // The frames add up to 110 samples, past the clip's 100, so the object goes in this frame and
    // not in the one before.
    Frame(0.06f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(TakeCalls(), (Calls{"play boom at 0 loop 0 gain 0.80", "stop boom"}));
}

TEST_F(AudioSourceTest, ANewBackendTakesOverPlayingVoices) {
    auto* source = MakeSource(MakeClip("tone", 1000), true);
    source->Play();
    Frame(0.3f);
    auto next = std::make_unique<Engine::RecordingAudioBackend>();
    // Taken before the move, since the unique_ptr is empty afterwards and the audio system owns
    // the backend.
    Engine::RecordingAudioBackend* nextBackend = next.get();
    Engine::AudioSystem::SetBackend(std::move(next));
    // The new backend is told to start at 300, where the voice had got to, so a looping sound goes
    // on without a restart.
    EXPECT_EQ(nextBackend->Calls(), (Calls{"play tone at 300 loop 1 gain 1.00"}));
    // Points the fixture at the backend now in use, because SetBackend has replaced the one it
    // held.
    Backend = nextBackend;
}

}  // namespace
