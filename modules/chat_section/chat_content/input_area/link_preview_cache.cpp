/*
 * Tracks, by exact URL string, which link previews have arrived and which are still awaited, so
 * that a caller can ask only for the rest. A URL goes from unknown to requested through
 * markRequested and to cached through put; clear makes every URL unknown again.
 */
#include "modules/chat_section/chat_content/input_area/link_preview_cache.h"

#include <utility>

namespace chat_content::input_area {

LinkPreviewCache::LinkPreviewCache() {
  m_linkPreviews.reserve(64);
  m_requestedUrls.reserve(64);
}

void LinkPreviewCache::clear() {
  m_linkPreviews.clear();
  m_requestedUrls.clear();
}

std::vector<std::string> LinkPreviewCache::unknownUrls(const std::vector<std::string>& urls) const {
  std::vector<std::string> unknown;
  for (const std::string& url : urls)
    if (!isCached(url) && !isRequested(url)) unknown.push_back(url);
  return unknown;
}

LinkPreviewCache::Previews LinkPreviewCache::previewsOf(const std::vector<std::string>& urls) const {
  Previews found;
  for (const std::string& url : urls)
    if (auto it = m_linkPreviews.find(url); it != m_linkPreviews.end()) found.emplace(url, it->second);
  return found;
}

// Even a null preview makes the URL cached, since isCached tests only the key.
void LinkPreviewCache::put(const std::string& url, std::shared_ptr<records::messages::LinkPreview> preview) {
  m_linkPreviews[url] = std::move(preview);
  m_requestedUrls.erase(url);
}

void LinkPreviewCache::markRequested(const std::string& url) { m_requestedUrls.insert(url); }

}  // namespace chat_content::input_area
