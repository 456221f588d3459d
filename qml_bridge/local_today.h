// The local calendar day, announced when it turns: views that label messages "Today" or
// "Yesterday" bind to it, so a window left open over midnight relabels its days.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <functional>

namespace bridge {

class LocalToday : public QObject {
  Q_OBJECT

 public:
  using Clock = std::function<QDateTime()>;

  // `clock` tells the local time; the system clock when empty.
  explicit LocalToday(Clock clock = {}, QObject* parent = nullptr);

  // Today's local date as its Julian day number.
  int day() const { return m_day; }

 signals:
  void dayChanged();

 private:
  // Takes the clock's day, announcing a change, and waits until the next midnight. The
  // wait is at most an hour, so a clock set back or a new time zone is seen within it.
  void check();

  Clock m_clock;
  QTimer m_timer;
  int m_day = 0;
};

}  // namespace bridge
