/*
 * Turns account requests into JSON for the backend library, reads the replies back into records,
 * and turns failures into empty records, false, error texts or events.
 * fetchAddressesFromNotImportedMnemonic and the two keypair conversions run on the thread pool and
 * return through slots that emit an event; the other requests block the calling thread. Two pieces
 * of state link the methods: the kept profile list, filled by openedAccounts and shortened by a
 * deletion, and the logged-in account, which names the settings file and decides whether the
 * database is blocked. setLoggedInAccount therefore has to precede a login and a conversion.
 */
#include "services/accounts/service.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/backend/backend_text.h"
#include "core/config/derived_config.h"
#include "core/config/process_state.h"
#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/task_receivers.h"
#include "core/tasks/task_result.h"
#include "core/tasks/thread_pool.h"
#include "core/utils/exception_type.h"
#include "core/utils/keccak.h"
#include "platform/backend/veltrix_backend.h"
#include "records/accounts/account_events.h"
#include "services/accounts/account_requests.h"
#include "services/backend_calls/accounts_calls.h"
#include "services/accounts/keypair_conversion.h"
#include "core/tasks/task_arg_records.h"
#include "records/accounts/account_task_args.h"
#include "services/backend_calls/privacy_calls.h"
#include "services/global/local_account_settings.h"
#include "services/global/process_objects.h"

