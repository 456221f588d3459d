// One running program per data folder. The first process listens on a local socket
// named after its data folder; a later process on the same folder connects, hands
// over its start URL as one line and ends. The guard needs a Q(Core)Application but
// nothing else: create it before anything writes to the data folder, so that a
// second instance leaves the running one's files alone.
//
// The socket sits in a folder only its user may enter (the session's runtime folder,
// else the data folder's tmp/), never in the shared /tmp: there anyone could take
// the name first and keep the program from starting.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <string_view>

class QLocalServer;

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // Probes every path of socketPaths for a running instance. If one answers, sends
  // eventText and a line feed (nothing when eventText is empty) and stays passive;
  // otherwise listens on the first path that takes a server, accepting only
  // connections of the same user. Whatever sits at a path and does not answer (a
  // socket left by a crash, a file, a folder) is cleared away or passed over.
  // Throws IoError when no path can be listened on; its text names every path tried
  // and passedOver (paths with the reason they were left out) with why each failed.
  SingleInstance(const QStringList& socketPaths, const QString& eventText, const QStringList& passedOver = {},
                 QObject* parent = nullptr);
  ~SingleInstance() override;

  // True when another instance already runs on this socket name.
  bool secondInstance() const;

  // The socket name for a data folder: the first 32 upper-case hex digits of the
  // Keccak-256 digest of the folder's text (with its trailing separator).
  static QString keyFor(std::string_view dataFolder);

  // Where the guard of dataFolder may listen, best first: the key inside runtimeDir
  // (the session's $XDG_RUNTIME_DIR) when that is a folder of this user closed to
  // everyone else, then the key inside the data folder's tmp/, which is created or
  // closed to owner-only (0700) here. A folder of another user is never used. Each
  // path left out goes to passedOver as "path (why)".
  static QStringList socketPathsFor(std::string_view dataFolder, const QString& runtimeDir,
                                    QStringList* passedOver = nullptr);

 signals:
  void eventReceived(const QString& eventStr);
  void secondInstanceDetected();

 private:
  bool handOver(const QStringList& socketPaths, const QString& eventText);
  bool listenOn(const QString& socketPath);
  void handleConnection();

  QLocalServer* m_server = nullptr;
};
