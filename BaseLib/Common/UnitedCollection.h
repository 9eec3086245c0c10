#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "BaseLib/Common/InvalidOperationException.h"
#include "BaseLib/Common/ObserverProtocol.h"
#include "BaseLib/Common/UnitedCollectionMode.h"
#include "Engine/Core/Ref.h"

namespace Vunel::BaseLib::Common {

// How a united collection holds an instance: scene objects through a Ref, so that an instance
// destroyed by other means leaves a dead entry (tests false) instead of a dangling pointer;
// other disposables by pointer.
template <class T>
using UnitedHandle = std::conditional_t<std::is_base_of_v<Engine::Object, T>, Engine::Ref<T>, T*>;

// A collection of disposable instances that can release (dispose and forget) one or all of them,
// or only forget them (Remove). Null and absent instances make every operation do nothing; an
// index out of range gives null. Frame-loop thread only.
template <class T>
class UnitedCollection {
    static_assert(std::is_base_of_v<IDisposable, T>, "T must implement IDisposable");

public:
    using Handle = UnitedHandle<T>;

    virtual ~UnitedCollection() = default;

    // The held instances in the collection's order (live view, not a copy: it shows later
    // changes, so do not release or remove while walking it; copy the selection first).
    std::span<const Handle> GetElements() const { return *m_Elements; }

    virtual void Add(T* instance) = 0;
    virtual int GetCount() const = 0;
    virtual T* Get(int index) const = 0;
    virtual void Release(T* instance) = 0;
    // Disposes every held instance first to last, and empties the collection only when all
    // succeeded: a throwing Dispose ends the walk, leaves everything held and reaches the caller.
    virtual void Release() = 0;
    virtual void Remove(T* instance) = 0;
    virtual void Remove() = 0;

protected:
    UnitedCollection() = default;
    UnitedCollection(const UnitedCollection&) = delete;
    UnitedCollection& operator=(const UnitedCollection&) = delete;

    void BindElements(const std::vector<Handle>* elements) { m_Elements = elements; }

private:
    const std::vector<Handle>* m_Elements = nullptr;
};

// The one implementation of both forms (UnitedList, UnitedQueue). Nothing dequeues: instances
// leave only through Release or Remove, so the queue's head-to-tail order is its insertion order
// and both forms hold their instances alike, in a vector. The mode only keeps them apart as types.
template <class T, Framework::UnitedCollectionMode Mode>
class UnitedVector final : public UnitedCollection<T> {
    using Handle = typename UnitedCollection<T>::Handle;

public:
    UnitedVector() { this->BindElements(&m_Instances); }

    void Add(T* instance) override {
        if (!instance || Find(instance) != m_Instances.end()) return;
        m_Instances.push_back(Handle(instance));
        ++m_Version;
    }
    int GetCount() const override { return static_cast<int>(m_Instances.size()); }
    T* Get(int index) const override {
        if (index < 0 || static_cast<std::size_t>(index) >= m_Instances.size()) return nullptr;
        return Resolve(m_Instances[static_cast<std::size_t>(index)]);
    }
    void Release(T* instance) override {
        if (!instance || Find(instance) == m_Instances.end()) return;
        instance->Dispose();
        Remove(instance);
    }
    // A Dispose that adds to or removes from this collection stops the walk at its next step.
    void Release() override {
        const std::uint64_t version = m_Version;
        for (std::size_t i = 0;; ++i) {
            if (m_Version != version)
                throw InvalidOperationException("united collection was modified during Release()");
            if (i >= m_Instances.size()) break;
            if (T* instance = Resolve(m_Instances[i])) instance->Dispose();
        }
        Remove();
    }
    void Remove(T* instance) override {
        auto it = Find(instance);
        if (it == m_Instances.end()) return;
        m_Instances.erase(it);  // keeps the order of the others
        ++m_Version;
    }
    void Remove() override {
        m_Instances.clear();
        ++m_Version;
    }

private:
    static T* Resolve(const Handle& handle) {
        if constexpr (std::is_pointer_v<Handle>) return handle;
        else return handle.Get();
    }
    typename std::vector<Handle>::iterator Find(T* instance) {
        return std::find_if(m_Instances.begin(), m_Instances.end(),
                            [&](const Handle& h) { return instance && Resolve(h) == instance; });
    }

    std::vector<Handle> m_Instances;
    std::uint64_t m_Version = 0;
};

}  // namespace Vunel::BaseLib::Common
