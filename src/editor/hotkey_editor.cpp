#include "editor/hotkey_editor.h"

#include <iterator>
#include <string>
#include <string_view>

#include "effects/center_form.h"
#include "effects/slide.h"
#include "program/data_folder_check.h"
#include "settings/hotkey_value.h"
#include "settings/key_codes.h"
#include "settings/settings_file.h"

namespace hoplark::editor {
namespace {

constexpr std::string_view kIncompleteTitle = "INCOMPLETE HOTKEY";
constexpr std::string_view kNoModifierText =
    "At least one of the system keys (Alt, Ctrl, Shift, and/or WinKey) must be selected";
constexpr std::string_view kNoKeyText =
    "One of the keys (F1 to F12, 0 to 9, or A to Z) must be selected";
constexpr std::string_view kSaveErrorTitle = "ERROR SAVING HOTKEY";

constexpr ModifierBox kBoxes[] = {ModifierBox::Alt, ModifierBox::Ctrl, ModifierBox::Shift,
                                  ModifierBox::WinKey};

}  // namespace

HotkeyEditor::HotkeyEditor(HotkeyEditorPorts ports, host::ProcessValues& values,
                           std::function<void()> loadHost)
    : ports_(ports), values_(values), loadHost_(std::move(loadHost)) {}

void HotkeyEditor::load() {
  if (loaded_) return;
  selectedKey_.clear();
  activated_ = false;
  closing_ = false;
  ports_.view.create();
  loaded_ = true;
  onLoad();
}

void HotkeyEditor::show() {
  load();
  ports_.view.show();
  onActivate();
}

void HotkeyEditor::unload() {
  if (!loaded_) return;
  onUnload();
  ports_.view.destroy();
  loaded_ = false;
}

void HotkeyEditor::onLoad() { effects::CenterForm(ports_.effects.screen, ports_.view); }

void HotkeyEditor::onActivate() {
  if (activated_) return;
  activated_ = true;
  const auto stored = settings::HotkeyChoiceFromValue(values_.gblHotkey);
  const bool flags[] = {stored.alt, stored.ctrl, stored.shift, stored.winKey};
  // A box whose flag is not set is left as it is: unchecked on a new window.
  for (std::size_t i = 0; i < std::size(kBoxes); ++i) {
    if (flags[i]) ports_.view.setChecked(kBoxes[i], true);
  }
  if (const auto button = settings::ButtonOfKeyName(stored.keyName)) {
    ports_.view.setKeyButtonDown(*button);
    onKeyButtonClick(*button, true);
  }
  effects::SlideIn(ports_.effects, values_.gblAppPath, ports_.view, "DOWN");
}

void HotkeyEditor::onKeyButtonClick(std::size_t index, bool /*down*/) {
  // A click that leaves the button up chooses its key all the same.
  if (const auto name = settings::KeyNameOfButton(index)) selectedKey_ = std::string(*name);
}

void HotkeyEditor::onOk() {
  if (closing_) return;  // Ok or Cancel again while the window slides away
  auto& view = ports_.view;
  const settings::HotkeyChoice choice{
      view.isChecked(ModifierBox::Alt), view.isChecked(ModifierBox::Ctrl),
      view.isChecked(ModifierBox::Shift), view.isChecked(ModifierBox::WinKey), selectedKey_};
  // The same rule the host applies to a stored value: what the editor saves
  // is what every account's Hoplark will register.
  const auto built = settings::HostHotkeyFromChoice(choice);
  if (!settings::HasModifier(built)) {
    ports_.messageBoxes.show(kNoModifierText, kIncompleteTitle, platform::kStopOk);
    return;
  }
  if (!settings::HasTableKey(built)) {
    ports_.messageBoxes.show(kNoKeyText, kIncompleteTitle, platform::kStopOk);
    return;
  }
  closing_ = true;
  const std::string hotkey = settings::WithoutMarker(settings::BuildHotkeyValue(choice));
  values_.gblHotkey = hotkey;
  // Of the save's steps only the write can fail with a reason: the host's
  // load, the slide and the close each skip what fails.
  const bool goOn = runSaveStep([&]() -> std::optional<platform::Failure> {
    return host::SettingsWriteFailure(settings::WriteHotkey(ports_.profile, values_.gblDataPath, hotkey));
  });
  if (!goOn) {
    closing_ = false;  // aborted: the window stays for another try
    return;
  }
  // The host registers the new hotkey while the editor is still on the screen.
  loadHost();
  effects::SlideOut(ports_.effects, values_.gblAppPath, view, "LEFT");
  unload();
}

void HotkeyEditor::onCancel() {
  if (closing_) return;
  closing_ = true;
  effects::SlideOut(ports_.effects, values_.gblAppPath, ports_.view, "LEFT");
  unload();
}

void HotkeyEditor::onRescaled() {
  // A window sliding away is the slide's to place.
  if (!loaded_ || closing_) return;
  effects::CenterForm(ports_.effects.screen, ports_.view);
}

void HotkeyEditor::onUnload() { loadHost(); }

void HotkeyEditor::loadHost() {
  if (loadHost_) loadHost_();
}

bool HotkeyEditor::runSaveStep(const std::function<std::optional<platform::Failure>()>& step) {
  while (const auto failure = step()) {
    const int answer = ports_.messageBoxes.show(
        std::to_string(failure->number) + " - " + failure->description, kSaveErrorTitle,
        platform::kExclamationAbortRetryIgnore);
    if (answer == platform::kAnswerRetry) continue;
    // Abort, or a box that could not be shown, ends the save.
    return answer == platform::kAnswerIgnore;
  }
  return true;
}

}  // namespace hoplark::editor
