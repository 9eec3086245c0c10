#pragma once

#include <string_view>

namespace Engine::ResourceLog {

// One place where asset and render failures reach the engine log, so callers stay free of the
// log's type and threading rules.
void Warning(std::string_view message);
void Error(std::string_view message);

}  // namespace Engine::ResourceLog
