// The two sub-modules of a chat's content that live beside the messages list: the
// input area and the members list. The chat content module holds them through these
// faces and builds them through factories, so each can be supplied where it is built.
// Until one is supplied, a stand-in takes its place: it has no view and counts as
// loaded once asked to load.
#pragma once

#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "records/messages/chat_dto.h"

namespace users { class AccessInterface; }

namespace chat_content {

class SubModule {
 public:
  virtual ~SubModule() = default;
  virtual void load() = 0;
  virtual bool isLoaded() const = 0;
  virtual QVariant getModuleAsVariant() const = 0;
  // Drops the sub-module's event handlers and its view.
  virtual void destroy() = 0;
  // Its chat became the open one.
  virtual void onMadeActive() {}
};

class UsersSubModule : public SubModule {
 public:
  // Rebuilds the member list; an empty list makes it read the chat's members afresh.
  virtual void updateMembersList(const std::vector<records::messages::ChatMember>& members) = 0;
};

// Loaded at once when asked; `onLoaded` then runs (the input area reports so).
class StandInSubModule : public UsersSubModule {
 public:
  explicit StandInSubModule(std::function<void()> onLoaded = {});
  void load() override;
  bool isLoaded() const override;
  QVariant getModuleAsVariant() const override;
  void destroy() override;
  void updateMembersList(const std::vector<records::messages::ChatMember>& members) override;

 private:
  std::function<void()> m_onLoaded;
  bool m_loaded = false;
};

namespace input_area { class AccessInterface; }

// The chat's composer as a sub-module of its content.
class InputAreaSubModule : public SubModule {
 public:
  explicit InputAreaSubModule(std::shared_ptr<input_area::AccessInterface> inputArea);
  void load() override;
  bool isLoaded() const override;
  QVariant getModuleAsVariant() const override;
  void destroy() override;
  void onMadeActive() override;

 private:
  std::shared_ptr<input_area::AccessInterface> m_inputArea;
};

// The chat's member list as a sub-module of its content.
class UsersListSubModule : public UsersSubModule {
 public:
  explicit UsersListSubModule(std::unique_ptr<users::AccessInterface> users);
  ~UsersListSubModule() override;
  void load() override;
  bool isLoaded() const override;
  QVariant getModuleAsVariant() const override;
  void destroy() override;
  void updateMembersList(const std::vector<records::messages::ChatMember>& members) override;

 private:
  std::unique_ptr<users::AccessInterface> m_users;
};

}  // namespace chat_content
