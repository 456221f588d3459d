#include "modules/profile_section/profile/identity_changes.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>

#include "core/errors.h"

namespace profile_section::profile {

namespace {

// Member order means nothing here, and a map keeps a huge object quick to read.
using json = nlohmann::json;

const json* present(const json& object, const char* key) {
  const auto found = object.find(key);
  return found == object.end() || found->is_null() ? nullptr : &*found;
}

// The member's text when it is a JSON string, else the empty text.
std::string text(const json& object, const char* key) {
  const json* value = present(object, key);
  return value && value->is_string() ? value->get<std::string>() : std::string();
}

// The member's value when it is a JSON integer that fits, else 0.
std::int64_t integer(const json& object, const char* key) {
  const json* value = present(object, key);
  if (!value || !value->is_number_integer()) return 0;
  if (value->is_number_unsigned() && value->get<std::uint64_t>() > std::uint64_t(INT64_MAX)) return 0;
  return value->get<std::int64_t>();
}

}  // namespace

bool IdentityImageCrop::hasSource() const {
  return std::any_of(source.begin(), source.end(), [](char c) {
    return c != ' ' && c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r';
  });
}

ProfileIdentityChanges decodeProfileIdentityChanges(std::string_view input) {
  const json root = json::parse(input, nullptr, false);
  if (root.is_discarded()) throw ValueError("the identity changes are not JSON");
  ProfileIdentityChanges changes;
  if (!root.is_object()) return changes;
  if (present(root, "displayName")) changes.displayName = text(root, "displayName");
  if (present(root, "bio")) changes.bio = text(root, "bio");
  if (const json* image = present(root, "image")) {
    IdentityImageCrop crop;
    if (image->is_object()) {
      crop.source = text(*image, "source");
      crop.aX = integer(*image, "aX");
      crop.aY = integer(*image, "aY");
      crop.bX = integer(*image, "bX");
      crop.bY = integer(*image, "bY");
    }
    changes.image = crop;
  }
  return changes;
}

}  // namespace profile_section::profile
