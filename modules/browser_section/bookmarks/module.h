// The browser's bookmarks: a list filled from the bookmarks service on the browser's
// first activation, changed through the service at the user's request, and following
// the changes other devices make while the program runs. The service logs its own
// failures; a refused change leaves the list as it was.
#pragma once

#include <QVariant>

#include <memory>
#include <string>

#include "core/events/event_subscriptions.h"
#include "modules/browser_section/bookmarks/view.h"

class EventEmitter;
namespace bookmarks { class Service; }

namespace browser_section::bookmarks {

// Told once the bookmarks' view has loaded.
class Delegate {
 public:
  virtual ~Delegate() = default;
  virtual void bookmarkDidLoad() = 0;
};

class Module {
 public:
  Module(Delegate& delegate, std::shared_ptr<EventEmitter> events,
         std::shared_ptr<::bookmarks::Service> bookmarkService);
  ~Module();

  // Sets "bookmarkModule", follows the service's three events and loads the view.
  void load();
  // Lets go of the events, then the view.
  void destroy();
  bool isLoaded() const { return m_moduleLoaded; }
  // Lists the service's bookmarks once the service has read them from the backend; until
  // then each activation asks again.
  void onActivated();

  // A blank url is refused.
  void storeBookmark(const std::string& url, const std::string& name);
  void deleteBookmark(const std::string& url);
  void updateBookmark(const std::string& oldUrl, const std::string& newUrl, const std::string& newName);

  void onBoomarkStored(const std::string& url, const std::string& name, const std::string& imageUrl);
  void onBookmarkDeleted(const std::string& url);
  void onBookmarkUpdated(const std::string& oldUrl, const std::string& newUrl, const std::string& newName,
                         const std::string& newImageUrl);
  void viewDidLoad();

  View* view() const { return m_view.get(); }
  QVariant viewVariant() const { return m_viewVariant; }

 private:
  Delegate& m_delegate;
  std::unique_ptr<View> m_view;
  QVariant m_viewVariant;
  bool m_moduleLoaded = false;
  bool m_bookmarksListed = false;
  std::shared_ptr<::bookmarks::Service> m_bookmarkService;
  EventSubscriptions m_subscriptions;
};

}  // namespace browser_section::bookmarks
