/*
 * Finds out whether the network answers by sending one HTTP request per check and reducing the
 * response to a yes or no, or to a short text. The result panels' probe shares one static flag, so
 * a single request of its kind runs at a time. The start-up component chains its calls: fetch a
 * page, cut it to a fixed number of UTF-8 characters, then search that text for a marker. A second
 * component uses the dependency check to switch analytics collection on.
 */
#include "game/services/connectivity.h"

#include "engine/core/log.h"
#include "engine/net/http.h"
#include "engine/object/registry.h"
#include "engine/platform/config.h"
#include "game/services/analytics.h"

namespace game {
namespace {

using engine::Config;

// "Open a read stream and close it": redirects followed, nothing read past the first byte.
engine::HttpRequest OpenStream(const std::string& url, double timeout) {
  engine::HttpRequest r;
  r.url = url;
  r.timeoutSeconds = timeout;
  r.maxBodyBytes = 1;
  r.truncateAtCap = true;
  return r;
}

double Seconds(const char* key, double def) { return Config::GetDouble(std::string("/probes/") + key, def); }

// Length of the UTF-8 sequence at `s[i]`, or 0 when it is not a valid one.
size_t SequenceLength(const std::string& s, size_t i) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  // The top bits of the first byte give the length: 0xE2 shifted right by 4 is 0xE, so 3 bytes. A
  // stray continuation byte such as 0x80 matches no pattern and gives 0.
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
  // A sequence cut off by the end of the data, as the body cap can do, counts as invalid and is
  // not read past the end.
  if (n == 0 || i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((b(i + k) & 0xc0) != 0x80) return 0;
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  if (n == 2 && c < 0xc2) return 0;
  // For example, E0 9F BF would spell U+07FF, which fits in two bytes, and ED A0 80 would spell
  // the surrogate U+D800.
  if (n == 3 && ((c == 0xe0 && b(i + 1) < 0xa0) || (c == 0xed && b(i + 1) >= 0xa0))) return 0;
  if (n == 4 && ((c == 0xf0 && b(i + 1) < 0x90) || c > 0xf4 || (c == 0xf4 && b(i + 1) >= 0x90))) return 0;
  return n;
}

}  // namespace

// ------------------------------------------------------------------ result panels' probe

void ConnectivityProbe::Ask(Answer answer) {
  if (running_) {
    if (answer) answer(false);
    return;
  }
  running_ = true;
  engine::Http::Send(OpenStream(Config::GetString("/probes/rewardPage"), Seconds("rewardTimeoutSeconds", 5)),
                     [answer = std::move(answer)](const engine::HttpResponse& r) {
                       // Cleared before the answer runs, so the answer may itself call Ask and
                       // start a new probe.
                       running_ = false;
                       if (answer) answer(r.ok());
                     });
}

// ------------------------------------------------------------------ start-up check

void CheckInternet::Start() {
  IsInternetConnected([](bool) {});
}

void CheckInternet::IsInternetConnected(std::function<void(bool)> answer) {
  GetHtmlFromUri(Config::GetString("/probes/startupPage"), [answer = std::move(answer)](const std::string& text) {
    engine::Log("web " + text);
    // Failure arrives as "", and an empty marker would be found even there, so emptiness is tested
    // separately. A good response with an empty body arrives as 80 NULs and is decided by the
    // marker.
    bool connected = !text.empty() && text.find(Config::GetString("/probes/startupMarker")) != std::string::npos;
    if (answer) answer(connected);
  });
}

void CheckInternet::GetHtmlFromUri(const std::string& url, std::function<void(const std::string&)> answer) {
  engine::HttpRequest r;
  r.url = url;
  r.timeoutSeconds = Seconds("startupTimeoutSeconds", 10);
  r.maxRedirects = 0;  // a redirect status is an answer of its own: not a page
  r.maxBodyBytes = kHtmlChars * 4;  // enough bytes for 80 characters of any width
  r.truncateAtCap = true;
  engine::Http::Send(std::move(r), [answer = std::move(answer)](const engine::HttpResponse& res) {
    bool good = res.error.empty() && res.status >= 200 && res.status <= 298;
    if (answer) answer(good ? FirstCharacters(res.body, kHtmlChars) : std::string());
  });
}

void CheckInternet::CheckConnection(const std::string& url, std::function<void(bool)> answer, double timeoutSeconds) {
  engine::Http::Send(OpenStream(url, timeoutSeconds), [answer = std::move(answer)](const engine::HttpResponse& r) {
    if (answer) answer(r.error.empty() && r.status == 200);
  });
}

void CheckInternet::HasConnection(std::function<void(bool)> answer) {
  engine::Http::Send(OpenStream(Config::GetString("/probes/startupPage"), Seconds("startupTimeoutSeconds", 10)),
                     [answer = std::move(answer)](const engine::HttpResponse& r) {
                       if (answer) answer(r.ok());
                     });
}

// Counts characters, not bytes, so the result can be longer than `count`. For the bytes 'h', FF,
// 'i' and a count of 5 it returns h, U+FFFD, i and two NULs, which is 7 bytes.
std::string CheckInternet::FirstCharacters(const std::string& bytes, size_t count) {
  std::string out;
  size_t chars = 0;
  size_t i = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;  // a byte order mark is not text
  for (; i < bytes.size() && chars < count; ++chars) {
    size_t n = SequenceLength(bytes, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      // Skips just the one bad byte, so a valid sequence right after it is still read.
      i += 1;
    } else {
      out.append(bytes, i, n);
      i += n;
    }
  }
  // The loop stops at `count`, so this subtraction cannot wrap below zero.
  out.append(count - chars, '\0');
  return out;
}

// ------------------------------------------------------------------ analytics start-up

void AnalyticsStartup::Start() {
  // Where threads exist the lambda runs on the check's worker, so it touches nothing but the
  // atomic collection flag.
  Analytics::CheckAndFixDependenciesAsync([] { Analytics::SetCollectionEnabled(true); });
}

CD_REGISTER_COMPONENT(CheckInternet, "CheckInternet") {}
CD_REGISTER_COMPONENT(AnalyticsStartup, "AnalyticsStartup") {}

}  // namespace game
