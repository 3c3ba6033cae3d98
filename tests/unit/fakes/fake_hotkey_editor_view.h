#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "editor/hotkey_editor_view.h"
#include "fakes/call_log.h"
#include "fakes/fake_effects.h"

namespace hoplark::fakes {

// Logs every request in words ("create", "check Ctrl", "button 12") and keeps
// what the window would show. Clicks are the test's to send.
class FakeHotkeyEditorView final : public FakeMovable<editor::HotkeyEditorView> {
 public:
  using FakeMovable::FakeMovable;

  void create() override {
    log_.add("create");
    exists = true;
    checked = {};
    buttonDown.reset();
  }
  void destroy() override {
    log_.add("destroy");
    exists = false;
  }
  void show() override {
    log_.add("show");
    visible = true;
  }

  bool isChecked(editor::ModifierBox box) override { return checked[Index(box)]; }
  void setChecked(editor::ModifierBox box, bool check) override {
    log_.add(std::string(check ? "check " : "uncheck ") + kBoxNames[Index(box)]);
    checked[Index(box)] = check;
  }
  void setKeyButtonDown(std::size_t index) override {
    log_.add("button " + std::to_string(index));
    buttonDown = index;
  }

  // The user's hand on a box.
  void tick(editor::ModifierBox box, bool check = true) { checked[Index(box)] = check; }

  bool exists = false;
  std::array<bool, 4> checked{};  // Alt, Ctrl, Shift, WinKey
  std::optional<std::size_t> buttonDown;

 private:
  static constexpr const char* kBoxNames[] = {"Alt", "Ctrl", "Shift", "WinKey"};
  static std::size_t Index(editor::ModifierBox box) { return static_cast<std::size_t>(box); }
};

}  // namespace hoplark::fakes
