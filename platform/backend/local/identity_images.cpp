/*
 * Stores a profile's pictures as PNG files and reads them back to be offered to another device. A
 * file name joins key UID, stamp and type, and the UID with its dash is what later ties a file to
 * its profile, both when removing and when offering. Received pictures are written under one fresh
 * stamp and come back as list entries with file URLs; offering takes such entries, checks them
 * against the folder and loads the bytes. No state is held between calls besides the files
 * themselves.
 */
#include "platform/backend/local/identity_images.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include "platform/backend/local/method_table.h"
#include "platform/common/owner_only.h"

namespace local_backend::identity_images {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

constexpr std::string_view kFileScheme = "file://";
constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};

bool isKnownType(const std::string& type) { return type == "large" || type == "thumbnail"; }

// Gives an empty string for a file that is missing, empty or over the limit. The size is checked
// before reading, so an oversized file is never loaded; toOffer then drops the empty result at its
// signature check.
std::string readFile(const fs::path& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  if (error || size == 0 || size > platform::kMaxOfferedImage) return {};
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Zero stands for a side that is missing, no integer or out of range. The range is checked on the
// 64-bit value, before the cast to int could cut it down.
int sideOf(const ordered_json& image, const char* key) {
  const auto it = image.find(key);
  if (it == image.end() || !it->is_number_integer()) return 0;
  const auto side = it->get<std::int64_t>();
  return side >= 1 && side <= platform::kMaxOfferedImageSide ? static_cast<int>(side) : 0;
}

}  // namespace

fs::path folder(const std::string& standinDir) { return fs::path(standinDir) / "images"; }

std::string newStamp() {
  return std::to_string(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

// UID "0xab", stamp "17" and type "large" give "0xab-17-large.png". remove and toOffer match on
// the "0xab-" at the front, so the order of the parts must stay.
fs::path file(const std::string& standinDir, const std::string& keyUid, const std::string& stamp, const char* type) {
  return folder(standinDir) / (keyUid + "-" + stamp + "-" + type + ".png");
}

ordered_json entry(const std::string& keyUid, const std::string& type, const fs::path& file, int width, int height) {
  return {{"keyUid", keyUid}, {"type", type}, {"localUrl", "file://" + file.string()}, {"width", width},
          {"height", height}};
}

void remove(const std::string& standinDir, const std::string& keyUid, const std::string& kept) {
  std::error_code ignored;
  // A folder that does not exist sets the error at once and the loop is skipped.
  for (fs::directory_iterator it(folder(standinDir), ignored), end; !ignored && it != end; it.increment(ignored)) {
    const std::string name = it->path().filename().string();
    // The dash keeps UID "0xab" from matching files of "0xabc". An empty `kept` spares nothing.
    if (name.rfind(keyUid + "-", 0) == 0 && (kept.empty() || name.rfind(kept, 0) != 0)) fs::remove(it->path(), ignored);
  }
}

std::vector<platform::OfferedImage> toOffer(const std::string& standinDir, const std::string& keyUid,
                                            const ordered_json& images) {
  std::vector<platform::OfferedImage> out;
  if (!images.is_array()) return out;
  const fs::path own = folder(standinDir);
  for (const ordered_json& image : images) {
    if (!image.is_object()) continue;
    platform::OfferedImage offered;
    offered.type = image.value("type", std::string());
    const std::string url = image.value("localUrl", std::string());
    if (!isKnownType(offered.type) || url.rfind(kFileScheme, 0) != 0) continue;
    bool taken = false;
    // The first usable entry of a type wins; entries skipped below are not in `out` and leave the
    // type open for a later one.
    for (const platform::OfferedImage& earlier : out) taken = taken || earlier.type == offered.type;
    if (taken) continue;
    // Only a file of this profile in this folder, whatever else the entry names.
    const fs::path path = fs::path(url.substr(kFileScheme.size(), url.find('?') - kFileScheme.size()));
    // The paths are compared as written, so a subfolder or a ".." step in the URL already makes
    // the parent differ.
    if (path.parent_path() != own || path.filename().string().rfind(keyUid + "-", 0) != 0) continue;
    offered.width = sideOf(image, "width");
    offered.height = sideOf(image, "height");
    offered.png = readFile(path);
    if (offered.width == 0 || offered.height == 0 || offered.png.compare(0, kPngSignature.size(), kPngSignature) != 0)
      continue;
    out.push_back(std::move(offered));
  }
  return out;
}

ordered_json keepReceived(const std::string& standinDir, const std::string& keyUid,
                          const std::vector<platform::OfferedImage>& images) {
  ordered_json entries = ordered_json::array();
  if (images.empty()) return entries;
  std::error_code ignored;
  fs::create_directories(folder(standinDir), ignored);
  // One stamp for the whole set, so its files share a prefix that remove can take as `kept`.
  const std::string stamp = newStamp();
  for (const platform::OfferedImage& image : images) {
    const fs::path path = file(standinDir, keyUid, stamp, image.type.c_str());
    if (!isKnownType(image.type) || !writeNewOwnerOnlyFile(path.string(), image.png)) {
      // Called without `kept`, this clears all the profile's pictures in the folder, those of
      // earlier stamps included.
      remove(standinDir, keyUid);
      throw RpcFailure(kDomainError, "cannot store the profile's pictures");
    }
    entries.push_back(entry(keyUid, image.type, path, image.width, image.height));
  }
  return entries;
}

}  // namespace local_backend::identity_images
