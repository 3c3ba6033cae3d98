#pragma once

#include <string>

#include "platform/civil_time.h"

namespace hoplark::update {

// "YYYY-MM-DD hh:mm:ss": a date and time written the same on every machine,
// for the files the program writes and never reads back.
std::string DateTimeText(const platform::LocalDateTime& time);

}  // namespace hoplark::update
