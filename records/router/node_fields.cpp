/*
 * Looks up one member of a JSON object and converts it only if its kind fits; the typed readers
 * all go through memberOf, so a node that is no object behaves like one without the key.
 */
#include "records/router/node_fields.h"

#include <limits>

#include "core/errors.h"

namespace records::router {

// The pointer refers into the given object, so it must not outlive it. A member holding JSON null
// is found, not reported as missing.
const Node* memberOf(const Node& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

const Node& requiredMember(const Node& object, const char* key) {
  const Node* found = memberOf(object, key);
  if (!found) throw ValueError(std::string("key not found: ") + key);
  return *found;
}

std::string textMember(const Node& object, const char* key) {
  const Node* found = memberOf(object, key);
  return found && found->is_string() ? found->get<std::string>() : std::string();
}

UInt256 quantityMember(const Node& object, const char* key) {
  const Node* found = memberOf(object, key);
  if (!found || !found->is_string()) return UInt256();
  return uint256FromHex(found->get_ref<const std::string&>());
}

std::int64_t integerMember(const Node& object, const char* key) {
  const Node* found = memberOf(object, key);
  if (!found || !found->is_number_integer()) return 0;
  // Without this check an unsigned 9223372036854775808 would turn negative in the conversion
  // below.
  if (found->is_number_unsigned() &&
      found->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    return 0;
  return found->get<std::int64_t>();
}

bool booleanMember(const Node& object, const char* key) {
  const Node* found = memberOf(object, key);
  return found && found->is_boolean() && found->get<bool>();
}

}  // namespace records::router
