/*
 * Turns the JSON text of a finished background task into a typed record, in two ways. The strict
 * readers go through one shared check that throws on a text that is no object or that carries an
 * error. The lenient ones swallow parse failures and ignore the error member, so a caller can
 * still learn which name a failed task was about. Both take members through the same small
 * helpers, which give a default instead of failing on a missing or mistyped value.
 */
#include "services/ens/task_results.h"

#include <exception>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "core/utils/hex.h"

namespace ens {

namespace {

using Json = nlohmann::ordered_json;
using namespace records::ens;

// The result as an object; the failures every slot shares.
Json resultObject(std::string_view response) {
  Json tree = records::treeFromText(response);
  if (!tree.is_object()) throw ValueError("expected response is not a json object");
  // The mere presence of the member counts: {"error": null} fails too, with an empty message.
  if (const auto error = tree.find("error"); error != tree.end())
    throw ValueError(error->is_string() ? error->get<std::string>() : std::string());
  return tree;
}

std::string textOf(const Json& tree, const char* key) {
  const auto it = tree.find(key);
  return it != tree.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A JSON integer that fits 64 signed bits; 0 otherwise.
std::int64_t integerOf(const Json& tree, const char* key) {
  const auto it = tree.find(key);
  if (it == tree.end()) return 0;
  // Checked first because the library also reports unsigned numbers as integers, and reading a
  // large one as signed would wrap to a negative. So 9223372036854775808, one past the signed
  // maximum, gives 0.
  if (it->is_number_unsigned()) {
    const auto value = it->get<std::uint64_t>();
    return value <= std::uint64_t(std::numeric_limits<std::int64_t>::max()) ? std::int64_t(value) : 0;
  }
  // A number with a fraction, such as 1.5, is no integer and gives 0.
  return it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

bool flagOf(const Json& tree, const char* key) {
  const auto it = tree.find(key);
  return it != tree.end() && it->is_boolean() && it->get<bool>();
}

// The text as a JSON object, or null for any other text; never fails.
Json objectOrNull(std::string_view response) {
  try {
    Json tree = records::treeFromText(response);
    return tree.is_object() ? tree : Json();
  } catch (const std::exception&) {
    return Json();
  }
}

}  // namespace

// Builds the value digit by digit: "0x1_F" loses its prefix, takes 1, skips the underscore, then
// gives 1 * 16 + 15 = 31. With 17 digits, "0x10000000000000005" keeps only 5.
std::optional<std::uint64_t> readHexExpiry(std::string_view text) {
  if (text.starts_with("0x") || text.starts_with("0X"))
    text.remove_prefix(2);
  else if (text.starts_with('#'))
    text.remove_prefix(1);
  std::uint64_t value = 0;
  bool digits = false;
  for (const char c : text) {
    if (c == '_') continue;
    const int digit = hexDigitValue(c);
    if (digit < 0) return std::nullopt;
    // Shifting drops the high bits: the low 64 bits are what is kept.
    value = (value << 4) | std::uint64_t(digit);
    digits = true;
  }
  // A bare prefix, an empty text or underscores alone reach this point without a digit; without
  // the flag they would pass for 0.
  if (!digits) return std::nullopt;
  return value;
}

EnsUsernameAvailabilityArgs readAvailabilityResult(std::string_view response) {
  const Json tree = resultObject(response);
  EnsUsernameAvailabilityArgs args;
  args.availabilityStatus = textOf(tree, "availability");
  args.ownerAddress = textOf(tree, "ownerAddress");
  args.ensUsername = textOf(tree, "ensUsername");
  return args;
}

std::string availabilityNameOf(std::string_view response) {
  const Json tree = objectOrNull(response);
  return tree.is_object() ? textOf(tree, "ensUsername") : std::string();
}

EnsUsernameDetailsArgs readDetailsResult(std::string_view response) {
  const Json tree = resultObject(response);
  EnsUsernameDetailsArgs args;
  args.chainId = integerOf(tree, "chainId");
  args.ensUsername = textOf(tree, "ensUsername");
  args.address = textOf(tree, "address");
  args.pubkey = textOf(tree, "pubkey");
  args.isVeltrix = flagOf(tree, "isVeltrix");
  args.expirationTime = integerOf(tree, "expirationTime");
  return args;
}

// Leaves address, key and expiry at their defaults, as the task does not send them along with an
// error.
EnsUsernameDetailsArgs detailsNameOf(std::string_view response) {
  const Json tree = objectOrNull(response);
  EnsUsernameDetailsArgs args;
  if (!tree.is_object()) return args;
  args.chainId = integerOf(tree, "chainId");
  args.ensUsername = textOf(tree, "ensUsername");
  args.isVeltrix = flagOf(tree, "isVeltrix");
  return args;
}

EnsRegisteredAddressArgs readRegisteredAddressResult(std::string_view response) {
  const Json tree = resultObject(response);
  EnsRegisteredAddressArgs args;
  args.address = textOf(tree, "registeredAddress");
  return args;
}

}  // namespace ens
