#pragma once
// libcurl, opened when the HTTP client is made (on a thread, while the game opens its window)
// instead of by the dynamic loader at exec: with what it pulls in (TLS, LDAP, Kerberos, SSH,
// RTMP ...) it is a fifth of the game's shared libraries, and loading and relocating those comes
// before the first frame otherwise.

#include <curl/curl.h>

namespace glorvin {

struct CurlLibrary {
  decltype(&curl_global_init) global_init;
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_strerror) easy_strerror;
  decltype(&curl_slist_append) slist_append;
  decltype(&curl_slist_free_all) slist_free_all;
  decltype(&curl_multi_init) multi_init;
  decltype(&curl_multi_cleanup) multi_cleanup;
  decltype(&curl_multi_add_handle) multi_add_handle;
  decltype(&curl_multi_remove_handle) multi_remove_handle;
  decltype(&curl_multi_perform) multi_perform;
  decltype(&curl_multi_info_read) multi_info_read;

  // Loaded once, on any thread; nullptr when libcurl is missing.
  static const CurlLibrary* Get();
};

}  // namespace glorvin
