#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Serialization/ObjectGraph.h"

namespace Engine::Serialization {

// Writes an ObjectGraph in the form the standard .NET BinaryFormatter writes, byte for byte:
// header with root id 1; objects in first-reference (queue) order with one id counter shared by
// objects, libraries and inline value types (negative ids); a BinaryLibrary record just before the
// first record that needs it; class metadata written once per class and reused through
// ClassWithId; strings inline at their first use and referenced afterwards (equal text counts as
// the same string); value-type nodes inline at every use; single-dimension zero-based arrays of
// primitives, objects and strings in their compact records; null runs in arrays merged; MessageEnd.
//
// The ids and the order depend only on the graph, so the same graph gives the same bytes on every
// run. The graph's own ObjectIds and Offsets are ignored. Throws NrbfError when a value does not
// fit its declared member type, a count does not match its metadata, value types nest deeper
// than 64 (a cycle of value types) or the output passes 64 MiB.
class NrbfWriter {
public:
    static std::vector<uint8_t> Write(const ObjectGraph& graph);
};

}  // namespace Engine::Serialization
