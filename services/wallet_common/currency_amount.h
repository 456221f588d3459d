// An amount as it reaches QML: the number in whole units of its currency or token,
// with the key of the format it was built from and how it is shown (symbol,
// decimals, whether trailing zeroes go). Fixed at construction; shared.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "qml_bridge/bridge_object.h"

namespace wallet_common {

class CurrencyAmount : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(double amount READ getAmount CONSTANT FINAL)
  Q_PROPERTY(QString tokenKey READ getTokenKey CONSTANT FINAL)
  Q_PROPERTY(QString symbol READ getSymbol CONSTANT FINAL)
  Q_PROPERTY(qlonglong displayDecimals READ getDisplayDecimals CONSTANT FINAL)
  Q_PROPERTY(bool stripTrailingZeroes READ isStripTrailingZeroesActive CONSTANT FINAL)
 public:
  CurrencyAmount(double amount, std::string tokenKey, std::string symbol, std::int64_t displayDecimals,
                 bool stripTrailingZeroes);
  ~CurrencyAmount() override;

  double amount() const { return m_amount; }
  const std::string& tokenKey() const { return m_tokenKey; }
  const std::string& symbol() const { return m_symbol; }
  std::int64_t displayDecimals() const { return m_displayDecimals; }
  bool stripTrailingZeroes() const { return m_stripTrailingZeroes; }

  // All five fields equal: the amount as floating point (NaN equals nothing, 0.0
  // equals -0.0), the texts byte for byte. A null reference equals nothing, not
  // even another null one.
  static bool equals(const std::shared_ptr<CurrencyAmount>& a, const std::shared_ptr<CurrencyAmount>& b);

 public slots:
  double getAmount() const;
  QString getTokenKey() const;
  QString getSymbol() const;
  qlonglong getDisplayDecimals() const;
  bool isStripTrailingZeroesActive() const;

 private:
  const double m_amount;
  const std::string m_tokenKey;
  const std::string m_symbol;
  const std::int64_t m_displayDecimals;
  const bool m_stripTrailingZeroes;
};

std::shared_ptr<CurrencyAmount> newCurrencyAmount(double amount, const std::string& tokenKey,
                                                  const std::string& symbol, std::int64_t displayDecimals,
                                                  bool stripTrailingZeroes);
// Amount 0, no key or symbol, no decimals, trailing zeroes stripped.
std::shared_ptr<CurrencyAmount> newEmptyCurrencyAmount();

// {"amount","tokenKey","symbol","displayDecimals","stripTrailingZeroes"}; an amount
// that is not finite is written as the text "nan", "inf" or "-inf".
nlohmann::ordered_json currencyAmountToJson(const CurrencyAmount& amount);

}  // namespace wallet_common
