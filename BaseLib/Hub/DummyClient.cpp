/*
 * Logs each share operation instead of carrying it out; the ShareInfo pointers are not read, so
 * null is accepted.
 */
#include "BaseLib/Hub/DummyClient.h"

#include <string>

#include "Engine/Core/Log.h"

namespace Vunel::BaseLib::Hub {

namespace {
void LogDummy(const char* operation) { Engine::Debug::Log(std::string("Dummy ") + operation); }
}  // namespace

// __func__ is the bare function name, so this logs "Dummy DummyClient".
DummyClient::DummyClient() { LogDummy(__func__); }

void DummyClient::Initialize() { LogDummy(__func__); }

void DummyClient::SendToChat(ShareInfo*) { LogDummy(__func__); }

void DummyClient::ShareOnMoments(ShareInfo*) { LogDummy(__func__); }

}  // namespace Vunel::BaseLib::Hub
