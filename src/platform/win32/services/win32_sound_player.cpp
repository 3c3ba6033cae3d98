#include "platform/win32/services/win32_sound_player.h"

#include "platform/win32/toolkit/system_library.h"
#include "platform/win32/toolkit/wide_text.h"
#include "platform/win32/toolkit/windows_api.h"

#include <mmsystem.h>

namespace hoplark::platform::win32 {

void Win32SoundPlayer::playAndWait(std::string_view path) {
  // Without SND_NODEFAULT: a file the system cannot play gives its default
  // sound, as the sound's callers expect.
  // winmm.dll from the first sound on, not at start: sounds are rare. Once
  // loaded it stays, since the audio drivers it brings in keep threads
  // that must not outlive its code.
  static const SystemLibrary winmm(L"winmm.dll", SystemLibrary::Lifetime::UntilTheProcessEnds);
  if (const auto play = winmm.function<decltype(&::sndPlaySoundW)>("sndPlaySoundW")) {
    play(Widen(path).c_str(), SND_SYNC);
  }
}

}  // namespace hoplark::platform::win32
