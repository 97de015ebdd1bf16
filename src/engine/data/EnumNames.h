// Name <-> value tables of enumerations. Data files write enumerations by name, and messages name
// them; each enumeration lists its names in value order beside its definition by specialising
// engine::EnumNames (at namespace scope outside its own namespace when that is another one).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

// Specialised by every enumeration: `typeName` (as messages call it) and `names`, where names[v] is
// the name of value v. Values start at 0 and are consecutive.
template <class E>
struct EnumNames;

template <class E>
constexpr int EnumCount() {
    return static_cast<int>(EnumNames<E>::names.size());
}

template <class E>
constexpr std::string_view EnumTypeName() {
    return EnumNames<E>::typeName;
}

// The name of a value; empty for a value outside the enumeration.
template <class E>
constexpr std::string_view EnumName(E value) {
    const int v = static_cast<int>(value);
    if (v < 0 || v >= EnumCount<E>()) return {};
    return EnumNames<E>::names[static_cast<std::size_t>(v)];
}

// The value of a name (exact, case-sensitive match), or nothing.
template <class E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (std::size_t i = 0; i < EnumNames<E>::names.size(); ++i)
        if (EnumNames<E>::names[i] == name) return static_cast<E>(static_cast<int>(i));
    return std::nullopt;
}

// The enumeration value of a stored integer, or nothing when it is outside the enumeration.
template <class E>
constexpr std::optional<E> EnumFromValue(int value) {
    if (value < 0 || value >= EnumCount<E>()) return std::nullopt;
    return static_cast<E>(value);
}

}  // namespace engine
