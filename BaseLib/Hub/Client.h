#pragma once

#include "BaseLib/Hub/ShareInfo.h"

namespace Vunel::BaseLib::Hub {

// The share-client tree: Client -> SocialClient -> BWeChatClient -> DummyClient, the only
// implementation. A real client would derive from BWeChatClient and talk to the native side.
class Client {
public:
    virtual ~Client() = default;

    virtual bool GetCanUse() const { return m_CanUse; }

protected:
    Client() = default;
    virtual void SetCanUse(bool canUse) { m_CanUse = canUse; }

private:
    bool m_CanUse = false;
};

class SocialClient : public Client {
protected:
    SocialClient() = default;
};

class BWeChatClient : public SocialClient {
public:
    virtual void Initialize() = 0;
    virtual void SendToChat(ShareInfo* info) = 0;
    virtual void ShareOnMoments(ShareInfo* info) = 0;

protected:
    BWeChatClient() = default;
};

}  // namespace Vunel::BaseLib::Hub
