#pragma once
// Records: plain structs whose wire members are listed once, in declaration order, by
// GLORVIN_RECORD (or GLORVIN_RECORD_DERIVED for a record built on another record). Each entry is a
// field (GV_FIELD) or a property (GV_PROPERTY); the wire name is the member's own name unless given
// with GV_FIELD_NAMED / GV_PROPERTY_NAMED. That one list drives every form of the record:
//
// - JSON: the record's fields, then its base's fields (on down the chain), then the record's
//   properties, then its base's properties, so a base property such as `random` comes last.
// - Query and form text: properties only, in the same order, "name=value&" each, trailing "&" kept.
// - Reading JSON is as lenient as the servers need: absent members keep their values, nulls are
//   skipped, numbers may come as texts (an empty text leaves the member alone), unknown members are
//   ignored. A member whose JSON cannot become its type fails the whole read, naming its path.
//
// Member types: bool, integers, enums (as their integer), float, double, std::string, Json (passed
// through), std::optional<X> (absent = null), std::vector<X> and other records.
//
//   struct AssetsData {
//     int32_t assetType = 0;
//     float amount = 0;
//     GLORVIN_RECORD(AssetsData, GV_FIELD(assetType), GV_FIELD(amount))
//   };

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Result.h"
#include "wire/Json.h"

