/*
 * Turns activity records of the backend into the objects that QML reads. newActivityEntries works
 * out the amounts of each record through the currency service and builds an ActivityEntry, which
 * keeps the record and serves most getters straight from it. Many getters show one side of the
 * transfer, in or out, depending on whether the activity is incoming. Name, image, status and
 * highlight can change later through methods that emit a signal, and refreshAmounts works the
 * amounts out again from the kept record.
 */
#include "modules/wallet_section/activity/entry.h"

#include "core/log/log.h"
#include "core/utils/token_keys.h"
#include "modules/wallet_section/accounts/item.h"
#include "services/currency/service.h"
#include "services/wallet_common/currency_amount.h"

namespace wallet_activity {

namespace {

constexpr vlog::Logger kLog("");
constexpr const char* kZeroAddress = "0x0000000000000000000000000000000000000000";

QString text(const std::optional<std::string>& value) { return value ? QString::fromStdString(*value) : QString(); }
QString addressText(const std::optional<Address>& address) {
  return address ? QString::fromStdString(address->toHex()) : QString();
}
// A missing token and a token without an address both give the empty text, whereas tokenKeyOf puts
// the zero address in for the latter.
QString tokenAddressText(const std::optional<activity::ActivityToken>& token) {
  return token ? addressText(token->address) : QString();
}

double amountValue(currency::Service* service, const std::optional<activity::ActivityToken>& token,
                   const UInt256& amount) {
  // A side with no token and nothing moved is plainly zero, so the service is not asked about a
  // token that does not exist.
  if (!token && amount == UInt256()) return 0.0;
  return service ? service->amountToFloat(tokenKeyOf(token), amount) : 0.0;
}

// The values of one record as an entry needs them: both sides as numbers, and the shown side as a
// currency amount.
struct Amounts {
  double in = 0;
  double out = 0;
  std::shared_ptr<wallet_common::CurrencyAmount> currency;
};

Amounts amountsOf(currency::Service* service, const activity::ActivityEntryData& record) {
  Amounts amounts;
  amounts.in = amountValue(service, record.tokenIn, record.amountIn);
  amounts.out = amountValue(service, record.tokenOut, record.amountOut);
  const bool incoming = activity::isIncomingType(record.activityType);
  // This choice has to agree with incoming(), which the getters use; otherwise getAmount and
  // getAmountCurrency would show different sides of the same transfer.
  const auto& token = incoming ? record.tokenIn : record.tokenOut;
  const UInt256& amount = incoming ? record.amountIn : record.amountOut;
  const std::string key = tokenKeyOf(token);
  if (service)
    amounts.currency = wallet_section::accounts::toCurrencyAmount(service->amountToFloat(key, amount), service->getCurrencyFormat(key));
  else
    amounts.currency = wallet_common::newEmptyCurrencyAmount();
  return amounts;
}

}  // namespace

// The key joins chain id and address, so the same contract on two chains has two keys. A token
// without an address is keyed by the zero address of its chain, and no token gives an empty key.
std::string tokenKeyOf(const std::optional<activity::ActivityToken>& token) {
  if (!token) return {};
  return createTokenKey(token->chainId, token->address ? token->address->toHex() : std::string(kZeroAddress));
}

// The data is shared, not copied, and may be null; the getters then answer 0 or an empty text.
TransactionIdentity::TransactionIdentity(std::shared_ptr<activity::TransactionIdentityDto> data, QObject* parent)
    : BridgeObject(parent), m_data(std::move(data)) {}
TransactionIdentity::~TransactionIdentity() = default;

qlonglong TransactionIdentity::getChainId() const {
  BRIDGE_SLOT { return m_data ? qlonglong(m_data->chainId) : 0; };
}
QString TransactionIdentity::getHash() const {
  BRIDGE_SLOT { return m_data ? QString::fromStdString(m_data->hash) : QString(); };
}
QString TransactionIdentity::getAddress() const {
  BRIDGE_SLOT { return m_data ? QString::fromStdString(m_data->address) : QString(); };
}

// The parameter is moved into m_metadata, so the later initializers read the member and not the
// emptied parameter. Members are initialized in the order of their declaration, which means
// m_metadata has to be declared before m_transaction and m_highlight.
ActivityEntry::ActivityEntry(activity::ActivityEntryData metadata, double inAmount, double outAmount,
                             std::shared_ptr<wallet_common::CurrencyAmount> amountCurrency, QObject* parent)
    : BridgeObject(parent),
      m_metadata(std::move(metadata)),
      m_inAmount(inAmount),
      m_outAmount(outAmount),
      m_transaction(std::make_unique<TransactionIdentity>(m_metadata.transaction)),
      m_amountCurrency(std::move(amountCurrency)),
      m_highlight(m_metadata.isNew) {}

ActivityEntry::~ActivityEntry() = default;

// The name and the image are kept beside the record, not in it, and the constructor takes neither
// from the metadata; onEntriesUpdated delivers them.
void ActivityEntry::setNftName(const QString& name) {
  m_nftName = name;
  emit nftNameChanged();
}
void ActivityEntry::setNftImageUrl(const QString& url) {
  m_nftImageUrl = url;
  emit nftImageUrlChanged();
}
// Written into the record itself, so getStatus and metadata() cannot differ.
void ActivityEntry::setStatus(std::uint8_t status) {
  m_metadata.activityStatus = status;
  emit statusChanged();
}

// Needed when the service's answers for a token change, since the amounts are stored and not
// computed on reading. It emits nothing itself, so views have to be told by the caller. The old
// currency object loses this entry's reference.
void ActivityEntry::refreshAmounts(currency::Service& currencyService) {
  Amounts amounts = amountsOf(&currencyService, m_metadata);
  m_inAmount = amounts.in;
  m_outAmount = amounts.out;
  m_amountCurrency = std::move(amounts.currency);
}

bool ActivityEntry::isMultiTransaction() const {
  BRIDGE_SLOT { return m_metadata.payloadType == activity::kPayloadMultiTransaction; };
}
bool ActivityEntry::isPendingTransaction() const {
  BRIDGE_SLOT { return m_metadata.payloadType == activity::kPayloadPendingTransaction; };
}
QString ActivityEntry::getId() const {
  BRIDGE_SLOT { return QString::fromStdString(m_metadata.key); };
}
// Hands out a plain pointer while the entry stays the owner, so it must not be used after the
// entry is gone.
QVariant ActivityEntry::getTransaction() const {
  BRIDGE_SLOT { return QVariant::fromValue(static_cast<QObject*>(m_transaction.get())); };
}
QString ActivityEntry::getSender() const {
  BRIDGE_SLOT { return addressText(m_metadata.sender); };
}
QString ActivityEntry::getRecipient() const {
  BRIDGE_SLOT { return addressText(m_metadata.recipient); };
}
QString ActivityEntry::getInSymbol() const {
  BRIDGE_SLOT { return text(m_metadata.symbolIn); };
}
QString ActivityEntry::getOutSymbol() const {
  BRIDGE_SLOT { return text(m_metadata.symbolOut); };
}
QString ActivityEntry::getSymbol() const {
  BRIDGE_SLOT { return text(incoming() ? m_metadata.symbolIn : m_metadata.symbolOut); };
}
qlonglong ActivityEntry::getTimestamp() const {
  BRIDGE_SLOT { return m_metadata.timestamp; };
}
qlonglong ActivityEntry::getStatus() const {
  BRIDGE_SLOT { return m_metadata.activityStatus; };
}
qlonglong ActivityEntry::getChainIdIn() const {
  BRIDGE_SLOT { return m_metadata.chainIdIn.value_or(0); };
}
qlonglong ActivityEntry::getChainIdOut() const {
  BRIDGE_SLOT { return m_metadata.chainIdOut.value_or(0); };
}
// Takes the chain of the shown side and does not fall back to the other: an incoming entry with
// only chainIdOut set to 10 gives 0.
qlonglong ActivityEntry::getChainId() const {
  BRIDGE_SLOT { return (incoming() ? m_metadata.chainIdIn : m_metadata.chainIdOut).value_or(0); };
}
// Decided by the transfer type alone, so it is right even before a name or image has arrived.
bool ActivityEntry::getIsNFT() const {
  BRIDGE_SLOT { return m_metadata.transferType == 3 || m_metadata.transferType == 4; };
}
QString ActivityEntry::getNftName() const {
  BRIDGE_SLOT { return m_nftName; };
}
QString ActivityEntry::getNftImageUrl() const {
  BRIDGE_SLOT { return m_nftImageUrl; };
}
qlonglong ActivityEntry::getTxType() const {
  BRIDGE_SLOT { return m_metadata.activityType; };
}
QString ActivityEntry::getTokenInAddress() const {
  BRIDGE_SLOT { return tokenAddressText(m_metadata.tokenIn); };
}
QString ActivityEntry::getTokenOutAddress() const {
  BRIDGE_SLOT { return tokenAddressText(m_metadata.tokenOut); };
}
QString ActivityEntry::getTokenAddress() const {
  BRIDGE_SLOT { return tokenAddressText(incoming() ? m_metadata.tokenIn : m_metadata.tokenOut); };
}
// Gives the token id of the shown side in decimal, while the record holds it in hexadecimal: 1f
// becomes "31". No id gives the empty text, which stays distinct from id 0, shown as "0".
QString ActivityEntry::getTokenID() const {
  BRIDGE_SLOT {
    if (m_metadata.payloadType == activity::kPayloadMultiTransaction) {
      kLog.error("getTokenID: ActivityEntry is not a transaction");
      return QString();
    }
    const auto& token = incoming() ? m_metadata.tokenIn : m_metadata.tokenOut;
    if (!token || !token->tokenId || token->tokenId->empty()) return QString();
    // A text that is not hexadecimal gives the empty text.
    try {
      return QString::fromStdString(UInt256::fromHex(*token->tokenId).toDecimal());
    } catch (const std::exception&) {
      return QString();
    }
  };
}
double ActivityEntry::getOutAmount() const {
  BRIDGE_SLOT { return m_outAmount; };
}
double ActivityEntry::getInAmount() const {
  BRIDGE_SLOT { return m_inAmount; };
}
double ActivityEntry::getAmount() const {
  BRIDGE_SLOT { return incoming() ? m_inAmount : m_outAmount; };
}
// The pointer does not share ownership, and refreshAmounts puts another object in its place, so
// read it anew after a refresh and do not keep it.
QVariant ActivityEntry::getAmountCurrency() const {
  BRIDGE_SLOT { return QVariant::fromValue(static_cast<QObject*>(m_amountCurrency.get())); };
}
QString ActivityEntry::getCommunityId() const {
  BRIDGE_SLOT { return text(m_metadata.communityId); };
}
QString ActivityEntry::getApprovalSpender() const {
  BRIDGE_SLOT { return addressText(m_metadata.approvalSpender); };
}
QString ActivityEntry::getInteractedContractAddress() const {
  BRIDGE_SLOT { return addressText(m_metadata.interactedContractAddress); };
}
bool ActivityEntry::getHighlight() const {
  BRIDGE_SLOT { return m_highlight; };
}
// The highlight starts from the record's isNew. The early return means that repeated calls emit no
// further signal.
void ActivityEntry::doneHighlighting() {
  BRIDGE_SLOT {
    if (!m_highlight) return;
    m_highlight = false;
    emit highlightChanged();
  };
}

// The result has the length and order of the records, since callers pair it with other lists by
// index. A multi-transaction record therefore leaves a null in its place instead of being skipped:
// three records with such a one in the middle give entry, null, entry. Users of the list have to
// test for null. The service may be null too; the amounts are then 0.
std::vector<ActivityEntryRef> newActivityEntries(currency::Service* currencyService,
                                                 const std::vector<activity::ActivityEntryData>& records) {
  std::vector<ActivityEntryRef> built;
  built.reserve(records.size());
  for (const auto& record : records) {
    Amounts amounts = amountsOf(currencyService, record);
    if (record.payloadType == activity::kPayloadMultiTransaction) {
      kLog.error("MultiTransaction - old type - not supported anymore");
      built.push_back(nullptr);
      continue;
    }
    // The record is copied into the entry, so the caller's list may go away afterwards.
    built.push_back(std::make_shared<ActivityEntry>(record, amounts.in, amounts.out, std::move(amounts.currency)));
  }
  return built;
}

}  // namespace wallet_activity
