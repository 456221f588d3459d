// How backend signal records read their event JSON. The signal records declare
// their fields in field tables (core/json/field_table.h) with the codecs below,
// which apply the lenient rules every signal record shares:
//
//   - a text that is absent or not a JSON string is the empty text;
//   - an integer that is absent or not a JSON integer (floats included) is 0;
//   - a float that is absent or not a JSON number is 0 (integers convert);
//   - a boolean that is absent or not true/false is false;
//   - a list that is not a JSON array, or a table that is not a JSON object, is empty;
//   - a value that is not a JSON object counts as an object without keys;
//   - a required key that the object lacks fails the whole decoding with
//     "key not found: <key>".
//
// Records carried inside a signal (messages, communities, tokens...) are read by
// their own codec, which may be stricter; a failure there fails the signal too.
//
//   struct HistoryRequestStartedSignal : Signal { std::int64_t numBatches = 0; };
//   constexpr auto recordFields(Of<HistoryRequestStartedSignal>) {
//     return table<HistoryRequestStartedSignal>(
//         "HistoryRequestStartedSignal", lenient("numBatches", &HistoryRequestStartedSignal::numBatches));
//   }
//   setEventRecord<HistoryRequestStartedSignal>(table, T::HistoryRequestStarted);
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/errors.h"
#include "core/signals/signal.h"
#include "core/json/field_table.h"

namespace signal_records {

// The record machinery, as the signal records use it.
using records::Codec;
using records::field;
using records::JsonReader;
using records::JsonWriter;
using records::kTable;
using records::Mode;
using records::Of;
using records::Record;
using records::table;
using records::TokenKind;

// A required key that the object lacks.
class KeyNotFoundError : public ValueError {
 public:
  explicit KeyNotFoundError(std::string_view key);
  const std::string& key() const { return m_key; }

