// The hotkey editor: the first start, the change cycle from the tray menu,
// the keyboard, screen readers, the DPI and the look.
#include <gtest/gtest.h>

#include <oleacc.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "support/accessibility.h"
#include "support/browser_stub.h"
#include "support/desktop.h"
#include "support/display_dpi.h"
#include "support/editor_window.h"
#include "support/file_content.h"
#include "support/hoplark_process.h"
#include "support/program_folders.h"
#include "support/screen_capture.h"
#include "support/text.h"
#include "support/tray_menu.h"
#include "support/wait.h"

namespace hoplark::e2e {
namespace {

using namespace std::chrono_literals;

constexpr UINT kTrayIconId = 1;
// The text after the bar holds one place per modifier, then the key's code. Here the X in the
// second place is Ctrl and 49 is the code of "1", so the value means Ctrl+1; Ctrl+Shift+A reads "|
// XX 65".
constexpr const char* kDefaultSettings = "[General]\r\nHotKey=| X  49\r\n";
// The key buttons in order: F1 to F12, 1 to 9 and 0, A to Z.
constexpr std::size_t kKeyButtonCount = 48;
// Positions count from 0 in the order above: F1 to F12 take 0 to 11, so "1" is 12 and "2" is 13.
// The ten digits end at 21, which puts A at 22 and Z at 47.
constexpr std::size_t kButton1 = 12;
constexpr std::size_t kButton2 = 13;
constexpr std::size_t kButtonA = 22;
// Long enough for a hotkey that works to have launched the stub browser.
constexpr auto kNoLaunchWait = 1500ms;

// Each test gets a fresh program folder and an empty browser log, starts Hoplark through one of
// the two start helpers or by hand, and drives it with real clicks and key presses. Results are
// read from outside: the settings file, the tray icon, whether a combination is free, and the
// addresses the stub browser logged. Input takes effect in another process, so the helpers poll
// for its outcome before the next step relies on it.
class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFreshProgram();
    BrowserStub::ClearLog();
  }
  // GoogleTest runs this after a failed assertion too, so hoplark may still be null when a test
  // stopped before starting it.
  void TearDown() override {
    // A test that failed with the editor open leaves no host window to close.
    if (hoplark && hoplark->running() && !NoEditorShown(hoplark->id())) hoplark->terminate();
  }

  // Reads through hoplark without a check, so it may be called only after one of the starts below.
  DWORD id() const { return hoplark->id(); }

  // Starts Hoplark without settings: the editor comes first.
  HWND startAtTheFirstStart() {
    hoplark = std::make_unique<HoplarkProcess>();
    return WaitForEditorAtRest(id());
  }

  // Starts Hoplark on the default value and chooses "Set Hotkey" from the
  // tray menu.
  HWND openEditorFromTheTray() {
    // Written before the start, because a start without a settings file opens the editor at once
    // and brings up no host window whose tray menu could be used.
    WriteFile(SettingsFile(), kDefaultSettings);
    hoplark = std::make_unique<HoplarkProcess>();
    if (!hoplark->waitUntilReady()) return nullptr;
    if (!ChooseTrayMenuItem(id(), host::MenuCommand::SetHotkey)) return nullptr;
    return WaitForEditorAtRest(id());
  }

  // Counts the logged addresses before the keys go down and waits for the count to rise, so
  // launches from earlier in the test don't matter. The clipboard holds the address to open. A
  // false result takes the whole limit, which is why checks for a dead hotkey pass the short
  // kNoLaunchWait and not the 15 seconds of launches().
  bool launchesWithin(std::initializer_list<WORD> keys, std::chrono::milliseconds limit) {
    const auto before = BrowserStub::Addresses().size();
    SetClipboardText(L"example.com");
    PressKeys(keys);
    return WaitUntil([&] { return BrowserStub::Addresses().size() > before; }, limit);
  }
  bool launches(std::initializer_list<WORD> keys) { return launchesWithin(keys, 15s); }

  // The order matters: the host returns only once the editor is gone, so an editor that stays open
  // gives false without waiting for the host as well.
  bool editorClosedAndHostBack() {
    return WaitUntil([&] { return NoEditorShown(id()); }) && hoplark->waitUntilReady();
  }

  static void click(HWND control) { ClickAt(CentreOf(ScreenRectOf(control)), false); }

