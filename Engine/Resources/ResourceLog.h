#pragma once

#include <source_location>
#include <string_view>

namespace Engine::ResourceLog {

// Where asset and render failures reach the engine log (with the caller's location), so the
// callers stay free of the log's threading rules.
void Warning(std::string_view message, std::source_location where = std::source_location::current());
void Error(std::string_view message, std::source_location where = std::source_location::current());

}  // namespace Engine::ResourceLog
