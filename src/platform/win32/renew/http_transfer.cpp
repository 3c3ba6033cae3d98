#include "platform/win32/renew/http_transfer.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cwchar>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "hoplark_version.h"
#include "platform/win32/toolkit/system_library.h"
#include "platform/win32/toolkit/wide_text.h"
#include "platform/win32/toolkit/windows_api.h"
#include "renew/redirect_rule.h"

#include <winhttp.h>

namespace hoplark::platform::win32 {

using renew::FetchStatus;

namespace {

// Time limits of WinHTTP's own steps, in milliseconds; a step that takes
// longer fails the transfer as Offline.
constexpr int kResolveLimit = 15'000;
constexpr int kConnectLimit = 15'000;
constexpr int kSendLimit = 30'000;
constexpr int kReceiveLimit = 30'000;
// Our own bound on any one wait, beyond WinHTTP's limits, in case a
// completion never comes.
constexpr DWORD kLongestWait = 60'000;

// The WinHTTP functions the transfer calls. winhttp.dll is no KnownDLL, so
// it is loaded from the system folder; it stays loaded until the process
// ends, since its threads may still be finishing a closed request's
// callbacks when a transfer object is gone.
struct WinHttp {
  WinHttp()
      : open(library.function<decltype(&WinHttpOpen)>("WinHttpOpen")),
        connect(library.function<decltype(&WinHttpConnect)>("WinHttpConnect")),
        openRequest(library.function<decltype(&WinHttpOpenRequest)>("WinHttpOpenRequest")),
        close(library.function<decltype(&WinHttpCloseHandle)>("WinHttpCloseHandle")),
        setTimeouts(library.function<decltype(&WinHttpSetTimeouts)>("WinHttpSetTimeouts")),
        setOption(library.function<decltype(&WinHttpSetOption)>("WinHttpSetOption")),
        setCallback(library.function<decltype(&WinHttpSetStatusCallback)>("WinHttpSetStatusCallback")),
        send(library.function<decltype(&WinHttpSendRequest)>("WinHttpSendRequest")),
        receive(library.function<decltype(&WinHttpReceiveResponse)>("WinHttpReceiveResponse")),
        queryHeaders(library.function<decltype(&WinHttpQueryHeaders)>("WinHttpQueryHeaders")),
        queryDataAvailable(library.function<decltype(&WinHttpQueryDataAvailable)>("WinHttpQueryDataAvailable")),
        readData(library.function<decltype(&WinHttpReadData)>("WinHttpReadData")),
        crackUrl(library.function<decltype(&WinHttpCrackUrl)>("WinHttpCrackUrl")) {}
  bool complete() const {
    return open && connect && openRequest && close && setTimeouts && setOption && setCallback && send && receive &&
           queryHeaders && queryDataAvailable && readData && crackUrl;
  }