  // The key buttons are not windows of their own but parts of one control, so their state comes
  // from the accessibility interface. It is read anew at each look, because a list fetched earlier
  // keeps the states of that moment. The size is checked before the index is used.
  static bool keyPressed(HWND editor, std::size_t button) {
    return WaitUntil([&] {
      const auto keys = AccessibleChildrenOf(KeyButtonGroupOf(editor));
      return keys && keys->size() == kKeyButtonCount && (*keys)[button].checked;
    });
  }

  // Keeps the result of the last look, so the caller gets an empty optional when no such box
  // appeared in time.
  static std::optional<MessageBoxSeen> waitForBox(DWORD processId, const wchar_t* title) {
    std::optional<MessageBoxSeen> box;
    WaitUntil([&] { return (box = FindMessageBox(processId, title)).has_value(); });
    return box;
  }

  std::unique_ptr<HoplarkProcess> hoplark;
};

TEST_F(EditorTest, AtTheFirstStartTheEditorComesFirstAndOkSavesTheChosenHotkey) {
  const HWND editor = startAtTheFirstStart();
  ASSERT_TRUE(editor);
  EXPECT_EQ(WindowTitle(editor), kEditorTitle);
  EXPECT_EQ(WindowsOf(id()), std::vector<HWND>{editor}) << "nothing else shows";
  EXPECT_EQ(hoplark->hostWindow(), nullptr) << "no host window yet, so no tray icon";
  // Windows gives a combination to one holder at a time, so being able to register it here shows
  // that Hoplark has not taken it.
  EXPECT_TRUE(CanRegisterHotkey(MOD_CONTROL, '1')) << "no hotkey yet";

  const HWND ctrl = EditorControl(editor, L"Button", L"Ctrl");
  const HWND shift = EditorControl(editor, L"Button", L"Shift");
  const HWND ok = EditorControl(editor, L"Button", L"&Ok");
  ASSERT_TRUE(ctrl && shift && ok);
  EXPECT_FALSE(IsChecked(ctrl)) << "nothing is chosen before the first save";
  // This list is a snapshot. Its bounds are used again for the click on A below, while the pressed
  // state is read afresh by keyPressed.
  const auto keys = AccessibleChildrenOf(KeyButtonGroupOf(editor));
  ASSERT_TRUE(keys && keys->size() == kKeyButtonCount);
  for (const auto& key : *keys) EXPECT_FALSE(key.checked) << "key " << Narrow(key.name) << " is down";

  click(ctrl);
  // Each click is confirmed before the next, so a lost click fails here and not later as a
  // puzzling settings value.
  ASSERT_TRUE(WaitUntil([&] { return IsChecked(ctrl); }));
  click(shift);
  ASSERT_TRUE(WaitUntil([&] { return IsChecked(shift); }));
  ClickAt(CentreOf((*keys)[kButtonA].screenBounds), false);
  ASSERT_TRUE(keyPressed(editor, kButtonA));
  click(ok);

  ASSERT_TRUE(editorClosedAndHostBack());
  EXPECT_EQ(ReadFile(SettingsFile()), "[General]\r\nHotKey=| XX 65\r\n");
  EXPECT_TRUE(TrayIconPresent(hoplark->hostWindow(), kTrayIconId));
  EXPECT_TRUE(CanRegisterHotkey(MOD_CONTROL, '1')) << "Ctrl+1 is not Hoplark's";
  EXPECT_FALSE(launchesWithin({VK_CONTROL, '1'}, kNoLaunchWait));
  EXPECT_TRUE(launches({VK_CONTROL, VK_SHIFT, 'A'}));
  // The log was emptied in SetUp, so a count of one covers the whole test: the press of Ctrl+1
  // added nothing and Ctrl+Shift+A added one address.
  EXPECT_EQ(BrowserStub::Addresses().size(), 1u);
}