 private:
  std::string m_key;
};

[[noreturn]] void failKeyNotFound(std::string_view key);

// The value rules, on an open reader; each reads past the value whatever its kind.
std::string readText(JsonReader& in);
void readText(JsonReader& in, std::string& value);
std::int64_t readInteger(JsonReader& in);
double readFloat(JsonReader& in);
bool readBoolean(JsonReader& in);

// The lenient codec of a field or element type.
template <class T, class = void>
struct Lenient;

template <>
struct Lenient<std::string> {
  static void read(JsonReader& in, std::string& value) { readText(in, value); }
  static void write(JsonWriter& out, const std::string& value) { out.string(value); }
};

template <>
struct Lenient<bool> {
  static void read(JsonReader& in, bool& value) { value = readBoolean(in); }
  static void write(JsonWriter& out, bool value) { out.boolean(value); }
};

// Integers of the signal records are signed 64-bit values.
template <>
struct Lenient<std::int64_t> {
  static void read(JsonReader& in, std::int64_t& value) { value = readInteger(in); }
  static void write(JsonWriter& out, std::int64_t value) { out.integer(value); }
};

template <>
struct Lenient<double> {
  static void read(JsonReader& in, double& value) { value = readFloat(in); }
  static void write(JsonWriter& out, double value) { out.number(value); }
};

// Raw JSON values: any value as it stands.
template <>
struct Lenient<nlohmann::ordered_json> : Codec<nlohmann::ordered_json> {};

// Records carried by a signal: read by their own codec.
template <class R>
  requires Record<R>
struct Lenient<R> : Codec<R> {};

// Records held by reference: never a null pointer; the record's codec decides
// what a value that is not an object means.
template <class R>
struct Lenient<std::shared_ptr<R>> {
  static void read(JsonReader& in, std::shared_ptr<R>& value) {
    auto fresh = std::make_shared<R>();
    records::readFresh(in, *fresh);
    value = std::move(fresh);
  }
  static void write(JsonWriter& out, const std::shared_ptr<R>& value) { Codec<std::shared_ptr<R>>::write(out, value); }
};

// Walks the members of an object value, handing each name (valid until the next
// read) to onMember with the reader at the member's value; anything but an object
// is read past as having no members.
template <class F>
void forEachMember(JsonReader& in, F&& onMember) {
  if (in.peek() != TokenKind::Object) {
    in.skipValue();
    return;
  }
  in.beginObject();
  JsonReader::ObjectCursor cursor;
  std::string_view name;
  while (in.nextMember(cursor, name)) onMember(name);
}

// Walks the elements of an array value the same way.
template <class F>
void forEachElement(JsonReader& in, F&& onElement) {
  if (in.peek() != TokenKind::Array) {
    in.skipValue();
    return;
  }
  in.beginArray();
  JsonReader::ArrayCursor cursor;
  while (in.nextElement(cursor)) onElement();
}

// A list whose elements ElementCodec reads; anything but an array is an empty list.
template <class ElementCodec>
struct ListWith {
  template <class V>
  static void read(JsonReader& in, std::vector<V>& value) {
    value.clear();
    forEachElement(in, [&] { ElementCodec::read(in, value.emplace_back()); });
  }
  template <class V>
  static void write(JsonWriter& out, const std::vector<V>& value) {
    out.beginArray();
    for (const auto& element : value) ElementCodec::write(out, element);
    out.endArray();
  }
};

template <class T>
struct Lenient<std::vector<T>> : ListWith<Lenient<T>> {};

// Tables keyed by text: one entry per member of an object; a later member of the
// same name replaces the earlier entry.
template <class V>
struct Lenient<std::map<std::string, V>> {
  static void read(JsonReader& in, std::map<std::string, V>& value) {
    value.clear();
    forEachMember(in, [&](std::string_view name) {
      auto entry = value.insert_or_assign(std::string(name), V{}).first;
      Lenient<V>::read(in, entry->second);
    });
  }
  static void write(JsonWriter& out, const std::map<std::string, V>& value) {
    out.beginObject();
    for (const auto& [key, element] : value) {
      out.key(key);
      Lenient<V>::write(out, element);
    }
    out.endObject();
  }
};

// Marks a field whose key the object must hold.
template <class C>
struct Required : C {};

template <class C>
struct IsRequired : std::false_type {};
template <class C>
struct IsRequired<Required<C>> : std::true_type {};

// Field declarations with the lenient codec of the member's type.
template <class Owner, class M>
constexpr auto lenient(std::string_view key, M Owner::*member) {
  return records::field(key, member, Lenient<M>{});
}
template <class Owner, class M>
constexpr auto required(std::string_view key, M Owner::*member) {
  return records::field(key, member, Required<Lenient<M>>{});
}
// A required field with a codec of its own.
template <class Owner, class M, class C>
constexpr auto required(std::string_view key, M Owner::*member, C) {
  return records::field(key, member, Required<C>{});
}

// Fails with the first of `keys` that the object in `objectText` lacks.
void requireKeys(std::string_view objectText, const std::string_view* keys, std::size_t count);

// A record read by the lenient rules: a value that is not an object leaves every
// field at its default (and so misses every required key). The required keys are
// checked, in field order, before any field is read, so that the first missing one
// is named even when a later field would fail on its own.
//
// A record type may take this codec as its own (an explicit specialisation of
// records::Codec), so that every reader of it follows these rules.
template <Record R>
struct LenientRecordCodec {
  using Fields = records::detail::RecordCodec<R>;

  static constexpr auto kRequired = [] {
    constexpr auto& fields = kTable<R>.fields;
    constexpr std::size_t count = std::apply(
        [](const auto&... f) { return (std::size_t{0} + ... + (IsRequired<typename std::remove_cvref_t<decltype(f)>::CodecType>::value ? 1 : 0)); },
        fields);
    std::array<std::string_view, count> keys{};
    std::size_t n = 0;
    std::apply(
        [&](const auto&... f) {
          ((IsRequired<typename std::remove_cvref_t<decltype(f)>::CodecType>::value ? void(keys[n++] = f.key) : void()), ...);
        },
        fields);
    return keys;
  }();

