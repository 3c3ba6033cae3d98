#include "effects/center_form.h"

#include <gtest/gtest.h>

#include <vector>

#include "fakes/fake_effects.h"

namespace hoplark::effects {
namespace {

TEST(CenterForm, PlacesTheWindowMidScreenKeepingHalfTwips) {
  struct Case {
    float screenWidth, screenHeight, left, top;
  };
  // The hotkey editor (8055 x 6315): the odd differences leave half a twip.
  const std::vector<Case> cases{
      {14400, 10800, 3172.5f, 2242.5f},   // 960 x 720 pixels
      {28800, 16200, 10372.5f, 4942.5f},  // 1920 x 1080
      {7200, 5400, -427.5f, -457.5f},     // a screen smaller than the window
  };
  for (const auto& c : cases) {
    fakes::CallLog log;
    fakes::FakeScreen screen;
    screen.width = c.screenWidth;
    screen.height = c.screenHeight;
    fakes::FakeMovableWindow window(log);
    CenterForm(screen, window);
    EXPECT_EQ(window.lefts, std::vector<float>{c.left}) << "screen width " << c.screenWidth;
    EXPECT_EQ(window.tops, std::vector<float>{c.top}) << "screen height " << c.screenHeight;
  }
}

}  // namespace
}  // namespace hoplark::effects
