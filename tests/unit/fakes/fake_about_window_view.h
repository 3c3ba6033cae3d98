#pragma once

#include <functional>
#include <string>

#include "about/about_window_design.h"
#include "about/about_window_view.h"
#include "fakes/call_log.h"

namespace hoplark::fakes {

// Keeps what the real window would show and records each request in the log,
// in words. A window is made at its designed size at the screen's top left.
class FakeAboutWindowView final : public about::AboutWindowView {
 public:
  explicit FakeAboutWindowView(CallLog& log) : log_(log) {}

  void create() override {
    log_.add("create");
    exists = true;
    left_ = top_ = 0;
    width_ = about::kAboutWidth;
    height_ = about::kAboutHeight;
    caption.clear();
    versionText.clear();
    okVisible = updateVisible = true;
  }
  void destroy() override {
    log_.add("destroy");
    exists = false;
  }

  float left() override { return left_; }
  float top() override { return top_; }
  float width() override { return width_; }
  float height() override { return height_; }
  void move(float left, float top) override {
    log_.add("move " + std::to_string(static_cast<int>(left)) + " " + std::to_string(static_cast<int>(top)));
    left_ = left;
    top_ = top;
  }
  void setHeight(float height) override {
    log_.add("height " + std::to_string(static_cast<int>(height)));
    height_ = height;
  }

  void setCaption(std::string_view text) override {
    log_.add("caption \"" + std::string(text) + "\"");
    caption = text;
  }
  void setVersionText(std::string_view text) override {
    log_.add("version \"" + std::string(text) + "\"");
    versionText = text;
  }
  void setButtonVisible(about::AboutButton button, bool visible) override {
    const bool ok = button == about::AboutButton::btnOk;
    log_.add(std::string(visible ? "show " : "hide ") + (ok ? "btnOk" : "btnVisitOfficialWebSite"));
    (ok ? okVisible : updateVisible) = visible;
  }
  void repaintOkButton() override { log_.add("repaint btnOk"); }
  void restoreDefaultMousePointer() override { log_.add("default pointer"); }

  void showModal() override {
    log_.add("show modal");
    if (whileModal) whileModal();
  }
  void showWithoutActivating() override { log_.add("show without activating"); }
  void bringToForeground() override { log_.add("to foreground"); }

  std::function<void()> whileModal;  // the user at work until the window closes
  bool exists = false;
  std::string caption, versionText;
  bool okVisible = false, updateVisible = false;

 private:
  CallLog& log_;
  float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

}  // namespace hoplark::fakes
