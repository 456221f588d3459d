// An HTTP server on 127.0.0.1 (port 0, so the system picks a free one) that answers
// each path with a fixed reply text; a path without a reply is not answered until the
// test gives it one with answerWaiting. It runs
// on a thread of its own, so it answers while the thread that asked waits, and it
// records every request's head (request line and headers) for the test to read.
//
// Header only, so that the test programs that do not link the test support library
// (the local backend's own) use it too.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QHostAddress>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <future>
#include <map>
#include <mutex>
#include <vector>

namespace test_http {

class LocalHttpServer : public QThread {
 public:
  LocalHttpServer() {
    start();
    m_port = m_ready.get_future().get();
    EXPECT_NE(m_port, 0);
  }
  ~LocalHttpServer() override {
    quit();
    wait();
  }
  quint16 port() const { return m_port; }
  QString url(const QString& path) const { return QString("http://127.0.0.1:%1%2").arg(m_port).arg(path); }
  // The path as the request line names it, query included ("/search?q=cat&").
  void route(const QByteArray& path, const QByteArray& reply) {
    std::lock_guard guard(m_lock);
    m_routes[path] = reply;
  }
  // Sets the reply of a path and sends it to the requests of that path still waiting
  // for one, so that a test holds a request unanswered for as long as it needs.
  void answerWaiting(const QByteArray& path, const QByteArray& reply) {
    route(path, reply);
    QMetaObject::invokeMethod(
        m_context,
        [this, path, reply] {
          for (const QPointer<QTcpSocket>& socket : m_waiting[path]) {
            if (!socket) continue;
            socket->write(reply);
            socket->disconnectFromHost();
          }
          m_waiting.erase(path);
        },
        Qt::BlockingQueuedConnection);
  }
  std::vector<QByteArray> requestLines() const {
    std::lock_guard guard(m_lock);
    return m_requestLines;
  }
  // Each request's head up to the blank line, in arrival order.
  std::vector<QByteArray> requestHeads() const {
    std::lock_guard guard(m_lock);
    return m_requestHeads;
  }

  // A whole reply text: the status line, the headers given, and the body.
  static QByteArray reply(const QByteArray& statusLine, const QByteArray& headers = {}, const QByteArray& body = {}) {
    return statusLine + "\r\n" + headers + "Content-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
  }

 protected:
  void run() override {
    QObject context;
    m_context = &context;
    QTcpServer server;
    const bool listening = server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server, &QTcpServer::newConnection, [this, &server] {
      while (QTcpSocket* socket = server.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(*socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
    m_ready.set_value(listening ? server.serverPort() : 0);
    exec();
  }

 private:
  void answer(QTcpSocket& socket) {
    QByteArray& buffer = m_buffers[&socket];
    buffer += socket.readAll();
    if (!buffer.contains("\r\n\r\n")) return;
    const QByteArray head = buffer.left(buffer.indexOf("\r\n\r\n"));
    const QByteArray requestLine = buffer.left(buffer.indexOf("\r\n"));
    const QByteArray path = requestLine.split(' ').value(1);
    buffer.clear();
    QByteArray reply;
    {
      std::lock_guard guard(m_lock);
      m_requestLines.push_back(requestLine);
      m_requestHeads.push_back(head);
      const auto found = m_routes.find(path);
      if (found == m_routes.end()) {
        m_waiting[path].push_back(&socket);
        return;
      }
      reply = found->second;
    }
    socket.write(reply);
    socket.disconnectFromHost();
  }

  std::promise<quint16> m_ready;
  quint16 m_port = 0;
  mutable std::mutex m_lock;
  std::map<QByteArray, QByteArray> m_routes;
  QObject* m_context = nullptr;  // lives on the server thread
  std::map<QTcpSocket*, QByteArray> m_buffers;  // the server thread's own
  std::map<QByteArray, std::vector<QPointer<QTcpSocket>>> m_waiting;  // the server thread's own
  std::vector<QByteArray> m_requestLines;
  std::vector<QByteArray> m_requestHeads;
};

}  // namespace test_http
