// How a popup's module turns a button press into a transition. The module's action
// handler calls runAction with the popup's wrapper, its controller, its log texts and the
// flag its close operation sets:
//
//   1. no current state: the no-state error line, nothing else (cancel included);
//   2. the action's entry line with currState;
//   3. back: runBackCommand, then the state's back state; primary to quaternary: the
//      command, then the next state of the state current when the action began;
//      cancel: the popup's close, and the action ends;
//   4. a command or next-state operation that closed the popup ends the action: nothing
//      more is asked of the states and nothing is set into the closed popup's wrapper;
//   5. no next state: the wrapper keeps its state and emits nothing;
//   6. otherwise the next state goes into the wrapper (stateWrapperChanged) and the
//      action's set-state line names it (newCurrState for back, setCurrState otherwise).
#pragma once

#include <functional>
#include <string_view>

#include "core/log/log.h"
#include "modules/popup_state/state_wrapper.h"

namespace popup_state {

enum class Action { Back, Cancel, Primary, Secondary, Tertiary, Quaternary };

// One action's log texts; an empty set-state text writes no set-state line.
struct ActionTexts {
  std::string_view entry;
  std::string_view setState;
};

// A popup's log texts of its actions, written under its logger's topic.
struct ActionLog {
  std::string_view noState;
  ActionTexts back;
  ActionTexts cancel;
  ActionTexts primary;
  ActionTexts secondary;
  ActionTexts tertiary;
  ActionTexts quaternary;

  const ActionTexts& of(Action action) const {
    switch (action) {
      case Action::Back: return back;
      case Action::Cancel: return cancel;
      case Action::Primary: return primary;
      case Action::Secondary: return secondary;
      case Action::Tertiary: return tertiary;
      case Action::Quaternary: return quaternary;
    }
    return back;
  }
};

// Set by the popup's close; read by runAction after every command it runs.
class CloseFlag {
 public:
  void set() { m_closed = true; }
  bool isSet() const { return m_closed; }

 private:
  bool m_closed = false;
};

template <class StateT>
void runAction(Action action, StateWrapperOf<StateT>& wrapper, typename StateT::Controller& controller,
               const vlog::Logger& logger, const ActionLog& texts, const CloseFlag& closed,
               const std::function<void()>& closePopup) {
  const auto current = wrapper.state();
  if (!current) {
    logger.error(texts.noState);
    return;
  }
  const ActionTexts& lines = texts.of(action);
  const auto currentType = current->stateType();
  logger.debug(lines.entry, {{"currState", currentType}});
  typename StateT::Ptr next;
  switch (action) {
    case Action::Cancel:
      closePopup();
      return;
    case Action::Back:
      current->runBackCommand(controller);
      if (closed.isSet()) return;
      next = current->backState();
      break;
    case Action::Primary:
      current->runPrimaryCommand(controller);
      if (closed.isSet()) return;
      next = current->nextPrimaryState(controller);
      break;
    case Action::Secondary:
      current->runSecondaryCommand(controller);
      if (closed.isSet()) return;
      next = current->nextSecondaryState(controller);
      break;
    case Action::Tertiary:
      current->runTertiaryCommand(controller);
      if (closed.isSet()) return;
      next = current->nextTertiaryState(controller);
      break;
    case Action::Quaternary:
      current->runQuaternaryCommand(controller);
      if (closed.isSet()) return;
      next = current->nextQuaternaryState(controller);
      break;
  }
  if (closed.isSet() || !next) return;
  wrapper.setState(next);
  if (lines.setState.empty()) return;
  const auto nextType = next->stateType();
  if (action == Action::Back) {
    logger.debug(lines.setState, {{"newCurrState", nextType}});
  } else {
    logger.debug(lines.setState, {{"setCurrState", nextType}});
  }
}

}  // namespace popup_state
