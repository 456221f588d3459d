/*
 * Builds the record that the window shows for a transaction, and formats amounts for display.
 * prepareTransactionToast fills it in layers: first the send request, then the values of the sent
 * transaction over them, then names from the lookups, and last the community part. The order
 * counts, because later steps read fields that earlier ones may have replaced. Lookups that are
 * not set leave their names empty or count as not found.
 */
#include "modules/main_module/transaction_toast.h"

#include <algorithm>

#include "core/errors.h"
#include "core/utils/amounts.h"

namespace main_module {
namespace {

using records::wallet::SendType;

QString qs(const std::string& text) { return QString::fromStdString(text); }
QString decimal(const UInt256& value) { return qs(value.toDecimal()); }

// An unset lookup and an unknown address both give an empty name, which the caller takes as a sign
// to try elsewhere.
QString nameAt(const TransactionToastLookups& lookups, const std::string& address) {
  if (!lookups.walletAccountName) return {};
  const auto name = lookups.walletAccountName(address);
  return name ? qs(*name) : QString();
}

}  // namespace

// Base units "1500000" with 6 decimals and the symbol "ABC" give "1.5 ABC". Text that is no plain
// number is kept as it is, with the symbol still added.
QString transactionAmountText(const QString& baseUnits, std::int64_t decimals, const QString& symbol) {
  const std::string digits = baseUnits.toStdString();
  // The largest 256-bit number has 78 digits, so longer text is not parsed at all. An empty text
  // is excluded explicitly, because all_of is true for it.
  const bool decimal = !digits.empty() && digits.size() <= 78 &&
                       std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
  QString amount = baseUnits;
  if (decimal) {
    try {
      std::string text = toDecimalString(parseUInt256Exact(digits), int(std::clamp<std::int64_t>(decimals, 0, 77)));
      // Zeros are cut only behind a decimal point; without this test "100" would shrink to "1". A
      // point left at the end goes too, so "2.000" becomes "2".
      if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
      }
      amount = qs(text);
    } catch (const ValueError&) {
      // Wider than 256 bits: shown as it came.
    }
  }
  return symbol.isEmpty() ? amount : amount + ' ' + symbol;
}

