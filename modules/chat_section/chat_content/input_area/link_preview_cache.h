// The previews one input area has unfurled, and the URLs it has asked for and not yet
// had answered. Each input area keeps its own; a send, an empty text and the interface
// clear it.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "records/messages/link_preview.h"

namespace chat_content::input_area {

class LinkPreviewCache {
 public:
  using Previews = std::unordered_map<std::string, std::shared_ptr<records::messages::LinkPreview>>;

  LinkPreviewCache();

  void clear();
  // The URLs of the list, in its order, that are neither cached nor asked for.
  std::vector<std::string> unknownUrls(const std::vector<std::string>& urls) const;
  // The cached previews of those URLs; URLs without one are left out.
  Previews previewsOf(const std::vector<std::string>& urls) const;
  // Stores the answer for a URL (replacing an older one) and takes it off the asked set.
  void put(const std::string& url, std::shared_ptr<records::messages::LinkPreview> preview);
  void markRequested(const std::string& url);

  bool isRequested(const std::string& url) const { return m_requestedUrls.count(url) > 0; }
  bool isCached(const std::string& url) const { return m_linkPreviews.count(url) > 0; }

 private:
  Previews m_linkPreviews;
  std::unordered_set<std::string> m_requestedUrls;
};

}  // namespace chat_content::input_area
