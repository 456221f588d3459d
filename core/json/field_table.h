// Records declare their JSON fields once, in a field table next to the struct, and
// get their reader and writer from it:
//
//   struct RpcError {
//     std::int64_t code = 0;
//     std::string message;
//   };
//   constexpr auto recordFields(records::Of<RpcError>) {
//     return records::table<RpcError>("RpcError:ObjectType",
//                                     records::field("code", &RpcError::code),
//                                     records::field("message", &RpcError::message));
//   }
//
//   auto error = records::fromJson<std::shared_ptr<RpcError>>(text, records::Mode::Strict);
//   std::string text = records::toJson(*error);
//
// The table's name is the record's type name: unexpected-field errors quote it and
// writers with type tags on put it under "$type". A record that extends another
// starts its table with records::extends<Base>: the base fields are looked up first
// and written last. Enums with a text table travel as text (core/utils/enum_text.h,
// plus `static constexpr std::string_view kName` in the table). A field may name its own codec as a third argument
// (records::field("type", &Item::type, records::AsNumber{})), and may note in a flag
// of the record that its member was there
// (records::field("result", &Reply::result).notingPresence(&Reply::hasResult)).
//
// Reading follows the shared record rules: members are matched byte for byte,
// looked up from the field after the previous match, absent members keep their
// defaults, a repeated member replaces the earlier value whole, and unknown members
// are skipped under lenient reading and rejected under strict reading.
#pragma once

#include <charconv>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/utils/enum_text.h"
#include "core/json/json_reader.h"
#include "core/json/json_writer.h"

namespace records {

// The tag through which argument-dependent lookup finds a record's field table.
template <class T>
struct Of {};

// How a value of type T is read and written: static read(JsonReader&, T&) and
// write(JsonWriter&, const T&); optionally readFresh(JsonReader&, T&) for a value
// that is known to be default-constructed (it may skip resetting it first).
template <class T, class = void>
struct Codec;

template <class Owner, class M, class C>
struct Field {
  using Member = M;
  using CodecType = C;
  std::string_view key;
  M Owner::*member;
  int level = 0;
  // Set to true when the member was read; for fields whose default cannot tell
  // "absent" from a value that was sent (a raw null).
  bool Owner::*seen = nullptr;

  constexpr Field notingPresence(bool Owner::*flag) const {
    Field copy = *this;
    copy.seen = flag;
    return copy;
  }
};

template <class Owner, class M>
constexpr Field<Owner, M, Codec<M>> field(std::string_view key, M Owner::*member) {
  return {key, member};
}

template <class Owner, class M, class C>
constexpr Field<Owner, M, C> field(std::string_view key, M Owner::*member, C) {
  return {key, member};
}

template <class R, class Fields>
struct Table {
  std::string_view name;
  Fields fields;
  int levels = 1;
};

template <class Base>
struct Extends {};
template <class Base>
inline constexpr Extends<Base> extends{};

template <class T>
concept Record = requires { recordFields(Of<T>{}); };

template <Record R>
inline constexpr auto kTable = recordFields(Of<R>{});

template <class T>
struct IsExtends : std::false_type {};
template <class B>
struct IsExtends<Extends<B>> : std::true_type {};

template <class R, class... F>
  requires(!(IsExtends<F>::value || ...))
constexpr auto table(std::string_view name, F... fields) {
  return Table<R, std::tuple<F...>>{name, std::tuple<F...>{fields...}, 1};
}

template <class R, class Base, class... F>
constexpr auto table(std::string_view name, Extends<Base>, F... fields) {
  constexpr auto& base = kTable<Base>;
  auto own = std::tuple<F...>{fields...};
  std::apply([&](auto&... f) { ((f.level = base.levels), ...); }, own);
  auto all = std::tuple_cat(base.fields, own);
  return Table<R, decltype(all)>{name, all, base.levels + 1};
}

// Reads into a default-constructed value.
template <class T>
void readFresh(JsonReader& in, T& value) {
  if constexpr (requires { Codec<T>::readFresh(in, value); })
    Codec<T>::readFresh(in, value);
  else
    Codec<T>::read(in, value);
}

// Reading and writing one value on an open reader or writer.
template <class T>
void read(JsonReader& in, T& value) {
  Codec<T>::read(in, value);
}
template <class T>
void write(JsonWriter& out, const T& value) {
  Codec<T>::write(out, value);
}

namespace detail {

template <class R>
struct RecordCodec {
  static constexpr auto& kT = kTable<R>;
  static constexpr std::size_t kSize = std::tuple_size_v<std::remove_cvref_t<decltype(kT.fields)>>;
  using ReadFn = void (*)(JsonReader&, R&);
  using WriteFn = void (*)(JsonWriter&, const R&);

