#include "key_group_fixture.h"

#include <string>

#include "platform/win32/windowing/dpi.h"
#include "settings/key_codes.h"

namespace hoplark::platform::win32::testing {
namespace {

constexpr const wchar_t* kHostClass = L"HoplarkKeyGroupTestHost";

// The editor's rows in twips, inside the frame that the group covers.
struct Row {
  std::size_t firstButton;
  std::size_t buttons;
  int top;
};
constexpr Row kRows[] = {{0, 12, 360}, {12, 10, 1200}, {22, 13, 2040}, {35, 13, 2760}};
constexpr int kButtonWidth = 495;
constexpr int kButtonHeight = 375;
constexpr RECT kFrame{240, 1320, 240 + 7575, 1320 + 3735};

int Px(int twips) { return TwipsToPixels(twips, kDefaultDpi); }

std::vector<RECT> ButtonPlaces() {
  std::vector<RECT> places;
  for (const Row& row : kRows) {
    for (std::size_t k = 0; k < row.buttons; ++k) {
      const int left = 360 + 480 * static_cast<int>(k);
      places.push_back({Px(left), Px(row.top), Px(left + kButtonWidth), Px(row.top + kButtonHeight)});
    }
  }
  return places;
}

void RegisterHostClass() {
  WNDCLASSEXW windowClass{sizeof windowClass};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kHostClass;
  RegisterClassExW(&windowClass);  // fails harmlessly once registered
}

LPARAM PointParameter(POINT point) { return MAKELPARAM(point.x, point.y); }

}  // namespace

void KeyGroupFixture::SetUp() {
  RegisterHostClass();
  host_.reset(CreateWindowExW(0, kHostClass, L"Key group test", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0,
                              Px(8055), Px(6315), nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
  ASSERT_TRUE(host_);

  KeyButtonGroup::Creation creation;
  creation.parent = host_.get();
  creation.controlId = 101;
  creation.bounds = {Px(kFrame.left), Px(kFrame.top), Px(kFrame.right), Px(kFrame.bottom)};
  for (const auto& key : settings::KeyTable()) creation.names.emplace_back(key.name);
  creation.buttonBounds = ButtonPlaces();
  creation.accessibleName = L"Key";
  creation.onPress = [this](std::size_t index, bool down) { presses_.emplace_back(index, down); };
  creation.paintBackground = background_;
  ASSERT_TRUE(group_.create(creation));

  ShowWindow(host_.get(), SW_SHOW);
  SetForegroundWindow(host_.get());
  SetFocus(host_.get());
  UpdateWindow(host_.get());
  pumpMessages();
}

void KeyGroupFixture::TearDown() {
  host_.reset();  // takes the group's window with it
  pumpMessages();
}

POINT KeyGroupFixture::centreOf(std::size_t button) const {
  const RECT& r = group_.buttonBounds()[button];
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

RECT KeyGroupFixture::screenBoundsOf(std::size_t button) const {
  RECT r = group_.buttonBounds()[button];
  MapWindowPoints(group_.handle(), nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void KeyGroupFixture::click(std::size_t button) const { mouseDownUp(centreOf(button), centreOf(button)); }

void KeyGroupFixture::mouseDownUp(POINT down, POINT up) const {
  SendMessageW(group_.handle(), WM_LBUTTONDOWN, MK_LBUTTON, PointParameter(down));
  SendMessageW(group_.handle(), WM_MOUSEMOVE, MK_LBUTTON, PointParameter(up));
  SendMessageW(group_.handle(), WM_LBUTTONUP, 0, PointParameter(up));
}

void KeyGroupFixture::key(WPARAM virtualKey, bool autoRepeat) const {
  const LPARAM repeatCountOne = 1;
  const LPARAM wasDown = autoRepeat ? (LPARAM{1} << 30) : 0;
  SendMessageW(group_.handle(), WM_KEYDOWN, virtualKey, repeatCountOne | wasDown);
}

void KeyGroupFixture::pumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace hoplark::platform::win32::testing