TEST_F(EditorTest, TheKeyboardAloneChoosesTheHotkey) {
  const HWND editor = startAtTheFirstStart();
  ASSERT_TRUE(editor);
  const HWND ctrl = EditorControl(editor, L"Button", L"Ctrl");
  const HWND shift = EditorControl(editor, L"Button", L"Shift");
  const HWND group = KeyButtonGroupOf(editor);
  ASSERT_TRUE(ctrl && shift && group);
  EXPECT_EQ(FocusedControl(editor), EditorControl(editor, L"Button", L"Alt")) << "the focus starts on the first box";

  // Tab to Ctrl and check it, Tab to Shift and check it, Tab past WinKey
  // into the key buttons, down from F1 to 1 and to A, and Space presses A.
  const auto focusReaches = [&](HWND control) { return WaitUntil([&] { return FocusedControl(editor) == control; }); };
  PressKeys({VK_TAB});
  ASSERT_TRUE(focusReaches(ctrl));
  PressKeys({VK_SPACE});
  ASSERT_TRUE(WaitUntil([&] { return IsChecked(ctrl); }));
  PressKeys({VK_TAB});
  ASSERT_TRUE(focusReaches(shift));
  PressKeys({VK_SPACE});
  ASSERT_TRUE(WaitUntil([&] { return IsChecked(shift); }));
  // Two presses, since WinKey lies between Shift and the key buttons; only the end of the way is
  // checked.
  PressKeys({VK_TAB});
  PressKeys({VK_TAB});
  ASSERT_TRUE(focusReaches(group));
  PressKeys({VK_DOWN});
  PressKeys({VK_DOWN});
  PressKeys({VK_SPACE});
  ASSERT_TRUE(keyPressed(editor, kButtonA));
  // The focus is still on the key buttons, so this also shows that Enter works as Ok without the
  // focus being moved there.
  PressKeys({VK_RETURN});  // Ok

  ASSERT_TRUE(editorClosedAndHostBack());
  EXPECT_EQ(ReadFile(SettingsFile()), "[General]\r\nHotKey=| XX 65\r\n");
  EXPECT_TRUE(launches({VK_CONTROL, VK_SHIFT, 'A'}));
}

// The three rounds run in one process, so each also shows that the host brought back by the round
// before is fully usable, menu and hotkey included.
TEST_F(EditorTest, SetHotkeyTakesTheHostAwayAndCancelEscapeOrAltF4BringsItBackUnchanged) {
  WriteFile(SettingsFile(), kDefaultSettings);
  hoplark = std::make_unique<HoplarkProcess>();
  ASSERT_TRUE(hoplark->waitUntilReady());

  constexpr const char* kRounds[] = {"the Cancel button", "Escape", "Alt+F4, the system's close"};
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(kRounds[round]);
    // Fetched in each round, because opening the editor ends the host window and closing it makes
    // a new one. The handle is kept since an icon is looked up by its window and number, and
    // hostWindow() gives null while the editor is open.
    const HWND oldHost = hoplark->hostWindow();
    ASSERT_TRUE(ChooseTrayMenuItem(id(), host::MenuCommand::SetHotkey));
    const HWND editor = WaitForEditorAtRest(id());
    ASSERT_TRUE(editor);
    // Waits for the host to go before looking at the icon and the hotkey, which may still be there
    // while it is closing.
    ASSERT_TRUE(WaitUntil([&] { return hoplark->hostWindow() == nullptr; }));
    EXPECT_FALSE(TrayIconPresent(oldHost, kTrayIconId));
    EXPECT_TRUE(CanRegisterHotkey(MOD_CONTROL, '1'));
    EXPECT_FALSE(launchesWithin({VK_CONTROL, '1'}, kNoLaunchWait));
    EXPECT_TRUE(IsChecked(EditorControl(editor, L"Button", L"Ctrl"))) << "the editor shows the stored value";
    // A changed choice, so that a close that saved would show.
    const HWND alt = EditorControl(editor, L"Button", L"Alt");
    click(alt);
    ASSERT_TRUE(WaitUntil([&] { return IsChecked(alt); }));

    if (round == 0) {
      click(EditorControl(editor, L"Button", L"&Cancel"));
    } else if (round == 1) {
      PressKeys({VK_ESCAPE});
    } else {
      PressKeys({VK_MENU, VK_F4});
    }
    ASSERT_TRUE(editorClosedAndHostBack());
    EXPECT_TRUE(TrayIconPresent(hoplark->hostWindow(), kTrayIconId));
    EXPECT_TRUE(launches({VK_CONTROL, '1'}));
    // A close that saved would have put the checked Alt into the value, so the file must match the
    // text written at the start to the byte.
    EXPECT_EQ(ReadFile(SettingsFile()), kDefaultSettings);
  }
  EXPECT_TRUE(hoplark->running());
}

