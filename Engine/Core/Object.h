#pragma once

#include <cstdint>
#include <string>

namespace Engine {

// Base of everything that can be referred to weakly: scene objects, components, assets.
// Each live object owns a slot in a process-wide table; a Ref remembers the slot and its
// generation, so it tests false once the object is gone and never dangles. Objects and Refs
// belong to the frame-loop thread.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique over the process run; never reused.
    std::int64_t GetInstanceID() const { return m_InstanceId; }

    const std::string& GetName() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    std::uint32_t GetSlot() const { return m_Slot; }
    std::uint32_t GetGeneration() const { return m_Generation; }

    // True while the object's slot is live for that generation (used by Ref).
    static Object* Resolve(std::uint32_t slot, std::uint32_t generation);
    static std::size_t LiveCount();

    // Deferred to the end of the frame: the object keeps working (and its Refs stay true)
    // until then. Destroying a GameObject destroys its subtree; destroying a Component removes
    // it from its GameObject. Null and repeated calls are ignored.
    static void Destroy(Object* obj);
    // Keeps the object's root GameObject (or a component's) alive across scene loads.
    static void DontDestroyOnLoad(Object* obj);
    bool IsDestroyRequested() const { return m_DestroyRequested; }

protected:
    // What Destroy and DontDestroyOnLoad mean for a kind of object; plain objects only keep
    // the flag (their owner deletes them).
    virtual void OnDestroyRequested() { MarkDestroyRequested(); }
    virtual void OnDontDestroyOnLoad() {}
    void MarkDestroyRequested() { m_DestroyRequested = true; }

private:
    std::int64_t m_InstanceId;
    std::uint32_t m_Slot;
    std::uint32_t m_Generation;
    std::string m_Name;
    bool m_DestroyRequested = false;
};

}  // namespace Engine
