#pragma once

namespace Engine {

// Kinds of engine log message; the numeric values are part of what handlers store and compare.
enum class LogType : int { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* ToString(LogType type);

}  // namespace Engine
