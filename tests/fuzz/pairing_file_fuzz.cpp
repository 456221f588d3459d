// The card library's pairing file as the program reads it: any text gives an answer
// without an escaping error, and a pairing found is one whose entry holds a
// non-empty key and an index of 0 or more, under a name equal to the asked UID when
// ASCII letters are compared regardless of case.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/json/json_tree.h"
#include "record_checks.h"
#include "services/quillet/pairing_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The asked UID is the first member's name when there is one, in upper case, so
  // that the case folding is walked; else a fixed UID.
  const nlohmann::ordered_json root = records::treeOrDiscarded(text);
  std::string uid = "ABCDEF";
  if (!root.is_discarded() && root.is_object() && !root.empty()) {
    uid = root.begin().key();
    for (char& c : uid)
      if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  }
  const bool paired = quillet::pairingTextHasEntry(text, uid);
  if (!paired) return 0;
  const nlohmann::ordered_json* entry = quillet::getFieldIgnoringCase(root, uid);
  if (!entry || !quillet::isValidPairingEntry(entry)) fuzz::broken("a pairing without a valid entry", uid);
  if ((*entry)["key"].get<std::string>().empty()) fuzz::broken("a pairing with an empty key", uid);
  return 0;
}
