#pragma once

#include <array>
#include <memory>
#include <type_traits>

#include "about/about_window.h"
#include "about/about_window_design.h"
#include "about/about_window_view.h"
#include "effects/movable_window.h"
#include "platform/high_contrast.h"
#include "platform/modal_loop.h"
#include "platform/win32/toolkit/gdi_handles.h"
#include "platform/win32/toolkit/handles.h"
#include "platform/win32/services/win32_high_contrast.h"
#include "platform/win32/windowing/window_base.h"

namespace hoplark::about {

// The About window's real window: a grey popup with a dialog frame and no
// title bar, out of the task list, its labels and buttons laid out from
// kAboutControls at the DPI of its monitor. It forwards its events to the
// AboutWindow logic, and lets CenterForm move it as any other window.
//
// Keys come through the program's dialog-key dispatch: the buttons' access
// keys click them, Escape arrives as IDCANCEL and is the logic's to judge.
// A hidden button is also disabled, so no key reaches it.
//
// In high contrast it paints with the system's colours, and it repaints
// when the colours change while it is open.
class AboutWindowWin32 final : public AboutWindowView,
                               public effects::MovableWindow,
                               private platform::win32::WindowBase {
 public:
  // Child-window ids of the labels and buttons: this base plus the control's
  // place in kAboutControls. Clear of IDOK and IDCANCEL, which the dialog
  // keys send for Enter and Escape.
  static constexpr int kFirstControlId = 200;

  explicit AboutWindowWin32(platform::ModalLoop& modalLoop,
                            platform::HighContrast& highContrast = platform::win32::SystemHighContrast());
  ~AboutWindowWin32() override;
  void attach(AboutWindow& logic) { logic_ = &logic; }
  using WindowBase::handle;

  void create() override;
  void destroy() override;
  float left() override;
  float top() override;
  float width() override;
  float height() override;
  void move(float left, float top) override;
  void setLeft(float left) override;
  void setTop(float top) override;
  void setHeight(float height) override;
  void hide() override;
  void setCaption(std::string_view caption) override;
  void setVersionText(std::string_view text) override;
  void setButtonVisible(AboutButton button, bool visible) override;
  void repaintOkButton() override;
  void restoreDefaultMousePointer() override;
  void showModal() override;
  void showWithoutActivating() override;
  void bringToForeground() override;

 private:
  struct IconDestroyer {
    void operator()(HICON icon) const {
      if (icon) DestroyIcon(icon);
    }
  };
  using UniqueIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDestroyer>;

  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void createControls();
  void layOutControls();
  void placeControl(std::size_t index);
  void paintPicture();
  void applyColourScheme();
  void restoreFocus();
  HWND control(std::size_t index) const { return controls_[index]; }
  HWND button(AboutButton which) const;
  RECT outerPixels() const;

  platform::ModalLoop& modalLoop_;
  platform::HighContrast& highContrast_;
  bool highContrastOn_ = false;  // as the colours were last chosen
  AboutWindow* logic_ = nullptr;
  // Never shown: an owned window gets no taskbar button on any shell, where
  // a tool window alone gets one on some.
  platform::win32::UniqueWindow owner_;
  UINT dpi_ = 96;
  // Child windows go with the window; fonts are ours and outlive them.
  std::array<HWND, kAboutControls.size()> controls_{};
  std::array<platform::win32::UniqueFont, kAboutControls.size()> fonts_;
  platform::win32::UniqueBrush background_;
  UniqueIcon picture_;
  HWND focusWhenInactive_ = nullptr;
};

}  // namespace hoplark::about
