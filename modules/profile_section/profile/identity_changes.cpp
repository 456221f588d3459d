#include "modules/profile_section/profile/identity_changes.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

#include "core/errors.h"

namespace profile_section::profile {

namespace {

// Member order means nothing here, and a map keeps a huge object quick to read.
using json = nlohmann::json;

const json* present(const json& object, const char* key) {
  const auto found = object.find(key);
  return found == object.end() || found->is_null() ? nullptr : &*found;
}

std::string text(const json& object, const char* key) {
  const json* value = present(object, key);
  if (!value) return {};
  if (!value->is_string()) throw ValueError(std::string("\"") + key + "\" is not a text");
  return value->get<std::string>();
}

std::int64_t integer(const json& object, const char* key) {
  const json* value = present(object, key);
  if (!value) return 0;
  if (!value->is_number_integer()) throw ValueError(std::string("\"") + key + "\" is not an integer");
  if (value->is_number_unsigned() && value->get<std::uint64_t>() > std::uint64_t(INT64_MAX))
    throw ValueError(std::string("\"") + key + "\" is out of range");
  return value->get<std::int64_t>();
}

// A path, or a "file:" URI; a picture from any other scheme (http, qrc, data, ...)
// is not handed to the backend.
bool isLocalFile(const std::string& source) {
  const auto colon = source.find(':');
  if (colon == std::string::npos) return true;
  const std::string scheme = source.substr(0, colon);
  const bool isScheme = !scheme.empty() && std::isalpha(static_cast<unsigned char>(scheme[0])) &&
                        std::all_of(scheme.begin(), scheme.end(), [](char c) {
                          return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
                        });
  if (!isScheme) return true;
  std::string lower = scheme;
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  return lower == "file";
}

}  // namespace

bool IdentityImageCrop::hasSource() const {
  return std::any_of(source.begin(), source.end(), [](char c) {
    return c != ' ' && c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r';
  });
}

ProfileIdentityChanges decodeProfileIdentityChanges(std::string_view input) {
  const json root = json::parse(input, nullptr, false);
  if (!root.is_object()) throw ValueError("the identity changes are not a JSON object");
  ProfileIdentityChanges changes;
  if (present(root, "displayName")) changes.displayName = text(root, "displayName");
  if (present(root, "bio")) changes.bio = text(root, "bio");
  if (const json* image = present(root, "image")) {
    if (!image->is_object()) throw ValueError("\"image\" is not an object");
    IdentityImageCrop crop;
    crop.source = text(*image, "source");
    if (!isLocalFile(crop.source)) throw ValueError("the picture is not a local file");
    crop.aX = integer(*image, "aX");
    crop.aY = integer(*image, "aY");
    crop.bX = integer(*image, "bX");
    crop.bY = integer(*image, "bY");
    changes.image = crop;
  }
  return changes;
}

}  // namespace profile_section::profile
