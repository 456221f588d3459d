// The logged-in profile's identity: display name and bio (settings of the profile,
// the name also in the profile list) and the profile picture, cropped from a file the
// user picked into a large image and a thumbnail beside the profile list.
#include <QImage>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/backend/local/backend.h"
#include "platform/backend/local/identity_images.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"
#include "platform/backend/local/profile_store.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;
namespace fs = std::filesystem;

constexpr int kLargeSide = 240;
constexpr int kThumbnailSide = 80;

// Only a JSON integer passes: 12 is accepted, while 12.0 and "12" are refused with the index of
// the parameter in the error.
std::int64_t integerParam(const ordered_json& params, std::size_t index) {
  const ordered_json& value = param(params, index);
  if (!value.is_number_integer()) throw RpcFailure(kInvalidParams, "parameter " + std::to_string(index) + " is not an integer");
  return value.get<std::int64_t>();
}

// The key UID a picture call names must be the logged-in profile's: it names the files.
const std::string& ownKeyUid(MethodContext& c, const ordered_json& params) {
  const std::string keyUid = stringParam(params, 0);
  const std::string& own = c.profile().keyUid();
  if (keyUid != own || !isKeyUid(own)) throw RpcFailure(kDomainError, "not the logged-in profile");
  return own;
}

// Reads the profile's whole entry, changes one member and puts the entry back. A profile missing
// from the list is skipped without an error, so the caller's other changes still stand.
void keepInProfileList(MethodContext& c, const std::string& keyUid, const char* member, ordered_json value) {
  auto account = c.profiles().account(keyUid);
  if (!account) return;
  (*account)[member] = std::move(value);
  c.profiles().put(keyUid, *account);
}

// Takes the key UID, the path of the source picture and two opposite corners of the crop. The new
// pair of files is written before older ones are removed, and the profile list is changed last, so
// a picture that cannot be read or saved leaves the list as it was.
ordered_json storeIdentityImage(MethodContext& c, const ordered_json& params) {
  const std::string keyUid = ownKeyUid(c, params);
  const std::string source = stringParam(params, 1);
  const std::int64_t aX = integerParam(params, 2), aY = integerParam(params, 3);
  const std::int64_t bX = integerParam(params, 4), bY = integerParam(params, 5);
  QImage image(QString::fromStdString(source));
  if (image.isNull()) throw RpcFailure(kDomainError, "the picture cannot be read");
  // The corners may come in any order and lie outside the picture. With a width of 400, aX = 500
  // and bX = -20 give left 0 and right 400. Clamping happens in 64 bits, before the narrowing to
  // int, so huge values cannot wrap.
  const auto clamp = [](std::int64_t v, int limit) { return int(std::clamp<std::int64_t>(v, 0, limit)); };
  const int left = clamp(std::min(aX, bX), image.width()), right = clamp(std::max(aX, bX), image.width());
  const int top = clamp(std::min(aY, bY), image.height()), bottom = clamp(std::max(aY, bY), image.height());
  // A rectangle wholly outside collapses here: x from 450 to 500 on a width of 400 clamps both
  // edges to 400.
  if (right <= left || bottom <= top) throw RpcFailure(kDomainError, "the crop rectangle holds none of the picture");
  const QImage cropped = image.copy(left, top, right - left, bottom - top);

  const std::string standinDir = c.backend().standinDir();
  std::error_code error;
  // The error code only keeps this call from throwing. If the folder is missing afterwards, the
  // saves below fail and report it.
  fs::create_directories(identity_images::folder(standinDir), error);
  const std::string stamp = identity_images::newStamp();
  const fs::path large = identity_images::file(standinDir, keyUid, stamp, "large");
  const fs::path thumbnail = identity_images::file(standinDir, keyUid, stamp, "thumbnail");
  // Expanding makes the shorter side equal to `side` and keeps the proportions: a 300x200 crop
  // becomes 360x240 for side 240.
  const auto scaled = [&](int side) {
    return cropped.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
  };
  if (!scaled(kLargeSide).save(QString::fromStdString(large.string()), "PNG") ||
      !scaled(kThumbnailSide).save(QString::fromStdString(thumbnail.string()), "PNG"))
    throw RpcFailure(kDomainError, "the picture cannot be stored");
  // Must stay after both saves: a failed save throws above, before any earlier picture is removed.
  identity_images::remove(standinDir, keyUid, keyUid + "-" + stamp + "-");
  ordered_json images =
      ordered_json::array({identity_images::entry(keyUid, "large", large, kLargeSide, kLargeSide),
                           identity_images::entry(keyUid, "thumbnail", thumbnail, kThumbnailSide, kThumbnailSide)});
  keepInProfileList(c, keyUid, "images", images);
  return images;
}

const MethodRegistration kRows{
    {"zephelext_setDisplayName",
     [](MethodContext& c, const ordered_json& params) {
       const std::string name = stringParam(params, 0);
       c.profile().saveSetting("display-name", name);
       keepInProfileList(c, c.profile().keyUid(), "name", name);
       return ordered_json();
     }},
    {"zephelext_setBio",
     [](MethodContext& c, const ordered_json& params) {
       c.profile().saveSetting("bio", stringParam(params, 0));
       return ordered_json();
     }},
    {"multiaccounts_storeIdentityImage", storeIdentityImage},
    {"multiaccounts_deleteIdentityImage",
     [](MethodContext& c, const ordered_json& params) {
       // The check comes first because the key UID selects the files to remove. The list then
       // holds an empty array, not a missing member.
       const std::string keyUid = ownKeyUid(c, params);
       identity_images::remove(c.backend().standinDir(), keyUid);
       keepInProfileList(c, keyUid, "images", ordered_json::array());
       return ordered_json();
     }},
};

}  // namespace
}  // namespace local_backend
