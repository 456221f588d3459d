// The identity changes the profile page saves in one go, decoded from the JSON text
// QML sends: {"displayName": text, "bio": text, "image": {"source": text, "aX", "aY",
// "bX", "bY": integers}}, every key optional. A key that is absent or null asks for no
// change; an empty or blank "source" removes the picture.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace profile_section::profile {

// The new picture as a path URI and the crop rectangle's corners A and B.
struct IdentityImageCrop {
  std::string source;
  std::int64_t aX = 0;
  std::int64_t aY = 0;
  std::int64_t bX = 0;
  std::int64_t bY = 0;

  // True when `source` holds more than ASCII white space.
  bool hasSource() const;
};

struct ProfileIdentityChanges {
  std::optional<std::string> displayName;
  std::optional<std::string> bio;
  std::optional<IdentityImageCrop> image;
};

// Raises ValueError only for a text that is not JSON. A value of the wrong JSON type
// reads as its empty value ("displayName": 5 names the empty text, an "image" that is
// no object has an empty source and so removes the picture, a corner 1.5 is 0), and a
// text that is JSON but no object asks for no change.
ProfileIdentityChanges decodeProfileIdentityChanges(std::string_view text);

}  // namespace profile_section::profile