// Only the key is changed. The Ctrl box keeps the state loaded from the file, so the saved value
// goes from "| X  49" to "| X  50", 50 being the code of "2".
TEST_F(EditorTest, OkAfterSetHotkeySavesAndRegistersTheNewHotkey) {
  const HWND editor = openEditorFromTheTray();
  ASSERT_TRUE(editor);
  const auto keys = AccessibleChildrenOf(KeyButtonGroupOf(editor));
  ASSERT_TRUE(keys && keys->size() == kKeyButtonCount);
  ClickAt(CentreOf((*keys)[kButton2].screenBounds), false);
  ASSERT_TRUE(keyPressed(editor, kButton2));
  PressKeys({VK_RETURN});

  ASSERT_TRUE(editorClosedAndHostBack());
  EXPECT_EQ(ReadFile(SettingsFile()), "[General]\r\nHotKey=| X  50\r\n");
  EXPECT_TRUE(TrayIconPresent(hoplark->hostWindow(), kTrayIconId));
  EXPECT_TRUE(CanRegisterHotkey(MOD_CONTROL, '1'));
  EXPECT_TRUE(launches({VK_CONTROL, '2'}));
}

// Tries both incomplete choices in one editor: first Ctrl without a key, then A without a
// modifier. Each must bring its own message, leave the editor open and write no file.
TEST_F(EditorTest, OkWithoutAKeyOrWithoutAModifierIsRefusedAndCancelSavesNothing) {
  HWND editor = startAtTheFirstStart();
  ASSERT_TRUE(editor);
  const HWND ctrl = EditorControl(editor, L"Button", L"Ctrl");
  ASSERT_TRUE(ctrl);
  click(ctrl);
  ASSERT_TRUE(WaitUntil([&] { return IsChecked(ctrl); }));
  PressKeys({VK_MENU, 'O'});  // Ok by its access key
  auto box = waitForBox(id(), L"INCOMPLETE HOTKEY");
  ASSERT_TRUE(box);
  EXPECT_EQ(box->text, L"One of the keys (F1 to F12, 0 to 9, or A to Z) must be selected");
  PressDialogButton(box->window, IDOK);
  // The box must be gone before the editor is used again, and before the second refusal is awaited
  // under the same title, or the old box could be taken for the new one.
  ASSERT_TRUE(WaitUntil([&] { return !FindMessageBox(id(), L"INCOMPLETE HOTKEY"); }));
  EXPECT_FALSE(NoEditorShown(id()));

  // A second click takes the check off again, so that A is the only thing chosen in the next
  // attempt.
  click(ctrl);
  ASSERT_TRUE(WaitUntil([&] { return !IsChecked(ctrl); }));
  const auto keys = AccessibleChildrenOf(KeyButtonGroupOf(editor));
  ASSERT_TRUE(keys && keys->size() == kKeyButtonCount);
  ClickAt(CentreOf((*keys)[kButtonA].screenBounds), false);
  ASSERT_TRUE(keyPressed(editor, kButtonA));
  click(EditorControl(editor, L"Button", L"&Ok"));
  box = waitForBox(id(), L"INCOMPLETE HOTKEY");
  ASSERT_TRUE(box);
  EXPECT_EQ(box->text, L"At least one of the system keys (Alt, Ctrl, Shift, and/or WinKey) must be selected");
  PressDialogButton(box->window, IDOK);
  ASSERT_TRUE(WaitUntil([&] { return !FindMessageBox(id(), L"INCOMPLETE HOTKEY"); }));
  EXPECT_FALSE(NoEditorShown(id()));
  EXPECT_FALSE(std::filesystem::exists(SettingsFile()));

  PressKeys({VK_MENU, 'C'});  // Cancel by its access key
  ASSERT_TRUE(editorClosedAndHostBack());
  EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
  EXPECT_TRUE(launches({VK_CONTROL, '1'})) << "the default hotkey";

  // Dropped before the new start, because the assignment in startAtTheFirstStart creates the new
  // process object before it destroys the old one, and two would exist side by side.
  hoplark.reset();
  editor = startAtTheFirstStart();
  EXPECT_TRUE(editor) << "the next start asks again";
  PressKeys({VK_ESCAPE});
  EXPECT_TRUE(editorClosedAndHostBack());
}

