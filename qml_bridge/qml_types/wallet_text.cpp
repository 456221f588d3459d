/*
 * Gives QML its wallet texts and activity answers by converting arguments and handing them to
 * shared functions. The amount methods forward to the formatters in bridge, with money first
 * taking its parts out of a QVariant. The activity methods check that a number fits a byte, then
 * ask the activity functions and turn their answer into QML values. Filter lists are derived from
 * the same direction or shown status that a row is read by, so a row and its filter agree.
 */
#include "qml_bridge/qml_types/wallet_text.h"

#include <QVariantMap>

#include "qml_bridge/amount_format.h"
#include "qml_bridge/boundary_guard.h"
#include "qml_bridge/qml_types/activity_status_enum.h"
#include "qml_bridge/qml_types/send_failure_enum.h"
#include "qml_bridge/route_error_text.h"
#include "records/wallet/send_failure.h"
#include "records/activity/activity_entry.h"

namespace qml_types {

namespace {

// A member of an amount, whether QML hands over the program's object or a plain one.
QVariant memberOf(const QVariant& amount, const char* name) {
  // The object pointer is null when the variant holds no QObject, and the value is then read as a
  // map. A missing member comes back as an invalid QVariant either way, which money relies on.
  if (QObject* object = amount.value<QObject*>()) return object->property(name);
  return amount.toMap().value(QLatin1String(name));
}

// Activity codes are bytes: QML's numbers beyond them name no code.
bool isCode(int value) { return value >= 0 && value <= 255; }
// Widens each byte to int so that QML receives plain numbers it can compare with activity codes.
QVariantList codeList(const std::vector<std::uint8_t>& codes) {
  QVariantList list;
  for (const std::uint8_t code : codes) list.append(int(code));
  return list;
}

}  // namespace

WalletText::WalletText(QObject* parent) : QObject(parent) {}
WalletText::~WalletText() = default;

// Only the amount member is required. Without the others the symbol is empty, the decimals are 0
// and trailing zeroes are kept.
QString WalletText::money(const QVariant& amount) const {
  BRIDGE_SLOT {
    const QVariant value = memberOf(amount, "amount");
    if (!value.isValid()) return QString();
    return bridge::moneyText(value.toDouble(), memberOf(amount, "symbol").toString(),
                             memberOf(amount, "displayDecimals").toInt(),
                             memberOf(amount, "stripTrailingZeroes").toBool());
  };
}
QString WalletText::moneyOf(double amount, const QString& symbol, int decimals, bool stripTrailingZeroes) const {
  BRIDGE_SLOT { return bridge::moneyText(amount, symbol, decimals, stripTrailingZeroes); };
}
QString WalletText::number(double value, int decimals, bool stripTrailingZeroes) const {
  BRIDGE_SLOT { return bridge::groupedNumber(value, decimals, stripTrailingZeroes); };
}
QString WalletText::change(double percent) const {
  BRIDGE_SLOT { return bridge::changeText(percent); };
}
QString WalletText::units(const QString& baseUnits, int decimals, int shownDecimals) const {
  BRIDGE_SLOT { return bridge::unitsText(baseUnits, decimals, shownDecimals); };
}
// The -1 asks for all decimals and the false turns grouping off, so the text can be edited and
// read back as a number.
QString WalletText::plainUnits(const QString& baseUnits, int decimals) const {
  BRIDGE_SLOT { return bridge::unitsText(baseUnits, decimals, -1, false); };
}
QString WalletText::tokens(const QString& baseUnits, int decimals, const QString& symbol) const {
  BRIDGE_SLOT { return bridge::tokensText(baseUnits, decimals, symbol); };
}
QString WalletText::ether(const QString& wei) const {
  BRIDGE_SLOT { return bridge::etherText(wei); };
}
QString WalletText::fee(const QString& wei, const QString& nativeSymbol) const {
  BRIDGE_SLOT { return bridge::feeText(wei, nativeSymbol); };
}
QString WalletText::baseUnits(const QString& wholeUnits, int decimals) const {
  BRIDGE_SLOT { return bridge::baseUnitsText(wholeUnits, decimals); };
}
QString WalletText::routeErrorText(const QString& errCode, const QString& errDescription,
                                   const QString& fallback) const {
  BRIDGE_SLOT { return bridge::routeErrorText(errCode.toStdString(), errDescription.toStdString(), fallback); };
}
// The whole text must equal the cancel constant; one that merely contains it counts as Other.
int WalletText::sendFailure(const QString& error) const {
  BRIDGE_SLOT {
    if (error.isEmpty()) return int(SendFailures::None);
    return int(error.toStdString() == records::wallet::kAuthenticationCanceled ? SendFailures::Cancelled
                                                                            : SendFailures::Other);
  };
}
// The range check short-circuits, so a number outside 0 to 255 is answered false without being
// cast.
bool WalletText::isIncomingType(int activityType) const {
  BRIDGE_SLOT {
    return isCode(activityType) && activity::isIncomingType(std::uint8_t(activityType));
  };
}
// Goes from type to direction and back to the types of that direction; a number that is no code
// gives an empty list.
QVariantList WalletText::activityTypesLike(int activityType) const {
  BRIDGE_SLOT {
    if (!isCode(activityType)) return QVariantList();
    return codeList(activity::filterTypesOf(activity::directionOfType(std::uint8_t(activityType))));
  };
}
// A number that is no code shows as Complete, the same answer as Confirmed.
int WalletText::shownActivityStatus(int activityStatus) const {
  BRIDGE_SLOT {
    if (!isCode(activityStatus)) return int(ActivityStatuses::Complete);
    switch (activity::shownStatusOf(std::uint8_t(activityStatus))) {
      case activity::ShownStatus::Failed: return int(ActivityStatuses::Failed);
      case activity::ShownStatus::Pending: return int(ActivityStatuses::Pending);
      // Leaves the switch for the shared return below, where Confirmed becomes Complete.
      case activity::ShownStatus::Confirmed: break;
    }
    return int(ActivityStatuses::Complete);
  };
}
// The counterpart of shownActivityStatus for filtering: all codes in the list share one shown
// status. A number that is no code gives an empty list here, not the codes of Complete.
QVariantList WalletText::activityStatusesLike(int activityStatus) const {
  BRIDGE_SLOT {
    if (!isCode(activityStatus)) return QVariantList();
    return codeList(activity::filterStatusesOf(activity::shownStatusOf(std::uint8_t(activityStatus))));
  };
}

}  // namespace qml_types
