#include "effects/play_wave.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/fake_effects.h"

namespace hoplark::effects {
namespace {

using Calls = std::vector<std::string>;

constexpr const char* kAppPath = "C:\\Program Files\\Hoplark\\";

TEST(PlayWave, PlaysTheFileBesideTheProgramThenHandlesWaitingMessages) {
  fakes::CallLog log;
  fakes::FakeEffects effects{log};
  effects.disk.files["C:\\Program Files\\Hoplark\\ClickBg.wav"] = "RIFF";
  effects.pump.onPump = [&] { log.add("a click that waited"); };
  PlayWave(effects.ports(), kAppPath, "ClickBg.wav");
  EXPECT_EQ(log.calls, (Calls{"play C:\\Program Files\\Hoplark\\ClickBg.wav", "pump", "a click that waited"}));
}

TEST(PlayWave, WithoutTheFileReturnsAtOnceHandlingNothing) {
  fakes::CallLog log;
  fakes::FakeEffects effects{log};
  effects.disk.files["C:\\Program Files\\Hoplark\\message2.wav"] = "RIFF";
  PlayWave(effects.ports(), kAppPath, "ClickBg.wav");
  PlayWave(effects.ports(), "C:\\Elsewhere\\", "message2.wav");
  EXPECT_TRUE(log.calls.empty());
}

}  // namespace
}  // namespace hoplark::effects
