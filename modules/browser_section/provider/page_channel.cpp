#include "modules/browser_section/provider/page_channel.h"

#include <QVariant>
#include <exception>

#include "core/log/log.h"
#include "modules/browser_section/provider/provider.h"

namespace browser_section::provider {

namespace {
// The browser section has no log topic of its own: its lines carry none.
constexpr vlog::Logger kLog("");
}  // namespace

PageChannel::PageChannel(Provider& provider, QObject* webView)
    : QObject(webView), m_provider(&provider), m_view(webView) {}

PageChannel::~PageChannel() = default;

QUrl PageChannel::viewUrl() const { return m_view ? m_view->property("url").toUrl() : QUrl(); }

void PageChannel::request(const QString& text) {
  // Called by the web channel from the page: nothing may escape into Qt.
  try {
    if (m_provider) m_provider->handle(*this, text.toStdString());
  } catch (const std::exception& e) {
    kLog.error("a page's request failed", {{"error", std::string(e.what())}, {"size", static_cast<std::int64_t>(text.size())}});
  } catch (...) {
    kLog.error("a page's request failed", {{"size", static_cast<std::int64_t>(text.size())}});
  }
}

}  // namespace browser_section::provider