  SystemLibrary library{L"winhttp.dll", SystemLibrary::Lifetime::UntilTheProcessEnds};
  decltype(&WinHttpOpen) open;
  decltype(&WinHttpConnect) connect;
  decltype(&WinHttpOpenRequest) openRequest;
  decltype(&WinHttpCloseHandle) close;
  decltype(&WinHttpSetTimeouts) setTimeouts;
  decltype(&WinHttpSetOption) setOption;
  decltype(&WinHttpSetStatusCallback) setCallback;
  decltype(&WinHttpSendRequest) send;
  decltype(&WinHttpReceiveResponse) receive;
  decltype(&WinHttpQueryHeaders) queryHeaders;
  decltype(&WinHttpQueryDataAvailable) queryDataAvailable;
  decltype(&WinHttpReadData) readData;
  decltype(&WinHttpCrackUrl) crackUrl;
};

// Null when WinHTTP cannot be loaded whole.
const WinHttp* Api() {
  static const WinHttp* const api = [] {
    static const WinHttp loaded;
    return loaded.complete() ? &loaded : nullptr;
  }();
  return api;
}

// A session or connection handle, closed with this object. These carry no
// callback; only requests do.
class InternetHandle {
 public:
  InternetHandle() = default;
  explicit InternetHandle(HINTERNET handle) : handle_(handle) {}
  ~InternetHandle() {
    if (handle_) Api()->close(handle_);
  }
  InternetHandle(InternetHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  InternetHandle& operator=(InternetHandle&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  HINTERNET get() const { return handle_; }

 private:
  HINTERNET handle_ = nullptr;
};

// What WinHTTP's callback reports of a request's asynchronous steps, and
// the buffer a read in flight writes into. Owned by the request and, once
// the callback is set, by WinHTTP too, which may still call it on its own
// threads after the handle was closed, until it says it let go
// (HANDLE_CLOSING): whichever lets go last deletes it. So a cancel closes
// the request and returns at once, even where WinHTTP finishes a step in
// flight only later (Wine lets a pending receive run to its time limit).
struct Completion {
  void release() {
    if (--owners == 0) delete this;
  }

  UniqueHandle done{CreateEventW(nullptr, FALSE, FALSE, nullptr)};  // a step ended
  std::atomic<int> owners{1};
  bool failed = false;
  DWORD error = 0;
  DWORD bytes = 0;
  std::vector<char> buffer;
};

void CALLBACK OnRequestStatus(HINTERNET, DWORD_PTR context, DWORD status, LPVOID information, DWORD length) {
  auto* completion = reinterpret_cast<Completion*>(context);
  if (!completion) return;
  switch (status) {
    case WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE:
    case WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE:
      completion->failed = false;
      SetEvent(completion->done.get());
      break;
    case WINHTTP_CALLBACK_STATUS_DATA_AVAILABLE:
      completion->failed = false;
      completion->bytes = *static_cast<const DWORD*>(information);
      SetEvent(completion->done.get());
      break;
    case WINHTTP_CALLBACK_STATUS_READ_COMPLETE:
      completion->failed = false;
      completion->bytes = length;
      SetEvent(completion->done.get());
      break;
    case WINHTTP_CALLBACK_STATUS_REQUEST_ERROR:
      completion->failed = true;
      completion->error = static_cast<const WINHTTP_ASYNC_RESULT*>(information)->dwError;
      SetEvent(completion->done.get());
      break;
    case WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING:
      completion->release();
      break;
    default:
      break;
  }
}

// One request of the transfer (a redirect makes the next one).
class Request {
 public:
  Request(HINTERNET connection, const std::wstring& path, bool secure) : completion_(new Completion) {
    if (!completion_->done) return;
    static const wchar_t* kAnyType[] = {L"*/*", nullptr};
    handle_ = Api()->openRequest(connection, L"GET", path.c_str(), nullptr, WINHTTP_NO_REFERER, kAnyType,
                                 secure ? WINHTTP_FLAG_SECURE : 0);
    if (!handle_) return;
    auto context = reinterpret_cast<DWORD_PTR>(completion_);
    // Redirects are ours to judge; no cookies are kept or sent.
    DWORD disabled = WINHTTP_DISABLE_REDIRECTS | WINHTTP_DISABLE_COOKIES;
    const auto flags = WINHTTP_CALLBACK_FLAG_ALL_COMPLETIONS | WINHTTP_CALLBACK_FLAG_HANDLES;
    if (!Api()->setOption(handle_, WINHTTP_OPTION_CONTEXT_VALUE, &context, sizeof context) ||
        !Api()->setOption(handle_, WINHTTP_OPTION_DISABLE_FEATURE, &disabled, sizeof disabled) ||
        Api()->setCallback(handle_, OnRequestStatus, flags, 0) == WINHTTP_INVALID_STATUS_CALLBACK) {
      close();
      return;
    }
    ++completion_->owners;  // WinHTTP's, until HANDLE_CLOSING
  }
  ~Request() {
    close();
    completion_->release();
  }
  Request(const Request&) = delete;
  Request& operator=(const Request&) = delete;

  HINTERNET get() const { return handle_; }
  Completion& completion() const { return *completion_; }

  // Ends the request and any step in flight; nothing of WinHTTP's refers to
  // the caller's memory afterwards.
  void close() {
    if (handle_) Api()->close(std::exchange(handle_, nullptr));
  }

 private:
  Completion* completion_;
  HINTERNET handle_ = nullptr;
};

// An address split as WinHTTP reads it; nothing for one that is not http
// or https.
struct Address {
  bool secure = false;
  std::wstring host;
  INTERNET_PORT port = 0;
  std::wstring path;  // with its query
};

std::optional<Address> Crack(const std::wstring& text) {
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof parts;
  parts.dwSchemeLength = parts.dwHostNameLength = parts.dwUrlPathLength = parts.dwExtraInfoLength = DWORD(-1);
  if (text.empty() || text.size() > std::numeric_limits<DWORD>::max() / 2 ||
      !Api()->crackUrl(text.c_str(), static_cast<DWORD>(text.size()), 0, &parts)) {
    return std::nullopt;
  }
  if ((parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) ||
      parts.dwHostNameLength == 0) {
    return std::nullopt;
  }
  Address address;
  address.secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
  address.host.assign(parts.lpszHostName, parts.dwHostNameLength);
  address.port = parts.nPort;
  address.path.assign(parts.lpszUrlPath, parts.dwUrlPathLength);
  address.path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  if (address.path.empty() || address.path[0] != L'/') address.path.insert(0, L"/");
  return address;
}

renew::Origin OriginOf(const Address& address) { return {address.secure, address.host, address.port}; }

// The redirect's target as an absolute address: a Location may name only a
// path, or a path relative to the current one.
std::wstring Resolve(const Address& from, const std::wstring& location) {
  const std::wstring scheme = from.secure ? L"https:" : L"http:";
  if (location.find(L"://") != std::wstring::npos) return location;
  if (location.rfind(L"//", 0) == 0) return scheme + location;
  const std::wstring origin = scheme + L"//" + from.host + L":" + std::to_wstring(from.port);
  if (!location.empty() && location[0] == L'/') return origin + location;
  const auto folder = from.path.substr(0, from.path.find_first_of(L"?#"));
  return origin + folder.substr(0, folder.rfind(L'/') + 1) + location;
}

bool IsRedirect(DWORD status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

// Statuses other than 200 and the redirects, as the updater reads them: the
// file is not there, or the site (or the way to it) is not working now.
FetchStatus StatusEnding(DWORD status) {
  if (status == 407 || status == 408 || status == 429) return FetchStatus::Offline;
  if (status >= 400 && status < 500) return FetchStatus::NotFound;
  return FetchStatus::Offline;
}

}  // namespace

struct HttpTransfer::State {
  explicit State(const CancelSignal& signal) : cancel(signal) {}

  // Waits for the request's step to end: Done, or Cancelled or Offline with
  // the request closed (what WinHTTP still finishes of the step goes into
  // the request's own completion).
  FetchStatus wait() {
    const HANDLE handles[] = {request->completion().done.get(), cancel.event()};
    const DWORD waited = WaitForMultipleObjects(2, handles, FALSE, kLongestWait);
    if (waited == WAIT_OBJECT_0) {
      if (!request->completion().failed) return FetchStatus::Done;
      systemError = request->completion().error;
      return FetchStatus::Offline;
    }
    request->close();
    return waited == WAIT_OBJECT_0 + 1 ? FetchStatus::Cancelled : FetchStatus::Offline;
  }

  std::optional<std::wstring> header(DWORD which) const {
    DWORD size = 0;
    Api()->queryHeaders(request->get(), which, WINHTTP_HEADER_NAME_BY_INDEX, nullptr, &size, WINHTTP_NO_HEADER_INDEX);
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || size == 0) return std::nullopt;
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (!Api()->queryHeaders(request->get(), which, WINHTTP_HEADER_NAME_BY_INDEX, text.data(), &size,
                             WINHTTP_NO_HEADER_INDEX)) {
      return std::nullopt;
    }
    text.resize(size / sizeof(wchar_t));
    return text;
  }

  // Offline, with the system's reason kept for the log.
  FetchStatus systemFailure() {
    systemError = GetLastError();
    return FetchStatus::Offline;
  }

  // Sends one request to `address` and waits for its response's headers.
  FetchStatus exchange(const Address& address) {
    request.reset();
    if (!connection.get() || connectedPort != address.port) {
      connection = InternetHandle(Api()->connect(session.get(), address.host.c_str(), address.port, 0));
      if (!connection.get()) return systemFailure();
      connectedPort = address.port;
    }
    request = std::make_unique<Request>(connection.get(), address.path, address.secure);
    if (!request->get()) return systemFailure();
    if (!Api()->send(request->get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0,
                     reinterpret_cast<DWORD_PTR>(&request->completion()))) {
      return systemFailure();
    }
    if (const auto sent = wait(); sent != FetchStatus::Done) return sent;
    if (!Api()->receive(request->get(), nullptr)) return systemFailure();
    return wait();
  }

  const CancelSignal& cancel;
  InternetHandle session;
  InternetHandle connection;  // to the first address's host, the only one redirects may go to
  INTERNET_PORT connectedPort = 0;  // changes only from http's to https's
  std::unique_ptr<Request> request;
  std::optional<std::uint64_t> declared;
  std::uint64_t received = 0;
  bool readable = false;
  DWORD systemError = 0;  // for failure()
  DWORD httpStatus = 0;
};

HttpTransfer::HttpTransfer(const CancelSignal& cancel) : state_(std::make_unique<State>(cancel)) {}

HttpTransfer::~HttpTransfer() {
  // The request before the connection and the session that hold it.
  if (state_) state_->request.reset();
}

FetchStatus HttpTransfer::open(const std::string& address) {
  auto& state = *state_;
  if (state.cancel.cancelled()) return FetchStatus::Cancelled;
  if (!Api()) return FetchStatus::Offline;
  auto target = Crack(Widen(address));
  if (!target) return FetchStatus::NotFound;
  Address origin = *target;  // of the last step

  const std::wstring agent = L"Hoplark Update/" + Widen(HOPLARK_VERSION_TEXT);
  state.session = InternetHandle(Api()->open(agent.c_str(), WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY, WINHTTP_NO_PROXY_NAME,
                                             WINHTTP_NO_PROXY_BYPASS, WINHTTP_FLAG_ASYNC));
  if (!state.session.get() ||
      !Api()->setTimeouts(state.session.get(), kResolveLimit, kConnectLimit, kSendLimit, kReceiveLimit)) {
    return FetchStatus::Offline;
  }

  for (int redirects = 0;; ++redirects) {
    if (const auto exchanged = state.exchange(*target); exchanged != FetchStatus::Done) return exchanged;
    DWORD status = 0;
    DWORD size = sizeof status;
    if (!Api()->queryHeaders(state.request->get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX)) {
      return state.systemFailure();
    }
    state.httpStatus = status;
    if (status == 200) break;
    if (!IsRedirect(status)) return StatusEnding(status);
    // A redirect leads only within the site it started on (perhaps from
    // http to its https), and not for ever.
    const auto location = state.header(WINHTTP_QUERY_LOCATION);
    if (!location || redirects == kMostRedirects) return FetchStatus::NotFound;
    target = Crack(Resolve(*target, *location));
    if (!target || !renew::RedirectKeepsOrigin(OriginOf(origin), OriginOf(*target))) return FetchStatus::NotFound;
    origin = *target;
  }

  if (const auto length = state.header(WINHTTP_QUERY_CONTENT_LENGTH)) {
    std::uint64_t value = 0;
    bool digits = !length->empty();
    for (const wchar_t c : *length) {
      if (c < L'0' || c > L'9' || value > (std::numeric_limits<std::uint64_t>::max() - 9) / 10) {
        digits = false;
        break;
      }
      value = value * 10 + static_cast<std::uint64_t>(c - L'0');
    }
    if (!digits) return FetchStatus::Offline;  // no body we could read to its end
    state.declared = value;
  }
  state.readable = true;
  return FetchStatus::Done;
}

std::optional<std::uint64_t> HttpTransfer::declaredLength() const { return state_->declared; }

FetchStatus HttpTransfer::read(char* buffer, std::size_t size, std::size_t& received) {
  auto& state = *state_;
  received = 0;
  if (state.cancel.cancelled()) {
    state.readable = false;
    state.request.reset();
    return FetchStatus::Cancelled;
  }
  if (!state.readable || !state.request || !state.request->get()) return FetchStatus::Offline;
  // First wait until some bytes are there, then read only those: a read
  // that waited to fill its whole buffer from a slow server would hold the
  // request for long after a cancel closed it.
  if (!Api()->queryDataAvailable(state.request->get(), nullptr)) {
    state.readable = false;
    return state.systemFailure();
  }
  if (const auto waited = state.wait(); waited != FetchStatus::Done) {
    state.readable = false;
    return waited;
  }
  const auto available = state.request->completion().bytes;
  DWORD piece = static_cast<DWORD>(std::min<std::size_t>({size, available, std::size_t{1} << 20}));
  if (piece > 0) {
    // Into the completion's own buffer, which outlives a read cut off by a
    // cancel, then into the caller's.
    auto& completion = state.request->completion();
    completion.buffer.resize(piece);
    if (!Api()->readData(state.request->get(), completion.buffer.data(), piece, nullptr)) {
      state.readable = false;
      return state.systemFailure();
    }
    if (const auto waited = state.wait(); waited != FetchStatus::Done) {
      state.readable = false;
      return waited;
    }
    piece = std::min(completion.bytes, piece);
    std::memcpy(buffer, completion.buffer.data(), piece);
  }
  received = piece;
  state.received += received;
  // A body that ended before its declared length was cut off on the way.
  if (received == 0 && state.declared && state.received < *state.declared) {
    state.readable = false;
    return FetchStatus::Offline;
  }
  return FetchStatus::Done;
}

std::string HttpTransfer::failure() const {
  if (state_->systemError != 0) return "WinHTTP error " + std::to_string(state_->systemError);
  if (state_->httpStatus != 0 && state_->httpStatus != 200) return "HTTP status " + std::to_string(state_->httpStatus);
  return {};
}

}  // namespace hoplark::platform::win32
