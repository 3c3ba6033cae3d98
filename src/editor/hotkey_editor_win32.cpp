#include "editor/hotkey_editor_win32.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "editor/hotkey_editor.h"
#include "editor/hotkey_editor_design.h"
#include "hoplark_shared_names.h"
#include "platform/win32/windowing/background_fill.h"
#include "platform/win32/windowing/app_messages.h"
#include "platform/win32/windowing/dpi.h"
#include "platform/win32/resources/resource_ids.h"
#include "platform/win32/windowing/scheme_colours.h"
#include "platform/win32/controls/three_d_frame.h"
#include "platform/win32/toolkit/wide_text.h"
#include "platform/win32/windowing/window_theme.h"
#include "settings/key_codes.h"


namespace hoplark::editor {
namespace {

using namespace platform::win32;

constexpr const wchar_t* kClassName = shared::kEditorWindowClassW;
// A fixed single border and a title bar without a control box: no system
// menu, no close box, no minimise or maximise box.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
// Tab and the arrow keys move among the controls.
constexpr DWORD kExtendedStyle = WS_EX_CONTROLPARENT;
// How far in from the 3-D frame's left edge its caption starts, in twips.
constexpr int kFrameCaptionIndent = 90;
// What screen readers call the group of key buttons.
constexpr const wchar_t* kKeyGroupName = L"Key";

// `place` in pixels at `dpi`, for a parent whose origin lies `originLeft`,
// `originTop` twips into the window's client area. Each edge is rounded on
// its own, so that the controls keep their distances.
RECT Pixels(const TwipsRect& place, UINT dpi, int originLeft = 0, int originTop = 0) {
  return {TwipsToPixels(originLeft + place.left, dpi), TwipsToPixels(originTop + place.top, dpi),
          TwipsToPixels(originLeft + place.right(), dpi), TwipsToPixels(originTop + place.bottom(), dpi)};
}

std::vector<RECT> KeyButtonPixels(UINT dpi) {
  std::vector<RECT> places;
  for (std::size_t i = 0; i < kKeyButtonCount; ++i) places.push_back(Pixels(KeyButtonPlace(i), dpi));
  return places;
}

UniqueFont MakeFont(const TextFont& font, UINT dpi) {
  const std::wstring face = Widen(font.faceName);
  return CreateFontForDpi({face.c_str(), font.points, font.bold ? FW_BOLD : FW_NORMAL}, dpi);
}

HWND MakeControl(HWND parent, const wchar_t* className, std::string_view text, DWORD style, int id) {
  return CreateWindowExW(0, className, Widen(text).c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

void MoveControl(HWND control, const RECT& place) {
  if (!control) return;
  SetWindowPos(control, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetFont(HWND control, HFONT font) {
  if (control) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

}  // namespace

HotkeyEditorWin32::HotkeyEditorWin32(platform::HighContrast& highContrast)
    : highContrast_(highContrast),
      colours_(ChooseEditorColours(false)),
      icon_(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_HOPLARK))),
      background_(CreateSolidBrush(ColourRef(colours_.background))) {}

// The window goes before the fonts and brush its controls still use.
HotkeyEditorWin32::~HotkeyEditorWin32() { destroy(); }

void HotkeyEditorWin32::create() {
  if (handle()) return;
  const std::wstring caption = Widen(kEditorCaption);
  if (!createWindow({kClassName, caption.c_str(), kStyle, kExtendedStyle, RECT{}, icon_})) return;
  // Made on the primary monitor, hidden; centring keeps it there.
  scale_.reset(DpiOfWindow(handle()));
  makeControls();
  makeFonts();
  placeControls();
  applyColourScheme();
  const SIZE size = outerSize(dpi());
  SetWindowPos(handle(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void HotkeyEditorWin32::makeControls() {
  const HWND window = handle();
  // Made in the order of the Tab key: the check boxes, the key buttons, Ok
  // and Cancel. The description comes first, since it takes no focus. Each
  // WS_GROUP starts a group within which the arrow keys move.
  description_ = MakeControl(window, L"STATIC", kDescriptionText, SS_LEFT | SS_NOPREFIX, kEditorDescriptionId);
  for (std::size_t i = 0; i < kModifierBoxes.size(); ++i) {
    const DWORD group = i == 0 ? WS_GROUP : 0;
    modifierBoxes_[i] = MakeControl(window, L"BUTTON", kModifierBoxes[i].text, WS_TABSTOP | group | BS_AUTOCHECKBOX,
                                    kEditorFirstModifierBoxId + static_cast<int>(i));
    // A themed check box draws its text in the theme's colour, whatever
    // WM_CTLCOLORSTATIC says; without a theme it takes the design's dark red.
    if (modifierBoxes_[i]) RemoveTheme(modifierBoxes_[i]);
  }

  keyGroup_ = std::make_unique<KeyButtonGroup>();
  KeyButtonGroup::Creation creation;
  creation.parent = window;
  creation.controlId = kEditorKeyGroupId;
  for (const auto& key : settings::KeyTable()) creation.names.emplace_back(key.name);
  creation.buttonBounds.assign(creation.names.size(), RECT{});  // placed with the other controls
  creation.accessibleName = kKeyGroupName;
  creation.onPress = [this](std::size_t index, bool down) { onKeyPress(index, down); };
  creation.paintBackground = [this](HDC dc, const RECT& area) { paintKeyArea(dc, area); };
  if (keyGroup_->create(creation)) {
    const HWND group = keyGroup_->handle();
    SetWindowLongPtrW(group, GWL_STYLE, GetWindowLongPtrW(group, GWL_STYLE) | WS_GROUP);
  }

  ok_ = MakeControl(window, L"BUTTON", kOkButton.text, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, IDOK);
  cancel_ = MakeControl(window, L"BUTTON", kCancelButton.text, WS_TABSTOP | BS_PUSHBUTTON, IDCANCEL);
}

void HotkeyEditorWin32::makeFonts() {
  // The controls take the new fonts before the old ones are deleted.
  UniqueFont windowFont = MakeFont(kEditorFont, dpi());
  UniqueFont descriptionFont = MakeFont(kDescriptionFont, dpi());
  UniqueFont keyLabelFont = MakeFont(kKeyLabelFont, dpi());
  for (const HWND control : modifierBoxes_) SetFont(control, windowFont.get());
  SetFont(ok_, windowFont.get());
  SetFont(cancel_, windowFont.get());
  SetFont(description_, descriptionFont.get());
  windowFont_ = std::move(windowFont);
  descriptionFont_ = std::move(descriptionFont);
  keyLabelFont_ = std::move(keyLabelFont);
  if (keyGroup_ && keyGroup_->handle()) InvalidateRect(keyGroup_->handle(), nullptr, FALSE);
}

void HotkeyEditorWin32::placeControls() {
  MoveControl(description_, Pixels(kDescriptionPlace, dpi()));
  for (std::size_t i = 0; i < kModifierBoxes.size(); ++i) {
    MoveControl(modifierBoxes_[i], Pixels(kModifierBoxes[i].place, dpi(), kFrame1.left, kFrame1.top));
  }
  if (keyGroup_) keyGroup_->place(Pixels(kFrame3D1, dpi()), KeyButtonPixels(dpi()));
  MoveControl(ok_, Pixels(kOkButton.place, dpi()));
  MoveControl(cancel_, Pixels(kCancelButton.place, dpi()));
}

// The design's colours or, in high contrast, the system's as they are now.
void HotkeyEditorWin32::applyColourScheme() {
  colours_ = ChooseEditorColours(highContrast_.isOn());
  background_.reset(CreateSolidBrush(ColourRef(colours_.background)));
  if (keyGroup_) {
    keyGroup_->setColours({ColourRef(colours_.keyFace), ColourRef(colours_.keyInk), ColourRef(colours_.downKeyFace),
                           ColourRef(colours_.downKeyInk)});
  }
  if (handle()) RedrawWindow(handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

SIZE HotkeyEditorWin32::outerSize(UINT dpi) const {
  const RECT client{0, 0, TwipsToPixels(kEditorClientWidth, dpi), TwipsToPixels(kEditorClientHeight, dpi)};
  const RECT outer = OuterRectForClient(client, kStyle, kExtendedStyle, dpi);
  return {outer.right - outer.left, outer.bottom - outer.top};
}

// Frame3D1 with its caption and the key labels, beneath the key buttons:
// the key group covers the frame.
void HotkeyEditorWin32::paintKeyArea(HDC dc, const RECT& area) const {
  FillRect(dc, &area, background_.get());
  PaintThreeDFrame(dc, area, Widen(kFrame3D1Caption), windowFont_.get(), ColourRef(colours_.background),
                   ColourRef(colours_.frameCaption), TwipsToPixels(kFrameCaptionIndent, dpi()));
  const SelectionScope font(dc, keyLabelFont_.get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ColourRef(colours_.keyLabel));
  const auto keys = settings::KeyTable();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    RECT label = Pixels(KeyLabelPlace(i), dpi());
    const std::wstring name = Widen(keys[i].name);
    // Not clipped: a face wider than the design's at some DPI still shows whole.
    DrawTextW(dc, name.c_str(), static_cast<int>(name.size()), &label,
              DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
  }
}

LRESULT HotkeyEditorWin32::colourControl(HDC dc, HWND control) const {
  if (control == description_) {
    SetTextColor(dc, ColourRef(colours_.description));
    SetBkMode(dc, TRANSPARENT);
  } else {
    for (const HWND box : modifierBoxes_) {
      if (control == box) SetTextColor(dc, ColourRef(colours_.modifierText));
    }
    SetBkColor(dc, ColourRef(colours_.background));
  }
  return reinterpret_cast<LRESULT>(background_.get());
}

void HotkeyEditorWin32::destroy() {
  destroyWindow();
  releaseOpening();
}

void HotkeyEditorWin32::releaseOpening() {
  keyGroup_.reset();
  description_ = nullptr;
  modifierBoxes_.fill(nullptr);
  ok_ = nullptr;
  cancel_ = nullptr;
  lastFocus_ = nullptr;
  windowFont_.reset();
  descriptionFont_.reset();
  keyLabelFont_.reset();
}

void HotkeyEditorWin32::show() {
  if (!handle()) return;
  lastFocus_ = nullptr;  // activation puts the focus on the first check box
  ShowWindow(handle(), SW_SHOW);
  SetForegroundWindow(handle());
  UpdateWindow(handle());
}

HWND HotkeyEditorWin32::modifierBox(ModifierBox box) const {
  for (std::size_t i = 0; i < kModifierBoxes.size(); ++i) {
    if (kModifierBoxes[i].box == box) return modifierBoxes_[i];
  }
  return nullptr;
}

bool HotkeyEditorWin32::isChecked(ModifierBox box) {
  const HWND control = modifierBox(box);
  return control && SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void HotkeyEditorWin32::setChecked(ModifierBox box, bool checked) {
  if (const HWND control = modifierBox(box)) {
    SendMessageW(control, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

void HotkeyEditorWin32::setKeyButtonDown(std::size_t index) {
  if (!keyGroup_) return;
  settingKeyDown_ = true;
  keyGroup_->setDown(index);
  settingKeyDown_ = false;
}

void HotkeyEditorWin32::onKeyPress(std::size_t index, bool down) {
  if (!settingKeyDown_ && logic_) logic_->onKeyButtonClick(index, down);
}

bool HotkeyEditorWin32::outerRect(RECT& rect) const { return handle() && GetWindowRect(handle(), &rect); }

float HotkeyEditorWin32::left() {
  RECT outer{};
  return outerRect(outer) ? PixelsToTwips(outer.left, ScreenDpi()) : 0;
}

float HotkeyEditorWin32::top() {
  RECT outer{};
  return outerRect(outer) ? PixelsToTwips(outer.top, ScreenDpi()) : 0;
}

float HotkeyEditorWin32::width() {
  RECT outer{};
  return outerRect(outer) ? PixelsToTwips(outer.right - outer.left, ScreenDpi()) : 0;
}

float HotkeyEditorWin32::height() {
  RECT outer{};
  return outerRect(outer) ? PixelsToTwips(outer.bottom - outer.top, ScreenDpi()) : 0;
}

void HotkeyEditorWin32::setLeft(float twips) {
  RECT outer{};
  if (!outerRect(outer)) return;
  SetWindowPos(handle(), nullptr, TwipsToPixels(twips, ScreenDpi()), outer.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void HotkeyEditorWin32::setTop(float twips) {
  RECT outer{};
  if (!outerRect(outer)) return;
  SetWindowPos(handle(), nullptr, outer.left, TwipsToPixels(twips, ScreenDpi()), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void HotkeyEditorWin32::hide() {
  if (handle()) ShowWindow(handle(), SW_HIDE);
}

void HotkeyEditorWin32::onActivate(bool active) {
  const HWND window = handle();
  if (!active) {
    const HWND focus = GetFocus();
    if (focus && IsChild(window, focus)) lastFocus_ = focus;
    return;
  }
  // Back from a message box or another program: the focus returns to the
  // control that had it.
  const HWND focus = lastFocus_ && IsChild(window, lastFocus_) ? lastFocus_ : modifierBoxes_[0];
  if (focus) SetFocus(focus);
}

void HotkeyEditorWin32::motionStarts() { scale_.motionStarts(); }

// At rest again: on a monitor of another scale than the layout's, the window
// is laid out anew and sized for it where it stands.
void HotkeyEditorWin32::motionEnds() {
  const auto newDpi = scale_.motionEnds(handle() ? DpiOfWindow(handle()) : dpi());
  if (!newDpi || !handle()) return;
  makeFonts();
  placeControls();
  const SIZE size = outerSize(*newDpi);
  SetWindowPos(handle(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (scale_.centresAfterChange() && logic_) logic_->onRescaled();
}

// While the window moves, the size it has now: the slide carries it on, so
// the system's resize to the new DPI is not taken.
SIZE HotkeyEditorWin32::sizeForDpi(UINT offeredDpi) const {
  if (const auto sized = scale_.dpiToSizeFor(offeredDpi)) return outerSize(*sized);
  RECT outer{};
  if (!outerRect(outer)) return outerSize(dpi());
  return {outer.right - outer.left, outer.bottom - outer.top};
}

void HotkeyEditorWin32::onDpiChanged(const RECT& suggested) {
  makeFonts();
  placeControls();
  SetWindowPos(handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  // The suggestion keeps the old place for the new size; a window the
  // user has not moved goes back to the middle.
  if (scale_.centresAfterChange() && logic_) logic_->onRescaled();
}

LRESULT HotkeyEditorWin32::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (IsColourSchemeChange(message, wParam, lParam)) {
    if (message == WM_SYSCOLORCHANGE) ForwardColourChangeToChildren(handle(), wParam, lParam);
    applyColourScheme();
    return defaultHandling(message, wParam, lParam);
  }
  switch (message) {
    case WM_ERASEBKGND:
      return FillBackground(handle(), reinterpret_cast<HDC>(wParam), background_.get());
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return colourControl(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_ACTIVATE:
      onActivate(LOWORD(wParam) != WA_INACTIVE);
      return 0;
    case DM_GETDEFID:
      // Ok is the default button, as in a dialog box: the dialog keys make it
      // the default again when the focus leaves Cancel, and Enter clicks it
      // unless a push button has the focus.
      return MAKELRESULT(IDOK, DC_HASDEFID);
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED && logic_) {
        if (LOWORD(wParam) == IDOK) {
          logic_->onOk();
          return 0;
        }
        if (LOWORD(wParam) == IDCANCEL) {
          logic_->onCancel();
          return 0;
        }
      }
      break;
    case WM_CLOSE:
      // Closed from outside (Alt+F4, the taskbar): the window has no close
      // box and is left by Ok or Cancel only, so this is a Cancel.
      if (logic_) {
        logic_->onCancel();
        return 0;
      }
      break;
    case WM_GETDPISCALEDSIZE:
      // Answered: the system puts this size in WM_DPICHANGED's suggestion.
      *reinterpret_cast<SIZE*>(lParam) = sizeForDpi(LOWORD(wParam));
      return TRUE;
    case WM_DPICHANGED:
      if (scale_.takes(LOWORD(wParam))) onDpiChanged(*reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_ENTERSIZEMOVE:
      scale_.userMoves();
      break;
    default:
      break;
  }
  return defaultHandling(message, wParam, lParam);
}

}  // namespace hoplark::editor
