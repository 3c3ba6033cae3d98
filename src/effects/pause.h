#pragma once

#include <cstdint>

#include "platform/message_pump.h"
#include "platform/sleeper.h"

namespace hoplark::effects {

// Milliseconds to sleep for `seconds`: seconds x 1000 in single precision,
// rounded to the nearest whole number with halves to even. Zero when the
// product is not a number, is negative or does not fit a signed 32-bit count.
std::uint32_t PauseMilliseconds(float seconds);

// Waits while letting the user interface catch up: handles the waiting
// messages, sleeps, and handles the waiting messages again. Handlers of the
// program can run nested before and after the sleep.
void Pause(platform::MessagePump& pump, platform::Sleeper& sleeper, float seconds);

}  // namespace hoplark::effects
