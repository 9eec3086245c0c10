#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "BaseLib/Common/Observable.h"

namespace Vunel::BaseLib::Common {

// The registration book of one info object: its provider and, per observer, the token that
// removes it again.
template <class T>
class Subscription {
public:
    explicit Subscription(T* info) : m_Provider(info) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // The token is booked before the first delivery, so an observer whose first OnNext throws
    // can still be unsubscribed (otherwise it would stay listed, unreachable, and dangle once
    // destroyed). The error still reaches the caller.
    void Subscribe(IObserver<T>* observer) {
        if (!observer) return;
        std::unique_ptr<IDisposable> token = m_Provider.Register(observer);
        if (!token) return;
        auto it = Find(observer);
        if (it != m_Cancellations.end()) it->second = std::move(token);
        else m_Cancellations.emplace_back(observer, std::move(token));
        m_Provider.DeliverCurrent(observer);
    }

    void Update(T* info) { m_Provider.Update(info); }

    void Unsubscribe(IObserver<T>* observer) {
        if (!observer) return;
        auto it = Find(observer);
        if (it == m_Cancellations.end() || !it->second) return;
        std::unique_ptr<IDisposable> token = std::move(it->second);
        m_Cancellations.erase(it);
        token->Dispose();
    }

    void Unsubscribe() {
        for (auto& [observer, token] : m_Cancellations)
            if (token) token->Dispose();
        m_Cancellations.clear();
    }

private:
    using Book = std::vector<std::pair<IObserver<T>*, std::unique_ptr<IDisposable>>>;

    typename Book::iterator Find(IObserver<T>* observer) {
        return std::find_if(m_Cancellations.begin(), m_Cancellations.end(),
                            [observer](const auto& entry) { return entry.first == observer; });
    }

    Book m_Cancellations;  // in booking order
    Observable<T> m_Provider;
};

}  // namespace Vunel::BaseLib::Common
