#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/win32/toolkit/com_handles.h"
#include "platform/win32/toolkit/gdi_handles.h"
#include "platform/win32/toolkit/handles.h"
#include "platform/win32/controls/key_button_navigation.h"
#include "platform/win32/controls/key_button_painting.h"

namespace hoplark::platform::win32 {

class KeyButtonsAccessible;

// The colours the keys are painted in; by default the design's grey with
// black focus rectangles.
struct KeyButtonColours {
  COLORREF face = kKeyButtonFace;      // a key that is up
  COLORREF ink = RGB(0, 0, 0);         // the focus rectangle on it
  COLORREF downFace = kKeyButtonFace;  // the key that is down
  COLORREF downInk = RGB(0, 0, 0);     // the focus rectangle on it
};

// A group of raised 3-D toggle buttons in one child window, of which at most
// one is down (the hotkey editor's 48 key buttons, `GroupPush3D1`). The
// buttons carry no text: their owner draws the key names beside them, and
// the group tells screen readers each button's name and state.
//
// A press (a click, Space on the focused button, a screen reader's default
// action or setDown) sets that button down, releases the one that was down
// and is reported to the owner, also when the button was down already. The
// group is one Tab stop: the arrow keys move the focus between buttons,
// Space presses the focused one.
class KeyButtonGroup {
 public:
  // Told of every press, after the group has changed: the button's index and
  // its new state (a press always leaves its button down).
  using PressHandler = std::function<void(std::size_t index, bool down)>;
  // Paints what lies beneath the buttons (background, labels), on `dc` in
  // the group's client coordinates, before the buttons are drawn on top.
  using BackgroundPainter = std::function<void(HDC dc, const RECT& clientArea)>;

  struct Creation {
    HWND parent = nullptr;
    int controlId = 0;
    RECT bounds{};                    // the group's window, in the parent's client pixels
    std::vector<std::string> names;   // one per button, UTF-8; what screen readers call it
    std::vector<RECT> buttonBounds;   // one per button, in the group's client pixels
    std::wstring accessibleName;      // the group's own name for screen readers
    PressHandler onPress;
    BackgroundPainter paintBackground;  // optional: without it the area is light grey
  };

  KeyButtonGroup();
  ~KeyButtonGroup();
  KeyButtonGroup(const KeyButtonGroup&) = delete;
  KeyButtonGroup& operator=(const KeyButtonGroup&) = delete;

  // Makes the child window (visible, a Tab stop). False when the window
  // cannot be made, or names and places differ in number.
  bool create(const Creation& creation);
  HWND handle() const { return window_.get(); }

  // Sets button `index` down as a user's press would, and reports it as a
  // press. An index beyond the buttons is ignored.
  void setDown(std::size_t index);
  std::optional<std::size_t> downButton() const { return down_; }

  // Paints the keys in these colours from now on.
  void setColours(const KeyButtonColours& colours);

  // New places for the window and its buttons, for example at a new DPI.
  // Ignored when the number of places is not the number of buttons.
  void place(const RECT& bounds, std::vector<RECT> buttonBounds);

  std::size_t buttonCount() const { return names_.size(); }
  const std::wstring& buttonName(std::size_t index) const { return names_.at(index); }
  std::span<const RECT> buttonBounds() const { return bounds_; }
  const std::wstring& accessibleName() const { return accessibleName_; }

  // The button the keyboard acts on; it carries the focus rectangle while
  // the group has the keyboard focus.
  std::size_t focusedButton() const { return focused_; }
  bool hasKeyboardFocus() const;
  // Moves the keyboard focus to the group and to button `index`.
  void takeFocus(std::size_t index);

 private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT getAccessibleObject(WPARAM wParam, LPARAM lParam);
  void paint();
  void paintContent(HDC dc, const RECT& clientArea);
  void onKeyDown(WPARAM key, LPARAM flags);
  void onButtonDown(POINT point);
  void onMouseMove(POINT point);
  void onButtonUp(POINT point);
  void moveFocus(std::size_t index);
  // A typed letter or digit presses the button of that name; any other
  // character does nothing.
  void pressNamed(wchar_t typed);
  void press(std::size_t index);
  void redrawButton(std::size_t index);
  void notifyAccessibility(DWORD event, std::size_t index) const;
  void windowGone();

  std::vector<std::wstring> names_;
  std::vector<RECT> bounds_;
  std::optional<std::size_t> down_;
  std::size_t focused_ = 0;
  // The button the left mouse button went down on, while it is held.
  std::optional<std::size_t> mouseTarget_;
  bool pointerOnTarget_ = false;
  PressHandler onPress_;
  BackgroundPainter paintBackground_;
  KeyButtonColours colours_;
  UniqueBrush face_;
  UniqueBrush downFace_;
  std::wstring accessibleName_;
  UniqueCom<KeyButtonsAccessible> accessible_;  // made on first request, cut off with the window
  UniqueWindow window_;
};

}  // namespace hoplark::platform::win32
