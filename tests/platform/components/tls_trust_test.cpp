#include "platform/components/tls_trust.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QQmlEngine>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/components/veltrixq.h"

namespace {

// A self-signed certificate for localhost and 127.0.0.1 (valid until 2126) and its key: a
// server no default CA set trusts.
constexpr const char* kServerCert = R"(-----BEGIN CERTIFICATE-----
MIIBmzCCAUGgAwIBAgIUIImGpLrmdI+HpeBw2z1xyHMfTWMwCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJbG9jYWxob3N0MCAXDTI2MTIyNzA1MDIyNVoYDzIxMjYxMjAz
MDUwMjI1WjAUMRIwEAYDVQQDDAlsb2NhbGhvc3QwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAAQ2W2ZwHg2+zQeNOdo+FWbvyUk5G2NBxTXKBzUGfrecLjk9ov5dpHRz
XCD9u3I8/O4kUnbrHqFf65CPvvulnmmXo28wbTAdBgNVHQ4EFgQUq/lx3WNtZ30J
HlMXjbW44fSKASswHwYDVR0jBBgwFoAUq/lx3WNtZ30JHlMXjbW44fSKASswDwYD
VR0TAQH/BAUwAwEB/zAaBgNVHREEEzARgglsb2NhbGhvc3SHBH8AAAEwCgYIKoZI
zj0EAwIDSAAwRQIhAM3aYPgWaI414IPCOmaVgDdW2DyOQK3rNjArhu9ss+p/AiAC
z1kPFz4Z4dMwBmVE4vpvKKttATg2lysg9tolXpuWRg==
-----END CERTIFICATE-----
)";
constexpr const char* kServerKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgC2yjQw+ex8Ybft0m
xDDXOi9m7sY20ueXpi1336n5BLqhRANCAAQ2W2ZwHg2+zQeNOdo+FWbvyUk5G2NB
xTXKBzUGfrecLjk9ov5dpHRzXCD9u3I8/O4kUnbrHqFf65CPvvulnmmX
-----END PRIVATE KEY-----
)";

QSslCertificate serverCert() { return QSslCertificate(QByteArray(kServerCert), QSsl::Pem); }

// A TLS server on 127.0.0.1 that answers every request with "ok".
class OkServer {
 public:
  OkServer() {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(serverCert());
    configuration.setPrivateKey(QSslKey(QByteArray(kServerKey), QSsl::Ec, QSsl::Pem));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server.setSslConfiguration(configuration);
    QObject::connect(&m_server, &QSslServer::pendingConnectionAvailable, [this] {
      while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
          socket->readAll();
          socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
          socket->disconnectFromHost();
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
    m_server.listen(QHostAddress::LocalHost);
  }
  QUrl url() const { return QUrl(QStringLiteral("https://localhost:%1/").arg(m_server.serverPort())); }
  bool listening() const { return m_server.isListening(); }

 private:
  QSslServer m_server;
};

// The default configuration trusts the server's certificate besides what it trusted.
void trustServer() {
  QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
  QList<QSslCertificate> certificates = configuration.caCertificates();
  certificates.append(serverCert());
  configuration.setCaCertificates(certificates);
  QSslConfiguration::setDefaultConfiguration(configuration);
}

// The reply's error once it has finished (or after ten seconds).
QNetworkReply::NetworkError finish(QNetworkReply* reply) {
  const QDeadlineTimer deadline(10000);
  while (!reply->isFinished() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_TRUE(reply->isFinished());
  return reply->error();
}

class TlsTrust : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "no TLS backend";
    m_original = QSslConfiguration::defaultConfiguration();
  }
  void TearDown() override {
    veltrixq::setTlsTrustSetup(nullptr);
    QSslConfiguration::setDefaultConfiguration(m_original);
  }
  QSslConfiguration m_original;
};

// The trust is built on the first https request of a manager, not before and not again;
// a request without TLS leaves it alone.
TEST_F(TlsTrust, SetupRunsOnTheFirstHttpsRequestOnly) {
  int runs = 0;
  veltrixq::setTlsTrustSetup([&runs] { ++runs; });
  veltrixq::TlsTrustingNetworkAccessManager manager;
  std::unique_ptr<QNetworkReply> plain(manager.get(QNetworkRequest(QUrl("http://127.0.0.1:9/"))));
  finish(plain.get());
  EXPECT_EQ(runs, 0);
  for (int i = 0; i < 2; ++i) {
    std::unique_ptr<QNetworkReply> secure(manager.get(QNetworkRequest(QUrl("https://127.0.0.1:9/"))));
    finish(secure.get());
    EXPECT_EQ(runs, 1);
  }
}

// Threads that ask at the same time all return with the trust in place, built once.
TEST_F(TlsTrust, ConcurrentCallersReturnOnceTheSetupHasRun) {
  std::atomic<int> runs{0};
  std::atomic<bool> inPlace{false};
  veltrixq::setTlsTrustSetup([&] {
    ++runs;
    inPlace = true;
  });
  std::atomic<int> sawIt{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) threads.emplace_back([&] {
    veltrixq::ensureTlsTrust();
    if (inPlace) ++sawIt;
  });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(sawIt, 8);
}

// A connection to a server that only the setup's certificates trust succeeds: the request
// takes the configuration the setup made, for the managers of the program's own requests
// and those the QML engine makes.
TEST_F(TlsTrust, HttpsRequestTrustsWhatTheSetupAdded) {
  QTemporaryDir cacheDir;
  QQmlEngine engine;
  veltrixq_setupNetworkAccessManagerFactory(&engine, cacheDir.path().toUtf8().constData(), 1 << 20);
  veltrixq::TlsTrustingNetworkAccessManager own;
  const std::vector<std::pair<const char*, QNetworkAccessManager*>> managers{{"own manager", &own},
                                                                            {"QML engine's", engine.networkAccessManager()}};
  for (const auto& [name, manager] : managers) {
    SCOPED_TRACE(name);
    QSslConfiguration::setDefaultConfiguration(m_original);
    veltrixq::setTlsTrustSetup(trustServer);
    OkServer server;
    ASSERT_TRUE(server.listening());
    QNetworkRequest request(server.url());
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    std::unique_ptr<QNetworkReply> reply(manager->get(request));
    EXPECT_EQ(finish(reply.get()), QNetworkReply::NoError) << reply->errorString().toStdString();
    EXPECT_EQ(reply->readAll(), "ok");
  }
}

}  // namespace
