#include "editor/hotkey_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "fakes/data_folder.h"
#include "fakes/fake_editor.h"

namespace hoplark::editor {
namespace {

using Calls = std::vector<std::string>;
using Boxes = std::array<bool, 4>;  // Alt, Ctrl, Shift, WinKey

const std::string kSettingsFile = fakes::kDataPath + "hlk.ini";

class HotkeyEditorTest : public ::testing::Test, protected fakes::FakeEditor {
 protected:
  HotkeyEditorTest() {
    effects.disk.folders.insert(fakes::kDataFolder);
    effects.disk.files["C:\\Hoplark\\message2.wav"] = "RIFF";
    effects.disk.files["C:\\Hoplark\\ClickBg.wav"] = "RIFF";
    values.gblAppPath = "C:\\Hoplark\\";
    values.gblDataPath = fakes::kDataPath;
  }

  // Opens the editor on a stored hotkey and forgets what that logged.
  void openOn(const std::string& hotkey) {
    values.gblHotkey = hotkey;
    editor.show();
    log.calls.clear();
  }
  std::optional<std::string> storedFile() const {
    const auto found = effects.disk.files.find(kSettingsFile);
    if (found == effects.disk.files.end()) return std::nullopt;
    return found->second;
  }
  // The log without the slides' single steps.
  Calls eventsLogged() const {
    Calls events;
    for (const auto& call : log.calls) {
      const bool step = call == "pump" || call.starts_with("left ") || call.starts_with("top ");
      if (!step) events.push_back(call);
    }
    return events;
  }

