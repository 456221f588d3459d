#include "services/global/local_account_sensitive_settings.h"

#include <utility>

namespace global {

namespace {
const QString kLocalBackupChosenPath = QStringLiteral("localBackupChosenPath");
}

LocalAccountSensitiveSettings::LocalAccountSensitiveSettings(QString rootDirectory, QObject* parent)
    : QObject(parent), m_rootDirectory(std::move(rootDirectory)) {}

void LocalAccountSensitiveSettings::setPublicKey(const QString& publicKey) {
  m_file.replace(m_rootDirectory + publicKey);
}

QString LocalAccountSensitiveSettings::getLocalBackupChosenPath() const {
  return m_file.value(kLocalBackupChosenPath).toString();
}

void LocalAccountSensitiveSettings::setLocalBackupChosenPath(const QString& path) {
  m_file.setValue(kLocalBackupChosenPath, path);
  emit localBackupChosenPathChanged();
}

}  // namespace global
