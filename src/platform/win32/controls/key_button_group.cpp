#include "platform/win32/controls/key_button_group.h"

#include <new>

#include "platform/win32/controls/double_buffer.h"
#include "platform/win32/controls/key_button_accessible.h"
#include "platform/win32/controls/key_button_painting.h"
#include "platform/win32/toolkit/wide_text.h"

#include <oleacc.h>
#include <windowsx.h>

namespace hoplark::platform::win32 {
namespace {

constexpr const wchar_t* kClassName = L"HoplarkKeyButtonGroup";

void RegisterClassOnce(WNDPROC procedure) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW existing{sizeof existing};
  if (GetClassInfoExW(instance, kClassName, &existing)) return;
  WNDCLASSEXW windowClass{sizeof windowClass};
  // No CS_DBLCLKS: a quick second click is a second press, not a double click.
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kClassName;
  RegisterClassExW(&windowClass);
}

// Child ids of the accessible object count the buttons from 1; 0 is the
// group itself.
LONG ChildIdOf(std::size_t index) { return static_cast<LONG>(index + 1); }

bool IsAutoRepeat(LPARAM keyFlags) { return (keyFlags & (LPARAM{1} << 30)) != 0; }

POINT PointOf(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

// The focus rectangle shows once the keyboard is in use in the window
// (WM_UPDATEUISTATE clears UISF_HIDEFOCUS), and always when the user asked
// for keyboard cues to be shown at all times.
bool FocusCuesShown(HWND window) {
  BOOL alwaysShown = FALSE;
  if (SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &alwaysShown, 0) && alwaysShown) return true;
  return (SendMessageW(window, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) == 0;
}

}  // namespace

KeyButtonGroup::KeyButtonGroup() = default;

KeyButtonGroup::~KeyButtonGroup() {
  // Destroyed while the members still stand: its last messages come here.
  if (window_) DestroyWindow(window_.get());
}

bool KeyButtonGroup::create(const Creation& creation) {
  if (window_ || creation.names.empty() || creation.names.size() != creation.buttonBounds.size()) return false;
  names_.clear();
  for (const std::string& name : creation.names) names_.push_back(Widen(name));
  bounds_ = creation.buttonBounds;
  accessibleName_ = creation.accessibleName;
  onPress_ = creation.onPress;
  paintBackground_ = creation.paintBackground;
  setColours(colours_);
  if (focused_ >= names_.size()) focused_ = 0;

  RegisterClassOnce(&KeyButtonGroup::WindowProcedure);
  const RECT& r = creation.bounds;
  const HWND window = CreateWindowExW(
      0, kClassName, accessibleName_.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP, r.left, r.top,
      r.right - r.left, r.bottom - r.top, creation.parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(creation.controlId)), GetModuleHandleW(nullptr), this);
  return window != nullptr;
}

void KeyButtonGroup::setDown(std::size_t index) {
  if (index < names_.size()) press(index);
}

void KeyButtonGroup::setColours(const KeyButtonColours& colours) {
  colours_ = colours;
  face_.reset(CreateSolidBrush(colours.face));
  downFace_.reset(CreateSolidBrush(colours.downFace));
  if (window_) InvalidateRect(window_.get(), nullptr, FALSE);
}

void KeyButtonGroup::place(const RECT& bounds, std::vector<RECT> buttonBounds) {
  if (buttonBounds.size() != names_.size()) return;
  bounds_ = std::move(buttonBounds);
  if (!window_) return;
  SetWindowPos(window_.get(), nullptr, bounds.left, bounds.top, bounds.right - bounds.left,
               bounds.bottom - bounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(window_.get(), nullptr, FALSE);
}

bool KeyButtonGroup::hasKeyboardFocus() const { return window_ && GetFocus() == window_.get(); }

void KeyButtonGroup::takeFocus(std::size_t index) {
  if (index >= names_.size() || !window_) return;
  if (hasKeyboardFocus()) {
    moveFocus(index);
    return;
  }
  // WM_SETFOCUS draws the focus rectangle and tells screen readers which
  // button has it.
  focused_ = index;
  SetFocus(window_.get());
}

LRESULT CALLBACK KeyButtonGroup::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  KeyButtonGroup* self = nullptr;
  if (message == WM_NCCREATE) {
    self = static_cast<KeyButtonGroup*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->window_.reset(window);
  } else {
    self = reinterpret_cast<KeyButtonGroup*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  }
  if (!self) return DefWindowProcW(window, message, wParam, lParam);

  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->windowGone();
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return self->handleMessage(message, wParam, lParam);
}

