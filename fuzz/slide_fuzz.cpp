// The slide arithmetic over any screen, place and size the platform can
// report: every position set is finite, the positions of a slide move one
// way only and never past the end, the slide stops within one step of it, a
// slide in ends exactly at the window's place, a slide out puts the hidden
// window back there, and the number of steps is bounded. CenterForm puts the
// window's middle on the screen's middle.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "effects/center_form.h"
#include "effects/slide.h"
#include "fakes/fake_effects.h"
#include "invariant.h"

namespace hoplark::fuzz {
namespace {

constexpr const char* kAppPath = "C:\\Hoplark\\";
// What the platform can report: screens of 200 to 16,384 pixels a side,
// windows placed within the 16-bit range of pixels, at 96 to 960 DPI.
constexpr int kSmallestScreen = 200, kLargestScreen = 16384;
constexpr float kFarthest = 32767;
// A slide crosses at most the widest placement range plus the screen, in
// steps of at least 1/50 of the smallest screen.
constexpr std::size_t kMostSteps = static_cast<std::size_t>((2 * kFarthest + kLargestScreen) / (kSmallestScreen / 50.0f)) + 2;

enum class Way { None, Up, Down, Left, Right };

Way WayOf(const std::string& word) {
  std::string upper = word;
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (upper == "UP") return Way::Up;
  if (upper == "DOWN") return Way::Down;
  if (upper == "LEFT") return Way::Left;
  if (upper == "RIGHT") return Way::Right;
  return Way::None;
}

// One position loop: where it starts, where it must stop and its step.
struct Loop {
  bool movesLeft;  // otherwise Top
  float start, end, step;
};

std::string Show(const std::vector<float>& values) {
  std::string text;
  for (std::size_t i = 0; i < values.size() && i < 8; ++i) text += fakes::TwipsText(values[i]) + " ";
  return text + "(" + std::to_string(values.size()) + " values)";
}

void CheckLoop(const Loop& loop, const std::vector<float>& positions) {
  const std::string shown = Show(positions);
  Require(positions.size() <= kMostSteps, "the number of steps is bounded", shown);
  // Each sum is rounded to single precision, so a step may come out short
  // by half the spacing of floats at the largest value the slide reaches.
  const float largest = std::fmax(std::fabs(loop.start), std::fabs(loop.end)) + std::fabs(loop.step);
  const float shortest = std::fabs(loop.step) - (std::nextafter(largest, INFINITY) - largest) / 2;
  Require(static_cast<double>(positions.size()) <= std::fabs(loop.end - loop.start) / shortest + 2,
          "no more steps than the distance allows", shown);
  const bool rising = loop.step > 0;
  const auto passes = [&](float value) { return rising ? value > loop.end : value < loop.end; };
  if (positions.empty()) {
    Require(passes(loop.start), "a slide that sets no position starts beyond its end", shown);
    return;
  }
  Require(positions.front() == loop.start, "the slide starts at its start", shown);
  for (std::size_t i = 0; i < positions.size(); ++i) {
    Require(std::isfinite(positions[i]), "every position is finite", shown);
    Require(!passes(positions[i]), "no position lies beyond the end", shown);
    if (i > 0) Require(rising ? positions[i] > positions[i - 1] : positions[i] < positions[i - 1], "positions are monotone", shown);
  }
  Require(passes(positions.back() + loop.step), "the slide stops within one step of its end", shown);
}

struct Scene {
  explicit Scene(FuzzedDataProvider& input) {
    const float twipsPerPixel = input.ConsumeFloatingPointInRange(1.5f, 15.0f);
    effects.screen.width = static_cast<float>(input.ConsumeIntegralInRange(kSmallestScreen, kLargestScreen)) * twipsPerPixel;
    effects.screen.height = static_cast<float>(input.ConsumeIntegralInRange(kSmallestScreen, kLargestScreen)) * twipsPerPixel;
    const float farthest = kFarthest * twipsPerPixel;
    window.leftTwips = input.ConsumeFloatingPointInRange(-farthest, farthest);
    window.topTwips = input.ConsumeFloatingPointInRange(-farthest, farthest);
    window.widthTwips = input.ConsumeFloatingPointInRange(0.0f, farthest);
    window.heightTwips = input.ConsumeFloatingPointInRange(0.0f, farthest);
    window.visible = true;
    if (input.ConsumeBool()) effects.disk.files["C:\\Hoplark\\message2.wav"] = "RIFF";
  }
  float width() const { return effects.screen.width; }
  float height() const { return effects.screen.height; }

