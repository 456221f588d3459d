// The certificates TLS connections trust, built once, when the first connection needs them.
// Reading the system's CA store takes a noticeable part of a second; the program's start
// and its exit should not wait for it, and most runs make their first TLS connection long
// after the window is up, if at all.
//
//   veltrixq::setTlsTrustSetup([] { QSslConfiguration::setDefaultConfiguration(...); });
//   veltrixq::TlsTrustingNetworkAccessManager manager;  // runs the setup before its first https request
#pragma once

#include <QNetworkAccessManager>

#include <functional>

namespace veltrixq {

// What builds the process's TLS trust (usually: sets the default TLS configuration). It runs
// once, on the first ensureTlsTrust after it is set; setting another replaces it and runs
// that one on the next ensureTlsTrust.
void setTlsTrustSetup(std::function<void()> setup);

// Runs the setup unless it has run; returns once it has, on every thread that asks at the
// same time. Without a setup it does nothing (and a setup set later still runs).
void ensureTlsTrust();

// A network access manager that ensures the TLS trust before each https request it makes,
// so that the request takes the full default configuration.
class TlsTrustingNetworkAccessManager : public QNetworkAccessManager {
 public:
  using QNetworkAccessManager::QNetworkAccessManager;

 protected:
  QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request, QIODevice* data) override;
};

}  // namespace veltrixq
