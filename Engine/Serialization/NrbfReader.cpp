/*
 * Parses an NRBF byte stream into an ObjectGraph in one forward pass. Run reads the header, then
 * top-level records until MessageEnd; ReadObject dispatches each one and recurses through
 * ReadClass, ReadArray and ReadValue for records nested inside. Every object is entered under its
 * stream id, and references are only queued, since they may point forward. Resolve then fills the
 * queued slots, after which the root is looked up and cycles are optionally rejected. Counts and
 * lengths are checked against the limits or the remaining bytes, and failures are thrown as
 * NrbfError with an offset.
 */
#include "Engine/Serialization/NrbfReader.h"

#include <cstring>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "Engine/Serialization/NrbfError.h"
#include "Engine/Serialization/NrbfRecord.h"

namespace Engine::Serialization {

namespace {

// Tested before a byte is cast to PrimitiveType. The fifteen accepted codes match the fifteen
// cases of ReadPrimitive.
bool IsValidPrimitiveCode(uint8_t code) { return code >= 1 && code <= 16 && code != 4; }

// The fewest bytes one value of the type takes in the stream; used to reject counts that the
// remaining bytes cannot hold before anything is allocated.
size_t MinPrimitiveSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16: return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single: return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime: return 8;
        // Covers the one-byte types and also Char and Decimal, whose length varies: a Char takes
        // at least one byte, and a Decimal is text with at least a length byte.
        default: return 1;
    }
}

// Holds the position, the id tables and the growing graph for a single parse. Run moves the graph
// out at the end, so an instance serves one call only.
class Parser {
public:
    Parser(std::span<const uint8_t> bytes, const ReaderLimits& limits)
        : m_Bytes(bytes), m_Limits(limits) {}

    ObjectGraph Run() {
        if (m_Bytes.empty()) Fail("empty input", 0);
        if (m_Bytes.size() > m_Limits.MaxBytes)
            Fail("input of " + std::to_string(m_Bytes.size()) + " bytes exceeds the limit of " +
                     std::to_string(m_Limits.MaxBytes),
                 0);
        const int32_t rootId = ReadHeader();
        for (;;) {
            // A stream must end with an explicit MessageEnd record; merely running out of bytes
            // between records is an error.
            if (m_Pos == m_Bytes.size()) Fail("truncated: stream ends before MessageEnd", m_Pos);
            const size_t at = m_Pos;
            const uint8_t type = U8();
            if (type == static_cast<uint8_t>(RecordType::MessageEnd)) break;
            if (type == static_cast<uint8_t>(RecordType::BinaryLibrary)) {
                ReadLibrary(at);
                continue;
            }
            if (!IsObjectRecord(type)) Fail("unexpected record type " + std::to_string(type) + " at top level", at);
            ReadObject(type, at, false);
        }
        // The order matters from here on: references are filled in first, because the cycle check
        // follows the slots and would miss edges that are still null.
        Resolve();
        const auto root = m_Objects.find(rootId);
        // Offset 1 is where the header's root id lies, just after the record type byte.
        if (root == m_Objects.end()) Fail("root object id " + std::to_string(rootId) + " not found", 1);
        m_Graph.SetRoot(NodeRef{root->second});
        // The root is an object in its own right, even when its record was found inline inside
        // another one.
        m_Graph.Get(NodeRef{root->second}).ValueType = false;
        if (!m_Limits.AllowCycles) CheckAcyclic();
        return std::move(m_Graph);
    }

private:
    // A reference seen but not yet filled in: the owning node's index, the slot within it, the
    // wanted object id and where the reference stood, for the error message.
    struct Pending {
        uint32_t Node;
        uint32_t Slot;
        int32_t Id;
        size_t Offset;
    };

    // Nesting guard for records read inline inside other records.
    struct DepthGuard {
        // Each ReadObject call holds one guard for its whole duration, so m_Depth equals the
        // number of ReadObject calls in progress and the recursion stops at MaxDepth instead of
        // exhausting the call stack.
        Parser& P;
        DepthGuard(Parser& p, size_t at) : P(p) {
            if (++P.m_Depth > P.m_Limits.MaxDepth)
                P.Fail("records nested deeper than " + std::to_string(P.m_Limits.MaxDepth), at);
        }
        ~DepthGuard() { --P.m_Depth; }
    };

