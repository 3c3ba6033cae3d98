#pragma once

#include <string>

#include "platform/win32/toolkit/com_handles.h"
#include "platform/win32/toolkit/windows_api.h"

#include <oleacc.h>

namespace hoplark::platform::win32 {

// Makes a painted bar (a control that the system sees as a plain static)
// heard by screen readers as a progress bar with its value, through
// Dynamic Annotation of its accessible object: the role once, the value as
// it changes, each change announced with EVENT_OBJECT_VALUECHANGE. Without
// the annotation service (it could not be made), the bar stays a static
// and nothing is announced.
class ProgressAnnotation {
 public:
  // oleacc's service. Needs COM on the calling thread, the bar's.
  explicit ProgressAnnotation(HWND bar);
  // With a service of the caller's (the tests').
  ProgressAnnotation(HWND bar, UniqueCom<IAccPropServices> services);
  // Takes the annotations back: the service keeps them until told.
  ~ProgressAnnotation();
  ProgressAnnotation(const ProgressAnnotation&) = delete;
  ProgressAnnotation& operator=(const ProgressAnnotation&) = delete;

  // The value a screen reader hears ("45%"); empty: none, as for a bar that
  // only shows activity. Annotated and announced only when it changes.
  void setValue(const std::wstring& value);

  bool annotated() const { return roleAnnotated_; }

 private:
  void annotateRole();

  HWND bar_;
  UniqueCom<IAccPropServices> services_;
  bool roleAnnotated_ = false;
  std::wstring value_;
};

}  // namespace hoplark::platform::win32
