#pragma once

#include <memory>

#include "BaseLib/Framework/Business/Ads/Ad.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Task.h"

namespace Vunel::BaseLib::Framework::Business::Ads {

// A placement: one ad unit of a network. AdPlacement<> is the kind-independent base,
// AdPlacement<T> (T the placement kind, Banner or FullScreenAd) adds the typed events.
template <class T = void>
class AdPlacement;

template <>
class AdPlacement<void> : public Ad {
public:
    // A load request of the network is in flight; the placement ignores requests meanwhile.
    bool b_IsRequesting = false;

    virtual bool IsReady() const = 0;
    virtual bool Show() = 0;
    virtual void Destroy() = 0;
    // Fire and forget (the loaders never wait for it): a network request, or an immediate
    // success when already ready.
    virtual Engine::Task<void> Load() = 0;
    // A routine across frames; the base waits one frame. Networks run it before requesting.
    virtual Engine::Task<void> Request();
};

template <class T>
class AdPlacement : public AdPlacement<> {
public:
    // No part of the game listens to LoadSuccess/LoadFailed: the loaders poll IsReady.
    Engine::Event<T*> LoadSuccess{"AdPlacement.LoadSuccess"};
    Engine::Event<T*> LoadFailed{"AdPlacement.LoadFailed"};
    Engine::Event<> Opening{"AdPlacement.Opening"};
    Engine::Event<> Closed{"AdPlacement.Closed"};

    virtual void OnLoadSuccess(T* ad) {
        if (!ad) return;
        b_IsRequesting = false;
        LoadSuccess.Raise(ad);
    }
    virtual void OnLoadFailed(T* ad) {
        if (!ad) return;
        b_IsRequesting = false;
        LoadFailed.Raise(ad);
    }
    virtual void OnOpening(T* ad) {
        if (ad) Opening.Raise();
    }
    virtual void OnClosed(T* ad) {
        if (ad) Closed.Raise();
    }

    // This placement as its kind, shared (it must be owned by a shared_ptr).
    std::shared_ptr<T> SharedKind() { return std::static_pointer_cast<T>(shared_from_this()); }
};

}  // namespace Vunel::BaseLib::Framework::Business::Ads
