#pragma once

#include <string>

#include "platform/win32/toolkit/windows_api.h"

namespace hoplark::platform::win32 {

// Whether the setup program at `setupPath`, open as `setupFile` (read
// access), is signed by the certificate that signed the updater at
// `updaterPath`.
//
// - An updater without a certificate table in its PE image (a build without
//   a certificate) accepts any setup: true.
// - Otherwise the updater's signer is read from its embedded signature
//   alone, unverified, and WinVerifyTrust (WINTRUST_ACTION_GENERIC_VERIFY_V2)
//   must accept the setup, through its held handle so that the bytes checked
//   are the bytes that will run; the SHA-256 thumbprints of the two signers'
//   certificates must be equal. The updater's own signature is not verified
//   so that a certificate that expired without a timestamp, or was replaced,
//   never locks the installed updaters out of every setup; it cannot let an
//   unsigned or a differently signed setup pass, since the setup's signature
//   must verify and name that very certificate. An updater whose signature
//   names no signer that can be read (a certificate table that is no
//   signature) accepts no setup.
// - Revocation is not checked (WTD_REVOKE_NONE): the updater must work
//   behind networks that reach only the release site, and what it runs is
//   already pinned by the signed manifest's SHA-256 and by this thumbprint.
// - Any failure on the way, an unreadable updater included, is false.
// `why`, when given, gets the reason of a false for the log (WinVerifyTrust's
// result for the setup, or which signer could not be read).
bool SignedBySameSigner(const std::wstring& updaterPath, const std::wstring& setupPath, HANDLE setupFile,
                        std::string* why = nullptr);

}  // namespace hoplark::platform::win32
