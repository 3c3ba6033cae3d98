#include "about/about_window_win32.h"

#include <cmath>
#include <string>

#include "about/about_window_colours.h"
#include "hoplark_shared_names.h"
#include "platform/win32/windowing/background_fill.h"
#include "platform/win32/windowing/dpi.h"
#include "platform/win32/resources/resource_ids.h"
#include "platform/win32/windowing/scheme_colours.h"
#include "platform/win32/toolkit/wide_text.h"

namespace hoplark::about {
namespace {

using namespace platform::win32;

constexpr const wchar_t* kClassName = shared::kAboutWindowClassW;

constexpr std::size_t IndexOf(std::string_view name) {
  for (std::size_t i = 0; i < kAboutControls.size(); ++i) {
    if (kAboutControls[i].name == name) return i;
  }
  return kAboutControls.size();
}
constexpr std::size_t kImage = IndexOf("Image1");
constexpr std::size_t kVersionLabel = IndexOf("lblVersion");
constexpr std::size_t kOkButton = IndexOf("btnOk");
constexpr std::size_t kUpdateButton = IndexOf("btnVisitOfficialWebSite");
static_assert(kImage < kAboutControls.size() && kVersionLabel < kAboutControls.size() &&
              kOkButton < kAboutControls.size() && kUpdateButton < kAboutControls.size());

DWORD ControlStyle(const AboutControl& design) {
  constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
  switch (design.kind) {
    case AboutControlKind::Label:
      // No access keys in the labels' texts: only the buttons have them.
      return kChild | SS_NOPREFIX | (design.wraps ? SS_LEFT : SS_CENTER);
    case AboutControlKind::Button3D:
    case AboutControlKind::Button:
      return kChild | WS_TABSTOP | BS_PUSHBUTTON;
    case AboutControlKind::Picture:
      break;
  }
  return kChild;
}

// The size of a one-line text in the control's font.
SIZE TextExtent(HWND control, HFONT font, const std::wstring& text) {
  RECT bounds{};
  const HDC dc = GetDC(control);
  if (!dc) return {};
  {
    const SelectionScope selected(dc, font);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  }
  ReleaseDC(control, dc);
  return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace

AboutWindowWin32::AboutWindowWin32(platform::ModalLoop& modalLoop, platform::HighContrast& highContrast)
    : modalLoop_(modalLoop),
      highContrast_(highContrast),
      background_(CreateSolidBrush(ColourRef(AboutBackgroundColour(false)))) {}

AboutWindowWin32::~AboutWindowWin32() {
  // The logic may be gone already; the controls go before their fonts.
  logic_ = nullptr;
  destroyWindow();
}

void AboutWindowWin32::create() {
  if (handle()) return;
  const UINT dpi = SystemDpi();
  const RECT bounds{0, 0, TwipsToPixels(kAboutWidth, dpi), TwipsToPixels(kAboutHeight, dpi)};
  const HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_HOPLARK));
  owner_.reset(CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr));
  if (!createWindow({kClassName, L"", WS_POPUP | WS_DLGFRAME | WS_CLIPCHILDREN,
                     WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW, bounds, icon, owner_.get()})) {
    owner_.reset();
    return;
  }
  // Its monitor's DPI is known only once the window is there.
  dpi_ = DpiOfWindow(handle());
  SetWindowPos(handle(), nullptr, 0, 0, TwipsToPixels(kAboutWidth, dpi_), TwipsToPixels(kAboutHeight, dpi_),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  createControls();
  layOutControls();
  applyColourScheme();
}

// The design's colours or, in high contrast, the system's as they are now.
void AboutWindowWin32::applyColourScheme() {
  highContrastOn_ = highContrast_.isOn();
  background_.reset(CreateSolidBrush(ColourRef(AboutBackgroundColour(highContrastOn_))));
  if (handle()) RedrawWindow(handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void AboutWindowWin32::destroy() {
  destroyWindow();
  owner_.reset();
  controls_.fill(nullptr);
  for (auto& font : fonts_) font.reset();
  picture_.reset();
  focusWhenInactive_ = nullptr;
}

void AboutWindowWin32::createControls() {
  for (std::size_t i = 0; i < kAboutControls.size(); ++i) {
    const AboutControl& design = kAboutControls[i];
    if (design.kind == AboutControlKind::Picture) continue;  // painted by the window itself
    const wchar_t* windowClass = design.kind == AboutControlKind::Label ? L"STATIC" : L"BUTTON";
    controls_[i] = CreateWindowExW(0, windowClass, Widen(design.text).c_str(), ControlStyle(design), 0, 0, 0, 0,
                                   handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + i)),
                                   GetModuleHandleW(nullptr), nullptr);
  }
}

// Everything that depends on the DPI: fonts, places and sizes, the picture.
void AboutWindowWin32::layOutControls() {
  for (std::size_t i = 0; i < kAboutControls.size(); ++i) {
    const AboutControl& design = kAboutControls[i];
    if (!control(i)) continue;
    const std::wstring face = Widen(design.fontFace);
    UniqueFont font = CreateFontForDpi({face.c_str(), design.fontPoints, design.bold ? FW_BOLD : FW_NORMAL}, dpi_);
    SendMessageW(control(i), WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    fonts_[i] = std::move(font);  // the old font only once the control has let go of it
    placeControl(i);
  }
  const AboutControl& image = kAboutControls[kImage];
  picture_.reset(static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_HOPLARK),
                                               IMAGE_ICON, TwipsToPixels(image.width, dpi_),
                                               TwipsToPixels(image.height, dpi_), LR_DEFAULTCOLOR)));
  InvalidateRect(handle(), nullptr, TRUE);
}

