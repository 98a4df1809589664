#pragma once
// Enumerations that content files write by name. Specialise EnumNames<E> next to the enumeration,
// listing every name in value order (values run 0..N-1, as the game stores them):
//
//   enum class GunType { none = 0, M1911 = 1, M4 = 2, Sniper = 3 };
//   template <> struct EnumNames<GunType> {
//       static constexpr std::string_view typeName = "GunType";
//       static constexpr std::array<std::string_view, 4> names{"none", "M1911", "M4", "Sniper"};
//   };
//   schema::enumName(GunType::M4);               // "M4"
//   schema::enumFromName<GunType>("Sniper");     // GunType::Sniper
#include <cstddef>
#include <optional>
#include <string_view>

namespace schema {

template <class E>
struct EnumNames;

template <class E>
std::string_view enumName(E value) {
    const auto index = static_cast<std::size_t>(value);
    return index < EnumNames<E>::names.size() ? EnumNames<E>::names[index] : std::string_view{};
}

template <class E>
std::optional<E> enumFromName(std::string_view name) {
    for (std::size_t i = 0; i < EnumNames<E>::names.size(); ++i) {
        if (EnumNames<E>::names[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
}

}  // namespace schema
