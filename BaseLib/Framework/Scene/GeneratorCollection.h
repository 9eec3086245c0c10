#pragma once

#include <memory>
#include <span>

#include "BaseLib/Common/UnitedCollectionMode.h"
#include "BaseLib/Common/UnitedList.h"
#include "BaseLib/Common/UnitedQueue.h"

namespace Vunel::BaseLib::Framework {

// The live instances a collection generator made and has not released yet. Releasing disposes
// an instance, then forgets it; removing only forgets it. Instances are held weakly, so one
// destroyed by other means leaves a dead entry: walkers of GetElements skip entries that test
// false. With a mode other than List or Queue there is no collection: every operation does
// nothing and gives the neutral value (null, 0, an empty sequence).
template <class TResult>
class GeneratorCollection {
public:
    using Handle = Common::UnitedHandle<TResult>;

    explicit GeneratorCollection(UnitedCollectionMode collectionMode) {
        if (collectionMode == UnitedCollectionMode::List)
            m_InstanceCollection = std::make_unique<Common::UnitedList<TResult>>();
        else if (collectionMode == UnitedCollectionMode::Queue)
            m_InstanceCollection = std::make_unique<Common::UnitedQueue<TResult>>();
    }

    bool HasCollection() const { return m_InstanceCollection != nullptr; }

    // Insertion order. A view of the collection itself, not a copy: releasing or adding while
    // walking it invalidates it, so copy the selection first, then release each.
    std::span<const Handle> GetElements() const {
        return m_InstanceCollection ? m_InstanceCollection->GetElements() : std::span<const Handle>();
    }

    // Null and duplicates are ignored.
    void Add(TResult* instance) {
        if (m_InstanceCollection) m_InstanceCollection->Add(instance);
    }
    int GetCount() const { return m_InstanceCollection ? m_InstanceCollection->GetCount() : 0; }
    // Null when out of range (or the entry is dead).
    TResult* Get(int index) const { return m_InstanceCollection ? m_InstanceCollection->Get(index) : nullptr; }
    // Disposes and forgets a held instance; anything else is left alone, not disposed.
    void Release(TResult* instance) {
        if (m_InstanceCollection) m_InstanceCollection->Release(instance);
    }
    // Disposes every held instance first to last, then forgets them all. A throwing Dispose
    // reaches the caller and leaves the rest undisposed and everything held.
    void Release() {
        if (m_InstanceCollection) m_InstanceCollection->Release();
    }
    void Remove(TResult* instance) {
        if (m_InstanceCollection) m_InstanceCollection->Remove(instance);
    }
    void Remove() {
        if (m_InstanceCollection) m_InstanceCollection->Remove();
    }

private:
    std::unique_ptr<Common::UnitedCollection<TResult>> m_InstanceCollection;
};

}  // namespace Vunel::BaseLib::Framework
