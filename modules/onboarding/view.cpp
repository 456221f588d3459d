/*
 * Carries values between QML and the onboarding module. The setters store a state and emit its
 * change signal, and QML reads it back through the getters. Input goes the other way: slots turn
 * QString into std::string, call the delegate and convert a text answer back. The phrase check and
 * the generated name bypass the delegate and call functions of this namespace. Card values are not
 * stored one by one; their getters read a single status object that setQuilletEvent overwrites.
 */
#include "modules/onboarding/view.h"

#include <nlohmann/json.hpp>

#include "core/json/json_tree.h"
#include "modules/onboarding/generated_name.h"
#include "modules/onboarding/login_accounts_model.h"
#include "records/quillet/quillet_records.h"
#include "modules/onboarding/module_interface.h"
#include "modules/onboarding/phrase_check.h"
#include "modules/onboarding/sync_failure.h"
#include "qml_bridge/qml_types/quillet_conversion_state_enum.h"
#include "qml_bridge/qml_types/sync_failure_enum.h"

namespace onboarding {

namespace {

// States cross to QML as plain qlonglong, so no type check ties the two enumerations together.
// These asserts stop the build instead: if Succeeded and Failed swapped numbers on one side, the 2
// set for success would reach QML as a failure.
static_assert(int(qml_types::QuilletConversionStates::None) == int(ConvertQuilletAccountState::None) &&
              int(qml_types::QuilletConversionStates::InProgress) == int(ConvertQuilletAccountState::InProgress) &&
              int(qml_types::QuilletConversionStates::Succeeded) == int(ConvertQuilletAccountState::Succeeded) &&
              int(qml_types::QuilletConversionStates::Failed) == int(ConvertQuilletAccountState::Failed));
// The same tie for the numbers behind syncFailure. A reason added to both enumerations needs its
// own line here, since nothing notices one that is left out.
static_assert(int(qml_types::SyncFailures::None) == int(SyncFailure::None) &&
              int(qml_types::SyncFailures::Other) == int(SyncFailure::Other) &&
              int(qml_types::SyncFailures::WrongOrExpiredString) == int(SyncFailure::WrongOrExpiredString) &&
              int(qml_types::SyncFailures::Unreachable) == int(SyncFailure::Unreachable) &&
              int(qml_types::SyncFailures::ProfileAlreadyHere) == int(SyncFailure::ProfileAlreadyHere));

// Gives UTF-8, which fromStdString expects on the way back. A null QString becomes an empty
// std::string, so the delegate cannot tell null from empty.
std::string text(const QString& value) { return value.toStdString(); }
}  // namespace

// The delegate is held by reference and must outlive the view. The model is this object's child,
// so Qt deletes it. m_model is declared before m_modelVariant and is therefore set when the
// variant copies its pointer. The status object exists from here on, so the card getters
// dereference it without a test and give its defaults until the first setQuilletEvent.
View::View(ModuleInterface& delegate, QObject* parent)
    : BridgeObject(parent),
      m_delegate(delegate),
      m_model(new LoginAccountsModel(this)),
      m_modelVariant(QVariant::fromValue(static_cast<QObject*>(m_model))),
      m_quilletEvent(std::make_unique<records::quillet::QuilletStatusDto>()) {}

// Defined here because the header only forward-declares QuilletStatusDto, and the unique_ptr needs
// the complete type to delete it.
View::~View() = default;

// Starts at 0, so the calls 0, 1, 1 emit once. The value is stored before the signal, because
// directly connected bindings call the getter during the emit.
void View::setSyncState(qlonglong state) {
  if (state == m_syncState) return;
  m_syncState = state;
  emit syncStateChanged();
}

// Neither this nor setSyncState resets the other: an old reason stays until a caller sets 0 here.
void View::setSyncFailure(qlonglong failure) {
  if (failure == m_syncFailure) return;
  m_syncFailure = failure;
  emit syncFailureChanged();
}

qlonglong View::getSyncFailure() const {
  BRIDGE_SLOT { return m_syncFailure; };
}

void View::setConvertQuilletAccountState(qlonglong state) {
  if (state == m_convertQuilletAccountState) return;
  m_convertQuilletAccountState = state;
  emit convertQuilletAccountStateChanged();
}

// The field starts as true, so a first call with true emits nothing and only a change to false is
// announced.
void View::setConvertQuilletAccountRestartRequired(bool required) {
  if (required == m_convertQuilletAccountRestartRequired) return;
  m_convertQuilletAccountRestartRequired = required;
  emit convertQuilletAccountRestartRequiredChanged();
}

// Announced without a comparison, also for an equal variant. If the variant wraps a QObject
// pointer, it does not keep that object alive.
void View::setQuilletModuleVariant(const QVariant& module) {
  m_quilletModuleVariant = module;
  emit quilletModuleChanged();
}

void View::setQuilletEvent(const records::quillet::QuilletStatusDto& status) {
  *m_quilletEvent = status;
  // One signal serves all card properties, so QML rereads each of them even if a single field
  // changed.
  emit quilletEventChanged();
}

qlonglong View::getSyncState() const {
  BRIDGE_SLOT { return m_syncState; };
}
qlonglong View::getQuilletState() const {
  BRIDGE_SLOT { return qlonglong(m_quilletEvent->uiState); };
}
QString View::getQuilletKeyUID() const {
  BRIDGE_SLOT { return QString::fromStdString(m_quilletEvent->quilletInfo.keyUID); };
}
QString View::getQuilletUID() const {
  BRIDGE_SLOT { return QString::fromStdString(m_quilletEvent->quilletInfo.instanceUID); };
}
qlonglong View::getQuilletRemainingPinAttempts() const {
  BRIDGE_SLOT { return qlonglong(m_quilletEvent->quilletStatus.remainingAttemptsPIN); };
}
qlonglong View::getQuilletRemainingPukAttempts() const {
  BRIDGE_SLOT { return qlonglong(m_quilletEvent->quilletStatus.remainingAttemptsPUK); };
}
// Follows keyInitialized of the last status, not whether a status has arrived.
bool View::getQuilletStatusAvailable() const {
  BRIDGE_SLOT { return m_quilletEvent->quilletStatus.keyInitialized; };
}
qlonglong View::getQuilletAvailableSlots() const {
  BRIDGE_SLOT { return qlonglong(m_quilletEvent->quilletInfo.availableSlots); };
}
QString View::getQuilletCardMetadataName() const {
  BRIDGE_SLOT { return QString::fromStdString(m_quilletEvent->metadata.name); };
}
// The text is built anew from the wallets on each read; nothing is cached.
QString View::getQuilletCardMetadataWalletAccountsJson() const {
  BRIDGE_SLOT { return QString::fromStdString(records::quillet::metadataWalletAccountsJson(m_quilletEvent->metadata.wallets)); };
}
// Hands out the variant made in the constructor, which is what lets the property be CONSTANT: the
// model's rows may change, its pointer does not.
QVariant View::getLoginAccountsModel() const {
  BRIDGE_SLOT { return m_modelVariant; };
}
qlonglong View::getConvertQuilletAccountState() const {
  BRIDGE_SLOT { return m_convertQuilletAccountState; };
}
bool View::getConvertQuilletAccountRestartRequired() const {
  BRIDGE_SLOT { return m_convertQuilletAccountRestartRequired; };
}
QVariant View::getQuilletModule() const {
  BRIDGE_SLOT { return m_quilletModuleVariant; };
}

qlonglong View::getPasswordStrengthScore(const QString& password, const QString& userName) {
  BRIDGE_SLOT { return qlonglong(m_delegate.getPasswordStrengthScore(text(password), text(userName))); };
}
bool View::isProfileMigratedToDEKEncryption(const QString& keyUid) {
  BRIDGE_SLOT { return m_delegate.isProfileMigratedToDEKEncryption(text(keyUid)); };
}
bool View::validMnemonic(const QString& mnemonic) {
  BRIDGE_SLOT { return m_delegate.validMnemonic(text(mnemonic)); };
}
// The namespace has to be spelled out in the call, since the plain name would find this member
// first. An empty list of unknown words still goes out under its key.
QVariantMap View::checkPhrase(const QString& phrase) {
  BRIDGE_SLOT {
    const PhraseCheck check = onboarding::checkPhrase(text(phrase));
    QStringList unknown;
    for (const auto& word : check.unknownWords) unknown.append(QString::fromStdString(word));
    return QVariantMap{{"wordCount", check.wordCount}, {"unknownWords", unknown}, {"valid", check.valid}};
  };
}
bool View::isMnemonicDuplicate(const QString& mnemonic) {
  BRIDGE_SLOT { return m_delegate.isMnemonicDuplicate(text(mnemonic)); };
}
bool View::validateLocalPairingConnectionString(const QString& connectionString) {
  BRIDGE_SLOT { return m_delegate.validateLocalPairingConnectionString(text(connectionString)); };
}
void View::inputConnectionStringForBootstrapping(const QString& connectionString) {
  BRIDGE_SLOT { m_delegate.inputConnectionStringForBootstrapping(text(connectionString)); };
}
QString View::finishOnboardingFlow(qlonglong flowInt, const QString& dataJson) {
  BRIDGE_SLOT { return QString::fromStdString(m_delegate.finishOnboardingFlow(flowInt, text(dataJson))); };
}
void View::loginRequested(const QString& keyUid, qlonglong loginFlow, const QString& dataJson) {
  BRIDGE_SLOT { m_delegate.loginRequested(text(keyUid), loginFlow, text(dataJson)); };
}
void View::prepareQuilletModule() {
  BRIDGE_SLOT { m_delegate.prepareQuilletModule(); };
}
void View::destroyQuilletModule() {
  BRIDGE_SLOT { m_delegate.destroyQuilletModule(); };
}
QString View::requestDeleteMultiaccount(const QString& keyUid) {
  BRIDGE_SLOT { return QString::fromStdString(m_delegate.requestDeleteMultiaccount(text(keyUid))); };
}
void View::cleanupAfterMainTransition() {
  BRIDGE_SLOT { m_delegate.cleanupAfterMainTransition(); };
}
QString View::generatedDisplayName() {
  // Qualified for the same reason as in checkPhrase: unqualified, the slot would call itself
  // without end.
  BRIDGE_SLOT { return QString::fromStdString(onboarding::generatedDisplayName()); };
}

}  // namespace onboarding
