/*
 * Builds and reads a graph of nodes kept in one vector, where a NodeRef is simply a position in
 * that vector. The three typed Add methods each fill the fields of one node kind and hand the node
 * to AddNode, which appends it; both Get overloads share one bounds check. Nothing here removes or
 * reorders nodes, so a NodeRef keeps naming the same node as the graph grows. The rest maps
 * primitives to their stream codes and defines equality for primitives and member types.
 */
#include "Engine/Serialization/ObjectGraph.h"

#include <bit>
#include <iterator>

#include "Engine/Serialization/NrbfError.h"

namespace Engine::Serialization {

namespace {
// Indexed by Primitive::Data's alternatives, in their order.
constexpr PrimitiveType TypeByIndex[] = {
    PrimitiveType::Boolean, PrimitiveType::Byte,   PrimitiveType::SByte,    PrimitiveType::Int16,
    PrimitiveType::UInt16,  PrimitiveType::Int32,  PrimitiveType::UInt32,   PrimitiveType::Int64,
    PrimitiveType::UInt64,  PrimitiveType::Single, PrimitiveType::Double,   PrimitiveType::Char,
    PrimitiveType::Decimal, PrimitiveType::TimeSpan, PrimitiveType::DateTime,
};
// Only the count is checked here. Swapping two alternatives of Primitive::Data still compiles and
// makes Type() report the wrong code, so change both lists together.
static_assert(std::size(TypeByIndex) == std::variant_size_v<Primitive::Data>);
}  // namespace

const char* PrimitiveTypeName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean: return "Boolean";
        case PrimitiveType::Byte: return "Byte";
        case PrimitiveType::Char: return "Char";
        case PrimitiveType::Decimal: return "Decimal";
        case PrimitiveType::Double: return "Double";
        case PrimitiveType::Int16: return "Int16";
        case PrimitiveType::Int32: return "Int32";
        case PrimitiveType::Int64: return "Int64";
        case PrimitiveType::SByte: return "SByte";
        case PrimitiveType::Single: return "Single";
        case PrimitiveType::TimeSpan: return "TimeSpan";
        case PrimitiveType::DateTime: return "DateTime";
        case PrimitiveType::UInt16: return "UInt16";
        case PrimitiveType::UInt32: return "UInt32";
        case PrimitiveType::UInt64: return "UInt64";
    }
    return "?";
}

PrimitiveType Primitive::Type() const { return TypeByIndex[Value.index()]; }

bool Primitive::ToInt64(int64_t& out) const {
    return std::visit(
        [&out](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // C++ counts bool as an integral type, so it has to be ruled out by name. Char is a
            // struct and falls to the false branch with the floating, text and time types.
            if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
                if constexpr (std::is_same_v<T, uint64_t>) {
                    // 9223372036854775807 still fits; one more returns false and leaves out
                    // untouched.
                    if (v > static_cast<uint64_t>(INT64_MAX)) return false;
                }
                out = static_cast<int64_t>(v);
                return true;
            } else {
                return false;
            }
        },
        Value);
}

bool Primitive::operator==(const Primitive& other) const {
    // Floating values compare by bits so that a NaN read from a file equals itself after a
    // round trip.
    if (Value.index() != other.Value.index()) return false;
    // The other side of bitwise comparison is that 0.0 and -0.0 count as different, although the
    // plain == operator calls them equal.
    if (const auto* f = std::get_if<float>(&Value))
        return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(other.Value));
    if (const auto* d = std::get_if<double>(&Value))
        return std::bit_cast<uint64_t>(*d) == std::bit_cast<uint64_t>(std::get<double>(other.Value));
    if (const auto* t = std::get_if<DateTime>(&Value)) return t->ToRaw() == std::get<DateTime>(other.Value).ToRaw();
    return Value == other.Value;
}

bool MemberType::operator==(const MemberType& other) const {
    if (Kind != other.Kind) return false;
    // Fields that the kind does not use are left out, so a leftover ClassName or Primitive in a
    // String or Object type does not make two types unequal.
    switch (Kind) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: return Primitive == other.Primitive;
        case BinaryType::SystemClass: return ClassName == other.ClassName;
        case BinaryType::Class: return ClassName == other.ClassName && Library == other.Library;
        default: return true;
    }
}

NodeRef ObjectGraph::AddString(std::string text) {
    Node node;
    node.Kind = NodeKind::String;
    node.Text = std::move(text);
    return AddNode(std::move(node));
}

NodeRef ObjectGraph::AddClass(std::shared_ptr<const ClassInfo> info, std::vector<Value> members,
                              bool valueType) {
    Node node;
    node.Kind = NodeKind::Class;
    node.Class = std::move(info);
    node.Members = std::move(members);
    node.ValueType = valueType;
    return AddNode(std::move(node));
}

NodeRef ObjectGraph::AddArray(ArrayInfo info, std::vector<Value> elements) {
    Node node;
    node.Kind = NodeKind::Array;
    node.Array = std::move(info);
    node.Elements = std::move(elements);
    return AddNode(std::move(node));
}

NodeRef ObjectGraph::AddNode(Node node) {
    // Growing the vector may move every node, so a Node& obtained from Get must not be kept across
    // an Add call; keep the NodeRef instead.
    m_Nodes.push_back(std::move(node));
    return NodeRef{static_cast<uint32_t>(m_Nodes.size() - 1)};
}

const Node& ObjectGraph::Get(NodeRef ref) const {
    // A default NodeRef has index 0, so on an empty graph it throws here too.
    if (ref.Index >= m_Nodes.size()) throw NrbfError("node index " + std::to_string(ref.Index) + " outside the graph");
    return m_Nodes[ref.Index];
}

Node& ObjectGraph::Get(NodeRef ref) {
    // Dropping const is sound because this overload runs only on a non-const graph, whose nodes
    // are themselves non-const.
    return const_cast<Node&>(static_cast<const ObjectGraph&>(*this).Get(ref));
}

}  // namespace Engine::Serialization
