#include "platform/win32/windowing/program_icon.h"

#include "platform/win32/windowing/dpi.h"
#include "platform/win32/resources/resource_ids.h"

namespace hoplark::platform::win32 {
namespace {

using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);

// From Windows 10 version 1607 on; looked up so that older systems start.
GetSystemMetricsForDpiFunction FindGetSystemMetricsForDpi() {
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (!user32) return nullptr;
  return reinterpret_cast<GetSystemMetricsForDpiFunction>(
      reinterpret_cast<void*>(GetProcAddress(user32, "GetSystemMetricsForDpi")));
}

}  // namespace

int SmallIconSize(UINT dpi) {
  static const GetSystemMetricsForDpiFunction metricsForDpi = FindGetSystemMetricsForDpi();
  if (metricsForDpi) {
    const int size = metricsForDpi(SM_CXSMICON, dpi);
    if (size > 0) return size;
  }
  // Older systems have one scale, the system DPI's, for every metric.
  return MulDiv(GetSystemMetrics(SM_CXSMICON), static_cast<int>(dpi), static_cast<int>(SystemDpi()));
}

UniqueIcon LoadProgramIcon(HMODULE module, int pixels) {
  // Without LR_SHARED the system picks the closest image to this size and
  // hands out an icon of our own, which the owner destroys.
  return UniqueIcon(static_cast<HICON>(
      LoadImageW(module, MAKEINTRESOURCEW(IDI_HOPLARK), IMAGE_ICON, pixels, pixels, LR_DEFAULTCOLOR)));
}

}  // namespace hoplark::platform::win32
