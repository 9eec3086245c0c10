/*
 * Builds the exception text: "nrbf: " and the message, followed by " at offset N" unless the
 * offset is NoOffset.
 */
#include "Engine/Serialization/NrbfError.h"

namespace Engine::Serialization {

namespace {
std::string Compose(const std::string& what, int64_t offset) {
    std::string text = "nrbf: " + what;
    if (offset != NrbfError::NoOffset) text += " at offset " + std::to_string(offset);
    return text;
}
}  // namespace

NrbfError::NrbfError(const std::string& what, int64_t offset)
    : std::runtime_error(Compose(what, offset)), m_Offset(offset) {}

}  // namespace Engine::Serialization
