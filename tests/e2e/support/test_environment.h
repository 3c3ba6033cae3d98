#pragma once

// The end-to-end programs rewrite the prefix's http handler, delete the
// program's data folder and type on the display: they run only in the
// private prefix and on the private display that the scripts made, which
// share a token.
namespace hoplark::e2e {

bool InThePrivateTestEnvironment();

}  // namespace hoplark::e2e
