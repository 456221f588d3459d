// Gives the memory the heap holds freed back to the system once the Messages section has
// been quiet for a while after a chat opened or chats came to its list.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace chat_section {

// Drops what the QML engine read of documents of which no object is left, then hands the
// heap's free pages back to the system (malloc_trim where the C library is glibc; nothing
// elsewhere).
void releaseFreedHeap();

// A chat's opening builds its rows and drops the list's rows of the chat it replaces, and
// a burst of new chats (thousands of first messages at once) makes and drops the copies
// of each one's signal, notification and banner: the heap keeps the pages freed that way
// for the next allocation, and megabytes the program no longer uses stay resident. Once
// no chat has opened or come for kQuietMs (the window idle), the freed pages go back to
// the system, once per burst, so that neither a switch nor a chat that comes waits for it.
class FreedHeapReturn : public QObject {
 public:
  static constexpr int kQuietMs = 750;
  explicit FreedHeapReturn(std::function<void()> release = releaseFreedHeap, int quietMs = kQuietMs);

  // A chat opened or came to the list: the return waits for kQuietMs of quiet from now.
  void churned();
  // How often the freed heap was given back.
  int returns() const { return m_returns; }

 private:
  std::function<void()> m_release;
  QTimer m_quiet;
  int m_returns = 0;
};

}  // namespace chat_section