LRESULT KeyButtonGroup::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND window = window_.get();
  switch (message) {
    case WM_GETDLGCODE:
      // The arrow keys move between the buttons instead of between controls,
      // and typed characters stay here: a dialog would take a plain letter
      // as the access key of another control ("c" for Cancel).
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_CHAR:
      pressNamed(static_cast<wchar_t>(wParam));
      return 0;
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT covers every pixel
    case WM_PAINT:
      paint();
      return 0;
    case WM_PRINTCLIENT: {
      // Drawn into another's device context: window animations, screenshots.
      RECT clientArea{};
      GetClientRect(window, &clientArea);
      paintContent(reinterpret_cast<HDC>(wParam), clientArea);
      return 0;
    }
    case WM_SETFOCUS:
      redrawButton(focused_);
      notifyAccessibility(EVENT_OBJECT_FOCUS, focused_);
      return 0;
    case WM_KILLFOCUS:
      redrawButton(focused_);
      return 0;
    case WM_KEYDOWN:
      onKeyDown(wParam, lParam);
      return 0;
    case WM_LBUTTONDOWN:
      onButtonDown(PointOf(lParam));
      return 0;
    case WM_MOUSEMOVE:
      onMouseMove(PointOf(lParam));
      return 0;
    case WM_LBUTTONUP:
      onButtonUp(PointOf(lParam));
      return 0;
    case WM_CAPTURECHANGED:
      // Another window took the mouse: the held button comes up unpressed.
      if (mouseTarget_ && reinterpret_cast<HWND>(lParam) != window) {
        const std::size_t target = *mouseTarget_;
        mouseTarget_.reset();
        redrawButton(target);
      }
      return 0;
    case WM_ENABLE:
    case WM_UPDATEUISTATE:
      InvalidateRect(window, nullptr, FALSE);
      break;
    case WM_GETOBJECT:
      return getAccessibleObject(wParam, lParam);
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT KeyButtonGroup::getAccessibleObject(WPARAM wParam, LPARAM lParam) {
  // lParam carries a 32-bit object id; on 64-bit Windows its upper half is
  // not to be trusted.
  if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT)) {
    return DefWindowProcW(window_.get(), WM_GETOBJECT, wParam, lParam);
  }
  if (!accessible_) accessible_.reset(new (std::nothrow) KeyButtonsAccessible(*this));
  if (!accessible_) return 0;
  return accessible_->resultForRequest(wParam);
}

void KeyButtonGroup::paint() {
  const DoubleBuffer buffer(window_.get());
  if (buffer.dc()) paintContent(buffer.dc(), buffer.clientArea());
}

void KeyButtonGroup::paintContent(HDC dc, const RECT& clientArea) {
  if (paintBackground_) {
    const int saved = SaveDC(dc);
    paintBackground_(dc, clientArea);
    RestoreDC(dc, saved);
  } else {
    FillRect(dc, &clientArea, face_.get());
  }
  const bool showFocus = hasKeyboardFocus() && FocusCuesShown(window_.get());
  for (std::size_t i = 0; i < bounds_.size(); ++i) {
    const bool heldDown = mouseTarget_ == i && pointerOnTarget_;
    // The key that is down may be filled apart (high contrast's highlight),
    // so that more than its edges show it.
    const bool down = down_ == i;
    PaintKeyButton(dc, bounds_[i],
                   {down || heldDown, showFocus && focused_ == i, down ? downFace_.get() : face_.get(),
                    down ? colours_.downFace : colours_.face, down ? colours_.downInk : colours_.ink});
  }
}

