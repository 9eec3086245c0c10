#include "Engine/Resources/ResourceLog.h"

#include <cstdio>

namespace Engine::ResourceLog {

void Warning(std::string_view message) {
    std::fprintf(stderr, "warning: %.*s\n", static_cast<int>(message.size()), message.data());
}

void Error(std::string_view message) {
    std::fprintf(stderr, "error: %.*s\n", static_cast<int>(message.size()), message.data());
}

}  // namespace Engine::ResourceLog
