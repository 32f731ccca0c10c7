/*
 * Reports finished requests to the event log and their callbacks, and holds the URL helpers: query
 * encoding and the check Send makes before queueing a transfer.
 */
#include "engine/net/http.h"
#include "engine/platform/events.h"

#include <cctype>

namespace engine {

void DeliverHttp(const std::string& method, const std::string& url, const Http::Callback& done,
                 const HttpResponse& response) {
  if (response.error.empty())
    EventLog::Record("http", {{"method", method}, {"url", url}, {"status", response.status}});
  else
    EventLog::Record("http", {{"method", method}, {"url", url}, {"status", response.status}, {"error", response.error}});
  // The event is recorded first, so it precedes whatever the callback logs; an empty callback is
  // allowed.
  if (done) done(response);
}

std::string UrlEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char ch : text) {
    if (std::isalnum(ch) || ch == '-' || ch == '.' || ch == '_' || ch == '~') {
      out += static_cast<char>(ch);
    } else {
      out += '%';
      // High four bits, then low four: a space is 0x20 and becomes "%20".
      out += kHex[ch >> 4];
      out += kHex[ch & 15];
    }
  }
  return out;
}

std::string WithQuery(const std::string& base, const std::vector<std::pair<std::string, std::string>>& params) {
  std::string out = base;
  char sep = base.find('?') == std::string::npos ? '?' : '&';
  for (auto& [k, v] : params) {
    out += sep;
    out += UrlEncode(k);
    out += '=';
    out += UrlEncode(v);
    sep = '&';
  }
  return out;
}

bool IsHttpUrl(std::string_view url) {
  auto starts = [&](std::string_view scheme) {
    if (url.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
  };
  size_t rest = starts("http://") ? 7 : starts("https://") ? 8 : 0;
  if (!rest) return false;
  // A host must follow: not empty, not straight into a path, query or user part.
  char first = url[rest];
  return first != '/' && first != '?' && first != '#' && first != '@';
}

}  // namespace engine
