// The contacts page of the profile section (QML: profileSectionModule.contactsModule):
// keeps the view's list of people in step with the contacts service, runs the
// operations on one person and loads a contact's profile showcase in two phases, first
// as the contact published it, then as the backend validated it.
//
// No operation lets an error out to QML: each one that fails is logged under the module's
// topic and told to QML by the view's `contactOperationFailed`.
#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <exception>
#include <memory>
#include <type_traits>

#include "modules/profile_section/contacts/io_interface.h"

class EventEmitter;
namespace chat { class Service; }
namespace contacts { class Service; }
namespace network { class Service; }
namespace wallet_collectibles { class CollectiblesController; }

namespace profile_contacts {

class Controller;
class Delegate;
class View;

class Module : public AccessInterface {
 public:
  // Without a delegate the module reports its load to no one.
  Module(Delegate* delegate, std::shared_ptr<EventEmitter> events, std::shared_ptr<contacts::Service> contactsService,
         std::shared_ptr<chat::Service> chatService, std::shared_ptr<network::Service> networkService);
  ~Module() override;

  // The request id of the showcase's owned-collectibles requests; the Settings wallet
  // page's (3) and the wallet's (2) differ, so each answer reaches the one that asked.
  static constexpr std::int32_t kCollectiblesRequestId = 1;

  // Ends the event handlers, then deletes the view and its variant.
  void destroy() override;
  // Subscribes the handlers and loads the view; the list is filled later (fillContactRows).
  void load() override;
  QVariant getModuleAsVariant() override;
  bool isLoaded() const override;
  void viewDidLoad() override;

  void onContactsLoaded() override;
  void onMainLoaded() override;
  void fillContactRows() override;
  void switchToOrCreateOneToOneChat(const QString& publicKey) override;
  void sendContactRequest(const QString& publicKey, const QString& message) override;
  void acceptContactRequest(const QString& publicKey, const QString& contactRequestId) override;
  void dismissContactRequest(const QString& publicKey, const QString& contactRequestId) override;
  // {"id","from","clock","text","contactRequestState"}, compact; empty values for none.
  QString getLatestContactRequestForContactAsJson(const QString& publicKey) override;
  void changeContactNickname(const QString& publicKey, const QString& nickname) override;
  void unblockContact(const QString& publicKey) override;
  void blockContact(const QString& publicKey) override;
  void removeContact(const QString& publicKey) override;
  void addOrUpdateContactItem(const QString& publicKey) override;
  void onContactRemoved(const QString& publicKey, const QString& displayName, bool theyRemovedUs) override;
  void contactNicknameChanged(const std::string& publicKey) override;
  void contactTrustStatusChanged(const QString& publicKey, TrustStatus trustStatus) override;
  void onTrustStatusRemoved(const QString& publicKey) override;
  void contactsStatusUpdated(const std::vector<signal_records::StatusUpdateDto>& statusUpdates) override;
  void markAsTrusted(const QString& publicKey) override;
  void markUntrustworthy(const QString& publicKey) override;
  void removeTrustStatus(const QString& publicKey) override;
  void requestContactInfo(const QString& publicKey) override;
  void onContactInfoRequestFinished(const QString& publicKey, bool ok) override;
  QString shareUserUrlWithData(const QString& pubkey) override;
  QString shareUserUrlWithChatKey(const QString& pubkey) override;
  QString shareUserUrlWithENS(const QString& pubkey) override;
  void requestProfileShowcase(const QString& publicKey) override;
  void onProfileShowcaseUpdated(const QString& publicKey) override;
  void loadProfileShowcase(const records::contacts::ProfileShowcaseDto& showcase, bool validated) override;
  void fetchProfileShowcaseAccountsByAddress(const QString& address) override;
  void onProfileShowcaseAccountsByAddressFetched(
      const std::vector<std::shared_ptr<records::contacts::ProfileShowcaseAccount>>& accounts) override;
  QVariant getShowcaseCollectiblesModel() override;
  bool isShowcaseForAContactLoading() const override;
  void onProfileShowcaseLoadFailed(const QString& publicKey) override;

  View* view() const { return m_view.get(); }
  wallet_collectibles::CollectiblesController& collectiblesController() const { return *m_collectiblesController; }
  const QString& showcasePublicKey() const { return m_showcasePublicKey; }

 private:
  // Runs one operation on a person; an error, or a false answer of an operation that
  // logs its own errors, is told to QML (an error logged here first).
  template <class Operation>
  void attempt(const char* operation, const QString& publicKey, Operation&& run);
  void logFailure(const char* operation, const std::exception& error) const;
  // Tells QML that the operation on the person did not go through.
  void failed(const char* operation, const QString& publicKey);
  void setShowcaseLoading(bool loading);
  // Adds (or brings up to date) a row for every contact the service has.
  void addContactRows();

  Delegate* m_delegate;
  std::unique_ptr<Controller> m_controller;
  std::unique_ptr<wallet_collectibles::CollectiblesController> m_collectiblesController;
  std::unique_ptr<View> m_view;
  QVariant m_viewVariant;
  bool m_moduleLoaded = false;
  // Set once the list holds the contacts; before, changes to single rows wait for the fill.
  bool m_rowsFilled = false;
  QString m_showcasePublicKey;
  bool m_showcaseForAContactLoading = false;
};

template <class Operation>
void Module::attempt(const char* operation, const QString& publicKey, Operation&& run) {
  bool done = false;
  try {
    if constexpr (std::is_void_v<std::invoke_result_t<Operation>>) {
      run();
      done = true;
    } else {
      done = run();
    }
  } catch (const std::exception& error) {
    logFailure(operation, error);
  }
  if (!done) failed(operation, publicKey);
}

}  // namespace profile_contacts
