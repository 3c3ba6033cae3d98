#pragma once

#include <cstddef>
#include <optional>

#include "platform/win32/toolkit/accessibility_library.h"
#include "platform/win32/toolkit/windows_api.h"

#include <oleacc.h>
#include <uiautomationcore.h>

namespace hoplark::platform::win32 {

class KeyButtonsAccessible;

// The interface ids this object answers to, spelled out for the reason
// kAccessibleInterfaceId is (key_button_accessible.h): MinGW-w64's import
// libraries are not to be trusted with them.
inline constexpr IID kAccessibleExInterfaceId{
    0xf8b80ada, 0x2c44, 0x48d0, {0x89, 0xbe, 0x5f, 0xf2, 0x3c, 0x9c, 0xd8, 0x75}};
inline constexpr IID kRawElementProviderSimpleInterfaceId{
    0xd6dd68d1, 0x86fd, 0x4332, {0x86, 0x66, 0x9a, 0xbe, 0xde, 0xa2, 0xd2, 0x4c}};

// UI Automation's numbers that this object answers with. MinGW-w64's
// uiautomation.h does not compile as C++ (a parameter named `new`), so they
// are spelled out as the SDK defines them.
inline constexpr PROPERTYID kPositionInSetPropertyId = 30152;  // UIA_PositionInSetPropertyId
inline constexpr PROPERTYID kSizeOfSetPropertyId = 30153;      // UIA_SizeOfSetPropertyId
inline constexpr LONG kAppendRuntimeId = 3;                     // UiaAppendRuntimeId
inline constexpr HRESULT kElementNotAvailable = static_cast<HRESULT>(0x80040201);  // UIA_E_ELEMENTNOTAVAILABLE

// What UI Automation reads of the key group beyond what IAccessible can
// say: each key's place in its radio group (position in set, size of set),
// so that a screen reader can say which of the 48 a key is. The UI
// Automation bridge finds it through the group's IServiceProvider
// (IID_IAccessibleEx) and asks it for each key with GetObjectForChild.
// Role, name, state and the rest stay with the group's IAccessible.
//
// One object stands for the group (no button) or for one key; it holds a
// reference to the group's accessible object and answers
// UIA_E_ELEMENTNOTAVAILABLE once that is cut off from its window.
class KeyButtonAutomation final : public IAccessibleEx, public IRawElementProviderSimple {
 public:
  // Starts with one reference, its creator's.
  KeyButtonAutomation(KeyButtonsAccessible& group, std::optional<std::size_t> button);
  KeyButtonAutomation(const KeyButtonAutomation&) = delete;
  KeyButtonAutomation& operator=(const KeyButtonAutomation&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // IAccessibleEx
  HRESULT STDMETHODCALLTYPE GetObjectForChild(LONG childId, IAccessibleEx** result) override;
  HRESULT STDMETHODCALLTYPE GetIAccessiblePair(IAccessible** accessible, LONG* childId) override;
  // A key's runtime id is its child id appended to the group window's; the
  // group's own comes from its window (E_NOTIMPL here).
  HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY** result) override;
  HRESULT STDMETHODCALLTYPE ConvertReturnedElement(IRawElementProviderSimple* in, IAccessibleEx** out) override;

  // IRawElementProviderSimple
  HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) override;
  HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID pattern, IUnknown** provider) override;
  HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID property, VARIANT* value) override;
  HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** host) override;

 private:
  ~KeyButtonAutomation();
  LONG childId() const;

  LONG references_ = 1;
  KeyButtonsAccessible* group_;  // one reference held
  std::optional<std::size_t> button_;
  const AccessibilityLibrary& library_ = AccessibilityLibrary::Loaded();
};

}  // namespace hoplark::platform::win32
