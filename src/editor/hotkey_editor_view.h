#pragma once

#include <cstddef>

#include "effects/movable_window.h"

namespace hoplark::editor {

// The modifier check boxes ChkAlt, ChkCtrl, ChkShift and ChkWinKey, in the
// order of their flags in a hotkey value.
enum class ModifierBox { Alt, Ctrl, Shift, WinKey };

// The key buttons GroupPush3D1(0 to 47), in the order of the key table.
inline constexpr std::size_t kKeyButtonCount = 48;

// What the hotkey editor's logic asks of its real window. The view forwards
// to the logic a click of a key button (HotkeyEditor::onKeyButtonClick with
// the index and the button's new state), of Ok (onOk) and of Cancel
// (onCancel); it need not forward activation, which the logic runs when it
// shows the window.
class HotkeyEditorView : public effects::MovableWindow {
 public:
  // Makes the window, not yet visible: every box unchecked, no key button
  // down. Positions and sizes read before show() are already its own.
  virtual void create() = 0;
  virtual void destroy() = 0;
  // Shows the window and makes it the active one.
  virtual void show() = 0;

  virtual bool isChecked(ModifierBox box) = 0;
  virtual void setChecked(ModifierBox box, bool checked) = 0;

  // Sets key button `index` (below kKeyButtonCount) down and the one that
  // was down up. It reports no click: the logic counts it as a press itself.
  virtual void setKeyButtonDown(std::size_t index) = 0;

 protected:
  ~HotkeyEditorView() = default;
};

}  // namespace hoplark::editor
