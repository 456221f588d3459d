/*
 * Both methods hand their text to bridge::visibleText and differ only in the TextLines mode, which
 * decides whether line breaks survive.
 */
#include "qml_bridge/qml_types/shown_text.h"

#include "qml_bridge/boundary_guard.h"
#include "qml_bridge/visible_text.h"

namespace qml_types {

ShownText::ShownText(QObject* parent) : QObject(parent) {}
ShownText::~ShownText() = default;

QString ShownText::line(const QString& text) const {
  BRIDGE_SLOT { return bridge::visibleText(text, bridge::TextLines::SingleLine); };
}
QString ShownText::lines(const QString& text) const {
  BRIDGE_SLOT { return bridge::visibleText(text, bridge::TextLines::MultiLine); };
}

}  // namespace qml_types
