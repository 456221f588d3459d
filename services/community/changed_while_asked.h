// Requests of one kind under way, and the communities that changed in the table while
// any of them was: an answer, read before the change, keeps those as the table has them,
// until every request asked before the change has answered. The requests to join that
// the client moved or withdrew meanwhile are noted too: one that left every list (accepted,
// cancelled) is not filed again from an answer that still had it pending.
#pragma once

#include <string>
#include <unordered_set>

namespace community {

class ChangedWhileAsked {
 public:
  void asked() { ++m_unanswered; }
  // Called before the answer is applied.
  void answered() {
    if (m_unanswered > 0) --m_unanswered;
  }
  bool underWay() const { return m_unanswered > 0; }
  void note(const std::string& communityId) {
    if (m_unanswered > 0) m_changed.insert(communityId);
  }
  bool changed(const std::string& communityId) const { return m_changed.contains(communityId); }
  void noteRequest(const std::string& requestId) {
    if (m_unanswered > 0) m_changedRequests.insert(requestId);
  }
  bool requestChanged(const std::string& requestId) const { return m_changedRequests.contains(requestId); }
  // An answer's own write is no change for the requests of its kind: one asked later
  // reads at least as late.
  void forget(const std::string& communityId) { m_changed.erase(communityId); }
  // Called after the answer is applied: with none unanswered, nothing is kept any more.
  void settle() {
    if (m_unanswered > 0) return;
    m_changed.clear();
    m_changedRequests.clear();
  }

 private:
  int m_unanswered = 0;
  std::unordered_set<std::string> m_changed;
  std::unordered_set<std::string> m_changedRequests;
};

}  // namespace community
