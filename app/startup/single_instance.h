// One running program per data folder. The first process listens on a local socket
// named after its data folder; a later process on the same folder connects, hands
// over its start URL as one line and ends. The guard needs a Q(Core)Application but
// nothing else: create it before anything writes to the data folder, so that a
// second instance leaves the running one's files alone.
#pragma once

#include <QObject>
#include <QString>
#include <string_view>

class QLocalServer;

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // Probes for a running instance on socketName. If one answers, sends eventText
  // and a line feed (nothing when eventText is empty) and stays passive; otherwise
  // listens, accepting only connections of the same user. Throws IoError when
  // listening fails.
  SingleInstance(const QString& socketName, const QString& eventText, QObject* parent = nullptr);
  ~SingleInstance() override;

  // True when another instance already runs on this socket name.
  bool secondInstance() const;

  // The socket name for a data folder: the first 32 upper-case hex digits of the
  // Keccak-256 digest of the folder's text (with its trailing separator).
  static QString keyFor(std::string_view dataFolder);

 signals:
  void eventReceived(const QString& eventStr);
  void secondInstanceDetected();

 private:
  void handleConnection();

  QLocalServer* m_server = nullptr;
};
