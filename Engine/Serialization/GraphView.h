#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Serialization/ObjectGraph.h"

namespace Engine::Serialization {

class ClassView;
class ArrayView;

// Typed, checked access to one slot of a graph (a member, an array element or the root). Every
// As... throws NrbfError naming the slot, its class, the object id and the file offset when the
// value is not what the caller expects; nothing converts silently. Views are cheap to copy and
// valid while the graph lives.
class ValueView {
public:
    ValueView(const ObjectGraph& graph, const Value& value, const Node* owner = nullptr, size_t slot = 0)
        : m_Graph(&graph), m_Value(&value), m_Owner(owner), m_Slot(slot) {}
    static ValueView Root(const ObjectGraph& graph) { return ValueView(graph, graph.GetRootValue()); }

    bool IsNull() const { return m_Value->IsNull(); }
    bool IsPrimitive() const { return m_Value->GetPrimitive() != nullptr; }
    bool IsString() const { return Is(NodeKind::String); }
    bool IsClass() const { return Is(NodeKind::Class); }
    bool IsArray() const { return Is(NodeKind::Array); }

    const Primitive& AsPrimitive() const;
    // Exactly the primitive type T: As<int32_t>(), As<bool>(), As<DateTime>().
    template <class T>
    T As() const {
        const T* v = std::get_if<T>(&AsPrimitive().Value);
        if (v == nullptr) Fail(std::string("expected ") + PrimitiveTypeName(Primitive{T{}}.Type()));
        return *v;
    }
    bool AsBool() const { return As<bool>(); }
    int32_t AsInt32() const { return As<int32_t>(); }
    int64_t AsInt64() const { return As<int64_t>(); }
    DateTime AsDateTime() const { return As<DateTime>(); }
    TimeSpan AsTimeSpan() const { return As<TimeSpan>(); }
    // Any integral primitive, widened (boxed enum values).
    int64_t AsIntegral() const;

    const std::string& AsString() const;
    // Null gives nullopt; anything but a string or null throws.
    std::optional<std::string> AsStringOrNull() const;
    ClassView AsClass() const;
    ArrayView AsArray() const;

    const Value& GetValue() const { return *m_Value; }
    const ObjectGraph& GetGraph() const { return *m_Graph; }
    // "member 'Level' of Vunel.X (object 3 at offset 120)"; used in error messages.
    std::string Describe() const;
    [[noreturn]] void Fail(const std::string& problem) const;

private:
    bool Is(NodeKind kind) const;
    const Node& Target(NodeKind kind, const char* expected) const;

    const ObjectGraph* m_Graph;
    const Value* m_Value;
    const Node* m_Owner;
    size_t m_Slot;
};

// A class instance. Members are found by name: the plain field name, the compiler's
// "<X>k__BackingField" form and a base-class "Base+" prefix all match X, so
// Find("DataBase+DataFileName") also finds "DataBase+<DataFileName>k__BackingField" and
// "DataFileName". An exact match wins over a normalised one.
class ClassView {
public:
    ClassView(const ObjectGraph& graph, NodeRef ref);

    const std::string& Name() const { return m_Node->Class->Name; }
    const std::string& Library() const { return m_Node->Class->Library; }
    size_t MemberCount() const { return m_Node->Members.size(); }
    const std::string& MemberName(size_t i) const { return m_Node->Class->MemberNames.at(i); }
    const MemberType& GetMemberType(size_t i) const { return m_Node->Class->MemberTypes.at(i); }
    ValueView Member(size_t i) const { return ValueView(*m_Graph, m_Node->Members.at(i), m_Node, i); }

    std::optional<ValueView> Find(std::string_view name) const;
    // Throws NrbfError when the member is missing.
    ValueView Get(std::string_view name) const;

    const Node& GetNode() const { return *m_Node; }
    NodeRef GetRef() const { return m_Ref; }

private:
    const ObjectGraph* m_Graph;
    const Node* m_Node;
    NodeRef m_Ref;
};

class ArrayView {
public:
    ArrayView(const ObjectGraph& graph, NodeRef ref);

    size_t Length() const { return m_Node->Elements.size(); }
    ValueView Element(size_t i) const { return ValueView(*m_Graph, m_Node->Elements.at(i), m_Node, i); }
    const ArrayInfo& Info() const { return m_Node->Array; }
    const Node& GetNode() const { return *m_Node; }

private:
    const ObjectGraph* m_Graph;
    const Node* m_Node;
};

// "DataBase+<Best>k__BackingField" -> "Best"; "DataBase+DataFileName" -> "DataFileName".
std::string_view NormalizeMemberName(std::string_view name);

}  // namespace Engine::Serialization
