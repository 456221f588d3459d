#include "services/global/local_account_settings.h"

#include <utility>

namespace global {

namespace {
const QString kFreshProfile = QStringLiteral("freshProfile");
}

LocalAccountSettings::LocalAccountSettings(QString rootDirectory, QObject* parent)
    : QObject(parent), m_rootDirectory(std::move(rootDirectory)) {}

void LocalAccountSettings::setAccount(const QString& keyUid) { m_file.replace(m_rootDirectory + keyUid); }

bool LocalAccountSettings::getFreshProfile() const { return m_file.value(kFreshProfile, false).toBool(); }

void LocalAccountSettings::setFreshProfile(bool value) {
  m_file.setValue(kFreshProfile, value);
  emit freshProfileChanged();
}

}  // namespace global
