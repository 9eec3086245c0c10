#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"

namespace Vunel::BaseLib::Framework {

// Base of a scene component that exists once. The first live instance constructed becomes the
// singleton (a later one is not destroyed, it simply is not the singleton; once the singleton has
// been destroyed the next one constructed takes its place). GetSingleton() never creates or
// searches: it is null before the first instance exists and after it is destroyed.
//
//   class AudioHub : public SingletonComponent<AudioHub> { ... };
//   if (AudioHub* hub = AudioHub::GetSingleton()) hub->Play(...);
template <class T>
class SingletonComponent : public Engine::Behaviour {
public:
    static T* GetSingleton() { return static_cast<T*>(s_Singleton.Get()); }

protected:
    // Claimed here, before Awake, so that the singleton is set however the object is created.
    // Held as a Ref of this base: T is not constructed yet, and a destroyed singleton reads null.
    SingletonComponent() {
        if (!s_Singleton) s_Singleton = this;
    }

    // A singleton at the scene's root survives scene loads; one below a parent stays part of its
    // scene. Subclasses that override Awake call this first.
    void Awake() override {
        if (!GetTransform()->GetParent()) Engine::Object::DontDestroyOnLoad(GetGameObject());
    }

private:
    static inline Engine::Ref<SingletonComponent> s_Singleton;
};

}  // namespace Vunel::BaseLib::Framework
