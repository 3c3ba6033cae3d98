#pragma once

#include <charconv>
#include <string>
#include <vector>

#include "effects/effect_ports.h"
#include "effects/movable_window.h"
#include "fakes/call_log.h"
#include "fakes/fake_disk.h"
#include "fakes/fake_file_system.h"
#include "fakes/fake_ui_thread.h"
#include "platform/screen.h"
#include "platform/sound_player.h"

// Fakes of what the window effects use: the screen, the sound player and a
// window that records where it was put.
namespace hoplark::fakes {

// The shortest text that reads back as the same float, so that logged
// positions can be compared exactly.
inline std::string TwipsText(float twips) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, twips).ptr;
  return std::string(text, end);
}

class FakeScreen final : public platform::Screen {
 public:
  float widthTwips() override { return width; }
  float heightTwips() override { return height; }
  float width = 14400;  // 960 x 720 pixels at 96 DPI
  float height = 10800;
};

class FakeSoundPlayer final : public platform::SoundPlayer {
 public:
  explicit FakeSoundPlayer(CallLog& log) : log_(log) {}
  void playAndWait(std::string_view path) override { log_.add("play " + std::string(path)); }

 private:
  CallLog& log_;
};

// Implements the movable window's part of a view `Base`: keeps the place and
// size, logs every change ("left 3000", "top -6315", "hide") and keeps the
// values set, in order, for exact comparison.
template <typename Base>
class FakeMovable : public Base {
 public:
  explicit FakeMovable(CallLog& log) : log_(log) {}

  float left() override { return leftTwips; }
  float top() override { return topTwips; }
  void setLeft(float twips) override {
    log_.add("left " + TwipsText(twips));
    leftTwips = twips;
    lefts.push_back(twips);
    if (motions == 0) ++placesSetAtRest;
  }
  void setTop(float twips) override {
    log_.add("top " + TwipsText(twips));
    topTwips = twips;
    tops.push_back(twips);
    if (motions == 0) ++placesSetAtRest;
  }
  float width() override { return widthTwips; }
  float height() override { return heightTwips; }
  void hide() override {
    log_.add("hide");
    visible = false;
  }
  // Not logged: the counts say whether the window was told it moves.
  void motionStarts() override {
    ++motions;
    ++motionsStarted;
  }
  void motionEnds() override { --motions; }

  float leftTwips = 0, topTwips = 0;
  float widthTwips = 8055, heightTwips = 6315;  // the hotkey editor's size
  bool visible = false;
  std::vector<float> lefts, tops;
  int motions = 0;  // started and not yet ended
  int motionsStarted = 0;
  int placesSetAtRest = 0;

 protected:
  CallLog& log_;
};

using FakeMovableWindow = FakeMovable<effects::MovableWindow>;

// The effects' ports, faked, with one disk and one log.
struct FakeEffects {
  explicit FakeEffects(CallLog& log) : sound(log), pump(log) {}

  FakeDisk disk;
  FakeScreen screen;
  FakeFileSystem files{disk};
  FakeSoundPlayer sound;
  FakeMessagePump pump;

  effects::EffectPorts ports() { return {screen, files, sound, pump}; }
};

}  // namespace hoplark::fakes
