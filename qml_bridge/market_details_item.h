// The price and market figures of one token group, ready for display: the price and three
// market figures as currency amounts in the user's currency, four change figures as plain
// numbers. The figures are those of the group's reference token: its first token with a
// price above zero, else its first token. The item fetches nothing; its model passes the
// market data in.
#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "qml_bridge/bridge_object.h"
#include "records/wallet/currency_format_dto.h"
#include "records/wallet/token_market_values_dto.h"

namespace bridge {

struct TokenGroupItem;

// Builds the amount object QML reads (a CurrencyAmount of the wallet, in the program).
using CurrencyAmountFactory =
    std::function<std::shared_ptr<QObject>(double amount, const records::wallet::CurrencyFormatDto& format)>;
using PriceLookup = std::function<double(const std::string& tokenKey)>;
using MarketValuesLookup = std::function<records::wallet::TokenMarketValuesDto(const std::string& tokenKey)>;

// The key and price of the group's first token priced above zero, else of its first token;
// an empty key and 0 for a group without tokens.
std::pair<std::string, double> pickReferenceToken(const TokenGroupItem& group, const PriceLookup& getPriceBy);

class MarketDetailsItem : public BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant currencyPrice READ currencyPrice NOTIFY currencyPriceChanged)
  Q_PROPERTY(QVariant marketCap READ marketCap NOTIFY marketCapChanged)
  Q_PROPERTY(QVariant highDay READ highDay NOTIFY highDayChanged)
  Q_PROPERTY(QVariant lowDay READ lowDay NOTIFY lowDayChanged)
  Q_PROPERTY(QVariant changePctHour READ changePctHour NOTIFY changePctHourChanged)
  Q_PROPERTY(QVariant changePctDay READ changePctDay NOTIFY changePctDayChanged)
  Q_PROPERTY(QVariant changePct24hour READ changePct24hour NOTIFY changePct24hourChanged)
  Q_PROPERTY(QVariant change24hour READ change24hour NOTIFY change24hourChanged)
 public:
  // Emits nothing.
  MarketDetailsItem(const TokenGroupItem& group, records::wallet::CurrencyFormatDto format,
                    const PriceLookup& getPriceBy, const MarketValuesLookup& getMarketValuesBy,
                    CurrencyAmountFactory makeAmount, QObject* parent = nullptr);
  ~MarketDetailsItem() override;

  const std::string& tokenKey() const { return m_tokenKey; }
  double price() const { return m_price; }
  const records::wallet::TokenMarketValuesDto& marketValues() const { return m_marketValues; }

  // Follows a change of the group: only a new reference token changes the figures (all
  // eight signals); the figures of the same token change through the two refreshes below.
  void refreshForGroup(const TokenGroupItem& group, const PriceLookup& getPriceBy,
                       const MarketValuesLookup& getMarketValuesBy);
  void refreshPrice(double price);
  void refreshMarketValues(const records::wallet::TokenMarketValuesDto& values);
  // Both, as a fetch of the market data brings them, with the format of the currency they
  // were asked in: after a change of currency its figures and its sign come together
  // (all eight signals).
  void refreshMarketData(double price, const records::wallet::TokenMarketValuesDto& values,
                         const records::wallet::CurrencyFormatDto& format);
  // Remakes the four amounts; the change figures stay and say nothing.
  void setCurrencyFormat(const records::wallet::CurrencyFormatDto& format);

 signals:
  void currencyPriceChanged();
  void marketCapChanged();
  void highDayChanged();
  void lowDayChanged();
  void changePctHourChanged();
  void changePctDayChanged();
  void changePct24hourChanged();
  void change24hourChanged();

 public slots:
  QVariant currencyPrice() const;
  QVariant marketCap() const;
  QVariant highDay() const;
  QVariant lowDay() const;
  QVariant changePctHour() const;
  QVariant changePctDay() const;
  QVariant changePct24hour() const;
  QVariant change24hour() const;

 private:
  void makePriceAmount();
  void makeMarketAmounts();
  void emitMarketSignals();

  std::string m_tokenKey;
  records::wallet::CurrencyFormatDto m_currencyFormat;
  double m_price = 0;
  records::wallet::TokenMarketValuesDto m_marketValues;
  CurrencyAmountFactory m_makeAmount;
  std::shared_ptr<QObject> m_currencyPrice;
  std::shared_ptr<QObject> m_marketCap;
  std::shared_ptr<QObject> m_highDay;
  std::shared_ptr<QObject> m_lowDay;
};

}  // namespace bridge