TEST_F(EditorTest, ScreenReadersSeeEveryKeyButtonWithItsNameAndState) {
  const HWND editor = openEditorFromTheTray();
  ASSERT_TRUE(editor);
  const auto keys = AccessibleChildrenOf(KeyButtonGroupOf(editor));
  ASSERT_TRUE(keys);
  ASSERT_EQ(keys->size(), kKeyButtonCount);
  EXPECT_EQ((*keys)[0].name, L"F1");
  EXPECT_EQ((*keys)[kButton1].name, L"1");
  EXPECT_EQ((*keys)[kButtonA].name, L"A");
  EXPECT_EQ((*keys)[47].name, L"Z");
  for (std::size_t i = 0; i < keys->size(); ++i) {
    EXPECT_EQ((*keys)[i].role, ROLE_SYSTEM_RADIOBUTTON) << i;
    // Compares every button with its expected state, so both a "1" that isn't reported as down and
    // a second button reported as down fail.
    EXPECT_EQ((*keys)[i].checked, i == kButton1) << "on the default value only \"1\" is down, not " << i;
  }
  PressKeys({VK_ESCAPE});
  EXPECT_TRUE(editorClosedAndHostBack());
}

// The editor's client area and its controls (relative to the client area)
// in pixels.
struct EditorLayout {
  SIZE outer{};
  SIZE client{};
  // In the order in which ChildWindows lists them. The DPI test compares two layouts position by
  // position, so it counts on the same order in both.
  std::vector<RECT> controls;
};

EditorLayout LayoutOf(HWND editor) {
  const RECT outer = ScreenRectOf(editor);
  const RECT client = ClientScreenRect(editor);
  EditorLayout layout{{outer.right - outer.left, outer.bottom - outer.top},
                      {client.right - client.left, client.bottom - client.top},
                      {}};
  for (const HWND control : ChildWindows(editor)) {
    RECT place = ScreenRectOf(control);
    // Moves the rectangle from screen to client coordinates, so that the window's place on the
    // desktop drops out: a control at 113 in a client area that starts at 103 is stored with left
    // 10.
    OffsetRect(&place, -client.left, -client.top);
    layout.controls.push_back(place);
  }
  return layout;
}

TEST_F(EditorTest, At144DpiTheWindowIsOneAndAHalfTimesAsLargeWithNothingCutOff) {
  EditorLayout at96;
  EditorLayout at144;
  // Returns its result through the parameter, because ASSERT macros need a function that returns
  // void. Escape closes the editor without saving, so the next start finds no settings and opens
  // the editor first again.
  const auto measure = [&](EditorLayout& layout) {
    const HWND editor = startAtTheFirstStart();
    ASSERT_TRUE(editor);
    layout = LayoutOf(editor);
    PressKeys({VK_ESCAPE});
    ASSERT_TRUE(editorClosedAndHostBack());
    hoplark.reset();
  };
  measure(at96);
  {
    // Has to live until the second measurement is done, as Hoplark is started inside measure.
    const DpiForNewPrograms dpi(144);
    ASSERT_TRUE(dpi.set());
    InstallFreshProgram();
    measure(at144);
  }
  // A failed ASSERT inside measure leaves only the lambda, so the test stops here before it
  // compares layouts that were never filled.
  ASSERT_FALSE(HasFatalFailure());

  // The factor is 144 / 96. The margin allows for rounding: a width of 301 gives 451.5, and both
  // 451 and 452 pass.
  EXPECT_NEAR(at144.client.cx, 1.5 * at96.client.cx, 1.0);
  EXPECT_NEAR(at144.client.cy, 1.5 * at96.client.cy, 1.0);
  // Around the client area the title bar and border are the system's; Wine
  // draws a 3-pixel border at every DPI, so the outer size grows by 1.5
  // times less a few pixels.
  EXPECT_NEAR(at144.outer.cx, 1.5 * at96.outer.cx, 4.0);
  EXPECT_NEAR(at144.outer.cy, 1.5 * at96.outer.cy, 6.0);
  ASSERT_EQ(at144.controls.size(), at96.controls.size());
  ASSERT_EQ(at96.controls.size(), 8u) << "the description, four check boxes, the key buttons, Ok and Cancel";
  for (std::size_t i = 0; i < at96.controls.size(); ++i) {
    const RECT& small = at96.controls[i];
    const RECT& large = at144.controls[i];
    EXPECT_NEAR(large.left, 1.5 * small.left, 2.0) << "control " << i;
    EXPECT_NEAR(large.top, 1.5 * small.top, 2.0) << "control " << i;
    EXPECT_NEAR(large.right, 1.5 * small.right, 2.0) << "control " << i;
    EXPECT_NEAR(large.bottom, 1.5 * small.bottom, 2.0) << "control " << i;
    for (const EditorLayout* layout : {&at96, &at144}) {
      const RECT& place = layout->controls[i];
      // A rectangle's right and bottom lie one past its last pixel, so a control may end exactly
      // at the client size and still be whole.
      EXPECT_TRUE(place.left >= 0 && place.top >= 0 && place.right <= layout->client.cx &&
                  place.bottom <= layout->client.cy)
          << "control " << i << " is cut off at " << (layout == &at96 ? 96 : 144) << " DPI";
    }
  }
}

