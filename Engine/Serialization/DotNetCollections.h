#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Serialization/GraphView.h"
#include "Engine/Serialization/ObjectGraph.h"

namespace Engine::Serialization {

// Building and reading the system-library shapes the standard serializer uses for generic
// collections and boxed enums, as it writes them.

namespace DotNetNames {
inline constexpr std::string_view Mscorlib = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// The app's own classes: the library record carries the simple name; generic arguments carry
// the display name, as a compiler-built assembly without a version gives it.
inline constexpr std::string_view AppAssembly = "AppAssembly";
inline constexpr std::string_view AppAssemblyFull = "AppAssembly, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// "System.String" + Mscorlib -> "System.String, mscorlib, Version=..." (a generic argument).
std::string Qualified(std::string_view typeName, std::string_view assembly);
// Generic("System.Collections.Generic.List`1", {arg}) -> "System.Collections.Generic.List`1[[arg]]".
std::string Generic(std::string_view genericName, const std::vector<std::string>& qualifiedArgs);
}  // namespace DotNetNames

// One Dictionary<K,V> type: its type arguments, the comparer the serializer stores for it, and
// the member types its KeyValuePair<K,V> records declare.
struct DictionaryShape {
    std::string KeyArg;    // assembly-qualified
    std::string ValueArg;  // assembly-qualified
    std::string ComparerClass;
    MemberType KeyMember;
    MemberType ValueMember;

    std::string DictionaryName() const;
    std::string PairName() const;

    static DictionaryShape StringToObject();    // Dictionary<string, object>
    static DictionaryShape StringToDateTime();  // Dictionary<string, DateTime>
    // Dictionary<System.Enum, valueClass> whose keys are boxed enumClass values and whose values
    // are valueClass instances, both classes of library (the standard writer declares the runtime
    // types inside the pair).
    static DictionaryShape EnumToClass(std::string enumClass, std::string valueClass, std::string library,
                                       std::string_view libraryFull);
};

// Adds a dictionary filled by entries.size() successive adds in this order: Version is that count
// unless given, HashSize the bucket count such a dictionary has, and an empty dictionary has no
// KeyValuePairs member (a never-filled one).
NodeRef AddDictionary(ObjectGraph& graph, const DictionaryShape& shape,
                      const std::vector<std::pair<Value, Value>>& entries, std::optional<int32_t> version = {});

// The bucket count of a dictionary after count successive adds from empty (0 for none).
int32_t DictionaryHashSize(size_t count);

struct DictionaryEntry {
    ValueView Key;
    ValueView Value;
};

// Reads any Dictionary`2 instance in file order. HashSize 0, or a missing or null KeyValuePairs
// member, mean empty. Throws NrbfError for another class, a null or duplicate key (as the .NET
// reader does) or a malformed pair. Duplicates are detected for string, primitive and
// boxed-enum keys. When HashSize 0 hides pairs that KeyValuePairs does hold (as one damaged byte
// can), they are not read either, and *hiddenPairs is set.
std::vector<DictionaryEntry> ReadDictionary(const ValueView& dictionary, bool* hiddenPairs = nullptr);

// List<T>: _items (capacity-sized array), _size, _version.
struct ListShape {
    std::string ElementArg;  // assembly-qualified
    MemberType Element;      // the array's element type (String, Object, Primitive, Class...)

    std::string ListName() const;
};
// Capacity grows 4, 8, 16... as successive adds leave it; unused slots hold null or zero.
NodeRef AddList(ObjectGraph& graph, const ListShape& shape, const std::vector<Value>& items,
                std::optional<int32_t> version = {});
std::vector<ValueView> ReadList(const ValueView& list);

// A boxed enum value: a class of the enum's type with one integral member "value__".
struct EnumValue {
    std::string TypeName;
    int64_t Value = 0;
    bool operator==(const EnumValue&) const = default;
};
NodeRef AddBoxedEnum(ObjectGraph& graph, std::string typeName, std::string library, int32_t value);
EnumValue ReadBoxedEnum(const ValueView& boxed);

}  // namespace Engine::Serialization