  template <std::size_t I>
  static void readField(JsonReader& in, R& record) {
    constexpr auto& f = std::get<I>(kT.fields);
    std::remove_cvref_t<decltype(f)>::CodecType::read(in, record.*(f.member));
    if constexpr (f.seen != nullptr) record.*(f.seen) = true;
  }

  template <std::size_t I>
  static void writeField(JsonWriter& out, const R& record) {
    constexpr auto& f = std::get<I>(kT.fields);
    out.key(f.key);
    std::remove_cvref_t<decltype(f)>::CodecType::write(out, record.*(f.member));
  }

  template <std::size_t... I>
  static constexpr auto keys(std::index_sequence<I...>) {
    return std::array<std::string_view, kSize>{std::get<I>(kT.fields).key...};
  }
  template <std::size_t... I>
  static constexpr auto readers(std::index_sequence<I...>) {
    return std::array<ReadFn, kSize>{&readField<I>...};
  }
  // Writing order: the most derived level's fields first, the base level's last.
  template <std::size_t... I>
  static constexpr auto writers(std::index_sequence<I...>) {
    const std::array<WriteFn, kSize> all{&writeField<I>...};
    const std::array<int, kSize> levels{std::get<I>(kT.fields).level...};
    std::array<WriteFn, kSize> ordered{};
    std::size_t n = 0;
    for (int level = kT.levels - 1; level >= 0; --level)
      for (std::size_t i = 0; i < kSize; ++i)
        if (levels[i] == level) ordered[n++] = all[i];
    return ordered;
  }

  static constexpr auto kKeys = keys(std::make_index_sequence<kSize>{});
  static constexpr auto kReaders = readers(std::make_index_sequence<kSize>{});
  static constexpr auto kWriters = writers(std::make_index_sequence<kSize>{});

  // Looks from the field after the previous match, then from the first field.
  static int find(std::string_view name, std::size_t& start) {
    for (std::size_t i = start; i < kSize; ++i) {
      if (kKeys[i] == name) {
        start = i + 1;
        return static_cast<int>(i);
      }
    }
    for (std::size_t i = 0; i < start; ++i)
      if (kKeys[i] == name) return static_cast<int>(i);
    return -1;
  }

  static void readFresh(JsonReader& in, R& record) {
    in.beginObject();
    JsonReader::ObjectCursor cursor;
    std::string_view name;
    std::size_t start = 0;
    while (in.nextMember(cursor, name)) {
      const int index = find(name, start);
      if (index >= 0)
        kReaders[static_cast<std::size_t>(index)](in, record);
      else if (in.lenient())
        in.skipValue();
      else
        in.failUnexpectedField(name, kT.name);
    }
  }

  static void read(JsonReader& in, R& record) {
    record = R{};
    readFresh(in, record);
  }