TransactionToast prepareTransactionToast(const std::string& status, const records::wallet::SendDetailsDto& details,
                                         const std::optional<records::wallet::RouterTransactionDetailsDto>& sent,
                                         const TransactionToastLookups& lookups) {
  TransactionToast toast;
  toast.uuid = qs(details.uuid);
  toast.txType = qlonglong(details.sendType);
  toast.fromChainId = details.fromChain;
  toast.toChainId = details.toChain;
  toast.fromAddr = qs(details.fromAddress);
  toast.toAddr = qs(details.toAddress);
  toast.fromAmount = decimal(details.fromAmount);
  toast.toAmount = decimal(details.toAmount);
  toast.fromAsset = qs(details.fromToken);
  toast.toAsset = qs(details.toToken);
  toast.username = qs(details.username);
  toast.publicKey = qs(details.publicKey);
  toast.packId = qs(details.packId);
  if (details.errorResponse) toast.error = qs(details.errorResponse->details);

  // A sent transaction without a hash is ignored as a whole. Otherwise zero and empty values mean
  // that nothing better is known, and those from the request stay.
  if (sent && !sent->hash.empty()) {
    toast.txToAddr = qs(sent->toAddress);
    if (sent->fromChain > 0) toast.fromChainId = sent->fromChain;
    if (sent->toChain > 0) toast.toChainId = sent->toChain;
    if (!sent->amountIn.isZero()) toast.fromAmount = decimal(sent->amountIn);
    if (!sent->amountOut.isZero()) toast.toAmount = decimal(sent->amountOut);
    if (!sent->fromToken.empty()) toast.fromAsset = qs(sent->fromToken);
    if (!sent->toToken.empty()) toast.toAsset = qs(sent->toToken);
    toast.txHash = qs(sent->hash);
    toast.approvalTx = sent->approvalTx;
  }

  // Both names belong to the addresses of the request, not to those of the sent transaction.
  toast.fromName = nameAt(lookups, details.fromAddress);
  toast.toName = nameAt(lookups, details.toAddress);
  // Saved addresses are asked only when no wallet account has given a name.
  if (toast.toName.isEmpty() && lookups.savedAddressName) {
    if (const auto saved = lookups.savedAddressName(details.toAddress)) toast.toName = qs(*saved);
  }
  if (details.sendType == SendType::Swap)
    toast.txToName = QStringLiteral("LI.FI");
  else if (details.sendType == SendType::Bridge)
    toast.txToName = QStringLiteral("Hop");
  else
    toast.txToName = nameAt(lookups, toast.txToAddr.toStdString());

  if (const auto& params = details.communityParams) {
    toast.communityId = qs(params->communityID);
    const std::optional<QString> sectionName =
        lookups.sectionName ? lookups.sectionName(toast.communityId) : std::nullopt;
    // The error field holds one text, and each failure from here on replaces the one before,
    // including an error from the request itself.
    if (sectionName)
      toast.communityName = *sectionName;
    else
      toast.error = QStringLiteral("cannot_resolve_community");
    toast.communityInvolvedTokens = qlonglong(params->transferDetails.size());
    UInt256 total;
    // The total adds base units across all transfers, also those whose token cannot be resolved
    // below.
    for (const auto& transfer : params->transferDetails) total = saturatingAdd(total, transfer.amount);
    toast.communityTotalAmount = decimal(total);
    // The position in the list picks the slot. If the first transfer fails, the first slot stays
    // unset and the second transfer does not move up.
    for (std::size_t i = 0; i < params->transferDetails.size(); ++i) {
      const auto& transfer = params->transferDetails[i];
      if (transfer.tokenContractAddress.empty()) {
        toast.error = QStringLiteral("cannot_resolve_token_contract_address");
        continue;
      }
      // Uses the chain after a sent transaction may have replaced it.
      const TransactionToastLookups::Token token =
          lookups.communityToken ? lookups.communityToken(toast.fromChainId, transfer.tokenContractAddress)
                                 : TransactionToastLookups::Token{};
      if (token.name.empty()) {
        toast.error = QStringLiteral("cannot_resolve_community_token");
        continue;
      }
      if (i == 0) {
        toast.communityAssetName1 = qs(token.name);
        toast.communityAssetDecimals1 = token.decimals;
        toast.communityAmount1 = decimal(transfer.amount);
      } else if (i == 1) {
        toast.communityAssetName2 = qs(token.name);
        toast.communityAssetDecimals2 = token.decimals;
        toast.communityAmount2 = decimal(transfer.amount);
      }
    }
    switch (details.sendType) {
      case SendType::CommunityDeployOwnerToken:
        toast.communityOwnerTokenName = qs(params->ownerTokenParameters.name);
        toast.communityMasterTokenName = qs(params->masterTokenParameters.name);
        break;
      case SendType::CommunityDeployAssets:
      case SendType::CommunityDeployCollectibles:
        toast.communityDeployedTokenName = qs(params->deploymentParameters.name);
        if (params->deploymentParameters.infiniteSupply) {
          toast.communityAmountInfinite1 = true;
        } else {
          // Replaces the amount that the first transfer may have put here in the loop above.
          toast.communityAmount1 = decimal(params->deploymentParameters.supply);
          toast.communityAmountInfinite1 = false;
        }
        break;
      case SendType::CommunityBurn:
      case SendType::CommunityRemoteBurn:
        toast.communityNubmerOfInvolvedAddresses = qlonglong(params->walletAddresses.size());
        // One address can be shown by itself; for several, only their number is given.
        if (params->walletAddresses.size() == 1) toast.communityInvolvedAddress = qs(params->walletAddresses.front());
        break;
      default:
        break;
    }
  }

  // Only a report without a status of its own says "Failed" for its error; any other
  // status is passed on as it came, and the window shows a failure from the error.
  toast.status = qs(status);
  if (!toast.error.isEmpty() && toast.status.isEmpty()) toast.status = QStringLiteral("Failed");
  return toast;
}

}  // namespace main_module
