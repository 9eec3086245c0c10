#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Engine::Serialization {

// Every failure of the NRBF reader, writer and graph accessors. The message names what was wrong
// and, when it concerns bytes of a file, the offset ("... at offset 123").
class NrbfError : public std::runtime_error {
public:
    static constexpr int64_t NoOffset = -1;

    explicit NrbfError(const std::string& what, int64_t offset = NoOffset);

    int64_t GetOffset() const { return m_Offset; }

private:
    int64_t m_Offset;
};

}  // namespace Engine::Serialization
