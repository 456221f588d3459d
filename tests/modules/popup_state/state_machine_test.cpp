// The popup state base, its wrapper and the action protocol, on a small popup of three
// steps whose controller records what the states run.
#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modules/popup_state/state.h"
#include "modules/popup_state/state_action.h"
#include "modules/popup_state/state_wrapper.h"
#include "qml_bridge/guard_check.h"
#include "tests/core/log/log_capture_fixture.h"

namespace test_popup {
// The states of a small popup are driven through popup_state::runAction, and the tests compare
// what the controller recorded with the wrapper's state, its change signal and the log. First
// leads to Second and Second to Third. A state built with self() as its back state can return to
// the very object it came from, while one built with nullptr ends the chain. Closing takes a
// single path, Controller::close, which both records the call and sets the flag that runAction is
// given.
enum class Step : int { NoState = 0, First = 1, Second = 2, Third = 3 };
}  // namespace test_popup

// A specialization has to stand in a namespace that encloses its template, so test_popup is closed
// before it and reopened after. The texts follow the enumerator values, from 0 for NoState to 3
// for Third, and a new step needs its text at the matching position.
template <>
struct EnumTexts<test_popup::Step> {
  static constexpr std::string_view kName = "Step";
  static constexpr std::array<std::string_view, 4> kTexts{"NoState", "First", "Second", "Third"};
};

