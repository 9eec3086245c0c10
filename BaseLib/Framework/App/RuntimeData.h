#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "BaseLib/Common/DictionaryEx.h"
#include "BaseLib/Common/ObservableInfo.h"
#include "BaseLib/Framework/App/RuntimeKey.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/StateReset.h"

namespace Vunel::BaseLib::Framework {

// The in-memory registry of scene objects of type T by key, so components find the main camera,
// the host behaviour or the UI canvas without references between them. One registry per T:
//
//   RuntimeData<Engine::Camera>::GetSingleton().Set(RuntimeKey::MainCamrea, camera, false);
//   if (auto* camera = RuntimeData<Engine::Camera>::GetSingleton().Get(RuntimeKey::MainCamrea)) ...
//
// Entries are weak: a destroyed object reads as null, so every reader tests the result. A key is
// any enumeration value, told apart by its enumeration type and value (there is no null key).
// Frame-loop thread only.
template <class T>
class RuntimeData final : public Common::ObservableInfo<RuntimeData<T>> {
public:
    // Created on first use; lives until the process state is reset.
    static RuntimeData& GetSingleton() {
        auto& slot = Slot();
        if (!slot) slot.reset(new RuntimeData());
        return *slot;
    }

    // Stores value under key, replacing an earlier one; a null value is not stored and leaves the
    // earlier value in place. With needNote the registry then publishes itself to its observers.
    template <class E>
        requires std::is_enum_v<E>
    void Set(E key, T* value, bool needNote) {
        static_assert(std::is_base_of_v<Engine::Object, T>, "registry values are engine objects");
        Common::DictionaryEx::AddOrReplace(m_Data, MakeKey(key), Engine::Ref<T>(value));
        if (needNote) this->UpdateObservable(this);
    }

    // The value under key; null when the key was never set or its object has been destroyed.
    template <class E>
        requires std::is_enum_v<E>
    T* Get(E key) const {
        return Common::DictionaryEx::ValueOf(m_Data, MakeKey(key)).Get();
    }

private:
    struct Key {
        std::type_index type;
        std::int64_t value;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const noexcept {
            return key.type.hash_code() ^ (std::hash<std::int64_t>{}(key.value) * 31u);
        }
    };

    RuntimeData() { this->CreateSubscription(this); }

    template <class E>
    static Key MakeKey(E key) {
        return {std::type_index(typeid(E)), static_cast<std::int64_t>(key)};
    }

    static std::unique_ptr<RuntimeData>& Slot() {
        static std::unique_ptr<RuntimeData> s_Singleton;
        // One registry per T, so it registers on first use.
        static const Engine::StateReset s_Reset{Engine::ResetStage::Framework, [] { Slot().reset(); }};
        return s_Singleton;
    }

    std::unordered_map<Key, Engine::Ref<T>, KeyHash> m_Data;
};

// Shares RuntimeData<T>'s observer type without a registry or subscription of its own. Unused
// by the game; kept for code that observes registries by that type.
template <class T>
class RoamingData : public Common::ObservableInfo<RuntimeData<T>> {
public:
    RoamingData() = default;
};

}  // namespace Vunel::BaseLib::Framework
