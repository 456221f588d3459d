/*
 * Evicts by order of insertion, not of last use: after A to E, reopening A changes nothing, and
 * opening F then evicts A.
 */
#include "services/global/loader_deactivator.h"

#include <algorithm>

namespace global {

LoaderDeactivator::Loader LoaderDeactivator::addLoader(const QString& sectionId, const QString& chatId) {
  Loader loader{sectionId, chatId};
  if (std::find(m_loaders.begin(), m_loaders.end(), loader) != m_loaders.end()) return {};
  m_loaders.push_front(std::move(loader));
  if (m_loaders.size() <= kMaxLoaders) return {};
  Loader evicted = std::move(m_loaders.back());
  m_loaders.pop_back();
  return evicted;
}

}  // namespace global
