#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include "Engine/Core/Guard.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"

namespace Engine {

// Identifies a handler added as a function object; 0 is "no handler".
struct EventToken {
    std::uint64_t Id = 0;
    explicit operator bool() const { return Id != 0; }
    friend bool operator==(const EventToken&, const EventToken&) = default;
};

namespace Detail {
std::uint64_t NextEventTokenId();
}

// A multicast event whose handlers have identity (target + function), so they can be refused and removed:
// - Add(target, &T::Method): identity is (target, method); adding it again is refused (false).
//   When the target is an Object it is held by Ref: once it is destroyed the handler is
//   dropped, never called. Any other target must be removed before it dies.
// - Add(std::function) and Add(owner, std::function) return a token for Remove. The owned form is
//   dropped like a member handler when its owner is destroyed.
// - Raise calls a snapshot of the handlers taken when it starts: handlers added during the raise
//   wait for the next one, and handlers removed during it are still called this once (as a
//   delegate invocation list would be), unless their owner has been destroyed meanwhile.
//   A throwing handler is reported to the log and the others still run. Raise may nest.
//   Up to 8 handlers, Raise allocates nothing.
// Frame-loop thread only. Handlers take their arguments as lvalues; no rvalue-reference Args.
template <class... Args>
class Event {
    static_assert((!std::is_rvalue_reference_v<Args> && ...), "Event arguments are passed as lvalues");

public:
    using Function = std::function<void(Args...)>;

    constexpr Event() = default;
    // The name appears as the site of a throwing handler's report.
    constexpr explicit Event(const char* site) : m_Site(site) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // The target may be of a class derived from the method's class.
    template <class T, class U>
        requires std::is_convertible_v<U*, T*>
    bool Add(U* target, void (T::*method)(Args...)) { return AddMember(Owning(target), static_cast<T*>(target), method); }
    template <class T, class U>
        requires std::is_convertible_v<U*, T*>
    bool Add(U* target, void (T::*method)(Args...) const) {
        return AddMember(Owning(target), static_cast<T*>(target), method);
    }
    template <class T, class U>
        requires std::is_convertible_v<U*, T*>
    bool Remove(U* target, void (T::*method)(Args...)) {
        return RemoveMember(Owning(target), static_cast<T*>(target), method);
    }
    template <class T, class U>
        requires std::is_convertible_v<U*, T*>
    bool Remove(U* target, void (T::*method)(Args...) const) {
        return RemoveMember(Owning(target), static_cast<T*>(target), method);
    }
    template <class T, class U>
        requires std::is_convertible_v<U*, T*>
    bool Contains(U* target, void (T::*method)(Args...)) const {
        return Find(MakeMember(Owning(target), static_cast<T*>(target), method)) != nullptr;
    }

    // A plain function has identity too: adding it twice is refused.
    // (A template, so that a captureless lambda goes to the std::function overload.)
    template <class F>
        requires std::is_same_v<F, void (*)(Args...)>
    bool Add(F function) { return AddMember<void>(nullptr, nullptr, function); }
    template <class F>
        requires std::is_same_v<F, void (*)(Args...)>
    bool Remove(F function) { return RemoveMember<void>(nullptr, nullptr, function); }

    EventToken Add(Function function) { return AddFunction(nullptr, std::move(function)); }
    EventToken Add(Object* owner, Function function) { return AddFunction(owner, std::move(function)); }
    bool Remove(EventToken token) {
        if (!token) return false;
        return std::erase_if(m_Entries, [&](const Entry& e) { return e.token == token.Id; }) > 0;
    }

    void Raise(Args... args);
    void Clear() { m_Entries.clear(); }
    // Handlers that would be called now (destroyed owners not counted).
    std::size_t Count() const {
        std::size_t n = 0;
        for (const Entry& e : m_Entries) n += IsLive(e) ? 1 : 0;
        return n;
    }

private:
    static constexpr std::size_t kMethodBytes = 2 * sizeof(void*);
    static constexpr std::size_t kInlineSnapshot = 8;

    struct Entry {
        Ref<Object> owner;
        bool owned = false;
        void* target = nullptr;
        const void* kind = nullptr;  // distinguishes method types with equal bytes
        alignas(void*) unsigned char method[kMethodBytes] = {};
        void (*thunk)(const Entry&, Args&...) = nullptr;
        std::shared_ptr<Function> function;
        std::uint64_t token = 0;
    };

