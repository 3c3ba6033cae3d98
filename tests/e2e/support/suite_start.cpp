#include "support/suite_start.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "support/browser_stub.h"
#include "support/program_folders.h"
#include "support/test_environment.h"

namespace hoplark::e2e {
namespace {

class BrowserStubEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { BrowserStub::Register(); }
};

// Wine's own value of the machine's "Common AppData" shell folder. The fault
// suite points it elsewhere for a case and puts it back in a destructor; a
// run that ended abnormally left it moved, and every later start of Hoplark
// would look for its data folder there. Put back before any test runs.
constexpr const wchar_t* kShellFolders = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
constexpr const wchar_t* kCommonAppData = L"Common AppData";
constexpr const wchar_t* kCommonAppDataDefault = L"%ProgramData%";

void RestoreCommonAppData() {
  wchar_t value[1024] = {};
  DWORD size = sizeof value;
  DWORD type = 0;
  const LSTATUS read = RegGetValueW(HKEY_LOCAL_MACHINE, kShellFolders, kCommonAppData,
                                    RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, &type, value, &size);
  if (read == ERROR_SUCCESS && type == REG_EXPAND_SZ && std::wstring(value) == kCommonAppDataDefault) return;
  const std::wstring fallback(kCommonAppDataDefault);
  if (RegSetKeyValueW(HKEY_LOCAL_MACHINE, kShellFolders, kCommonAppData, REG_EXPAND_SZ, fallback.c_str(),
                      static_cast<DWORD>((fallback.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS) {
    std::fprintf(stderr, "restored the prefix's Common AppData shell folder to %%ProgramData%% (it was %ls)\n",
                 read == ERROR_SUCCESS ? value : L"missing");
  }
}

}  // namespace

bool StartSuite(int& argc, wchar_t** argv, const char* programName) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!InThePrivateTestEnvironment()) {
    std::fprintf(stderr, "%s: refusing to run outside the private Wine prefix and display of the scripts\n",
                 programName);
    return false;
  }
  for (int i = 1; i < argc; ++i) {
    if (std::wcsncmp(argv[i], L"--dist=", 7) == 0) SetDistFolder(argv[i] + 7);
  }
  RestoreCommonAppData();
  ::testing::AddGlobalTestEnvironment(new BrowserStubEnvironment);
  return true;
}

}  // namespace hoplark::e2e
