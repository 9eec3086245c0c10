/*
 * Hands each live Object a slot in one growing table and checks weak handles against it. The
 * constructor takes a slot from a free list threaded through the table, or appends one; the
 * destructor clears the slot, bumps its generation and pushes it back, so an outdated slot and
 * generation pair stops resolving. There is no lock, so all of this must stay on one thread.
 */
#include "Engine/Core/Object.h"

#include <vector>

namespace Engine {

namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
    std::uint32_t nextFree = 0;
};

// Slot 0 is never handed out, so a default Ref (slot 0) always resolves to null.
struct ObjectTable {
    std::vector<Slot> slots{1};
    std::uint32_t freeHead = 0;
    std::size_t live = 0;
    std::int64_t nextId = 1;
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

}  // namespace

Object::Object() {
    ObjectTable& t = Table();
    if (t.freeHead != 0) {
        m_Slot = t.freeHead;
        t.freeHead = t.slots[m_Slot].nextFree;
    } else {
        m_Slot = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    Slot& s = t.slots[m_Slot];
    s.object = this;
    s.nextFree = 0;
    m_Generation = s.generation;
    m_InstanceId = t.nextId++;
    ++t.live;
}

Object::~Object() {
    ObjectTable& t = Table();
    Slot& s = t.slots[m_Slot];
    s.object = nullptr;
    // A Ref made at generation 1 of slot 5 fails against the 2 left here, even after slot 5 is
    // reused.
    ++s.generation;
    if (s.generation == 0) s.generation = 1;  // wrapped: 0 is reserved for "never valid"
    s.nextFree = t.freeHead;
    t.freeHead = m_Slot;
    --t.live;
}

Object* Object::Resolve(std::uint32_t slot, std::uint32_t generation) {
    const ObjectTable& t = Table();
    if (slot == 0 || slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

std::size_t Object::LiveCount() { return Table().live; }

void Object::Destroy(Object* obj) {
    if (!obj || obj->m_DestroyRequested) return;
    obj->OnDestroyRequested();
}

void Object::DontDestroyOnLoad(Object* obj) {
    if (obj) obj->OnDontDestroyOnLoad();
}

}  // namespace Engine
