/*
 * Holds the composer's values as plain strings behind QML properties, without parsing them. Each
 * setter compares, stores and only then signals, so a handler of the signal already reads the new
 * value through the getter.
 */
#include "modules/chat_section/chat_content/input_area/preserved_properties.h"

#include "qml_bridge/variant_value.h"

namespace chat_content::input_area {

PreservedProperties::PreservedProperties(QObject* parent) : BridgeObject(parent) {}

PreservedProperties::~PreservedProperties() = default;

// Dropping an equal value also ends the echo when QML binds a field both ways: the write that the
// signal causes finds nothing to change.
void PreservedProperties::setText(const QString& value) {
  BRIDGE_SLOT {
    if (!bridge::valuesDiffer(m_text, value)) return;
    m_text = value;
    emit textChanged();
  };
}
QString PreservedProperties::getText() const {
  BRIDGE_SLOT { return m_text; };
}

void PreservedProperties::setReplyMessageId(const QString& value) {
  BRIDGE_SLOT {
    if (!bridge::valuesDiffer(m_replyMessageId, value)) return;
    m_replyMessageId = value;
    emit replyMessageIdChanged();
  };
}
QString PreservedProperties::getReplyMessageId() const {
  BRIDGE_SLOT { return m_replyMessageId; };
}

void PreservedProperties::setFileUrlsAndSourcesJson(const QString& value) {
  BRIDGE_SLOT {
    if (!bridge::valuesDiffer(m_fileUrlsAndSourcesJson, value)) return;
    m_fileUrlsAndSourcesJson = value;
    emit fileUrlsAndSourcesJsonChanged();
  };
}
QString PreservedProperties::getFileUrlsAndSourcesJson() const {
  BRIDGE_SLOT { return m_fileUrlsAndSourcesJson; };
}

}  // namespace chat_content::input_area