// A label that sizes itself to its text keeps its left and top edges.
void AboutWindowWin32::placeControl(std::size_t index) {
  const AboutControl& design = kAboutControls[index];
  int width = TwipsToPixels(design.width, dpi_);
  int height = TwipsToPixels(design.height, dpi_);
  if (design.sizedToText) {
    const SIZE text = TextExtent(control(index), fonts_[index].get(), WindowText(control(index)));
    width = text.cx;
    height = text.cy;
  }
  SetWindowPos(control(index), nullptr, TwipsToPixels(design.left, dpi_), TwipsToPixels(design.top, dpi_), width,
               height, SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT AboutWindowWin32::outerPixels() const {
  RECT bounds{};
  if (handle()) GetWindowRect(handle(), &bounds);
  return bounds;
}

float AboutWindowWin32::left() { return PixelsToTwips(outerPixels().left, ScreenDpi()); }
float AboutWindowWin32::top() { return PixelsToTwips(outerPixels().top, ScreenDpi()); }
float AboutWindowWin32::width() {
  const RECT bounds = outerPixels();
  return PixelsToTwips(bounds.right - bounds.left, ScreenDpi());
}
float AboutWindowWin32::height() {
  const RECT bounds = outerPixels();
  return PixelsToTwips(bounds.bottom - bounds.top, ScreenDpi());
}

void AboutWindowWin32::move(float left, float top) {
  if (!handle()) return;
  SetWindowPos(handle(), nullptr, TwipsToPixels(left, ScreenDpi()), TwipsToPixels(top, ScreenDpi()), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void AboutWindowWin32::setLeft(float left) { move(left, top()); }
void AboutWindowWin32::setTop(float top) { move(left(), top); }

void AboutWindowWin32::setHeight(float height) {
  if (!handle()) return;
  const RECT bounds = outerPixels();
  SetWindowPos(handle(), nullptr, 0, 0, bounds.right - bounds.left, TwipsToPixels(height, ScreenDpi()),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void AboutWindowWin32::hide() {
  if (handle()) ShowWindow(handle(), SW_HIDE);
}

void AboutWindowWin32::setCaption(std::string_view caption) {
  if (handle()) SetWindowTextW(handle(), Widen(caption).c_str());
}

void AboutWindowWin32::setVersionText(std::string_view text) {
  const HWND label = control(kVersionLabel);
  if (!label) return;
  SetWindowTextW(label, Widen(text).c_str());
  placeControl(kVersionLabel);
}

HWND AboutWindowWin32::button(AboutButton which) const {
  return control(which == AboutButton::btnOk ? kOkButton : kUpdateButton);
}

void AboutWindowWin32::setButtonVisible(AboutButton which, bool visible) {
  const HWND target = button(which);
  if (!target) return;
  if (!visible && GetFocus() == target) SetFocus(handle());
  if (focusWhenInactive_ == target && !visible) focusWhenInactive_ = nullptr;
  ShowWindow(target, visible ? SW_SHOWNA : SW_HIDE);
  EnableWindow(target, visible);
}

void AboutWindowWin32::repaintOkButton() {
  if (const HWND ok = button(AboutButton::btnOk)) {
    RedrawWindow(ok, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  }
}

void AboutWindowWin32::restoreDefaultMousePointer() { SetCursor(LoadCursorW(nullptr, IDC_ARROW)); }

void AboutWindowWin32::showWithoutActivating() {
  if (!handle()) return;
  // Not even a click makes it active: keys typed at sign-in stay with the
  // window they were meant for.
  SetWindowLongPtrW(handle(), GWL_EXSTYLE, GetWindowLongPtrW(handle(), GWL_EXSTYLE) | WS_EX_NOACTIVATE);
  ShowWindow(handle(), SW_SHOWNA);
  // Painted now: the splash is followed by a pause that handles no messages.
  UpdateWindow(handle());
}

void AboutWindowWin32::showModal() {
  if (!handle()) return;
  ShowWindow(handle(), SW_SHOW);
  SetForegroundWindow(handle());
  UpdateWindow(handle());
  modalLoop_.runUntil([this] { return handle() == nullptr; });
}

void AboutWindowWin32::bringToForeground() {
  if (!handle()) return;
  // A question of the update check disables the window; the question is
  // what the user has to answer.
  SetForegroundWindow(GetLastActivePopup(handle()));
}

void AboutWindowWin32::paintPicture() {
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(handle(), &paint);
  if (dc && picture_) {
    const AboutControl& image = kAboutControls[kImage];
    DrawIconEx(dc, TwipsToPixels(image.left, dpi_), TwipsToPixels(image.top, dpi_), picture_.get(),
               TwipsToPixels(image.width, dpi_), TwipsToPixels(image.height, dpi_), 0, nullptr, DI_NORMAL);
  }
  EndPaint(handle(), &paint);
}

// The control that had the keyboard focus gets it back; at first, OK.
void AboutWindowWin32::restoreFocus() {
  HWND target = focusWhenInactive_;
  if (!target || !IsWindowVisible(target) || !IsWindowEnabled(target)) target = button(AboutButton::btnOk);
  if (!target || !IsWindowVisible(target) || !IsWindowEnabled(target)) target = handle();
  SetFocus(target);
}

LRESULT AboutWindowWin32::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (IsColourSchemeChange(message, wParam, lParam)) {
    if (message == WM_SYSCOLORCHANGE) ForwardColourChangeToChildren(handle(), wParam, lParam);
    applyColourScheme();
    return defaultHandling(message, wParam, lParam);
  }
  switch (message) {
    case WM_ERASEBKGND:
      return FillBackground(handle(), reinterpret_cast<HDC>(wParam), background_.get());
    case WM_PAINT:
      paintPicture();
      return 0;
    case WM_CTLCOLORSTATIC: {
      // Transparent labels on the grey: their own colour, the window's grey.
      const HDC dc = reinterpret_cast<HDC>(wParam);
      for (std::size_t i = 0; i < kAboutControls.size(); ++i) {
        if (control(i) == reinterpret_cast<HWND>(lParam)) {
          SetTextColor(dc, ColourRef(AboutLabelColour(kAboutControls[i], highContrastOn_)));
        }
      }
      SetBkMode(dc, TRANSPARENT);
      return reinterpret_cast<LRESULT>(background_.get());
    }
    case WM_CTLCOLORBTN:
      return reinterpret_cast<LRESULT>(background_.get());
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        focusWhenInactive_ = focus && IsChild(handle(), focus) ? focus : nullptr;
        return 0;
      }
      restoreFocus();
      if (logic_) logic_->onActivate();
      return 0;
    case WM_COMMAND: {
      if (!logic_) return 0;
      const int id = LOWORD(wParam);
      if (id == IDCANCEL) {
        logic_->onKeyDown(kEscapeKey);
      } else if (HIWORD(wParam) == BN_CLICKED && id == kFirstControlId + static_cast<int>(kOkButton)) {
        logic_->onOkClick();
      } else if (HIWORD(wParam) == BN_CLICKED && id == kFirstControlId + static_cast<int>(kUpdateButton)) {
        logic_->onUpdateClick();
      }
      return 0;
    }
    case WM_DPICHANGED: {
      dpi_ = TakeSuggestedPlaceForNewDpi(handle(), wParam, lParam);
      layOutControls();
      return 0;
    }
    case WM_CLOSE:  // closed by someone else: unload as OK would, without its click
      if (logic_) {
        logic_->unload();
        return 0;
      }
      break;
    default:
      break;
  }
  return defaultHandling(message, wParam, lParam);
}

}  // namespace hoplark::about
