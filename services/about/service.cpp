#include "services/about/service.h"

#include <QCoreApplication>
#include <QUrl>

#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "records/signals/signal_events.h"
#include "services/about/about_events.h"

namespace about {

namespace {

const vlog::Logger kLog{"about-service"};

}  // namespace

std::string httpsUrlOrEmpty(const std::string& url) {
  const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
  if (!parsed.isValid() || parsed.scheme() != QLatin1String("https") || parsed.host().isEmpty()) return {};
  return url;
}

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool)
    : m_events(std::move(events)), m_threadpool(std::move(threadpool)) {}

Service::~Service() = default;

void Service::init() {
  // Every answer is relayed, also one that says no newer release exists.
  m_subscriptions.on(signal_records::kUpdateAvailableSignal, [this](const signal_records::UpdateAvailableSignal& signal) {
    VersionArgs args;
    args.available = signal.available;
    args.version = signal.version;
    args.url = httpsUrlOrEmpty(signal.url);
    m_events->emitEvent(kVersionFetched, args);
  });
  checkForUpdates();
}

void Service::destroy() { m_subscriptions.disconnectAll(); }

void Service::checkForUpdates() {
  try {
    callPrivateRPC("updates_check", nlohmann::ordered_json::array(
                                        {1, kReleaseInfoEnsName, QCoreApplication::applicationVersion().toStdString()}));
  } catch (const std::exception& error) {
    // Only logged: the about page stops waiting for an answer after its own time.
    kLog.error("Error checking for updates", {{"msg", error.what()}});
  }
}

std::string Service::getNodeVersion() {
  try {
    const auto response = callPrivateRPC("web3_clientVersion", nlohmann::ordered_json::array());
    return response.result.is_string() ? response.result.get<std::string>() : std::string();
  } catch (const std::exception&) {
    kLog.error("Error getting Node version");
    return {};
  }
}

}  // namespace about
