/*
 * Walks a JSON list through the reader and hands each element's text to the callback, as a view
 * into the reader's input rather than a copy.
 */
#include "core/json/element_texts.h"

#include <nlohmann/json.hpp>

namespace records {

std::string readElementTexts(JsonReader& in, const std::function<void(std::string_view element)>& take) {
  if (in.readNullIf()) return {};
  if (in.peek() != TokenKind::Array) {
    nlohmann::ordered_json other;
    in.readRaw(other);
    return other.type_name();
  }
  in.beginArray();
  JsonReader::ArrayCursor cursor;
  while (in.nextElement(cursor)) take(in.readRawText());
  return {};
}

}  // namespace records
