#pragma once

// libcurl, loaded the first time the program touches the network. Linked in, libcurl and the
// libraries it brings (TLS, Kerberos, LDAP, SSH, IDN, HTTP/2: some forty) would load, relocate and
// run their initialisers at every start, though most runs never send a byte. Internal to Net.

#include <string>

namespace Engine::CurlLibrary {

// The functions themselves (CurlApi.h, for Net's backends).
struct Api;

// Any thread. The library, loaded and globally initialised on the first call; null when it cannot
// be loaded, with the reason in `error` (and in the log, once). Once loaded it stays loaded.
const Api* Get(std::string* error = nullptr);

}  // namespace Engine::CurlLibrary
