#include "support/browser_stub.h"

#include <windows.h>

#include <filesystem>
#include <sstream>
#include <string_view>

#include "support/file_content.h"
#include "support/test_root.h"
#include "support/text.h"

namespace hoplark::e2e {
namespace {

namespace fs = std::filesystem;

fs::path StubFolder() { return TestRoot() / L"Browser"; }
fs::path StubProgram() { return StubFolder() / L"stub_browser.exe"; }
fs::path StubLog() { return StubFolder() / L"browser.log"; }
fs::path StubShowLog() { return StubFolder() / L"browser-show.log"; }

std::wstring CommandPrefix() { return L"\"" + StubProgram().wstring() + L"\" \""; }

void SetOpenCommand(const wchar_t* scheme) {
  const std::wstring key = std::wstring(scheme) + L"\\shell\\open\\command";
  const std::wstring command = CommandPrefix() + L"%1\"";
  RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, REG_SZ, command.c_str(),
                  static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
}

}  // namespace

void BrowserStub::Register() {
  fs::create_directories(StubFolder());
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  fs::copy_file(fs::path(self).parent_path() / L"stub_browser.exe", StubProgram(),
                fs::copy_options::overwrite_existing);
  SetOpenCommand(L"http");
  SetOpenCommand(L"https");
}

void BrowserStub::Unregister() {
  RegDeleteTreeW(HKEY_CLASSES_ROOT, L"http\\shell");
  RegDeleteTreeW(HKEY_CLASSES_ROOT, L"https\\shell");
}

void BrowserStub::ClearLog() {
  std::error_code ignored;
  fs::remove(StubLog(), ignored);
  fs::remove(StubShowLog(), ignored);
}

std::vector<int> BrowserStub::ShowCommands() {
  std::vector<int> commands;
  std::istringstream lines(ReadFile(StubShowLog()));
  for (int command; lines >> command;) commands.push_back(command);
  return commands;
}

std::vector<std::string> BrowserStub::Addresses() {
  // Each line is the stub's command line: its quoted path, then "%1" quoted.
  const std::string prefix = Narrow(CommandPrefix());
  std::vector<std::string> addresses;
  std::istringstream lines(ReadFile(StubLog()));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(prefix, 0) == 0 && line.size() > prefix.size() && line.back() == '"') {
      addresses.push_back(line.substr(prefix.size(), line.size() - prefix.size() - 1));
    } else {
      addresses.push_back("unexpected command line: " + line);
    }
  }
  return addresses;
}

std::string ShellInvariantBreach(const std::string& address) {
  const auto startsWith = [&](std::string_view scheme) {
    if (address.size() < scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i) {
      const char c = address[i];
      if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != scheme[i]) return false;
    }
    return true;
  };
  if (!startsWith("http://") && !startsWith("https://")) return "not an http or https address";
  if (Widen(address).size() > 2082) return "longer than 2,082 UTF-16 units";
  if (address.find('"') != std::string::npos) return "a raw \" reached the shell";
  if (address.back() == '\\') return "a trailing \\ reached the shell";
  return {};
}

}  // namespace hoplark::e2e
