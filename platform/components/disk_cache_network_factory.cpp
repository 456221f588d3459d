#include "platform/components/disk_cache_network_factory.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QNetworkDiskCache>

#include "platform/common/owner_only.h"
#include "platform/components/tls_trust.h"

namespace veltrixq {

namespace {

std::string pathOf(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Qt makes the cache's folders and files with the process's umask; what the pages
// fetched is the owner's alone, so each entry is closed as it is written.
class OwnerOnlyDiskCache : public QNetworkDiskCache {
 public:
  using QNetworkDiskCache::QNetworkDiskCache;

  void insert(QIODevice* device) override {
    // The device (the entry's file, or a buffer Qt writes to a file of its own) is gone
    // once inserted: its name is taken first.
    const auto* file = qobject_cast<QFileDevice*>(device);
    const QString written = file ? file->fileName() : QString();
    QNetworkDiskCache::insert(device);
    if (written.isEmpty() || !written.startsWith(cacheDirectory())) {
      restrictTreeToOwner(pathOf(cacheDirectory()));
      return;
    }
    // The entry and the folders Qt may have made for it, up to the cache folder.
    if (QFileInfo::exists(written)) restrictFileToOwner(pathOf(written));
    const QString root = QDir(cacheDirectory()).absolutePath();
    for (QString folder = QFileInfo(written).absolutePath(); folder.startsWith(root);
         folder = QFileInfo(folder).absolutePath()) {
      makeOwnerOnlyFolder(pathOf(folder));
      if (folder == root) break;
    }
  }
};

}  // namespace

DiskCacheNetworkFactory::DiskCacheNetworkFactory(QString cacheDir, qint64 maxCacheBytes)
    : m_cacheDir(std::move(cacheDir)), m_maxCacheBytes(maxCacheBytes) {}

QNetworkAccessManager* DiskCacheNetworkFactory::create(QObject* parent) {
  auto* manager = new TlsTrustingNetworkAccessManager(parent);
  auto* cache = new OwnerOnlyDiskCache(manager);
  cache->setCacheDirectory(m_cacheDir);
  // The layout Qt made just now, and whatever an earlier run left open.
  if (!m_cacheDir.isEmpty()) restrictTreeToOwner(pathOf(cache->cacheDirectory()));
  cache->setMaximumCacheSize(m_maxCacheBytes);
  manager->setCache(cache);
  return manager;
}

}  // namespace veltrixq
