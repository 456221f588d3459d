// What the contacts page's view, its controller and the profile section ask of the
// contacts module, in interface order: the lifecycle first, then the contact operations,
// the event handlers and the contact's showcase. Every operation's base body raises
// ValueError "No implementation available" naming it.
#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "records/contacts/contact_status.h"

namespace records::contacts {
struct ProfileShowcaseDto;
struct ProfileShowcaseAccount;
}  // namespace records::contacts
namespace signal_records { struct StatusUpdateDto; }

namespace profile_contacts {

using records::contacts::TrustStatus;

class AccessInterface {
 public:
  virtual ~AccessInterface() = default;

  // Lifecycle.
  virtual void destroy();
  virtual void load();
  virtual QVariant getModuleAsVariant();
  virtual bool isLoaded() const;
  virtual void viewDidLoad();

  virtual void onContactsLoaded();
  // The list of people is filled once the main view has loaded or once QML first asks
  // for it, whichever comes first: until then no one sees it.
  virtual void onMainLoaded();
  virtual void fillContactRows();
  virtual void switchToOrCreateOneToOneChat(const QString& publicKey);
  virtual void sendContactRequest(const QString& publicKey, const QString& message);
  virtual void acceptContactRequest(const QString& publicKey, const QString& contactRequestId);
  virtual void dismissContactRequest(const QString& publicKey, const QString& contactRequestId);
  virtual QString getLatestContactRequestForContactAsJson(const QString& publicKey);
  virtual void changeContactNickname(const QString& publicKey, const QString& nickname);
  virtual void unblockContact(const QString& publicKey);
  virtual void blockContact(const QString& publicKey);
  virtual void removeContact(const QString& publicKey);
  virtual void addOrUpdateContactItem(const QString& publicKey);
  virtual void onContactRemoved(const QString& publicKey, const QString& displayName, bool theyRemovedUs);
  virtual void contactNicknameChanged(const std::string& publicKey);
  virtual void contactTrustStatusChanged(const QString& publicKey, TrustStatus trustStatus);
  virtual void onTrustStatusRemoved(const QString& publicKey);
  virtual void contactsStatusUpdated(const std::vector<signal_records::StatusUpdateDto>& statusUpdates);
  virtual void markAsTrusted(const QString& publicKey);
  virtual void markUntrustworthy(const QString& publicKey);
  virtual void removeTrustStatus(const QString& publicKey);
  virtual void requestContactInfo(const QString& publicKey);
  virtual void onContactInfoRequestFinished(const QString& publicKey, bool ok);
  virtual QString shareUserUrlWithData(const QString& pubkey);
  virtual QString shareUserUrlWithChatKey(const QString& pubkey);
  virtual QString shareUserUrlWithENS(const QString& pubkey);
  virtual void requestProfileShowcase(const QString& publicKey);
  virtual void onProfileShowcaseUpdated(const QString& publicKey);
  virtual void loadProfileShowcase(const records::contacts::ProfileShowcaseDto& showcase, bool validated);
  virtual void fetchProfileShowcaseAccountsByAddress(const QString& address);
  virtual void onProfileShowcaseAccountsByAddressFetched(
      const std::vector<std::shared_ptr<records::contacts::ProfileShowcaseAccount>>& accounts);
  virtual QVariant getShowcaseCollectiblesModel();
  virtual bool isShowcaseForAContactLoading() const;
  // The contact's showcase could not be had: no validated one will come for it.
  virtual void onProfileShowcaseLoadFailed(const QString& publicKey);
};

}  // namespace profile_contacts
