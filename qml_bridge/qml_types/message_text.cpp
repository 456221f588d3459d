#include "qml_bridge/qml_types/message_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "qml_bridge/boundary_guard.h"
#include "qml_bridge/message_days.h"
#include "qml_bridge/message_links.h"
#include "qml_bridge/visible_text.h"

namespace qml_types {

namespace {

// A time as QML hands it over: a number that may be anything, NaN included, taken as a
// time only within the range of dates; anything else stands for the epoch.
std::int64_t millisecondsOf(double ms) {
  return std::isfinite(ms) && std::fabs(ms) < 8.64e15 ? std::int64_t(ms) : 0;
}

}  // namespace

MessageText::MessageText(QObject* parent) : QObject(parent) {
  connect(&m_today, &bridge::LocalToday::dayChanged, this, &MessageText::todayChanged);
}
MessageText::~MessageText() = default;

QString MessageText::linkAddresses(const QString& html) const {
  // A peer's text may carry characters that reorder or hide what follows: they show as
  // marks, before the addresses are found, so that none hides inside a link either.
  BRIDGE_SLOT { return bridge::linkWebAddresses(bridge::visibleTextInHtml(html)); };
}
QString MessageText::withoutClosingParagraph(const QString& html) const {
  BRIDGE_SLOT { return bridge::withoutClosingParagraph(html); };
}
QString MessageText::linkAddress(const QString& link) const {
  BRIDGE_SLOT { return bridge::unescapeAddress(link); };
}
QString MessageText::imageSource(const QString& url) const {
  BRIDGE_SLOT { return bridge::shownImageSource(url); };
}
bool MessageText::sameDay(double firstMs, double secondMs) const {
  BRIDGE_SLOT { return bridge::onSameLocalDay(millisecondsOf(firstMs), millisecondsOf(secondMs)); };
}
QString MessageText::dayLabel(double timestampMs, int today) const {
  BRIDGE_SLOT {
    return bridge::dayLabel(millisecondsOf(timestampMs), QDate::fromJulianDay(today).startOfDay());
  };
}
QString MessageText::composerRichText(const QString& plain) const {
  BRIDGE_SLOT { return bridge::plainToComposerRichText(plain); };
}
QString MessageText::memberCount(double count) const {
  BRIDGE_SLOT {
    const qlonglong whole = std::isfinite(count) && count > 0 ? qlonglong(std::min(count, 1e15)) : 0;
    return whole == 1 ? tr("1 member") : tr("%L1 members").arg(whole);
  };
}

}  // namespace qml_types
