/*
 * Ties the component library's C functions for the URL-scheme handler to UrlSchemeHandle, whose
 * destructor gives the handler back.
 */
#include "core/backend/url_scheme_handle.h"

#include "platform/components/veltrixq.h"

UrlSchemeHandle::~UrlSchemeHandle() {
  // A handle may hold null, and then there is nothing to delete.
  if (m_handler) veltrixq_urlscheme_delete(m_handler);
  m_handler = nullptr;
}

std::shared_ptr<UrlSchemeHandle> createUrlSchemeHandler() {
  return std::make_shared<UrlSchemeHandle>(veltrixq_urlscheme_create());
}

void setUrlSchemeInstance(const UrlSchemeHandle& handle) { veltrixq_urlscheme_set_instance(handle.handler()); }

void installUrlSchemeEventFilter(const UrlSchemeHandle& handle) {
  veltrixq_urlscheme_install_event_filter(handle.handler());
}
