// The member list of a chat, shared between copies until one of them changes it.
// A community's channels all hold their community's list: one community of 500
// members and 50 channels keeps 500 members, not 25,500. Reading never copies;
// each change (push_back, edit(), assignment) first gives the changing holder a
// list of its own, so no holder ever sees another's change.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace records::messages {

template <class Member>
class SharedList {
 public:
  using value_type = Member;
  using const_iterator = typename std::vector<Member>::const_iterator;
  using iterator = const_iterator;
  using size_type = std::size_t;

  SharedList() = default;
  SharedList(std::vector<Member> members)  // NOLINT: a plain list converts
      : m_members(members.empty() ? nullptr : std::make_shared<const std::vector<Member>>(std::move(members))) {}
  SharedList& operator=(std::vector<Member> members) {
    *this = SharedList(std::move(members));
    return *this;
  }

  const std::vector<Member>& list() const { return m_members ? *m_members : emptyList(); }
  operator const std::vector<Member>&() const { return list(); }  // NOLINT: reads as a plain list

  const_iterator begin() const { return list().begin(); }
  const_iterator end() const { return list().end(); }
  size_type size() const { return m_members ? m_members->size() : 0; }
  bool empty() const { return size() == 0; }
  const Member& operator[](size_type index) const { return list()[index]; }
  const Member& at(size_type index) const { return list().at(index); }
  const Member& front() const { return list().front(); }
  const Member& back() const { return list().back(); }

  // The list to change in place: this holder's own from now on.
  std::vector<Member>& edit() {
    if (!m_members) {
      m_members = std::make_shared<const std::vector<Member>>();
    } else if (m_members.use_count() > 1) {
      m_members = std::make_shared<const std::vector<Member>>(*m_members);
    }
    // Only this holder refers to the list now, so changing it is changing our own.
    return const_cast<std::vector<Member>&>(*m_members);
  }
  void push_back(Member member) { edit().push_back(std::move(member)); }
  template <class... A>
  Member& emplace_back(A&&... args) {
    return edit().emplace_back(std::forward<A>(args)...);
  }
  void clear() { m_members.reset(); }

  // Whether both hold the very same list (not merely equal ones).
  bool sharesWith(const SharedList& other) const { return m_members && m_members == other.m_members; }

  friend bool operator==(const SharedList& a, const SharedList& b) {
    return a.m_members == b.m_members || a.list() == b.list();
  }

 private:
  static const std::vector<Member>& emptyList() {
    static const std::vector<Member> kEmpty;
    return kEmpty;
  }

  std::shared_ptr<const std::vector<Member>> m_members;
};

}  // namespace records::messages