  static void readFresh(JsonReader& in, R& record) {
    if (in.peek() != TokenKind::Object) {
      in.skipValue();
      if constexpr (!kRequired.empty()) failKeyNotFound(kRequired[0]);
      return;
    }
    if constexpr (kRequired.empty()) {
      Fields::readFresh(in, record);
    } else {
      const std::string_view text = in.readRawText();
      requireKeys(text, kRequired.data(), kRequired.size());
      JsonReader body(text, Mode::Lenient);
      Fields::readFresh(body, record);
    }
  }
  static void read(JsonReader& in, R& record) {
    record = R{};
    readFresh(in, record);
  }
  static void write(JsonWriter& out, const R& record) { Fields::write(out, record); }
};

// The text of one key inside an object value, as a field codec: Holder is a record
// with one text member `text` whose table names the inner key. Anything but an
// object holding that key as a string gives the empty text.
template <Record Holder>
struct NestedText {
  static void read(JsonReader& in, std::string& value) {
    Holder holder;
    LenientRecordCodec<Holder>::readFresh(in, holder);
    value = std::move(holder.text);
  }
  static void write(JsonWriter& out, const std::string& value) {
    Holder holder;
    holder.text = value;
    Codec<Holder>::write(out, holder);
  }
};

// Fails unless only blanks and comments follow the value the reader has just read
// from `text`: a signal is one JSON value and nothing after it.
void requireEndOfText(JsonReader& in, std::string_view text);

// Reads a signal text {"type": ..., "event": ...} to its end and hands the reader,
// placed at the event value, to readEvent. False when the signal has no "event".
//
// This walk is the one pass over a signal's text: it checks the whole text as JSON
// while the event is decoded, so the intake parses nothing beforehand. The envelope
// is read in text order and its first member of a name counts: the first "event" is
// the payload and the intake's type is the first "type" (envelopeTypeOf); a member
// repeated later is read past.
//
// A `typeEnd` other than 0 is where the envelope's first member, its "type", ends, for a
// text that the intake has read that far already (the backend's own form, whose type
// it found as it stands): the walk then starts after that member.
template <class F>
bool readEventOf(std::string_view signalText, F&& readEvent, std::size_t typeEnd = 0) {
  JsonReader in(signalText, Mode::Lenient);
  JsonReader::ObjectCursor cursor;
  if (typeEnd != 0)
    in.resumeObject(typeEnd, cursor);
  else
    in.beginObject();
  std::string_view name;
  bool found = false;
  while (in.nextMember(cursor, name)) {
    if (name == "event" && !found) {
      found = true;
      readEvent(in);
    } else {
      in.skipValue();
    }
  }
  requireEndOfText(in, signalText);
  return found;
}

// The text of the envelope's first top-level "type" member, read without looking
// further than that member; empty when the text is not an object, has no "type"
// member or its first one is not a string. Fails (ReaderError) only when the text
// stops being JSON before the member is found.
std::string envelopeTypeOf(std::string_view signalText);
// The same text without a copy where the text holds it as it stands (the backend's
// own form): then it refers into signalText, otherwise into `unescaped`, which gets
// the text as the reader read it.
std::string_view envelopeTypeIn(std::string_view signalText, std::string& unescaped);
// The backend's own form, looked at alone: the text between `{"type":"` at the start
// and the next quote, not yet checked for escapes or bytes beyond ASCII; none when the
// signal text does not start so or has no further quote. A candidate that is plain
// (core/json/plain_text.h) is the envelope's type as it stands.
std::optional<std::string_view> envelopeTypeCandidate(std::string_view signalText);
// The type text the intake's early skip looks at: the characters between the first
// `"type":"` anywhere in the text and the next quote, found by a plain search that
// knows nothing of the JSON around it (the first one wins, also inside the event);
// empty when there is none. In the backend's own form it is the envelopeTypeCandidate.
std::string_view scannedTypeText(std::string_view signalText);
// envelopeTypeIn, given the candidate that envelopeTypeCandidate found in signalText.
std::string_view envelopeTypeIn(std::string_view signalText, std::optional<std::string_view> candidate,
                                std::string& unescaped);

// Checks that the text is one JSON value by the reader's rules, nothing after it;
// fails with the reader's error where it is not.
void checkSignalText(std::string_view signalText);

// The decoder of a record whose fields all come from the event value, which the
// signal must have.
//
// Its form for a text read up to the end of its type member (SignalDecoderAfterType)
// goes on from there.
template <Record R>
[[gnu::always_inline]] inline std::shared_ptr<Signal> decodeEventRecordFrom(SignalType type,
                                                                            std::string_view signalText,
                                                                            std::size_t typeEnd) {
  auto record = std::make_shared<R>();
  record->signalType = type;
  if (!readEventOf(signalText, [&](JsonReader& in) { LenientRecordCodec<R>::readFresh(in, *record); }, typeEnd))
    failKeyNotFound("event");
  return record;
}
template <Record R>
std::shared_ptr<Signal> decodeEventRecord(SignalType type, std::string_view signalText) {
  return decodeEventRecordFrom<R>(type, signalText, 0);
}
template <Record R>
std::shared_ptr<Signal> decodeEventRecordAfterType(SignalType type, std::string_view signalText,
                                                   std::size_t typeEnd) {
  return decodeEventRecordFrom<R>(type, signalText, typeEnd);
}

}  // namespace signal_records
