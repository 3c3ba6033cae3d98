#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/win32/toolkit/handles.h"
#include "platform/win32/controls/key_button_group.h"

namespace hoplark::platform::win32::testing {

// The 48 key buttons laid out as the hotkey editor lays them out at 96 DPI,
// in a plain visible top-level window that has the keyboard focus. Every
// press the group reports is recorded.
class KeyGroupFixture : public ::testing::Test {
 public:
  using Press = std::pair<std::size_t, bool>;

 protected:

  void SetUp() override;
  void TearDown() override;

  HWND groupWindow() const { return group_.handle(); }
  POINT centreOf(std::size_t button) const;  // in the group's client pixels
  RECT screenBoundsOf(std::size_t button) const;

  void click(std::size_t button) const;
  void mouseDownUp(POINT down, POINT up) const;
  void key(WPARAM virtualKey, bool autoRepeat = false) const;
  // Runs what is waiting in the thread's queue (posted events, paints).
  static void pumpMessages();

  KeyButtonGroup group_;
  std::vector<Press> presses_;
  KeyButtonGroup::BackgroundPainter background_;  // set before SetUp to paint beneath the keys

 private:
  UniqueWindow host_;
};

}  // namespace hoplark::platform::win32::testing
