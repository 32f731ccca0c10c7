#pragma once
// Process-wide facts and requests of the running application: platform kind,
// data directory, device language and identifier, quitting, opening links,
// focus and background notifications.
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class Platform { kDesktop, kPhone };

class Application {
 public:
  static Platform platform() { return platform_; }
  static void SetPlatform(Platform p) { platform_ = p; }
  /// True on phone builds (touch controls, mobile-only paths).
  static bool isMobilePlatform() { return platform_ == Platform::kPhone; }
  static bool isHeadless() { return headless_; }
  static void SetHeadless(bool h) { headless_ = h; }
  /// False when no picture of this run will ever be looked at (headless, no screenshot): what
  /// is drawn only to be seen may then be left out.
  static bool picturesWanted() { return picturesWanted_; }
  static void SetPicturesWanted(bool w) { picturesWanted_ = w; }

  static const std::string& dataDir() { return dataDir_; }
  static void SetDataDir(std::string d) { dataDir_ = std::move(d); }
  /// Application identifier (reverse domain), from config.
  static const std::string& identifier() { return identifier_; }
  static void SetIdentifier(std::string id) { identifier_ = std::move(id); }
  /// A stable id for this installation, made once and kept in the data directory.
  static std::string DeviceUniqueIdentifier();
  /// The device's preferred languages as names ("English", "German", "Unknown", ...), most
  /// preferred first; empty when the device names none (a "C" locale).
  static std::vector<std::string> SystemLanguages();
  /// The most preferred of SystemLanguages(), "English" when there is none.
  static std::string SystemLanguage();
  static void SetSystemLanguageProvider(std::function<std::vector<std::string>()> p) {
    languageProvider_ = std::move(p);
  }

  /// Asks the run loop to end after this frame.
  static void Quit() { quitRequested_ = true; }
  static bool quitRequested() { return quitRequested_; }
  static void ResetQuit() { quitRequested_ = false; }
  /// Opens an http(s) link in the system browser or store; anything else is refused,
  /// except app store links ("market://details?id=...", "itms-apps://...") when
  /// `storeLinks` is set. Returns whether it was accepted.
  static bool OpenURL(const std::string& url, bool storeLinks = false);
  static void SetUrlOpener(std::function<void(const std::string&)> o) { urlOpener_ = std::move(o); }

  /// Focus and background changes; handlers run on the main thread.
  static void AddFocusHandler(void* owner, std::function<void(bool hasFocus)> h);
  static void RemoveFocusHandler(void* owner);
  static void NotifyFocus(bool hasFocus);

 private:
  static inline Platform platform_ = Platform::kDesktop;
  static inline bool headless_ = false;
  static inline bool picturesWanted_ = true;
  static inline bool quitRequested_ = false;
  static inline std::string dataDir_;
  static inline std::string identifier_ = "com.castledash.game";
  static inline std::function<std::vector<std::string>()> languageProvider_;
  static inline std::function<void(const std::string&)> urlOpener_;
  static inline std::vector<std::pair<void*, std::function<void(bool)>>> focusHandlers_;
};

}  // namespace engine
