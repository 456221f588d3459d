#include "services/wallet_common/currency_amount.h"

#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

namespace wallet_common {

CurrencyAmount::CurrencyAmount(double amount, std::string tokenKey, std::string symbol, std::int64_t displayDecimals,
                               bool stripTrailingZeroes)
    : m_amount(amount),
      m_tokenKey(std::move(tokenKey)),
      m_symbol(std::move(symbol)),
      m_displayDecimals(displayDecimals),
      m_stripTrailingZeroes(stripTrailingZeroes) {}

CurrencyAmount::~CurrencyAmount() = default;

bool CurrencyAmount::equals(const std::shared_ptr<CurrencyAmount>& a, const std::shared_ptr<CurrencyAmount>& b) {
  if (!a || !b) return false;
  return a->m_amount == b->m_amount && a->m_tokenKey == b->m_tokenKey && a->m_symbol == b->m_symbol &&
         a->m_displayDecimals == b->m_displayDecimals && a->m_stripTrailingZeroes == b->m_stripTrailingZeroes;
}

double CurrencyAmount::getAmount() const {
  BRIDGE_SLOT { return m_amount; };
}
QString CurrencyAmount::getTokenKey() const {
  BRIDGE_SLOT { return QString::fromStdString(m_tokenKey); };
}
QString CurrencyAmount::getSymbol() const {
  BRIDGE_SLOT { return QString::fromStdString(m_symbol); };
}
qlonglong CurrencyAmount::getDisplayDecimals() const {
  BRIDGE_SLOT { return qlonglong(m_displayDecimals); };
}
bool CurrencyAmount::isStripTrailingZeroesActive() const {
  BRIDGE_SLOT { return m_stripTrailingZeroes; };
}

std::shared_ptr<CurrencyAmount> newCurrencyAmount(double amount, const std::string& tokenKey,
                                                  const std::string& symbol, std::int64_t displayDecimals,
                                                  bool stripTrailingZeroes) {
  return std::make_shared<CurrencyAmount>(amount, tokenKey, symbol, displayDecimals, stripTrailingZeroes);
}

std::shared_ptr<CurrencyAmount> newEmptyCurrencyAmount() { return newCurrencyAmount(0.0, "", "", 0, true); }

nlohmann::ordered_json currencyAmountToJson(const CurrencyAmount& amount) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  const double value = amount.amount();
  if (std::isnan(value))
    out["amount"] = "nan";
  else if (std::isinf(value))
    out["amount"] = value > 0 ? "inf" : "-inf";
  else
    out["amount"] = value;
  out["tokenKey"] = amount.tokenKey();
  out["symbol"] = amount.symbol();
  out["displayDecimals"] = amount.displayDecimals();
  out["stripTrailingZeroes"] = amount.stripTrailingZeroes();
  return out;
}

}  // namespace wallet_common
