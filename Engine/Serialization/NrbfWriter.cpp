/*
 * Turns an object graph into an MS-NRBF byte stream, starting from the root and working through a
 * queue. Objects met by reference get an id at first sight and are written later as records of
 * their own, while strings and value types are written inline in the slot that holds them. One
 * counter hands out the ids for objects, strings, libraries and value types alike. Class layouts,
 * library names and string texts are remembered, so a repeat costs only an id. Library records
 * have to go out before the record that mentions them, which fixes the order of calls in the class
 * and array writers.
 */
#include "Engine/Serialization/NrbfWriter.h"

#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Engine/Serialization/NrbfError.h"
#include "Engine/Serialization/NrbfRecord.h"

namespace Engine::Serialization {

namespace {

// Counts value types nested inline below one queued object. That object sits at depth 0, so depth
// 64 is still written and 65 throws. This also ends the recursion when value types contain each
// other in a loop.
constexpr int MaxValueTypeDepth = 64;
// Value types are copied at every use, so a graph that shares them widely could expand without
// bound; no record file comes near this.
constexpr size_t MaxOutputBytes = size_t{64} << 20;

// Holds the state of one stream. It is good for a single run, because the buffer is moved out at
// the end and the ids and tables are not reset. The graph must outlive it, since it keeps a
// reference to the graph and raw pointers to its class metadata.
class Emitter {
public:
    explicit Emitter(const ObjectGraph& graph) : m_Graph(graph) { m_Out.reserve(1024); }

    std::vector<uint8_t> Run() {
        const NodeRef root = m_Graph.GetRoot();
        m_Graph.Get(root);  // throws for a graph without nodes
        // Queues the root as well as numbering it. As the first id handed out it is 1.
        const int32_t rootId = IdOf(root);
        Record(RecordType::SerializationHeader);
        I32(rootId);
        I32(-1);
        I32(1);
        I32(0);
        while (!m_Queue.empty()) {
            // Copied out, not bound by reference: the pop destroys the front entry, and writing
            // the object may add more to the queue.
            const auto [ref, id] = m_Queue.front();
            m_Queue.pop_front();
            // Depth restarts at 0 for each queued object, so a long chain of references uses the
            // queue and not the call stack.
            WriteObject(m_Graph.Get(ref), id, 0);
        }
        Record(RecordType::MessageEnd);
        return std::move(m_Out);
    }

private:
    [[noreturn]] static void Fail(const std::string& what) { throw NrbfError("writer: " + what); }

    void Record(RecordType type) { m_Out.push_back(static_cast<uint8_t>(type)); }
    void U8(uint8_t v) { m_Out.push_back(v); }
    template <class T>
    void Fixed(T v) {
        // The old size is where the value goes. The data pointer is taken after the resize because
        // growing may move the buffer.
        const size_t at = m_Out.size();
        m_Out.resize(at + sizeof(T));
        std::memcpy(m_Out.data() + at, &v, sizeof(T));  // little-endian host assumed
    }
    void I32(int32_t v) { Fixed(v); }

    // Writes the byte length in groups of seven bits, lowest first, with the high bit set on each
    // byte but the last. A length of 300 gives 0xAC 0x02, and an empty string still gives one zero
    // byte.
    void String(std::string_view s) {
        if (s.size() > static_cast<size_t>(INT32_MAX)) Fail("string too long");
        auto n = static_cast<uint32_t>(s.size());
        do {
            uint8_t b = n & 0x7F;
            n >>= 7;
            if (n != 0) b |= 0x80;
            U8(b);
        } while (n != 0);
        m_Out.insert(m_Out.end(), s.begin(), s.end());
    }

    // Increments first, so 0 is never handed out. Value types negate the result, which keeps their
    // ids distinct from the positive ones.
    int32_t NextId() { return ++m_Counter; }

    // The id of a reference-type node, given (and queued) at its first reference.
    int32_t IdOf(NodeRef ref) {
        const auto it = m_Ids.find(ref.Index);
        if (it != m_Ids.end()) return it->second;
        const int32_t id = NextId();
        m_Ids.emplace(ref.Index, id);
        // Happens only when the id is new, so an object is written once however often it is
        // referenced, and cycles of references end.
        m_Queue.emplace_back(ref, id);
        return id;
    }

