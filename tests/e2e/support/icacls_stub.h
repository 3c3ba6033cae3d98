#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The system's icacls.exe replaced, for the life of the object, by a stub
// that records its arguments (stub_icacls.cpp): Wine keeps no rights of a
// file's own, so what setup asked icacls to set is read from the stub's log.
// Wine runs its own icacls unless the prefix overrides it with the file in
// the system folder.
namespace hoplark::e2e {

class IcaclsStub {
 public:
  IcaclsStub();
  ~IcaclsStub();
  IcaclsStub(const IcaclsStub&) = delete;
  IcaclsStub& operator=(const IcaclsStub&) = delete;

  bool installed() const { return installed_; }
  // The exit code of every later start.
  void exitWith(int code) const;
  // The arguments of each start, in order, after the program's quoted path.
  std::vector<std::wstring> calls() const;

 private:
  std::filesystem::path saved_;
  bool installed_ = false;
};

}  // namespace hoplark::e2e