  fakes::CallLog log;
  fakes::FakeEffects effects{log};
  fakes::FakeMovableWindow window{log};
};

void CheckCenterForm(Scene& scene) {
  effects::CenterForm(scene.effects.screen, scene.window);
  auto& window = scene.window;
  Require(std::isfinite(window.leftTwips) && std::isfinite(window.topTwips), "a centred place is finite");
  Require(window.leftTwips == scene.width() / 2 - window.widthTwips / 2 &&
              window.topTwips == scene.height() / 2 - window.heightTwips / 2,
          "the window's middle is the screen's middle");
}

void CheckSlideOut(Scene& scene, const std::string& word) {
  auto& window = scene.window;
  const float left = window.leftTwips, top = window.topTwips;
  const float savedLeft = std::nearbyint(left), savedTop = std::nearbyint(top);
  effects::SlideOut(scene.effects.ports(), kAppPath, window, word);

  Require(!window.visible && window.leftTwips == savedLeft && window.topTwips == savedTop,
          "a slide out leaves the window hidden where it stood");
  const Way way = WayOf(word);
  const float w = scene.width(), h = scene.height();
  Loop loop{};
  switch (way) {
    case Way::None: break;
    case Way::Up: loop = {false, savedTop, -window.heightTwips, -(h / 25)}; break;
    case Way::Down: loop = {false, top, h + 300, h / 25}; break;
    case Way::Left: loop = {true, left, 0 - window.widthTwips, -(w / 25)}; break;
    case Way::Right: loop = {true, left, w, w / 25}; break;
  }
  auto moved = loop.movesLeft ? window.lefts : window.tops;
  const auto& still = loop.movesLeft ? window.tops : window.lefts;
  Require(still.size() == 1, "the other side of the place is only put back", Show(still));
  if (way == Way::None) {
    Require(moved.size() == 1, "a word that is no direction moves nothing", word);
    return;
  }
  moved.pop_back();  // the place put back
  CheckLoop(loop, moved);
}

void CheckSlideIn(Scene& scene, const std::string& word) {
  auto& window = scene.window;
  const float savedLeft = std::nearbyint(window.leftTwips), savedTop = std::nearbyint(window.topTwips);
  effects::SlideIn(scene.effects.ports(), kAppPath, window, word);

  const Way way = WayOf(word);
  if (way == Way::None) {
    Require(window.lefts.empty() && window.tops.empty(), "a word that is no direction moves nothing", word);
    return;
  }
  const float w = scene.width(), h = scene.height();
  Loop loop{};
  bool placedFirst = false;
  switch (way) {
    case Way::None: break;
    case Way::Up: loop = {false, h, savedTop, -(h / 50)}, placedFirst = true; break;
    case Way::Down: loop = {false, -window.heightTwips, savedTop, h / 50}, placedFirst = true; break;
    case Way::Left: loop = {true, w, savedLeft, -(w / 50)}; break;
    case Way::Right: loop = {true, -window.widthTwips, savedLeft, w / 50}; break;
  }
  auto moved = loop.movesLeft ? window.lefts : window.tops;
  const auto& still = loop.movesLeft ? window.tops : window.lefts;
  Require(still.empty(), "a slide in moves one side of the place only", Show(still));
  Require(!moved.empty() && moved.back() == loop.end, "a slide in ends exactly where the window stood", Show(moved));
  moved.pop_back();
  if (placedFirst) {
    Require(!moved.empty() && moved.front() == loop.start, "the window is first put beyond the edge", Show(moved));
    moved.erase(moved.begin());
  }
  CheckLoop(loop, moved);
}

}  // namespace
}  // namespace hoplark::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace hoplark::fuzz;
  FuzzedDataProvider input(data, size);
  Scene scene(input);
  const bool slideIn = input.ConsumeBool();
  const bool centreFirst = input.ConsumeBool();
  static const char* const kWords[] = {"UP", "DOWN", "LEFT", "RIGHT", "up", "Down", "lEfT", " DOWN", "RIGHT "};
  const auto pick = input.ConsumeIntegralInRange<std::size_t>(0, std::size(kWords));
  const std::string word = pick < std::size(kWords) ? kWords[pick] : input.ConsumeRemainingBytesAsString();
  if (centreFirst) {
    CheckCenterForm(scene);
    scene.window.lefts.clear();
    scene.window.tops.clear();
  }
  if (slideIn) {
    CheckSlideIn(scene, word);
  } else {
    CheckSlideOut(scene, word);
  }
  return 0;
}
