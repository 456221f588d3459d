/*
 * Takes URLs from outside the program, brings them into one form and announces them on the shared
 * event bus. Until release is called, one slot holds the latest URL, beginning with the start URL;
 * after that a URL goes straight out. The sources come in through a slot that logs errors of the
 * event's handlers, while release lets such errors pass to its caller.
 */
#include "app/app_controller/urls_manager.h"

#include <exception>
#include <string>
#include <utility>

#include "core/events/event_emitter.h"
#include "app/foundation/app_foundation.h"
#include "core/log/log.h"

namespace {
const vlog::Logger kLog{"app-controller"};
}

UrlsManager::UrlsManager(std::shared_ptr<EventEmitter> events, QString startUrl, QObject* parent)
    : BridgeObject(parent), m_events(std::move(events)), m_pendingUrl(std::move(startUrl)) {}

void UrlsManager::release() {
  // Must be set before activate runs, which would otherwise store the URL again instead of
  // announcing it.
  m_appReady = true;
  if (m_pendingUrl.isEmpty()) return;
  activate(m_pendingUrl);
  // Clearing comes last: activate reads this same string by reference, and an exception has to
  // leave it in place.
  m_pendingUrl.clear();
}

std::string UrlsManager::normalise(const QString& urlRaw) {
  QString url = urlRaw;
  url.remove(QLatin1Char(' '));
  // The pair goes before the single line feed; the other way round, its carriage return would stay
  // behind.
  url.remove(QStringLiteral("\r\n"));
  url.remove(QLatin1Char('\n'));
  const QString scheme = QString::fromLatin1(kAppUrlScheme);
  const qsizetype at = url.indexOf(scheme);
  // Whatever stands before the scheme is dropped as well: with a scheme of 10 characters found at
  // 3, the result is the web prefix followed by the text from 13 on. Without the scheme the text
  // keeps its form, less blanks and line breaks.
  if (at >= 0) url = QString::fromLatin1(kWebLinkPrefix) + url.mid(at + scheme.size());
  return url.toStdString();
}

void UrlsManager::onUrlActivated(const QString& urlRaw) {
  BRIDGE_SLOT {
    try {
      activate(urlRaw);
    } catch (const std::exception& error) {
      kLog.error("error handling a URL", {{"err", error.what()}});
    }
  };
}

void UrlsManager::activate(const QString& urlRaw) {
  kLog.debug("url received", {{"appReady", m_appReady}});
  if (!m_appReady) {
    // Replaces a URL already waiting, the start URL included; there is no queue.
    m_pendingUrl = urlRaw;
    return;
  }
  m_events->emitEvent(kUrlActivatedEvent, UrlActivatedArgs(normalise(urlRaw)));
}

void installUrlsManager(AppFoundation& foundation, QObject* urlSchemeHandler, QObject* guard,
                        const QString& startUrl) {
  auto manager = std::make_shared<UrlsManager>(foundation.events, startUrl);
  if (urlSchemeHandler) {
    // Connecting by signature lets the sources be plain QObjects of unnamed type. The signatures
    // are matched at run time, so a renamed signal or slot still compiles but no longer connects.
    QObject::connect(urlSchemeHandler, SIGNAL(urlActivated(QString)), manager.get(),
                     SLOT(onUrlActivated(QString)), Qt::QueuedConnection);
  }
  if (guard) {
    QObject::connect(guard, SIGNAL(eventReceived(QString)), manager.get(), SLOT(onUrlActivated(QString)),
                     Qt::QueuedConnection);
  }
  // Moved last, since the connections above still need the pointer. Destroying the manager ends
  // them.
  foundation.setUrlsManager(std::move(manager));
}
