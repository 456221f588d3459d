/*
 * Moves a logged-in profile to another local device, with both ends of the exchange here. The
 * sending side checks the password, copies the profile into one text and hands it to
 * keystores::offer, whose callbacks later report the steps and keep the receiver's installation.
 * The receiving side fetches that text, stores the profile, posts its steps and answers with its
 * own installation. The sender's callbacks run after its call has returned, so the login's
 * generation ties them to the login that made the offer.
 */
#include "platform/backend/local/profile_offer.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/backend/local/backend.h"
#include "platform/backend/local/installations.h"
#include "platform/backend/local/keystore_transfer.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/pairing_string.h"
#include "platform/backend/local/profile_db.h"
#include "platform/backend/local/request_text.h"
#include "platform/common/offered_profile.h"
#include "platform/common/secret_memory.h"

namespace local_backend::profiles {

namespace {

using nlohmann::ordered_json;

// The pairing's steps, as the client follows them.
constexpr int kActionConnect = 1;
constexpr int kActionPairingAccount = 2;
constexpr int kActionPairingInstallation = 4;

// How long a receiver waits for the sending device, to connect and to read the profile.
constexpr std::chrono::milliseconds kReceiveTimeout{5000};

// Used both when nothing arrived and when what arrived cannot be read, so the caller sees one text
// for the two cases.
constexpr const char* kNoProfile = "the other device sent no profile";

// A missing member and one that is not a string fail alike: without "keyUID" the caller gets "no
// keyUID". An empty string passes.
std::string textOf(const ordered_json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) throw RpcFailure(kInvalidParams, std::string("no ") + key);
  return it->get<std::string>();
}

// Shared by postStep() and by the signals raised through a MethodContext, so both ways give an
// event of the same shape. A step that succeeded carries an empty "error" rather than none.
ordered_json stepEvent(const char* type, int action, const std::string& error) {
  return ordered_json{{"type", type}, {"action", action}, {"error", error}};
}

// Goes straight to the pump, for code that runs outside runLocked(). Without `data` the event has
// no "data" member at all.
void postStep(const char* type, int action, const std::string& error = "", const ordered_json* data = nullptr) {
  ordered_json event = stepEvent(type, action, error);
  if (data) event["data"] = *data;
  Backend::instance().pump().post(Backend::signalText("localPairing", std::move(event)));
}

// The step that ends a receiving call with a failure reaches the caller before the
// call's reply does: a later pairing then never hears an earlier one's failure.
void postFailure(const char* type, int action, const std::string& error) {
  postStep(type, action, error);
  Backend::instance().pump().waitDueDelivered();
}

// get_ref reaches the string inside the object, where get() would wipe a copy. contains() is asked
// first because [] on a missing key would add a null member.
void wipeMember(ordered_json& object, const char* key) {
  if (object.is_object() && object.contains(key) && object[key].is_string())
    platform::wipeSecret(object[key].get_ref<std::string&>());
}

// The sender, once the receiver has answered with its installation: kept as a paired
// device of the profile, if that login still runs.
void keepReceiverInstallation(const std::string& keyUid, std::uint64_t generation,
                              const std::optional<std::string>& answer) {
  // No answer at all and an answer that cannot be read end the same way, as a process-error of the
  // installation step; the offered profile itself was already sent by then.
  const auto installation = answer ? platform::readInstallationAnswer(*answer) : std::nullopt;
  if (!installation) {
    postStep("process-error", kActionPairingInstallation, "the other device did not answer with its installation");
    return;
  }
  try {
    Backend::instance().runLocked([&](MethodContext& c) {
      // Both must match. The same profile under another generation is a later login, and the
      // device must not be added to that one.
      if (c.backend().generation() != generation || c.profile().keyUid() != keyUid)
        throw RpcFailure(kDomainError, "the profile sent is no longer logged in");
      c.signal("localPairing", stepEvent("process-success", kActionPairingAccount, ""));
      addPairedInstallation(c, *installation);
      c.signal("localPairing", stepEvent("process-success", kActionPairingInstallation, ""));
      return ordered_json();
    });
  } catch (const std::exception& failure) {
    postStep("process-error", kActionPairingInstallation, failure.what());
  }
}

}  // namespace

