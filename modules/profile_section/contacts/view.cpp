/*
 * Passes the page's calls on to the module and holds the models the page reads. A call from QML
 * enters a slot and goes straight to the delegate; nothing about a person is decided or remembered
 * here. The contact list and the five showcase models are children of the view, created once and
 * living as long as it does, and each is handed to QML through a QVariant made beside it. The rows
 * can change underneath while those variants stay the same. The delegate is held by reference, so
 * it must outlive the view's last call.
 */
#include "modules/profile_section/contacts/view.h"

#include "modules/profile_section/contacts/io_interface.h"
#include "modules/profile_section/contacts/showcase_contact_account_model.h"
#include "modules/profile_section/contacts/showcase_contact_generic_model.h"
#include "modules/profile_section/contacts/showcase_contact_social_link_model.h"
#include "qml_bridge/qml_types/contact_request_state_enum.h"
#include "qml_bridge/user_model.h"
#include "records/contacts/contacts_dto.h"

namespace profile_contacts {

// The contacts page tells a dismissed request by its QML name.
static_assert(int(qml_types::ContactRequestStates::Dismissed) == records::contacts::kContactRequestDismissed);

namespace {
// Taking a plain QObject pointer makes each variant hold that one type, whichever model is passed;
// QML then finds the model's roles and properties through its meta-object.
QVariant variantOf(QObject* object) { return QVariant::fromValue(object); }
}  // namespace

// Members are initialized in the order the header declares them, not the order written here. Each
// model pointer is declared before its variant; swapping such a pair would wrap a pointer that is
// not set yet. The delegate is only stored here, not called, so it may still be under construction
// itself.
View::View(AccessInterface& delegate, QObject* parent)
    : BridgeObject(parent),
      m_delegate(delegate),
      m_contactsModel(new bridge::UserModel(this)),
      m_contactsModelVariant(variantOf(m_contactsModel)),
      m_communities(new ShowcaseContactGenericModel(this)),
      m_communitiesVariant(variantOf(m_communities)),
      m_accounts(new ShowcaseContactAccountModel(this)),
      m_accountsVariant(variantOf(m_accounts)),
      m_collectibles(new ShowcaseContactGenericModel(this)),
      m_collectiblesVariant(variantOf(m_collectibles)),
      m_assets(new ShowcaseContactGenericModel(this)),
      m_assetsVariant(variantOf(m_assets)),
      m_socialLinks(new ShowcaseContactSocialLinkModel(this)),
      m_socialLinksVariant(variantOf(m_socialLinks)) {}

View::~View() = default;

// Kept apart from the constructor so that the module is told only when it asks for it, with the
// view complete and its models in place.
void View::load() { m_delegate.viewDidLoad(); }

// Reading the property has a side effect: each read asks the module for the rows before the model
// is returned. The accessor contactsModel() gives the same model without that request.
QVariant View::getContactsModel() const {
  BRIDGE_SLOT {
    // The page that shows the list is being made: the rows are wanted now.
    m_delegate.fillContactRows();
    return m_contactsModelVariant;
  };
}

void View::sendContactRequest(const QString& publicKey, const QString& message) {
  BRIDGE_SLOT { m_delegate.sendContactRequest(publicKey, message); };
}

void View::switchToOrCreateOneToOneChat(const QString& publicKey) {
  BRIDGE_SLOT { m_delegate.switchToOrCreateOneToOneChat(publicKey); };
}

void View::acceptContactRequest(const QString& publicKey, const QString& contactRequestId) {
  BRIDGE_SLOT { m_delegate.acceptContactRequest(publicKey, contactRequestId); };
}

void View::dismissContactRequest(const QString& publicKey, const QString& contactRequestId) {
  BRIDGE_SLOT { m_delegate.dismissContactRequest(publicKey, contactRequestId); };
}

// Unlike the void operations around it, this one hands the module's answer back to the caller
// directly, as the three share functions below also do.
QString View::getLatestContactRequestForContactAsJson(const QString& publicKey) {
  BRIDGE_SLOT { return m_delegate.getLatestContactRequestForContactAsJson(publicKey); };
}

void View::changeContactNickname(const QString& publicKey, const QString& nickname) {
  BRIDGE_SLOT { m_delegate.changeContactNickname(publicKey, nickname); };
}

void View::unblockContact(const QString& publicKey) {
  BRIDGE_SLOT { m_delegate.unblockContact(publicKey); };
}

void View::blockContact(const QString& publicKey) {
  BRIDGE_SLOT { m_delegate.blockContact(publicKey); };
}

void View::removeContact(const QString& publicKey) {
  BRIDGE_SLOT { m_delegate.removeContact(publicKey); };
}

void View::markAsTrusted(const QString& publicKey) {
  BRIDGE_SLOT { m_delegate.markAsTrusted(publicKey); };
}

void View::markUntrustworthy(const QString& publicKey) {
  BRIDGE_SLOT { m_delegate.markUntrustworthy(publicKey); };
}

void View::removeTrustStatus(const QString& publicKey) {
  BRIDGE_SLOT { m_delegate.removeTrustStatus(publicKey); };
}

QString View::shareUserUrlWithData(const QString& pubkey) {
  BRIDGE_SLOT { return m_delegate.shareUserUrlWithData(pubkey); };
}

QString View::shareUserUrlWithChatKey(const QString& pubkey) {
  BRIDGE_SLOT { return m_delegate.shareUserUrlWithChatKey(pubkey); };
}

QString View::shareUserUrlWithENS(const QString& pubkey) {
  BRIDGE_SLOT { return m_delegate.shareUserUrlWithENS(pubkey); };
}

void View::populateContactDetails(const QString& publicKey) {
  BRIDGE_SLOT { m_delegate.addOrUpdateContactItem(publicKey); };
}

void View::requestContactInfo(const QString& publicKey) {
  BRIDGE_SLOT { m_delegate.requestContactInfo(publicKey); };
}

// Runs the other way from its neighbours: it calls nothing on the delegate and turns a finished
// request into a signal. The key goes along so that a listener can tell whose request ended.
void View::onContactInfoRequestFinished(const QString& publicKey, bool ok) {
  BRIDGE_SLOT { emit contactInfoRequestFinished(publicKey, ok); };
}

QVariant View::getShowcaseContactCommunitiesModel() const {
  BRIDGE_SLOT { return m_communitiesVariant; };
}

QVariant View::getShowcaseContactAccountsModel() const {
  BRIDGE_SLOT { return m_accountsVariant; };
}

QVariant View::getShowcaseContactCollectiblesModel() const {
  BRIDGE_SLOT { return m_collectiblesVariant; };
}

QVariant View::getShowcaseContactAssetsModel() const {
  BRIDGE_SLOT { return m_assetsVariant; };
}

QVariant View::getShowcaseContactSocialLinksModel() const {
  BRIDGE_SLOT { return m_socialLinksVariant; };
}

// Comes from the delegate at each read and is not one of the view's own five models, so
// clearShowcaseModels() does not touch it.
QVariant View::getShowcaseCollectiblesModel() const {
  BRIDGE_SLOT { return m_delegate.getShowcaseCollectiblesModel(); };
}

bool View::isShowcaseForAContactLoading() const {
  BRIDGE_SLOT { return m_delegate.isShowcaseForAContactLoading(); };
}

void View::fetchProfileShowcaseAccountsByAddress(const QString& address) {
  BRIDGE_SLOT { m_delegate.fetchProfileShowcaseAccountsByAddress(address); };
}

void View::requestProfileShowcase(const QString& publicKey) {
  BRIDGE_SLOT { m_delegate.requestProfileShowcase(publicKey); };
}

// Only rows are dropped: the model objects and their variants remain, which is what lets the five
// properties be CONSTANT. The contact list is left alone.
void View::clearShowcaseModels() {
  BRIDGE_SLOT {
    m_communities->setItems({});
    m_accounts->setItems({});
    m_collectibles->setItems({});
    m_assets->setItems({});
    m_socialLinks->setItems({});
  };
}

}  // namespace profile_contacts
