// One step of a multi-step popup: its type, the step that back returns to, and what it
// runs on each button and which step follows. Each popup derives one class per step from
// State<its state-type enum, its controller>; a class overrides only what its step does.
//
// States are shared: the wrapper holds the current one and each state holds its back
// state, so going back returns the very state that was left, with its own back chain.
// A forward transition makes a new state; states are made with std::make_shared.
#pragma once

#include <memory>
#include <utility>

namespace popup_state {

template <class StateTypeT, class ControllerT>
class State : public std::enable_shared_from_this<State<StateTypeT, ControllerT>> {
 public:
  using StateType = StateTypeT;
  using Controller = ControllerT;
  using Ptr = std::shared_ptr<State>;

  State(StateType stateType, Ptr backState) : m_stateType(stateType), m_backState(std::move(backState)) {}
  virtual ~State() = default;
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  StateType stateType() const { return m_stateType; }
  const Ptr& backState() const { return m_backState; }
  // This state, for a next state whose back state it is ("back: this").
  Ptr self() { return this->shared_from_this(); }

  virtual void runBackCommand(Controller&) {}
  virtual void runPrimaryCommand(Controller&) {}
  virtual void runSecondaryCommand(Controller&) {}
  virtual void runTertiaryCommand(Controller&) {}
  virtual void runQuaternaryCommand(Controller&) {}
  // The step after the button, or none to stay. Back has no such operation: it always
  // returns to backState.
  virtual Ptr nextPrimaryState(Controller&) { return nullptr; }
  virtual Ptr nextSecondaryState(Controller&) { return nullptr; }
  virtual Ptr nextTertiaryState(Controller&) { return nullptr; }
  virtual Ptr nextQuaternaryState(Controller&) { return nullptr; }

 private:
  const StateType m_stateType;
  const Ptr m_backState;
};

}  // namespace popup_state