    // Writes a BinaryLibrary record as a side effect when the name is new, so it must not be
    // called halfway through another record.
    int32_t LibraryId(const std::string& name) {
        const auto it = m_Libraries.find(name);
        if (it != m_Libraries.end()) return it->second;
        const int32_t id = NextId();
        m_Libraries.emplace(name, id);
        Record(RecordType::BinaryLibrary);
        I32(id);
        String(name);
        return id;
    }

    void EnsureLibrary(const MemberType& t) {
        if (t.Kind == BinaryType::Class) LibraryId(t.Library);
    }

    // Writes only the value, with no type code; a caller that needs one writes it beforehand. The
    // parameter type is qualified because this method's name hides it.
    void Primitive(const Serialization::Primitive& p) {
        std::visit(
            [this](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) {
                    U8(v ? 1 : 0);
                } else if constexpr (std::is_same_v<T, Char>) {
                    const char32_t c = v.CodePoint;
                    // Surrogates have no UTF-8 form of their own, and anything above 0xFFFF would
                    // need two UTF-16 units, so three bytes are the longest case below. U+20AC
                    // becomes E2 82 AC.
                    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0xFFFF) Fail("Char outside one UTF-16 unit");
                    if (c < 0x80) {
                        U8(static_cast<uint8_t>(c));
                    } else if (c < 0x800) {
                        U8(static_cast<uint8_t>(0xC0 | (c >> 6)));
                        U8(static_cast<uint8_t>(0x80 | (c & 0x3F)));
                    } else {
                        U8(static_cast<uint8_t>(0xE0 | (c >> 12)));
                        U8(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F)));
                        U8(static_cast<uint8_t>(0x80 | (c & 0x3F)));
                    }
                } else if constexpr (std::is_same_v<T, Decimal>) {
                    String(v.Text);
                } else if constexpr (std::is_same_v<T, TimeSpan>) {
                    Fixed(v.Ticks);
                } else if constexpr (std::is_same_v<T, DateTime>) {
                    if (v.Ticks < 0 || v.Ticks > DateTime::MaxTicks) Fail("DateTime ticks out of range");
                    Fixed(v.ToRaw());
                } else {
                    Fixed(v);
                }
            },
            p.Value);
    }

    // Two passes are needed: the format puts the kinds of all members first, then the extra data
    // for those kinds that have some.
    void TypeInfo(const std::vector<MemberType>& types) {
        for (const MemberType& t : types) U8(static_cast<uint8_t>(t.Kind));
        for (const MemberType& t : types) TypeExtra(t);
    }

    void TypeExtra(const MemberType& t) {
        switch (t.Kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: U8(static_cast<uint8_t>(t.Primitive)); break;
            case BinaryType::SystemClass: String(t.ClassName); break;
            case BinaryType::Class:
                String(t.ClassName);
                // Relies on EnsureLibrary having run for this type; otherwise the lookup throws
                // std::out_of_range.
                I32(m_Libraries.at(t.Library));
                break;
            default: break;
        }
    }

    void WriteObject(const Node& node, int32_t id, int depth) {
        switch (node.Kind) {
            case NodeKind::String:
                Record(RecordType::BinaryObjectString);
                I32(id);
                String(node.Text);
                return;
            case NodeKind::Class: WriteClass(node, id, depth); return;
            case NodeKind::Array: WriteArray(node, id, depth); return;
        }
    }

    // Checks that names, types and values run in parallel, which lets the callers index all three
    // with one counter.
    const ClassInfo& Info(const Node& node) {
        if (!node.Class) Fail("class node without metadata");
        const ClassInfo& info = *node.Class;
        if (info.MemberNames.size() != info.MemberTypes.size() || node.Members.size() != info.MemberTypes.size())
            Fail("class " + info.Name + ": member names, types and values differ in count");
        return info;
    }

    void WriteClass(const Node& node, int32_t id, int depth) {
        if (depth > MaxValueTypeDepth) Fail("value types nested deeper than " + std::to_string(MaxValueTypeDepth));
        if (m_Out.size() > MaxOutputBytes) Fail("output larger than " + std::to_string(MaxOutputBytes) + " bytes");
        const ClassInfo& info = Info(node);
        int32_t libraryId = 0;
        if (!info.Library.empty()) libraryId = LibraryId(info.Library);
        // Done before the class record starts, since a new library emits a record that would
        // otherwise land in the middle of the type information.
        for (const MemberType& t : info.MemberTypes) EnsureLibrary(t);
        // A layout already written is named by the id of the first object that used it, and its
        // names and types are left out.
        if (const int32_t* metaId = FindMetadata(node.Class.get())) {
            Record(RecordType::ClassWithId);
            I32(id);
            I32(*metaId);
        } else {
            // Registered before the members are written, so a value type of the same layout nested
            // inside can already refer to it.
            m_Metadata.emplace_back(node.Class.get(), id);
            Record(info.Library.empty() ? RecordType::SystemClassWithMembersAndTypes
                                        : RecordType::ClassWithMembersAndTypes);
            I32(id);
            String(info.Name);
            I32(static_cast<int32_t>(info.MemberNames.size()));
            for (const std::string& name : info.MemberNames) String(name);
            TypeInfo(info.MemberTypes);
            if (!info.Library.empty()) I32(libraryId);
        }
        for (size_t i = 0; i < node.Members.size(); ++i)
            WriteSlot(info.MemberTypes[i], node.Members[i], depth, &info, i);
    }

    // Compares pointers first, then contents, so separate but equal ClassInfo objects share one
    // layout. The result points into m_Metadata and is valid only until the next entry is added.
    const int32_t* FindMetadata(const ClassInfo* info) const {
        for (const auto& [seen, id] : m_Metadata)
            if (seen == info || *seen == *info) return &id;
        return nullptr;
    }

    // owner is null for array elements; the slot's name is only built for an error message.
    void WriteSlot(const MemberType& type, const Value& value, int depth, const ClassInfo* owner, size_t index) {
        // The declared type already tells a reader what follows, so the value goes out untagged
        // and must match exactly. Null fails here too.
        if (type.Kind == BinaryType::Primitive) {
            const auto* p = value.GetPrimitive();
            if (p == nullptr || p->Type() != type.Primitive) {
                const std::string where = owner ? owner->Name + "." + owner->MemberNames[index]
                                                : "array element " + std::to_string(index);
                Fail(where + ": expected a " + PrimitiveTypeName(type.Primitive) + " value");
            }
            Primitive(*p);
            return;
        }
        if (value.IsNull()) {
            Record(RecordType::ObjectNull);
            return;
        }
        // The slot is not declared as primitive, so the type code has to precede the value.
        if (const auto* p = value.GetPrimitive()) {
            Record(RecordType::MemberPrimitiveTyped);
            U8(static_cast<uint8_t>(p->Type()));
            Primitive(*p);
            return;
        }
        const NodeRef ref = *value.GetRef();
        const Node& target = m_Graph.Get(ref);
        if (target.Kind == NodeKind::String) {
            // Looked up by text, not by node: two string nodes with equal text become one object
            // in the stream.
            const auto it = m_Strings.find(target.Text);
            if (it != m_Strings.end()) {
                Record(RecordType::MemberReference);
                I32(it->second);
                return;
            }
            const int32_t id = NextId();
            m_Strings.emplace(target.Text, id);
            WriteObject(target, id, depth);
            return;
        }
        if (target.Kind == NodeKind::Class && target.ValueType) {
            // Written in place and not entered in m_Ids, so each use gets a fresh id and its own
            // copy.
            WriteClass(target, -NextId(), depth + 1);
            return;
        }
        Record(RecordType::MemberReference);
        // Often a forward reference: the target may still be waiting in the queue when its id is
        // written.
        I32(IdOf(ref));
    }

    void WriteArray(const Node& node, int32_t id, int depth) {
        const ArrayInfo& info = node.Array;
        // The product of the lengths must equal the number of elements, so lengths 2 and 3 need
        // six. Starting at 1 would let an empty list pass with one element, hence the separate
        // test for it.
        size_t count = 1;
        for (const int32_t length : info.Lengths) {
            if (length < 0) Fail("negative array length");
            count *= static_cast<size_t>(length);
        }
        if (info.Lengths.empty() || count != node.Elements.size())
            Fail("array lengths do not match its " + std::to_string(node.Elements.size()) + " elements");
        const bool offset = info.Shape == ArrayShape::SingleOffset || info.Shape == ArrayShape::JaggedOffset ||
                            info.Shape == ArrayShape::RectangularOffset;
        if (offset && info.LowerBounds.size() != info.Lengths.size()) Fail("array lower bounds do not match its rank");
        const BinaryType kind = info.Element.Kind;
        // Only a plain one-dimensional array of primitives, objects or strings has a short record.
        // Others, such as arrays of a class, take the general form with shape, rank and element
        // type.
        const bool compact = info.Shape == ArrayShape::Single && info.Lengths.size() == 1 &&
                             (kind == BinaryType::Primitive || kind == BinaryType::Object || kind == BinaryType::String);
        if (compact) {
            Record(kind == BinaryType::Primitive ? RecordType::ArraySinglePrimitive
                   : kind == BinaryType::Object  ? RecordType::ArraySingleObject
                                                 : RecordType::ArraySingleString);
            I32(id);
            I32(info.Lengths[0]);
            if (kind == BinaryType::Primitive) U8(static_cast<uint8_t>(info.Element.Primitive));
        } else {
            EnsureLibrary(info.Element);
            Record(RecordType::BinaryArray);
            I32(id);
            U8(static_cast<uint8_t>(info.Shape));
            I32(static_cast<int32_t>(info.Lengths.size()));
            for (const int32_t length : info.Lengths) I32(length);
            if (offset)
                for (const int32_t bound : info.LowerBounds) I32(bound);
            U8(static_cast<uint8_t>(kind));
            TypeExtra(info.Element);
        }
        for (size_t i = 0; i < node.Elements.size();) {
            // Neighbouring nulls are merged into one record. Primitive arrays are excluded because
            // their elements are bare values with no room for a record, so a null there reaches
            // WriteSlot and throws.
            if (kind != BinaryType::Primitive && node.Elements[i].IsNull()) {
                size_t run = 1;
                while (i + run < node.Elements.size() && node.Elements[i + run].IsNull()) ++run;
                WriteNulls(run);
                i += run;
                continue;
            }
            WriteSlot(info.Element, node.Elements[i], depth, nullptr, i);
            ++i;
        }
    }

    // Picks the smallest record that holds the count: one byte for a single null, two for 2 to
    // 255, five from 256 up.
    void WriteNulls(size_t run) {
        if (run == 1) {
            Record(RecordType::ObjectNull);
        } else if (run < 256) {
            Record(RecordType::ObjectNullMultiple256);
            U8(static_cast<uint8_t>(run));
        } else {
            Record(RecordType::ObjectNullMultiple);
            I32(static_cast<int32_t>(run));
        }
    }

    const ObjectGraph& m_Graph;
    std::vector<uint8_t> m_Out;
    int32_t m_Counter = 0;
    std::unordered_map<uint32_t, int32_t> m_Ids;
    std::unordered_map<std::string, int32_t> m_Libraries;
    std::unordered_map<std::string, int32_t> m_Strings;
    // Searched linearly; the id is that of the first object written with the layout, negative if
    // that was a value type.
    std::vector<std::pair<const ClassInfo*, int32_t>> m_Metadata;
    std::deque<std::pair<NodeRef, int32_t>> m_Queue;
};

}  // namespace

// A new Emitter for each call, so ids start again at 1 and nothing carries over. If it throws, the
// caller gets no partial output.
std::vector<uint8_t> NrbfWriter::Write(const ObjectGraph& graph) { return Emitter(graph).Run(); }

}  // namespace Engine::Serialization
