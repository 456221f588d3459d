// The composer of one chat as QML sees it: the state it keeps for the chat (text, reply,
// attachments), the previews of the typed links, the payment requests to send, the
// URLs of the text, whether a send is in progress and whether the user is to be asked
// about link previews. Slots lead to the module; the models never change identity.
#pragma once

#include <QString>
#include <QVariant>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "qml_bridge/bridge_object.h"

namespace bridge {
class LinkPreviewModel;
class PaymentRequestModel;
}  // namespace bridge

namespace chat_content::input_area {

class AccessInterface;
class ComposerDraft;
class PreservedProperties;
class UrlsModel;

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant preservedProperties READ getPreservedProperties CONSTANT FINAL)
  Q_PROPERTY(QVariant paymentRequestModel READ getPaymentRequestModel CONSTANT FINAL)
  Q_PROPERTY(QVariant linkPreviewModel READ getLinkPreviewModel CONSTANT FINAL)
  Q_PROPERTY(bool askToEnableLinkPreview READ getAskToEnableLinkPreview NOTIFY askToEnableLinkPreviewChanged FINAL)
  Q_PROPERTY(QVariant urlsModel READ getUrlsModel NOTIFY urlsModelChanged FINAL)
  Q_PROPERTY(bool sendingInProgress READ getSendingInProgress NOTIFY sendingInProgressChanged FINAL)
  // The window's own members follow. The reply, edit and attachments of the message being
  // written (ComposerDraft).
  Q_PROPERTY(QVariant composerDraft READ getComposerDraft CONSTANT FINAL)
  // Why the last send failed; empty once a send goes out or succeeds.
  Q_PROPERTY(QString sendError READ getSendError NOTIFY sendErrorChanged FINAL)
  // The longest text the composer sends, in the UTF-16 units QML counts.
  Q_PROPERTY(int maxTextLength READ getMaxTextLength CONSTANT FINAL)

 public:
  explicit View(AccessInterface* delegate, QObject* parent = nullptr);
  ~View() override;

  // The module lets go of its view before the view goes; slots then do nothing.
  void detach() { m_delegate = nullptr; }

  void load();
  void setLinkPreviewUrls(const std::vector<std::string>& urls);
  void updateLinkPreviewsFromCache(const std::vector<std::string>& urls);
  void setUrls(const std::vector<std::string>& urls);
  // Emits sendingInProgressChanged on every call.
  void setSendingInProgress(bool value);
  // The chat's result for the send that is out: the next waiting send goes out, or the
  // composer is idle again. A failure's text stays until the user sends from an idle composer.
  void finishSend(const QString& error, bool failed);
  std::size_t queuedSends() const { return m_queuedSends.size(); }
  void setSendError(const QString& error);

  PreservedProperties& preservedProperties() const { return *m_preservedProperties; }
  ComposerDraft& composerDraft() const { return *m_composerDraft; }
  bridge::LinkPreviewModel& linkPreviewModel() const { return *m_linkPreviewModel; }
  bridge::PaymentRequestModel& paymentRequestModel() const { return *m_paymentRequestModel; }
  UrlsModel& urlsModel() const { return *m_urlsModel; }

 signals:
  void askToEnableLinkPreviewChanged();
  void urlsModelChanged();
  void sendingInProgressChanged();
  void sendErrorChanged();

 public slots:
  bool sendMessage(const QString& msg, const QString& replyTo, qlonglong contentType);
  void sendImages(const QString& imagePathsJson, const QString& msg, const QString& replyTo);
  QVariant getPreservedProperties() const;
  QVariant getPaymentRequestModel() const;
  QVariant getLinkPreviewModel() const;
  bool getAskToEnableLinkPreview() const;
  // Emits askToEnableLinkPreviewChanged on every call, also for the value it has.
  void setAskToEnableLinkPreview(bool value);
  void setText(const QString& text);
  QString getPlainText() const;
  void clearLinkPreviewCache();
  void reloadLinkPreview(const QString& link);
  void enableLinkPreview();
  void disableLinkPreview();
  void setLinkPreviewEnabledForCurrentMessage(bool enabled);
  void removeLinkPreviewData(qlonglong index);
  void addPaymentRequest(const QString& receiver, const QString& amount, const QString& tokenKey,
                         const QString& symbol, const QString& logoUri);
  void removePaymentRequestPreviewData(qlonglong index);
  void removeAllPaymentRequestPreviewData();
  QVariant getUrlsModel() const;
  bool getSendingInProgress() const;
  // The window's own slots follow.
  QVariant getComposerDraft() const;
  QString getSendError() const;
  int getMaxTextLength() const;

 private:
  // Sends at once when none is out, else waits for the results of those before it.
  void sendOrQueue(std::function<void()> send);

  AccessInterface* m_delegate;
  PreservedProperties* m_preservedProperties;
  ComposerDraft* m_composerDraft;
  bridge::LinkPreviewModel* m_linkPreviewModel;
  bridge::PaymentRequestModel* m_paymentRequestModel;
  UrlsModel* m_urlsModel;
  bool m_sendingInProgress = false;
  // The sends made while one was out, oldest first.
  std::deque<std::function<void()>> m_queuedSends;
  bool m_failedSinceIdle = false;
  QString m_sendError;
  bool m_askToEnableLinkPreview = false;
};

}  // namespace chat_content::input_area
