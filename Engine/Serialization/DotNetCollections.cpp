/*
 * Writes and reads .NET dictionaries, lists and boxed enums as the class and array records that
 * .NET's binary serialization makes of them. The adding functions put child nodes into the
 * ObjectGraph first, since the parent's members hold references to them, and then the parent with
 * its member names, types and values. The shapes supply the type names and member types, so one
 * function serves every key, value or element type. The reading functions look members up by the
 * same names and check type name, sizes and keys, reporting a fault through the view it was found
 * in.
 */
#include "Engine/Serialization/DotNetCollections.h"

#include <cstring>
#include <unordered_set>

#include "Engine/Serialization/NrbfError.h"

namespace Engine::Serialization {

namespace {

// The `2 is .NET's mark for two type parameters; the arguments are appended in brackets by
// DotNetNames::Generic.
constexpr std::string_view DictionaryGeneric = "System.Collections.Generic.Dictionary`2";
constexpr std::string_view PairGeneric = "System.Collections.Generic.KeyValuePair`2";

// The bucket counts a .NET dictionary passes through: it starts at 3 and on each resize takes
// the first of these primes at least twice its size.
constexpr int32_t Primes[] = {
    3, 7, 11, 17, 23, 29, 37, 47, 59, 71, 89, 107, 131, 163, 197, 239, 293, 353, 431, 521, 631, 761, 919,
    1103, 1327, 1597, 1931, 2333, 2801, 3371, 4049, 4861, 5839, 7013, 8419, 10103, 12143, 14591, 17519,
    21023, 25229, 30293, 36353, 43627, 52361, 62851, 75431, 90523, 108631, 130363, 156437, 187751,
    225307, 270371, 324449, 389357, 467237, 560689, 672827, 807403, 968897, 1162687, 1395263,
};

// Searches the ascending list from the front. Growth from 3 by doubling ends on its last entry,
// 1395263, so a dictionary with more entries than that throws.
int32_t PrimeAtLeast(int64_t min) {
    for (const int32_t p : Primes)
        if (p >= min) return p;
    throw NrbfError("dictionary too large");
}

// Names and types run in parallel: types[i] belongs to names[i], and nothing here checks that the
// lengths agree. The system classes below pass an empty library.
std::shared_ptr<const ClassInfo> Info(std::string name, std::string library, std::vector<std::string> names,
                                      std::vector<MemberType> types) {
    return std::make_shared<const ClassInfo>(
        ClassInfo{std::move(name), std::move(library), std::move(names), std::move(types)});
}

// Identity of a key for duplicate detection, or nullopt when keys of that kind are not compared.
std::optional<std::string> KeyIdentity(const ValueView& key) {
    // The leading letter keeps the kinds apart, so the string "1" can never equal a number or an
    // enum.
    if (key.IsString()) return "s" + key.AsString();
    if (key.IsPrimitive()) {
        const Primitive& p = key.AsPrimitive();
        // The type is part of the identity: an Int32 1 and an Int64 1 are different keys, as they
        // are in .NET when boxed.
        std::string id(1, static_cast<char>(p.Type()));
        std::visit(
            [&id](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, Decimal>) {
                    id += v.Text;
                } else if constexpr (std::is_same_v<T, DateTime>) {
                    // The ticks alone decide, as in .NET, where DateTime values with equal ticks
                    // are equal whatever their kind.
                    id += std::to_string(v.Ticks);
                } else {
                    char bytes[sizeof(T)];
                    std::memcpy(bytes, &v, sizeof(T));
                    id.append(bytes, sizeof(T));
                }
            },
            p.Value);
        return "p" + id;
    }
    if (key.IsClass()) {
        const ClassView c = key.AsClass();
        // A boxed enum shows itself by its single member value__, the name .NET gives an enum's
        // underlying field. The type name goes into the identity, so equal numbers from two enums
        // do not collide.
        if (c.MemberCount() == 1 && c.MemberName(0) == "value__") {
            const EnumValue e = ReadBoxedEnum(key);
            return "e" + e.TypeName + ":" + std::to_string(e.Value);
        }
    }
    return std::nullopt;
}

// Gives the type of a list's _items member from that of its elements. A class "Game.Item" becomes
// "Game.Item[]" in the same library; elements that are arrays themselves throw.
MemberType ArrayMemberType(const MemberType& element) {
    switch (element.Kind) {
        case BinaryType::String: return MemberType::Of(BinaryType::StringArray);
        case BinaryType::Object: return MemberType::Of(BinaryType::ObjectArray);
        case BinaryType::Primitive: return MemberType{BinaryType::PrimitiveArray, element.Primitive, {}, {}};
        case BinaryType::SystemClass: return MemberType::System(element.ClassName + "[]");
        case BinaryType::Class: return MemberType::AppClass(element.ClassName + "[]", element.Library);
        default: throw NrbfError("lists of arrays are not supported");
    }
}

// The value for the unused slots at the end of a list's array: null for strings, objects and
// classes, a typed zero for primitives.
Value DefaultOf(const MemberType& element) {
    if (element.Kind != BinaryType::Primitive) return Null{};
    Primitive p;
    // p.Value is a variant, so the exact C++ type of each zero selects the alternative it holds. A
    // plain 0 in place of uint16_t{0} would not stand for a UInt16.
    switch (element.Primitive) {
        case PrimitiveType::Boolean: p.Value = false; break;
        case PrimitiveType::Byte: p.Value = uint8_t{0}; break;
        case PrimitiveType::SByte: p.Value = int8_t{0}; break;
        case PrimitiveType::Char: p.Value = Char{}; break;
        case PrimitiveType::Decimal: p.Value = Decimal{"0"}; break;
        case PrimitiveType::Double: p.Value = 0.0; break;
        case PrimitiveType::Int16: p.Value = int16_t{0}; break;
        case PrimitiveType::Int32: p.Value = int32_t{0}; break;
        case PrimitiveType::Int64: p.Value = int64_t{0}; break;
        case PrimitiveType::Single: p.Value = 0.0f; break;
        case PrimitiveType::TimeSpan: p.Value = TimeSpan{}; break;
        case PrimitiveType::DateTime: p.Value = DateTime{}; break;
        case PrimitiveType::UInt16: p.Value = uint16_t{0}; break;
        case PrimitiveType::UInt32: p.Value = uint32_t{0}; break;
        case PrimitiveType::UInt64: p.Value = uint64_t{0}; break;
    }
    return p;
}

}  // namespace

