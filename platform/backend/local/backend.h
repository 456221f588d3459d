// The local backend's process-wide state: the data folder, the profile list, the
// logged-in profile with its unlocked secrets, the method table's caller, the worker
// for slow key work and the signal pump. One store mutex guards every handler's run;
// signals leave only after it is released, and no key derivation runs under it on
// the login road. The read methods (method_table.h) run beside it on the profile's
// read-only connection, under a lock of their own.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/local/backend_worker.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/peer_runner.h"
#include "platform/backend/local/pending_confirmations.h"
#include "platform/backend/local/profile_db.h"
#include "platform/backend/local/profile_secrets.h"
#include "platform/backend/local/profile_store.h"
#include "platform/common/offered_profile.h"
#include "platform/common/signal_pump.h"

namespace local_backend {

class Backend {
 public:
  static Backend& instance();
  // Ends a running offer first: its thread reaches the backend to the end.
  ~Backend();

  // The exports' work; each returns the reply text and never throws.
  std::string callRpc(const char* request);
  std::string initializeApplication(const char* request);
  std::string activeAccount();
  std::string loginAccount(const char* request);
  std::string logout();
  std::string deleteMultiaccount(const char* request);
  // Creation and restore answer at once; the profile is made on the worker and the
  // login ends with "node.login".
  std::string createAccount(const char* request, bool restore);
  std::string exportProfileDek(const char* request);
  std::string changePassword(const char* request);
  std::string convertToQuillet(const char* account, const char* keycardUid, const char* password,
                               const char* newPassword);
  std::string convertToRegular(const char* mnemonic, const char* password, const char* newPassword);
  std::string loadLocalBackup(const char* request);
  std::string performLocalBackup();
  std::string nodeConfig();

  // A profile as it goes to another device: its account record, its sealed secrets
  // (they open only with its password), a copy of its database file and its pictures.
  struct ProfileCopy {
    nlohmann::ordered_json account;
    SealedProfile sealed;
    std::string database;
    std::vector<platform::OfferedImage> images;  // the profile's pictures
  };
  // The logged-in profile of that key UID; throws when another one or none is logged in.
  ProfileCopy copyActiveProfile(const std::string& keyUid);
  // Keeps a profile another device sent as one of this folder's profiles, as this
  // device's installation (a new id, named `deviceName`, first in the list). Returns
  // {"own": this device's installation, "sender": the sender's or null, "account": the
  // account as kept here, its pictures in this folder}. Throws when the profile is
  // already here, its database does not open or its pictures cannot be written.
  nlohmann::ordered_json storeReceivedProfile(const ProfileCopy& copy, const std::string& deviceName);
  void setSignalCallback(platform::SignalPump::Callback callback) { m_pump.setCallback(callback); }

  // Opens the profile's database and makes it the logged-in profile (after the
  // password was checked). Takes the store lock.
  void activate(const std::string& keyUid);

  // For methods, with the store lock held.
  ProfileDb& activeProfile();
  ProfileStore& profiles();
  ProfileSecrets& secrets();
  // The logged-in profile's recovery phrase until it is backed up, else empty.
  std::string pendingPhrase() const;
  // The logged-in profile's seed while it is unlocked; null after a login by key.
  const keykit::Bytes* seed() const { return m_unlocked && !m_unlocked->seed.empty() ? &m_unlocked->seed : nullptr; }
  // Drops the pending phrase for good, sealed copy included.
  void forgetPendingPhrase();
  // Compares with the password of the login (a KDF run only after a login by key or phrase).
  bool verifyPassword(const std::string& password);
  BackendWorker& worker() { return m_worker; }

  // Runs a simulated peer's action for the login of that generation (the peer
  // runner's); false when that login is over. A failing action is logged and skipped.
  bool runAction(std::uint64_t generation, const nlohmann::ordered_json& action);
  // The login running now (its signals and peer actions are dropped once it is over).
  std::uint64_t generation() const { return m_generation.load(); }
  // The chat key of the login of that generation, while it lasts.
  std::optional<std::string> ownChatKey(std::uint64_t generation);

