// How the decoders of backend signals read a signal text. They use the records'
// field tables, with reading rules of their own: a member of the wrong kind reads
// as its field's default instead of failing, a member the decoder cannot do
// without is marked Required and its absence fails the decode with
// "key not found: " followed by its name, and the envelope's "event" member is
// reached by pulling through the text, without a tree.
//
//   struct FooSignal : Signal {
//     std::string name;
//     bool ok = false;
//   };
//   constexpr auto recordFields(records::Of<FooSignal>) {
//     return records::table<FooSignal>("FooSignal",
//         records::field("name", &FooSignal::name, Required<LooseText>{}),
//         records::field("ok", &FooSignal::ok, LooseBool{}));
//   }
//   auto record = std::make_shared<FooSignal>(type);
//   readRequiredEvent(text, [&](records::JsonReader& in) { readFields(in, *record); });
#pragma once

#include "core/errors.h"
#include "records/json/field_table.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace records::signal_records {

// The error of a member that must be there.
[[noreturn]] void throwKeyNotFound(std::string_view key);

// A text member; any other kind reads as the empty text.
struct LooseText {
  static void read(JsonReader& in, std::string& value);
  static void write(JsonWriter& out, const std::string& value) { out.string(value); }
};

// A boolean member; any other kind reads as false.
struct LooseBool {
  static void read(JsonReader& in, bool& value);
  static void write(JsonWriter& out, bool value) { out.boolean(value); }
};

// An integer member; any other kind, a real number such as 12.0 included, and an
// integer outside the 64-bit signed range read as 0.
std::int64_t readLooseInt64(JsonReader& in);
struct LooseInt {
  static void read(JsonReader& in, std::int64_t& value) { value = readLooseInt64(in); }
  static void write(JsonWriter& out, std::int64_t value) { out.integer(value); }
};

// A list of texts from an array, an element of another kind giving the empty
// text; a value that is not an array gives the empty list.
struct LooseTextList {
  static void read(JsonReader& in, std::vector<std::string>& value);
  static void write(JsonWriter& out, const std::vector<std::string>& value);
};

// Marks a field whose member must be present; reading is C's.
template <class C>
struct Required : C {};

template <class C>
inline constexpr bool kIsRequired = false;
template <class C>
inline constexpr bool kIsRequired<Required<C>> = true;

// Reads an object's members into the record's fields by its field table; members
// the table does not name are skipped. A value that is not an object fails; a
// Required field whose member is absent fails with "key not found: " + its key,
// the first one in table order.
template <class R>
void readFields(JsonReader& in, R& record) {
  constexpr auto& fields = kTable<R>.fields;
  constexpr std::size_t kCount = std::tuple_size_v<std::remove_cvref_t<decltype(fields)>>;
  static_assert(kCount <= 64, "a signal record reads at most 64 members");
  std::uint64_t seen = 0;
  in.beginObject();
  JsonReader::ObjectCursor cursor;
  std::string_view name;
  while (in.nextMember(cursor, name)) {
    bool matched = false;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      (void)((std::get<I>(fields).key == name
                  ? (std::remove_cvref_t<decltype(std::get<I>(fields))>::CodecType::read(
                         in, record.*(std::get<I>(fields).member)),
                     seen |= std::uint64_t{1} << I, matched = true)
                  : false) ||
             ...);
    }(std::make_index_sequence<kCount>{});
    if (!matched) in.skipValue();
  }
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (void)(((kIsRequired<typename std::remove_cvref_t<decltype(std::get<I>(fields))>::CodecType> &&
             !(seen & (std::uint64_t{1} << I)))
                ? (throwKeyNotFound(std::get<I>(fields).key), true)
                : false) ||
           ...);
  }(std::make_index_sequence<kCount>{});
}

// A nested record read by readFields; the value must be an object.
struct Fields {
  template <class R>
  static void read(JsonReader& in, R& value) {
    value = R{};
    readFields(in, value);
  }
  template <class R>
  static void write(JsonWriter& out, const R& value) {
    records::write(out, value);
  }
};

// A nested record read by readFields when the value is an object; any other kind
// leaves the record at its defaults.
struct LooseFields {
  template <class R>
  static void read(JsonReader& in, R& value) {
    value = R{};
    if (in.peek() == TokenKind::Object)
      readFields(in, value);
    else
      in.skipValue();
  }
  template <class R>
  static void write(JsonWriter& out, const R& value) {
    records::write(out, value);
  }
};

// Calls readEvent(reader) on the value of each top-level "event" member of the
// signal text (a later one replaces what an earlier one set, so readers reset
// what they fill); says whether there was one. Other members are skipped.
template <class F>
bool readEvent(std::string_view signalText, F&& readEvent) {
  JsonReader in(signalText, Mode::Lenient);
  in.beginObject();
  JsonReader::ObjectCursor cursor;
  std::string_view name;
  bool found = false;
  while (in.nextMember(cursor, name)) {
    if (name == "event") {
      readEvent(in);
      found = true;
    } else {
      in.skipValue();
    }
  }
  return found;
}

// The same for decoders that cannot do without the event.
template <class F>
void readRequiredEvent(std::string_view signalText, F&& read) {
  if (!readEvent(signalText, std::forward<F>(read))) throwKeyNotFound("event");
}

}  // namespace records::signal_records
