// Network access managers for the QML engine that share one bounded disk cache folder.
#pragma once

#include <QQmlNetworkAccessManagerFactory>
#include <QString>

namespace veltrixq {

class DiskCacheNetworkFactory : public QQmlNetworkAccessManagerFactory {
 public:
  DiskCacheNetworkFactory(QString cacheDir, qint64 maxCacheBytes);
  // Called by the engine from any of its threads.
  QNetworkAccessManager* create(QObject* parent) override;

  const QString& cacheDir() const { return m_cacheDir; }
  qint64 maxCacheBytes() const { return m_maxCacheBytes; }

 private:
  const QString m_cacheDir;
  const qint64 m_maxCacheBytes;
};

}  // namespace veltrixq
