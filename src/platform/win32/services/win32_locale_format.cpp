#include "platform/win32/services/win32_locale_format.h"

#include <string>

#include "platform/win32/toolkit/system_time.h"
#include "platform/win32/toolkit/wide_text.h"

namespace hoplark::platform::win32 {
namespace {

std::wstring LocaleText(LCTYPE item) {
  wchar_t text[16] = {};
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, item, text, static_cast<int>(std::size(text))) == 0) return {};
  return text;
}

UINT LocaleNumber(LCTYPE item, UINT fallback) {
  DWORD value = 0;
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, item | LOCALE_RETURN_NUMBER, reinterpret_cast<LPWSTR>(&value),
                      sizeof value / sizeof(wchar_t)) == 0) {
    return fallback;
  }
  return value;
}

}  // namespace

std::string Win32LocaleFormat::shortDate(const CivilDate& date) {
  const SYSTEMTIME time = SystemTimeFrom(date);
  wchar_t text[80] = {};
  if (GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, text,
                      static_cast<int>(std::size(text)), nullptr) == 0) {
    return {};
  }
  return Narrow(text);
}

// The locale's separators, but always groups of three and no decimals, as
// the pattern "#,###" writes a number whatever the locale's own grouping.
std::string Win32LocaleFormat::groupedNumber(long long number) {
  std::wstring decimalSeparator = LocaleText(LOCALE_SDECIMAL);
  std::wstring thousandSeparator = LocaleText(LOCALE_STHOUSAND);
  NUMBERFMTW format{};
  format.NumDigits = 0;
  format.LeadingZero = 0;
  format.Grouping = 3;
  format.lpDecimalSep = decimalSeparator.empty() ? const_cast<wchar_t*>(L".") : decimalSeparator.data();
  format.lpThousandSep = thousandSeparator.data();
  format.NegativeOrder = LocaleNumber(LOCALE_INEGNUMBER, 1);

  const std::wstring digits = std::to_wstring(number);
  wchar_t text[64] = {};
  if (GetNumberFormatEx(LOCALE_NAME_USER_DEFAULT, 0, digits.c_str(), &format, text,
                        static_cast<int>(std::size(text))) == 0) {
    return Narrow(digits);
  }
  return Narrow(text);
}

}  // namespace hoplark::platform::win32
