/*
 * Turns the text of a format answer into a lookup table, so that callers never handle the JSON
 * themselves. readCurrencyFormats checks the outer shape and gives up on a mismatch; formatOf is
 * lenient and leaves a default wherever a member is missing or of the wrong type.
 */
#include "services/currency/currency_formats.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>

#include "core/json/json_tree.h"

namespace currency {

namespace {

using nlohmann::ordered_json;
using records::wallet::CurrencyFormatDto;

// An entry that is no object still yields a default format, so its key does get a row.
CurrencyFormatDto formatOf(const ordered_json& entry) {
  CurrencyFormatDto format;
  if (!entry.is_object()) return format;
  const auto text = [&](const char* name) {
    const auto it = entry.find(name);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  format.key = text("key");
  format.symbol = text("symbol");
  // An integer beyond the signed range is no count of decimals.
  if (const auto it = entry.find("displayDecimals"); it != entry.end() && it->is_number_integer())
    format.displayDecimals =
        it->is_number_unsigned() && it->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max())
            ? 0
            : it->get<std::int64_t>();
  // A non-boolean such as 1 or "true" counts as false.
  if (const auto it = entry.find("stripTrailingZeroes"); it != entry.end())
    format.stripTrailingZeroes = it->is_boolean() && it->get<bool>();
  return format;
}

}  // namespace

std::optional<CurrencyFormatTable> readCurrencyFormats(std::string_view answerText) {
  const ordered_json answer = records::treeFromText(answerText);
  if (!answer.is_object()) return std::nullopt;
  const auto formats = answer.find("formats");
  if (formats == answer.end() || !formats->is_object()) return std::nullopt;
  CurrencyFormatTable table;
  table.reserve(64);
  // Rows are filed under the member name; the entry's own "key" text may differ and plays no part
  // in lookups.
  for (const auto& [key, entry] : formats->items()) table.insert_or_assign(key, formatOf(entry));
  return table;
}

}  // namespace currency
