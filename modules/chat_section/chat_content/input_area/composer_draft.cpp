/*
 * Holds the reply, edit flag and attachments of one composer. The public slots funnel each change
 * through three private setters, which signal only when the value differs. The reply id and the
 * attachment list are also written to the preserved properties before the matching signal goes
 * out, so a listener finds both places in agreement.
 */
#include "modules/chat_section/chat_content/input_area/composer_draft.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "modules/chat_section/chat_content/input_area/preserved_properties.h"
#include "qml_bridge/set_if_changed.h"

namespace chat_content::input_area {

ComposerDraft::ComposerDraft(PreservedProperties& preserved, QObject* parent)
    : BridgeObject(parent), m_preserved(preserved) {}

ComposerDraft::~ComposerDraft() = default;

// The draft has no copy of the id: the preserved properties hold the only one, unlike the author
// and text.
QString ComposerDraft::getReplyMessageId() const {
  BRIDGE_SLOT { return m_preserved.getReplyMessageId(); };
}

QString ComposerDraft::getReplyAuthor() const {
  BRIDGE_SLOT { return m_replyAuthor; };
}

QString ComposerDraft::getReplyText() const {
  BRIDGE_SLOT { return m_replyText; };
}

bool ComposerDraft::getEditing() const {
  BRIDGE_SLOT { return m_editing; };
}

QStringList ComposerDraft::getAttachments() const {
  BRIDGE_SLOT { return m_attachments; };
}

QString ComposerDraft::attachmentsJson() const {
  BRIDGE_SLOT {
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(m_attachments)).toJson(QJsonDocument::Compact));
  };
}

void ComposerDraft::replyTo(const QString& messageId, const QString& author, const QString& text) {
  BRIDGE_SLOT { setReply(messageId, author, text); };
}

void ComposerDraft::startEdit() {
  BRIDGE_SLOT { setEditing(true); };
}

void ComposerDraft::cancel() {
  BRIDGE_SLOT {
    setReply(QString(), QString(), QString());
    setEditing(false);
  };
}

// Works on a copy, so one call signals at most once. Duplicates within the argument drop out too:
// [a, b] with [b, c, c] attached becomes [a, b, c].
void ComposerDraft::attach(const QStringList& urls) {
  BRIDGE_SLOT {
    QStringList list = m_attachments;
    for (const QString& url : urls)
      if (!list.contains(url)) list.append(url);
    setAttachments(list);
  };
}

void ComposerDraft::removeAttachment(int index) {
  BRIDGE_SLOT {
    if (index < 0 || index >= m_attachments.size()) return;
    QStringList list = m_attachments;
    list.removeAt(index);
    setAttachments(list);
  };
}

void ComposerDraft::clear() {
  BRIDGE_SLOT {
    setReply(QString(), QString(), QString());
    setEditing(false);
    setAttachments({});
  };
}

void ComposerDraft::setReply(const QString& messageId, const QString& author, const QString& text) {
  if (m_preserved.getReplyMessageId() == messageId && m_replyAuthor == author && m_replyText == text) return;
  m_replyAuthor = author;
  m_replyText = text;
  // All three reply properties share one signal, so the id must be stored before it is emitted.
  m_preserved.setReplyMessageId(messageId);
  emit replyChanged();
}

void ComposerDraft::setEditing(bool editing) {
  bridge::setIfChanged(*this, m_editing, editing, &ComposerDraft::editingChanged);
}

void ComposerDraft::setAttachments(const QStringList& attachments) {
  if (m_attachments == attachments) return;
  m_attachments = attachments;
  // attachmentsJson() reads the member, so the new list has to be assigned first; an emptied list
  // is stored as "[]".
  m_preserved.setFileUrlsAndSourcesJson(attachmentsJson());
  emit attachmentsChanged();
}

}  // namespace chat_content::input_area
