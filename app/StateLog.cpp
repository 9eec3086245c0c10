/*
 * Writes a line when the state it is told of differs from the last one logged. Open subscribes
 * only after the file has opened, OnNext writes and flushes, and Close unsubscribes before
 * closing, so no notification reaches a closed file. The first write error is kept in m_Error and
 * ends the logging.
 */
#include "StateLog.h"

#include <cerrno>
#include <cstring>

#include "BaseLib/Common/EnumEx.h"
#include "Engine/Core/Time.h"
#include "Game/Shared.h"

namespace FuseRelay {

namespace Fw = Vunel::BaseLib::Framework;

StateLog::~StateLog() { Close(); }

bool StateLog::Open(const std::string& path) {
    m_File = std::fopen(path.c_str(), "w");
    if (!m_File) {
        std::fprintf(stderr, "fuserelay: cannot write the state log %s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    Fw::GameStateInfo::GetSingleton().Subscribe(this);
    return true;
}

// May be called again: with no file open it just returns the stored error, as when the destructor
// follows an explicit Close.
std::string StateLog::Close() {
    if (!m_File) return m_Error;
    Fw::GameStateInfo::GetSingleton().Unsubscribe(this);
    // fclose can still fail, but an earlier error takes precedence.
    if (std::fclose(m_File) != 0 && m_Error.empty()) m_Error = std::strerror(errno);
    m_File = nullptr;
    return m_Error;
}

void StateLog::OnNext(Fw::GameStateInfo* info) {
    // Subscribing delivers the current state at once; only changes are logged.
    if (!info || !m_File || !m_Error.empty() || info->GetState() == m_Last) return;
    m_Last = info->GetState();
    const std::string_view name = Vunel::BaseLib::Common::EnumEx::NameOf(m_Last);
    using Vunel::Game::Shared;
    // A string_view need not end in a null, so the name is printed with its length.
    std::fprintf(m_File,
                 "{\"frame\":%lld,\"time\":%.6f,\"state\":\"%.*s\",\"value\":%d,\"level\":%d,\"lanes\":%d,"
                 "\"aim\":%d}\n",
                 static_cast<long long>(Engine::Time::GetFrameCount()), Engine::Time::GetTimeAsDouble(),
                 static_cast<int>(name.size()), name.data(), static_cast<int>(m_Last), Shared::s_Level,
                 Shared::s_SwimlaneCount, Shared::s_SwimlaneGroupAim);
    // A line the disk did not take is said once, at the end of the run.
    if (std::fflush(m_File) != 0 || std::ferror(m_File)) m_Error = std::strerror(errno);
}

}  // namespace FuseRelay
