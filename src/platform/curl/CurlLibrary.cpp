#include "platform/curl/CurlLibrary.h"

#include <dlfcn.h>

#include <initializer_list>
#include <utility>

namespace glorvin {

namespace {

template <class F>
std::pair<void**, const char*> Slot(F& f, const char* name) {
  return {reinterpret_cast<void**>(&f), name};
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
  static const CurlLibrary* const loaded = []() -> const CurlLibrary* {
    static CurlLibrary c{};
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) return nullptr;
    for (const auto& [slot, name] :
         {Slot(c.global_init, "curl_global_init"), Slot(c.easy_init, "curl_easy_init"),
          Slot(c.easy_cleanup, "curl_easy_cleanup"), Slot(c.easy_setopt, "curl_easy_setopt"),
          Slot(c.easy_getinfo, "curl_easy_getinfo"), Slot(c.easy_strerror, "curl_easy_strerror"),
          Slot(c.slist_append, "curl_slist_append"), Slot(c.slist_free_all, "curl_slist_free_all"),
          Slot(c.multi_init, "curl_multi_init"), Slot(c.multi_cleanup, "curl_multi_cleanup"),
          Slot(c.multi_add_handle, "curl_multi_add_handle"), Slot(c.multi_remove_handle, "curl_multi_remove_handle"),
          Slot(c.multi_perform, "curl_multi_perform"), Slot(c.multi_info_read, "curl_multi_info_read")}) {
      *slot = dlsym(library, name);
      if (!*slot) {
        dlclose(library);
        return nullptr;
      }
    }
    // Open for the rest of the run: transfers use it until the end.
    return &c;
  }();
  return loaded;
}

}  // namespace glorvin
