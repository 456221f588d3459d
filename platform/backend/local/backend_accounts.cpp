// The local backend's profiles and logins: creation and restore, login by
// password, recovery phrase or data-encryption key, the password check of a
// logged-in profile, password changes and the moves to and from the card. The key
// derivation runs on the worker, outside the store lock; "node.login" leaves
// through the signal pump.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/backend/local/activity_history.h"
#include "platform/backend/local/backend.h"
#include "platform/backend/local/keypair_store.h"
#include "platform/backend/local/profile_seed.h"
#include "platform/backend/local/request_text.h"
#include "platform/backend/local/test_dapp_server.h"
#include "platform/common/owner_only.h"
#include "platform/common/secret_memory.h"
#include "platform/keykit/key_ring.h"
#include "platform/keykit/mnemonic.h"
#include "platform/keykit/sealing.h"

namespace local_backend {

using keykit::Bytes;
using nlohmann::ordered_json;
namespace fs = std::filesystem;

namespace {

// Turns requests to create, restore, log in, re-seal, convert, export or back up a profile into
// changes of the profile list and of the open session. createAccount and loginAccount only read
// the request, queue a job on the worker and reply; the outcome comes later as "node.login", with
// the account and settings or with an error text. A job copies what it needs under m_store,
// releases it for the key derivation, then takes it again to store or open the profile through
// openProfile. The generation captured with the request tells the job whether the login state has
// changed since. Re-sealing and key export derive on the calling thread, also with the lock
// released.
constexpr const char* kWrongPassword = "incorrect password provided";

// Thrown on the worker; its text becomes the error of "node.login".
struct LoginFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace

// Needs the store lock and an open m_active. Callers build the event in the same locked block as
// openProfile, so it describes the login just made, and post it after the release.
ordered_json Backend::loginEvent() {
  // The recovery phrase never travels in a signal: it is read with settings_getSettings.
  ordered_json settings = m_active->settings();
  settings.erase("mnemonic");
  ordered_json event;
  event["error"] = "";
  event["account"] = m_activeAccount;
  event["settings"] = std::move(settings);
  return event;
}

// The check and the post share m_postMutex, so a logout cannot fall between them. An event made
// for generation 4 is dropped once the counter reads 5.
void Backend::postLogin(std::uint64_t generation, const ordered_json& event) {
  std::lock_guard lock(m_postMutex);
  if (generation != m_generation.load()) return;  // logged out meanwhile
  m_pump.post(signalText("node.login", event));
}

// Makes its own generation check: a logout after postLogin still stops the confirmations. Each
// signal is queued with its remaining delay as it stands.
void Backend::postResumed(std::uint64_t generation, const std::vector<pending_confirmations::Due>& resumed) {
  std::lock_guard lock(m_postMutex);
  if (generation != m_generation.load()) return;  // logged out meanwhile
  // Their delays were scaled when the transactions went out.
  for (const auto& due : resumed) m_pump.post(due.signalText, due.in);
}

// Unlike postLogin this checks no generation, as a failed job has no login of its own to compare
// with. The event carries the error alone, without account or settings.
void Backend::failLogin(const std::string& error) {
  std::lock_guard lock(m_postMutex);
  m_pump.post(signalText("node.login", {{"error", error}}));
}

// Needs m_store held. The old profile is closed before the new database is opened, and the session
// members are filled only once that opening has succeeded. The generation is read after
// closeProfile, so the peer runner and the caller get the number in force for this login.
std::uint64_t Backend::openProfile(const std::string& keyUid, ordered_json account,
                                   std::unique_ptr<UnlockedSecrets> unlocked, std::string password) {
  closeProfile();
  auto profile = std::make_unique<ProfileDb>(profileDbPath(standinDir(), keyUid), keyUid);
  {
    // Taken after m_store, the order the two locks need. The database was opened before this, so
    // read methods wait only for the pointer to be replaced.
    std::lock_guard reads(m_reads);
    m_active = std::move(profile);
  }
  m_activeAccount = std::move(account);
  // Null after a login by key or phrase, with an empty session password; verifyPassword then has
  // to go to the sealed record.
  m_unlocked = std::move(unlocked);
  m_sessionPassword = std::move(password);
  m_runner.loggedIn(m_generation.load(), standinDir(), keyUid);
  test_dapp::start(*this, m_root);
  return m_generation.load();
}

// --- creation and restore ------------------------------------------------------------

std::string Backend::createAccount(const char* requestText, bool restore) {
  ordered_json request = parseRequest(requestText);
  if (request.is_null()) return statusReply("invalid request");
  // A restore needs a phrase or, failing that, a card object. With both present the phrase
  // decides, here and in createJob.
  if (restore) {
    const std::string phrase = textMember(request, "mnemonic");
    const bool card = request.contains("quillet") && request["quillet"].is_object();
    // The phrase's words and checksum cost nothing to check: a bad one is refused at once.
    if (phrase.empty() ? !card : !keykit::normalisedPhrase(phrase)) return statusReply("invalid mnemonic");
  }
  {
    std::lock_guard lock(m_store);
    if (!m_initialized) return statusReply("application not initialized");
  }
  // The job owns the parsed request because it runs after this call has returned. The generation
  // is read now, so that createJob can compare it with the one it finds at the end.
  m_worker.post([this, request = std::move(request), restore, generation = m_generation.load()]() mutable {
    createJob(std::move(request), restore, generation);
  });
  // An empty text means the job was queued, not that the profile exists; later failures arrive
  // through failLogin.
  return statusReply("");
}

// Runs on the worker: derives the keys, seals the secrets with no lock held, stores the record,
// then opens and seeds the profile. A standard exception on the way ends in failLogin.
void Backend::createJob(ordered_json request, bool restore, std::uint64_t requested) {
  std::string password = textMember(request, "password");
  std::string phrase = restore ? textMember(request, "mnemonic") : std::string();
  if (request.contains("mnemonic")) request["mnemonic"] = "";  // no second copy of the phrase
  try {
    std::optional<ProfileKeys> keys;
    std::string pending;  // a new profile's phrase, shown until backed up
    if (!restore || !phrase.empty()) {
      if (!restore) phrase = keykit::randomPhrase();
      auto ring = keykit::KeyRing::fromPhrase(phrase);
      if (!ring) throw LoginFailure("invalid mnemonic");
      // Stays empty for a restore, so only a newly made phrase is sealed along with the seed and
      // offered by pendingPhrase.
      if (!restore) pending = ring->phrase();
      keys = ProfileKeys::fromRing(*ring);
    } else {
      keys = ProfileKeys::fromCard(request["quillet"]);
      if (keys) password = keys->encryptionPublicKey;  // a card profile logs in with it
    }
    // The keys are derived by now; a new profile's phrase lives on in `pending` until it is
    // sealed.
    platform::wipeSecret(phrase);
    if (!keys) throw LoginFailure("cannot derive the profile keys");
    {
      std::lock_guard lock(m_store);
      // An early refusal that spares the slow sealing. It does not settle the matter, since the
      // lock is released again right after.
      if (profiles().account(keys->keyUid)) throw LoginFailure("account already exists");
    }
    const NewProfile profile = NewProfile::fromRequest(request);
    auto unlocked = std::make_unique<UnlockedSecrets>();
    // Runs without the store lock. It also fills `unlocked`, so openProfile gets the open secrets
    // without a second derivation.
    const SealedProfile sealed =
        ProfileSecrets::seal(keys->keyUid, password, profile.kdfIterations, keys->seed, pending, *unlocked);
    platform::wipeSecret(pending);
    const ordered_json account = accountRecord(*keys, profile);

    std::uint64_t generation = 0;
    ordered_json event;
    {
      std::lock_guard lock(m_store);
      // Checked again because the same key UID may have been stored while the lock was free for
      // the sealing.
      if (profiles().account(keys->keyUid)) throw LoginFailure("account already exists");
      {
        // The account record and the sealed secrets belong together: loginJob answers "account not
        // found" when either is missing.
        Transaction transaction(profiles().db());
        profiles().put(keys->keyUid, account);
        secrets().put(sealed);
        transaction.commit();
      }
      // The profile is made in any case; a logout that came after the request
      // leaves it stored for a later login instead of logging it in.
      if (m_generation.load() != requested) {
        // A local database object is used, so m_active and the session stay untouched, and this
        // road posts no "node.login".
        ProfileDb stored(profileDbPath(standinDir(), keys->keyUid), keys->keyUid);
        Transaction transaction(stored.db());
        seedProfile(stored, *keys, profile);
        if (!restore) activity_history::dateFromCreation(stored, profile.timestamp);
        transaction.commit();
        platform::wipeSecret(password);
        return;
      }
      generation = openProfile(keys->keyUid, account, std::move(unlocked), std::move(password));
      {
        Transaction transaction(m_active->db());
        seedProfile(*m_active, *keys, profile);
        if (!restore) activity_history::dateFromCreation(*m_active, profile.timestamp);
        transaction.commit();
      }
      // Built after the seeding is committed, so the settings sent are those of the finished
      // profile.
      event = loginEvent();
    }
    postLogin(generation, event);
  } catch (const std::exception& error) {
    platform::wipeSecret(password);
    platform::wipeSecret(phrase);
    failLogin(error.what());
  }
}

// --- login ------------------------------------------------------------------------------

std::string Backend::loginAccount(const char* requestText) {
  const ordered_json request = parseRequest(requestText);
  if (request.is_null()) return statusReply("invalid request");
  // The lambda is mutable so that the captured credentials can be moved into loginJob rather than
  // copied once more.
  m_worker.post([this, keyUid = textMember(request, "keyUid"), password = textMember(request, "password"),
                 mnemonic = textMember(request, "mnemonic"), dek = textMember(request, "dek"),
                 generation = m_generation.load()]() mutable {
    loginJob(std::move(keyUid), std::move(password), std::move(mnemonic), std::move(dek), generation);
  });
  return statusReply("");
}

// One credential decides, in the order key, phrase, password: a request with both a key and a
// password is judged by the key alone, and a wrong key does not fall back to the password. Only
// the password road opens the sealed secrets and keeps a session password.
void Backend::loginJob(std::string keyUid, std::string password, std::string mnemonic, std::string dek,
                       std::uint64_t requested) {
  try {
    std::optional<SealedProfile> sealed;
    std::optional<ordered_json> account;
    {
      std::lock_guard lock(m_store);
      // The form is checked before the key UID serves for lookups and, in openProfile, for the
      // database path. A malformed one gets the same answer as an unknown one.
      if (!isKeyUid(keyUid)) throw LoginFailure("account not found");
      sealed = secrets().get(keyUid);
      account = profiles().account(keyUid);
    }
    if (!sealed || !account) throw LoginFailure("account not found");

    std::unique_ptr<UnlockedSecrets> unlocked;
    std::string sessionPassword;
    if (!dek.empty()) {
      // A stored data-encryption key opens the profile without the password.
      if (!ProfileSecrets::dekMatches(*sealed, dek)) throw LoginFailure(kWrongPassword);
    } else if (!mnemonic.empty()) {
      // The recovery phrase of the profile's keypair (a card that was lost).
      auto ring = keykit::KeyRing::fromPhrase(mnemonic);
      // The stored secrets stay sealed: a card profile's are not the phrase's own.
      if (!ring || ring->keyUid() != keyUid) throw LoginFailure("the recovery phrase does not belong to this profile");
    } else {
      // The key gained from the check also opens the seal, so the password is derived once. A
      // failure in either step gives the same error.
      auto key = ProfileSecrets::checkPassword(*sealed, password);
      if (!key) throw LoginFailure(kWrongPassword);
      auto opened = ProfileSecrets::open(*sealed, *key);
      platform::wipeSecret(*key);
      if (!opened) throw LoginFailure(kWrongPassword);
      unlocked = std::make_unique<UnlockedSecrets>(std::move(*opened));
      sessionPassword = std::move(password);
    }
    // The credential has done its work, so it is wiped before the wait for the store lock. An
    // accepted password has already moved to sessionPassword.
    platform::wipeSecret(password);
    platform::wipeSecret(mnemonic);
    platform::wipeSecret(dek);

    std::uint64_t generation = 0;
    ordered_json event;
    std::vector<pending_confirmations::Due> resumed;
    {
      std::lock_guard lock(m_store);
      // A logout that came after the request ends the login before it opens anything.
      if (m_generation.load() != requested) {
        // This road ends silently, with neither a success nor a failure signal.
        platform::wipeSecret(sessionPassword);
        return;
      }
      generation = openProfile(keyUid, std::move(*account), std::move(unlocked), std::move(sessionPassword));
      event = loginEvent();
      // Read while the lock still guarantees that m_active is this login's database. The
      // confirmations are posted after "node.login", so the client hears of the login first.
      resumed = pending_confirmations::stillToCome(*m_active);
    }
    postLogin(generation, event);
    postResumed(generation, resumed);
  } catch (const std::exception& error) {
    platform::wipeSecret(password);
    platform::wipeSecret(mnemonic);
    platform::wipeSecret(dek);
    failLogin(error.what());
  }
}

// --- the logged-in profile's secrets (store lock held) -------------------------------------

std::string Backend::pendingPhrase() const { return m_unlocked ? m_unlocked->phrase : std::string(); }

// Clears the unlocked copy and the stored one. The stored copy can be cleared even when m_unlocked
// is null, since dropping the sealed text needs no password; without one, nothing is written.
void Backend::forgetPendingPhrase() {
  if (!m_active) throw RpcFailure(kDomainError, "not logged in");
  if (m_unlocked) platform::wipeSecret(m_unlocked->phrase);
  if (auto sealed = secrets().get(m_active->keyUid()); sealed && !sealed->sealedPhrase.empty()) {
    sealed->sealedPhrase.clear();
    secrets().put(*sealed);
  }
}

bool Backend::verifyPassword(const std::string& password) {
  if (!m_active) throw RpcFailure(kDomainError, "not logged in");
  // With a session password this comparison is final: a mismatch is not tried against the sealed
  // record.
  if (!m_sessionPassword.empty())
    return keykit::sameBytes(std::span(reinterpret_cast<const std::uint8_t*>(m_sessionPassword.data()), m_sessionPassword.size()),
                             std::span(reinterpret_cast<const std::uint8_t*>(password.data()), password.size()));
  // After a login by key or phrase the password is checked once the slow way.
  const auto sealed = secrets().get(m_active->keyUid());
  if (!sealed) return false;
  auto key = ProfileSecrets::checkPassword(*sealed, password);
  if (!key) return false;
  platform::wipeSecret(*key);
  // Later checks can now compare in memory. The secrets are not opened here, so seed() still gives
  // null after a login by key.
  m_sessionPassword = password;
  return true;
}

// --- DEK, password changes and the card ---------------------------------------------------

std::string Backend::exportProfileDek(const char* requestText) {
  const ordered_json request = parseRequest(requestText);
  const std::string keyUid = textMember(request, "keyUID");
  std::string password = textMember(request, "password");
  // The reply has both members on every road: an error comes with an empty dek, a dek with an
  // empty error.
  const auto answer = [](const std::string& dek, const std::string& error) {
    return ordered_json{{"dek", dek}, {"error", error}}.dump();
  };
  std::optional<SealedProfile> sealed;
  {
    std::lock_guard lock(m_store);
    if (!m_initialized) return answer("", "application not initialized");
    // The logged-in profile with its own password answers from memory, without a KDF run.
    if (m_active && m_active->keyUid() == keyUid && m_unlocked && !m_unlocked->seed.empty() &&
        !m_sessionPassword.empty() && password == m_sessionPassword) {
      platform::wipeSecret(password);
      return answer(ProfileSecrets::dekOf(m_unlocked->seed), "");
    }
    sealed = secrets().get(keyUid);
  }
  if (!sealed) return answer("", "account not found");
  // Works on the copied record with the store lock released, so the profile need not be the
  // logged-in one.
  auto key = ProfileSecrets::checkPassword(*sealed, password);
  platform::wipeSecret(password);
  if (!key) return answer("", kWrongPassword);
  const auto opened = ProfileSecrets::open(*sealed, *key);
  platform::wipeSecret(*key);
  if (!opened) return answer("", kWrongPassword);
  // The key depends on the seed alone. A password change keeps the seed, so a key exported earlier
  // stays the same; convertToRegular seals the phrase's seed, and the key follows that one.
  return answer(ProfileSecrets::dekOf(opened->seed), "");
}

// Copies the sealed record under the lock, checks and seals without it, then takes it again to
// write. A null newSeed keeps the stored seed. Empty accountChanges mean a plain password change,
// for which coldWallet is ignored.
std::string Backend::reseal(const std::string& keyUid, const std::string& password, const std::string& newPassword,
                            const Bytes* newSeed, const ordered_json& accountChanges, const std::string& coldWallet) {
  if (newPassword.empty()) return "provided new password must not be empty";
  std::optional<SealedProfile> sealed;
  {
    std::lock_guard lock(m_store);
    if (!m_initialized) return "application not initialized";
    sealed = secrets().get(keyUid);
  }
  if (!sealed) return "account not found";
  auto key = ProfileSecrets::checkPassword(*sealed, password);
  if (!key) return "invalid password";
  auto opened = ProfileSecrets::open(*sealed, *key);
  platform::wipeSecret(*key);
  if (!opened) return "invalid password";
  auto unlocked = std::make_unique<UnlockedSecrets>();
  // The iteration count and a phrase not yet backed up carry over from the old record, so changing
  // the password does not lose them.
  const SealedProfile resealed = ProfileSecrets::seal(keyUid, newPassword, sealed->iterations,
                                                      newSeed ? *newSeed : opened->seed, opened->phrase, *unlocked);
  std::lock_guard lock(m_store);
  // Read only now, after the slow part, so that changes made to the account meanwhile are kept and
  // a profile deleted meanwhile is noticed.
  auto account = profiles().account(keyUid);
  if (!account) return "account not found";
  // Members not named keep their values: {"quillet-pairing": ""} empties that one and leaves the
  // rest of the record alone.
  for (const auto& [name, value] : accountChanges.items()) (*account)[name] = value;
  Transaction transaction(profiles().db());
  secrets().put(resealed);
  profiles().put(keyUid, *account);
  transaction.commit();
  // The session follows only after the commit, so a failed write leaves the old password in force.
  // For a profile that is not logged in, only the stored records change.
  if (m_active && m_active->keyUid() == keyUid) {
    m_activeAccount = *account;
    m_unlocked = std::move(unlocked);
    m_sessionPassword = newPassword;
    // Without this condition a plain password change, which passes an empty coldWallet, would
    // blank the mark on a card profile's keypair.
    if (!accountChanges.empty()) {
      KeypairStore keypairs(m_active->db());
      if (auto keypair = keypairs.keypair(keyUid)) {
        (*keypair)["cold-wallet"] = coldWallet;
        keypairs.putKeypair(*keypair);
      }
    }
  }
  return "";
}

std::string Backend::changePassword(const char* requestText) {
  const ordered_json request = parseRequest(requestText);
  std::string oldPassword = textMember(request, "oldPassword"), newPassword = textMember(request, "newPassword");
  // The null seed and the empty object leave the seed, the account record and the keypair as they
  // are; only the seal changes.
  const std::string error =
      reseal(textMember(request, "keyUID"), oldPassword, newPassword, nullptr, ordered_json::object(), "");
  platform::wipeSecret(oldPassword);
  platform::wipeSecret(newPassword);
  return statusReply(error);
}

std::string Backend::convertToQuillet(const char* accountText, const char* keycardUid, const char* password,
                                      const char* newPassword) {
  const ordered_json account = parseRequest(accountText);
  const std::string keyUid = textMember(account, "key-uid");
  const std::string card = argText(keycardUid);
  if (!isKeyUid(keyUid)) return statusReply("invalid account");
  if (card.empty()) return statusReply("provided quilletUid must not be empty");
  // The seed stays the same. The new password replaces the old one on the seal, and the pairing is
  // recorded in the account and on the keypair.
  return statusReply(reseal(keyUid, argText(password), argText(newPassword), nullptr,
                            ordered_json{{"quillet-pairing", card}}, "veltrix-quillet"));
}

std::string Backend::convertToRegular(const char* mnemonic, const char* password, const char* newPassword) {
  // The phrase itself names the profile, as the key UID comes from it. A valid phrase of a profile
  // not kept here ends as "account not found" in reseal.
  auto ring = keykit::KeyRing::fromPhrase(argText(mnemonic));
  if (!ring) return statusReply("invalid mnemonic");
  // The seed pointer reaches into `ring`, which must live until reseal returns. The stored seed
  // gives way to the phrase's, and the pairing and the keypair's mark are emptied.
  return statusReply(reseal(ring->keyUid(), argText(password), argText(newPassword), &ring->seed(),
                            ordered_json{{"quillet-pairing", ""}}, ""));
}

// --- local backup -------------------------------------------------------------------------

// The logged-in profile's settings, its recovery phrase left out, in a file of its
// owner's alone: in the chosen backup folder, else the data folder's backups.
std::string Backend::performLocalBackup() {
  std::lock_guard lock(m_store);
  if (!m_active) return statusReply("not logged in");
  ordered_json settings = m_active->settings();
  settings.erase("mnemonic");
  const auto chosen = settings.find("backup-path");
  fs::path folder = chosen != settings.end() && chosen->is_string() && !chosen->get<std::string>().empty()
                        ? fs::path(chosen->get<std::string>())
                        : fs::path(m_root) / "backups";
  // With this error code create_directories does not throw; a folder that could not be made shows
  // as a failed open below.
  std::error_code error;
  // A folder the user chose keeps its rights; the data folder's own is closed to others.
  if (chosen != settings.end() && chosen->is_string() && !chosen->get<std::string>().empty())
    fs::create_directories(folder, error);
  else
    makeOwnerOnlyFolder(folder.string());
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch()).count();
  // substr(2, 8) skips two characters and takes eight: 0x12ab34cdef gives 12ab34cd. The
  // milliseconds keep successive backups apart.
  const fs::path file = folder / ("veltrix-backup-" + m_active->keyUid().substr(2, 8) + "-" + std::to_string(now) + ".json");
  const std::string text = ordered_json{{"settings", std::move(settings)}}.dump();
  // O_EXCL refuses an existing file instead of overwriting it, so a second backup under the same
  // name fails. The mode applies from creation, so the file never has wider rights, even briefly.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return statusReply("cannot write the backup file");
  std::size_t written = 0;
  // A write may take fewer bytes than offered. If 4096 of 10000 are taken, the next round offers
  // the remaining 5904 from offset 4096.
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n <= 0) break;
    written += std::size_t(n);
  }
  const bool complete = written == text.size() && ::close(fd) == 0;
  if (!complete) {
    // A partial file is removed so that it cannot later be taken for a backup.
    fs::remove(file, error);
    return statusReply("cannot write the backup file");
  }
  return statusReply("");
}

