#include "platform/win32/renew/progress_annotation.h"

#include <iterator>

#include "platform/win32/toolkit/system_library.h"

namespace hoplark::platform::win32 {

namespace {

// oleacc.h's PROPID_ACC_ROLE and PROPID_ACC_VALUE, defined here so that no
// file needs initguid.h for them.
constexpr GUID kRoleProperty{0xcb905ff2, 0x7bd1, 0x4c05, {0xb3, 0xc8, 0xe6, 0xc2, 0x41, 0x36, 0x4d, 0x70}};
constexpr GUID kValueProperty{0x123fe443, 0x211a, 0x4615, {0x95, 0x27, 0xc4, 0x5a, 0x7e, 0x93, 0x71, 0x7a}};

// oleacc.dll from the system folder, asked through its own class factory
// rather than CoCreateInstance: no class registration, which a user can
// add under HKCU, decides which library an elevated updater loads. Kept to
// the end: the service's objects may outlive the window.
UniqueCom<IAccPropServices> ServicesFromOleacc() {
  static const SystemLibrary oleacc(L"oleacc.dll", SystemLibrary::Lifetime::UntilTheProcessEnds);
  using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
  const auto getClassObject = oleacc.function<GetClassObject>("DllGetClassObject");
  if (!getClassObject) return nullptr;
  IClassFactory* factory = nullptr;
  if (FAILED(getClassObject(CLSID_AccPropServices, IID_IClassFactory, reinterpret_cast<void**>(&factory)))) {
    return nullptr;
  }
  const UniqueCom<IClassFactory> owned(factory);
  IAccPropServices* services = nullptr;
  if (FAILED(factory->CreateInstance(nullptr, IID_IAccPropServices, reinterpret_cast<void**>(&services)))) {
    return nullptr;
  }
  return UniqueCom<IAccPropServices>(services);
}

}  // namespace

ProgressAnnotation::ProgressAnnotation(HWND bar) : ProgressAnnotation(bar, ServicesFromOleacc()) {}

ProgressAnnotation::ProgressAnnotation(HWND bar, UniqueCom<IAccPropServices> services)
    : bar_(bar), services_(std::move(services)) {
  annotateRole();
}

ProgressAnnotation::~ProgressAnnotation() {
  if (!services_ || !roleAnnotated_) return;
  MSAAPROPID properties[] = {kRoleProperty, kValueProperty};
  services_->ClearHwndProps(bar_, OBJID_CLIENT, CHILDID_SELF, properties, static_cast<int>(std::size(properties)));
}

void ProgressAnnotation::annotateRole() {
  if (!services_ || !bar_) return;
  VARIANT role{};
  role.vt = VT_I4;
  role.lVal = ROLE_SYSTEM_PROGRESSBAR;
  roleAnnotated_ = SUCCEEDED(services_->SetHwndProp(bar_, OBJID_CLIENT, CHILDID_SELF, kRoleProperty, role));
}

void ProgressAnnotation::setValue(const std::wstring& value) {
  if (!roleAnnotated_ || value == value_) return;
  HRESULT result;
  if (value.empty()) {
    MSAAPROPID properties[] = {kValueProperty};
    result = services_->ClearHwndProps(bar_, OBJID_CLIENT, CHILDID_SELF, properties, 1);
  } else {
    result = services_->SetHwndPropStr(bar_, OBJID_CLIENT, CHILDID_SELF, kValueProperty, value.c_str());
  }
  if (FAILED(result)) return;
  value_ = value;
  NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, bar_, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace hoplark::platform::win32
