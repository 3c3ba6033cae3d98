#include "platform/win32/renew/progress_annotation.h"

#include <iterator>

namespace hoplark::platform::win32 {

namespace {

// oleacc.h's PROPID_ACC_ROLE and PROPID_ACC_VALUE, defined here so that no
// file needs initguid.h for them.
constexpr GUID kRoleProperty{0xcb905ff2, 0x7bd1, 0x4c05, {0xb3, 0xc8, 0xe6, 0xc2, 0x41, 0x36, 0x4d, 0x70}};
constexpr GUID kValueProperty{0x123fe443, 0x211a, 0x4615, {0x95, 0x27, 0xc4, 0x5a, 0x7e, 0x93, 0x71, 0x7a}};

UniqueCom<IAccPropServices> ServicesFromCom() {
  // CoCreateInstance finds oleacc.dll by its registration: an elevated
  // updater reads only the machine's (COM ignores a user's own classes
  // above medium integrity), so a standard user's registry cannot put a
  // library of theirs here.
  IAccPropServices* services = nullptr;
  if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                              reinterpret_cast<void**>(&services)))) {
    return nullptr;
  }
  return UniqueCom<IAccPropServices>(services);
}

}  // namespace

ProgressAnnotation::ProgressAnnotation(HWND bar) : ProgressAnnotation(bar, ServicesFromCom()) {}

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
