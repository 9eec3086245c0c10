/*
 * Watches audio sources by polling, with one observer per source in a shared list. Adding a
 * callback finds or creates the observer, which starts a routine on its host; the routine waits
 * for the clip's end, raises Completed, waits a frame and starts its successor. The list holds the
 * lasting ownership and routines hold only weak references, so erasing an entry is what ends an
 * observer.
 */
#include "BaseLib/Framework/Presentation/AudioSuorceEx.h"

#include <algorithm>
#include <utility>

#include "Engine/Core/StateReset.h"
#include "Engine/Core/Task.h"
#include "Engine/Tween/ValueTweens.h"

namespace Vunel::BaseLib::Framework {

std::vector<std::shared_ptr<AudioSuorceEx::AudioSourceObserver>> AudioSuorceEx::s_AudioSourceObservers;
const Engine::StateReset AudioSuorceEx::s_Reset{Engine::ResetStage::Framework, [] { s_AudioSourceObservers.clear(); }};

namespace {

// Played to its end and not started again: the source keeps its position at the clip's end
// until the next play, stop or seek.
bool Finished(const Engine::AudioSource& source) {
    return !source.IsPlaying() && source.GetClip() && source.GetTimeSamples() == source.GetClip()->GetSamples();
}

}  // namespace

AudioSuorceEx::AudioSourceObserver* AudioSuorceEx::Find(const Engine::AudioSource* source) {
    if (!source) return nullptr;
    for (const auto& observer : s_AudioSourceObservers)
        if (observer->m_AudioSource.Get() == source) return observer.get();
    return nullptr;
}

std::size_t AudioSuorceEx::GetObserverCount() {
    // Observers whose source has died are swept out first, so the count covers living sources
    // only.
    std::erase_if(s_AudioSourceObservers, [](const auto& observer) { return !observer->m_AudioSource; });
    return s_AudioSourceObservers.size();
}

// The callback pointer is only tested for null and never stored. When the source is already
// observed, the existing observer is returned and the host given here is ignored.
AudioSuorceEx::AudioSourceObserver* AudioSuorceEx::Observe(Engine::AudioSource* source, Engine::Behaviour* host,
                                                           const void* callback) {
    if (!source || !host || !callback) return nullptr;
    if (AudioSourceObserver* known = Find(source)) return known;
    auto observer = std::make_shared<AudioSourceObserver>(source, host);
    // Must be set before Arm, which passes m_Self to the routine; with an empty weak pointer the
    // routine would end without reporting anything.
    observer->m_Self = observer;
    s_AudioSourceObservers.push_back(observer);
    observer->Arm(false);
    return observer.get();
}

Engine::EventToken AudioSuorceEx::AddCompletedListener(Engine::AudioSource* source, Engine::Behaviour* host,
                                                       std::function<void()> callback) {
    // The address of the local function object serves only as a non-null mark; an empty function
    // gives null and no observer is made.
    AudioSourceObserver* observer = Observe(source, host, callback ? &callback : nullptr);
    return observer ? observer->Completed.Add(std::move(callback)) : Engine::EventToken{};
}

void AudioSuorceEx::RemoveCompletedListener(Engine::AudioSource* source, Engine::EventToken callback) {
    AudioSourceObserver* observer = Find(source);
    if (!observer || !callback) return;
    observer->RemoveListener(callback);
    ForgetWhenUnused(observer);
}

// The routines are stopped before the list entry goes, because erasing it may destroy the observer
// and its routine handles.
void AudioSuorceEx::ForgetWhenUnused(AudioSourceObserver* observer) {
    if (observer->GetInvocationCount() > 0) return;
    observer->StopRoutines();
    Forget(observer);
}

void AudioSuorceEx::Forget(const AudioSourceObserver* observer) {
    std::erase_if(s_AudioSourceObservers, [observer](const auto& entry) { return entry.get() == observer; });
}

Engine::Tween AudioSuorceEx::FadeIn(Engine::AudioSource* source, float min, float duration) {
    if (!source || duration < 0.0f || min < 0.0f || min > 1.0f) return Engine::Tween();
    return Engine::Tweens::Volume(source, min, duration).SetFrom().SetEase(Engine::Ease::Linear);
}

AudioSuorceEx::AudioSourceObserver::AudioSourceObserver(Engine::AudioSource* source, Engine::Behaviour* host)
    : m_AudioSource(source), m_Host(host) {
    if (source) source->SetLoop(false);
}

void AudioSuorceEx::AudioSourceObserver::StopRoutines() {
    Engine::Behaviour* host = m_Host.Get();
    // With the host gone there is nothing to stop the routines on.
    if (!host) return;
    for (const Engine::Routine& routine : m_Routines) host->StopRoutine(routine);
}

void AudioSuorceEx::AudioSourceObserver::Arm(bool afterCompletion) {
    if (Engine::Behaviour* host = m_Host.Get())
        m_Routines.push_back(host->StartRoutine(WaitForCompleted(m_Self, afterCompletion)));
}

// The routine holds its observer weakly: removing the last callback may drop the observer while
// the routine waits. After a completion the source still reads as finished until it plays again,
// so the re-armed routine first waits for that; otherwise it would report the same end again.
// A source that died takes its observer with it.
Engine::Task<void> AudioSuorceEx::AudioSourceObserver::WaitForCompleted(std::weak_ptr<AudioSourceObserver> self,
                                                                         bool afterCompletion) {
    // A copy of the reference lets the wait conditions watch the source without keeping the
    // observer alive.
    Engine::Ref<Engine::AudioSource> source;
    if (auto observer = self.lock()) source = observer->m_AudioSource;
    if (afterCompletion) co_await Engine::Tasks::WaitUntil([source] { return !source || !Finished(*source.Get()); });
    // Without a clip this wait is skipped, nothing is raised, and the routine re-arms each frame
    // until a clip appears.
    if (source && source->GetClip())
        co_await Engine::Tasks::WaitUntil([source] { return !source || Finished(*source.Get()); });
    {
        // The strong reference keeps the observer alive while callbacks run, even if one of them
        // removes the last listener. The block ends before the next wait, so the observer can then
        // be freed.
        auto observer = self.lock();
        if (!observer) co_return;
        if (!source) {
            Forget(observer.get());
            co_return;
        }
        if (Finished(*source.Get()) && observer->Completed.Count() > 0) observer->Completed.Raise();
    }
    co_await Engine::Tasks::NextFrame();
    auto observer = self.lock();
    if (!observer) co_return;
    // Each Arm adds one handle at the back, so the front one belongs to this finishing routine;
    // dropping it keeps the queue from growing with every play.
    if (!observer->m_Routines.empty()) observer->m_Routines.pop_front();
    observer->Arm(true);
}

}  // namespace Vunel::BaseLib::Framework
