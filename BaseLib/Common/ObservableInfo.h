#pragma once

#include <memory>

#include "BaseLib/Common/Subscription.h"

namespace Vunel::BaseLib::Common {

// Base of every info class (a shared state object others watch). An info class derives from
// ObservableInfo<Itself>, calls CreateSubscription(this) in its constructor and publishes itself
// from its mutators with UpdateObservable(this), so observers always receive the info object and
// read its current fields (including what an earlier observer's handler changed).
//
//   class ScoreInfo : public ObservableInfo<ScoreInfo> {
//       ScoreInfo() { CreateSubscription(this); }
//       void UpdateScore(int s) { m_Score = s; UpdateObservable(this); }
//   };
//
// Every operation does nothing until the subscription exists. Frame-loop thread only.
template <class T>
class ObservableInfo {
public:
    ObservableInfo(const ObservableInfo&) = delete;
    ObservableInfo& operator=(const ObservableInfo&) = delete;

    // Delivers the current value to the observer at once (OnNext only); a duplicate is ignored.
    void Subscribe(IObserver<T>* observer) {
        if (observer && m_Subscription) m_Subscription->Subscribe(observer);
    }
    void Unsubscribe(IObserver<T>* observer) {
        if (observer && m_Subscription) m_Subscription->Unsubscribe(observer);
    }
    // Every observer.
    void Unsubscribe() {
        if (m_Subscription) m_Subscription->Unsubscribe();
    }

protected:
    ObservableInfo() = default;
    ~ObservableInfo() = default;

    // A second call starts a fresh, empty book; never during a publication.
    void CreateSubscription(T* info) {
        if (info) m_Subscription = std::make_unique<Subscription<T>>(info);
    }
    // Publish: OnNext to every observer, then OnCompleted to every observer. A handler's error
    // ends the publication and reaches the caller; the value stays published.
    void UpdateObservable(T* info) {
        if (info && m_Subscription) m_Subscription->Update(info);
    }

private:
    std::unique_ptr<Subscription<T>> m_Subscription;
};

}  // namespace Vunel::BaseLib::Common
