/*
 * Runs a registered setup once, right before the first https request that follows its
 * registration; the request hook and the registration share one mutex-guarded state.
 */
#include "platform/components/tls_trust.h"

#include <QNetworkRequest>
#include <QtGlobal>
#include <QUrl>

#include <exception>
#include <mutex>

namespace veltrixq {

namespace {

struct TrustState {
  std::mutex mutex;
  std::function<void()> setup;
  bool done = false;
};

TrustState& trustState() {
  static TrustState state;
  return state;
}

}  // namespace

void setTlsTrustSetup(std::function<void()> setup) {
  TrustState& state = trustState();
  const std::lock_guard lock(state.mutex);
  state.setup = std::move(setup);
  state.done = false;
}

void ensureTlsTrust() {
  TrustState& state = trustState();
  // Held while the setup runs: who asks meanwhile waits for the trust to be in place.
  const std::lock_guard lock(state.mutex);
  if (state.done || !state.setup) return;
  try {
    // The mutex is not recursive, so the setup must not send https through this manager or
    // register another setup on this thread.
    state.setup();
  } catch (const std::exception& error) {
    qWarning("The TLS trust could not be built, the default configuration stays: %s", error.what());
  }
  // Reached after a caught exception too, so a failed setup is not tried again until another is
  // registered.
  state.done = true;
  state.setup = nullptr;
}

QNetworkReply* TlsTrustingNetworkAccessManager::createRequest(Operation operation, const QNetworkRequest& request,
                                                              QIODevice* data) {
  if (request.url().scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0) ensureTlsTrust();
  return QNetworkAccessManager::createRequest(operation, request, data);
}

}  // namespace veltrixq
