#pragma once

#include <exception>
#include <memory>

namespace Vunel::BaseLib::Common {

// The interfaces of the observer protocol. Info objects are reference types that publish
// themselves, so values travel as pointers; a null value is never delivered.

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

template <class T>
class IObserver {
public:
    virtual ~IObserver() = default;
    virtual void OnNext(T* value) = 0;
    // Part of the interface only: the protocol never sends it.
    virtual void OnError(std::exception_ptr error) = 0;
    virtual void OnCompleted() = 0;
};

template <class T>
class IObservable {
public:
    virtual ~IObservable() = default;
    // Returns the registration token, or null when the observer was refused (null or already
    // subscribed).
    virtual std::unique_ptr<IDisposable> Subscribe(IObserver<T>* observer) = 0;
};

// A component that watches info objects: registers itself with each in Subscribe (when created)
// and removes itself in Unsubscribe (when destroyed), never from inside one of their handlers.
class ISubscriber {
public:
    virtual ~ISubscriber() = default;
    virtual void Subscribe() = 0;
    virtual void Unsubscribe() = 0;
};

}  // namespace Vunel::BaseLib::Common