void KeyButtonGroup::onKeyDown(WPARAM key, LPARAM flags) {
  std::optional<KeyDirection> direction;
  switch (key) {
    case VK_LEFT:
      direction = KeyDirection::Left;
      break;
    case VK_RIGHT:
      direction = KeyDirection::Right;
      break;
    case VK_UP:
      direction = KeyDirection::Up;
      break;
    case VK_DOWN:
      direction = KeyDirection::Down;
      break;
    case VK_SPACE:
      // Holding Space down presses once.
      if (!IsAutoRepeat(flags)) press(focused_);
      return;
    default:
      return;
  }
  if (const auto next = NeighbourButton(bounds_, focused_, *direction)) moveFocus(*next);
}

void KeyButtonGroup::onButtonDown(POINT point) {
  const auto hit = ButtonAt(bounds_, point);
  if (!hit) {
    SetFocus(window_.get());
    return;
  }
  takeFocus(*hit);
  // Like any button, the press happens when the mouse button comes up over
  // the same key; until then the key shows sunken while the pointer is on it.
  mouseTarget_ = *hit;
  pointerOnTarget_ = true;
  SetCapture(window_.get());
  redrawButton(*hit);
}

void KeyButtonGroup::onMouseMove(POINT point) {
  if (!mouseTarget_) return;
  const bool onTarget = PtInRect(&bounds_[*mouseTarget_], point) != FALSE;
  if (onTarget == pointerOnTarget_) return;
  pointerOnTarget_ = onTarget;
  redrawButton(*mouseTarget_);
}

void KeyButtonGroup::onButtonUp(POINT point) {
  if (!mouseTarget_) return;
  const std::size_t target = *mouseTarget_;
  mouseTarget_.reset();
  if (GetCapture() == window_.get()) ReleaseCapture();
  if (PtInRect(&bounds_[target], point)) {
    press(target);
  } else {
    redrawButton(target);
  }
}

void KeyButtonGroup::moveFocus(std::size_t index) {
  if (index == focused_) return;
  const std::size_t previous = focused_;
  focused_ = index;
  redrawButton(previous);
  redrawButton(index);
  if (hasKeyboardFocus()) notifyAccessibility(EVENT_OBJECT_FOCUS, index);
}

void KeyButtonGroup::pressNamed(wchar_t typed) {
  const wchar_t upper = static_cast<wchar_t>(reinterpret_cast<UINT_PTR>(CharUpperW(reinterpret_cast<LPWSTR>(
      static_cast<UINT_PTR>(typed)))));
  for (std::size_t i = 0; i < names_.size(); ++i) {
    if (names_[i].size() == 1 && names_[i][0] == upper) {
      press(i);
      return;
    }
  }
}

void KeyButtonGroup::press(std::size_t index) {
  const std::optional<std::size_t> previous = down_;
  down_ = index;
  // The keyboard carries on from the key just pressed, also when the owner
  // set it (Tab lands on the chosen key).
  moveFocus(index);
  if (previous != index) {
    if (previous) {
      redrawButton(*previous);
      notifyAccessibility(EVENT_OBJECT_STATECHANGE, *previous);
    }
    notifyAccessibility(EVENT_OBJECT_STATECHANGE, index);
  }
  redrawButton(index);
  if (onPress_) onPress_(index, true);
}

void KeyButtonGroup::redrawButton(std::size_t index) {
  if (!window_ || index >= bounds_.size()) return;
  InvalidateRect(window_.get(), &bounds_[index], FALSE);
}

void KeyButtonGroup::notifyAccessibility(DWORD event, std::size_t index) const {
  if (window_) NotifyWinEvent(event, window_.get(), OBJID_CLIENT, ChildIdOf(index));
}

void KeyButtonGroup::windowGone() {
  // Screen readers may hold the accessible object longer than the window
  // lives: from now on it answers that it is no longer connected.
  if (accessible_) accessible_->disconnect();
  accessible_.reset();
  mouseTarget_.reset();
  (void)window_.release();  // the system destroys it; nothing left to own
}

}  // namespace hoplark::platform::win32