std::string connectionStringForBootstrapping(const std::string& configJson) {
  const ordered_json config = ordered_json::parse(configJson, nullptr, false);
  if (!config.is_object()) throw RpcFailure(kInvalidParams, "the configuration is not a JSON object");
  const auto sender = config.find("senderConfig");
  if (sender == config.end() || !sender->is_object()) throw RpcFailure(kInvalidParams, "no senderConfig");
  const std::string keyUid = textOf(*sender, "keyUID");
  // Not const, since it is wiped in place on both ways out of the block below.
  std::string password = textOf(*sender, "password");
  const auto chatKey = sender->find("chatKey");
  platform::OfferedProfile offered;
  std::uint64_t generation = 0;
  try {
    // The checks and the generation come from one locked run, so the generation belongs to the
    // very login whose password was verified. The results leave through the captured references;
    // the returned JSON is empty and unused.
    Backend::instance().runLocked([&](MethodContext& c) {
      if (c.profile().keyUid() != keyUid) throw RpcFailure(kDomainError, "the profile to send is not logged in");
      if (!c.backend().verifyPassword(password)) throw RpcFailure(kDomainError, "invalid password");
      generation = c.backend().generation();
      // The first entry is taken as the installation to send. at() throws on an empty list, which
      // ends the offer through the catch below instead of sending none.
      offered.installation = installationsOf(c).at(0);
      return ordered_json();
    });
    // What the other device needs to log in as this profile: the account, the password
    // it logs in with, the chat key the caller gave, the sealed secrets and the data.
    Backend::ProfileCopy copy = Backend::instance().copyActiveProfile(keyUid);
    // Checked before the database is moved on and written into the offered text, so an oversized
    // profile fails early with a clear reason.
    if (copy.database.size() > platform::kMaxOfferedDatabase)
      throw RpcFailure(kDomainError, "the profile is too big to send");
    offered.account = std::move(copy.account);
    offered.password = password;
    // Optional: a chat key that is missing or not a string is sent as an empty text, not refused.
    offered.chatKey = chatKey != sender->end() && chatKey->is_string() ? chatKey->get<std::string>() : "";
    // The sealed fields are carried over one by one, and receiveProfile() takes them back in the
    // same way. A field added to SealedProfile has to be added in both places, or the receiver
    // stores it empty.
    offered.keyUid = copy.sealed.keyUid;
    offered.iterations = copy.sealed.iterations;
    offered.salt.assign(copy.sealed.salt.begin(), copy.sealed.salt.end());
    offered.verifier.assign(copy.sealed.verifier.begin(), copy.sealed.verifier.end());
    offered.dekCheck.assign(copy.sealed.dekCheck.begin(), copy.sealed.dekCheck.end());
    offered.sealedSeed.assign(copy.sealed.sealedSeed.begin(), copy.sealed.sealedSeed.end());
    offered.sealedPhrase.assign(copy.sealed.sealedPhrase.begin(), copy.sealed.sealedPhrase.end());
    offered.database = std::move(copy.database);
    offered.images = std::move(copy.images);
  } catch (...) {
    platform::wipeSecret(password);
    throw;
  }
  platform::wipeSecret(password);
  std::string plain = platform::offeredProfileText(offered);
  keystores::OfferSteps steps;
  steps.sent = [] {
    postStep("connection-success", kActionConnect);
    postStep("transfer-success", kActionPairingAccount);
  };
  // Captured by value: the other device can answer only after it was given the string, when this
  // function and its locals are gone.
  steps.answered = [keyUid, generation](std::optional<std::string> answer) {
    keepReceiverInstallation(keyUid, generation, answer);
  };
  auto text = keystores::offer(std::move(plain), keystores::offerTime(config), std::move(steps));
  // An offer that could not be opened gives no text. Throwing keeps the caller from handing out an
  // empty connection string.
  if (!text) throw RpcFailure(kDomainError, "no loopback port to offer the profile on");
  return *text;
}

