#include "platform/backend/local/backend.h"

#include <filesystem>
#include <system_error>

#include "platform/common/standin_speed.h"

namespace local_backend {

using nlohmann::ordered_json;
namespace fs = std::filesystem;

namespace {

std::string rpcReply(std::int64_t id, const ordered_json& result) {
  ordered_json out;
  out["jsonrpc"] = "2.0";
  out["id"] = id;
  out["result"] = result;
  return out.dump();
}

std::string rpcError(std::int64_t id, int code, const std::string& message) {
  ordered_json out;
  out["jsonrpc"] = "2.0";
  out["id"] = id;
  out["error"] = {{"code", code}, {"message", message}};
  return out.dump();
}

std::string status(const std::string& error) { return ordered_json{{"error", error}}.dump(); }

ordered_json parseObject(const char* text) {
  auto doc = ordered_json::parse(text ? text : "", nullptr, false);
  return doc.is_object() ? doc : ordered_json();
}

std::string member(const ordered_json& doc, const char* key) {
  auto it = doc.find(key);
  return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

Backend& Backend::instance() {
  // Never destroyed: the pump thread and workers may outlive static destruction.
  static auto* backend = new Backend;
  return *backend;
}

std::string Backend::signalText(const std::string& type, ordered_json event) {
  ordered_json out;
  out["type"] = type;
  out["event"] = std::move(event);
  return out.dump();
}

std::string Backend::standinDir() { return (fs::path(m_root) / "standin").string(); }

ProfileStore& Backend::profiles() {
  if (!m_profiles) throw RpcFailure(kDomainError, "application not initialized");
  return *m_profiles;
}

ProfileDb& Backend::activeProfile() {
  if (!m_active) throw RpcFailure(kDomainError, "not logged in");
  return *m_active;
}

void Backend::post(std::vector<MethodContext::Outgoing>& outbox, std::uint64_t generation) {
  std::lock_guard lock(m_postMutex);
  if (generation != m_generation.load()) return;  // a logout came in between
  for (auto& item : outbox) m_pump.post(std::move(item.text), platform::scaledDelay(item.delay));
}

std::string Backend::callRpc(const char* requestText) {
  auto doc = ordered_json::parse(requestText ? requestText : "", nullptr, false);
  if (!doc.is_object()) return rpcError(0, -32700, "invalid request");
  const auto idIt = doc.find("id");
  const std::int64_t id = idIt != doc.end() && idIt->is_number_integer() ? idIt->get<std::int64_t>() : 0;
  const auto methodIt = doc.find("method");
  if (methodIt == doc.end() || !methodIt->is_string()) return rpcError(id, -32700, "invalid request");
  const std::string method = methodIt->get<std::string>();
  const auto paramsIt = doc.find("params");
  const ordered_json params = paramsIt == doc.end() || paramsIt->is_null() ? ordered_json::array() : *paramsIt;
  if (!params.is_array()) return rpcError(id, kInvalidParams, "params must be an array");

  const Method* handler = MethodTable::instance().find(method);
  if (!handler) return rpcError(id, -32601, "method " + method + " not found");

  MethodContext context(*this);
  ordered_json result;
  std::uint64_t generation = 0;
  try {
    std::lock_guard lock(m_store);
    generation = m_generation.load();
    if (m_active) {
      Transaction transaction(m_active->db());
      result = (*handler)(context, params);
      transaction.commit();
    } else {
      result = (*handler)(context, params);
    }
  } catch (const RpcFailure& failure) {
    return rpcError(id, failure.code, failure.what());
  } catch (const std::exception& error) {
    return rpcError(id, kDomainError, error.what());
  }
  post(context.outbox(), generation);
  return rpcReply(id, result);
}

std::string Backend::initializeApplication(const char* request) {
  const ordered_json doc = parseObject(request);
  const std::string dataDir = member(doc, "dataDir");
  if (dataDir.empty()) return ordered_json{{"accounts", ordered_json::array()}, {"error", "no dataDir given"}}.dump();
  try {
    std::lock_guard lock(m_store);
    if (!m_profiles || dataDir != m_root) {
      closeProfile();
      m_profiles.reset();
      m_root = dataDir;
      fs::create_directories(standinDir());
      m_profiles = std::make_unique<ProfileStore>((fs::path(standinDir()) / "profiles.sqlite").string());
    }
    return ordered_json{{"accounts", m_profiles->accounts()}, {"error", ""}}.dump();
  } catch (const std::exception& error) {
    m_profiles.reset();
    return ordered_json{{"accounts", ordered_json::array()}, {"error", error.what()}}.dump();
  }
}

std::string Backend::activeAccount() {
  std::lock_guard lock(m_store);
  return m_activeAccount.is_object() ? m_activeAccount.dump() : "{}";
}

void Backend::activate(const std::string& keyUid) {
  std::lock_guard lock(m_store);
  auto account = profiles().account(keyUid);
  if (!account || !isKeyUid(keyUid)) throw RpcFailure(kDomainError, "account not found");
  closeProfile();
  m_active = std::make_unique<ProfileDb>((fs::path(standinDir()) / (keyUid + ".sqlite")).string(), keyUid);
  m_activeAccount = std::move(*account);
}

void Backend::closeProfile() {
  std::lock_guard lock(m_postMutex);
  ++m_generation;
  m_pump.dropPending();
  m_active.reset();
  m_activeAccount = nullptr;
}

std::string Backend::loginAccount(const char* request) {
  const ordered_json doc = parseObject(request);
  if (doc.is_null()) return status("invalid request");
  // No stored profile can be unlocked yet (profiles come with account creation), so
  // every login ends as a wrong password, reported the way the client expects.
  std::lock_guard lock(m_postMutex);
  m_pump.post(signalText("node.login", {{"error", "incorrect password provided"}}));
  return status("");
}

std::string Backend::logout() {
  std::lock_guard lock(m_store);
  closeProfile();
  return status("");
}

std::string Backend::deleteMultiaccount(const char* request) {
  const ordered_json doc = parseObject(request);
  const std::string keyUid = member(doc, "keyUID");
  if (!isKeyUid(keyUid)) return status("invalid key uid");
  try {
    std::lock_guard lock(m_store);
    if (m_active && m_active->keyUid() == keyUid) return status("cannot delete the logged-in profile");
    if (!profiles().remove(keyUid)) return status("account not found");
    std::error_code ignored;
    for (const char* suffix : {".sqlite", ".sqlite-wal", ".sqlite-shm"})
      fs::remove(fs::path(standinDir()) / (keyUid + suffix), ignored);
    fs::remove_all(fs::path(standinDir()) / "media" / keyUid, ignored);
    return status("");
  } catch (const std::exception& error) {
    return status(error.what());
  }
}

std::string Backend::nodeConfig() {
  std::lock_guard lock(m_store);
  std::string installationId;
  if (m_active) {
    auto settings = m_active->settings();
    if (auto it = settings.find("installation-id"); it != settings.end() && it->is_string()) installationId = *it;
  }
  ordered_json config;
  config["LogLevel"] = "INFO";
  config["LogMaxBackups"] = 10;
  config["DataDir"] = m_root;
  config["LogFile"] = "geth.log";
  config["ZephelV2Config"] = {{"LightClient", false}};
  config["TorrentConfig"] = {{"Enabled", false}};
  config["OrvaneStorageConfig"] = {{"Enabled", false}};
  config["BrevikProxyConfig"] = {{"Enabled", false}};
  config["ShhextConfig"] = {{"InstallationID", installationId}};
  return config.dump();
}

}  // namespace local_backend
