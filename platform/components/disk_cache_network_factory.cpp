#include "platform/components/disk_cache_network_factory.h"

#include <QNetworkDiskCache>

#include "platform/components/tls_trust.h"

namespace veltrixq {

DiskCacheNetworkFactory::DiskCacheNetworkFactory(QString cacheDir, qint64 maxCacheBytes)
    : m_cacheDir(std::move(cacheDir)), m_maxCacheBytes(maxCacheBytes) {}

QNetworkAccessManager* DiskCacheNetworkFactory::create(QObject* parent) {
  auto* manager = new TlsTrustingNetworkAccessManager(parent);
  auto* cache = new QNetworkDiskCache(manager);
  cache->setCacheDirectory(m_cacheDir);
  cache->setMaximumCacheSize(m_maxCacheBytes);
  manager->setCache(cache);
  return manager;
}

}  // namespace veltrixq
