#include "records/communities/cropped_image.h"

#include <nlohmann/json.hpp>

#include "core/json/json_tree.h"

namespace records::communities {

std::shared_ptr<CroppedImage> parseCroppedImage(std::string_view text) {
  const auto node = records::treeFromText(text);
  auto image = std::make_shared<CroppedImage>();
  const auto number = [](const nlohmann::ordered_json& object, const char* key) -> std::int64_t {
    if (!object.is_object()) return 0;
    auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return 0;
    if (!it->is_number_float()) return it->get<std::int64_t>();
    // A fraction is cut; a value no 64-bit integer holds (or not a number) counts as 0.
    const double value = it->get<double>();
    return value > -9.2e18 && value < 9.2e18 ? static_cast<std::int64_t>(value) : 0;
  };
  if (node.is_object()) {
    if (auto path = node.find("imagePath"); path != node.end() && path->is_string()) image->imagePath = *path;
    if (auto rect = node.find("cropRect"); rect != node.end()) {
      image->x = number(*rect, "x");
      image->y = number(*rect, "y");
      image->width = number(*rect, "width");
      image->height = number(*rect, "height");
    }
  }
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
  banner["imagePath"] = path;
}

}  // namespace records::communities