    template <class M>
    static const void* KindOf() {
        static const char kind = 0;
        return &kind;
    }
    static bool IsLive(const Entry& e) { return !e.owned || static_cast<bool>(e.owner); }

    // The Object a target is, if it is one (through the target's own class or the method's).
    template <class U>
    static Object* Owning(U* target) {
        if constexpr (std::is_base_of_v<Object, U>) return target;
        else return nullptr;
    }

    template <class T, class M>
    static Entry MakeMember(Object* owner, T* target, M method) {
        static_assert(sizeof(M) <= kMethodBytes);
        Entry e;
        if constexpr (std::is_base_of_v<Object, T>) {
            if (!owner) owner = target;
        }
        if (owner) {
            e.owner = Ref<Object>(owner);
            e.owned = true;
        }
        e.target = const_cast<void*>(static_cast<const void*>(target));
        e.kind = KindOf<M>();
        std::memcpy(e.method, &method, sizeof(M));
        e.thunk = &CallMember<T, M>;
        return e;
    }

    template <class T, class M>
    static void CallMember(const Entry& e, Args&... args) {
        M method;
        std::memcpy(&method, e.method, sizeof(M));
        if constexpr (std::is_void_v<T>) {
            method(args...);
        } else {
            (static_cast<T*>(e.target)->*method)(args...);
        }
    }

    static void CallFunction(const Entry& e, Args&... args) { (*e.function)(args...); }

    const Entry* Find(const Entry& probe) const {
        for (const Entry& e : m_Entries) {
            if (e.token == 0 && e.target == probe.target && e.kind == probe.kind &&
                std::memcmp(e.method, probe.method, kMethodBytes) == 0 &&
                (!e.owned || e.owner == probe.owner) && IsLive(e))
                return &e;
        }
        return nullptr;
    }

    template <class T, class M>
    bool AddMember(Object* owner, T* target, M method) {
        if (!method) return false;
        if constexpr (!std::is_void_v<T>) {
            if (!target) return false;
        }
        PruneDead();
        Entry e = MakeMember(owner, target, method);
        if (Find(e)) return false;
        m_Entries.push_back(std::move(e));
        return true;
    }

    template <class T, class M>
    bool RemoveMember(Object* owner, T* target, M method) {
        Entry probe = MakeMember(owner, target, method);
        const Entry* found = Find(probe);
        if (!found) return false;
        m_Entries.erase(m_Entries.begin() + (found - m_Entries.data()));
        return true;
    }

    EventToken AddFunction(Object* owner, Function function) {
        if (!function) return {};
        PruneDead();
        Entry e;
        if (owner) {
            e.owner = Ref<Object>(owner);
            e.owned = true;
        }
        e.function = std::make_shared<Function>(std::move(function));
        e.thunk = &CallFunction;
        const std::uint64_t token = Detail::NextEventTokenId();
        e.token = token;
        m_Entries.push_back(std::move(e));
        return EventToken{token};
    }

    void PruneDead() {
        std::erase_if(m_Entries, [](const Entry& e) { return !IsLive(e); });
    }

    std::vector<Entry> m_Entries;
    const char* m_Site = "Event.Raise";
};

template <class... Args>
void Event<Args...>::Raise(Args... args) {
    const std::size_t count = m_Entries.size();
    if (count == 0) return;

    // The snapshot lives on this stack frame, so nested raises and handlers that change the list
    // (or drop the last reference to a function handler) are all safe.
    alignas(Entry) unsigned char inlineStorage[kInlineSnapshot * sizeof(Entry)];
    std::vector<Entry> heapSnapshot;
    Entry* snapshot;
    if (count <= kInlineSnapshot) {
        snapshot = reinterpret_cast<Entry*>(inlineStorage);
        for (std::size_t i = 0; i < count; ++i) new (&snapshot[i]) Entry(m_Entries[i]);
    } else {
        heapSnapshot = m_Entries;
        snapshot = heapSnapshot.data();
    }

    bool sawDead = false;
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& e = snapshot[i];
        if (!IsLive(e)) {
            sawDead = true;
            continue;
        }
        CatchAndLog(m_Site, [&] { e.thunk(e, args...); });
    }

    if (count <= kInlineSnapshot) {
        for (std::size_t i = 0; i < count; ++i) snapshot[i].~Entry();
    }
    if (sawDead) PruneDead();
}

}  // namespace Engine
