#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/TaskScheduler.h"
#include "Engine/Tween/Tween.h"

namespace Engine {
class StateReset;
}

namespace Vunel::BaseLib::Framework {

// Completion callbacks and a fade-in for audio sources (the game uses neither).
//
// A source gets one observer, whose watching routine runs on the host given with the first
// callback: each time the clip plays to its end the callbacks run once, and the routine re-arms
// for the next play (watched once per frame: a replay that starts and ends between two looks
// goes unseen). Watching turns the source's loop off (a looping clip never ends). The
// observer goes when its last callback is removed or its source is destroyed; the routine
// stops with its host.
class AudioSuorceEx {
public:
    class AudioSourceObserver;

    // A callback bound to an owner: dropped once the owner is destroyed, refused when already
    // there. Nothing unless source, host and owner are all given.
    template <class T>
    static void AddCompletedListener(Engine::AudioSource* source, Engine::Behaviour* host, T* owner,
                                     void (T::*callback)()) {
        if (AudioSourceObserver* observer = Observe(source, host, owner))
            observer->Completed.Add(owner, callback);
    }
    template <class T>
    static void RemoveCompletedListener(Engine::AudioSource* source, T* owner, void (T::*callback)()) {
        if (AudioSourceObserver* observer = Find(source); observer && owner) {
            observer->Completed.Remove(owner, callback);
            ForgetWhenUnused(observer);
        }
    }
    // A plain callback, removed by the token returned (empty when nothing was added).
    static Engine::EventToken AddCompletedListener(Engine::AudioSource* source, Engine::Behaviour* host,
                                                   std::function<void()> callback);
    static void RemoveCompletedListener(Engine::AudioSource* source, Engine::EventToken callback);

    // From min straight up to the source's current volume over duration, linearly. Nothing (an
    // empty tween) without a source, for a negative duration or a min outside 0..1.
    static Engine::Tween FadeIn(Engine::AudioSource* source, float min, float duration);

    static AudioSourceObserver* Find(const Engine::AudioSource* source);
    static std::size_t GetObserverCount();

    class AudioSourceObserver {
    public:
        AudioSourceObserver(Engine::AudioSource* source, Engine::Behaviour* host);
        AudioSourceObserver(const AudioSourceObserver&) = delete;
        AudioSourceObserver& operator=(const AudioSourceObserver&) = delete;

        Engine::Event<> Completed{"AudioSourceObserver.Completed"};

        Engine::AudioSource* GetAudioSource() const { return m_AudioSource.Get(); }
        std::size_t GetInvocationCount() const { return Completed.Count(); }
        void RemoveListener(Engine::EventToken callback) { Completed.Remove(callback); }
        void Dispose() { StopRoutines(); }
        void StopRoutines();

    private:
        friend class AudioSuorceEx;
        void Arm(bool afterCompletion);
        static Engine::Task<void> WaitForCompleted(std::weak_ptr<AudioSourceObserver> self, bool afterCompletion);

        std::weak_ptr<AudioSourceObserver> m_Self;
        Engine::Ref<Engine::AudioSource> m_AudioSource;
        Engine::Ref<Engine::Behaviour> m_Host;
        std::deque<Engine::Routine> m_Routines;
    };

private:
    static const Engine::StateReset s_Reset;

    static AudioSourceObserver* Observe(Engine::AudioSource* source, Engine::Behaviour* host, const void* callback);
    static void ForgetWhenUnused(AudioSourceObserver* observer);
    static void Forget(const AudioSourceObserver* observer);

    static std::vector<std::shared_ptr<AudioSourceObserver>> s_AudioSourceObservers;
};

}  // namespace Vunel::BaseLib::Framework