// Well darker or lighter than the buttons' grey face (192): the inner edge
// of a 3-D border is the system's dark shadow or its highlight.
bool Dark(COLORREF colour) { return GetRValue(colour) < 140 && GetGValue(colour) < 140 && GetBValue(colour) < 140; }
// All three channels must pass. The face's 192 is neither below 140 nor above 215, so a flat
// button without its edge drawn counts as neither dark nor light.
bool Light(COLORREF colour) { return GetRValue(colour) > 215 && GetGValue(colour) > 215 && GetBValue(colour) > 215; }

// The picture docs/hotkey-editor.png is this test's capture, saved as
// C:\HoplarkTest\hotkey-editor.bmp in the test prefix.
TEST_F(EditorTest, OnTheDefaultValueCtrlIsCheckedAndTheKey1IsDownInTheDesignedColours) {
  const HWND editor = openEditorFromTheTray();
  ASSERT_TRUE(editor);
  const HWND alt = EditorControl(editor, L"Button", L"Alt");
  const HWND ctrl = EditorControl(editor, L"Button", L"Ctrl");
  const HWND description = EditorControl(editor, L"Static", nullptr);
  const auto keys = AccessibleChildrenOf(KeyButtonGroupOf(editor));
  ASSERT_TRUE(alt && ctrl && description && keys && keys->size() == kKeyButtonCount);
  EXPECT_TRUE(IsChecked(ctrl));
  const RECT key1 = (*keys)[kButton1].screenBounds;
  const RECT key2 = (*keys)[kButton2].screenBounds;
  // The label under "1", as high as the button.
  const RECT label1{key1.left, key1.bottom, key1.right, key1.bottom + (key1.bottom - key1.top)};
  const RECT client = ClientScreenRect(editor);
  // A point just inside the top left corner, which has to stay clear of controls for the colour
  // check below.
  const POINT background{client.left + 4, client.top + 4};

  std::unique_ptr<ScreenCapture> picture;
  // Painted once the pixels show the key down and the label drawn.
  WaitUntil([&] {
    // Taken anew at each look. The last capture is kept, so the saved picture and all the checks
    // below show the same moment. The result of the wait is not used: if the time runs out, that
    // capture is still saved and the checks say what is wrong in it.
    picture = std::make_unique<ScreenCapture>(ScreenRectOf(editor));
    return Dark(picture->at({key1.left + 1, key1.top + 1})) && picture->anyPixelIn(label1, RGB(0, 0, 192));
  });
  picture->save(ProgramFolder().parent_path() / L"hotkey-editor.bmp");

  EXPECT_EQ(picture->at(background), RGB(192, 192, 192)) << "the light grey background";
  EXPECT_TRUE(picture->anyPixelIn(ScreenRectOf(alt), RGB(128, 0, 0))) << "the check boxes' dark red text";
  EXPECT_TRUE(picture->anyPixelIn(ScreenRectOf(description), RGB(0, 0, 64))) << "the description's dark blue";
  EXPECT_TRUE(picture->anyPixelIn(label1, RGB(0, 0, 192))) << "the key labels' blue";
  // The inner top left edge: dark on a sunken button, light on a raised one.
  EXPECT_TRUE(Dark(picture->at({key1.left + 1, key1.top + 1}))) << "\"1\" is down";
  // The comparison with "2" shows that the dark edge belongs to the pressed state and isn't how
  // every button is drawn.
  EXPECT_TRUE(Light(picture->at({key2.left + 1, key2.top + 1}))) << "\"2\" is up";

  PressKeys({VK_ESCAPE});
  EXPECT_TRUE(editorClosedAndHostBack());
}

}  // namespace
}  // namespace hoplark::e2e
