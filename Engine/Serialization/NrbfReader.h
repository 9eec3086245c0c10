#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "Engine/Serialization/ObjectGraph.h"

namespace Engine::Serialization {

// Bounds on what one stream may make the reader do. The defaults are generous for record files
// (a few KiB) and small enough that a hostile file cannot exhaust memory or the stack.
struct ReaderLimits {
    size_t MaxBytes = size_t{1} << 20;
    int MaxDepth = 32;                      // records nested inline inside one another
    size_t MaxNodes = size_t{1} << 16;      // objects with an identity (classes, strings, arrays)
    size_t MaxValues = size_t{1} << 20;     // member and element slots, null runs expanded
    size_t MaxStringBytes = size_t{1} << 16;
    size_t MaxMembers = 1024;               // per class
    bool AllowCycles = false;               // record graphs never hold one
};

// Parses an MS-NRBF stream into an ObjectGraph: records are mapped onto the generic graph, never
// onto types named in the stream. Every length and count is checked against the bytes left and
// the limits; object references (forward ones included) are resolved after MessageEnd and the
// root is the header's root id. Bytes after MessageEnd are ignored, as the .NET reader does.
//
// Throws NrbfError (what and at which offset) on anything malformed, truncated or over a limit.
class NrbfReader {
public:
    static ObjectGraph Read(std::span<const uint8_t> bytes, const ReaderLimits& limits = {});
};

}  // namespace Engine::Serialization
