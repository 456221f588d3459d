// The emoji the user picked lately, newest first, one list for the whole process: every
// emoji picker shows it and adds to it. Where it is kept comes from outside (the profile's
// local settings attach their file once it is open); without a keeper the list lives only
// in memory.
#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

namespace bridge {

class RecentEmojis : public QObject {
  Q_OBJECT

 public:
  // How many the list keeps: one row of the picker.
  static constexpr int kLimit = 9;

  static RecentEmojis& instance();

  QStringList emojis() const { return m_emojis; }
  // The emoji was picked: it moves to the front, and the keeper stores the new list.
  void use(const QString& emoji);

  // Takes the list the keeper has, and gives it each change from now on. `owner` names
  // the keeper, so that only it detaches.
  void attach(const void* owner, const QStringList& stored, std::function<void(const QStringList&)> store);
  // The keeper goes: the list stays in memory and is stored nowhere.
  void detach(const void* owner);

 signals:
  void emojisChanged();

 private:
  explicit RecentEmojis(QObject* parent = nullptr);

  QStringList m_emojis;
  const void* m_owner = nullptr;
  std::function<void(const QStringList&)> m_store;
};

}  // namespace bridge
