// The popup's current step as QML sees it (QML: <view>.currentState): the step's type
// text, whether it offers back, and one do...Action slot per button. A slot only emits its
// signal; the popup's View receives the signal through a queued connection, so an action
// runs on a later pass of the event loop, never inside the QML call that pressed it.
//
// StateWrapper is the QObject face; StateWrapperOf<S> holds the states of one popup's
// State type and gives its enumeration's texts. A View keeps one wrapper for its whole
// life; only the state inside changes.
#pragma once

#include <QString>

#include <memory>
#include <utility>

#include "core/utils/enum_text.h"
#include "qml_bridge/bridge_object.h"

namespace popup_state {

class StateWrapper : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QString stateType READ getStateType NOTIFY stateWrapperChanged FINAL)
  Q_PROPERTY(bool displayBackButton READ getDisplayBackButton NOTIFY stateWrapperChanged FINAL)

 public:
  explicit StateWrapper(QObject* parent = nullptr);
  ~StateWrapper() override;

 signals:
  void stateWrapperChanged();
  void backActionClicked();
  void cancelActionClicked();
  void primaryActionClicked();
  void secondaryActionClicked();
  void tertiaryActionClicked();
  void quaternaryActionClicked();

 public slots:
  // "NoState" without a state; the empty text for a value without a text.
  QString getStateType() const;
  // Whether there is a state and it has a back state.
  bool getDisplayBackButton() const;
  void doBackAction();
  void doCancelAction();
  void doPrimaryAction();
  void doSecondaryAction();
  void doTertiaryAction();
  void doQuaternaryAction();

 protected:
  virtual bool holdsState() const = 0;
  virtual QString currentStateTypeText() const = 0;
  virtual bool currentHasBackState() const = 0;
};

template <class StateT>
class StateWrapperOf final : public StateWrapper {
 public:
  using Ptr = std::shared_ptr<StateT>;

  explicit StateWrapperOf(QObject* parent = nullptr) : StateWrapper(parent) {}

  // The current state (a new reference), or none.
  Ptr state() const { return m_state; }
  // Keeps the state, drops the previous one, and announces it every time, also for a
  // state of the same type or for none.
  void setState(Ptr state) {
    m_state = std::move(state);
    emit stateWrapperChanged();
  }

 protected:
  bool holdsState() const override { return m_state != nullptr; }
  QString currentStateTypeText() const override {
    return QString::fromStdString(logTextOrEmpty(m_state->stateType()));
  }
  bool currentHasBackState() const override { return m_state->backState() != nullptr; }

 private:
  Ptr m_state;
};

// A View's slots for the wrapper's buttons; a null slot leaves its button unconnected.
template <class ViewT>
struct ActionSlots {
  using Slot = void (ViewT::*)();
  Slot back = nullptr;
  Slot cancel = nullptr;
  Slot primary = nullptr;
  Slot secondary = nullptr;
  Slot tertiary = nullptr;
  Slot quaternary = nullptr;
};

// Connects the wrapper's buttons to the View's slots, queued: an action runs after the
// QML call that pressed its button has returned, so the popup may close from inside it.
template <class ViewT>
void connectActionsQueued(StateWrapper& wrapper, ViewT& view, const ActionSlots<ViewT>& actions) {
  const auto queued = [&](void (StateWrapper::*signal)(), typename ActionSlots<ViewT>::Slot slot) {
    if (slot) QObject::connect(&wrapper, signal, &view, slot, Qt::QueuedConnection);
  };
  queued(&StateWrapper::backActionClicked, actions.back);
  queued(&StateWrapper::cancelActionClicked, actions.cancel);
  queued(&StateWrapper::primaryActionClicked, actions.primary);
  queued(&StateWrapper::secondaryActionClicked, actions.secondary);
  queued(&StateWrapper::tertiaryActionClicked, actions.tertiary);
  queued(&StateWrapper::quaternaryActionClicked, actions.quaternary);
}

}  // namespace popup_state
