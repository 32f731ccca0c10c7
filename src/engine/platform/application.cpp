/*
 * Keeps the install id, reports the device language, filters links and passes on focus changes.
 * Languages and link opening go through callbacks that may be unset. The id is settled on the
 * first request, so the data directory must be set before it.
 */
#include "engine/platform/application.h"

#include "engine/core/log.h"
#include "engine/platform/events.h"
#include "engine/platform/random.h"

#include <filesystem>
#include <fstream>
#include <random>

namespace engine {

std::string Application::DeviceUniqueIdentifier() {
  static std::string cached;
  if (!cached.empty()) return cached;
  std::filesystem::path p = std::filesystem::path(dataDir_.empty() ? "." : dataDir_) / "device-id";
  {
    std::ifstream in(p);
    std::string id;
    // A first line under 16 characters counts as no id, and the file is rewritten below.
    if (in && std::getline(in, id) && id.size() >= 16) return cached = id;
  }
  // Not from the seeded game generator: the id must differ between installs.
  std::random_device rd;
  static const char* hex = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 32; ++i) id += hex[rd() % 16];
  std::error_code ec;
  std::filesystem::create_directories(p.parent_path(), ec);
  std::ofstream out(p);
  // If the file can't be written, the id still holds for this process but not for the next.
  if (out) out << id << "\n";
  return cached = id;
}

std::vector<std::string> Application::SystemLanguages() {
  return languageProvider_ ? languageProvider_() : std::vector<std::string>{};
}

std::string Application::SystemLanguage() {
  std::vector<std::string> all = SystemLanguages();
  return all.empty() ? std::string("English") : all.front();
}

bool Application::OpenURL(const std::string& url, bool storeLinks) {
  bool ok = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0 ||
            (storeLinks && (url.rfind("market://details?id=", 0) == 0 || url.rfind("itms-apps://", 0) == 0));
  if (!ok) {
    LogError("refused to open link that is not http(s): " + url);
    return false;
  }
  EventLog::Record("url", {{"url", url}});
  // Without an opener nothing opens, yet the link still counts as accepted.
  if (urlOpener_) urlOpener_(url);
  return true;
}

void Application::AddFocusHandler(void* owner, std::function<void(bool)> h) {
  focusHandlers_.emplace_back(owner, std::move(h));
}

void Application::RemoveFocusHandler(void* owner) {
  std::erase_if(focusHandlers_, [&](auto& p) { return p.first == owner; });
}

void Application::NotifyFocus(bool hasFocus) {
  // A copy, so handlers may add or remove handlers while running; such changes count from the next
  // notification.
  auto copy = focusHandlers_;
  for (auto& [o, h] : copy) h(hasFocus);
}

}  // namespace engine
