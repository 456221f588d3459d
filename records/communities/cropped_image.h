// An image with its crop rectangle, as community and group chat requests send it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace records::communities {

struct CroppedImage {
  std::string imagePath;
  std::int64_t x = 0;
  std::int64_t y = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;
};

// From {imagePath, cropRect {x, y, width, height}}, the numbers integers or floats
// (a float is cut toward zero); a path that is no text is empty, a number of another
// kind 0. Raises the JSON parse error for a text that is not JSON, "key not found:
// <name>" for a missing member, and ValueError when the text or cropRect is no object.
std::shared_ptr<CroppedImage> parseCroppedImage(std::string_view text);

// {"imagePath", "x", "y", "width", "height"}; null when there is no image.
nlohmann::ordered_json croppedImageToJson(const std::shared_ptr<CroppedImage>& image);

// Sets the banner object's "imagePath" to `path`: an existing member keeps its place,
// otherwise the member is added last. Other members stay as they are.
void setJsonImagePath(nlohmann::ordered_json& banner, const nlohmann::ordered_json& path);

}  // namespace records::communities