std::string DotNetNames::Qualified(std::string_view typeName, std::string_view assembly) {
    std::string s(typeName);
    s += ", ";
    s += assembly;
    return s;
}

// Each argument gets brackets of its own because a qualified name contains a comma. "X`2" with "A,
// B" and "C, D" gives "X`2[[A, B],[C, D]]".
std::string DotNetNames::Generic(std::string_view genericName, const std::vector<std::string>& qualifiedArgs) {
    std::string s(genericName);
    s += '[';
    for (size_t i = 0; i < qualifiedArgs.size(); ++i) {
        if (i != 0) s += ',';
        s += '[';
        s += qualifiedArgs[i];
        s += ']';
    }
    s += ']';
    return s;
}

std::string DictionaryShape::DictionaryName() const { return DotNetNames::Generic(DictionaryGeneric, {KeyArg, ValueArg}); }
std::string DictionaryShape::PairName() const { return DotNetNames::Generic(PairGeneric, {KeyArg, ValueArg}); }

DictionaryShape DictionaryShape::StringToObject() {
    using namespace DotNetNames;
    return {Qualified("System.String", Mscorlib), Qualified("System.Object", Mscorlib),
            Generic("System.Collections.Generic.GenericEqualityComparer`1", {Qualified("System.String", Mscorlib)}),
            MemberType::Of(BinaryType::String), MemberType::Of(BinaryType::Object)};
}

DictionaryShape DictionaryShape::StringToDateTime() {
    using namespace DotNetNames;
    return {Qualified("System.String", Mscorlib), Qualified("System.DateTime", Mscorlib),
            Generic("System.Collections.Generic.GenericEqualityComparer`1", {Qualified("System.String", Mscorlib)}),
            MemberType::Of(BinaryType::String), MemberType::Of(PrimitiveType::DateTime)};
}

