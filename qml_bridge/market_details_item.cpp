/*
 * Chooses one token to stand for a group, then turns its price and market values into amount
 * objects built by the injected factory. The raw numbers and the currency format are kept beside
 * the amounts, so either can be replaced and the amounts rebuilt without a new lookup. The refresh
 * methods share one order: store the new inputs, rebuild the amounts that depend on them, then
 * emit, because a handler may read the property back at once.
 */
#include "qml_bridge/market_details_item.h"

#include <tuple>

#include "qml_bridge/token_group_item.h"
#include "records/wallet/token_item_obj.h"

namespace bridge {

namespace {

// The variant carries a bare pointer; the item's own shared pointer is what keeps the amount alive
// for a reader.
QVariant objectValue(const std::shared_ptr<QObject>& object) { return QVariant::fromValue(object.get()); }

}  // namespace

namespace {

// The reference token in the group (none without a token), and its price.
std::pair<const records::wallet::TokenItemObj*, double> referenceTokenOf(const TokenGroupItem& group, const PriceLookup& getPriceBy) {
  // Remembers the fallback with its price, so it needs no second lookup. Prices 0, 5, 7 give the
  // second token at 5 and the third is not asked for; prices 0, 0 give the first token at 0.
  const records::wallet::TokenItemObj* first = nullptr;
  double firstPrice = 0;
  for (const SharedToken& token : group.tokens) {
    // Null entries are skipped, so a group holding nothing else counts as one without tokens.
    if (!token) continue;
    const double price = getPriceBy(std::string(token->key()));
    if (price > 0) return {token.get(), price};
    if (!first) {
      first = token.get();
      firstPrice = price;
    }
  }
  if (!first) return {nullptr, 0.0};
  return {first, firstPrice};
}

}  // namespace

std::pair<std::string, double> pickReferenceToken(const TokenGroupItem& group, const PriceLookup& getPriceBy) {
  const auto [token, price] = referenceTokenOf(group, getPriceBy);
  return {token ? std::string(token->key()) : std::string(), price};
}

MarketDetailsItem::MarketDetailsItem(const TokenGroupItem& group, records::wallet::CurrencyFormatDto format,
                                     const PriceLookup& getPriceBy, const MarketValuesLookup& getMarketValuesBy,
                                     CurrencyAmountFactory makeAmount, QObject* parent)
    : BridgeObject(parent), m_currencyFormat(std::move(format)), m_makeAmount(std::move(makeAmount)) {
  std::tie(m_tokenKey, m_price) = pickReferenceToken(group, getPriceBy);
  // Runs for an empty key too, so the lookup must accept one.
  m_marketValues = getMarketValuesBy(m_tokenKey);
  makePriceAmount();
  makeMarketAmounts();
}

MarketDetailsItem::~MarketDetailsItem() = default;

// Each call makes a new object instead of changing the old one. The factory is called unchecked
// and must not be empty.
void MarketDetailsItem::makePriceAmount() { m_currencyPrice = m_makeAmount(m_price, m_currencyFormat); }

void MarketDetailsItem::makeMarketAmounts() {
  m_marketCap = m_makeAmount(m_marketValues.marketCap, m_currencyFormat);
  m_highDay = m_makeAmount(m_marketValues.highDay, m_currencyFormat);
  m_lowDay = m_makeAmount(m_marketValues.lowDay, m_currencyFormat);
}

void MarketDetailsItem::emitMarketSignals() {
  emit marketCapChanged();
  emit highDayChanged();
  emit lowDayChanged();
  emit changePctHourChanged();
  emit changePctDayChanged();
  emit changePct24hourChanged();
  emit change24hourChanged();
}

void MarketDetailsItem::refreshForGroup(const TokenGroupItem& group, const PriceLookup& getPriceBy,
                                        const MarketValuesLookup& getMarketValuesBy) {
  // Compared where the key lies: a refresh that keeps the reference token copies nothing.
  const auto [token, price] = referenceTokenOf(group, getPriceBy);
  // Only the key decides: a token held at price 2 and now priced 3 returns here with 2 kept. A
  // group without tokens matches an empty held key.
  if (token ? token->key() == m_tokenKey : m_tokenKey.empty()) return;
  m_tokenKey = token ? std::string(token->key()) : std::string();
  m_marketValues = getMarketValuesBy(m_tokenKey);
  m_price = price;
  makePriceAmount();
  makeMarketAmounts();
  emit currencyPriceChanged();
  emitMarketSignals();
}

// Emits even when the price equals the one held, as no comparison is made.
void MarketDetailsItem::refreshPrice(double price) {
  m_price = price;
  makePriceAmount();
  emit currencyPriceChanged();
}

void MarketDetailsItem::refreshMarketValues(const records::wallet::TokenMarketValuesDto& values) {
  m_marketValues = values;
  makeMarketAmounts();
  emitMarketSignals();
}

void MarketDetailsItem::refreshMarketData(double price, const records::wallet::TokenMarketValuesDto& values,
                                          const records::wallet::CurrencyFormatDto& format) {
  // Stored first because both refreshes build their amounts from it; set later, new figures would
  // be paired with the previous format.
  m_currencyFormat = format;
  refreshPrice(price);
  refreshMarketValues(values);
}

void MarketDetailsItem::setCurrencyFormat(const records::wallet::CurrencyFormatDto& format) {
  // The stored numbers stay as they are and are only paired with the new format; nothing is
  // converted.
  m_currencyFormat = format;
  makePriceAmount();
  makeMarketAmounts();
  emit currencyPriceChanged();
  emit marketCapChanged();
  emit highDayChanged();
  emit lowDayChanged();
}

QVariant MarketDetailsItem::currencyPrice() const {
  BRIDGE_SLOT { return objectValue(m_currencyPrice); };
}
QVariant MarketDetailsItem::marketCap() const {
  BRIDGE_SLOT { return objectValue(m_marketCap); };
}
QVariant MarketDetailsItem::highDay() const {
  BRIDGE_SLOT { return objectValue(m_highDay); };
}
QVariant MarketDetailsItem::lowDay() const {
  BRIDGE_SLOT { return objectValue(m_lowDay); };
}
QVariant MarketDetailsItem::changePctHour() const {
  // A plain number read straight from the market values, so it has no amount object to rebuild.
  BRIDGE_SLOT { return QVariant(m_marketValues.changePctHour); };
}
QVariant MarketDetailsItem::changePctDay() const {
  BRIDGE_SLOT { return QVariant(m_marketValues.changePctDay); };
}
QVariant MarketDetailsItem::changePct24hour() const {
  BRIDGE_SLOT { return QVariant(m_marketValues.changePct24hour); };
}
QVariant MarketDetailsItem::change24hour() const {
  BRIDGE_SLOT { return QVariant(m_marketValues.change24hour); };
}

}  // namespace bridge
