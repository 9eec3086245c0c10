#pragma once

#include <cstdio>
#include <string>

#include "BaseLib/Common/ObserverProtocol.h"
#include "BaseLib/Framework/App/GameStateInfo.h"

namespace FuseRelay {

// Test tooling behind --state-log: one JSON line per game-state change, with the frame and the
// game time at which it happened, and the level, its lane count and its aim as they stand then.
// It subscribes before the scene is built, so it is the first observer and sees every change in
// the order the changes are made (a level's values are current from its Ready on).
class StateLog final : public Vunel::BaseLib::Common::IObserver<Vunel::BaseLib::Framework::GameStateInfo> {
public:
    ~StateLog() override;

    // False (and a message on stderr) when the file cannot be opened.
    bool Open(const std::string& path);
    // Closes the file; why the log is incomplete (a write that failed, a full disk), or empty.
    std::string Close();

    void OnNext(Vunel::BaseLib::Framework::GameStateInfo* info) override;
    void OnError(std::exception_ptr) override {}
    void OnCompleted() override {}

private:
    std::FILE* m_File = nullptr;
    std::string m_Error;  // the first write that failed; nothing is written after it
    Vunel::BaseLib::Framework::GameState m_Last = Vunel::BaseLib::Framework::GameState::None;
};

}  // namespace FuseRelay
