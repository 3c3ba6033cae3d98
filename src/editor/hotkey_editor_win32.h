#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include "editor/hotkey_editor_colours.h"
#include "editor/hotkey_editor_view.h"
#include "effects/scale_at_rest.h"
#include "platform/win32/toolkit/gdi_handles.h"
#include "platform/high_contrast.h"
#include "platform/win32/controls/key_button_group.h"
#include "platform/win32/services/win32_high_contrast.h"
#include "platform/win32/windowing/window_base.h"

namespace hoplark::editor {

class HotkeyEditor;

// The hotkey editor's real window: made anew at each opening from the
// design, in pixels for the DPI of the monitor that shows it, and laid out
// again when that DPI changes, except while a slide moves it: then it
// keeps its size and layout, and takes the DPI of the monitor it rests on
// when the slide ends. It forwards the clicks of the key buttons, Ok and
// Cancel to the HotkeyEditor logic; Enter and Escape act as Ok and Cancel,
// and so does a request to close the window from outside.
//
// In high contrast it paints with the system's colours, and it repaints
// when the colours change while it is open.
//
// Its place and size as the window effects see them are the outer
// rectangle, in twips at the screen's DPI (platform/win32/windowing/dpi.h, ScreenDpi).
class HotkeyEditorWin32 final : public HotkeyEditorView, private platform::win32::WindowBase {
 public:
  explicit HotkeyEditorWin32(platform::HighContrast& highContrast = platform::win32::SystemHighContrast());
  ~HotkeyEditorWin32() override;
  void attach(HotkeyEditor& logic) { logic_ = &logic; }
  using WindowBase::handle;

  void create() override;
  void destroy() override;
  void show() override;
  bool isChecked(ModifierBox box) override;
  void setChecked(ModifierBox box, bool checked) override;
  void setKeyButtonDown(std::size_t index) override;

  float left() override;
  float top() override;
  void setLeft(float twips) override;
  void setTop(float twips) override;
  float width() override;
  float height() override;
  void hide() override;
  void motionStarts() override;
  void motionEnds() override;

 private:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void makeControls();
  void makeFonts();
  void applyColourScheme();
  void placeControls();
  SIZE outerSize(UINT dpi) const;
  void paintKeyArea(HDC dc, const RECT& area) const;
  LRESULT colourControl(HDC dc, HWND control) const;
  void onKeyPress(std::size_t index, bool down);
  void onDpiChanged(const RECT& suggested);
  SIZE sizeForDpi(UINT offeredDpi) const;
  UINT dpi() const { return scale_.layoutDpi(); }
  void onActivate(bool active);
  void releaseOpening();
  HWND modifierBox(ModifierBox box) const;
  bool outerRect(RECT& rect) const;

  HotkeyEditor* logic_ = nullptr;
  platform::HighContrast& highContrast_;
  EditorColours colours_;
  HICON icon_;
  platform::win32::UniqueBrush background_;
  // The DPI the window is laid out for: its monitor's, except while a
  // slide moves it.
  effects::ScaleAtRest scale_;
  platform::win32::UniqueFont windowFont_;
  platform::win32::UniqueFont descriptionFont_;
  platform::win32::UniqueFont keyLabelFont_;
  // The controls of the current opening; the window owns them.
  HWND description_ = nullptr;
  std::array<HWND, 4> modifierBoxes_{};
  std::unique_ptr<platform::win32::KeyButtonGroup> keyGroup_;
  HWND ok_ = nullptr;
  HWND cancel_ = nullptr;
  // The control that had the focus when the window was last deactivated.
  HWND lastFocus_ = nullptr;
  // Set while the logic sets a key button down: that is no click to report.
  bool settingKeyDown_ = false;
};

}  // namespace hoplark::editor