DictionaryShape DictionaryShape::EnumToClass(std::string enumClass, std::string valueClass, std::string library,
                                             std::string_view libraryFull) {
    using namespace DotNetNames;
    // The type argument is System.Enum while the key member names the concrete enum class. Braced
    // initializers are evaluated left to right, so valueClass is read here before the last entry
    // moves it away.
    return {Qualified("System.Enum", Mscorlib), Qualified(valueClass, libraryFull),
            Generic("System.Collections.Generic.ObjectEqualityComparer`1", {Qualified("System.Enum", Mscorlib)}),
            MemberType::AppClass(std::move(enumClass), library), MemberType::AppClass(std::move(valueClass), library)};
}

// Follows the growth of a dictionary filled one entry at a time, not the smallest prime that fits.
// For 8 entries the size goes 3, 7, 17 and skips 11, because 11 is less than twice 7.
int32_t DictionaryHashSize(size_t count) {
    if (count == 0) return 0;
    int32_t size = 3;
    while (static_cast<size_t>(size) < count) size = PrimeAtLeast(int64_t{2} * size);
    return size;
}

NodeRef AddDictionary(ObjectGraph& graph, const DictionaryShape& shape,
                      const std::vector<std::pair<Value, Value>>& entries, std::optional<int32_t> version) {
    const std::string pairName = shape.PairName();
    const NodeRef comparer = graph.AddClass(Info(shape.ComparerClass, {}, {}, {}), {});
    // Names, types and member values are three parallel lists; whatever is added to one must be
    // added to the others in the same order.
    std::vector<std::string> names{"Version", "Comparer", "HashSize"};
    std::vector<MemberType> types{MemberType::Of(PrimitiveType::Int32), MemberType::System(shape.ComparerClass),
                                  MemberType::Of(PrimitiveType::Int32)};
    // Without a given version the entry count is used, as if each entry had been added once and
    // nothing else changed.
    std::vector<Value> members{Value::Of(version.value_or(static_cast<int32_t>(entries.size()))), comparer,
                               Value::Of(DictionaryHashSize(entries.size()))};
    // An empty dictionary has no KeyValuePairs member at all, which goes with its HashSize of 0.
    if (!entries.empty()) {
        const auto pairInfo = Info(pairName, {}, {"key", "value"}, {shape.KeyMember, shape.ValueMember});
        std::vector<Value> pairs;
        pairs.reserve(entries.size());
        // All pairs share one ClassInfo. The trailing true is passed here and in AddBoxedEnum,
        // where the node is a .NET value type.
        for (const auto& [key, value] : entries) pairs.emplace_back(graph.AddClass(pairInfo, {key, value}, true));
        ArrayInfo array;
        array.Lengths = {static_cast<int32_t>(entries.size())};
        array.Element = MemberType::System(pairName);
        names.emplace_back("KeyValuePairs");
        types.push_back(MemberType::System(pairName + "[]"));
        members.emplace_back(graph.AddArray(std::move(array), std::move(pairs)));
    }
    return graph.AddClass(Info(shape.DictionaryName(), {}, std::move(names), std::move(types)), std::move(members));
}

