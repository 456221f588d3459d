// The part both card dialogs' modules (authentication and signing) share: the password
// check and its report, the card lookups of a keypair, the keypair item and the card
// state mirrored into the view.
#pragma once

#include <memory>
#include <string>

class EventEmitter;
namespace accounts { class Service; }
namespace records::quillet { struct QuilletStatusDto; }
namespace wallet_account { class Service; }

namespace authentication {

class CardDialogView;

class CardDialogFrame {
 public:
  CardDialogFrame(std::shared_ptr<EventEmitter> events, std::shared_ptr<accounts::Service> accountsService,
                  std::shared_ptr<wallet_account::Service> walletAccountService);
  CardDialogFrame(const CardDialogFrame&) = delete;
  CardDialogFrame& operator=(const CardDialogFrame&) = delete;

  // The backend's check of the password's hash.
  bool verifyPassword(const std::string& password);
  // Reports "passwordProvided" with both texts as given; the interface checks the
  // password first (verifyPassword), the frame ties neither to the other.
  void passwordProvided(const std::string& keyUid, const std::string& password);
  bool isKeypairMigratedToColdWallet(const std::string& keyUid) const;
  // Shows the keypair in the view's item; a key UID no known keypair has changes nothing.
  void buildKeyPairForProcessing(CardDialogView& view, const std::string& keyUid) const;
  // The card's state text, id and PIN attempts, each announced only when it changed.
  static void mirrorCardState(CardDialogView& view, const records::quillet::QuilletStatusDto& status);

  const std::shared_ptr<accounts::Service>& accountsService() const { return m_accountsService; }
  const std::shared_ptr<wallet_account::Service>& walletAccountService() const { return m_walletAccountService; }

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<accounts::Service> m_accountsService;
  std::shared_ptr<wallet_account::Service> m_walletAccountService;
};

}  // namespace authentication
