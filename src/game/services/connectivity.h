#pragma once
// Connectivity checks. Each asks the network on a worker and answers on the
// main thread at the start of a later frame, so no frame ever waits for them.
// Probe pages, markers and timeouts are settings (/probes/...).
#include "engine/object/component.h"

#include <functional>
#include <string>

namespace game {

/// The result panels' probe: opens a read stream on /probes/rewardPage and
/// closes it again; connected when it opened without an error.
class ConnectivityProbe {
 public:
  using Answer = std::function<void(bool connected)>;
  /// Starts a probe. Asked while another is still running, it answers not
  /// connected at once (inside this call).
  static void Ask(Answer answer);
  static bool running() { return running_; }

 private:
  static inline bool running_ = false;
};

/// The start-up check: reads the beginning of a known page and looks for its marker.
class CheckInternet : public engine::Component {
 public:
  /// Runs IsInternetConnected and drops its answer.
  void Start() override;

  /// GetHtmlFromUri(/probes/startupPage), logs "web " + the text; connected when
  /// the text is not empty and holds /probes/startupMarker (case-sensitive).
  static void IsInternetConnected(std::function<void(bool)> answer);
  /// GET without following redirects: for statuses 200-298, the body's first 80
  /// characters padded with NULs to 80; otherwise, and on any failure, "".
  static void GetHtmlFromUri(const std::string& url, std::function<void(const std::string&)> answer);
  /// GET with a timeout (5 s unless told): true exactly when the status is 200.
  static void CheckConnection(const std::string& url, std::function<void(bool)> answer, double timeoutSeconds = 5);
  /// Opens a read stream on /probes/startupPage and closes it: true when it opened.
  static void HasConnection(std::function<void(bool)> answer);

  /// The first `count` characters of UTF-8 `bytes` (bad bytes read as U+FFFD),
  /// padded with NUL characters to `count`.
  static std::string FirstCharacters(const std::string& bytes, size_t count);
  static constexpr size_t kHtmlChars = 80;
};

/// Asks the event analytics SDK to check its dependencies and, when that
/// finishes with any result, switches analytics collection on.
class AnalyticsStartup : public engine::Component {
 public:
  void Start() override;
};

}  // namespace game
