/*
 * Forwards each settings call to the installed store when there is one, else to a map in memory.
 * The choice is made afresh on every call from one shared pointer, so Install takes effect at the
 * next read or write.
 */
#include "engine/store/prefs.h"

#include "engine/store/store.h"
#include "engine/store/value_map.h"

namespace engine {
namespace {

Store* gStore = nullptr;

// Built on first use, so it is ready even for calls made during static initialisation.
ValueMap& Memory() {
  static ValueMap memory;
  return memory;
}

}  // namespace

// Values set while no store was installed are dropped here, not copied into the new store; the
// previous store is not flushed.
void Prefs::Install(Store* store) {
  gStore = store;
  Memory().Clear();
}

Store* Prefs::Installed() { return gStore; }

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t def) {
  return gStore ? gStore->GetInt(key, def) : Memory().GetInt(key, def);
}

std::string Prefs::GetString(std::string_view key, std::string_view def) {
  return gStore ? gStore->GetString(key, def) : Memory().GetString(key, def);
}

bool Prefs::HasKey(std::string_view key) { return gStore ? gStore->HasKey(key) : Memory().HasKey(key); }

// A store write that fails is already logged and retried by the store itself.
void Prefs::SetInt(std::string_view key, std::int32_t value) {
  if (gStore) {
    gStore->SetInt(key, value);
  } else {
    Memory().Set(key, Value(value));
  }
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  if (gStore) {
    gStore->SetString(key, value);
  } else {
    // Copies the text, so the caller's view need not outlive the call.
    Memory().Set(key, Value(std::string(value)));
  }
}

void Prefs::DeleteKey(std::string_view key) {
  if (gStore) {
    gStore->DeleteKey(key);
  } else {
    Memory().Erase(key);
  }
}

void Prefs::DeleteAll() {
  if (gStore) {
    gStore->DeleteAll();
  } else {
    Memory().Clear();
  }
}

void Prefs::Flush() {
  if (gStore) gStore->Flush();
}

void Prefs::RetryPending() {
  if (gStore) gStore->RetryPending();
}

std::vector<std::pair<std::string, Value>> Prefs::Snapshot() {
  return gStore ? gStore->Entries() : Memory().Entries();
}

}  // namespace engine