namespace glorvin {

enum class MemberKind { Field, Property };
// How the JSON writer treats an absent optional (and a Json member holding null).
enum class NullPolicy { Write, Omit };
// Plain writes values as they are; Form percent-encodes each value (application/x-www-form-urlencoded).
enum class QueryEncoding { Plain, Form };

template <MemberKind K, class Owner, class M>
struct RecordMember {
  static constexpr MemberKind KIND = K;
  using Type = M;
  const char* name;
  M Owner::*pointer;
};

namespace record_detail {
template <MemberKind K, class Owner, class M>
constexpr RecordMember<K, Owner, M> Make(const char* name, M Owner::*pointer) {
  return {name, pointer};
}
}  // namespace record_detail

#define GV_FIELD(member) ::glorvin::record_detail::Make<::glorvin::MemberKind::Field>(#member, &GlorvinSelf::member)
#define GV_FIELD_NAMED(member, wireName) \
  ::glorvin::record_detail::Make<::glorvin::MemberKind::Field>(wireName, &GlorvinSelf::member)
#define GV_PROPERTY(member) \
  ::glorvin::record_detail::Make<::glorvin::MemberKind::Property>(#member, &GlorvinSelf::member)
#define GV_PROPERTY_NAMED(member, wireName) \
  ::glorvin::record_detail::Make<::glorvin::MemberKind::Property>(wireName, &GlorvinSelf::member)

#define GLORVIN_RECORD_DERIVED(Type, Base, ...)           \
  using GlorvinRecordSelf = Type;                         \
  using GlorvinRecordBase = Base;                         \
  static constexpr auto GlorvinRecordMembers() noexcept { \
    using GlorvinSelf [[maybe_unused]] = Type;            \
    return ::std::make_tuple(__VA_ARGS__);                \
  }

#define GLORVIN_RECORD(Type, ...) GLORVIN_RECORD_DERIVED(Type, void __VA_OPT__(, ) __VA_ARGS__)

// A struct that lists its own members. A struct derived from a record without its own
// GLORVIN_RECORD_DERIVED is not one: it would silently lose its extra members.
template <class T>
concept Record = requires {
  typename T::GlorvinRecordSelf;
}
&&std::same_as<typename T::GlorvinRecordSelf, T>;

namespace record_detail {

template <class X>
inline constexpr bool DEPENDENT_FALSE = false;

template <class X>
struct IsOptional : std::false_type {};
template <class X>
struct IsOptional<std::optional<X>> : std::true_type {};

template <class X>
struct IsVector : std::false_type {};
template <class X, class A>
struct IsVector<std::vector<X, A>> : std::true_type {};

template <class X>
inline constexpr bool IS_INTEGER =
    std::is_integral_v<X> && !std::is_same_v<X, bool> && !std::is_same_v<X, char> && !std::is_same_v<X, wchar_t> &&
    !std::is_same_v<X, char8_t> && !std::is_same_v<X, char16_t> && !std::is_same_v<X, char32_t>;

template <class X>
inline constexpr bool IS_QUERY_SCALAR =
    std::is_same_v<X, bool> || IS_INTEGER<X> || std::is_enum_v<X> || std::is_same_v<X, float> ||
    std::is_same_v<X, double> || std::is_same_v<X, std::string>;

template <class X>
inline constexpr bool IS_QUERY_VALUE = IS_QUERY_SCALAR<X>;
template <class X>
inline constexpr bool IS_QUERY_VALUE<std::optional<X>> = IS_QUERY_SCALAR<X>;

template <class T>
inline constexpr auto MEMBERS = T::GlorvinRecordMembers();

// Visits the record's own members, then its base's, on down the chain.
template <class T, class F>
constexpr void ForEachMember(F&& visit) {
  std::apply([&](const auto&... member) { (visit(member), ...); }, MEMBERS<T>);
  using Base = typename T::GlorvinRecordBase;
  if constexpr (!std::is_void_v<Base>) {
    static_assert(Record<Base>, "the base named in GLORVIN_RECORD_DERIVED must be a record");
    static_assert(std::is_base_of_v<Base, T>, "the base named in GLORVIN_RECORD_DERIVED must be a base of the record");
    ForEachMember<Base>(visit);
  }
}

template <class Tuple>
struct PropertiesQueryable;
template <class... Ms>
struct PropertiesQueryable<std::tuple<Ms...>>
    : std::bool_constant<((Ms::KIND == MemberKind::Field || IS_QUERY_VALUE<typename Ms::Type>)&&...)> {};

template <class T>
constexpr bool ChainQueryable() {
  if constexpr (!Record<T>) {
    return false;
  } else {
    constexpr bool own = PropertiesQueryable<std::remove_cvref_t<decltype(MEMBERS<T>)>>::value;
    using Base = typename T::GlorvinRecordBase;
    if constexpr (std::is_void_v<Base>) {
      return own;
    } else {
      return own && ChainQueryable<Base>();
    }
  }
}

// ---- writing ----

Json FloatJson(float value);
Json DoubleJson(double value);

template <class X>
Json WriteValue(const X& value, NullPolicy nulls);

template <class X>
bool IsAbsent(const X& value) {
  if constexpr (IsOptional<X>::value) {
    return !value.has_value();
  } else if constexpr (std::is_same_v<X, Json>) {
    return value.is_null();
  } else {
    return false;
  }
}

template <MemberKind K, class T>
void WriteMembers(const T& record, Json& object, NullPolicy nulls) {
  ForEachMember<T>([&](const auto& member) {
    if constexpr (std::remove_cvref_t<decltype(member)>::KIND == K) {
      const auto& value = record.*member.pointer;
      if (nulls == NullPolicy::Omit && IsAbsent(value)) return;
      object[std::string_view(member.name)] = WriteValue(value, nulls);
    }
  });
}

template <class X>
Json WriteValue(const X& value, NullPolicy nulls) {
  if constexpr (std::is_same_v<X, bool> || IS_INTEGER<X> || std::is_same_v<X, std::string>) {
    return Json(value);
  } else if constexpr (std::is_enum_v<X>) {
    return Json(static_cast<std::underlying_type_t<X>>(value));
  } else if constexpr (std::is_same_v<X, float>) {
    return FloatJson(value);
  } else if constexpr (std::is_same_v<X, double>) {
    return DoubleJson(value);
  } else if constexpr (std::is_same_v<X, Json>) {
    return value;
  } else if constexpr (IsOptional<X>::value) {
    return value ? WriteValue(*value, nulls) : Json(nullptr);
  } else if constexpr (IsVector<X>::value) {
    using Element = typename X::value_type;
    Json list = Json::array();
    for (const auto& element : value) list.push_back(WriteValue<Element>(element, nulls));
    return list;
  } else if constexpr (Record<X>) {
    Json object = Json::object();
    WriteMembers<MemberKind::Field>(value, object, nulls);
    WriteMembers<MemberKind::Property>(value, object, nulls);
    return object;
  } else if constexpr (requires { typename X::GlorvinRecordSelf; }) {
    static_assert(DEPENDENT_FALSE<X>,
                  "a struct derived from a record must list its members with GLORVIN_RECORD_DERIVED");
  } else {
    static_assert(DEPENDENT_FALSE<X>,
                  "record members are bool, integers, enums, float, double, std::string, Json, std::optional, "
                  "std::vector or records");
  }
}

// ---- reading ----

enum class ReadStatus { Assigned, Skipped, Failed };

struct ReadError {
  std::string path;  // "data.list[2].amount"
  std::string what;
};

ReadStatus ReadBool(const Json& json, bool& out, ReadError& error);
ReadStatus ReadSigned(const Json& json, int64_t& out, int64_t min, int64_t max, ReadError& error);
ReadStatus ReadUnsigned(const Json& json, uint64_t& out, uint64_t max, ReadError& error);
ReadStatus ReadDouble(const Json& json, double& out, ReadError& error);
ReadStatus ReadFloat(const Json& json, float& out, ReadError& error);
ReadStatus ReadString(const Json& json, std::string& out, ReadError& error);
ReadStatus Mismatch(const Json& json, const char* expected, ReadError& error);
void PrefixPath(ReadError& error, std::string_view part);
std::string IndexPart(size_t index);
Error ToError(const ReadError& error);

template <class X>
ReadStatus ReadValue(const Json& json, X& out, ReadError& error);

template <class T>
ReadStatus ReadMembers(const Json& object, T& record, ReadError& error) {
  ReadStatus status = ReadStatus::Assigned;
  ForEachMember<T>([&](const auto& member) {
    if (status == ReadStatus::Failed) return;
    auto found = object.find(std::string_view(member.name));
    if (found == object.end()) return;
    if (ReadValue(*found, record.*member.pointer, error) == ReadStatus::Failed) {
      PrefixPath(error, member.name);
      status = ReadStatus::Failed;
    }
  });
  return status;
}

template <class I>
ReadStatus ReadInteger(const Json& json, I& out, ReadError& error) {
  if constexpr (std::is_signed_v<I>) {
    int64_t value = 0;
    ReadStatus status = ReadSigned(json, value, std::numeric_limits<I>::min(), std::numeric_limits<I>::max(), error);
    if (status == ReadStatus::Assigned) out = static_cast<I>(value);
    return status;
  } else {
    uint64_t value = 0;
    ReadStatus status = ReadUnsigned(json, value, std::numeric_limits<I>::max(), error);
    if (status == ReadStatus::Assigned) out = static_cast<I>(value);
    return status;
  }
}

template <class X>
ReadStatus ReadValue(const Json& json, X& out, ReadError& error) {
  if (json.is_null()) return ReadStatus::Skipped;
  if constexpr (std::is_same_v<X, bool>) {
    return ReadBool(json, out, error);
  } else if constexpr (IS_INTEGER<X>) {
    return ReadInteger(json, out, error);
  } else if constexpr (std::is_enum_v<X>) {
    std::underlying_type_t<X> value{};
    ReadStatus status = ReadInteger(json, value, error);
    if (status == ReadStatus::Assigned) out = static_cast<X>(value);
    return status;
  } else if constexpr (std::is_same_v<X, float>) {
    return ReadFloat(json, out, error);
  } else if constexpr (std::is_same_v<X, double>) {
    return ReadDouble(json, out, error);
  } else if constexpr (std::is_same_v<X, std::string>) {
    return ReadString(json, out, error);
  } else if constexpr (std::is_same_v<X, Json>) {
    out = json;
    return ReadStatus::Assigned;
  } else if constexpr (IsOptional<X>::value) {
    // An empty text for an optional number leaves it absent rather than making it 0.
    typename X::value_type value = out ? *out : typename X::value_type{};
    ReadStatus status = ReadValue(json, value, error);
    if (status == ReadStatus::Assigned) out = std::move(value);
    return status;
  } else if constexpr (IsVector<X>::value) {
    if (!json.is_array()) return Mismatch(json, "a list", error);
    X list;
    list.reserve(json.size());
    for (size_t i = 0; i < json.size(); ++i) {
      typename X::value_type element{};
      if (ReadValue(json[i], element, error) == ReadStatus::Failed) {
        PrefixPath(error, IndexPart(i));
        return ReadStatus::Failed;
      }
      list.push_back(std::move(element));
    }
    out = std::move(list);
    return ReadStatus::Assigned;
  } else if constexpr (Record<X>) {
    if (!json.is_object()) return Mismatch(json, "an object", error);
    return ReadMembers(json, out, error);
  } else if constexpr (requires { typename X::GlorvinRecordSelf; }) {
    static_assert(DEPENDENT_FALSE<X>,
                  "a struct derived from a record must list its members with GLORVIN_RECORD_DERIVED");
  } else {
    static_assert(DEPENDENT_FALSE<X>,
                  "record members are bool, integers, enums, float, double, std::string, Json, std::optional, "
                  "std::vector or records");
  }
}

// ---- members a record does not list ----

inline std::string MemberPath(const std::string& path, std::string_view name) {
  return path.empty() ? std::string(name) : path + "." + std::string(name);
}

template <class X>
void CollectUnknown(const Json& json, const std::string& path, std::vector<std::string>& out) {
  if constexpr (IsOptional<X>::value) {
    CollectUnknown<typename X::value_type>(json, path, out);
  } else if constexpr (IsVector<X>::value) {
    if (!json.is_array()) return;
    for (size_t i = 0; i < json.size(); ++i) CollectUnknown<typename X::value_type>(json[i], path + IndexPart(i), out);
  } else if constexpr (Record<X>) {
    if (!json.is_object()) return;
    // Not a structured binding: clang before 16 cannot capture one in the lambda below.
    for (const auto& item : json.items()) {
      const std::string& key = item.key();
      const Json& value = item.value();
      bool known = false;
      ForEachMember<X>([&](const auto& member) {
        if (known || key != member.name) return;
        known = true;
        CollectUnknown<typename std::remove_cvref_t<decltype(member)>::Type>(value, MemberPath(path, key), out);
      });
      if (!known) out.push_back(MemberPath(path, key));
    }
  }
}

// ---- query text ----

std::string ScalarText(bool value);
std::string ScalarText(float value);
std::string ScalarText(double value);

template <class X>
void AppendQueryValue(std::string& out, const X& value, QueryEncoding encoding);

}  // namespace record_detail

// A record whose properties are all plain values (bool, numbers, texts, or optionals of them).
template <class T>
concept QueryRecord = Record<T> && record_detail::ChainQueryable<T>();

// Percent-encoding for application/x-www-form-urlencoded: A-Z a-z 0-9 - . _ * kept, space as "+",
// every other byte as %XX (upper-case hex).
std::string FormEncode(std::string_view text);

template <class T>
Json ToJson(const T& value, NullPolicy nulls = NullPolicy::Write) {
  return record_detail::WriteValue(value, nulls);
}

template <class T>
std::string ToJsonText(const T& value, NullPolicy nulls = NullPolicy::Write) {
  return DumpJson(ToJson(value, nulls));
}

// Reads `json` into `out`, over the values `out` already holds. On failure `out` may be partly
// filled. A record needs an object at the root.
template <class T>
Result<void> FromJson(const Json& json, T& out) {
  record_detail::ReadError error;
  if constexpr (Record<T>) {
    if (!json.is_object()) {
      record_detail::Mismatch(json, "an object", error);
      return record_detail::ToError(error);
    }
  }
  if (record_detail::ReadValue(json, out, error) == record_detail::ReadStatus::Failed) {
    return record_detail::ToError(error);
  }
  return {};
}

template <class T>
Result<T> ParseRecord(std::string_view text) {
  std::optional<Json> json = ParseJson(text);
  if (!json) return MakeError("not JSON");
  T value{};
  Result<void> read = FromJson(*json, value);
  if (!read) return Error{read.ErrorText()};
  return value;
}

// The paths of the members in `json` that T does not list, at any depth ("slots[2].wieght"). Reading
// ignores them; a tool that checks a document by hand reports them.
template <class T>
std::vector<std::string> UnknownMembers(const Json& json) {
  std::vector<std::string> out;
  record_detail::CollectUnknown<T>(json, std::string(), out);
  return out;
}

// As above, within `limits` (a text past them is refused before any value is built).
template <class T>
Result<T> ParseRecord(std::string_view text, const JsonLimits& limits) {
  JsonParse parse = ParseJson(text, limits);
  if (!parse.value) return MakeError(parse.error);
  T value{};
  Result<void> read = FromJson(*parse.value, value);
  if (!read) return Error{read.ErrorText()};
  return value;
}

template <QueryRecord T>
std::string ToQueryText(const T& record, QueryEncoding encoding = QueryEncoding::Plain) {
  std::string out;
  record_detail::ForEachMember<T>([&](const auto& member) {
    if constexpr (std::remove_cvref_t<decltype(member)>::KIND == MemberKind::Property) {
      out += member.name;
      out += '=';
      record_detail::AppendQueryValue(out, record.*member.pointer, encoding);
      out += '&';
    }
  });
  return out;
}

namespace record_detail {

template <class X>
void AppendQueryValue(std::string& out, const X& value, QueryEncoding encoding) {
  if constexpr (IsOptional<X>::value) {
    if (value) AppendQueryValue(out, *value, encoding);
  } else {
    std::string text;
    if constexpr (std::is_same_v<X, std::string>) {
      if (encoding == QueryEncoding::Plain) {
        out += value;
        return;
      }
      out += FormEncode(value);
      return;
    } else if constexpr (IS_INTEGER<X>) {
      text = std::to_string(value);
    } else if constexpr (std::is_enum_v<X>) {
      text = std::to_string(static_cast<std::underlying_type_t<X>>(value));
    } else {
      text = ScalarText(value);
    }
    // Exponent texts carry a "+", which a form would read as a space.
    out += encoding == QueryEncoding::Form ? FormEncode(text) : text;
  }
}

}  // namespace record_detail

}  // namespace glorvin
