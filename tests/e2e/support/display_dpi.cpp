#include "support/display_dpi.h"

namespace hoplark::e2e {
namespace {

constexpr const wchar_t* kDesktopKey = L"Control Panel\\Desktop";
constexpr const wchar_t* kLogPixels = L"LogPixels";

bool WriteLogPixels(DWORD dpi) {
  return RegSetKeyValueW(HKEY_CURRENT_USER, kDesktopKey, kLogPixels, REG_DWORD, &dpi, sizeof dpi) == ERROR_SUCCESS;
}

}  // namespace

DpiForNewPrograms::DpiForNewPrograms(DWORD dpi) {
  DWORD value = 0;
  DWORD size = sizeof value;
  if (RegGetValueW(HKEY_CURRENT_USER, kDesktopKey, kLogPixels, RRF_RT_REG_DWORD, nullptr, &value, &size) ==
      ERROR_SUCCESS) {
    previous_ = value;
  }
  set_ = WriteLogPixels(dpi);
}

DpiForNewPrograms::~DpiForNewPrograms() {
  if (previous_) {
    WriteLogPixels(*previous_);
  } else {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kDesktopKey, kLogPixels);
  }
}

}  // namespace hoplark::e2e
