#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "BaseLib/Common/InvalidOperationException.h"
#include "BaseLib/Common/ObserverProtocol.h"

namespace Vunel::BaseLib::Common {

// The observer list of one provider, shared by reference with every token. Version counts the
// changes so that a walk notices an addition or removal made by the handlers it calls.
template <class T>
struct ObserverList {
    std::vector<IObserver<T>*> Items;
    std::uint64_t Version = 0;

    bool Contains(const IObserver<T>* observer) const {
        return std::find(Items.begin(), Items.end(), observer) != Items.end();
    }
};

// One registration: removes its observer from the provider's list when disposed. Disposing twice,
// or after the observer has left, does nothing.
template <class T>
class Unsubscriber final : public IDisposable {
public:
    Unsubscriber(std::shared_ptr<ObserverList<T>> observers, IObserver<T>* observer)
        : m_Observers(std::move(observers)), m_Observer(observer) {}

    void Dispose() override {
        if (!m_Observers || !m_Observer) return;
        auto& items = m_Observers->Items;
        auto it = std::find(items.begin(), items.end(), m_Observer);
        if (it == items.end()) return;
        items.erase(it);
        ++m_Observers->Version;
    }

private:
    std::shared_ptr<ObserverList<T>> m_Observers;
    IObserver<T>* m_Observer;
};

// The observable core: an ordered observer list (no observer twice) and the current value.
// Subscribing delivers the current value at once; Update sends OnNext to every observer, then
// OnCompleted to every observer, synchronously and in subscription order. A handler may publish
// again (the inner publication runs both passes before the outer walk goes on, and the outer walk
// then delivers the value current at that moment); it must not subscribe or unsubscribe, which
// stops the walk with InvalidOperationException.
template <class T>
class Observable final : public IObservable<T> {
public:
    explicit Observable(T* info) : m_Info(info) {}

    T* GetInfo() const { return m_Info; }

    // Appends the observer and delivers the current value; null for a null or listed observer.
    std::unique_ptr<IDisposable> Subscribe(IObserver<T>* observer) override {
        auto token = Register(observer);
        if (token) DeliverCurrent(observer);
        return token;
    }

    // The two halves of Subscribe, so that a caller can keep the token before the first delivery
    // (which may throw).
    std::unique_ptr<IDisposable> Register(IObserver<T>* observer) {
        if (!observer || m_Observers->Contains(observer)) return nullptr;
        m_Observers->Items.push_back(observer);
        ++m_Observers->Version;
        return std::make_unique<Unsubscriber<T>>(m_Observers, observer);
    }
    void DeliverCurrent(IObserver<T>* observer) { observer->OnNext(m_Info); }

    void Update(T* info) {
        m_Info = info;
        Walk([this](IObserver<T>* observer) { observer->OnNext(m_Info); });
        Walk([](IObserver<T>* observer) { observer->OnCompleted(); });
    }

    bool Contains(const IObserver<T>* observer) const { return m_Observers->Contains(observer); }

private:
    // Index walk with a version check at every step, the last one included: handlers may run
    // inner publications (no list change) but a list change ends this walk.
    template <class F>
    void Walk(F&& deliver) {
        const std::shared_ptr<ObserverList<T>> list = m_Observers;
        const std::uint64_t version = list->Version;
        for (std::size_t i = 0;; ++i) {
            if (list->Version != version)
                throw InvalidOperationException("observer list was modified during a publication");
            if (i >= list->Items.size()) break;
            if (IObserver<T>* observer = list->Items[i]) deliver(observer);
        }
    }

    std::shared_ptr<ObserverList<T>> m_Observers = std::make_shared<ObserverList<T>>();
    T* m_Info;
};

}  // namespace Vunel::BaseLib::Common
