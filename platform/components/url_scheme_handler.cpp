/*
 * Two routes end in urlActivated: QDesktopServices calls handleUrl after makeInstance, and
 * FileOpen events reach eventFilter after filterApplicationEvents. Each route stays off until its
 * call, and the flag set there tells the destructor what to undo.
 */
#include "platform/components/url_scheme_handler.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileOpenEvent>

namespace veltrixq {

UrlSchemeHandler::UrlSchemeHandler(QObject* parent) : QObject(parent) {}

UrlSchemeHandler::~UrlSchemeHandler() {
  if (m_isInstance) QDesktopServices::unsetUrlHandler(kScheme);
  // The application object may be gone before this one, so it is looked up again here.
  if (m_filtering && QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

void UrlSchemeHandler::makeInstance() {
  QDesktopServices::setUrlHandler(kScheme, this, "handleUrl");
  m_isInstance = true;
}

void UrlSchemeHandler::filterApplicationEvents() {
  if (m_filtering || !QCoreApplication::instance()) return;
  QCoreApplication::instance()->installEventFilter(this);
  m_filtering = true;
}

void UrlSchemeHandler::handleUrl(const QUrl& url) {
  if (url.scheme() == QLatin1String(kScheme)) emit urlActivated(url.toString());
}

bool UrlSchemeHandler::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FileOpen) {
    const QUrl url = static_cast<QFileOpenEvent*>(event)->url();
    if (url.scheme() == QLatin1String(kScheme)) {
      emit urlActivated(url.toString());
      // True ends the event here; other schemes and events go on to the base filter.
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace veltrixq