  host::ProcessValues values;
  int hostLoads = 0;
  HotkeyEditor editor{ports(), values, [this] {
                        ++hostLoads;
                        log.add("load host");
                      }};
};

TEST_F(HotkeyEditorTest, ShowCentresTheWindowFillsItThenSlidesItInFromAbove) {
  values.gblHotkey = " X  49";
  editor.show();
  ASSERT_GE(log.calls.size(), 8u);
  EXPECT_EQ(Calls(log.calls.begin(), log.calls.begin() + 8),
            (Calls{"create", "left 3172.5", "top 2242.5", "show", "check Ctrl", "button 12",
                   "top -6315", "top -6315"}));
  EXPECT_EQ(Calls(log.calls.end() - 3, log.calls.end()),
            (Calls{"top 2242", "play C:\\Hoplark\\ClickBg.wav", "pump"}));  // the saved top, rounded
  EXPECT_EQ(editor.SelectedKey(), "1");
  EXPECT_TRUE(editor.isLoaded());
  EXPECT_EQ(hostLoads, 0);
}

// The monitor's scale went from 100 % to 150 % while the editor rested in
// the middle: the screen and the window are larger in twips at the old
// screen DPI, and the system's suggestion kept the old corner.
TEST_F(HotkeyEditorTest, AfterAChangeOfScaleAtRestTheWindowIsCentredAgainAtItsNewSize) {
  openOn(" X  49");
  effects.screen.width = 21600;
  effects.screen.height = 16200;
  view.widthTwips = 8055 * 1.5f;
  view.heightTwips = 6315 * 1.5f;
  editor.onRescaled();
  EXPECT_EQ(log.calls, (Calls{"left 4758.75", "top 3363.75"}));

  // Sliding away after Cancel, the window is the slide's to place.
  effects.pump.onPump = [this] { editor.onRescaled(); };
  view.lefts.clear();
  editor.onCancel();
  effects.pump.onPump = nullptr;
  // The slide starts where the window rests (and puts it back there, rounded,
  // once it is hidden): a centring between its steps would set the centred
  // place again.
  ASSERT_GE(view.lefts.size(), 2u);
  EXPECT_EQ(view.lefts.front(), 4758.75f);
  for (std::size_t step = 1; step < view.lefts.size(); ++step) {
    EXPECT_NE(view.lefts[step], 4758.75f) << "centred again during the slide out, at step " << step;
  }
}

TEST_F(HotkeyEditorTest, ActivationShowsTheStoredHotkeyAsTheEditorReadsIt) {
  struct Case {
    const char* hotkey;
    Boxes checked;
    std::optional<std::size_t> buttonDown;
    const char* selectedKey;
  };
  const std::vector<Case> cases{
      {" X  49", {false, true, false, false}, 12, "1"},  // the default: Ctrl+1
      {" x  49", {false, false, false, false}, 12, "1"},  // a small "x" checks nothing
      {" X  112", {false, true, false, false}, std::nullopt, ""},  // F1 in decimal names no button
      {" X  &h70", {false, true, false, false}, std::nullopt, ""},
      {"", {false, false, false, false}, std::nullopt, ""},  // the first start
      {"XXXX&H7B", {true, true, true, true}, 11, "F12"},
      {" XX 65", {false, true, true, false}, 22, "A"},
      {"   X48", {false, false, false, true}, 21, "0"},
      {"X   70", {true, false, false, false}, 27, "F"},  // decimal 70 is the letter F
      {" X   49 ", {false, true, false, false}, 12, "1"},  // blanks around the code
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hotkey);
    fakes::FakeEditor other;
    values.gblHotkey = c.hotkey;
    HotkeyEditor fresh{other.ports(), values, {}};
    fresh.show();
    EXPECT_EQ(other.view.checked, c.checked);
    EXPECT_EQ(other.view.buttonDown, c.buttonDown);
    EXPECT_EQ(fresh.SelectedKey(), c.selectedKey);
  }
}

TEST_F(HotkeyEditorTest, ActivationActsOncePerOpeningAndEachOpeningStartsAfresh) {
  openOn(" X  49");
  editor.onKeyButtonClick(30, true);
  editor.onActivate();  // back from a message box: the user's choice stays
  EXPECT_TRUE(log.calls.empty());
  EXPECT_EQ(editor.SelectedKey(), "I");

  editor.onCancel();
  values.gblHotkey = "";
  editor.show();
  EXPECT_EQ(editor.SelectedKey(), "");
  EXPECT_EQ(view.checked, (Boxes{false, false, false, false}));
  EXPECT_EQ(view.buttonDown, std::nullopt);
}

TEST_F(HotkeyEditorTest, AKeyButtonClickChoosesTheKeyOfItsIndexWhateverItsState) {
  openOn("");
  const std::vector<std::pair<std::size_t, const char*>> buttons{
      {0, "F1"}, {9, "F10"}, {11, "F12"}, {12, "1"}, {20, "9"}, {21, "0"},
      {22, "A"}, {34, "M"}, {35, "N"}, {47, "Z"},
  };
  for (const auto& [index, name] : buttons) {
    editor.onKeyButtonClick(index, true);
    EXPECT_EQ(editor.SelectedKey(), name) << "button " << index;
  }
  editor.onKeyButtonClick(4, false);  // a click that leaves the button up
  EXPECT_EQ(editor.SelectedKey(), "F5");
  editor.onKeyButtonClick(48, true);  // no such button
  EXPECT_EQ(editor.SelectedKey(), "F5");
}

TEST_F(HotkeyEditorTest, OkWithoutAModifierIsRefusedAndNothingChanges) {
  openOn("    49");
  editor.onOk();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text,
            "At least one of the system keys (Alt, Ctrl, Shift, and/or WinKey) must be selected");
  EXPECT_EQ(boxes.shown[0].title, "INCOMPLETE HOTKEY");
  EXPECT_EQ(boxes.shown[0].style, 16u);
  EXPECT_TRUE(profile.writes.empty());
  EXPECT_EQ(values.gblHotkey, "    49");
  EXPECT_TRUE(log.calls.empty());  // no host, no slide: the window stays as it is
  EXPECT_TRUE(editor.isLoaded());
}

TEST_F(HotkeyEditorTest, OkWithoutAKeyIsRefusedTheSameWay) {
  for (const char* stored : {" X  112", ""}) {
    SCOPED_TRACE(stored);
    boxes.shown.clear();
    editor.unload();
    openOn(stored);
    view.tick(ModifierBox::Ctrl);
    editor.onOk();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "One of the keys (F1 to F12, 0 to 9, or A to Z) must be selected");
    EXPECT_EQ(boxes.shown[0].title, "INCOMPLETE HOTKEY");
    EXPECT_EQ(boxes.shown[0].style, 16u);
    EXPECT_TRUE(profile.writes.empty());
    EXPECT_EQ(values.gblHotkey, stored);
    EXPECT_TRUE(log.calls.empty());
  }
}

