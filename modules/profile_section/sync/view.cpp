#include "modules/profile_section/sync/view.h"

#include "modules/profile_section/sync/mailservers_model.h"
#include "modules/profile_section/sync/module.h"
#include "qml_bridge/boundary_guard.h"
#include "qml_bridge/qml_types/backup_state_enum.h"

namespace profile_section::sync {

// QML names these values (BackupState.InProgress); both lists stay one.
static_assert(int(qml_types::BackupStates::None) == int(BackupState::None) &&
              int(qml_types::BackupStates::InProgress) == int(BackupState::InProgress) &&
              int(qml_types::BackupStates::Completed) == int(BackupState::Completed));

View::View(Module& delegate, QObject* parent)
    : BridgeObject(parent),
      m_delegate(delegate),
      m_model(new MailserversModel(this)),
      m_modelVariant(QVariant::fromValue(static_cast<QObject*>(m_model))) {}

View::~View() = default;

void View::load() { m_delegate.viewDidLoad(); }

void View::setState(BackupState& field, BackupState state, void (View::*changed)()) {
  if (field == state) return;
  field = state;
  emit(this->*changed)();
}

void View::setError(QString& field, const QString& error, void (View::*changed)()) {
  if (field == error) return;
  field = error;
  emit(this->*changed)();
}

void View::backupCompleted(const QString& error) {
  setState(m_backupDataState, BackupState::Completed, &View::backupDataStateChanged);
  setError(m_backupDataError, error, &View::backupDataErrorChanged);
  emit localBackupExportCompleted(error.isEmpty());
}

void View::backupImportCompleted(const QString& error) {
  setState(m_backupImportState, BackupState::Completed, &View::backupImportStateChanged);
  setError(m_backupImportError, error, &View::backupImportErrorChanged);
  emit localBackupImportCompleted(error.isEmpty());
}

QVariant View::getModel() const {
  BRIDGE_SLOT { return m_modelVariant; };
}

bool View::getUseMailservers() const {
  BRIDGE_SLOT { return m_delegate.getUseMailservers(); };
}

void View::setUseMailservers(bool value) {
  BRIDGE_SLOT {
    if (value == m_delegate.getUseMailservers()) return;
    if (m_delegate.setUseMailservers(value)) emit useMailserversChanged();
  };
}

qlonglong View::getBackupImportState() const {
  BRIDGE_SLOT { return static_cast<qlonglong>(m_backupImportState); };
}

qlonglong View::getBackupDataState() const {
  BRIDGE_SLOT { return static_cast<qlonglong>(m_backupDataState); };
}

QString View::getBackupImportError() const {
  BRIDGE_SLOT { return m_backupImportError; };
}

QString View::getBackupDataError() const {
  BRIDGE_SLOT { return m_backupDataError; };
}

void View::performLocalBackup() {
  BRIDGE_SLOT {
    setState(m_backupDataState, BackupState::InProgress, &View::backupDataStateChanged);
    setError(m_backupDataError, QString(), &View::backupDataErrorChanged);
    m_delegate.performLocalBackup();
  };
}

qlonglong View::resetBackupDataState() {
  BRIDGE_SLOT {
    setState(m_backupDataState, BackupState::None, &View::backupDataStateChanged);
    setError(m_backupDataError, QString(), &View::backupDataErrorChanged);
    return qlonglong(0);
  };
}

void View::importLocalBackupFile(const QString& filePath) {
  BRIDGE_SLOT {
    setState(m_backupImportState, BackupState::InProgress, &View::backupImportStateChanged);
    setError(m_backupImportError, QString(), &View::backupImportErrorChanged);
    m_delegate.importLocalBackupFile(filePath.toStdString());
  };
}

}  // namespace profile_section::sync
