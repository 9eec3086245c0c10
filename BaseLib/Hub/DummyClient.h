#pragma once

#include "BaseLib/Hub/Client.h"

namespace Vunel::BaseLib::Hub {

// A share client that shares nothing: its constructor and each operation write one information
// line, "Dummy " and the operation's name, to the engine log. It can always be used.
class DummyClient final : public BWeChatClient {
public:
    DummyClient();

    bool GetCanUse() const override { return true; }
    void Initialize() override;
    void SendToChat(ShareInfo* info) override;
    void ShareOnMoments(ShareInfo* info) override;

protected:
    // Stored, but what is read stays true.
    void SetCanUse(bool canUse) override { Client::SetCanUse(canUse); }
};

}  // namespace Vunel::BaseLib::Hub
