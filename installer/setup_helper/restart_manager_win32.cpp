#include "restart_manager_win32.h"

#include "platform/win32/toolkit/handles.h"
#include "platform/win32/toolkit/wide_text.h"
#include "platform/win32/toolkit/windows_api.h"

#include <restartmanager.h>

namespace hoplark::setup {
namespace {

using platform::win32::UniqueHandle;
using platform::win32::Widen;

HolderKind KindOf(RM_APP_TYPE type) {
  switch (type) {
    case RmMainWindow: return HolderKind::Window;
    case RmOtherWindow: return HolderKind::OtherWindow;
    case RmConsole: return HolderKind::Console;
    case RmService: return HolderKind::Service;
    case RmExplorer: return HolderKind::Explorer;
    case RmCritical: return HolderKind::Critical;
    default: return HolderKind::Unknown;
  }
}

}  // namespace

Win32RestartManager::Win32RestartManager(std::wstring programFile)
    : library_(L"rstrtmgr.dll"), programFile_(std::move(programFile)) {}

Win32RestartManager::~Win32RestartManager() {
  if (!started_) return;
  if (const auto end = library_.function<decltype(&RmEndSession)>("RmEndSession")) end(session_);
}

bool Win32RestartManager::start(const std::vector<std::string>& files) {
  const auto startSession = library_.function<decltype(&RmStartSession)>("RmStartSession");
  const auto registerResources = library_.function<decltype(&RmRegisterResources)>("RmRegisterResources");
  if (!startSession || !registerResources) return false;
  WCHAR key[CCH_RM_SESSION_KEY + 1] = {};
  if (startSession(&session_, 0, key) != ERROR_SUCCESS) return false;
  started_ = true;
  std::vector<std::wstring> names;
  for (const std::string& file : files) names.push_back(Widen(file));
  std::vector<LPCWSTR> pointers;
  for (const std::wstring& name : names) pointers.push_back(name.c_str());
  return registerResources(session_, static_cast<UINT>(pointers.size()), pointers.data(), 0, nullptr, 0,
                           nullptr) == ERROR_SUCCESS;
}

bool Win32RestartManager::list(HolderList& list) {
  const auto getList = library_.function<decltype(&RmGetList)>("RmGetList");
  if (!getList || !started_) return false;
  std::vector<RM_PROCESS_INFO> found(8);
  DWORD reasons = RmRebootReasonNone;
  // The list may grow between the calls.
  for (int attempt = 0; attempt < 4; ++attempt) {
    UINT needed = 0;
    UINT count = static_cast<UINT>(found.size());
    const DWORD result = getList(session_, &needed, &count, found.data(), &reasons);
    if (result == ERROR_MORE_DATA) {
      found.resize(needed + 4);
      continue;
    }
    if (result != ERROR_SUCCESS) return false;
    found.resize(count);
    list = {};
    list.permissionDenied = (reasons & RmRebootReasonPermissionDenied) != 0;
    list.sessionMismatch = (reasons & RmRebootReasonSessionMismatch) != 0;
    for (const RM_PROCESS_INFO& info : found) {
      // After RmShutdown the list keeps the programs it closed, marked so.
      if (info.AppStatus & (RmStatusStopped | RmStatusStoppedOther)) continue;
      Holder holder;
      holder.processId = info.Process.dwProcessId;
      holder.session = info.TSSessionId;
      holder.name = platform::win32::Narrow(info.strAppName);
      holder.kind = KindOf(info.ApplicationType);
      holder.isHoplark = isProgram(info.Process.dwProcessId);
      list.holders.push_back(holder);
    }
    return true;
  }
  return false;
}

bool Win32RestartManager::shutDown() {
  const auto shutdown = library_.function<decltype(&RmShutdown)>("RmShutdown");
  // Never forced: a program that does not end when asked is named instead,
  // and nothing is written.
  return shutdown && started_ && shutdown(session_, 0, nullptr) == ERROR_SUCCESS;
}

bool Win32RestartManager::isProgram(unsigned long processId) const {
  const UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  if (!process) return false;
  wchar_t image[MAX_PATH * 2] = {};
  DWORD size = static_cast<DWORD>(std::size(image));
  if (!QueryFullProcessImageNameW(process.get(), 0, image, &size)) return false;
  return CompareStringOrdinal(image, static_cast<int>(size), programFile_.c_str(),
                              static_cast<int>(programFile_.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace hoplark::setup