    [[noreturn]] void Fail(const std::string& what, size_t at) const {
        throw NrbfError(what, static_cast<int64_t>(at));
    }

    size_t Remaining() const { return m_Bytes.size() - m_Pos; }

    void Need(size_t n, const char* what) const {
        // Compares with what is left rather than adding n to m_Pos, which could wrap for a huge n.
        if (n > Remaining())
            Fail(std::string("truncated: ") + what + " needs " + std::to_string(n) + " bytes, " +
                     std::to_string(Remaining()) + " left",
                 m_Pos);
    }

    template <class T>
    T Fixed(const char* what) {
        // The bounds check comes before the copy, and memcpy is used because a value may start at
        // any byte, aligned or not.
        Need(sizeof(T), what);
        T v;
        std::memcpy(&v, m_Bytes.data() + m_Pos, sizeof(T));  // little-endian host assumed
        m_Pos += sizeof(T);
        return v;
    }
    uint8_t U8(const char* what = "record type") { return Fixed<uint8_t>(what); }
    int32_t I32(const char* what) { return Fixed<int32_t>(what); }

    // A non-negative count of items that take at least minBytesEach bytes each.
    int32_t Count(const char* what, size_t minBytesEach) {
        const size_t at = m_Pos;
        const int32_t n = I32(what);
        if (n < 0) Fail(std::string("negative ") + what + " " + std::to_string(n), at);
        // Dividing the remaining bytes avoids overflow in a product. With 2 bytes each and 19
        // bytes left, 9 items pass and 10 are refused.
        if (static_cast<size_t>(n) > Remaining() / minBytesEach)
            Fail(std::string("truncated: ") + what + " " + std::to_string(n) + " needs at least " +
                     std::to_string(static_cast<uint64_t>(n) * minBytesEach) + " bytes, " +
                     std::to_string(Remaining()) + " left",
                 at);
        return n;
    }

    // Reads a length in groups of seven bits, lowest group first, with the top bit set while more
    // bytes follow, then that many bytes of text. Bytes AC 02 mean 0x2C + (2 << 7) = 44 + 256 =
    // 300. The text is copied as it stands, without a check of its encoding.
    std::string String(const char* what) {
        const size_t at = m_Pos;
        uint32_t length = 0;
        for (int i = 0;; ++i) {
            const uint8_t b = U8(what);
            // Four bytes supply 28 bits, so the fifth may add only three more. That keeps the
            // length below 2^31 and also rules out a sixth byte.
            if (i == 4 && b > 0x07) Fail(std::string("invalid length prefix of ") + what, at);
            length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
            if ((b & 0x80) == 0) break;
            if (i == 4) Fail(std::string("invalid length prefix of ") + what, at);
        }
        // Both length checks come before the string is built, so a false length cannot cause a
        // large allocation.
        if (length > m_Limits.MaxStringBytes)
            Fail(std::string(what) + " of " + std::to_string(length) + " bytes exceeds the limit of " +
                     std::to_string(m_Limits.MaxStringBytes),
                 at);
        if (length > Remaining())
            Fail(std::string("truncated: ") + what + " of " + std::to_string(length) + " bytes, " +
                     std::to_string(Remaining()) + " left",
                 at);
        std::string s(reinterpret_cast<const char*>(m_Bytes.data() + m_Pos), length);
        m_Pos += length;
        return s;
    }

    PrimitiveType ReadPrimitiveType() {
        const size_t at = m_Pos;
        const uint8_t code = U8("primitive type");
        if (!IsValidPrimitiveCode(code)) Fail("invalid primitive type " + std::to_string(code), at);
        return static_cast<PrimitiveType>(code);
    }

