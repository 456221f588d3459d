// What the views of both card dialogs (authentication and signing) ask of their module
// for the slots they share. An operation a module does not answer raises "No
// implementation available" naming it.
#pragma once

#include <QVariant>

#include <string>

namespace records::quillet { struct QuilletStatusDto; }

namespace authentication {

class CardDialogDelegate {
 public:
  virtual ~CardDialogDelegate() = default;

  virtual void destroy();
  virtual QVariant getModuleAsVariant() const;

  virtual void passwordProvided(const std::string& keyUid, const std::string& password);
  virtual bool verifyPassword(const std::string& password);
  virtual bool isKeypairMigratedToColdWallet(const std::string& keyUid);
  virtual void buildKeyPairForProcessing(const std::string& keyUid);
  virtual void onQuilletStateUpdated(const records::quillet::QuilletStatusDto& status);
};

}  // namespace authentication
