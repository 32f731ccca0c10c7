// libcurl, opened on the first web request (see library.h). A function the game starts to use
// is added here with its header's signature.
#include "engine/dynlib/library.h"

#include <curl/curl.h>

#include <cstdarg>

CD_DYNLIB_FORWARD(Curl, CURLcode, curl_global_init, (long flags), (flags))
CD_DYNLIB_FORWARD(Curl, CURL*, curl_easy_init, (void), ())
CD_DYNLIB_FORWARD(Curl, CURLcode, curl_easy_perform, (CURL * curl), (curl))
CD_DYNLIB_FORWARD(Curl, void, curl_easy_reset, (CURL * curl), (curl))
CD_DYNLIB_FORWARD(Curl, void, curl_easy_cleanup, (CURL * curl), (curl))
CD_DYNLIB_FORWARD(Curl, const char*, curl_easy_strerror, (CURLcode code), (code))
CD_DYNLIB_FORWARD(Curl, curl_slist*, curl_slist_append, (curl_slist * list, const char* data), (list, data))
CD_DYNLIB_FORWARD(Curl, void, curl_slist_free_all, (curl_slist * list), (list))

// The two variadic calls take exactly one argument, whose type the option's number range gives.
extern "C" CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...) {
  static const auto fn = reinterpret_cast<CURLcode (*)(CURL*, CURLoption, ...)>(
      engine::dynlib::Curl().Symbol("curl_easy_setopt"));
  va_list ap;
  va_start(ap, option);
  CURLcode r;
  if (option < CURLOPTTYPE_OBJECTPOINT) {
    r = fn(curl, option, va_arg(ap, long));
  } else if (option < CURLOPTTYPE_FUNCTIONPOINT) {
    r = fn(curl, option, va_arg(ap, void*));
  } else if (option < CURLOPTTYPE_OFF_T) {
    r = fn(curl, option, va_arg(ap, void (*)()));
  } else if (option < CURLOPTTYPE_BLOB) {
    r = fn(curl, option, va_arg(ap, curl_off_t));
  } else {
    r = fn(curl, option, va_arg(ap, void*));
  }
  va_end(ap);
  return r;
}

extern "C" CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...) {
  static const auto fn = reinterpret_cast<CURLcode (*)(CURL*, CURLINFO, ...)>(
      engine::dynlib::Curl().Symbol("curl_easy_getinfo"));
  va_list ap;
  va_start(ap, info);
  void* out = va_arg(ap, void*);
  va_end(ap);
  return fn(curl, info, out);
}
