// The key buttons as a screen reader sees them: through the system's
// accessibility interfaces, from outside the group's code.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "key_group_fixture.h"
#include "platform/win32/toolkit/com_handles.h"
#include "platform/win32/controls/key_button_accessible.h"
#include "platform/win32/controls/key_button_automation.h"

#include <oleacc.h>

namespace hoplark::platform::win32::testing {
namespace {

// Zero-based positions in the group, whose 48 buttons run F1 to F12, then the digits 1 to 9 and 0,
// then A to Z. The first digit is therefore 12, and A is 12 + 10 = 22.
constexpr std::size_t kF1 = 0, kDigit1 = 12, kA = 22;

// Wraps a child id the way the accessibility methods take it. A VT_I4 variant owns no memory, so
// it can be passed as a temporary and needs no VariantClear.
VARIANT Child(LONG id) {
  VARIANT child;
  VariantInit(&child);
  child.vt = VT_I4;
  child.lVal = id;
  return child;
}

// Child ids start at 1 because 0 is CHILDID_SELF, the group itself: kA, button 22, is child 23.
// Mixing the two numberings is off by one without any compile error.
LONG ChildId(std::size_t button) { return static_cast<LONG>(button + 1); }

// The events the group announces, caught by an out-of-context hook that the
// thread's message pump calls.
struct RecordedEvent {
  DWORD event;
  LONG childId;
  // Lets the announcements test compare whole vectors of events, order included.
  bool operator==(const RecordedEvent&) const = default;
};

// Collects events between construction and destruction. Out-of-context events wait in a queue, so
// a test has to pump messages before it reads the list; until then it may be empty. Keep one
// recorder alive at a time, as a second would take over current_.
class EventRecorder {
 public:
  explicit EventRecorder(HWND window) : window_(window) {
    current_ = this;
    // The range is inclusive and also takes in the selection events that lie between focus and
    // state change. The zero stands for every thread of this process, and an out-of-context hook
    // needs no module handle.
    hook_ = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_STATECHANGE, nullptr, &EventRecorder::Hook,
                            GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  }
  ~EventRecorder() {
    // The hook goes before current_ is cleared, and on the thread that set it, as UnhookWinEvent
    // requires.
    if (hook_) UnhookWinEvent(hook_);
    current_ = nullptr;
  }
  // A copy would unhook the same handle a second time.
  EventRecorder(const EventRecorder&) = delete;
  EventRecorder& operator=(const EventRecorder&) = delete;

  bool hooked() const { return hook_ != nullptr; }
  std::vector<RecordedEvent> events;

 private:
  // Called while the hooking thread retrieves messages, so the vector needs no lock. Events of
  // other windows, and of parts of this window other than its client object, are dropped; the
  // group's own events, with child CHILDID_SELF, still pass.
  static void CALLBACK Hook(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
    if (current_ && window == current_->window_ && object == OBJID_CLIENT) current_->events.push_back({event, child});
  }
  // A hook procedure carries no context of its own: the one recorder of the
  // test is found here.
  static inline EventRecorder* current_ = nullptr;
  HWND window_;
  HWINEVENTHOOK hook_ = nullptr;
};

class KeyButtonsAccessibleTest : public KeyGroupFixture {
 protected:
  // The base goes first because groupWindow() must exist before it can be asked for its object.
  // The system fetches that object by sending the window WM_GETOBJECT. If the request fails, the
  // fatal assertion keeps the test body from running.
  void SetUp() override {
    KeyGroupFixture::SetUp();
    IAccessible* object = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(groupWindow(), OBJID_CLIENT, kAccessibleInterfaceId,
                                         reinterpret_cast<void**>(&object)),
              S_OK);
    accessible_.reset(object);
  }
  void TearDown() override {
    // Released before the base takes down its part, the reverse of SetUp.
    accessible_.reset();
    KeyGroupFixture::TearDown();
  }

