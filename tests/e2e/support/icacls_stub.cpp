#include "support/icacls_stub.h"

#include <windows.h>

#include <sstream>

#include "support/file_content.h"
#include "support/text.h"

namespace hoplark::e2e {
namespace {

namespace fs = std::filesystem;

constexpr wchar_t kOverrides[] = L"Software\\Wine\\DllOverrides";

fs::path StubFolder() { return L"C:\\HoplarkTest\\Icacls"; }
fs::path SystemCopy() {
  wchar_t folder[MAX_PATH] = {};
  GetSystemDirectoryW(folder, MAX_PATH);
  return fs::path(folder) / L"icacls.exe";
}

void SetOverride(const wchar_t* loadOrder) {
  if (loadOrder) {
    RegSetKeyValueW(HKEY_CURRENT_USER, kOverrides, L"icacls.exe", REG_SZ, loadOrder,
                    static_cast<DWORD>((wcslen(loadOrder) + 1) * sizeof(wchar_t)));
  } else {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kOverrides, L"icacls.exe");
  }
}

}  // namespace

IcaclsStub::IcaclsStub() : saved_(StubFolder() / L"system-icacls.exe") {
  std::error_code failed;
  fs::remove_all(StubFolder(), failed);
  fs::create_directories(StubFolder());
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  fs::copy_file(SystemCopy(), saved_, failed);
  if (failed) return;
  fs::copy_file(fs::path(self).parent_path() / L"icacls.exe", SystemCopy(), fs::copy_options::overwrite_existing,
                failed);
  if (failed) return;
  SetOverride(L"native");
  installed_ = true;
}

IcaclsStub::~IcaclsStub() {
  SetOverride(nullptr);
  std::error_code ignored;
  if (fs::exists(saved_)) fs::copy_file(saved_, SystemCopy(), fs::copy_options::overwrite_existing, ignored);
  fs::remove_all(StubFolder(), ignored);
}

void IcaclsStub::exitWith(int code) const { WriteFile(StubFolder() / L"exit-code", std::to_string(code)); }

std::vector<std::wstring> IcaclsStub::calls() const {
  std::vector<std::wstring> arguments;
  std::istringstream lines(ReadFile(StubFolder() / L"icacls.log"));
  for (std::string line; std::getline(lines, line);) {
    // The program's path comes quoted, as setup writes it.
    const std::wstring command = Widen(line);
    const auto end = command.size() > 1 && command[0] == L'"' ? command.find(L"\" ", 1) : std::wstring::npos;
    arguments.push_back(end == std::wstring::npos ? L"unexpected command line: " + command : command.substr(end + 2));
  }
  return arguments;
}

}  // namespace hoplark::e2e