  static void write(JsonWriter& out, const R& record) {
    out.beginObject();
    if (out.typeTags()) {
      out.key("$type");
      out.string(kT.name);
    }
    for (WriteFn writeOne : kWriters) writeOne(out, record);
    out.endObject();
  }
};

template <class T>
void readSigned(JsonReader& in, T& value) {
  const std::int64_t wide = in.readInt64();
  if (wide < std::numeric_limits<T>::min() || wide > std::numeric_limits<T>::max()) {
    const bool negative = wide < 0;
    in.failIntegerOverflow(negative ? 0 - static_cast<std::uint64_t>(wide) : static_cast<std::uint64_t>(wide),
                           negative);
  }
  value = static_cast<T>(wide);
}

template <class T>
void readUnsigned(JsonReader& in, T& value) {
  const std::uint64_t wide = in.readUInt64();
  if (wide > std::numeric_limits<T>::max()) in.failIntegerOverflow(wide, false);
  value = static_cast<T>(wide);
}

template <class K>
K keyFromName(JsonReader& in, std::string_view name) {
  if constexpr (std::is_same_v<K, std::string>) {
    return std::string(name);
  } else {
    K key{};
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), key);
    if (error != std::errc() || end != name.data() + name.size()) in.fail("number expected");
    return key;
  }
}

}  // namespace detail

template <class R>
  requires Record<R>
struct Codec<R> : detail::RecordCodec<R> {};

template <>
struct Codec<std::string> {
  static void read(JsonReader& in, std::string& value) { in.readString(value); }
  static void write(JsonWriter& out, const std::string& value) { out.string(value); }
};

template <>
struct Codec<bool> {
  static void read(JsonReader& in, bool& value) { value = in.readBool(); }
  static void write(JsonWriter& out, bool value) { out.boolean(value); }
};

template <class T>
  requires(std::is_integral_v<T> && std::is_signed_v<T> && !std::is_same_v<T, char>)
struct Codec<T> {
  static void read(JsonReader& in, T& value) { detail::readSigned(in, value); }
  static void write(JsonWriter& out, T value) { out.integer(value); }
};

template <class T>
  requires(std::is_integral_v<T> && std::is_unsigned_v<T> && !std::is_same_v<T, bool>)
struct Codec<T> {
  static void read(JsonReader& in, T& value) { detail::readUnsigned(in, value); }
  static void write(JsonWriter& out, T value) { out.unsignedInteger(value); }
};

template <class T>
  requires std::is_floating_point_v<T>
struct Codec<T> {
  static void read(JsonReader& in, T& value) { value = static_cast<T>(in.readDouble()); }
  static void write(JsonWriter& out, T value) { out.number(static_cast<double>(value)); }
};

// Enums with a text table (EnumTexts<E>, see core/utils/enum_text.h) travel as their
// text, compared byte for byte; the table's kName is the enum's name in the failure
// "Invalid value for '<kName>'".
template <::TextEnum E>
struct Codec<E> {
  static void read(JsonReader& in, E& value) {
    if (in.peek() != TokenKind::String) in.failUnexpectedToken(TokenKind::String);
    const std::string_view text = in.readText();
    const auto& texts = EnumTexts<E>::kTexts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (texts[i] == text) {
        value = static_cast<E>(static_cast<int>(i) + enum_detail::firstValue<E>());
        return;
      }
    }
    in.fail(std::string("Invalid value for '").append(EnumTexts<E>::kName).append("'"));
  }
  static void write(JsonWriter& out, E value) { out.string(::enumText(value)); }
};

// Enums without one, and any enum field declared with records::AsNumber, travel as
// their number.
struct AsNumber {
  template <class E>
  static void read(JsonReader& in, E& value) {
    std::underlying_type_t<E> number{};
    Codec<std::underlying_type_t<E>>::read(in, number);
    value = static_cast<E>(number);
  }
  template <class E>
  static void write(JsonWriter& out, E value) {
    Codec<std::underlying_type_t<E>>::write(out, static_cast<std::underlying_type_t<E>>(value));
  }
};

template <class E>
  requires(std::is_enum_v<E> && !::TextEnum<E>)
struct Codec<E> : AsNumber {};

