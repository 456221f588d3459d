/*
 * Reads an image and its crop rectangle from JSON text and writes the record back as JSON. The two
 * forms differ: the input nests the four numbers under cropRect, the output puts them beside
 * imagePath, so parseCroppedImage would reject croppedImageToJson's output for its missing
 * cropRect.
 */
#include "records/communities/cropped_image.h"

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "records/messages/tree_values.h"
#include "records/signals/signal_reading.h"

namespace records::communities {

std::shared_ptr<CroppedImage> parseCroppedImage(std::string_view text) {
  const auto node = records::treeFromText(text);
  if (!node.is_object()) throw ValueError("cropped image: not a JSON object");
  // On a non-object, find returns end(), so without the is_object checks a value of the wrong kind
  // would be reported as a missing key.
  const auto member = [](const nlohmann::ordered_json& object, const char* key) -> const nlohmann::ordered_json& {
    auto it = object.find(key);
    if (it == object.end()) signal_records::failKeyNotFound(key);
    return *it;
  };
  const auto number = [&](const nlohmann::ordered_json& object, const char* key) -> std::int64_t {
    const auto& value = member(object, key);
    if (!value.is_number()) return 0;
    if (!value.is_number_float()) return records::tree::integerValue(value);
    // A fraction is cut; a value no 64-bit integer holds (or not a number) counts as 0.
    const double cut = value.get<double>();
    // Casting a double outside the 64-bit range is undefined, hence bounds just inside 2^63, about
    // 9.22e18. So 12.9 gives 12, -3.7 gives -3 and 1e19 gives 0.
    return cut > -9.2e18 && cut < 9.2e18 ? static_cast<std::int64_t>(cut) : 0;
  };
  auto image = std::make_shared<CroppedImage>();
  if (const auto& path = member(node, "imagePath"); path.is_string()) image->imagePath = path.get<std::string>();
  const auto& rect = member(node, "cropRect");
  if (!rect.is_object()) throw ValueError("cropped image: cropRect is not a JSON object");
  image->x = number(rect, "x");
  image->y = number(rect, "y");
  image->width = number(rect, "width");
  image->height = number(rect, "height");
  return image;
}

nlohmann::ordered_json croppedImageToJson(const std::shared_ptr<CroppedImage>& image) {
  if (!image) return nullptr;
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  out["imagePath"] = image->imagePath;
  out["x"] = image->x;
  out["y"] = image->y;
  out["width"] = image->width;
  out["height"] = image->height;
  return out;
}

void setJsonImagePath(nlohmann::ordered_json& banner, const nlohmann::ordered_json& path) {
  // A null banner becomes an object here; an array or a text makes nlohmann throw.
  banner["imagePath"] = path;
}

}  // namespace records::communities
