/*
 * Keeps the bookmark list shown in QML in step with the bookmark service. Changes come from two
 * sides, local requests and service events, and both end in the same handlers, which edit the
 * view's model. A local request edits the model only after the service reports success. load()
 * starts the event side, onActivated() fills the list, and destroy() ends both by dropping the
 * subscriptions and the view, after which the handlers do nothing.
 */
#include "modules/browser_section/bookmarks/module.h"

#include <utility>

#include "modules/browser_section/bookmarks/model.h"
#include "services/bookmarks/bookmarks_events.h"
#include "services/bookmarks/service.h"
#include "services/global/qml_engine.h"

namespace browser_section::bookmarks {

namespace {
QString qs(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

// m_viewVariant is built from m_view, so m_view has to be declared before it in the class,
// whatever the order written here.
Module::Module(Delegate& delegate, std::shared_ptr<EventEmitter> events,
               std::shared_ptr<::bookmarks::Service> bookmarkService)
    : m_delegate(delegate),
      m_view(std::make_unique<View>(*this)),
      m_viewVariant(QVariant::fromValue(static_cast<QObject*>(m_view.get()))),
      m_bookmarkService(std::move(bookmarkService)),
      m_subscriptions(std::move(events)) {}

Module::~Module() = default;

void Module::load() {
  global::setContextProperty("bookmarkModule", m_viewVariant);
  m_subscriptions.on(::bookmarks::kBookmarkRemoved,
                     [this](const ::bookmarks::BookmarkRemovedArgs& a) { onBookmarkDeleted(a.url); });
  m_subscriptions.on(::bookmarks::kBookmarkAdded, [this](const ::bookmarks::BookmarkArgs& a) {
    onBoomarkStored(a.bookmark.url, a.bookmark.name, a.bookmark.imageUrl);
  });
  // Another device's update finds its row by its url: it changes the name and the icon.
  m_subscriptions.on(::bookmarks::kBookmarkUpdated, [this](const ::bookmarks::BookmarkArgs& a) {
    onBookmarkUpdated(a.bookmark.url, a.bookmark.url, a.bookmark.name, a.bookmark.imageUrl);
  });
  m_view->load();
}

void Module::destroy() {
  // Events are cut off first, then the QVariant goes while the object it points to still exists,
  // and the view goes last.
  m_subscriptions.disconnectAll();
  m_viewVariant = QVariant();
  m_view.reset();
}

void Module::onActivated() {
  // Once a fetched list has been shown, later activations return here and events keep the rows
  // current.
  if (m_bookmarksListed || !m_view || !m_bookmarkService) return;
  // The braces follow BookmarkItem's field order, name before url, while the handlers below take
  // url first. Both are strings, so a swap would compile.
  for (const auto& bookmark : m_bookmarkService->getBookmarks())
    m_view->model().addItem({qs(bookmark.name), qs(bookmark.url), qs(bookmark.imageUrl)});
  // Set only if the service has fetched its bookmarks; otherwise the next activation reads again,
  // and addItem skips the urls already listed.
  m_bookmarksListed = m_bookmarkService->bookmarksFetched();
}

void Module::storeBookmark(const std::string& url, const std::string& name) {
  // Trimming serves only this test: a url of spaces alone is refused, while an accepted one goes
  // on exactly as given.
  if (!m_view || !m_bookmarkService || QString::fromStdString(url).trimmed().isEmpty()) return;
  const auto stored = m_bookmarkService->storeBookmark(url, name);
  // The url and name are the caller's, but the icon address comes from the service's answer.
  if (stored.ok) onBoomarkStored(url, name, stored.bookmark.imageUrl);
}

void Module::deleteBookmark(const std::string& url) {
  // If the service also reports this removal as an event, the second call finds no row and changes
  // nothing.
  if (m_bookmarkService && m_bookmarkService->deleteBookmark(url)) onBookmarkDeleted(url);
}

void Module::updateBookmark(const std::string& oldUrl, const std::string& newUrl, const std::string& newName) {
  if (!m_bookmarkService) return;
  const auto updated = m_bookmarkService->updateBookmark(oldUrl, newUrl, newName);
  // The row is looked up by the old url, since the model still holds it until this call.
  if (updated.ok) onBookmarkUpdated(oldUrl, newUrl, newName, updated.bookmark.imageUrl);
}

// A url listed already has its row brought up to date.
void Module::onBoomarkStored(const std::string& url, const std::string& name, const std::string& imageUrl) {
  if (!m_view) return;
  Model& model = m_view->model();
  // This choice makes the handler repeatable: a second report of the same bookmark updates its row
  // with equal values, which notifies nobody.
  if (model.getBookmarkIndexByUrl(qs(url)) >= 0)
    model.updateItem(qs(url), qs(url), qs(name), qs(imageUrl));
  else
    model.addItem({qs(name), qs(url), qs(imageUrl)});
}

void Module::onBookmarkDeleted(const std::string& url) {
  if (m_view) m_view->model().removeItem(qs(url));
}

void Module::onBookmarkUpdated(const std::string& oldUrl, const std::string& newUrl, const std::string& newName,
                               const std::string& newImageUrl) {
  if (m_view) m_view->model().updateItem(qs(oldUrl), qs(newUrl), qs(newName), qs(newImageUrl));
}

void Module::viewDidLoad() {
  // Set before the delegate is told, so it already holds if the delegate calls back into the
  // module.
  m_moduleLoaded = true;
  m_delegate.bookmarkDidLoad();
}

}  // namespace browser_section::bookmarks
