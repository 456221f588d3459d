// The view's token preferences and display settings.
#include <charconv>
#include <string>

#include "core/log/log.h"
#include "modules/wallet_section/all_tokens/io_interface.h"
#include "modules/wallet_section/all_tokens/view.h"
#include "services/wallet_common/currency_amount.h"

namespace all_tokens {

namespace {

const vlog::Logger kLog{""};

// A decimal 64-bit integer making up the whole text.
bool parseInteger(const QString& text, std::int64_t& value) {
  const std::string bytes = text.toStdString();
  const char* end = bytes.data() + bytes.size();
  const auto [at, error] = std::from_chars(bytes.data(), end, value);
  return !bytes.empty() && error == std::errc() && at == end;
}

}  // namespace

void View::updateTokenPreferences(const QString& tokenPreferencesJson) {
  BRIDGE_SLOT { delegate().updateTokenPreferences(tokenPreferencesJson); };
}

QString View::getTokenPreferencesJson() {
  BRIDGE_SLOT { return delegate().getTokenPreferencesJson(); };
}

bool View::getTokenGroupByCommunity() {
  BRIDGE_SLOT { return delegate().getTokenGroupByCommunity(); };
}

// QML learns of the new value from the signal and the getter; the result is always
// false, whether or not the value was saved.
bool View::toggleTokenGroupByCommunity() {
  BRIDGE_SLOT {
    if (!delegate().toggleTokenGroupByCommunity()) {
      kLog.error("Failed to toggle tokenGroupByCommunity");
      return false;
    }
    emit tokenGroupByCommunityChanged();
    return false;
  };
}

bool View::getShowCommunityAssetWhenSendingTokens() {
  BRIDGE_SLOT { return delegate().getShowCommunityAssetWhenSendingTokens(); };
}

void View::toggleShowCommunityAssetWhenSendingTokens() {
  BRIDGE_SLOT {
    if (!delegate().toggleShowCommunityAssetWhenSendingTokens()) {
      kLog.error("Failed to toggle showCommunityAssetWhenSendingTokens");
      return;
    }
    emit showCommunityAssetWhenSendingTokensChanged();
  };
}

bool View::getDisplayAssetsBelowBalance() {
  BRIDGE_SLOT { return delegate().getDisplayAssetsBelowBalance(); };
}

// A saved change is announced here; the settings service's own announcement of it
// ("displayAssetsBelowBalanceUpdated") reaches QML through the module as well.
void View::toggleDisplayAssetsBelowBalance() {
  BRIDGE_SLOT {
    if (!delegate().toggleDisplayAssetsBelowBalance()) {
      kLog.error("Failed to toggle displayAssetsBelowBalance");
      return;
    }
    emit displayAssetsBelowBalanceChanged();
  };
}

QVariant View::getDisplayAssetsBelowBalanceThreshold() {
  BRIDGE_SLOT {
    return QVariant::fromValue(static_cast<QObject*>(delegate().getDisplayAssetsBelowBalanceThreshold().get()));
  };
}

void View::setDisplayAssetsBelowBalanceThreshold(const QString& threshold) {
  BRIDGE_SLOT {
    std::int64_t value = 0;
    if (!parseInteger(threshold, value)) {
      kLog.error("Failed to parse displayAssetsBelowBalanceThreshold");
      return;
    }
    if (!delegate().setDisplayAssetsBelowBalanceThreshold(value)) {
      kLog.error("Failed to set displayAssetsBelowBalanceThreshold");
      return;
    }
    emit displayAssetsBelowBalanceThresholdChanged();
  };
}

bool View::getAutoRefreshTokensLists() {
  BRIDGE_SLOT { return delegate().getAutoRefreshTokensLists(); };
}

// The module's toggle announces a saved change itself; the view announces once more after
// it either way, so QML re-reads the flag, which a failed save left as it was.
void View::toggleAutoRefreshTokensLists() {
  BRIDGE_SLOT {
    delegate().toggleAutoRefreshTokensLists();
    emit autoRefreshTokensListsChanged();
  };
}

}  // namespace all_tokens