  // Runs the body as a method runs, for an export's work on the logged-in profile: under
  // the store lock, in one transaction, its signals sent after. Throws RpcFailure
  // "not logged in" without a login and passes on the body's failure, rolled back.
  nlohmann::ordered_json runLocked(const std::function<nlohmann::ordered_json(MethodContext&)>& body);

  // A signal's text, as dump() writes it; `room` is the length to make room for at once
  // (a signal carrying a long text), so that the text is not grown and copied as written.
  static std::string signalText(const std::string& type, nlohmann::ordered_json event, std::size_t room = 0);
  // The signal of that type around the event, as signalText() writes it.
  static nlohmann::ordered_json signalOf(const std::string& type, nlohmann::ordered_json event);
  // The value written compactly, as dump() writes it, into a text with room for `room`.
  static std::string compactText(const nlohmann::ordered_json& value, std::size_t room);
  // The same, appended to `text`.
  static void appendCompactText(std::string& text, const nlohmann::ordered_json& value);
  // Whether the text is printable ASCII with no quote or backslash: quoted, at any depth
  // of quoting, it stands as it is between its quotes.
  static bool quotesAsItIs(std::string_view text);
  platform::SignalPump& pump() { return m_pump; }
  std::string standinDir();

 private:
  Backend() = default;
  void post(std::vector<MethodContext::Outgoing>& outbox, std::uint64_t generation);
  // The read method's answer from the logged-in profile's read-only connection; none
  // without a login or when the read throws.
  std::optional<std::string> readAlone(const ReadMethod& read);
  void closeProfile();
  // With the store lock held: opens the profile list of the initialized folder,
  // making the file on first use.
  void openProfileStore();
  // With the store lock held: opens the profile and keeps its secrets; the
  // generation of the new login.
  std::uint64_t openProfile(const std::string& keyUid, nlohmann::ordered_json account,
                            std::unique_ptr<UnlockedSecrets> unlocked, std::string password);
  // Sends "node.login" of the login of this generation.
  void postLogin(std::uint64_t generation, const nlohmann::ordered_json& event);
  // Queues, for the login of this generation, the confirmations still to come of the
  // profile's earlier runs.
  void postResumed(std::uint64_t generation, const std::vector<pending_confirmations::Due>& resumed);
  nlohmann::ordered_json loginEvent();
  void failLogin(const std::string& error);
  void loginJob(std::string keyUid, std::string password, std::string mnemonic, std::string dek,
                std::uint64_t generation);
  void createJob(nlohmann::ordered_json request, bool restore, std::uint64_t requested);
  // Re-seals a stored profile under a new password once the old one was checked;
  // the empty text on success, else the error.
  std::string reseal(const std::string& keyUid, const std::string& password, const std::string& newPassword,
                     const keykit::Bytes* newSeed, const nlohmann::ordered_json& accountChanges,
                     const std::string& coldWallet);

  std::mutex m_store;
  // Shared by the read methods for their run, held alone by whatever replaces m_active
  // (always with m_store held first): the profile a read uses stays open until it ends.
  std::shared_mutex m_reads;
  std::string m_root;
  bool m_initialized = false;  // m_root names the folder of the last successful initialization
  std::unique_ptr<ProfileStore> m_profiles;  // null until the folder's profile list is needed
  std::unique_ptr<ProfileSecrets> m_secrets;
  std::unique_ptr<ProfileDb> m_active;
  nlohmann::ordered_json m_activeAccount;  // null while nobody is logged in
  std::unique_ptr<UnlockedSecrets> m_unlocked;  // null after a login by key
  std::string m_sessionPassword;                // the password text of the login, if one was given

  std::mutex m_postMutex;                  // orders posting against Logout's drop
  std::atomic<std::uint64_t> m_generation{0};
  platform::SignalPump m_pump;
  BackendWorker m_worker;
  PeerRunner m_runner{*this};  // last: its thread may reach the members above
};

}  // namespace local_backend