// Null, or the value.
template <class T>
struct Codec<std::optional<T>> {
  static void read(JsonReader& in, std::optional<T>& value) {
    if (in.readNullIf()) {
      value.reset();
      return;
    }
    value.emplace();
    readFresh(in, *value);
  }
  static void write(JsonWriter& out, const std::optional<T>& value) {
    if (value)
      Codec<T>::write(out, *value);
    else
      out.null();
  }
};

// Records held by reference: null is an absent record.
template <class T>
struct Codec<std::shared_ptr<T>> {
  static void read(JsonReader& in, std::shared_ptr<T>& value) {
    if (in.readNullIf()) {
      value.reset();
      return;
    }
    auto fresh = std::make_shared<T>();
    readFresh(in, *fresh);
    value = std::move(fresh);
  }
  static void write(JsonWriter& out, const std::shared_ptr<T>& value) {
    if (value)
      Codec<T>::write(out, *value);
    else
      out.null();
  }
};

// Lists: the read list replaces the field's list.
template <class T>
struct Codec<std::vector<T>> {
  static void read(JsonReader& in, std::vector<T>& value) {
    value.clear();
    readFresh(in, value);
  }
  static void readFresh(JsonReader& in, std::vector<T>& value) {
    in.beginArray();
    JsonReader::ArrayCursor cursor;
    while (in.nextElement(cursor)) {
      if constexpr (std::is_same_v<T, bool>) {
        value.push_back(in.readBool());
      } else {
        value.emplace_back();
        records::readFresh(in, value.back());
      }
    }
  }
  static void write(JsonWriter& out, const std::vector<T>& value) {
    out.beginArray();
    for (const auto& element : value) Codec<T>::write(out, element);
    out.endArray();
  }
};

// Tables keyed by text or by integer: an object whose member names are the keys
// (integers in decimal), in the table's order.
template <class K, class V>
  requires(std::is_same_v<K, std::string> || std::is_integral_v<K>)
struct Codec<std::map<K, V>> {
  static void read(JsonReader& in, std::map<K, V>& value) {
    value.clear();
    in.beginObject();
    JsonReader::ObjectCursor cursor;
    std::string_view name;
    while (in.nextMember(cursor, name)) {
      K key = detail::keyFromName<K>(in, name);
      V element{};
      records::readFresh(in, element);
      value.insert_or_assign(std::move(key), std::move(element));
    }
  }
  static void write(JsonWriter& out, const std::map<K, V>& value) {
    out.beginObject();
    for (const auto& [key, element] : value) {
      if constexpr (std::is_same_v<K, std::string>)
        out.key(key);
      else
        out.key(std::to_string(key));
      Codec<V>::write(out, element);
    }
    out.endObject();
  }
};

// Raw JSON values: any value as a tree (null is a null node).
template <>
struct Codec<nlohmann::ordered_json> {
  static void read(JsonReader& in, nlohmann::ordered_json& value) { in.readRaw(value); }
  static void write(JsonWriter& out, const nlohmann::ordered_json& value) { out.raw(value); }
};

// A tree as compact text, the way the writer writes raw values.
std::string compactText(const nlohmann::ordered_json& tree);

// Decodes one value from a text; text after it is not looked at. Raises ReaderError.
template <class T>
T fromJson(std::string_view text, Mode mode = Mode::Lenient) {
  JsonReader in(text, mode);
  T value{};
  readFresh(in, value);
  return value;
}

// Decodes from a tree the caller already holds, with the same rules as from its text.
template <class T>
T fromTree(const nlohmann::ordered_json& tree, Mode mode = Mode::Lenient) {
  return fromJson<T>(std::string_view(compactText(tree)), mode);
}

// Appends the value's compact JSON text.
template <class T>
void appendJson(std::string& out, const T& value, TypeTags tags = TypeTags::Off) {
  JsonWriter writer(out, tags);
  Codec<T>::write(writer, value);
}

template <class T>
std::string toJson(const T& value, TypeTags tags = TypeTags::Off) {
  std::string out;
  appendJson(out, value, tags);
  return out;
}

}  // namespace records
