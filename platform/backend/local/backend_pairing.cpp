// A profile moving between two local devices: the sender's copy of its logged-in
// profile and the receiver's keeping of it. Both run under the store lock; the
// network waits are the callers', outside it.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/backend/local/backend.h"
#include "platform/backend/local/identity_images.h"
#include "platform/backend/local/installations.h"
#include "platform/backend/local/keystore_transfer.h"
#include "platform/backend/local/profile_seed.h"
#include "platform/common/owner_only.h"
#include "platform/keykit/byte_codec.h"
#include "platform/keykit/sealing.h"

namespace local_backend {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

std::string settingText(const ordered_json& settings, const char* key) {
  const auto it = settings.find(key);
  return it != settings.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

Backend::~Backend() { keystores::stopOffering(); }

Backend::ProfileCopy Backend::copyActiveProfile(const std::string& keyUid) {
  std::lock_guard lock(m_store);
  if (!m_active || m_active->keyUid() != keyUid) throw RpcFailure(kDomainError, "the profile to send is not logged in");
  ProfileCopy copy;
  copy.account = m_activeAccount;
  auto sealed = secrets().get(keyUid);
  if (!sealed) throw RpcFailure(kDomainError, "the profile to send has no secrets");
  copy.sealed = std::move(*sealed);
  // A consistent copy of the open database, WAL included, in one file of our own.
  const fs::path file = fs::path(standinDir()) / ("pairing-" + randomUuid() + ".sqlite");
  std::error_code ignored;
  try {
    m_active->db().run("VACUUM INTO ?", {file.string()});
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    copy.database = bytes.str();
  } catch (...) {
    fs::remove(file, ignored);
    throw;
  }
  fs::remove(file, ignored);
  if (copy.database.empty()) throw RpcFailure(kDomainError, "the profile's database could not be copied");
  // The pictures as the profile list names them now: a picture stored after the login
  // is not in the login's account record.
  if (auto listed = profiles().account(keyUid)) {
    const auto images = listed->find("images");
    if (images != listed->end()) copy.images = identity_images::toOffer(standinDir(), keyUid, *images);
  }
  return copy;
}

ordered_json Backend::storeReceivedProfile(const ProfileCopy& copy, const std::string& deviceName) {
  const std::string keyUid = copy.sealed.keyUid;
  if (!isKeyUid(keyUid)) throw RpcFailure(kDomainError, "the profile sent has no valid key uid");
  std::lock_guard lock(m_store);
  if (!m_initialized) throw RpcFailure(kDomainError, "the application is not initialized");
  if (profiles().account(keyUid) || secrets().get(keyUid))
    throw RpcFailure(kDomainError, "this profile is already on this device");
  const fs::path file = profileDbPath(standinDir(), keyUid);
  std::error_code ignored;
  for (const char* suffix : {"-wal", "-shm"}) fs::remove(file.string() + suffix, ignored);
  if (!writeNewOwnerOnlyFile(file.string(), copy.database)) {
    fs::remove(file, ignored);
    throw RpcFailure(kDomainError, "cannot store the profile sent");
  }
  ordered_json result;
  try {
    ProfileDb stored(file.string(), keyUid);
    const ordered_json settings = stored.settings();
    if (settingText(settings, "key-uid") != keyUid) throw RpcFailure(kDomainError, "the profile sent is not whole");
    // The copy knows the sender's installation as its own: this device gets one of its
    // own, and the sender's stays as a paired device.
    const std::string senderId = settingText(settings, "installation-id");
    const ordered_json own = ownInstallation(randomUuid(), settingText(settings, "public-key"), deviceName);
    Transaction transaction(stored.db());
    stored.saveSetting("installation-id", own["id"]);
    putOwnInstallationFirst(stored.db(), own);
    transaction.commit();
    result = {{"own", own}, {"sender", nullptr}, {"account", copy.account}};
    stored.db().run("SELECT record FROM installations WHERE id = ?", {senderId}, [&](const SqliteDb::Row& row) {
      result["sender"] = ordered_json::parse(row.text(0), nullptr, false);
    });
    // The pictures come as bytes and are kept here: the sender's file names mean nothing
    // on this device.
    result["account"]["images"] = identity_images::keepReceived(standinDir(), keyUid, copy.images);
    Transaction listed(profiles().db());
    profiles().put(keyUid, result["account"]);
    secrets().put(copy.sealed);
    listed.commit();
  } catch (...) {
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix, ignored);
    identity_images::remove(standinDir(), keyUid);
    throw;
  }
  return result;
}

}  // namespace local_backend
