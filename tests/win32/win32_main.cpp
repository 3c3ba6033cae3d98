// The Windows-side control tests. The thread is a single-threaded COM
// apartment, as the program's user-interface thread is, so that screen
// reader interfaces can be handed out.
#include <gtest/gtest.h>

#include "platform/win32/toolkit/windows_api.h"

#include <objbase.h>

int wmain(int argc, wchar_t** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) return 2;
  const int result = RUN_ALL_TESTS();
  CoUninitialize();
  return result;
}