TEST_F(HotkeyEditorTest, OkWritesTheChoiceLoadsTheHostThenSlidesOutAndCloses) {
  openOn(" X  49");
  view.tick(ModifierBox::Alt);
  editor.onKeyButtonClick(4, true);  // F5
  editor.onOk();

  EXPECT_EQ(storedFile(), "[General]\r\nHotKey=|XX  &H74\r\n");
  ASSERT_EQ(profile.writes.size(), 1u);
  EXPECT_EQ(profile.writes[0].section, "General");
  EXPECT_EQ(profile.writes[0].key, "HotKey");
  EXPECT_EQ(profile.writes[0].file, kSettingsFile);
  EXPECT_EQ(values.gblHotkey, "XX  &H74");
  // The host registers the new hotkey while the editor is still on the
  // screen; the Unload handler's second load finds it loaded.
  EXPECT_EQ(eventsLogged(), (Calls{"load host", "play C:\\Hoplark\\message2.wav", "hide",
                                   "load host", "destroy"}));
  EXPECT_EQ(view.lefts.front(), 3172.5f);  // slid out to the left from where it stood
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_FALSE(editor.isLoaded());
}

TEST_F(HotkeyEditorTest, OkWritesTheFlagsInOrderAndTheKeyCodeOfTheChosenKey) {
  struct Case {
    const char* stored;
    std::vector<ModifierBox> ticked;
    std::optional<std::size_t> clicked;
    const char* written;
  };
  const std::vector<Case> cases{
      {" X  49", {}, std::nullopt, "| X  49"},                      // unchanged: the default again
      {" x  49", {ModifierBox::Shift}, std::nullopt, "|  X 49"},    // the small "x" becomes a blank
      {"", {ModifierBox::WinKey}, 47, "|   X90"},                   // first start: WinKey+Z
      {" X  49", {ModifierBox::Shift}, 22, "| XX 65"},              // Ctrl+Shift+A
      {"X   &H7B", {}, 0, "|X   &H70"},                             // Alt+F1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    openOn(c.stored);
    for (const auto box : c.ticked) view.tick(box);
    if (c.clicked) editor.onKeyButtonClick(*c.clicked, true);
    editor.onOk();
    EXPECT_EQ(storedFile(), "[General]\r\nHotKey=" + std::string(c.written) + "\r\n");
    EXPECT_EQ(values.gblHotkey, std::string(c.written).substr(1));
    EXPECT_FALSE(editor.isLoaded());
  }
}

TEST_F(HotkeyEditorTest, AFailedWriteAsksAbortRetryOrIgnore) {
  struct Case {
    const char* answered;
    std::vector<int> answers;  // one per failed write
    std::size_t writes;
    bool fileWritten, closed;
  };
  const std::vector<Case> cases{
      {"Abort", {3}, 1, false, false},
      {"Retry", {4}, 2, true, true},
      {"Retry, Retry, Abort", {4, 4, 3}, 3, false, false},
      {"Ignore", {5}, 1, false, true},
      {"Retry, Ignore", {4, 5}, 2, false, true},
      {"no answer (the box failed)", {0}, 1, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answered);
    fakes::FakeEditor other;
    other.effects.disk.folders.insert(fakes::kDataFolder);
    int loads = 0;
    values.gblHotkey = " X  49";
    HotkeyEditor fresh{other.ports(), values, [&] { ++loads; }};
    fresh.show();
    other.view.tick(ModifierBox::Alt);
    for (std::size_t i = 0; i < c.answers.size(); ++i) {
      other.profile.writeFailures.push_back({5, "Access is denied."});
      other.boxes.answers.push_back(c.answers[i]);
    }
    fresh.onOk();

    ASSERT_EQ(other.boxes.shown.size(), c.answers.size());
    for (const auto& shown : other.boxes.shown) {
      EXPECT_EQ(shown.text, "5 - Access is denied.");
      EXPECT_EQ(shown.title, "ERROR SAVING HOTKEY");
      EXPECT_EQ(shown.style, 306u);
    }
    EXPECT_EQ(other.profile.writes.size(), c.writes);
    EXPECT_EQ(other.effects.disk.hasFile(kSettingsFile), c.fileWritten);
    EXPECT_EQ(values.gblHotkey, "XX  49");  // the step before the write stays done
    EXPECT_EQ(fresh.isLoaded(), !c.closed);
    EXPECT_EQ(other.view.exists, !c.closed);
    EXPECT_EQ(loads, c.closed ? 2 : 0);
  }
}