// Sets *hiddenPairs to true when it applies but never to false, so the caller must initialize it.
// The pointer may be null.
std::vector<DictionaryEntry> ReadDictionary(const ValueView& dictionary, bool* hiddenPairs) {
    const ClassView dict = dictionary.AsClass();
    // The bracket is part of the test: it keeps out types nested in the dictionary, whose names go
    // on with a plus sign after the `2.
    if (!dict.Name().starts_with(std::string(DictionaryGeneric) + "["))
        dictionary.Fail("expected a System.Collections.Generic.Dictionary`2");
    std::vector<DictionaryEntry> entries;
    const auto pairs = dict.Find("KeyValuePairs");
    // A HashSize of 0 means empty, whatever pairs are stored beside it; they are not returned,
    // only signalled.
    if (dict.Get("HashSize").AsInt32() == 0) {
        if (hiddenPairs && pairs && !pairs->IsNull() && pairs->IsArray() && pairs->AsArray().Length() > 0)
            *hiddenPairs = true;
        return entries;
    }
    if (!pairs || pairs->IsNull()) return entries;
    const ArrayView array = pairs->AsArray();
    entries.reserve(array.Length());
    std::unordered_set<std::string> seen;
    for (size_t i = 0; i < array.Length(); ++i) {
        const ClassView pair = array.Element(i).AsClass();
        DictionaryEntry entry{pair.Get("key"), pair.Get("value")};
        if (entry.Key.IsNull()) entry.Key.Fail("null dictionary key");
        // A key without an identity skips the test and is accepted. For the others, insert tells
        // whether the identity was new.
        if (const auto id = KeyIdentity(entry.Key); id && !seen.insert(*id).second)
            entry.Key.Fail("duplicate dictionary key");
        entries.push_back(entry);
    }
    return entries;
}

std::string ListShape::ListName() const { return DotNetNames::Generic("System.Collections.Generic.List`1", {ElementArg}); }

NodeRef AddList(ObjectGraph& graph, const ListShape& shape, const std::vector<Value>& items,
                std::optional<int32_t> version) {
    size_t capacity = 0;
    if (!items.empty()) {
        // Capacity grows as in a .NET list, from 4 by doubling: 5 items give 8 slots, the last 3
        // filled with the default. An empty list gets an array of length 0, not null.
        capacity = 4;
        while (capacity < items.size()) capacity *= 2;
    }
    std::vector<Value> slots = items;
    slots.resize(capacity, DefaultOf(shape.Element));
    ArrayInfo array;
    // The array's length is the capacity; how many slots are in use is told only by _size.
    array.Lengths = {static_cast<int32_t>(capacity)};
    array.Element = shape.Element;
    const NodeRef itemsRef = graph.AddArray(std::move(array), std::move(slots));
    const int32_t size = static_cast<int32_t>(items.size());
    return graph.AddClass(Info(shape.ListName(), {}, {"_items", "_size", "_version"},
                               {ArrayMemberType(shape.Element), MemberType::Of(PrimitiveType::Int32),
                                MemberType::Of(PrimitiveType::Int32)}),
                          {itemsRef, Value::Of(size), Value::Of(version.value_or(size))});
}

std::vector<ValueView> ReadList(const ValueView& list) {
    const ClassView c = list.AsClass();
    if (!c.Name().starts_with("System.Collections.Generic.List`1[")) list.Fail("expected a System.Collections.Generic.List`1");
    const ValueView sizeView = c.Get("_size");
    const int32_t size = sizeView.AsInt32();
    const ValueView itemsView = c.Get("_items");
    std::vector<ValueView> items;
    // A null array is accepted only for a list of size 0; with any other size it goes on to
    // AsArray.
    if (size == 0 && itemsView.IsNull()) return items;
    const ArrayView array = itemsView.AsArray();
    // The sign is tested first, since a negative size cast to size_t would become a huge number.
    if (size < 0 || static_cast<size_t>(size) > array.Length())
        sizeView.Fail("list size outside its " + std::to_string(array.Length()) + " slots");
    items.reserve(static_cast<size_t>(size));
    // Slots past the size are spare capacity and are left out.
    for (int32_t i = 0; i < size; ++i) items.push_back(array.Element(static_cast<size_t>(i)));
    return items;
}

// The underlying value is written as an Int32, whatever type the enum has in .NET.
NodeRef AddBoxedEnum(ObjectGraph& graph, std::string typeName, std::string library, int32_t value) {
    return graph.AddClass(Info(std::move(typeName), std::move(library), {"value__"}, {MemberType::Of(PrimitiveType::Int32)}),
                          {Value::Of(value)}, true);
}

// Needs only a class with a value__ member; that it is the sole member is checked by KeyIdentity,
// not here.
EnumValue ReadBoxedEnum(const ValueView& boxed) {
    const ClassView c = boxed.AsClass();
    return EnumValue{c.Name(), c.Get("value__").AsIntegral()};
}

}  // namespace Engine::Serialization