namespace test_popup {
// Being in the same namespace as Step, this overload is found by argument-dependent lookup when a
// Step value is passed to an unqualified call.
inline std::string logValueText(Step value) { return logTextOrEmpty(value); }

// The vector ran keeps commands and next-state questions in one sequence, which lets a test check
// their order and not just that they happened. Nothing here resets closed, so a test that has
// closed the popup keeps a closed controller to its end.
struct Controller {
  std::vector<std::string> ran;
  popup_state::CloseFlag closed;
  // Read only by Second::runPrimaryCommand. It lets a test choose whether that command closes the
  // popup in the middle of an action.
  bool closeOnPrimary = false;
  void close() {
    ran.push_back("close");
    closed.set();
  }
};

using StepState = popup_state::State<Step, Controller>;
using Wrapper = popup_state::StateWrapperOf<StepState>;

// Overrides nothing, so every action here gets the base class behaviour. The tests reach it from
// Second with a null back state, which makes it the step where Back has nowhere to go.
class Third : public StepState {
 public:
  explicit Third(Ptr back) : StepState(Step::Third, std::move(back)) {}
};

// The step whose primary command can close the popup. Its next-state question is recorded
// separately, so a missing "second next primary" shows that the question was never asked.
class Second : public StepState {
 public:
  explicit Second(Ptr back) : StepState(Step::Second, std::move(back)) {}
  void runPrimaryCommand(Controller& c) override {
    c.ran.push_back("second primary");
    if (c.closeOnPrimary) c.close();
  }
  Ptr nextPrimaryState(Controller& c) override {
    c.ran.push_back("second next primary");
    // Passing nullptr and not self() cuts the chain: Second cannot be reached by Back from this
    // Third.
    return std::make_shared<Third>(nullptr);
  }
  Ptr nextTertiaryState(Controller&) override { return std::make_shared<Third>(nullptr); }
};

// The first step: primary leads on, secondary to a new step of its own type, quaternary
// runs its command and stays.
class First : public StepState {
 public:
  explicit First(Ptr back = nullptr) : StepState(Step::First, std::move(back)) {}
  void runBackCommand(Controller& c) override { c.ran.push_back("first back"); }
  void runPrimaryCommand(Controller& c) override { c.ran.push_back("first primary"); }
  Ptr nextPrimaryState(Controller& c) override {
    c.ran.push_back("first next primary");
    // self() hands on this very object, so Back returns to the same First, and the tests can
    // compare pointers instead of step names.
    return std::make_shared<Second>(self());
  }
  Ptr nextSecondaryState(Controller&) override { return std::make_shared<First>(self()); }
  void runQuaternaryCommand(Controller& c) override { c.ran.push_back("first quaternary"); }
};

constexpr vlog::Logger kLog("test-popup");
// The error text comes first, then a pair for each action: the text logged on entry and the one
// logged when a state is set. The tests look for these texts as substrings, so a change of wording
// here needs the same change in their expectations.
constexpr popup_state::ActionLog kTexts{
    "tp_cannot resolve current state",
    {"tp_back_action", "tp_back_action - set state"},
    {"tp_cancel_action", ""},
    {"tp_primary_action", "tp_primary_action - set state"},
    {"tp_secondary_action", "tp_secondary_action - set state"},
    {"tp_tertiary_action", "tp_tertiarry_action - set state"},
    {"tp_quaternary_action", ""},
};

class PopupStateTest : public LogCapture {
 protected:
  // The flag and the closing callback belong to the same controller. Cancel closes through the
  // callback, and a state's command closes by calling close() itself, yet both leave the same
  // trace in ran and closed.
  void run(popup_state::Action action) {
    popup_state::runAction(action, wrapper, controller, kLog, kTexts, controller.closed, [this] { controller.close(); });
  }
  Controller controller;
  Wrapper wrapper;
};

using popup_state::Action;

TEST_F(PopupStateTest, WithoutAStateEveryActionOnlyLogsTheError) {
  EXPECT_EQ(wrapper.getStateType(), "NoState");
  EXPECT_FALSE(wrapper.getDisplayBackButton());
  QSignalSpy changed(&wrapper, &popup_state::StateWrapper::stateWrapperChanged);
  for (Action action :
       {Action::Back, Action::Cancel, Action::Primary, Action::Secondary, Action::Tertiary, Action::Quaternary})
    run(action);
  EXPECT_EQ(consoleLinesWith("tp_cannot resolve current state").size(), 6u);
  // Six lines for the whole "tp_" prefix, as many as there are errors, show that no action also
  // wrote its entry text.
  EXPECT_EQ(consoleLinesWith("tp_").size(), 6u);
  EXPECT_TRUE(controller.ran.empty());  // cancel too closes nothing
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(wrapper.getStateType(), "NoState");
}

// The signal count follows the states set: 1 for First, 2 for Second, 3 for the way back, 4 for
// the new First and 5 for the return from it. Actions that set nothing leave it where it was.
TEST_F(PopupStateTest, ForwardAndBackKeepTheChainOfTheVeryStatesLeft) {
  QSignalSpy changed(&wrapper, &popup_state::StateWrapper::stateWrapperChanged);
  wrapper.setState(std::make_shared<First>());
  // Kept so that later checks compare object identity. Two different First states have the same
  // type text and could not be told apart by it.
  const auto first = wrapper.state();
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(wrapper.getStateType(), "First");
  EXPECT_FALSE(wrapper.getDisplayBackButton());

  // Back in a first state runs its command and stays, silently.
  run(Action::Back);
  EXPECT_EQ(controller.ran, (std::vector<std::string>{"first back"}));
  EXPECT_EQ(wrapper.state(), first);
  EXPECT_EQ(changed.count(), 1);

  // The command runs before the next state is asked, of the state current at the start.
  controller.ran.clear();
  run(Action::Primary);
  EXPECT_EQ(controller.ran, (std::vector<std::string>{"first primary", "first next primary"}));
  EXPECT_EQ(wrapper.getStateType(), "Second");
  EXPECT_TRUE(wrapper.getDisplayBackButton());
  EXPECT_EQ(changed.count(), 2);

  run(Action::Back);
  EXPECT_EQ(wrapper.state(), first);  // the same object, not a new First
  EXPECT_EQ(changed.count(), 3);

  // A new state of the same type is announced too, and going back from it returns the
  // first one again.
  run(Action::Secondary);
  EXPECT_EQ(wrapper.getStateType(), "First");
  EXPECT_NE(wrapper.state(), first);
  EXPECT_EQ(wrapper.state()->backState(), first);
  EXPECT_EQ(changed.count(), 4);
  run(Action::Back);
  EXPECT_EQ(wrapper.state(), first);
  EXPECT_EQ(changed.count(), 5);

  // No next state: the command has run, nothing is set or announced.
  controller.ran.clear();
  run(Action::Quaternary);
  // First does not override anything for the tertiary action, so this run adds no entry to ran.
  run(Action::Tertiary);
  EXPECT_EQ(controller.ran, (std::vector<std::string>{"first quaternary"}));
  EXPECT_EQ(wrapper.state(), first);
  EXPECT_EQ(changed.count(), 5);
}

TEST_F(PopupStateTest, EachActionLogsItsEntryAndTheStateItSet) {
  wrapper.setState(std::make_shared<First>());
  run(Action::Primary);
  run(Action::Tertiary);
  run(Action::Back);
  run(Action::Quaternary);
  const auto lines = consoleLinesWith("tp_");
  // The entry text goes with the state before the action, the set-state text with the state after
  // it. The capital C matters: "currState=" does not occur within "setCurrState=", so the second
  // part of a pair tells the two kinds of line apart even though the entry text is a prefix of the
  // set-state text.
  const std::vector<std::pair<std::string, std::string>> expected{
      {"tp_primary_action", "currState=First"},
      {"tp_primary_action - set state", "setCurrState=Second"},
      {"tp_tertiary_action", "currState=Second"},
      {"tp_tertiarry_action - set state", "setCurrState=Third"},
      {"tp_back_action", "currState=Third"},  // Third has no back state: no set-state line
      {"tp_quaternary_action", "currState=Third"},
  };
  // Has to stop the test on a mismatch, since the loop below uses one index for both vectors.
  ASSERT_EQ(lines.size(), expected.size()) << console();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_NE(lines[i].find(expected[i].first), std::string::npos) << lines[i];
    EXPECT_NE(lines[i].find(expected[i].second), std::string::npos) << lines[i];
  }
}

