#pragma once
// The words a saved record lists its stored members with. Each record declares
//
//     static constexpr const char* ClassName = "LeagueData";
//     static constexpr auto Fields() { return std::make_tuple(Int32(...), Enum(...), ...); }
//
// in stored order, with the stored member names and .NET types; that one list drives
// writing, reading and the JSON view of the record (game/core/RecordStream.h).

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/platform/DateTime.h"

namespace records {

template <class R>
struct Int32Field {
    const char* name;
    int R::*member;
};
template <class R>
struct BoolField {
    const char* name;
    bool R::*member;
};
template <class R>
struct DateTimeField {
    const char* name;
    engine::DateTime R::*member;
};
// An enumeration of the game's library named `type`.
template <class R, class E>
struct EnumField {
    const char* name;
    const char* type;
    E R::*member;
};
// A string that the stored record may hold as null (`isNull`).
template <class R>
struct StringField {
    const char* name;
    std::string R::*member;
    bool R::*isNull;
};
// A record of class C by reference; `isNull` says the stored record holds null.
template <class R, class C>
struct ObjectField {
    const char* name;
    C R::*member;
    bool R::*isNull;
};
template <class R, class C>
struct OptionalField {
    const char* name;
    std::optional<C> R::*member;
};
template <class R>
struct BoolArrayField {
    const char* name;
    std::vector<uint8_t> R::*member;  // one byte a flag, 0 or 1: the stream's own layout
};
template <class R>
struct DateTimeArrayField {
    const char* name;
    std::vector<engine::DateTime> R::*member;
};
// C[] of a class of records; no element is null.
template <class R, class C>
struct ClassArrayField {
    const char* name;
    std::vector<C> R::*member;
};
// List<E> of an enumeration, with the list's stored capacity and version.
template <class R, class E>
struct EnumListField {
    const char* name;
    const char* type;
    std::vector<E> R::*member;
    int R::*capacity;
    int R::*version;
};

template <class R>
constexpr auto Int32(const char* name, int R::*m) { return Int32Field<R>{name, m}; }
template <class R>
constexpr auto Bool(const char* name, bool R::*m) { return BoolField<R>{name, m}; }
template <class R>
constexpr auto DateTime(const char* name, engine::DateTime R::*m) { return DateTimeField<R>{name, m}; }
template <class R, class E>
constexpr auto Enum(const char* name, const char* type, E R::*m) { return EnumField<R, E>{name, type, m}; }
template <class R>
constexpr auto String(const char* name, std::string R::*m, bool R::*isNull) { return StringField<R>{name, m, isNull}; }
template <class R, class C>
constexpr auto Object(const char* name, C R::*m, bool R::*isNull) { return ObjectField<R, C>{name, m, isNull}; }
template <class R, class C>
constexpr auto Optional(const char* name, std::optional<C> R::*m) { return OptionalField<R, C>{name, m}; }
template <class R>
constexpr auto BoolArray(const char* name, std::vector<uint8_t> R::*m) { return BoolArrayField<R>{name, m}; }
template <class R>
constexpr auto DateTimeArray(const char* name, std::vector<engine::DateTime> R::*m) { return DateTimeArrayField<R>{name, m}; }
template <class R, class C>
constexpr auto ClassArray(const char* name, std::vector<C> R::*m) { return ClassArrayField<R, C>{name, m}; }
template <class R, class E>
constexpr auto EnumList(const char* name, const char* type, std::vector<E> R::*m, int R::*capacity, int R::*version)
{
    return EnumListField<R, E>{name, type, m, capacity, version};
}

} // namespace records
