#include "engine/platform/events.h"

#include "engine/time/time.h"

#include <algorithm>
#include <deque>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// Items live at ever-growing positions; the buffer holds the last capacity() of them
// (a power of two), and growing keeps every position.
template <class T>
class Ring {
 public:
  size_t capacity() const { return buf_.size(); }
  T& operator[](uint64_t pos) { return buf_[pos & (buf_.size() - 1)]; }
  const T& operator[](uint64_t pos) const { return buf_[pos & (buf_.size() - 1)]; }
  // A run of items that may wrap around the end of the buffer.
  void CopyIn(uint64_t pos, const T* from, size_t n) {
    if (n == 0) return;
    const size_t off = pos & (buf_.size() - 1), head = std::min(n, buf_.size() - off);
    std::copy_n(from, head, buf_.data() + off);
    std::copy_n(from + head, n - head, buf_.data());
  }
  void CopyOut(uint64_t pos, T* to, size_t n) const {
    if (n == 0) return;
    const size_t off = pos & (buf_.size() - 1), head = std::min(n, buf_.size() - off);
    std::copy_n(buf_.data() + off, head, to);
    std::copy_n(buf_.data(), n - head, to + head);
  }
  /// Makes room for `need` positions from `live`, keeping the items in [live, end).
  void Fit(uint64_t live, uint64_t end, uint64_t need) {
    size_t n = buf_.empty() ? 64 : buf_.size();
    if (need <= n && !buf_.empty()) return;
    while (n < need) n *= 2;
    std::vector<T> next(n);
    for (uint64_t p = live; p < end; ++p) next[p & (n - 1)] = (*this)[p];
    buf_.swap(next);
  }

 private:
  std::vector<T> buf_;
};

enum Type : uint8_t { kNull, kBool, kInt, kUint, kFloat, kText, kObject, kArray };

struct TextSpan {
  uint64_t at;
  uint64_t size;
};

// One field, or one member of a nested tree (members follow their parent in order).
struct Slot {
  uint32_t key = 0;  // interned name; unused for array items
  Type type = kNull;
  uint32_t count = 0;  // members of an object or array
  union {
    bool b;
    int64_t i;
    uint64_t u;
    double d;
    TextSpan text;
  };
  Slot() : text{0, 0} {}
};

struct Entry {
  double t = 0;
  uint64_t slot = 0;   // first field's position
  uint64_t byte = 0;   // where its texts begin
  uint32_t kind = 0;
  uint32_t fields = 0;
};

// Kinds and keys are few and come from the code; each is stored once.
class Names {
 public:
  uint32_t Id(std::string_view s) {
    if (auto it = ids_.find(s); it != ids_.end()) return it->second;
    const auto id = static_cast<uint32_t>(list_.size());
    list_.emplace_back(s);
    ids_.emplace(list_.back(), id);
    return id;
  }
  const std::string& operator[](uint32_t id) const { return list_[id]; }

 private:
  std::deque<std::string> list_;  // never moves a name, so the views below stay valid
  std::unordered_map<std::string_view, uint32_t> ids_;
};

struct Log {
  Names names;
  Ring<Entry> entries;
  Ring<Slot> slots;
  Ring<char> bytes;
  uint64_t first = 0, end = 0;      // entries
  uint64_t slotEnd = 0, byteEnd = 0;
  uint64_t changes = 0;

  // The oldest slot and byte still in use once an event begins at (slot, byte).
  uint64_t LiveSlot(uint64_t mine) const { return first < end ? entries[first].slot : mine; }
  uint64_t LiveByte(uint64_t mine) const { return first < end ? entries[first].byte : mine; }

  // Slots are named by position: a reference would not survive the ring growing.
  uint64_t NewSlot(uint64_t mine, uint32_t key) {
    const uint64_t live = LiveSlot(mine);
    slots.Fit(live, slotEnd, slotEnd + 1 - live);
    Slot& s = slots[slotEnd];
    s = Slot();
    s.key = key;
    return slotEnd++;
  }

  void PutText(uint64_t slot, std::string_view text, uint64_t mine) {
    const uint64_t live = LiveByte(mine);
    bytes.Fit(live, byteEnd, byteEnd + text.size() - live);
    bytes.CopyIn(byteEnd, text.data(), text.size());
    Slot& s = slots[slot];
    s.type = kText;
    s.text.at = byteEnd;
    s.text.size = text.size();
    byteEnd += text.size();
  }

  void Put(uint64_t slot, const EventLog::Value& v, uint64_t mine);
  void PutTree(uint64_t slot, const nlohmann::json& j, uint64_t mine);

  nlohmann::json Read(uint64_t& pos) const;
  nlohmann::json EventJson(const Entry& e) const;
};

Log& TheLog() {
  static Log log;
  return log;
}

