/*
 * Checks that a completion listener is called once for each time a clip plays to its end, and that
 * a volume fade starts and ends at the right levels. Listeners on one source share one observer,
 * which goes with the last of them or with the source. The tests play a half-second clip and step
 * frames of 0.125 s, so the clip ends after four frames and six leave a margin.
 */
#include "BaseLib/Framework/Presentation/AudioSuorceEx.h"
#include "PresentationFixture.h"

namespace {

using namespace Vunel::BaseLib::Framework;

// Serves both as the host passed along with a listener and as the object whose method is called.
class Listener final : public Engine::Behaviour {
public:
    int Calls = 0;
    void OnCompleted() { ++Calls; }
};

class AudioCompletion : public PresentationTest::Fixture {
protected:
    // A 0.5 s clip on a source that does not play by itself, and the host of the routines.
    void SetUp() override {
        PresentationTest::Fixture::SetUp();
        Engine::GameObject* go = Engine::GameObject::Create("Sound");
        Source = go->AddComponent<Engine::AudioSource>();
        Source->SetPlayOnAwake(false);
        Source->SetClip(Clip("blip", 500));
        Host = go->AddComponent<Listener>();
    }
    Engine::AudioSource* Source = nullptr;
    Listener* Host = nullptr;
};

// A finished source keeps reading as finished until it plays again; that must not count as
// further completions.
TEST_F(AudioCompletion, OncePerPlayThroughAndReArmed) {
    Source->SetLoop(true);
    AudioSuorceEx::AddCompletedListener(Source, Host, Host, &Listener::OnCompleted);
    AudioSuorceEx::AddCompletedListener(Source, Host, Host, &Listener::OnCompleted);  // refused
    // Adding a listener turns looping off, since a looping clip would not come to an end.
    EXPECT_FALSE(Source->GetLoop());
    EXPECT_EQ(AudioSuorceEx::Find(Source)->GetInvocationCount(), 1u);

    Frames(3);
    EXPECT_EQ(Host->Calls, 0);  // never played
    Source->Play();
    Frames(6);
    EXPECT_EQ(Host->Calls, 1);
    Frames(8);
    EXPECT_EQ(Host->Calls, 1);
    Source->Play();
    Frames(6);
    EXPECT_EQ(Host->Calls, 2);
    Source->Play();
    Source->Stop();  // stopped is not finished
    Frames(6);
    EXPECT_EQ(Host->Calls, 2);
}

TEST_F(AudioCompletion, LastRemovalOrADeadSourceDropsTheObserver) {
    int plain = 0;
    // A lambda cannot be named again later, so it is removed by its token; a method is removed by
    // its object and member pointer.
    const Engine::EventToken token = AudioSuorceEx::AddCompletedListener(Source, Host, [&plain] { ++plain; });
    AudioSuorceEx::AddCompletedListener(Source, Host, Host, &Listener::OnCompleted);
    EXPECT_EQ(AudioSuorceEx::GetObserverCount(), 1u);
    AudioSuorceEx::RemoveCompletedListener(Source, token);
    Source->Play();
    Frames(6);
    EXPECT_EQ(plain, 0);
    EXPECT_EQ(Host->Calls, 1);
    AudioSuorceEx::RemoveCompletedListener(Source, Host, &Listener::OnCompleted);
    // The second removal leaves no listener, and the observer goes with it. The play-through that
    // follows therefore leaves the count at 1.
    EXPECT_EQ(AudioSuorceEx::Find(Source), nullptr);
    Source->Play();
    Frames(6);
    EXPECT_EQ(Host->Calls, 1);

    // Missing pieces add nothing; a destroyed source takes its observer along.
    EXPECT_FALSE(AudioSuorceEx::AddCompletedListener(nullptr, Host, [] {}));
    EXPECT_FALSE(AudioSuorceEx::AddCompletedListener(Source, nullptr, [] {}));
    AudioSuorceEx::AddCompletedListener(Source, Host, [&plain] { ++plain; });
    // The listener is still attached here: the observer has to go without a removal call and
    // without logging an exception.
    Engine::Object::Destroy(Source);
    Frames(3);
    EXPECT_EQ(AudioSuorceEx::GetObserverCount(), 0u);
    EXPECT_EQ(Log.CountOf(Engine::LogType::Exception), 0u);
}

// The fade ends at the volume the source had when it was called, here 0.8. Four frames are half of
// the 1 s, giving 0.2 + 0.6 * 0.5 = 0.5.
TEST_F(AudioCompletion, FadeInDropsToMinAtOnceThenRisesLinearly) {
    Source->SetVolume(0.8f);
    Engine::Tween fade = AudioSuorceEx::FadeIn(Source, 0.2f, 1.0f);
    ASSERT_TRUE(fade);
    EXPECT_FLOAT_EQ(Source->GetVolume(), 0.2f);
    Frames(4);
    EXPECT_NEAR(Source->GetVolume(), 0.5f, 1e-4f);
    Frames(4);
    EXPECT_FLOAT_EQ(Source->GetVolume(), 0.8f);

    // A minimum outside 0 to 1, a negative duration or a null source gives an empty tween and
    // leaves the volume alone.
    for (const float min : {-0.1f, 1.1f}) EXPECT_FALSE(AudioSuorceEx::FadeIn(Source, min, 1.0f));
    EXPECT_FALSE(AudioSuorceEx::FadeIn(Source, 0.5f, -1.0f));
    EXPECT_FALSE(AudioSuorceEx::FadeIn(nullptr, 0.5f, 1.0f));
    EXPECT_FLOAT_EQ(Source->GetVolume(), 0.8f);
}

}  // namespace
