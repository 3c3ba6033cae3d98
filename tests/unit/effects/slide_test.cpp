#include "effects/slide.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/fake_effects.h"

namespace hoplark::effects {
namespace {

using Calls = std::vector<std::string>;
using Twips = std::vector<float>;

constexpr const char* kAppPath = "C:\\Hoplark\\";
constexpr const char* kSlideOutWave = "play C:\\Hoplark\\message2.wav";
constexpr const char* kSlideInWave = "play C:\\Hoplark\\ClickBg.wav";

// start, start + step, ... `count` values, in whole twips.
Twips Steps(int start, int step, int count) {
  Twips values;
  for (int k = 0; k < count; ++k) values.push_back(static_cast<float>(start + step * k));
  return values;
}

Twips Joined(Twips first, const Twips& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// A 960 x 720 pixel screen (14400 x 10800 twips) and the hotkey editor
// (8055 x 6315) standing at 3000, 2000, with both sound files installed.
class SlideTest : public ::testing::Test {
 protected:
  SlideTest() {
    effects.disk.files["C:\\Hoplark\\message2.wav"] = "RIFF";
    effects.disk.files["C:\\Hoplark\\ClickBg.wav"] = "RIFF";
    window.leftTwips = 3000;
    window.topTwips = 2000;
  }
  void slideOut(std::string_view direction) { SlideOut(effects.ports(), kAppPath, window, direction); }
  void slideIn(std::string_view direction) { SlideIn(effects.ports(), kAppPath, window, direction); }

  fakes::CallLog log;
  fakes::FakeEffects effects{log};
  fakes::FakeMovableWindow window{log};
};

TEST_F(SlideTest, SlideOutLeftSoundsFirstThenStepsAPartOfTheWidthAndPutsTheWindowBack) {
  window.visible = true;
  slideOut("LEFT");
  Calls expected{kSlideOutWave, "pump"};
  for (int k = 0; k < 20; ++k) {  // 3000 - 576k while not below -8055
    expected.push_back("left " + std::to_string(3000 - 576 * k));
    expected.push_back("pump");
  }
  for (const char* call : {"hide", "left 3000", "top 2000"}) expected.push_back(call);
  EXPECT_EQ(log.calls, expected);
  EXPECT_FALSE(window.visible);
}

TEST_F(SlideTest, SlideInDownComesFromAboveTheScreenEndsExactlyInPlaceThenSounds) {
  slideIn("DOWN");
  Calls expected{"top -6315"};
  for (int k = 0; k < 39; ++k) {  // -6315 + 216k while not above 2000
    expected.push_back("top " + std::to_string(-6315 + 216 * k));
    expected.push_back("pump");
  }
  for (const char* call : {"top 2000", kSlideInWave, "pump"}) expected.push_back(call);
  EXPECT_EQ(log.calls, expected);
}

TEST_F(SlideTest, EachDirectionMovesOneSideByItsStepsAndLeavesTheOther) {
  struct Case {
    bool out;
    const char* direction;
    bool movesLeft;
    Twips moved, other;
  };
  const std::vector<Case> cases{
      // out: 1/25 of the screen (576 across, 432 down), back to the saved place
      {true, "UP", false, Joined(Steps(2000, -432, 20), {2000}), {3000}},    // to -6315
      {true, "DOWN", false, Joined(Steps(2000, 432, 22), {2000}), {3000}},   // to 10800 + 300
      {true, "LEFT", true, Joined(Steps(3000, -576, 20), {3000}), {2000}},   // to -8055
      {true, "RIGHT", true, Joined(Steps(3000, 576, 20), {3000}), {2000}},   // to 14400
      // in: 1/50 of the screen (288 across, 216 down), from beyond the edge
      {false, "UP", false, Joined(Joined({10800}, Steps(10800, -216, 41)), {2000}), {}},
      {false, "DOWN", false, Joined(Joined({-6315}, Steps(-6315, 216, 39)), {2000}), {}},
      {false, "LEFT", true, Joined(Steps(14400, -288, 40), {3000}), {}},
      {false, "RIGHT", true, Joined(Steps(-8055, 288, 39), {3000}), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.out ? "SlideOut " : "SlideIn ") + c.direction);
    fakes::CallLog caseLog;
    fakes::FakeMovableWindow moving{caseLog};
    moving.leftTwips = 3000;
    moving.topTwips = 2000;
    if (c.out) {
      SlideOut(effects.ports(), kAppPath, moving, c.direction);
    } else {
      SlideIn(effects.ports(), kAppPath, moving, c.direction);
    }
    EXPECT_EQ(c.movesLeft ? moving.lefts : moving.tops, c.moved);
    EXPECT_EQ(c.movesLeft ? moving.tops : moving.lefts, c.other);
    // Every place, the last included, is set while the window knows it moves.
    EXPECT_EQ(moving.placesSetAtRest, 0);
    EXPECT_EQ(moving.motionsStarted, 1);
    EXPECT_EQ(moving.motions, 0) << "the window was left moving";
  }
}

// The sounds hold every message: the window rests while they play, so that
// a change of scale it met on its way is taken before them, not after.
TEST_F(SlideTest, TheWindowMovesBetweenItsSoundsAndRestsWhileTheyPlay) {
  std::vector<bool> movingAtPump;
  effects.pump.onPump = [&] { movingAtPump.push_back(window.motions > 0); };

  slideOut("LEFT");
  std::vector<bool> expected{false};  // after message2.wav
  expected.insert(expected.end(), 20, true);
  EXPECT_EQ(movingAtPump, expected);

  movingAtPump.clear();
  slideIn("DOWN");
  expected.assign(39, true);
  expected.push_back(false);  // after ClickBg.wav
  EXPECT_EQ(movingAtPump, expected);
  EXPECT_EQ(window.motionsStarted, 2);

  // A word that moves nothing still hides and puts back: a motion, too.
  slideOut("nowhere");
  EXPECT_EQ(window.placesSetAtRest, 0);
  EXPECT_EQ(window.motions, 0);
}

TEST_F(SlideTest, TheDirectionWordCountsInAnyCaseButOnlyWhole) {
  slideIn("DOWN");
  const Calls downIn = log.calls;
  log.calls.clear();
  slideOut("DOWN");
  const Calls downOut = log.calls;

  for (const char* word : {"down", "Down", "dOWN"}) {
    SCOPED_TRACE(word);
    log.calls.clear();
    slideIn(word);
    EXPECT_EQ(log.calls, downIn);
    log.calls.clear();
    slideOut(word);
    EXPECT_EQ(log.calls, downOut);
  }
  for (const char* word : {" DOWN", "DOWN ", "DOWN\t", "", "SIDEWAYS", "DOWNWARDS"}) {
    SCOPED_TRACE(word);
    log.calls.clear();
    slideIn(word);  // still sounds
    EXPECT_EQ(log.calls, (Calls{kSlideInWave, "pump"}));
    log.calls.clear();
    slideOut(word);  // still sounds, hides and puts back
    EXPECT_EQ(log.calls, (Calls{kSlideOutWave, "pump", "hide", "left 3000", "top 2000"}));
  }
}

TEST_F(SlideTest, AStartBeyondTheEndSetsNoPosition) {
  window.leftTwips = 15000;  // already past the right edge
  slideOut("RIGHT");
  EXPECT_EQ(log.calls, (Calls{kSlideOutWave, "pump", "hide", "left 15000", "top 2000"}));

  log.calls.clear();
  slideIn("LEFT");  // from the right edge, but the place lies further right
  EXPECT_EQ(log.calls, (Calls{"left 15000", kSlideInWave, "pump"}));
}

TEST_F(SlideTest, PositionsAdvanceBySingleFloatSumsNotByExactArithmetic) {
  // 1152 x 864 pixels: a step of 12960 / 50 = 259.2, held as 259.200012.
  // In exact arithmetic -6315 + 35 x 259.2 is 2757 and would be a position;
  // the single-precision sum is 2757.00073, past the end.
  effects.screen.height = 12960;
  window.topTwips = 2757;
  slideIn("DOWN");
  ASSERT_EQ(window.tops.size(), 1u + 35u + 1u);
  const Twips positions(window.tops.begin() + 1, window.tops.end() - 1);
  for (std::size_t k = 1; k < positions.size(); ++k) {
    EXPECT_EQ(positions[k], positions[k - 1] + 12960.0f / 50) << "position " << k;
  }
  EXPECT_EQ(positions.front(), -6315.0f);
  EXPECT_EQ(positions.back(), 0x1.3839ap+11f);  // 2497.80078
  EXPECT_EQ(window.tops.back(), 2757.0f);
}

TEST_F(SlideTest, TheSavedPlaceIsRoundedHalvesToEvenAndKeptBeyondSixteenBits) {
  struct Case {
    float place, saved;
  };
  const std::vector<Case> cases{
      {3000.5f, 3000}, {3001.5f, 3002}, {2242.5f, 2242}, {-2.5f, -2}, {-3.5f, -4},
      {1000.4f, 1000}, {1000.6f, 1001},
      {32767.4f, 32767}, {-32768.4f, -32768},
      {40000.5f, 40000}, {-50000.7f, -50001},  // a window on a second screen comes back there
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.place);
    window.lefts.clear();
    window.tops.clear();
    window.leftTwips = c.place;
    window.topTwips = c.place;
    slideOut("nowhere");
    EXPECT_EQ(window.lefts, Twips{c.saved});
    EXPECT_EQ(window.tops, Twips{c.saved});
  }
}

TEST_F(SlideTest, SlideOutUpStartsFromTheSavedTopTheOthersFromTheCurrentPlace) {
  window.topTwips = 2000.5f;
  slideOut("UP");
  EXPECT_EQ(window.tops.front(), 2000.0f);
  window.tops.clear();
  window.topTwips = 2000.5f;
  slideOut("DOWN");
  EXPECT_EQ(window.tops.front(), 2000.5f);
  EXPECT_EQ(window.tops.back(), 2000.0f);  // put back at the saved top
}

TEST_F(SlideTest, WithoutSoundFilesTheSlidesRunSilently) {
  effects.disk.files.clear();
  slideOut("LEFT");
  EXPECT_EQ(log.calls.front(), "left 3000");
  log.calls.clear();
  slideIn("RIGHT");
  EXPECT_EQ(log.calls.back(), "left 3000");
}

TEST_F(SlideTest, AScreenWithoutSizeMovesNothingRatherThanHang) {
  effects.screen.width = 0;
  effects.screen.height = 0;
  slideOut("LEFT");
  slideIn("DOWN");
  EXPECT_EQ(log.calls, (Calls{kSlideOutWave, "pump", "hide", "left 3000", "top 2000",
                              "top -6315", "top 2000", kSlideInWave, "pump"}));
}

}  // namespace
}  // namespace hoplark::effects
