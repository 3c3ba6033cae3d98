#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "editor/hotkey_editor_view.h"
#include "effects/effect_ports.h"
#include "program/process_values.h"
#include "platform/failure.h"
#include "platform/message_boxes.h"
#include "platform/profile.h"

namespace hoplark::editor {

// The editor's dependencies on the platform.
struct HotkeyEditorPorts {
  HotkeyEditorView& view;
  platform::Profile& profile;
  platform::MessageBoxes& messageBoxes;
  effects::EffectPorts effects;
};

// The hotkey editor window (frmHotKey): the user picks modifiers and a key,
// and Ok stores them in the settings file. Whichever way the editor is left,
// the host window is loaded again (`loadHost`), so that it registers what
// the file holds; loading a loaded host must be harmless. The object
// outlives every opening; each opening starts afresh.
class HotkeyEditor {
 public:
  HotkeyEditor(HotkeyEditorPorts ports, host::ProcessValues& values,
               std::function<void()> loadHost);

  bool isLoaded() const { return loaded_; }

  // Makes the window unless it is there, and centres it.
  void load();
  // Loads it, shows it and runs its activation. Returns when the window has
  // slid in; the window stays open until Ok or Cancel closes it.
  void show();
  // The window goes; its Unload handler loads the host.
  void unload();

  // Events of the window. Activation acts once in each opening: the window
  // that gets the focus back from a message box or another program is not
  // filled anew.
  void onActivate();
  void onKeyButtonClick(std::size_t index, bool down);
  void onOk();
  void onCancel();
  // The window, at rest where the editor put it, was laid out anew for its
  // monitor's new scale and has a new size: it is centred again.
  void onRescaled();

  // The key name of the key button pressed last in this opening; empty
  // when none was.
  const std::string& SelectedKey() const { return selectedKey_; }

 private:
  void onLoad();
  void onUnload();
  void loadHost();
  // Runs a step of the save until it succeeds or the user lets it go. False
  // when the user chose Abort: the save ends there.
  bool runSaveStep(const std::function<std::optional<platform::Failure>()>& step);

  HotkeyEditorPorts ports_;
  host::ProcessValues& values_;
  std::function<void()> loadHost_;
  bool loaded_ = false;
  bool activated_ = false;
  // Ok or Cancel has begun to close the window: the slide out handles
  // pending messages, among them a second click.
  bool closing_ = false;
  std::string selectedKey_;
};

}  // namespace hoplark::editor
