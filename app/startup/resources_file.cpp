/*
 * Tries two paths relative to the binary's folder and returns the first that is a file, with ".."
 * resolved: /b/bin gives /b/resources/resources.rcc.
 */
#include "app/startup/resources_file.h"

#include <QDir>
#include <QFileInfo>

#include "build_settings.h"

QString resourcesFilePath(const QString& applicationDir) {
  const QDir binaryFolder(applicationDir);
  const QString candidates[] = {
      binaryFolder.filePath(QStringLiteral("../resources/resources.rcc")),
      binaryFolder.filePath(QString::fromUtf8(build_settings::kResourcesFolderFromBinary) +
                            QStringLiteral("/resources.rcc")),
  };
  for (const QString& candidate : candidates) {
    // isFile() is false for a folder of that name.
    if (QFileInfo(candidate).isFile()) return QDir::cleanPath(candidate);
  }
  return QDir::cleanPath(candidates[0]);
}
