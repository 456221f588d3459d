/*
 * Gives the methods of AccessInterface a default body that reports the method's name through
 * throwNoImplementation(). A class that implements the interface replaces the ones it needs, and a
 * call to one it left out fails at once instead of passing silently. The controller reaches the
 * module through this interface, so its event handlers can end here too.
 */
#include "modules/profile_section/contacts/io_interface.h"

#include "core/errors.h"

namespace profile_contacts {

// The name is written out by hand in each body, so a renamed method needs its text changed as
// well.
void AccessInterface::destroy() { throwNoImplementation("destroy"); }
void AccessInterface::load() { throwNoImplementation("load"); }
// There is no return statement here or in the other bodies with a result: they rely on
// throwNoImplementation() not returning, as running off the end of such a function is undefined
// behaviour.
QVariant AccessInterface::getModuleAsVariant() { throwNoImplementation("getModuleAsVariant"); }
bool AccessInterface::isLoaded() const { throwNoImplementation("isLoaded"); }
void AccessInterface::viewDidLoad() { throwNoImplementation("viewDidLoad"); }
// The controller calls this and onMainLoaded() from separate events, so an implementation should
// not take one as proof of the other.
void AccessInterface::onContactsLoaded() { throwNoImplementation("onContactsLoaded"); }
void AccessInterface::onMainLoaded() { throwNoImplementation("onMainLoaded"); }
void AccessInterface::fillContactRows() { throwNoImplementation("fillContactRows"); }
// Parameters stay unnamed because the bodies don't use them, which avoids unused-parameter
// warnings.
void AccessInterface::switchToOrCreateOneToOneChat(const QString&) { throwNoImplementation("switchToOrCreateOneToOneChat"); }
void AccessInterface::sendContactRequest(const QString&, const QString&) { throwNoImplementation("sendContactRequest"); }
void AccessInterface::acceptContactRequest(const QString&, const QString&) { throwNoImplementation("acceptContactRequest"); }
void AccessInterface::dismissContactRequest(const QString&, const QString&) { throwNoImplementation("dismissContactRequest"); }
QString AccessInterface::getLatestContactRequestForContactAsJson(const QString&) { throwNoImplementation("getLatestContactRequestForContactAsJson"); }
void AccessInterface::changeContactNickname(const QString&, const QString&) { throwNoImplementation("changeContactNickname"); }
void AccessInterface::unblockContact(const QString&) { throwNoImplementation("unblockContact"); }
void AccessInterface::blockContact(const QString&) { throwNoImplementation("blockContact"); }
void AccessInterface::removeContact(const QString&) { throwNoImplementation("removeContact"); }
// Reached for several events, among them a removal, so an implementation must cope with an id it
// already has and with one that is no longer a contact.
void AccessInterface::addOrUpdateContactItem(const QString&) { throwNoImplementation("addOrUpdateContactItem"); }
// The controller passes the id, the display name and whether the other side did the removing, in
// that order; the two texts share a type, so the compiler won't notice a swap.
void AccessInterface::onContactRemoved(const QString&, const QString&, bool) { throwNoImplementation("onContactRemoved"); }
// Takes a standard string where its neighbours take QString; an override with QString would be a
// different method and leave this one in place.
void AccessInterface::contactNicknameChanged(const std::string&) { throwNoImplementation("contactNicknameChanged"); }
void AccessInterface::contactTrustStatusChanged(const QString&, TrustStatus) { throwNoImplementation("contactTrustStatusChanged"); }
// Follows contactTrustStatusChanged() for the same contact, which has already been given the new
// status.
void AccessInterface::onTrustStatusRemoved(const QString&) { throwNoImplementation("onTrustStatusRemoved"); }
void AccessInterface::contactsStatusUpdated(const std::vector<signal_records::StatusUpdateDto>&) { throwNoImplementation("contactsStatusUpdated"); }
void AccessInterface::markAsTrusted(const QString&) { throwNoImplementation("markAsTrusted"); }
void AccessInterface::markUntrustworthy(const QString&) { throwNoImplementation("markUntrustworthy"); }
void AccessInterface::removeTrustStatus(const QString&) { throwNoImplementation("removeTrustStatus"); }
void AccessInterface::requestContactInfo(const QString&) { throwNoImplementation("requestContactInfo"); }
// The flag is the request's success, so this is called for failed requests too.
void AccessInterface::onContactInfoRequestFinished(const QString&, bool) { throwNoImplementation("onContactInfoRequestFinished"); }
QString AccessInterface::shareUserUrlWithData(const QString&) { throwNoImplementation("shareUserUrlWithData"); }
QString AccessInterface::shareUserUrlWithChatKey(const QString&) { throwNoImplementation("shareUserUrlWithChatKey"); }
QString AccessInterface::shareUserUrlWithENS(const QString&) { throwNoImplementation("shareUserUrlWithENS"); }
void AccessInterface::requestProfileShowcase(const QString&) { throwNoImplementation("requestProfileShowcase"); }
void AccessInterface::onProfileShowcaseUpdated(const QString&) { throwNoImplementation("onProfileShowcaseUpdated"); }
// The flag is the `validated` value of the event, passed along with the showcase.
void AccessInterface::loadProfileShowcase(const records::contacts::ProfileShowcaseDto&, bool) { throwNoImplementation("loadProfileShowcase"); }
void AccessInterface::fetchProfileShowcaseAccountsByAddress(const QString&) { throwNoImplementation("fetchProfileShowcaseAccountsByAddress"); }
// The list may be empty, as the controller sends an empty one when the event carries no showcase.
void AccessInterface::onProfileShowcaseAccountsByAddressFetched(const std::vector<std::shared_ptr<records::contacts::ProfileShowcaseAccount>>&) { throwNoImplementation("onProfileShowcaseAccountsByAddressFetched"); }
QVariant AccessInterface::getShowcaseCollectiblesModel() { throwNoImplementation("getShowcaseCollectiblesModel"); }
// The const belongs to the signature: an override without it would not replace this body.
bool AccessInterface::isShowcaseForAContactLoading() const { throwNoImplementation("isShowcaseForAContactLoading"); }
void AccessInterface::onProfileShowcaseLoadFailed(const QString&) { throwNoImplementation("onProfileShowcaseLoadFailed"); }

}  // namespace profile_contacts
