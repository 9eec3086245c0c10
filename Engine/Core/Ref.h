#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>

#include "Engine/Core/Object.h"

namespace Engine {

// Weak handle to an Object. Tests false once the object has been destroyed (after the deferred
// destruction at the end of the frame), so every reference that can outlive its target is a Ref.
// Copying never allocates.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) {
            m_Ptr = object;
            m_Slot = object->GetSlot();
            m_Generation = object->GetGeneration();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : m_Slot(other.Slot()), m_Generation(other.Generation()) {
        if (U* live = other.Get()) m_Ptr = live;
    }

    // The object, or null when it never existed or has been destroyed.
    T* Get() const { return Object::Resolve(m_Slot, m_Generation) ? m_Ptr : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    // Identity compares the object it was made from, alive or not.
    friend bool operator==(const Ref& a, const Ref& b) {
        return a.m_Slot == b.m_Slot && a.m_Generation == b.m_Generation;
    }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

    std::uint32_t Slot() const { return m_Slot; }
    std::uint32_t Generation() const { return m_Generation; }
    void Reset() { *this = Ref(); }

private:
    T* m_Ptr = nullptr;
    std::uint32_t m_Slot = 0;
    std::uint32_t m_Generation = 0;
};

// Null or destroyed, as one test.
template <class T>
bool IsAlive(const Ref<T>& ref) { return static_cast<bool>(ref); }

}  // namespace Engine

template <class T>
struct std::hash<Engine::Ref<T>> {
    std::size_t operator()(const Engine::Ref<T>& r) const noexcept {
        return std::hash<std::uint64_t>{}((std::uint64_t(r.Slot()) << 32) | r.Generation());
    }
};
