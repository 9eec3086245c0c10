#pragma once

#include "BaseLib/Common/UnitedCollection.h"

namespace Vunel::BaseLib::Common {

// The queue form: first in, first out (index 0 is the head), no duplicates; an instance can also
// be taken out of the middle, keeping the order of the others. Nothing dequeues: instances leave
// only through Release or Remove, so a vector with the head at the front serves.
template <class T>
class UnitedQueue final : public UnitedCollection<T> {
    using Base = UnitedCollection<T>;

public:
    UnitedQueue() { Base::BindElements(&m_Instances); }

    void Add(T* instance) override { Base::AddTo(m_Instances, instance); }
    int GetCount() const override { return static_cast<int>(m_Instances.size()); }
    T* Get(int index) const override { return Base::At(m_Instances, index); }
    void Release(T* instance) override {
        if (!instance || Base::Find(m_Instances, instance) == m_Instances.end()) return;
        instance->Dispose();
        Remove(instance);
    }
    void Release() override { Base::ReleaseAll(m_Instances); }
    void Remove(T* instance) override { Base::RemoveFrom(m_Instances, instance); }
    void Remove() override { Base::ClearAll(m_Instances); }

private:
    std::vector<typename Base::Handle> m_Instances;
};

}  // namespace Vunel::BaseLib::Common
