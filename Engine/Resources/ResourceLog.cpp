/*
 * Thin forwarders to the Debug log; `where` is passed on explicitly, since a location defaulted
 * here would name these wrappers.
 */
#include "Engine/Resources/ResourceLog.h"

#include "Engine/Core/Log.h"

namespace Engine::ResourceLog {

void Warning(std::string_view message, std::source_location where) { Debug::LogWarning(message, where); }

void Error(std::string_view message, std::source_location where) { Debug::LogError(message, where); }

}  // namespace Engine::ResourceLog
