/*
 * Gives checked, read-only access to an object graph. A ValueView wraps one slot; AsClass and
 * AsArray check the kind of the node it refers to and return a ClassView or ArrayView, whose
 * members or elements are ValueViews again, so callers walk the graph step by step. A mismatch
 * ends in ValueView::Fail, which throws with the slot and what was found. Views hold pointers into
 * the graph and own nothing.
 */
#include "Engine/Serialization/GraphView.h"

#include "Engine/Serialization/NrbfError.h"

namespace Engine::Serialization {

namespace {
const char* KindName(NodeKind kind) {
    switch (kind) {
        case NodeKind::Class: return "class";
        case NodeKind::String: return "string";
        case NodeKind::Array: return "array";
    }
    return "?";
}
}  // namespace

// The prefix goes first, because the '<' test needs the bracket at the front:
// "Base+<X>k__BackingField" becomes "<X>k__BackingField", then "X". The size test requires at
// least one character between the brackets, so "<>k__BackingField" stays as it is. The result
// points into the caller's text.
std::string_view NormalizeMemberName(std::string_view name) {
    if (const size_t plus = name.rfind('+'); plus != std::string_view::npos) name.remove_prefix(plus + 1);
    constexpr std::string_view suffix = ">k__BackingField";
    if (name.size() > suffix.size() + 1 && name.front() == '<' && name.ends_with(suffix))
        name = name.substr(1, name.size() - suffix.size() - 1);
    return name;
}

// Null and primitive slots hold no reference, so they answer false for every kind.
bool ValueView::Is(NodeKind kind) const {
    const NodeRef* ref = m_Value->GetRef();
    return ref != nullptr && m_Graph->Get(*ref).Kind == kind;
}

std::string ValueView::Describe() const {
    std::string text;
    if (m_Owner == nullptr) return "root object";
    if (m_Owner->Kind == NodeKind::Class) {
        text = "member '" + m_Owner->Class->MemberNames.at(m_Slot) + "' of " + m_Owner->Class->Name;
    } else {
        text = "element " + std::to_string(m_Slot) + " of an array";
    }
    // A negative Offset means the node has no file position to report.
    if (m_Owner->Offset >= 0)
        text += " (object " + std::to_string(m_Owner->ObjectId) + " at offset " + std::to_string(m_Owner->Offset) + ")";
    return text;
}

void ValueView::Fail(const std::string& problem) const {
    std::string found = "null";
    if (const Primitive* p = m_Value->GetPrimitive()) found = PrimitiveTypeName(p->Type());
    if (const NodeRef* r = m_Value->GetRef()) {
        const Node& node = m_Graph->Get(*r);
        found = node.Kind == NodeKind::Class ? "class " + node.Class->Name : KindName(node.Kind);
    }
    throw NrbfError(Describe() + ": " + problem + ", found " + found);
}

const Primitive& ValueView::AsPrimitive() const {
    const Primitive* p = m_Value->GetPrimitive();
    if (p == nullptr) Fail("expected a primitive value");
    return *p;
}

int64_t ValueView::AsIntegral() const {
    int64_t v = 0;
    if (!AsPrimitive().ToInt64(v)) Fail("expected an integral value");
    return v;
}

const Node& ValueView::Target(NodeKind kind, const char* expected) const {
    // Is succeeds only for a reference, so the dereference of GetRef below cannot meet a null
    // pointer.
    if (!Is(kind)) Fail(std::string("expected ") + expected);
    return m_Graph->Get(*m_Value->GetRef());
}

const std::string& ValueView::AsString() const { return Target(NodeKind::String, "a string").Text; }

std::optional<std::string> ValueView::AsStringOrNull() const {
    if (IsNull()) return std::nullopt;
    return AsString();
}

ClassView ValueView::AsClass() const {
    // Called only for its check; the returned node is not needed.
    Target(NodeKind::Class, "a class instance");
    return ClassView(*m_Graph, *m_Value->GetRef());
}

ArrayView ValueView::AsArray() const {
    Target(NodeKind::Array, "an array");
    return ArrayView(*m_Graph, *m_Value->GetRef());
}

ClassView::ClassView(const ObjectGraph& graph, NodeRef ref) : m_Graph(&graph), m_Node(&graph.Get(ref)), m_Ref(ref) {
    if (m_Node->Kind != NodeKind::Class || !m_Node->Class) throw NrbfError("node is not a class instance");
}

std::optional<ValueView> ClassView::Find(std::string_view name) const {
    const auto& names = m_Node->Class->MemberNames;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return Member(i);
    // Runs only after the exact pass over all names has failed. If two members normalise to the
    // same name, such as "A+x" and "B+x", the first in member order is returned.
    const std::string_view wanted = NormalizeMemberName(name);
    for (size_t i = 0; i < names.size(); ++i)
        if (NormalizeMemberName(names[i]) == wanted) return Member(i);
    return std::nullopt;
}

ValueView ClassView::Get(std::string_view name) const {
    if (auto v = Find(name)) return *v;
    std::string where = m_Node->Class->Name;
    if (m_Node->Offset >= 0)
        where += " (object " + std::to_string(m_Node->ObjectId) + " at offset " + std::to_string(m_Node->Offset) + ")";
    throw NrbfError("member '" + std::string(name) + "' missing in " + where);
}

ArrayView::ArrayView(const ObjectGraph& graph, NodeRef ref) : m_Graph(&graph), m_Node(&graph.Get(ref)) {
    if (m_Node->Kind != NodeKind::Array) throw NrbfError("node is not an array");
}

}  // namespace Engine::Serialization
