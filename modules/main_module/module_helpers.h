// What the main module's files share: its log topic, the fixed section ids and rows, and
// the conversions of the texts the interface hands back.
#pragma once

#include <QString>

#include <cstdint>
#include <string>

#include "core/errors.h"
#include "core/log/log.h"
#include "core/log/notification_type.h"
#include "qml_bridge/section_item.h"
#include "records/notifications/notification_details.h"

namespace main_module::module_detail {

const vlog::Logger kLog{"app-controller"};

using bridge::SectionItem;
using bridge::SectionType;

using notifications::NotificationDetails;
using notifications::NotificationType;

const QString kLoadingSectionId = QStringLiteral("loadingSection");
const QString kDisplayUserProfileReason = QStringLiteral("VeltrixUrlDisplayUserProfile");

inline QString qs(const std::string& text) { return QString::fromStdString(text); }

// A banner id as the interface hands it back: decimal digits with an optional sign.
inline std::int64_t bannerId(const QString& text) {
  bool ok = false;
  const std::int64_t id = text.toLongLong(&ok);
  if (!ok || text.trimmed() != text) throw ValueError("invalid integer: " + text.toStdString());
  return id;
}

inline SectionItem fixedSection(const QString& id, SectionType type, const QString& name, const QString& icon,
                                bool enabled) {
  return bridge::initSectionItem(id, type, name, bridge::MemberRole::Owner, false, {}, {}, {}, {}, {}, icon, {},
                                 {}, false, 0, false, enabled, false, false, false, false, false, false, false, 0,
                                 false, false, {}, 0, false, false, false, {}, 0);
}

}  // namespace main_module::module_detail