TEST_F(HotkeyEditorTest, ALinkInTheDataFoldersPlaceIsNeverWrittenThroughAndIsReportedAsAFailedWrite) {
  // Replaced after start-up, so only the write itself, with the folder held,
  // sees it.
  effects.disk.folders.erase("C:\\ProgramData\\Hoplark");
  effects.disk.links.insert("C:\\ProgramData\\Hoplark");
  openOn(" X  49");
  view.tick(ModifierBox::Alt);
  // Retry once the administrator has put the folder back: then it is written.
  boxes.answers.push_back(4);
  boxes.onShow = [&] {
    effects.disk.links.clear();
    effects.disk.folders.insert("C:\\ProgramData\\Hoplark");
  };
  editor.onOk();

  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text,
            "4395 - Hoplark's data folder is a link or a file, not a folder: Hoplark does not write through it.");
  EXPECT_EQ(boxes.shown[0].title, "ERROR SAVING HOTKEY");
  EXPECT_EQ(profile.writes.size(), 2u);  // the refused one and the retry's
  EXPECT_EQ(storedFile(), "[General]\r\nHotKey=|XX  49\r\n");
}

TEST_F(HotkeyEditorTest, AfterAbortTheWindowStaysUsableAndTheSystemsReasonIsShown) {
  effects.disk.folders.clear();  // the data folder has gone
  openOn(" X  49");
  boxes.answers = {3};
  editor.onOk();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "3 - The system cannot find the path specified.");
  EXPECT_TRUE(log.calls.empty());

  effects.disk.folders.insert(fakes::kDataFolder);
  editor.onOk();
  EXPECT_EQ(storedFile(), "[General]\r\nHotKey=| X  49\r\n");
  EXPECT_FALSE(editor.isLoaded());
}

TEST_F(HotkeyEditorTest, CancelSlidesOutClosesAndBringsTheHostBackWritingNothing) {
  openOn("");  // the first start: the host then registers the default
  editor.onCancel();
  EXPECT_EQ(eventsLogged(), (Calls{"play C:\\Hoplark\\message2.wav", "hide", "load host", "destroy"}));
  EXPECT_EQ(view.lefts.front(), 3172.5f);
  EXPECT_LT(view.lefts[view.lefts.size() - 2], 0.0f);  // the last step, before the put-back
  EXPECT_TRUE(profile.writes.empty());
  EXPECT_FALSE(editor.isLoaded());
  EXPECT_EQ(hostLoads, 1);
}

TEST_F(HotkeyEditorTest, ASecondOkOrCancelWhileTheWindowSlidesAwayDoesNothing) {
  // Enter, then Escape or a second click, handled during the slide out.
  for (const bool okFirst : {true, false}) {
    SCOPED_TRACE(okFirst ? "Ok first" : "Cancel first");
    openOn(" X  49");
    effects.pump.onPump = [this] {
      editor.onCancel();
      editor.onOk();
    };
    if (okFirst) {
      editor.onOk();
    } else {
      editor.onCancel();
    }
    effects.pump.onPump = nullptr;
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "destroy"), 1);
    EXPECT_EQ(profile.writes.size(), okFirst ? 1u : 0u);
    EXPECT_FALSE(editor.isLoaded());
    profile.writes.clear();
  }
}

TEST_F(HotkeyEditorTest, UnloadLoadsTheHostOncePerOpening) {
  editor.unload();  // nothing to unload
  EXPECT_EQ(hostLoads, 0);
  openOn(" X  49");
  editor.unload();
  editor.unload();
  EXPECT_EQ(log.calls, (Calls{"load host", "destroy"}));
  EXPECT_EQ(hostLoads, 1);
}

}  // namespace
}  // namespace hoplark::editor
