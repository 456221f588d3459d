// The accounts service: profiles, login and the logged-in account.
#pragma once

#include <QObject>
#include <memory>

#include "records/accounts/account_dto.h"

class EventEmitter;
class ThreadPool;

namespace accounts {

class Service : public QObject {
  Q_OBJECT

 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool);

  // The account the backend has logged in, or an empty account when none is (or
  // the backend cannot be asked; that is logged).
  records::accounts::AccountDto fetchLoggedInAccount() const;
  // Keeps the account as the logged-in one and, when it has a name, points the
  // local account settings at its file.
  void setLoggedInAccount(const records::accounts::AccountDto& account);
  const records::accounts::AccountDto& loggedInAccount() const { return m_loggedInAccount; }

  // Whether the logged-in profile's database already uses its new encryption.
  bool isProfileMigratedToDEKEncryption() const;

  // The application controller's tear-down step.
  void destroy();

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
  records::accounts::AccountDto m_loggedInAccount;
};

}  // namespace accounts
