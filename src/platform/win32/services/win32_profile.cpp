#include "platform/win32/services/win32_profile.h"

#include <vector>

#include "platform/win32/toolkit/handles.h"
#include "platform/win32/toolkit/held_folder.h"
#include "platform/win32/toolkit/last_failure.h"
#include "platform/win32/toolkit/wide_text.h"
#include "platform/win32/toolkit/windows_api.h"

namespace hoplark::platform::win32 {
namespace {

// A copy of a profile file's bytes in the user's own temporary folder, for
// the system's profile functions, which take only a path: they read and
// write the copy exactly as they would the file (its format, CRLF, the whole
// file rewritten), and only its bytes go into the held data folder. Deleted
// with the object.
class PrivateCopy {
 public:
  explicit PrivateCopy(const std::string& content) {
    wchar_t folder[MAX_PATH + 1] = {};
    wchar_t name[MAX_PATH] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH || !GetTempFileNameW(folder, L"hlk", 0, name)) return;
    path_ = name;  // made, empty
    if (!write(content)) {
      const DWORD error = GetLastError();
      remove();
      SetLastError(error);
    }
  }
  ~PrivateCopy() { remove(); }
  PrivateCopy(const PrivateCopy&) = delete;
  PrivateCopy& operator=(const PrivateCopy&) = delete;

  bool made() const { return !path_.empty(); }
  const wchar_t* path() const { return path_.c_str(); }

  std::optional<std::string> read() const {
    const UniqueHandle file(
        CreateFileW(path(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string content;
    char block[4096];
    DWORD got = 0;
    while (ReadFile(file.get(), block, sizeof block, &got, nullptr) && got > 0) content.append(block, got);
    return content;
  }

 private:
  bool write(const std::string& content) const {
    const UniqueHandle file(CreateFileW(path(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    return content.empty() || (WriteFile(file.get(), content.data(), static_cast<DWORD>(content.size()),
                                         &written, nullptr) &&
                               written == content.size());
  }
  void remove() {
    if (!path_.empty()) DeleteFileW(path_.c_str());
    path_.clear();
  }

  std::wstring path_;
};

}  // namespace

std::string Win32Profile::readString(std::string_view section, std::string_view key,
                                     std::string_view defaultValue, std::string_view file) {
  // A refused folder or file reads as a missing file would.
  const auto content = ReadFileInHeldFolder(Widen(file));
  if (!content) return std::string(defaultValue);
  const PrivateCopy copy(*content);
  if (!copy.made()) return std::string(defaultValue);
  const auto wideSection = Widen(section), wideKey = Widen(key), wideDefault = Widen(defaultValue);
  // The read reports size - 1 when the value did not fit: grow and read again.
  for (DWORD size = 256;; size *= 2) {
    std::vector<wchar_t> buffer(size);
    const DWORD copied = GetPrivateProfileStringW(wideSection.c_str(), wideKey.c_str(), wideDefault.c_str(),
                                                  buffer.data(), size, copy.path());
    if (copied < size - 1 || size >= 1u << 20) return Narrow({buffer.data(), copied});
  }
}

std::optional<Failure> Win32Profile::writeString(std::string_view section, std::string_view key,
                                                 std::string_view value, std::string_view file) {
  const bool written = RewriteFileInHeldFolder(Widen(file), [&](std::string& content) {
    DWORD error = ERROR_SUCCESS;
    {  // the copy is deleted before the last error is set again
      const PrivateCopy copy(content);
      std::optional<std::string> changed;
      if (copy.made() &&
          WritePrivateProfileStringW(Widen(section).c_str(), Widen(key).c_str(), Widen(value).c_str(), copy.path()) &&
          (changed = copy.read())) {
        content = std::move(*changed);
      } else {
        error = GetLastError();
      }
    }
    SetLastError(error);
    return error == ERROR_SUCCESS;
  });
  if (written) return std::nullopt;
  return LastFailure();
}

}  // namespace hoplark::platform::win32
