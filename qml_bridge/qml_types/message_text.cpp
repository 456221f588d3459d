#include "qml_bridge/qml_types/message_text.h"

#include "qml_bridge/boundary_guard.h"
#include "qml_bridge/message_links.h"

namespace qml_types {

MessageText::MessageText(QObject* parent) : QObject(parent) {}
MessageText::~MessageText() = default;

QString MessageText::linkAddresses(const QString& html) const {
  BRIDGE_SLOT { return bridge::linkWebAddresses(html); };
}
QString MessageText::withoutClosingParagraph(const QString& html) const {
  BRIDGE_SLOT { return bridge::withoutClosingParagraph(html); };
}
QString MessageText::linkAddress(const QString& link) const {
  BRIDGE_SLOT { return bridge::unescapeAddress(link); };
}
QString MessageText::composerRichText(const QString& plain) const {
  BRIDGE_SLOT { return bridge::plainToComposerRichText(plain); };
}

}  // namespace qml_types
