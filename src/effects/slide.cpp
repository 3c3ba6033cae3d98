#include "effects/slide.h"

#include <cmath>
#include <optional>
#include <string>

#include "effects/play_wave.h"

namespace hoplark::effects {
namespace {

constexpr float kStepsOut = 25;
constexpr float kStepsIn = 50;
constexpr float kBelowScreenBottom = 300;  // a slide down ends wholly off the screen

enum class Direction { Up, Down, Left, Right };
enum class Property { Left, Top };

std::optional<Direction> DirectionOf(std::string_view word) {
  std::string upper(word);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (upper == "UP") return Direction::Up;
  if (upper == "DOWN") return Direction::Down;
  if (upper == "LEFT") return Direction::Left;
  if (upper == "RIGHT") return Direction::Right;
  return std::nullopt;
}

// Tells the window that it moves, for the scope's life.
class Motion {
 public:
  explicit Motion(MovableWindow& window) : window_(window) { window_.motionStarts(); }
  ~Motion() { window_.motionEnds(); }
  Motion(const Motion&) = delete;
  Motion& operator=(const Motion&) = delete;

 private:
  MovableWindow& window_;
};

// The current rounding mode is to nearest, halves to even.
float SavedPlace(float twips) { return std::nearbyint(twips); }

void Set(MovableWindow& window, Property property, float twips) {
  if (property == Property::Left) {
    window.setLeft(twips);
  } else {
    window.setTop(twips);
  }
}

// Sets the property to start, start + step, ... (each sum in single
// precision) while it has not passed `end`, handling the waiting messages
// after each. A zero step (a screen without size) moves nothing, and a step
// too small to change the value stops the loop, rather than hang.
void RunPositionLoop(platform::MessagePump& pump, MovableWindow& window, Property property,
                     float start, float end, float step) {
  if (!(step > 0) && !(step < 0)) return;
  const bool rising = step > 0;
  for (float value = start; rising ? value <= end : value >= end;) {
    Set(window, property, value);
    pump.handlePendingMessages();
    const float next = value + step;
    if (next == value) return;
    value = next;
  }
}

// The moves out, one for each direction.
void MoveOut(const EffectPorts& ports, MovableWindow& window, Direction direction, float savedTop) {
  auto& screen = ports.screen;
  auto& pump = ports.pump;
  switch (direction) {
    case Direction::Up:
      RunPositionLoop(pump, window, Property::Top, savedTop, -window.height(),
                      -(screen.heightTwips() / kStepsOut));
      break;
    case Direction::Down:
      RunPositionLoop(pump, window, Property::Top, window.top(),
                      screen.heightTwips() + kBelowScreenBottom, screen.heightTwips() / kStepsOut);
      break;
    case Direction::Left:
      RunPositionLoop(pump, window, Property::Left, window.left(), 0 - window.width(),
                      -(screen.widthTwips() / kStepsOut));
      break;
    case Direction::Right:
      RunPositionLoop(pump, window, Property::Left, window.left(), screen.widthTwips(),
                      screen.widthTwips() / kStepsOut);
      break;
  }
}

// The moves in, each ending exactly at the saved place.
void MoveIn(const EffectPorts& ports, MovableWindow& window, Direction direction, float savedLeft,
            float savedTop) {
  auto& screen = ports.screen;
  auto& pump = ports.pump;
  switch (direction) {
    case Direction::Up:
      window.setTop(screen.heightTwips());
      RunPositionLoop(pump, window, Property::Top, screen.heightTwips(), savedTop,
                      -(screen.heightTwips() / kStepsIn));
      window.setTop(savedTop);
      break;
    case Direction::Down:
      window.setTop(-window.height());
      RunPositionLoop(pump, window, Property::Top, window.top(), savedTop,
                      screen.heightTwips() / kStepsIn);
      window.setTop(savedTop);
      break;
    case Direction::Left:
      RunPositionLoop(pump, window, Property::Left, screen.widthTwips(), savedLeft,
                      -(screen.widthTwips() / kStepsIn));
      window.setLeft(savedLeft);
      break;
    case Direction::Right:
      RunPositionLoop(pump, window, Property::Left, -window.width(), savedLeft,
                      screen.widthTwips() / kStepsIn);
      window.setLeft(savedLeft);
      break;
  }
}

}  // namespace

void SlideOut(const EffectPorts& ports, std::string_view appPath, MovableWindow& window,
              std::string_view direction) {
  PlayWave(ports, appPath, kSlideOutSound);
  const Motion motion(window);  // until the window is back in its place
  const float savedTop = SavedPlace(window.top());
  const float savedLeft = SavedPlace(window.left());
  if (const auto way = DirectionOf(direction)) MoveOut(ports, window, *way, savedTop);
  window.hide();
  window.setLeft(savedLeft);
  window.setTop(savedTop);
}

void SlideIn(const EffectPorts& ports, std::string_view appPath, MovableWindow& window,
             std::string_view direction) {
  const float savedLeft = SavedPlace(window.left());
  const float savedTop = SavedPlace(window.top());
  {
    // The window rests before the sound, which holds every message.
    const Motion motion(window);
    if (const auto way = DirectionOf(direction)) MoveIn(ports, window, *way, savedLeft, savedTop);
  }
  PlayWave(ports, appPath, kSlideInSound);
}

}  // namespace hoplark::effects
