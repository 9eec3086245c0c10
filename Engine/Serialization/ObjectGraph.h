#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "Engine/Serialization/DotNetTime.h"

namespace Engine::Serialization {

// The value model of one MS-NRBF object graph: what NrbfReader produces and NrbfWriter consumes.
// Nodes are the objects that carry an identity in the stream (class instances, strings, arrays);
// member and element slots hold Values (null, an unboxed primitive, or a node). Nothing here ever
// creates anything from a type name: class names are data.

enum class PrimitiveType : uint8_t {
    Boolean = 1, Byte = 2, Char = 3, Decimal = 5, Double = 6, Int16 = 7, Int32 = 8, Int64 = 9,
    SByte = 10, Single = 11, TimeSpan = 12, DateTime = 13, UInt16 = 14, UInt32 = 15, UInt64 = 16,
};

enum class BinaryType : uint8_t {
    Primitive = 0, String = 1, Object = 2, SystemClass = 3, Class = 4, ObjectArray = 5,
    StringArray = 6, PrimitiveArray = 7,
};

const char* PrimitiveTypeName(PrimitiveType type);

struct Char {
    char32_t CodePoint = 0;
    bool operator==(const Char&) const = default;
};
// Kept as the stream's invariant-culture text ("12.50"): the engine does no decimal arithmetic.
struct Decimal {
    std::string Text;
    bool operator==(const Decimal&) const = default;
};

// One primitive value; the alternative's position is fixed, Type() maps it to the stream code.
struct Primitive {
    using Data = std::variant<bool, uint8_t, int8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t,
                              uint64_t, float, double, Char, Decimal, TimeSpan, DateTime>;
    Data Value;

    PrimitiveType Type() const;
    // The value widened to int64 when it is integral (a boxed enum may use any integral type);
    // false for other types and for a UInt64 above INT64_MAX.
    bool ToInt64(int64_t& out) const;
    bool operator==(const Primitive& other) const;
};

struct NodeRef {
    uint32_t Index = 0;
    bool operator==(const NodeRef&) const = default;
};

struct Null {
    bool operator==(const Null&) const = default;
};

struct Value {
    std::variant<Null, Primitive, NodeRef> Data;

    Value() = default;
    Value(Null) {}
    Value(Primitive p) : Data(std::move(p)) {}
    Value(NodeRef r) : Data(r) {}
    // Exactly one of Primitive's alternatives: Value::Of(int32_t{3}), Value::Of(true).
    template <class T>
        requires std::is_constructible_v<Primitive::Data, std::in_place_type_t<T>, T>
    static Value Of(T v) { return Value(Primitive{Primitive::Data(std::in_place_type<T>, v)}); }

    bool IsNull() const { return std::holds_alternative<Null>(Data); }
    const Primitive* GetPrimitive() const { return std::get_if<Primitive>(&Data); }
    const NodeRef* GetRef() const { return std::get_if<NodeRef>(&Data); }
    // Same kind and same primitive or same node (not a deep comparison).
    bool operator==(const Value& other) const { return Data == other.Data; }
};

// The declared type of one member (or of array elements).
struct MemberType {
    BinaryType Kind = BinaryType::Object;
    PrimitiveType Primitive = PrimitiveType::Int32;  // Primitive and PrimitiveArray only
    std::string ClassName;                            // SystemClass and Class only
    std::string Library;                              // Class only: the library's name

    static MemberType Of(PrimitiveType type) { return {BinaryType::Primitive, type, {}, {}}; }
    static MemberType Of(BinaryType kind) { return {kind, PrimitiveType::Int32, {}, {}}; }
    static MemberType System(std::string className) {
        return {BinaryType::SystemClass, PrimitiveType::Int32, std::move(className), {}};
    }
    static MemberType AppClass(std::string className, std::string library) {
        return {BinaryType::Class, PrimitiveType::Int32, std::move(className), std::move(library)};
    }
    bool operator==(const MemberType& other) const;
};

// The metadata of a class record, shared by every instance that reuses it.
struct ClassInfo {
    std::string Name;     // full type name, generic arguments included
    std::string Library;  // empty for system (mscorlib) classes
    std::vector<std::string> MemberNames;
    std::vector<MemberType> MemberTypes;

    bool operator==(const ClassInfo&) const = default;
};

enum class ArrayShape : uint8_t {
    Single = 0, Jagged = 1, Rectangular = 2, SingleOffset = 3, JaggedOffset = 4,
    RectangularOffset = 5,
};

struct ArrayInfo {
    ArrayShape Shape = ArrayShape::Single;
    std::vector<int32_t> Lengths{0};
    std::vector<int32_t> LowerBounds;  // Offset shapes only, one per dimension
    MemberType Element;
};

enum class NodeKind : uint8_t { Class, String, Array };

struct Node {
    NodeKind Kind = NodeKind::Class;
    int32_t ObjectId = 0;   // the id in the file it was read from; the writer assigns its own
    int64_t Offset = -1;    // where its record starts in that file, -1 when built in code

    // Class
    std::shared_ptr<const ClassInfo> Class;
    std::vector<Value> Members;  // parallel to Class->MemberNames
    // A value type (struct, boxed enum): the writer puts it inline at every use with a fresh
    // negative id, as the standard writer does. The reader sets it for class records met inline
    // that nothing references by id.
    bool ValueType = false;

    // String
    std::string Text;

    // Array
    ArrayInfo Array;
    std::vector<Value> Elements;  // row-major for rectangular arrays
};

class ObjectGraph {
public:
    NodeRef AddString(std::string text);
    NodeRef AddClass(std::shared_ptr<const ClassInfo> info, std::vector<Value> members,
                     bool valueType = false);
    NodeRef AddArray(ArrayInfo info, std::vector<Value> elements);
    // Used by the reader; appends a node as is.
    NodeRef AddNode(Node node);

    void SetRoot(NodeRef root) {
        m_Root = root;
        m_RootValue = root;
    }
    NodeRef GetRoot() const { return m_Root; }
    // The root as a slot value, for views that start at the root.
    const Value& GetRootValue() const { return m_RootValue; }

    // Throws NrbfError for an index outside the graph.
    const Node& Get(NodeRef ref) const;
    Node& Get(NodeRef ref);
    size_t Size() const { return m_Nodes.size(); }

private:
    std::vector<Node> m_Nodes;
    NodeRef m_Root;
    Value m_RootValue;
};

}  // namespace Engine::Serialization