  // The caller owns the returned BSTR, so it is copied and then freed; SysFreeString accepts null.
  // The helpers use EXPECT because gtest's ASSERT macros compile only in functions returning void.
  std::wstring name(LONG childId) const {
    BSTR text = nullptr;
    EXPECT_EQ(accessible_->get_accName(Child(childId), &text), S_OK) << "child " << childId;
    std::wstring result = text ? text : L"";
    SysFreeString(text);
    return result;
  }
  LONG role(LONG childId) const {
    VARIANT result;
    EXPECT_EQ(accessible_->get_accRole(Child(childId), &result), S_OK);
    EXPECT_EQ(result.vt, VT_I4);
    return result.lVal;
  }
  LONG state(LONG childId) const {
    VARIANT result;
    EXPECT_EQ(accessible_->get_accState(Child(childId), &result), S_OK);
    EXPECT_EQ(result.vt, VT_I4);
    return result.lVal;
  }
  // Takes a button index, unlike name, role and state, which take child ids.
  bool checked(std::size_t button) const { return (state(ChildId(button)) & STATE_SYSTEM_CHECKED) != 0; }

  UniqueCom<IAccessible> accessible_;
};

TEST_F(KeyButtonsAccessibleTest, HasOneNamedRadioButtonChildPerKey) {
  long count = 0;
  ASSERT_EQ(accessible_->get_accChildCount(&count), S_OK);
  EXPECT_EQ(count, 48);

  // The pairs sit at the edges of the three runs, where a slip in numbering would show: F12 is 12,
  // the digits fill 13 to 22 with 0 last, and the letters fill 23 to 48.
  const std::vector<std::pair<LONG, std::wstring>> names{
      {1, L"F1"}, {10, L"F10"}, {12, L"F12"}, {13, L"1"}, {21, L"9"}, {22, L"0"}, {23, L"A"}, {48, L"Z"}};
  for (const auto& [childId, expected] : names) EXPECT_EQ(name(childId), expected) << "child " << childId;
  EXPECT_EQ(name(CHILDID_SELF), L"Key");

  for (LONG childId = 1; childId <= 48; ++childId) {
    EXPECT_EQ(role(childId), ROLE_SYSTEM_RADIOBUTTON) << "child " << childId;
    // Starts as a non-null dummy so that the null check below proves the call wrote to it. S_FALSE
    // means the child has no object of its own and is reached through the group's object with its
    // id.
    IDispatch* object = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(accessible_->get_accChild(Child(childId), &object), S_FALSE) << "a simple element";
    EXPECT_EQ(object, nullptr);
  }
  EXPECT_EQ(role(CHILDID_SELF), ROLE_SYSTEM_GROUPING);

  BSTR text = nullptr;
  // One past the last child, then a negative id: both are refused as bad arguments and not
  // answered with an empty name.
  EXPECT_EQ(accessible_->get_accName(Child(49), &text), E_INVALIDARG);
  EXPECT_EQ(accessible_->get_accName(Child(-1), &text), E_INVALIDARG);
}

// The UI Automation bridge maps the checked state of a radio button to the
// SelectionItem pattern's selected state; the pressed state has no part in it.
TEST_F(KeyButtonsAccessibleTest, OnlyTheDownButtonIsChecked) {
  for (std::size_t button = 0; button < 48; ++button) EXPECT_FALSE(checked(button)) << button;
  // Two buttons are set in turn, so the loop below also shows that the second releases the first.
  group_.setDown(kDigit1);
  group_.setDown(kA);
  for (std::size_t button = 0; button < 48; ++button) {
    EXPECT_EQ(checked(button), button == kA) << button;
    EXPECT_EQ(state(ChildId(button)) & STATE_SYSTEM_PRESSED, 0) << button;
    EXPECT_NE(state(ChildId(button)) & STATE_SYSTEM_FOCUSABLE, 0) << button;
  }
}

// Wine's ntdll exports wine_get_version and Windows' does not, so the presence of that export
// tells them apart.
bool RunsUnderWine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Windows' own radio button, as the system describes it: the keys say the
// same of themselves. Wine's oleacc describes every button as a plain
// client (measured: role 10, no checked state), so this runs on Windows
// only; the checks above hold the keys to the documented answer.
TEST_F(KeyButtonsAccessibleTest, AKeyReportsTheRoleStateAndActionOfTheSystemsRadioButton) {
  if (RunsUnderWine()) GTEST_SKIP() << "Wine's oleacc has no object of its own for a button";
  // A reference button beside the group, under the same parent. The push-like style gives it the
  // look of a button while it stays an auto radio button.
  const HWND radio = CreateWindowExW(0, L"BUTTON", L"A", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | BS_PUSHLIKE, 0,
                                     0, 40, 20, GetParent(groupWindow()), nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_TRUE(radio);
  SendMessageW(radio, BM_SETCHECK, BST_CHECKED, 0);
  IAccessible* object = nullptr;
  ASSERT_EQ(CreateStdAccessibleObject(radio, OBJID_CLIENT, kAccessibleInterfaceId, reinterpret_cast<void**>(&object)),
            S_OK);
  const UniqueCom<IAccessible> system(object);
  VARIANT systemRole;
  VARIANT systemState;
  BSTR systemAction = nullptr;
  ASSERT_EQ(system->get_accRole(Child(CHILDID_SELF), &systemRole), S_OK);
  ASSERT_EQ(system->get_accState(Child(CHILDID_SELF), &systemState), S_OK);
  ASSERT_EQ(system->get_accDefaultAction(Child(CHILDID_SELF), &systemAction), S_OK);
  const std::wstring systemActionText = systemAction ? systemAction : L"";
  SysFreeString(systemAction);
  // The role and state are plain integers and the action text has been copied, so the comparisons
  // below no longer need the window.
  DestroyWindow(radio);

  group_.setDown(kA);
  EXPECT_EQ(role(ChildId(kA)), systemRole.lVal);
  EXPECT_EQ(systemRole.lVal, ROLE_SYSTEM_RADIOBUTTON);
  // Just the checked bit is compared, so a difference in other state bits, such as focus, does not
  // fail the test.
  EXPECT_NE(systemState.lVal & STATE_SYSTEM_CHECKED, 0);
  EXPECT_NE(state(ChildId(kA)) & STATE_SYSTEM_CHECKED, 0);
  BSTR action = nullptr;
  ASSERT_EQ(accessible_->get_accDefaultAction(Child(ChildId(kA)), &action), S_OK);
  EXPECT_EQ(std::wstring(action ? action : L""), systemActionText);
  SysFreeString(action);
}

// UI Automation's bridge asks the object's service provider for
// IAccessibleEx, then for each key's element, and reads the key's place in
// the group from it.
class KeyButtonAutomationTest : public KeyButtonsAccessibleTest {
 protected:
  // Returns an empty pointer after recording a failure, so callers assert on it before use. The
  // provider is released on return; the element carries its own reference.
  UniqueCom<IAccessibleEx> groupElement() const {
    IServiceProvider* provider = nullptr;
    EXPECT_EQ(accessible_->QueryInterface(kServiceProviderInterfaceId, reinterpret_cast<void**>(&provider)), S_OK);
    if (!provider) return nullptr;
    const UniqueCom<IServiceProvider> owned(provider);
    IAccessibleEx* element = nullptr;
    EXPECT_EQ(provider->QueryService(kAccessibleExInterfaceId, kAccessibleExInterfaceId,
                                     reinterpret_cast<void**>(&element)),
              S_OK);
    return UniqueCom<IAccessibleEx>(element);
  }
  // Gives -1 when the element has no simple provider and 0 when the value is not a VT_I4. A result
  // of 0 therefore also covers an empty value, which is how the group's missing place is checked.
  static LONG property(IAccessibleEx& element, PROPERTYID id) {
    IRawElementProviderSimple* simple = nullptr;
    EXPECT_EQ(element.QueryInterface(kRawElementProviderSimpleInterfaceId, reinterpret_cast<void**>(&simple)), S_OK);
    if (!simple) return -1;
    const UniqueCom<IRawElementProviderSimple> owned(simple);
    VARIANT value;
    EXPECT_EQ(simple->GetPropertyValue(id, &value), S_OK);
    return value.vt == VT_I4 ? value.lVal : 0;
  }
};

TEST_F(KeyButtonAutomationTest, EachKeyTellsItsPlaceInTheGroup) {
  const auto group = groupElement();
  ASSERT_TRUE(group);
  EXPECT_EQ(property(*group, kPositionInSetPropertyId), 0) << "the group itself has no place";

  // The first button, the first of the digits, the first of the letters and the last button. The
  // explicit size_t keeps the braced list to one type.
  for (const std::size_t button : {kF1, kDigit1, kA, std::size_t{47}}) {
    IAccessibleEx* raw = nullptr;
    ASSERT_EQ(group->GetObjectForChild(ChildId(button), &raw), S_OK) << button;
    const UniqueCom<IAccessibleEx> key(raw);
    EXPECT_EQ(property(*key, kPositionInSetPropertyId), ChildId(button));
    EXPECT_EQ(property(*key, kSizeOfSetPropertyId), 48);

    // The pair leads back to the key's child of the group's object.
    IAccessible* pairObject = nullptr;
    LONG pairChild = 0;
    ASSERT_EQ(key->GetIAccessiblePair(&pairObject, &pairChild), S_OK);
    const UniqueCom<IAccessible> pair(pairObject);
    EXPECT_EQ(pairChild, ChildId(button));
    EXPECT_EQ(role(pairChild), ROLE_SYSTEM_RADIOBUTTON);

    // The id is expected to hold two LONGs, so its upper bound is 1; for A they are
    // kAppendRuntimeId and 23. The bound starts at -1, so a failed read cannot pass. The elements
    // are copied out before the array is destroyed.
    SAFEARRAY* runtimeId = nullptr;
    ASSERT_EQ(key->GetRuntimeId(&runtimeId), S_OK);
    LONG first = 0, second = 0, upper = -1;
    LONG index = 0;
    SafeArrayGetElement(runtimeId, &index, &first);
    index = 1;
    SafeArrayGetElement(runtimeId, &index, &second);
    SafeArrayGetUBound(runtimeId, 1, &upper);
    SafeArrayDestroy(runtimeId);
    EXPECT_EQ(std::tuple(upper, first, second), std::tuple(LONG{1}, kAppendRuntimeId, ChildId(button)));
  }

  IAccessibleEx* none = reinterpret_cast<IAccessibleEx*>(1);
  // Zero is refused here although it names the group in the other calls: GetObjectForChild hands
  // out elements for keys alone.
  for (const LONG childId : {LONG{0}, LONG{49}, LONG{-1}}) {
    EXPECT_EQ(group->GetObjectForChild(childId, &none), E_INVALIDARG) << childId;
    EXPECT_EQ(none, nullptr);
  }
}

TEST_F(KeyButtonAutomationTest, AKeysElementOutlivesTheWindowAndThenSaysItIsGone) {
  const auto group = groupElement();
  ASSERT_TRUE(group);
  IAccessibleEx* raw = nullptr;
  ASSERT_EQ(group->GetObjectForChild(ChildId(kA), &raw), S_OK);
  const UniqueCom<IAccessibleEx> key(raw);
  // The key's element has to be fetched before this, since afterwards the group refuses to give
  // one out, as the last check shows.
  DestroyWindow(groupWindow());

  IRawElementProviderSimple* simple = nullptr;
  // Asking for another interface still succeeds without the window; it is reading a property that
  // reports the loss.
  ASSERT_EQ(key->QueryInterface(kRawElementProviderSimpleInterfaceId, reinterpret_cast<void**>(&simple)), S_OK);
  const UniqueCom<IRawElementProviderSimple> owned(simple);
  VARIANT value;
  EXPECT_EQ(simple->GetPropertyValue(kPositionInSetPropertyId, &value),
            kElementNotAvailable);
  EXPECT_EQ(value.vt, VT_EMPTY);
  EXPECT_EQ(group->GetObjectForChild(ChildId(kF1), &raw), kElementNotAvailable);
  // The references are released by the test; a fault in the counting shows
  // here as a crash or under a heap checker.
}

TEST_F(KeyButtonsAccessibleTest, DispatchByNameIsNotSupported) {
  // Starts at 1 so that the zero below must come from the call.
  UINT count = 1;
  EXPECT_EQ(accessible_->GetTypeInfoCount(&count), S_OK);
  EXPECT_EQ(count, 0u);
  OLECHAR name[] = L"accName";
  LPOLESTR names[] = {name};
  DISPID id = 0;
  EXPECT_EQ(accessible_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), E_NOTIMPL);
  DISPPARAMS none{};
  EXPECT_EQ(accessible_->Invoke(DISPID_ACC_NAME, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, nullptr,
                                nullptr, nullptr),
            E_NOTIMPL);
}

TEST_F(KeyButtonsAccessibleTest, TheDefaultActionPressesTheButton) {
  BSTR action = nullptr;
  ASSERT_EQ(accessible_->get_accDefaultAction(Child(ChildId(kF1)), &action), S_OK);
  EXPECT_STREQ(action, L"Check");
  SysFreeString(action);

  // Another key is down first, so the action must also release it. The press list gains one entry
  // for A and none for the release of 1.
  group_.setDown(kDigit1);
  EXPECT_EQ(accessible_->accDoDefaultAction(Child(ChildId(kA))), S_OK);
  EXPECT_EQ(group_.downButton(), kA);
  EXPECT_EQ(presses_, (std::vector<Press>{{kDigit1, true}, {kA, true}}));
  EXPECT_TRUE(checked(kA));
  EXPECT_FALSE(checked(kDigit1));
}

TEST_F(KeyButtonsAccessibleTest, ReportsTheFocusedButton) {
  group_.takeFocus(kF1);
  ASSERT_EQ(GetFocus(), groupWindow());
  // Down moves from the F row to the digit below: button 0 to button 12. The message goes straight
  // to the window, so the focus is asserted first.
  SendMessageW(groupWindow(), WM_KEYDOWN, VK_DOWN, 1);

  VARIANT focus;
  ASSERT_EQ(accessible_->get_accFocus(&focus), S_OK);
  ASSERT_EQ(focus.vt, VT_I4);
  EXPECT_EQ(focus.lVal, ChildId(kDigit1));
  EXPECT_NE(state(ChildId(kDigit1)) & STATE_SYSTEM_FOCUSED, 0);
  EXPECT_EQ(state(ChildId(kF1)) & STATE_SYSTEM_FOCUSED, 0);

  // With the focus on the parent, the group answers with an empty variant, and the key that had
  // the focus loses its focused state.
  SetFocus(GetParent(groupWindow()));
  ASSERT_EQ(accessible_->get_accFocus(&focus), S_OK);
  EXPECT_EQ(focus.vt, VT_EMPTY);
  EXPECT_EQ(state(ChildId(kDigit1)) & STATE_SYSTEM_FOCUSED, 0);
}

TEST_F(KeyButtonsAccessibleTest, SelectingWithTakeFocusMovesTheKeyboardFocus) {
  EXPECT_EQ(accessible_->accSelect(SELFLAG_TAKEFOCUS, Child(ChildId(kA))), S_OK);
  EXPECT_EQ(GetFocus(), groupWindow());
  EXPECT_EQ(group_.focusedButton(), kA);
  EXPECT_FALSE(group_.downButton()) << "taking the focus presses nothing";
}

TEST_F(KeyButtonsAccessibleTest, LocationAndHitTestUseScreenPixels) {
  for (std::size_t button : {kF1, kDigit1, kA, std::size_t{47}}) {
    const RECT expected = screenBoundsOf(button);
    long left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(accessible_->accLocation(&left, &top, &width, &height, Child(ChildId(button))), S_OK);
    // accLocation gives a width and height, so they are added to the corner before comparing with
    // a rectangle's right and bottom.
    EXPECT_EQ(std::tuple(left, top, left + width, top + height),
              std::tuple(expected.left, expected.top, expected.right, expected.bottom))
        << button;

    VARIANT hit;
    ASSERT_EQ(accessible_->accHitTest((expected.left + expected.right) / 2, (expected.top + expected.bottom) / 2,
                                      &hit), S_OK);
    ASSERT_EQ(hit.vt, VT_I4);
    EXPECT_EQ(hit.lVal, ChildId(button));
  }

  RECT group{};
  GetWindowRect(groupWindow(), &group);
  VARIANT hit;
  // One pixel in from the corner is inside the window but on no key. A point beyond the right
  // edge, tested next, gives S_FALSE and an empty variant.
  ASSERT_EQ(accessible_->accHitTest(group.left + 1, group.top + 1, &hit), S_OK);
  ASSERT_EQ(hit.vt, VT_I4);
  EXPECT_EQ(hit.lVal, CHILDID_SELF) << "between the keys is the group itself";
  EXPECT_EQ(accessible_->accHitTest(group.right + 5, group.top, &hit), S_FALSE);
  EXPECT_EQ(hit.vt, VT_EMPTY);
}

TEST_F(KeyButtonsAccessibleTest, NavigatesBetweenButtons) {
  struct Case {
    LONG from;
    long direction;
    LONG to;  // 0: nothing there
  };
  // Next and previous follow the child order across rows, so 12 leads to 13, while left and right
  // stop at a row's ends, so 12 has nothing to its right. Down from 1 is 13, and up from 23, the
  // first letter, is 13 again.
  const Case cases[] = {
      {CHILDID_SELF, NAVDIR_FIRSTCHILD, 1}, {CHILDID_SELF, NAVDIR_LASTCHILD, 48},
      {1, NAVDIR_NEXT, 2},   {12, NAVDIR_NEXT, 13}, {48, NAVDIR_NEXT, 0},
      {2, NAVDIR_PREVIOUS, 1}, {1, NAVDIR_PREVIOUS, 0},
      {1, NAVDIR_RIGHT, 2},  {12, NAVDIR_RIGHT, 0},  {13, NAVDIR_LEFT, 0},
      {1, NAVDIR_DOWN, 13},  {23, NAVDIR_UP, 13},    {48, NAVDIR_DOWN, 0},
  };
  for (const Case& c : cases) {
    VARIANT end;
    const HRESULT result = accessible_->accNavigate(c.direction, Child(c.from), &end);
    if (c.to == 0) {
      EXPECT_EQ(result, S_FALSE) << c.from << " " << c.direction;
      EXPECT_EQ(end.vt, VT_EMPTY) << c.from << " " << c.direction;
    } else {
      EXPECT_EQ(result, S_OK) << c.from << " " << c.direction;
      EXPECT_EQ(std::tuple(end.vt, end.lVal), std::tuple(VARTYPE{VT_I4}, c.to)) << c.from << " " << c.direction;
    }
  }
  VARIANT end;
  // A child direction from a key is a bad argument, unlike a step past the end, which gives
  // S_FALSE.
  EXPECT_EQ(accessible_->accNavigate(NAVDIR_FIRSTCHILD, Child(1), &end), E_INVALIDARG) << "keys have no children";
}

TEST_F(KeyButtonsAccessibleTest, AnnouncesFocusAndStateChanges) {
  // Must be set up before the first change, or that event is missed.
  EventRecorder recorder(groupWindow());
  ASSERT_TRUE(recorder.hooked());
  group_.setDown(kDigit1);
  group_.setDown(kA);
  group_.setDown(kA);  // no change of state
  group_.takeFocus(kF1);
  SendMessageW(groupWindow(), WM_KEYDOWN, VK_RIGHT, 1);
  // Delivers the queued events to the recorder; without it the list below would still be unfilled.
  pumpMessages();

  // The first press gives one state change. The second gives two, the released key before the
  // pressed one, and its repeat gives none. Taking the focus and moving right give one focus event
  // each, with no state change.
  const std::vector<RecordedEvent> expected{
      {EVENT_OBJECT_STATECHANGE, ChildId(kDigit1)},
      {EVENT_OBJECT_STATECHANGE, ChildId(kDigit1)}, {EVENT_OBJECT_STATECHANGE, ChildId(kA)},
      {EVENT_OBJECT_FOCUS, ChildId(kF1)},
      {EVENT_OBJECT_FOCUS, ChildId(kF1 + 1)},
  };
  std::vector<RecordedEvent> ours;
  for (const RecordedEvent& event : recorder.events) {
    if (event.childId != CHILDID_SELF) ours.push_back(event);  // the system's own for the window itself
  }
  EXPECT_EQ(ours, expected);
}

TEST_F(KeyButtonsAccessibleTest, OutlivesTheWindowAndThenAnswersThatItIsGone) {
  // The test's reference keeps the object alive after its window has gone. Each call must then
  // return the not-connected error, and the default action must not reach the press handler.
  DestroyWindow(groupWindow());
  long count = 0;
  EXPECT_EQ(accessible_->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
  BSTR text = nullptr;
  EXPECT_EQ(accessible_->get_accName(Child(1), &text), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(accessible_->accDoDefaultAction(Child(1)), CO_E_OBJNOTCONNECTED);
  EXPECT_TRUE(presses_.empty());
  // The reference is released by the fixture; a fault in the counting shows
  // here as a crash or under a heap checker.
}

}  // namespace
}  // namespace hoplark::platform::win32::testing
