// The QML component library's URL-scheme handler, held by an owned handle: the
// handler is deleted exactly once, when the last reference to its handle goes.
// Main thread only.
#pragma once

#include <memory>

class QObject;

class UrlSchemeHandle {
 public:
  explicit UrlSchemeHandle(QObject* handler) : m_handler(handler) {}
  ~UrlSchemeHandle();
  UrlSchemeHandle(const UrlSchemeHandle&) = delete;
  UrlSchemeHandle& operator=(const UrlSchemeHandle&) = delete;

  // The handler QObject; its signal urlActivated(QString) reports each URL.
  QObject* handler() const { return m_handler; }

 private:
  QObject* m_handler;
};

// A new handler from veltrixq_urlscheme_create, owned by the returned handle.
std::shared_ptr<UrlSchemeHandle> createUrlSchemeHandler();
// Makes the handler the process's instance, which receives URLs opened inside the program.
void setUrlSchemeInstance(const UrlSchemeHandle& handle);
// Routes the application's file-open events into the handler.
void installUrlSchemeEventFilter(const UrlSchemeHandle& handle);