    // Decodes one UTF-8 sequence of one to three bytes, the range that fits a single UTF-16 unit.
    // E2 82 AC starts with cp = 2, becomes 0x82 and then 0x20AC.
    Char ReadChar() {
        const size_t at = m_Pos;
        const uint8_t lead = U8("Char");
        if (lead < 0x80) return Char{lead};
        int extra = 0;
        char32_t cp = 0;
        // Leads C0 and C1 are left out because they could only encode values that fit in one byte.
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            cp = lead & 0x0F;
        } else {
            Fail("invalid UTF-8 Char (a .NET Char is one UTF-16 unit)", at);
        }
        for (int i = 0; i < extra; ++i) {
            const uint8_t b = U8("Char");
            if ((b & 0xC0) != 0x80) Fail("invalid UTF-8 Char", at);
            cp = (cp << 6) | (b & 0x3F);
        }
        // Refuses three-byte forms of values that need only two, as well as surrogate halves,
        // which have no valid UTF-8 form.
        if ((extra == 2 && cp < 0x800) || (cp >= 0xD800 && cp <= 0xDFFF)) Fail("invalid UTF-8 Char", at);
        return Char{cp};
    }

    Primitive ReadPrimitive(PrimitiveType type) {
        const size_t at = m_Pos;
        switch (type) {
            case PrimitiveType::Boolean: return {Fixed<uint8_t>("Boolean") != 0};
            case PrimitiveType::Byte: return {Fixed<uint8_t>("Byte")};
            case PrimitiveType::SByte: return {Fixed<int8_t>("SByte")};
            case PrimitiveType::Char: return {ReadChar()};
            case PrimitiveType::Decimal: return {Decimal{String("Decimal")}};
            case PrimitiveType::Double: return {Fixed<double>("Double")};
            case PrimitiveType::Int16: return {Fixed<int16_t>("Int16")};
            case PrimitiveType::Int32: return {Fixed<int32_t>("Int32")};
            case PrimitiveType::Int64: return {Fixed<int64_t>("Int64")};
            case PrimitiveType::Single: return {Fixed<float>("Single")};
            case PrimitiveType::TimeSpan: return {TimeSpan{Fixed<int64_t>("TimeSpan")}};
            case PrimitiveType::DateTime:
                // FromRaw reports bad ticks as std::out_of_range; it is turned into an NrbfError
                // with the position here. A truncation error from Fixed is already an NrbfError
                // and passes through this catch untouched.
                try {
                    return {DateTime::FromRaw(Fixed<uint64_t>("DateTime"))};
                } catch (const std::out_of_range&) {
                    Fail("DateTime ticks out of range", at);
                }
            case PrimitiveType::UInt16: return {Fixed<uint16_t>("UInt16")};
            case PrimitiveType::UInt32: return {Fixed<uint32_t>("UInt32")};
            case PrimitiveType::UInt64: return {Fixed<uint64_t>("UInt64")};
        }
        Fail("invalid primitive type", at);
    }

    int32_t ReadHeader() {
        if (U8() != static_cast<uint8_t>(RecordType::SerializationHeader))
            Fail("not an NRBF stream: expected SerializationHeader (record 0)", 0);
        const int32_t rootId = I32("header root id");
        // The header id is read only to move past it; nothing uses its value.
        I32("header id");
        const size_t at = m_Pos;
        const int32_t major = I32("header major version");
        const int32_t minor = I32("header minor version");
        if (major != 1 || minor != 0)
            Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor), at);
        return rootId;
    }

    void ReadLibrary(size_t at) {
        const int32_t id = I32("library id");
        std::string name = String("library name");
        // Ids are unique within a stream. A silent overwrite would change which library later
        // class records resolve to.
        if (!m_Libraries.emplace(id, std::move(name)).second)
            Fail("duplicate library id " + std::to_string(id), at);
    }

    // Libraries are looked up at once, not queued like object references, so a library record has
    // to come before the first record that names its id.
    const std::string& Library(int32_t id, size_t at) const {
        const auto it = m_Libraries.find(id);
        if (it == m_Libraries.end()) Fail("reference to unknown library id " + std::to_string(id), at);
        return it->second;
    }

    // Accepts the two class record types without member types as well, so that ReadObject can
    // reject them with a message of its own.
    static bool IsObjectRecord(uint8_t type) {
        return (type >= 1 && type <= 7) || (type >= 15 && type <= 17);
    }

    // Reads what follows a type code: a primitive code, a class name, or a class name and library
    // id. The other kinds carry nothing more, and reading a byte for them would shift everything
    // after it.
    MemberType ReadTypeExtra(BinaryType kind) {
        MemberType t = MemberType::Of(kind);
        switch (kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: t.Primitive = ReadPrimitiveType(); break;
            case BinaryType::SystemClass: t.ClassName = String("class name"); break;
            case BinaryType::Class: {
                t.ClassName = String("class name");
                const size_t at = m_Pos;
                t.Library = Library(I32("library id"), at);
                break;
            }
            default: break;
        }
        return t;
    }

    BinaryType ReadBinaryType() {
        const size_t at = m_Pos;
        const uint8_t code = U8("binary type");
        if (code > 7) Fail("invalid binary type " + std::to_string(code), at);
        return static_cast<BinaryType>(code);
    }

    // Adds the node and ties the stream id to its index. Callers do this before reading nested
    // contents, because ReadValue needs the owner's index to queue references.
    NodeRef Register(int32_t id, Node node, size_t at) {
        if (m_Graph.Size() >= m_Limits.MaxNodes)
            Fail("more than " + std::to_string(m_Limits.MaxNodes) + " objects", at);
        node.ObjectId = id;
        node.Offset = static_cast<int64_t>(at);
        const NodeRef ref = m_Graph.AddNode(std::move(node));
        // The id table spans strings, arrays and classes alike, so an id may be used once across
        // all of them.
        if (!m_Objects.emplace(id, ref.Index).second) Fail("duplicate object id " + std::to_string(id), at);
        return ref;
    }

    void CountValues(size_t n, size_t at) {
        // m_Values never exceeds MaxValues, so the subtraction cannot wrap, whereas adding n first
        // could.
        if (n > m_Limits.MaxValues - m_Values)
            Fail("more than " + std::to_string(m_Limits.MaxValues) + " member and element values", at);
        m_Values += n;
    }

    // Reads the rest of a record whose type byte has been consumed; at is the position of that
    // byte. isInline is true when the record sits in a member or element slot, and only class
    // records make use of it.
    NodeRef ReadObject(uint8_t type, size_t at, bool isInline) {
        DepthGuard guard(*this, at);
        switch (static_cast<RecordType>(type)) {
            case RecordType::ClassWithId: {
                const int32_t id = I32("object id");
                const size_t metaAt = m_Pos;
                const int32_t metaId = I32("metadata id");
                const auto meta = m_Metadata.find(metaId);
                // Reuses the names and types of an earlier class record, found by that record's
                // object id. The ClassInfo is shared between the instances, not copied.
                if (meta == m_Metadata.end())
                    Fail("ClassWithId refers to unknown metadata id " + std::to_string(metaId), metaAt);
                return ReadClass(id, meta->second, at, isInline);
            }
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
                // Without member types there is no way to tell whether a slot holds raw primitive
                // bytes or a record, so reading cannot go on.
                Fail("record type " + std::to_string(type) + " carries no member types and is not supported", at);
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes: {
                auto info = std::make_shared<ClassInfo>();
                const int32_t id = I32("object id");
                info->Name = String("class name");
                const size_t countAt = m_Pos;
                const int32_t count = Count("member count", 2);  // a name byte and a type byte each
                if (static_cast<size_t>(count) > m_Limits.MaxMembers)
                    Fail("member count " + std::to_string(count) + " exceeds the limit of " +
                             std::to_string(m_Limits.MaxMembers),
                         countAt);
                info->MemberNames.reserve(count);
                for (int32_t i = 0; i < count; ++i) info->MemberNames.push_back(String("member name"));
                std::vector<BinaryType> kinds(count);
                // The stream lists all type codes first and then the extra data for each, so two
                // loops are needed; reading code and extra together would misread any class with
                // two or more members.
                for (auto& k : kinds) k = ReadBinaryType();
                info->MemberTypes.reserve(count);
                for (const BinaryType k : kinds) info->MemberTypes.push_back(ReadTypeExtra(k));
                if (type == static_cast<uint8_t>(RecordType::ClassWithMembersAndTypes)) {
                    const size_t libAt = m_Pos;
                    info->Library = Library(I32("library id"), libAt);
                }
                std::shared_ptr<const ClassInfo> shared = std::move(info);
                // Stored before the members are read, so a nested instance of the same class, such
                // as the next node of a list, can already refer to this id.
                m_Metadata.emplace(id, shared);  // duplicates are caught by Register
                return ReadClass(id, std::move(shared), at, isInline);
            }
            case RecordType::BinaryObjectString: {
                const int32_t id = I32("object id");
                Node node;
                node.Kind = NodeKind::String;
                node.Text = String("string");
                return Register(id, std::move(node), at);
            }
            case RecordType::BinaryArray: return ReadBinaryArray(at);
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                const int32_t id = I32("object id");
                const size_t lengthAt = m_Pos;
                const int32_t length = I32("array length");
                if (length < 0) Fail("negative array length " + std::to_string(length), lengthAt);
                ArrayInfo info;
                info.Lengths = {length};
                info.Element = MemberType::Of(type == static_cast<uint8_t>(RecordType::ArraySingleObject)
                                                  ? BinaryType::Object
                                                  : BinaryType::String);
                if (type == static_cast<uint8_t>(RecordType::ArraySinglePrimitive))
                    info.Element = MemberType::Of(ReadPrimitiveType());
                return ReadArray(id, std::move(info), static_cast<size_t>(length), at);
            }
            default: break;
        }
        Fail("unexpected record type " + std::to_string(type), at);
    }

    // Registers the node, reads one value per declared member and stores them together at the end.
    // An inline instance starts as a value type; Run and Resolve clear that mark for the root and
    // for objects referenced by id.
    NodeRef ReadClass(int32_t id, std::shared_ptr<const ClassInfo> info, size_t at, bool isInline) {
        Node node;
        node.Kind = NodeKind::Class;
        node.Class = info;
        node.ValueType = isInline;
        const NodeRef ref = Register(id, std::move(node), at);
        const size_t count = info->MemberTypes.size();
        CountValues(count, at);
        // Filled locally because nested records add nodes to the graph in the meantime; the node
        // is fetched again by index once they are done.
        std::vector<Value> members(count);
        for (size_t i = 0; i < count; ++i) {
            const MemberType& t = info->MemberTypes[i];
            // A member declared primitive is stored as bare bytes with no record type in front,
            // unlike the others.
            if (t.Kind == BinaryType::Primitive) {
                members[i] = ReadPrimitive(t.Primitive);
            } else {
                // Required by ReadValue but unused here: with inArray false, null runs are refused
                // and this stays 0.
                uint32_t nulls = 0;
                members[i] = ReadValue(ref.Index, static_cast<uint32_t>(i), false, nulls);
            }
        }
        m_Graph.Get(ref).Members = std::move(members);
        return ref;
    }

    // Reads the general array header: shape, rank, one length per dimension, optional lower bounds
    // and the element type. The elements follow as one flat run, so lengths 3 and 4 lead to 12
    // values.
    NodeRef ReadBinaryArray(size_t at) {
        const int32_t id = I32("object id");
        const size_t shapeAt = m_Pos;
        const uint8_t shape = U8("array shape");
        if (shape > 5) Fail("invalid array shape " + std::to_string(shape), shapeAt);
        ArrayInfo info;
        info.Shape = static_cast<ArrayShape>(shape);
        const size_t rankAt = m_Pos;
        const int32_t rank = I32("array rank");
        if (rank < 1 || rank > 32) Fail("invalid array rank " + std::to_string(rank), rankAt);
        info.Lengths.assign(rank, 0);
        size_t total = 1;
        for (auto& length : info.Lengths) {
            const size_t lengthAt = m_Pos;
            length = I32("array length");
            if (length < 0) Fail("negative array length " + std::to_string(length), lengthAt);
            // Tests by division before multiplying, so total cannot overflow. A zero length is
            // exempt to avoid dividing by zero; it makes total 0, and it stays 0 for later
            // dimensions.
            if (length != 0 && total > m_Limits.MaxValues / static_cast<size_t>(length))
                Fail("array larger than " + std::to_string(m_Limits.MaxValues) + " elements", lengthAt);
            total *= static_cast<size_t>(length);
        }
        // Only the offset shapes store lower bounds. For the others the next byte is already the
        // element type.
        if (info.Shape == ArrayShape::SingleOffset || info.Shape == ArrayShape::JaggedOffset ||
            info.Shape == ArrayShape::RectangularOffset) {
            info.LowerBounds.assign(rank, 0);
            for (auto& bound : info.LowerBounds) bound = I32("array lower bound");
        }
        info.Element = ReadTypeExtra(ReadBinaryType());
        return ReadArray(id, std::move(info), total, at);
    }

    NodeRef ReadArray(int32_t id, ArrayInfo info, size_t count, size_t at) {
        const MemberType element = info.Element;
        // Possible for primitives alone, since each takes a known minimum of bytes. Other arrays
        // can be far longer than their bytes suggest, because one null run covers many slots;
        // CountValues bounds those.
        if (element.Kind == BinaryType::Primitive && count > Remaining() / MinPrimitiveSize(element.Primitive))
            Fail("truncated: array of " + std::to_string(count) + " " + PrimitiveTypeName(element.Primitive) +
                     " needs at least " + std::to_string(count * MinPrimitiveSize(element.Primitive)) +
                     " bytes, " + std::to_string(Remaining()) + " left",
                 at);
        CountValues(count, at);
        Node node;
        node.Kind = NodeKind::Array;
        node.Array = std::move(info);
        const NodeRef ref = Register(id, std::move(node), at);
        std::vector<Value> elements;
        elements.reserve(std::min(count, Remaining()));  // null runs may expand; never trust count
        while (elements.size() < count) {
            if (element.Kind == BinaryType::Primitive) {
                elements.emplace_back(ReadPrimitive(element.Primitive));
                continue;
            }
            const size_t valueAt = m_Pos;
            uint32_t nulls = 0;
            Value v = ReadValue(ref.Index, static_cast<uint32_t>(elements.size()), true, nulls);
            // Zero means that one ordinary value was read, which includes a single null; otherwise
            // the record stands for that many null slots.
            if (nulls == 0) {
                elements.push_back(std::move(v));
                continue;
            }
            // The loop condition keeps the difference above zero. With 5 elements declared and 2
            // read, a run of 3 fits and a run of 4 fails.
            if (nulls > count - elements.size())
                Fail("null run of " + std::to_string(nulls) + " overflows the array", valueAt);
            elements.resize(elements.size() + nulls);
        }
        m_Graph.Get(ref).Elements = std::move(elements);
        return ref;
    }

    // One record-valued slot. A reference is left null and resolved after MessageEnd; a null run
    // (arrays only) sets nulls to its length.
    Value ReadValue(uint32_t owner, uint32_t slot, bool inArray, uint32_t& nulls) {
        // Loops because library records may stand in front of the value; each is stored and the
        // next record is tried. A case that breaks out of the switch reaches the Fail below it.
        for (;;) {
            const size_t at = m_Pos;
            const uint8_t type = U8();
            switch (static_cast<RecordType>(type)) {
                case RecordType::BinaryLibrary: ReadLibrary(at); continue;
                case RecordType::MemberPrimitiveTyped: return ReadPrimitive(ReadPrimitiveType());
                case RecordType::MemberReference:
                    // The slot index is recorded now and used by Resolve, so the caller has to
                    // place the returned null at exactly that index.
                    m_Pending.push_back({owner, slot, I32("reference id"), at});
                    return Null{};
                case RecordType::ObjectNull: return Null{};
                case RecordType::ObjectNullMultiple256:
                    // A run fills several slots, which makes sense only in an array; a class
                    // member takes exactly one value.
                    if (!inArray) break;
                    nulls = U8("null count");
                    if (nulls == 0) Fail("null run of 0", at);
                    return Null{};
                case RecordType::ObjectNullMultiple: {
                    if (!inArray) break;
                    const int32_t n = I32("null count");
                    if (n <= 0) Fail("null run of " + std::to_string(n), at);
                    nulls = static_cast<uint32_t>(n);
                    return Null{};
                }
                default:
                    if (IsObjectRecord(type)) return ReadObject(type, at, true);
                    break;
            }
            Fail("unexpected record type " + std::to_string(type) + (inArray ? " as array element" : " as member value"), at);
        }
    }

    // Runs after the whole stream is read, when all ids are known and every owner has its full set
    // of slots, so p.Slot is a valid index. An id that is still unknown is an error, reported
    // where the reference stood.
    void Resolve() {
        for (const Pending& p : m_Pending) {
            const auto target = m_Objects.find(p.Id);
            if (target == m_Objects.end()) Fail("reference to missing object id " + std::to_string(p.Id), p.Offset);
            Node& node = m_Graph.Get(NodeRef{p.Node});
            auto& slots = node.Kind == NodeKind::Class ? node.Members : node.Elements;
            slots[p.Slot] = NodeRef{target->second};
            // An inline record that is also referenced by id is shared, so it is not written as a
            // copy per use on a rewrite (copies of a shared tree could grow without bound).
            m_Graph.Get(NodeRef{target->second}).ValueType = false;
        }
    }

    // Iterative depth-first search: a reference back onto the current path is a cycle.
    void CheckAcyclic() const {
        // OnPath marks nodes whose slots are still being followed, Done those with no cycle below
        // them. Two objects pointing to the same third one are fine, because it is Done at the
        // second visit; A to B to A fails, because A is still OnPath.
        enum : uint8_t { Unseen, OnPath, Done };
        std::vector<uint8_t> state(m_Graph.Size(), Unseen);
        struct Frame {
            uint32_t Node;
            size_t Next;
        };
        std::vector<Frame> stack;
        // Starts from every node, not just the root, so cycles among objects the root does not
        // reach are found too.
        for (uint32_t start = 0; start < m_Graph.Size(); ++start) {
            if (state[start] != Unseen) continue;
            stack.push_back({start, 0});
            state[start] = OnPath;
            while (!stack.empty()) {
                Frame& top = stack.back();
                const Node& node = m_Graph.Get(NodeRef{top.Node});
                const auto& slots = node.Kind == NodeKind::Class ? node.Members : node.Elements;
                if (top.Next == slots.size()) {
                    state[top.Node] = Done;
                    stack.pop_back();
                    continue;
                }
                // Next advances before a child is pushed, so the walk resumes at the following
                // slot. The push may move the frames, so top must not be used after it.
                const NodeRef* child = slots[top.Next++].GetRef();
                if (child == nullptr) continue;
                if (state[child->Index] == OnPath)
                    Fail("reference cycle through object id " + std::to_string(m_Graph.Get(*child).ObjectId),
                         static_cast<size_t>(m_Graph.Get(*child).Offset));
                if (state[child->Index] == Unseen) {
                    state[child->Index] = OnPath;
                    stack.push_back({child->Index, 0});
                }
            }
        }
    }

    // Not owned: the caller's bytes and limits have to outlive the parser. Strings are copied out,
    // so the finished graph does not depend on them.
    std::span<const uint8_t> m_Bytes;
    const ReaderLimits& m_Limits;
    size_t m_Pos = 0;
    int m_Depth = 0;
    // Running total of members and elements over the whole stream, kept by CountValues.
    size_t m_Values = 0;
    ObjectGraph m_Graph;
    // Stream object id to node index, for the root lookup and for Resolve.
    std::unordered_map<int32_t, uint32_t> m_Objects;
    std::unordered_map<int32_t, std::string> m_Libraries;
    // Class layouts by the object id of the record that declared them, for ClassWithId.
    std::unordered_map<int32_t, std::shared_ptr<const ClassInfo>> m_Metadata;
    std::vector<Pending> m_Pending;
};

}  // namespace

// The parser lives only for this call, so the references it keeps to the arguments stay valid
// throughout. On failure the exception discards the partly built graph.
ObjectGraph NrbfReader::Read(std::span<const uint8_t> bytes, const ReaderLimits& limits) {
    return Parser(bytes, limits).Run();
}

}  // namespace Engine::Serialization