std::string receiveProfile(const std::string& connectionString, const std::string& configJson) {
  const auto pairing = readPairingString(connectionString);
  // Returns before any step is posted: with an unreadable string no pairing has begun, so the
  // reply alone tells of it.
  if (!pairing) return statusReply(kInvalidPairingString);
  // The name this device goes by, when the caller gave one.
  std::string deviceName;
  // The configuration is optional here, unlike the sender's. Text that is not JSON, or lacks one
  // of the nested objects, leaves the device name empty and the pairing goes on.
  const ordered_json config = ordered_json::parse(configJson, nullptr, false);
  if (config.is_object() && config.contains("receiverConfig") && config["receiverConfig"].is_object()) {
    const ordered_json& receiver = config["receiverConfig"];
    if (receiver.contains("createAccount") && receiver["createAccount"].is_object())
      deviceName = receiver["createAccount"].value("deviceName", std::string());
  }

  std::string why;
  auto received = keystores::receive(*pairing, kReceiveTimeout, kMaxProfilePayload, why);
  if (!received) {
    // The kind of failure is told by the exact text that receive() gives. "no device answered this
    // connection string" becomes a connection-error with action 1, any other text a transfer-error
    // with action 2. Rewording either text there without changing it here would report the wrong
    // step.
    const bool connected = why != "no device answered this connection string";
    if (why == "the other device sent nothing") why = kNoProfile;
    postFailure(connected ? "transfer-error" : "connection-error", connected ? kActionPairingAccount : kActionConnect, why);
    return statusReply(why);
  }
  // Posted only once a payload has arrived. A device that connects but sends nothing therefore
  // yields a transfer-error with no connection-success before it.
  postStep("connection-success", kActionConnect);

  auto offered = platform::readOfferedProfile(received->text());
  // Wiped before the result is looked at, so a payload that could not be read is wiped too.
  platform::wipeSecret(received->text());
  if (!offered) {
    postFailure("transfer-error", kActionPairingAccount, kNoProfile);
    return statusReply(kNoProfile);
  }
  // Declared outside the block because the steps below read it: "account" for the login data,
  // "sender" for the other device and "own" for the answer and the reply.
  ordered_json installations;
  try {
    Backend::ProfileCopy copy;
    copy.account = offered->account;
    copy.sealed.keyUid = offered->keyUid;
    copy.sealed.iterations = offered->iterations;
    copy.sealed.salt.assign(offered->salt.begin(), offered->salt.end());
    copy.sealed.verifier.assign(offered->verifier.begin(), offered->verifier.end());
    copy.sealed.dekCheck.assign(offered->dekCheck.begin(), offered->dekCheck.end());
    copy.sealed.sealedSeed.assign(offered->sealedSeed.begin(), offered->sealedSeed.end());
    copy.sealed.sealedPhrase.assign(offered->sealedPhrase.begin(), offered->sealedPhrase.end());
    copy.database = std::move(offered->database);
    copy.images = std::move(offered->images);
    // Nothing is announced as received until this has returned, so a client that acts on
    // "received-account" finds the profile already stored.
    installations = Backend::instance().storeReceivedProfile(copy, deviceName);
  } catch (const std::exception& failure) {
    postFailure("process-error", kActionPairingAccount, failure.what());
    return statusReply(failure.what());
  }
  ordered_json accountData{
      {"account", installations["account"]}, {"password", offered->password}, {"chatKey", offered->chatKey}};
  postStep("received-account", kActionPairingAccount, "", &accountData);
  // postStep() has put its own copy into the event, so wiping this object does not blank the
  // signal.
  wipeMember(accountData, "password");
  wipeMember(accountData, "chatKey");
  postStep("process-success", kActionPairingAccount);
  // When no sender installation came back as an object, the step is left out rather than posted
  // with null data.
  if (installations["sender"].is_object())
    postStep("received-installation", kActionPairingInstallation, "", &installations["sender"]);
  // The sender keeps this device as paired; a sender gone by now leaves the profile here.
  received->answer(platform::installationAnswerText(installations["own"]), kReceiveTimeout);
  return ordered_json{{"error", nullptr}, {"installationId", installations["own"]["id"]}}.dump();
}

}  // namespace local_backend::profiles
