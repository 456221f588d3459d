/*
 * Answers whether a card is paired by reading the pairing file afresh on each check.
 * hasQuilletPairing deals with the disk and hands the whole text to pairingTextHasEntry, which
 * finds the card's entry with getFieldIgnoringCase and judges it with isValidPairingEntry. Nothing
 * is kept between checks, so a pairing the library has just written counts at the next one.
 */
#include "services/quillet/pairing_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "core/config/process_state.h"
#include "core/json/json_tree.h"

namespace quillet {

namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  return true;
}

}  // namespace

// The pointer leads into `object` and is good only while that tree lives.
const nlohmann::ordered_json* getFieldIgnoringCase(const nlohmann::ordered_json& object, std::string_view name) {
  if (name.empty() || !object.is_object()) return nullptr;
  // An exact name wins over an earlier near match: in {"AB":..,"ab":..}, "ab" finds the second
  // member.
  if (const auto exact = object.find(std::string(name)); exact != object.end()) return &*exact;
  for (auto it = object.begin(); it != object.end(); ++it)
    if (equalIgnoringAsciiCase(it.key(), name)) return &*it;
  return nullptr;
}

bool isValidPairingEntry(const nlohmann::ordered_json* entry) {
  if (!entry || !entry->is_object()) return false;
  const auto key = entry->find("key");
  const auto index = entry->find("index");
  if (key == entry->end() || !key->is_string() || key->get<std::string>().empty()) return false;
  if (index == entry->end() || !index->is_number_integer()) return false;
  // Unsigned is tested first because an index above the signed 64-bit maximum would read as
  // negative; 1.0 was refused above as no integer.
  return index->is_number_unsigned() || index->get<std::int64_t>() >= 0;
}

bool pairingTextHasEntry(std::string_view fileText, const std::string& instanceUid) {
  if (instanceUid.empty() || fileText.empty()) return false;
  const nlohmann::ordered_json root = records::treeOrDiscarded(fileText);
  if (root.is_discarded() || !root.is_object()) return false;
  return isValidPairingEntry(getFieldIgnoringCase(root, instanceUid));
}

bool hasQuilletPairing(const std::string& instanceUid) {
  if (instanceUid.empty()) return false;
  const std::filesystem::path path = startup::folders().quilletPairingsPath;
  std::error_code error;
  // With the error code given, a path that cannot be examined yields false instead of an
  // exception.
  if (!std::filesystem::is_regular_file(path, error)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return false;
  return pairingTextHasEntry(text.str(), instanceUid);
}

}  // namespace quillet
