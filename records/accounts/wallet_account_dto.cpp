/*
 * Reads wallet accounts and keypairs into shared records. Both converters parse through the field
 * tables, and a keypair's account list goes through its own codec, which allocates one record per
 * element.
 */
#include "records/accounts/wallet_account_dto.h"

#include <QString>

#include "core/log/log.h"

namespace records::accounts {

namespace {
// The reader's one line goes out without a topic: keypairs are read for several services.
const vlog::Logger kLog{""};
}  // namespace

void completeWalletAccount(WalletAccountDto& account) {
  // Turns "primary" into "PRIMARY"; an empty id stays empty.
  if (!account.colorId.empty()) account.colorId = QString::fromStdString(account.colorId).toUpper().toStdString();
}

void KeypairAccountsCodec::read(JsonReader& in, std::vector<std::shared_ptr<WalletAccountDto>>& value) {
  // Cleared before anything is checked, so a null list ends up empty instead of keeping earlier
  // accounts.
  value.clear();
  if (in.readNullIf()) return;
  if (in.peek() != TokenKind::Array) in.fail("the keypair's accounts are not a list");
  signal_records::forEachElement(in, [&] {
    // A new record for each element, so no two entries share state.
    auto account = std::make_shared<WalletAccountDto>();
    records::readFresh(in, *account);
    value.push_back(std::move(account));
  });
}

void KeypairAccountsCodec::write(JsonWriter& out, const std::vector<std::shared_ptr<WalletAccountDto>>& value) {
  Codec<std::vector<std::shared_ptr<WalletAccountDto>>>::write(out, value);
}

std::shared_ptr<WalletAccountDto> toWalletAccountDto(const nlohmann::ordered_json& value) {
  return std::make_shared<WalletAccountDto>(fromTree<WalletAccountDto>(value));
}

std::shared_ptr<KeypairDto> toKeypairDto(const nlohmann::ordered_json& value) {
  auto keypair = std::make_shared<KeypairDto>(fromTree<KeypairDto>(value));
  const std::string& type = keypair->keypairType;
  // A removed keypair may carry any type, even an empty one, without being logged.
  if (!keypair->removed && type != "profile" && type != "seed" && type != "key")
    kLog.error("unknown keypair type", {{"kpType", type}});
  return keypair;
}

}  // namespace records::accounts
