#include "records/communities/cropped_image.h"

#include <nlohmann/json.hpp>

namespace records::communities {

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