TEST_F(PopupStateTest, AClosingCommandEndsTheAction) {
  wrapper.setState(std::make_shared<First>());
  run(Action::Primary);
  const auto second = wrapper.state();
  // Created after the move to Second, so a count of 0 speaks for the closing action alone.
  QSignalSpy changed(&wrapper, &popup_state::StateWrapper::stateWrapperChanged);
  controller.ran.clear();
  controller.closeOnPrimary = true;
  run(Action::Primary);
  // The flag is set while the command runs, and "second next primary" is missing from the record:
  // runAction did not go on to ask for the next state.
  EXPECT_EQ(controller.ran, (std::vector<std::string>{"second primary", "close"}));
  EXPECT_EQ(wrapper.state(), second);
  EXPECT_EQ(changed.count(), 0);
  EXPECT_TRUE(consoleLinesWith("tp_primary_action - set state").size() == 1u);  // the first one only
}

TEST_F(PopupStateTest, CancelClosesWithoutAskingTheState) {
  wrapper.setState(std::make_shared<First>());
  QSignalSpy changed(&wrapper, &popup_state::StateWrapper::stateWrapperChanged);
  run(Action::Cancel);
  EXPECT_EQ(controller.ran, (std::vector<std::string>{"close"}));
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(consoleLinesWith("tp_cancel_action").size(), 1u);
}

TEST_F(PopupStateTest, AValueWithoutATextReadsEmpty) {
  // Step has a fixed underlying type, so the cast of 9 is well defined although no enumerator has
  // that value. It lies beyond the four texts and must give an empty string, not a read past the
  // array. A null state, by contrast, reads as NoState.
  wrapper.setState(std::make_shared<StepState>(static_cast<Step>(9), nullptr));
  EXPECT_EQ(wrapper.getStateType(), "");
  wrapper.setState(nullptr);
  EXPECT_EQ(wrapper.getStateType(), "NoState");
}

// A View's queued connections: a do...Action slot emits only its own signal and returns
// before the handler runs; the handler runs on a later pass of the event loop.
TEST_F(PopupStateTest, ButtonSlotsReturnBeforeTheActionRuns) {
  wrapper.setState(std::make_shared<First>());
  QObject receiver;
  std::vector<std::string> handled;
  // The trailing underscore keeps the name apart from Qt's signals macro.
  const std::vector<std::pair<void (popup_state::StateWrapper::*)(), std::string>> signals_{
      {&popup_state::StateWrapper::backActionClicked, "back"},
      {&popup_state::StateWrapper::cancelActionClicked, "cancel"},
      {&popup_state::StateWrapper::primaryActionClicked, "primary"},
      {&popup_state::StateWrapper::secondaryActionClicked, "secondary"},
      {&popup_state::StateWrapper::tertiaryActionClicked, "tertiary"},
      {&popup_state::StateWrapper::quaternaryActionClicked, "quaternary"},
  };
  // The init capture copies the name into the handler. This is needed because the binding refers
  // to an element of the table, and before C++20 a structured binding cannot be captured directly.
  for (const auto& [signal, name] : signals_)
    QObject::connect(&wrapper, signal, &receiver, [&handled, name = name] { handled.push_back(name); },
                     Qt::QueuedConnection);
  // The slots are called in another order than the signals were connected, so the recorded
  // sequence can only come from the order of the calls.
  wrapper.doQuaternaryAction();
  wrapper.doPrimaryAction();
  wrapper.doBackAction();
  wrapper.doCancelAction();
  wrapper.doSecondaryAction();
  wrapper.doTertiaryAction();
  EXPECT_TRUE(handled.empty());
  // Queued calls wait as events for the receiver, and Qt delivers them in the order they were
  // posted.
  QCoreApplication::processEvents();
  EXPECT_EQ(handled, (std::vector<std::string>{"quaternary", "primary", "back", "cancel", "secondary", "tertiary"}));
  EXPECT_EQ(wrapper.getStateType(), "First");  // the slots touch no state
  EXPECT_EQ(bridge::unguardedEntries(wrapper), QStringList());
}

}  // namespace test_popup
