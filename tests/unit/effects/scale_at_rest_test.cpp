#include "effects/scale_at_rest.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "effects/slide.h"
#include "fakes/fake_effects.h"

namespace hoplark::effects {
namespace {

TEST(ScaleAtRest, AtRestTheWindowFollowsEveryChangeOfItsMonitorsDpi) {
  ScaleAtRest scale;
  scale.reset(96);
  EXPECT_FALSE(scale.moving());
  EXPECT_EQ(scale.dpiToSizeFor(144), 144u);
  EXPECT_TRUE(scale.takes(144));
  EXPECT_EQ(scale.layoutDpi(), 144u);
  // The same DPI again (a new place suggested with it) is taken, too.
  EXPECT_TRUE(scale.takes(144));
  EXPECT_EQ(scale.layoutDpi(), 144u);
}

TEST(ScaleAtRest, WhileMovingItKeepsItsSizeAndLayoutAndAtRestTakesTheDpiItEndsOn) {
  struct Case {
    const char* name;
    std::vector<unsigned> crossed;  // the DPIs the system reports on the way
    unsigned endsOn;
    std::optional<unsigned> newLayout;
  };
  const std::vector<Case> cases{
      {"across to a larger scale", {144}, 144, 144},
      {"across and back", {144, 96}, 96, std::nullopt},
      {"across two monitors", {120, 192}, 192, 192},
      {"a monitor rescaled under the still window", {}, 120, 120},
      {"nowhere new", {}, 96, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScaleAtRest scale;
    scale.reset(96);
    scale.motionStarts();
    EXPECT_TRUE(scale.moving());
    for (const unsigned dpi : c.crossed) {
      EXPECT_EQ(scale.dpiToSizeFor(dpi), std::nullopt) << "the size must stay as it is";
      EXPECT_FALSE(scale.takes(dpi));
      EXPECT_EQ(scale.layoutDpi(), 96u);
    }
    EXPECT_EQ(scale.motionEnds(c.endsOn), c.newLayout);
    EXPECT_FALSE(scale.moving());
    EXPECT_EQ(scale.layoutDpi(), c.endsOn);
  }
}

TEST(ScaleAtRest, NestedSlidesRestOnlyWhenTheOuterOneEnds) {
  ScaleAtRest scale;
  scale.reset(96);
  scale.motionStarts();
  scale.motionStarts();  // Cancel clicked during the slide in: the slide out runs inside it
  EXPECT_EQ(scale.motionEnds(144), std::nullopt);
  EXPECT_TRUE(scale.moving());
  EXPECT_FALSE(scale.takes(144));
  EXPECT_EQ(scale.motionEnds(144), 144u);
  EXPECT_FALSE(scale.moving());

  // An end whose start went with an earlier window leaves the new one at
  // rest, and its next slide still counts as a motion.
  scale.reset(96);
  EXPECT_EQ(scale.motionEnds(96), std::nullopt);
  EXPECT_FALSE(scale.moving());
  EXPECT_TRUE(scale.takes(120));
  scale.motionStarts();
  EXPECT_TRUE(scale.moving());
  EXPECT_FALSE(scale.takes(144));
  EXPECT_EQ(scale.motionEnds(144), 144u);
}

TEST(ScaleAtRest, TheWindowIsCentredAgainAfterAChangeOfScaleUntilTheUserMovesIt) {
  ScaleAtRest scale;
  scale.reset(96);
  EXPECT_TRUE(scale.takes(144));
  EXPECT_TRUE(scale.centresAfterChange()) << "where the program put it: back to the middle";
  scale.motionStarts();
  EXPECT_EQ(scale.motionEnds(120), 120u);
  EXPECT_TRUE(scale.centresAfterChange());

  scale.userMoves();  // dragged, perhaps onto another monitor of another scale
  EXPECT_TRUE(scale.takes(96));
  EXPECT_FALSE(scale.centresAfterChange()) << "the user's place is kept";

  scale.reset(96);  // the next opening is placed by the program again
  EXPECT_TRUE(scale.centresAfterChange());
}

// A window laid out for its monitor, on a desktop whose monitor right of
// 14400 twips has 150 % scale. The system tells the window of each change
// of monitor DPI as its place is set, as Windows does with WM_DPICHANGED.
class WindowOnTwoMonitors final : public fakes::FakeMovable<MovableWindow> {
 public:
  using FakeMovable::FakeMovable;
  void setLeft(float twips) override {
    FakeMovable::setLeft(twips);
    const unsigned dpi = monitorDpi();
    if (dpi != systemDpi) {
      systemDpi = dpi;
      scale.takes(dpi);
    }
    layoutAtEachPlace.push_back(scale.layoutDpi());
  }
  void motionStarts() override { scale.motionStarts(); }
  void motionEnds() override { scale.motionEnds(monitorDpi()); }
  unsigned monitorDpi() const { return leftTwips >= 14400 ? 144u : 96u; }

  ScaleAtRest scale;
  unsigned systemDpi = 96;
  std::vector<unsigned> layoutAtEachPlace;
};

TEST(ScaleAtRest, ASlideAcrossMonitorsKeepsTheLayoutAndTheWindowTakesTheScaleItEndsOn) {
  fakes::CallLog log;
  fakes::FakeEffects effects{log};
  WindowOnTwoMonitors window{log};
  window.scale.reset(96);

  // From the left of the primary monitor to a place on the second one.
  window.leftTwips = 16000;
  SlideIn(effects.ports(), "C:\\Hoplark\\", window, "RIGHT");
  ASSERT_GT(window.layoutAtEachPlace.size(), 50u);
  EXPECT_EQ(window.layoutAtEachPlace, std::vector<unsigned>(window.layoutAtEachPlace.size(), 96u));
  EXPECT_EQ(window.scale.layoutDpi(), 144u);

  // Back out to the left: it passes over the primary monitor and is put
  // back, hidden, where it stood.
  window.layoutAtEachPlace.clear();
  SlideOut(effects.ports(), "C:\\Hoplark\\", window, "LEFT");
  EXPECT_EQ(window.layoutAtEachPlace, std::vector<unsigned>(window.layoutAtEachPlace.size(), 144u));
  EXPECT_EQ(window.scale.layoutDpi(), 144u);
}

}  // namespace
}  // namespace hoplark::effects