void Log::PutTree(uint64_t slot, const nlohmann::json& j, uint64_t mine) {
  using V = nlohmann::json::value_t;
  Slot& s = slots[slot];
  switch (j.type()) {
    case V::boolean: s.type = kBool, s.b = j.get<bool>(); return;
    case V::number_integer: s.type = kInt, s.i = j.get<int64_t>(); return;
    case V::number_unsigned: s.type = kUint, s.u = j.get<uint64_t>(); return;
    case V::number_float: s.type = kFloat, s.d = j.get<double>(); return;
    case V::string: PutText(slot, j.get_ref<const std::string&>(), mine); return;
    case V::object:
      s.type = kObject;
      s.count = static_cast<uint32_t>(j.size());
      for (auto& [k, v] : j.items()) PutTree(NewSlot(mine, names.Id(k)), v, mine);
      return;
    case V::array:
      s.type = kArray;
      s.count = static_cast<uint32_t>(j.size());
      for (auto& v : j) PutTree(NewSlot(mine, 0), v, mine);
      return;
    default: s.type = kNull; return;  // null, and binary data no event carries
  }
}

void Log::Put(uint64_t slot, const EventLog::Value& v, uint64_t mine) {
  using Value = EventLog::Value;
  Slot& s = slots[slot];
  switch (v.type_) {
    case Value::kNull: s.type = kNull; break;
    case Value::kBool: s.type = kBool, s.b = v.b_; break;
    case Value::kInt: s.type = kInt, s.i = v.i_; break;
    case Value::kUint: s.type = kUint, s.u = v.u_; break;
    case Value::kFloat: s.type = kFloat, s.d = v.d_; break;
    case Value::kText: PutText(slot, std::string_view(v.text_, v.size_), mine); break;
    case Value::kTree: PutTree(slot, *v.tree_, mine); break;
  }
}

nlohmann::json Log::Read(uint64_t& pos) const {
  const Slot& s = slots[pos++];
  switch (s.type) {
    case kBool: return s.b;
    case kInt: return s.i;
    case kUint: return s.u;
    case kFloat: return s.d;
    case kText: {
      std::string text(s.text.size, '\0');
      bytes.CopyOut(s.text.at, text.data(), text.size());
      return text;
    }
    case kObject: {
      nlohmann::json o = nlohmann::json::object();
      for (uint32_t n = s.count; n > 0; --n) {
        const std::string& key = names[slots[pos].key];
        o[key] = Read(pos);
      }
      return o;
    }
    case kArray: {
      nlohmann::json a = nlohmann::json::array();
      for (uint32_t n = s.count; n > 0; --n) a.push_back(Read(pos));
      return a;
    }
    default: return nullptr;
  }
}

nlohmann::json Log::EventJson(const Entry& e) const {
  nlohmann::json j = nlohmann::json::object();
  j["t"] = e.t;
  j["kind"] = names[e.kind];
  uint64_t pos = e.slot;
  for (uint32_t n = e.fields; n > 0; --n) {
    const std::string& key = names[slots[pos].key];
    j[key] = Read(pos);
  }
  return j;
}

template <class Each>
void Append(std::string_view kind, uint32_t fields, Each&& each) {
  Log& log = TheLog();
  if (log.end - log.first >= EventLog::kCap) log.first += EventLog::kCap / 10;
  log.entries.Fit(log.first, log.end, log.end + 1 - log.first);
  Entry e;
  e.t = Time::realtimeSinceStartup();
  e.kind = log.names.Id(kind);
  e.slot = log.slotEnd;
  e.byte = log.byteEnd;
  e.fields = fields;
  each(log, e.slot);
  // Last, so an event that failed half way leaves no trace.
  log.entries[log.end++] = e;
  ++log.changes;
}

}  // namespace

void EventLog::Record(std::string_view kind, std::initializer_list<Field> fields) {
  Append(kind, static_cast<uint32_t>(fields.size()), [&](Log& log, uint64_t mine) {
    for (const Field& f : fields) log.Put(log.NewSlot(mine, log.names.Id(f.key)), f.value, mine);
  });
}

void EventLog::RecordJson(std::string_view kind, const nlohmann::json& fields) {
  const bool object = fields.is_object();
  Append(kind, object ? static_cast<uint32_t>(fields.size()) : 0, [&](Log& log, uint64_t mine) {
    if (!object) return;
    for (auto& [k, v] : fields.items()) log.PutTree(log.NewSlot(mine, log.names.Id(k)), v, mine);
  });
}

nlohmann::json EventLog::Json() {
  const Log& log = TheLog();
  nlohmann::json all = nlohmann::json::array();
  all.get_ref<nlohmann::json::array_t&>().reserve(log.end - log.first);
  for (uint64_t i = log.first; i < log.end; ++i) all.push_back(log.EventJson(log.entries[i]));
  return all;
}

void EventLog::EachJson(const std::function<void(const nlohmann::json&)>& fn) {
  const Log& log = TheLog();
  for (uint64_t i = log.first; i < log.end; ++i) fn(log.EventJson(log.entries[i]));
}

const nlohmann::json& EventLog::All() {
  static nlohmann::json cache = nlohmann::json::array();
  static uint64_t madeAt = 0;
  if (madeAt != TheLog().changes) {
    cache = Json();
    madeAt = TheLog().changes;
  }
  return cache;
}

void EventLog::Clear() {
  // The rings stay: the next run fills the same memory.
  Log& log = TheLog();
  log.first = log.end = 0;
  log.slotEnd = log.byteEnd = 0;
  ++log.changes;
}

}  // namespace engine
