// The sync page's face to QML (QML: profileSectionModule.syncModule): the history
// nodes switch and the state of each backup direction (0 nothing done, 1 running,
// 2 ended, with or without an error).
#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>

#include "qml_bridge/bridge_object.h"

namespace profile_section::sync {

class MailserversModel;
class Module;

enum class BackupState : std::uint8_t { None = 0, InProgress = 1, Completed = 2 };

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant model READ getModel NOTIFY modelChanged FINAL)
  Q_PROPERTY(bool useMailservers READ getUseMailservers WRITE setUseMailservers NOTIFY useMailserversChanged FINAL)
  Q_PROPERTY(qlonglong backupImportState READ getBackupImportState NOTIFY backupImportStateChanged FINAL)
  Q_PROPERTY(qlonglong backupDataState READ getBackupDataState NOTIFY backupDataStateChanged FINAL)
  Q_PROPERTY(QString backupImportError READ getBackupImportError NOTIFY backupImportErrorChanged FINAL)
  Q_PROPERTY(QString backupDataError READ getBackupDataError NOTIFY backupDataErrorChanged FINAL)

 public:
  explicit View(Module& delegate, QObject* parent = nullptr);
  ~View() override;

  void load();
  // What the module reports when a direction ended; `error` is empty on success.
  void backupCompleted(const QString& error);
  void backupImportCompleted(const QString& error);

 signals:
  void modelChanged();
  void useMailserversChanged();
  void backupImportStateChanged();
  void backupDataStateChanged();
  void backupImportErrorChanged();
  void backupDataErrorChanged();
  void localBackupExportCompleted(bool success);
  void localBackupImportCompleted(bool success);

 public slots:
  QVariant getModel() const;
  bool getUseMailservers() const;
  void setUseMailservers(bool value);
  qlonglong getBackupImportState() const;
  qlonglong getBackupDataState() const;
  QString getBackupImportError() const;
  QString getBackupDataError() const;
  void performLocalBackup();
  // Back to nothing done; always 0.
  qlonglong resetBackupDataState();
  // A local path or a file URL, as a file dialog gives it.
  void importLocalBackupFile(const QString& filePath);

 private:
  void setState(BackupState& field, BackupState state, void (View::*changed)());
  void setError(QString& field, const QString& error, void (View::*changed)());

  Module& m_delegate;
  MailserversModel* m_model;
  QVariant m_modelVariant;
  BackupState m_backupImportState = BackupState::None;
  BackupState m_backupDataState = BackupState::None;
  QString m_backupImportError;
  QString m_backupDataError;
};

}  // namespace profile_section::sync
