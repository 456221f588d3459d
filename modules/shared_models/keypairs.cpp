#include "modules/shared_models/keypairs.h"

#include "core/log/log.h"
#include "modules/shared_models/key_pair_account_item.h"
#include "records/accounts/wallet_account_dto.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/wallet_common/currency_amount.h"

namespace shared_models {

namespace {

const vlog::Logger kLog{"shared-keypairs"};

QString qs(const std::string& text) { return QString::fromStdString(text); }

KeyPairAccountItemPtr accountItemOf(const records::accounts::WalletAccountDto& account) {
  return newKeyPairAccountItem(qs(account.name), qs(account.path), qs(account.address), qs(account.publicKey),
                               qs(account.emoji), qs(account.colorId),
                               account.emoji.empty() ? QStringLiteral("wallet") : QString(),
                               wallet_common::newEmptyCurrencyAmount(), true, qs(account.operable),
                               account.isWallet, account.hideFromTotalBalance, qs(account.mixedcaseAddress));
}

}  // namespace

KeyPairItemPtr makeKeyPairItem(const records::accounts::KeypairDto& record, bool /*testNetworks*/) {
  if (record.accounts.empty()) {
    kLog.error("there must not be any keypair without accounts", {{"keyUid", record.keyUid}});
    return nullptr;
  }
  auto item = newKeyPairItem(qs(record.keyUid), qs(record.accounts.front()->publicKey), qs(record.name), {}, {}, Unset,
                             qs(record.derivedFrom), record.lastUsedDerivationIndex, !record.coldWallet.empty(),
                             !record.xpub.empty(), qs(record.syncedFrom));
  if (record.keypairType == "seed") {
    item->setIcon(QStringLiteral("key_pair_seed_phrase"));
    item->setPairType(SeedImport);
  } else if (record.keypairType == "key") {
    item->setIcon(QStringLiteral("objects"));
    item->setPairType(PrivateKeyImport);
  } else if (record.keypairType == "profile") {
    const global::UserProfile* profile = global::getUserProfile();
    item->setPubKey(profile->getPubKey());
    item->setName(profile->getName());
    item->setImage(profile->getThumbnailImage());
    item->setPairType(Profile);
  }
  for (const auto& account : record.accounts)
    if (account && !account->isChat) item->addAccount(accountItemOf(*account));
  return item;
}

std::vector<KeyPairItemPtr> makeKeyPairItems(const std::vector<std::shared_ptr<records::accounts::KeypairDto>>& records,
                                             bool excludeAlreadyMigratedPairs, bool excludePrivateKeyKeypairs,
                                             bool testNetworks) {
  std::vector<KeyPairItemPtr> items;
  for (const auto& record : records) {
    if (!record) continue;
    auto item = makeKeyPairItem(*record, testNetworks);
    if (!item) continue;
    if (excludeAlreadyMigratedPairs && item->getMigratedToColdWallet()) continue;
    if (item->getPairType() == Profile)
      items.insert(items.begin(), std::move(item));
    else if (!(excludePrivateKeyKeypairs && item->getPairType() == PrivateKeyImport))
      items.push_back(std::move(item));
  }
  if (items.empty())
    kLog.debug("sm_there is no any key pair for the logged in user that is not already migrated to a quillet");
  return items;
}

KeyPairItemPtr newUnsetKeyPairItem() {
  return std::make_shared<KeyPairItem>(QString(), QString(), QString(), QString(), QString(), KeyPairType::Unset,
                                       QString(), 0, false, false, QString());
}

void showKeyPairInItem(KeyPairItem& item, const KeyPairItemPtr& keypair) {
  item.setItem(keypair ? *keypair : *newUnsetKeyPairItem());
}

}  // namespace shared_models
