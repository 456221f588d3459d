// The entry of URLs that reach the running program from outside: the program's
// own scheme handed over by the desktop, and the line a second instance sends.
// While the application is not ready the latest URL is held back; once ready,
// each URL loses its blanks and line breaks, the program's scheme becomes the
// web-link form, and the result is announced as "veltrixUrlActivated". Nothing is
// refused here: the deep-link handling decides what a text is, and the window opens
// outside the program only web links.
#pragma once

#include <QString>
#include <memory>
#include <string>

#include "core/events/args.h"
#include "records/shared_urls/url_activated_args.h"
#include "qml_bridge/bridge_object.h"

struct AppFoundation;
class EventEmitter;


class UrlsManager : public bridge::BridgeObject {
  Q_OBJECT

 public:
  UrlsManager(std::shared_ptr<EventEmitter> events, QString startUrl, QObject* parent = nullptr);

  const QString& pendingUrl() const { return m_pendingUrl; }
  bool appReady() const { return m_appReady; }
  // Marks the application ready and hands on the URL held back, if any. Errors
  // of the event's handlers reach the caller; the URL then stays pending.
  void release();

  // The URL in the form it is announced in.
  static std::string normalise(const QString& urlRaw);

 public slots:
  // Queued from the URL sources; an error of a handler is logged here.
  void onUrlActivated(const QString& urlRaw);

 private:
  void activate(const QString& urlRaw);

  std::shared_ptr<EventEmitter> m_events;
  QString m_pendingUrl;
  bool m_appReady = false;
};

// Creates the URL manager for the foundation, holding startUrl back, and feeds it
// the URL-scheme handler's urlActivated and the single-instance guard's
// eventReceived, both queued. Either source may be null.
void installUrlsManager(AppFoundation& foundation, QObject* urlSchemeHandler, QObject* guard,
                        const QString& startUrl);
