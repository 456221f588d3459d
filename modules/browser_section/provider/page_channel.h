// What one web view's page sees of the wallet over its web channel (registered there as
// "veltrixProvider"): a request slot taking the page's request text and a response
// signal with the reply text. It carries nothing else a page could call or set; the
// user's answers and the page's address go through the Provider, which the page never
// reaches. Made by Provider::createChannel as a child of its view.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

namespace browser_section::provider {

class Provider;

class PageChannel : public QObject {
  Q_OBJECT

 public:
  PageChannel(Provider& provider, QObject* webView);
  ~PageChannel() override;

  // The address the view shows now, read from its "url" property; empty once the view
  // is gone. Never anything the page says about itself.
  QUrl viewUrl() const;

 signals:
  void response(const QString& text);

 public slots:
  void request(const QString& text);

 private:
  QPointer<Provider> m_provider;
  QPointer<QObject> m_view;
};

}  // namespace browser_section::provider
