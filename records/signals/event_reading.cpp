#include "records/signals/event_reading.h"

#include <charconv>

namespace records::signal_records {

void throwKeyNotFound(std::string_view key) { throw ValueError(std::string("key not found: ").append(key)); }

void LooseText::read(JsonReader& in, std::string& value) {
  if (in.peek() == TokenKind::String) {
    in.readString(value);
  } else {
    value.clear();
    in.skipValue();
  }
}

void LooseBool::read(JsonReader& in, bool& value) {
  if (in.peek() == TokenKind::Boolean) {
    value = in.readBool();
  } else {
    value = false;
    in.skipValue();
  }
}

std::int64_t readLooseInt64(JsonReader& in) {
  const TokenKind kind = in.peek();
  if (kind != TokenKind::Number && kind != TokenKind::NegativeNumber) {
    in.skipValue();
    return 0;
  }
  std::string_view text = in.readRawText();
  if (text.find_first_of(".eE") != std::string_view::npos) return 0;
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

void LooseTextList::read(JsonReader& in, std::vector<std::string>& value) {
  value.clear();
  if (in.peek() != TokenKind::Array) {
    in.skipValue();
    return;
  }
  in.beginArray();
  JsonReader::ArrayCursor cursor;
  while (in.nextElement(cursor)) LooseText::read(in, value.emplace_back());
}

void LooseTextList::write(JsonWriter& out, const std::vector<std::string>& value) {
  out.beginArray();
  for (const std::string& text : value) out.string(text);
  out.endArray();
}

}  // namespace records::signal_records
