// Chat keys as people type or paste them into the chat views (QML: import Veltrix.Chat,
// then ChatKeys.toPublicKey(text)): the short "zQ3sh…" form they share, or the public key
// itself ("0x04…", 132 characters). The backend takes the public key only, and expands a
// short one (through the same key export the utilities object uses). No state.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqml.h>

#include <string>

#include "core/utils/chat_key_checks.h"
#include "qml_bridge/boundary_guard.h"
#include "services/global/key_conversions.h"

namespace qml_views {

class ChatKeys : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  explicit ChatKeys(QObject* parent = nullptr) : QObject(parent) {}

  // The public key of a typed chat key ("" when the backend cannot expand a short one);
  // any other text comes back trimmed, unchanged.
  Q_INVOKABLE QString toPublicKey(const QString& typed) const {
    BRIDGE_SLOT {
      const QString key = typed.trimmed();
      const std::string text = key.toStdString();
      return isCompressedChatKey(text) ? QString::fromStdString(global::toDecompressedPk(text)) : key;
    };
  }
  // Whether the text, trimmed, reads as a chat key in either form.
  Q_INVOKABLE bool isChatKey(const QString& typed) const {
    BRIDGE_SLOT { return ::isChatKey(typed.trimmed().toStdString()); };
  }
};

}  // namespace qml_views
