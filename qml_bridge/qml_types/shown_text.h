// What a view shows of a text that a dapp or a peer wrote (QML: import Veltrix.Chat, then
// ShownText.line(name)): every control and invisible formatting character as a visible
// mark, by the one rule of qml_bridge/visible_text.h. Stateless.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qml_types {

class ShownText : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  explicit ShownText(QObject* parent = nullptr);
  ~ShownText() override;

  // A one-line text (a name, an address): every such character marked.
  Q_INVOKABLE QString line(const QString& text) const;
  // A text read as lines (a sign challenge): line feeds and tabs kept, the rest marked.
  Q_INVOKABLE QString lines(const QString& text) const;
};

}  // namespace qml_types