// A backup restores preferences; the profile's identity and secrets stay its own. Each
// setting it changes is announced as restored from a backup, so that the client's copy
// of the settings follows without a new start. A failed import changes nothing and
// announces nothing: its reply carries the error.
std::string Backend::loadLocalBackup(const char* requestText) {
  const std::string path = textMember(parseRequest(requestText), "filePath");
  if (path.empty()) return statusReply("no backup file given");
  std::ifstream file(path, std::ios::binary);
  if (!file) return statusReply("cannot read the backup file");
  std::stringstream content;
  content << file.rdbuf();
  // Parsing without exceptions yields a discarded value for broken text, which is not an object,
  // so damaged files and other JSON get the same reply.
  const auto backup = ordered_json::parse(content.str(), nullptr, false);
  if (!backup.is_object() || !backup.contains("settings") || !backup["settings"].is_object())
    return statusReply("not a backup file");
  static const char* const kKept[] = {"address", "key-uid", "public-key", "mnemonic", "installation-id",
                                      "wallet-root-address", "eip1581-address", "dapps-address", "name"};
  try {
    // Signals raised in the body wait in the context's outbox until the commit. If saving the
    // third setting throws, the first two are rolled back and none is announced.
    runLocked([&](MethodContext& c) {
      const ordered_json current = c.profile().settings();
      for (const auto& [key, value] : backup["settings"].items()) {
        const auto stored = current.find(key);
        // Only settings the profile already has are taken over, so a backup cannot add new names.
        if (stored == current.end() || std::find(std::begin(kKept), std::end(kKept), key) != std::end(kKept)) continue;
        // An equal value costs neither a write nor a signal; loading the same backup twice
        // announces nothing the second time if the settings did not change in between.
        if (*stored == value) continue;
        c.profile().saveSetting(key, value);
        c.signal("backedup.settings", {{"backedUpSettings", {{"name", key}, {"value", value}}}});
      }
      return ordered_json();
    });
  } catch (const std::exception& error) {
    return statusReply(error.what());
  }
  return statusReply("");
}

}  // namespace local_backend