namespace accounts {

namespace {

const vlog::Logger kLog{"accounts-service"};
const vlog::Logger kRpcLog{"rpc-accounts"};

using records::accounts::AccountDto;
using Tree = nlohmann::ordered_json;

// The what() text is written as it is, so a message thrown inside the callers' try blocks must not
// contain a password, phrase or key.
void logFailure(std::string_view message, std::string_view procName, const std::exception& error) {
  kLog.error(message, {{"procName", procName}, {"errName", exceptionTypeName(error)}, {"errDesription", error.what()}});
}

// A direct export's reply as a tree, read by the record rules; an unreadable reply
// fails naming the byte position only.
Tree replyTree(const std::string& reply) { return records::treeFromText(reply); }

// The "error" member of an export's reply as a text: a non-text value reads as empty.
std::string errorText(const Tree& reply) {
  // find() on a value that is not an object gives end(), so a list or null reads as empty too.
  // Empty thus means "no text", not "accepted": callers that need acceptance ask hasError first.
  const auto it = reply.find("error");
  return it != reply.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Tells {"error":""}, which is an acceptance, from {} or null, which is none. Login, deletion,
// creation and restore refuse a reply without the member.
bool hasError(const Tree& reply) { return reply.is_object() && reply.contains("error"); }

// The size test comes first, so the prefix and the digits are in range when read. The prefix must
// be a lower-case "0x" while digits may be of either case; two spellings of one number both pass,
// and the later comparison with stored profiles is by exact text.
bool isHex64KeyUid(const std::string& keyUid) {
  if (keyUid.size() != 66 || keyUid.compare(0, 2, "0x") != 0) return false;
  for (std::size_t i = 2; i < keyUid.size(); ++i) {
    const char c = keyUid[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

// The InitializeApplication request: the backend's folders, logging and metrics.
std::string initializeApplicationRequest() {
  // Read when the request is built, not when the service is constructed, so the configuration and
  // folders have to be in place before the first openedAccounts.
  const config::AppConfig& o = startup::appConfig();
  const config::Folders& f = startup::folders();
  Tree request = Tree::object();
  request["dataDir"] = f.backendDataFolder;
  request["mixpanelAppId"] = o.MIXPANEL_APP_ID;
  request["mixpanelToken"] = o.MIXPANEL_TOKEN;
  request["sentryDSN"] = "";
  request["logEnabled"] = true;
  request["logDir"] = f.logsFolder;
  request["logLevel"] = startup::backendLogLevel();
  request["apiLoggingEnabled"] = o.API_LOGGING;
  request["metricsEnabled"] = o.METRICS;
  request["metricsAddress"] = o.METRICS_ADDRESS;
  request["zephelFleetsConfigFilePath"] = o.ZEPHEL_FLEETS_CONFIG;
  return request.dump();
}

// Cuts blanks at both ends and keeps the inner ones: in "  a b \n" the first other character is at
// 2 and the last at 4, so 4 - 2 + 1 = 3 characters are copied, "a b".
std::string trimmed(const std::string& text) {
  constexpr const char* kBlanks = " \t\v\r\n\f";
  const auto first = text.find_first_not_of(kBlanks);
  // A text of blanks alone has no first position; passing npos to substr would throw. Past this
  // check the search from the end is sure to find something.
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

}  // namespace

// Both pointers are used later without a null check, so both must be set. Shared ownership keeps
// the emitter and the pool alive as long as the service.
Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool)
    : m_events(std::move(events)), m_threadpool(std::move(threadpool)) {}

// A backend that answered "no profiles" leaves the kept list empty, so the next call sends
// InitializeApplication again. The result is a copy: a later deletion does not change a list the
// caller holds.
std::vector<AccountDto> Service::openedAccounts() {
  if (!m_accounts.empty()) return m_accounts;
  try {
    Tree reply;
    // A failure in here is logged twice: by the RPC logger, then, rethrown as an RpcException, by
    // the outer handler, which turns it into an empty list. A profile entry that cannot be
    // converted reaches the outer handler alone.
    try {
      reply = replyTree(callBackendExport(&InitializeApplication, initializeApplicationRequest()));
      const std::string error = reply.is_object() ? errorText(reply) : std::string();
      if (!error.empty()) throw RpcException(error);
    } catch (const std::exception& error) {
      kRpcLog.error("error doing rpc request", {{"methodName", "openedAccounts"}, {"exception", error.what()}});
      throw RpcException(error.what());
    }
    // Filled apart from m_accounts, so an entry that throws halfway leaves the kept list empty and
    // the next call asks again instead of answering a partial list.
    std::vector<AccountDto> accounts;
    const auto list = reply.is_object() ? reply.find("accounts") : reply.end();
    // A missing, null or non-array "accounts" counts as no stored profiles, not as a failure.
    if (reply.is_object() && list != reply.end() && list->is_array()) {
      for (const Tree& entry : *list) accounts.push_back(records::accounts::toAccountDto(entry));
    }
    m_accounts = accounts;
    return accounts;
  } catch (const std::exception& error) {
    logFailure("error: ", "openedAccounts", error);
    return {};
  }
}

// Goes through openedAccounts, so it may initialise the backend. A backend failure is caught there
// and reads here as "not stored".
bool Service::openedAccountsContainsKeyUid(const std::string& keyUid) {
  try {
    for (const AccountDto& account : openedAccounts()) {
      if (account.keyUid == keyUid) return true;
    }
    return false;
  } catch (const std::exception& error) {
    logFailure("error: ", "openedAccountsContainsKeyUid", error);
    return false;
  }
}

// Leaves m_loggedInAccount as it is; the caller hands the account to setLoggedInAccount to keep
// it.
AccountDto Service::fetchLoggedInAccount() const {
  try {
    return records::accounts::toAccountDto(replyTree(callBackendExport(&GetActiveAccount)));
  } catch (const std::exception& error) {
    logFailure("fetchLoggedInAccount failed", "fetchLoggedInAccount", error);
    return {};
  }
}

void Service::setLoggedInAccount(const AccountDto& account) {
  // Assigned first, because the settings step below reads the member and not the parameter.
  m_loggedInAccount = account;
  useLoggedInAccountSettingsFile();
}

void Service::useLoggedInAccountSettingsFile() {
  // With either part empty the settings object keeps the file name it has.
  if (m_loggedInAccount.name.empty() || m_loggedInAccount.keyUid.empty()) return;
  global::getLocalAccountSettings()->setFileName(QString::fromStdString(m_loggedInAccount.name),
                                                 QString::fromStdString(m_loggedInAccount.keyUid));
}

// The key UID is checked before a path is built from it, and the profile leaves the kept list
// last, so a refused or failed deletion still shows it.
std::string Service::deleteMultiaccount(const std::string& keyUid) {
  try {
    // Only a stored profile's own key folder may go: a key UID is "0x" and 64 hex
    // digits, so it names one folder right below the keystore.
    if (!isHex64KeyUid(keyUid) || !openedAccountsContainsKeyUid(keyUid)) throw ValueError("invalid key uid");
    const std::string keyStoreDir = config::joinPath(startup::folders().keystoreFolder, keyUid);
    Tree request = Tree::object();
    request["keyUID"] = keyUid;
    request["keyStoreDir"] = keyStoreDir;
    const Tree reply = replyTree(callBackendExport(&DeleteMultiaccount, request.dump()));
    if (!hasError(reply)) {
      kLog.error("invalid veltrixd response", {{"response", reply.dump()}});
      throw RpcException("invalid response: no error field found");
    }
    const std::string error = errorText(reply);
    if (!error.empty()) throw RpcException(error);
    kLog.debug("Account deleted succesfully");
    // Without this, openedAccounts would go on answering the deleted profile from the kept list.
    // If it was the last entry, the list is now empty and the next openedAccounts initialises the
    // backend again.
    std::erase_if(m_accounts, [&](const AccountDto& account) { return account.keyUid == keyUid; });
    return {};
  } catch (const std::exception& error) {
    logFailure("deleteMultiaccount failed", "deleteMultiaccount", error);
    // The prefix keeps the text non-empty even for an exception without a message; an empty text
    // would mean success to the caller.
    return std::string("deleteMultiaccount failed: ") + error.what();
  }
}

// Acceptance returns from inside the try block. A refusal leaves it with the backend's text in
// `failure`, an exception leaves the handler with its own text, and both meet at the one event at
// the end.
void Service::loginAccount(const AccountDto& account, const std::string& password,
                           const std::string& quilletWhisperPrivateKey, const std::string& mnemonic,
                           const std::string& walletXPub, const std::string& dek) {
  std::string failure;
  try {
    // Filled by position with five strings, so swapping two of them still compiles and sends one
    // secret in the place of another.
    const LoginCredentials credentials{password, quilletWhisperPrivateKey, mnemonic, walletXPub, dek};
    const Tree reply = replyTree(callBackendExport(&LoginAccount, loginAccountRequestToJson(account, credentials).dump()));
    // Only an object that says "error" tells acceptance; anything else is not one.
    if (!hasError(reply)) throw RpcException("invalid response: no error field found");
    failure = errorText(reply);
    if (failure.empty()) {
      kLog.debug("login request accepted, waiting for node.login signal");
      // Uses m_loggedInAccount, not `account`: the caller must have set it before, or the file of
      // the previously kept account stays in use.
      useLoggedInAccountSettingsFile();
      return;
    }
  } catch (const std::exception& error) {
    kLog.error("login failed", {{"errName", exceptionTypeName(error)}, {"errDesription", error.what()}});
    failure = error.what();
  }
  records::accounts::LoginErrorArgs args;
  args.error = failure;
  m_events->emitEvent(records::accounts::kErrorWhileLoginEvent, args);
}

// Hashes the typed password itself, unlike loginAccount. A wrong password and a failed request
// both answer false; the log tells them apart.
bool Service::verifyPassword(const std::string& password) {
  try {
    const auto response = callPrivateRPC("accounts_verifyPassword", Tree::array({hashPassword(password)}));
    // The type is tested first because get<bool>() throws on another type, which would be logged
    // as a failure.
    return response.result.is_boolean() && response.result.get<bool>();
  } catch (const std::exception& error) {
    logFailure("error: ", "verifyPassword", error);
    return false;
  }
}

namespace {

// The shared answer of the creation and restore exports: empty when accepted.
std::string creationOutcome(const std::string& replyText, std::string_view exportName) {
  // An unreadable reply throws out of this function; the handler of the calling method turns it
  // into its error text.
  const Tree reply = records::treeFromText(replyText);
  if (!hasError(reply)) {
    kLog.error("invalid veltrixd response", {{"response", reply.dump()}});
    return "invalid response: no error field found";
  }
  // {"error":""} and {"error":null} give an empty text and so acceptance; {"error":"x"} from
  // createAccountAndLogin comes back as "createAccountAndLogin failed: x".
  const std::string error = errorText(reply);
  if (error.empty()) {
    kLog.debug("Account saved succesfully");
    return {};
  }
  kLog.error(std::string(exportName) + " veltrixd error: ", {{"error", error}});
  return std::string(exportName) + " failed: " + error;
}

}  // namespace

// Building the request, the backend call and reading the outcome share one try block, so a request
// that cannot be converted also ends as an error text.
std::string Service::createAccountAndLogin(const records::accounts::CreateAccountRequest& request) {
  try {
    return creationOutcome(
        callBackendExport(&CreateAccountAndLogin, records::accounts::createAccountRequestToJson(request).dump()),
        "createAccountAndLogin");
  } catch (const std::exception& error) {
    logFailure("failed to create account or login", "createAccountAndLogin", error);
    return error.what();
  }
}

// Follows createAccountAndLogin with its own export; the name passed along becomes the prefix of
// the error text.
std::string Service::restoreAccountAndLogin(const records::accounts::RestoreAccountRequest& request) {
  try {
    return creationOutcome(
        callBackendExport(&RestoreAccountAndLogin, records::accounts::restoreAccountRequestToJson(request).dump()),
        "restoreAccountAndLogin");
  } catch (const std::exception& error) {
    logFailure("restore account failed", "restoreAccountAndLogin", error);
    return error.what();
  }
}

// Blanks around the phrase are removed before the backend sees it; those between words go as
// typed.
MnemonicValidation Service::validateMnemonic(const std::string& mnemonic) {
  try {
    const Tree reply = replyTree(callBackendExport(&ValidateMnemonic, trimmed(mnemonic)));
    if (!reply.is_object()) throw ValueError("ValidateMnemonic reply is not an object");
    // An "error" member ends the reading before "keyUID" is looked at, so the two fields of the
    // answer are not filled together.
    if (reply.contains("error")) return {"", errorText(reply)};
    const auto keyUid = reply.find("keyUID");
    if (keyUid == reply.end()) throw ValueError("key 'keyUID' not found");
    return {keyUid->is_string() ? keyUid->get<std::string>() : std::string(), ""};
  } catch (const std::exception& error) {
    logFailure("error: ", "validateMnemonic", error);
    return {};
  }
}

// The phrase goes on as given, without the trimming validateMnemonic does. Callers get an empty
// record for an empty phrase, and the log names that case.
records::accounts::GeneratedAccountDto Service::createAccountFromMnemonicAndDeriveAccountsForPaths(
    const std::string& mnemonic, const std::vector<std::string>& paths) {
  records::accounts::GeneratedAccountDto account;
  if (mnemonic.empty()) {
    kLog.error("empty mnemonic");
    return account;
  }
  try {
    records::accounts::readGeneratedAccountDto(
        backend_calls::createAccountFromMnemonicAndDeriveAccountsForPaths(mnemonic, paths).result, account);
  } catch (const std::exception& error) {
    logFailure("error: ", "createAccountFromMnemonicAndDeriveAccountsForPaths", error);
  }
  return account;
}

// The empty-phrase check and the failure handling sit in the method it calls, so it needs neither.
// Without the encryption path the list is empty and the request still goes out.
records::accounts::GeneratedAccountDto Service::createAccountFromMnemonic(const std::string& mnemonic,
                                                                          bool includeEncryption) {
  std::vector<std::string> paths;
  if (includeEncryption) paths.push_back(records::accounts::kEncryptionPath);
  return createAccountFromMnemonicAndDeriveAccountsForPaths(mnemonic, paths);
}

records::accounts::GeneratedAccountDto Service::createAccountFromPrivateKey(const std::string& privateKey) {
  records::accounts::GeneratedAccountDto account;
  if (privateKey.empty()) {
    kLog.error("empty private key");
    return account;
  }
  try {
    // The doubled braces make an object with one member, {"privateKey": ...}; nlohmann reads a
    // list of pairs that start with a text as an object. With single braces the request would be
    // an array of two texts.
    records::accounts::readGeneratedAccountDto(
        replyTree(callBackendExport(&CreateAccountFromPrivateKey, Tree{{"privateKey", privateKey}}.dump())), account);
  } catch (const std::exception& error) {
    logFailure("error: ", "createAccountFromPrivateKey", error);
  }
  return account;
}

records::accounts::DerivedAccounts Service::deriveAccountsPublicInfoFromExtendedPublicKeyForPaths(
    const std::string& extendedPublicKey, const std::vector<std::string>& paths) {
  constexpr const char* kProc = "deriveAccountsPublicInfoFromExtendedPublicKeyForPaths";
  if (extendedPublicKey.empty()) {
    kLog.error("empty extended public key");
    return {};
  }
  try {
    const auto response = backend_calls::deriveAccountsPublicInfoFromExtendedPublicKeyForPaths(extendedPublicKey, paths);
    // A reply that carries an error is handled here without an exception; reading its result
    // instead would log a conversion failure and hide the backend's message.
    if (response.error) {
      kLog.error("error: ", {{"procName", kProc}, {"errName", response.error->message},
                             {"errDesription", response.error->message}});
      return {};
    }
    // A reply with neither a result nor an error has nothing to read: a null result
    // fails below like any result that is no object.
    return records::accounts::toDerivedAccounts(response.result);
  } catch (const std::exception& error) {
    logFailure("error: ", kProc, error);
    return {};
  }
}

// A failed query answers like a profile that is not migrated, which makes blockDbUnlessMigrated
// block the database.
bool Service::isProfileMigratedToDEKEncryption(const std::string& keyUid) const {
  try {
    return backend_calls::isProfileMigratedToDEK(keyUid);
  } catch (const std::exception& error) {
    logFailure("error: ", "isProfileMigratedToDEKEncryption", error);
    return false;
  }
}

namespace {

// `uniqueId` comes back with the result.
struct FetchAddressesFromNotImportedMnemonicArg : QObjectTaskArg {
  std::string mnemonic;  // a secret: the argument text is never logged
  std::vector<std::string> paths;
  std::string uniqueId;
};

// Names the members for the argument text that travels to the worker. A new member needs an entry
// here, or it would not reach the task.
constexpr auto recordFields(records::Of<FetchAddressesFromNotImportedMnemonicArg>) {
  using R = FetchAddressesFromNotImportedMnemonicArg;
  return records::table<R>("FetchAddressesFromNotImportedMnemonicArg:ObjectType", records::extends<QObjectTaskArg>,
                           records::field("mnemonic", &R::mnemonic), records::field("paths", &R::paths),
                           records::field("uniqueId", &R::uniqueId));
}

// The caller's request identity comes back with the addresses or the failure.
void fetchAddressesFromNotImportedMnemonicTask(std::string_view argText) {
  // Decoded outside the try block: without the argument there is neither a receiver nor a uniqueId
  // to answer with.
  const auto arg = decodeTaskArg<FetchAddressesFromNotImportedMnemonicArg>(argText);
  // A success needs the empty "error" too, because the receiving slot refuses an answer without
  // that member.
  Tree result{{"error", ""}};
  try {
    result["derivedAddresses"] =
        backend_calls::createAccountFromMnemonicAndDeriveAccountsForPaths(arg.mnemonic, arg.paths).result;
  } catch (const std::exception& error) {
    result = Tree{{"error", std::string("Error fetching address from not imported mnemonic: ") + error.what()}};
  }
  // Added after the try block because the failure branch replaces the whole object and would drop
  // it.
  result["uniqueId"] = arg.uniqueId;
  deliverTaskResult(arg, result);
}

}  // namespace

void Service::fetchAddressesFromNotImportedMnemonic(const std::string& uniqueId, const std::string& mnemonic,
                                                    const std::vector<std::string>& paths) {
  // The slot is named by text, so renaming onAddressesFromNotImportedMnemonicFetched means
  // changing this line as well.
  auto arg = taskArgFor<FetchAddressesFromNotImportedMnemonicArg>(this, fetchAddressesFromNotImportedMnemonicTask,
                                                                   "onAddressesFromNotImportedMnemonicFetched");
  arg.mnemonic = mnemonic;
  arg.paths = paths;
  arg.uniqueId = uniqueId;
  m_threadpool->start(arg);
}

// Emits one event for a success and for a failure alike, so the waiting caller gets an answer.
// uniqueId is read before the other members, which lets a later error still be matched to its
// request; if the text cannot be read at all, it stays empty.
void Service::onAddressesFromNotImportedMnemonicFetched(const QString& jsonString) {
  BRIDGE_SLOT {
    records::accounts::DerivedAddressesFromNotImportedMnemonicArgs args;
    try {
      const Tree result = records::treeFromText(jsonString.toStdString());
      if (!result.is_object()) throw ValueError("fetched addresses are not an object");
      // The request identity the task carried; empty when the answer names none.
      if (const auto uniqueId = result.find("uniqueId"); uniqueId != result.end() && uniqueId->is_string())
        args.uniqueId = uniqueId->get<std::string>();
      const auto error = result.find("error");
      if (error == result.end()) throw ValueError("key 'error' not found");
      args.error = error->is_string() ? error->get<std::string>() : std::string();
      if (args.error.empty()) {
        // Looked up after the error proved empty, since the task's failure object has no such
        // member.
        const auto derived = result.find("derivedAddresses");
        if (derived == result.end()) throw ValueError("key 'derivedAddresses' not found");
        args.derivations = records::accounts::toGeneratedAccountDto(*derived).derivedAccounts.derivations;
      }
    } catch (const std::exception& error) {
      logFailure("error: ", "fetchAddressesFromNotImportedMnemonic", error);
      args.error = error.what();
    }
    m_events->emitEvent(records::accounts::kDerivedAddressesFetchedEvent, args);
  };
}

// Success needs an "error" member without text: {"result":{"error":""}} gives true, while
// {"result":{}}, {"result":{"error":"x"}} and an unreadable text leave the flag false. The event
// goes out in each of these cases.
void Service::convertingResult(const char* slotName, const char* failureMessage, const QString& response) {
  bool success = false;
  try {
    const Tree parsed = records::treeFromText(response.toStdString());
    if (!parsed.is_object()) throw ValueError("response is not an object");
    const auto result = parsed.find("result");
    if (result == parsed.end() || !result->is_object()) throw ValueError("response result is not an object");
    const auto error = result->find("error");
    if (error != result->end()) {
      const std::string text = error->is_string() ? error->get<std::string>() : std::string();
      if (text.empty()) {
        success = true;
      } else {
        kLog.error(failureMessage, {{"procName", slotName}, {"errDesription", text}});
      }
    }
  } catch (const std::exception& error) {
    kLog.error("error handilng migrated keypair response", {{"procName", slotName}, {"errDesription", error.what()}});
  }
  records::accounts::ConvertingProfileKeypairArgs args;
  args.success = success;
  m_events->emitEvent(records::accounts::kConvertingProfileKeypairEvent, args);
}

// Both conversion slots end in the same event; the names and messages they pass differ for the log
// alone.
void Service::onConvertRegularProfileKeypairToQuillet(const QString& response) {
  BRIDGE_SLOT { convertingResult("onConvertRegularProfileKeypairToQuillet", "error: ", response); };
}

void Service::onConvertQuilletProfileKeypairToRegular(const QString& response) {
  BRIDGE_SLOT {
    convertingResult("onConvertQuilletProfileKeypairToRegular", "failed to convert quillet account", response);
  };
}

// Asks the backend about the profile before blocking, since calls are refused afterwards. It
// relies on m_loggedInAccount naming the profile being converted.
void Service::blockDbUnlessMigrated() const {
  if (!isProfileMigratedToDEKEncryption(m_loggedInAccount.keyUid)) blockDbForMigration();
}

void Service::convertQuilletProfileKeypairToRegular(const std::string& mnemonic, const std::string& currentPassword,
                                                    const std::string& newPassword) {
  auto arg = taskArgFor<records::accounts::ConvertQuilletProfileKeypairToRegularTaskArg>(
      this, convertQuilletProfileKeypairToRegularTask, "onConvertQuilletProfileKeypairToRegular");
  arg.mnemonic = mnemonic;
  arg.currentPassword = currentPassword;
  arg.hashedNewPassword = hashPassword(newPassword);
  // Comes before the task is queued: in the other order the worker could begin converting while
  // other backend calls are still let through.
  blockDbUnlessMigrated();
  m_threadpool->start(arg);
}

void Service::convertRegularProfileKeypairToQuillet(const nlohmann::ordered_json& accountData,
                                                    const nlohmann::ordered_json& settings,
                                                    const std::string& quilletUid, const std::string& currentPassword,
                                                    const std::string& newPassword) {
  auto arg = taskArgFor<ConvertRegularProfileKeypairToQuilletTaskArg>(this, convertRegularProfileKeypairToQuilletTask,
                                                                      "onConvertRegularProfileKeypairToQuillet");
  // Both JSON values go to the task as given; their members are not checked here.
  arg.accountDataJson = accountData;
  arg.settingsJson = settings;
  arg.quilletUid = quilletUid;
  arg.hashedCurrentPassword = hashPassword(currentPassword);
  arg.newPassword = newPassword;
  blockDbUnlessMigrated();
  m_threadpool->start(arg);
}

// Nothing to undo: the service holds no event subscriptions, and its shared pointers are released
// with the object.
void Service::destroy() {}

}  // namespace accounts
