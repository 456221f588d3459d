// The onboarding screens' face to QML (QML: onboardingModule): the stored
// profiles, the card's and the device sync's last reported states, and the slots
// that check input, finish the flows and log in. Acting slots forward to the module.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <cstdint>
#include <memory>

#include "qml_bridge/bridge_object.h"

namespace records::quillet { struct QuilletStatusDto; }

namespace onboarding {

class LoginAccountsModel;
class ModuleInterface;

// How far the move of a card profile off its card has come (convertQuilletAccountState).
enum class ConvertQuilletAccountState : std::uint8_t { None = 0, InProgress = 1, Succeeded = 2, Failed = 3 };

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(qlonglong syncState READ getSyncState NOTIFY syncStateChanged FINAL)
  Q_PROPERTY(qlonglong quilletState READ getQuilletState NOTIFY quilletEventChanged FINAL)
  Q_PROPERTY(QString quilletKeyUID READ getQuilletKeyUID NOTIFY quilletEventChanged FINAL)
  Q_PROPERTY(QString quilletUID READ getQuilletUID NOTIFY quilletEventChanged FINAL)
  Q_PROPERTY(qlonglong quilletRemainingPinAttempts READ getQuilletRemainingPinAttempts NOTIFY quilletEventChanged FINAL)
  Q_PROPERTY(qlonglong quilletRemainingPukAttempts READ getQuilletRemainingPukAttempts NOTIFY quilletEventChanged FINAL)
  Q_PROPERTY(bool quilletStatusAvailable READ getQuilletStatusAvailable NOTIFY quilletEventChanged FINAL)
  Q_PROPERTY(qlonglong quilletAvailableSlots READ getQuilletAvailableSlots NOTIFY quilletEventChanged FINAL)
  Q_PROPERTY(QString quilletCardMetadataName READ getQuilletCardMetadataName NOTIFY quilletEventChanged FINAL)
  Q_PROPERTY(QString quilletCardMetadataWalletAccountsJson READ getQuilletCardMetadataWalletAccountsJson NOTIFY
                 quilletEventChanged FINAL)
  Q_PROPERTY(QVariant loginAccountsModel READ getLoginAccountsModel CONSTANT FINAL)
  Q_PROPERTY(qlonglong convertQuilletAccountState READ getConvertQuilletAccountState NOTIFY
                 convertQuilletAccountStateChanged FINAL)
  Q_PROPERTY(bool convertQuilletAccountRestartRequired READ getConvertQuilletAccountRestartRequired NOTIFY
                 convertQuilletAccountRestartRequiredChanged FINAL)
  Q_PROPERTY(QVariant quilletModule READ getQuilletModule NOTIFY quilletModuleChanged FINAL)
  // Why the last device sync failed (a SyncFailure; 0 while none failed); set before
  // syncState turns to the error state.
  Q_PROPERTY(qlonglong syncFailure READ getSyncFailure NOTIFY syncFailureChanged FINAL)

 public:
  explicit View(ModuleInterface& delegate, QObject* parent = nullptr);
  ~View() override;

  LoginAccountsModel& model() const { return *m_model; }
  void setSyncState(qlonglong state);
  void setSyncFailure(qlonglong failure);
  void setConvertQuilletAccountState(qlonglong state);
  void setConvertQuilletAccountRestartRequired(bool required);
  void setQuilletModuleVariant(const QVariant& module);
  // Keeps a copy of the card's last reported status; announced every time.
  void setQuilletEvent(const records::quillet::QuilletStatusDto& status);

 signals:
  void appShellReady();
  void appLoaded();
  void accountLoginError(const QString& error, bool wrongPassword);
  void saveBiometricsRequested(const QString& account, const QString& credential);
  void deleteBiometricsRequested(const QString& account);
  void syncStateChanged();
  void quilletEventChanged();
  void convertQuilletAccountStateChanged();
  void convertQuilletAccountRestartRequiredChanged();
  void quilletModuleChanged();
  void syncFailureChanged();

 public slots:
  qlonglong getSyncState() const;
  qlonglong getQuilletState() const;
  QString getQuilletKeyUID() const;
  QString getQuilletUID() const;
  qlonglong getQuilletRemainingPinAttempts() const;
  qlonglong getQuilletRemainingPukAttempts() const;
  bool getQuilletStatusAvailable() const;
  qlonglong getQuilletAvailableSlots() const;
  QString getQuilletCardMetadataName() const;
  QString getQuilletCardMetadataWalletAccountsJson() const;
  QVariant getLoginAccountsModel() const;
  qlonglong getConvertQuilletAccountState() const;
  bool getConvertQuilletAccountRestartRequired() const;
  QVariant getQuilletModule() const;

  qlonglong getPasswordStrengthScore(const QString& password, const QString& userName);
  bool isProfileMigratedToDEKEncryption(const QString& keyUid);
  bool validMnemonic(const QString& mnemonic);
  bool isMnemonicDuplicate(const QString& mnemonic);
  bool validateLocalPairingConnectionString(const QString& connectionString);
  void inputConnectionStringForBootstrapping(const QString& connectionString);
  QString finishOnboardingFlow(qlonglong flowInt, const QString& dataJson);
  void loginRequested(const QString& keyUid, qlonglong loginFlow, const QString& dataJson);
  void prepareQuilletModule();
  void destroyQuilletModule();
  QString requestDeleteMultiaccount(const QString& keyUid);
  void cleanupAfterMainTransition();
  qlonglong getSyncFailure() const;
  // The name the create screen starts with: one the backend generates, drawn fresh for
  // each call; empty when the backend cannot give one.
  QString generatedDisplayName();
  // The typed phrase's word count, its words off the list and whether it can restore:
  // {"wordCount": int, "unknownWords": [text], "valid": bool}. Checked here, not by
  // the backend, so that it can run on every keystroke.
  QVariantMap checkPhrase(const QString& phrase);

 private:
  ModuleInterface& m_delegate;
  qlonglong m_syncState = 0;
  LoginAccountsModel* m_model;
  QVariant m_modelVariant;
  qlonglong m_convertQuilletAccountState = 0;
  bool m_convertQuilletAccountRestartRequired = true;
  QVariant m_quilletModuleVariant;
  std::unique_ptr<records::quillet::QuilletStatusDto> m_quilletEvent;
  qlonglong m_syncFailure = 0;
};

}  // namespace onboarding
