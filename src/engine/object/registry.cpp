/*
 * Answers lookups of component types, fields and methods, and decodes colours from JSON. ById owns
 * one TypeInfo per C++ type, while ByName points to the entries registered under a name. Searches
 * try a type's own entries, then go through its bases depth first, resolving each base id with
 * Registry::For.
 */
#include "engine/object/registry.h"

#include <charconv>

namespace engine {

const FieldInfo* TypeInfo::FindField(const std::string& n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  for (auto b : bases)
    if (auto* f = Registry::For(b).FindField(n)) return f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& n) const {
  for (auto& m : methods)
    if (m.name == n) return &m;
  for (auto b : bases)
    if (auto* m = Registry::For(b).FindMethod(n)) return m;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& n, int arity) const {
  for (auto& m : methods)
    if (m.name == n && m.arity == arity) return &m;
  // The recursive call may fall back to another arity, so the result is checked again. Asked for
  // arity 1, an own Jump() is passed over for a base's Jump(float); the last line accepts any
  // arity only when none fits.
  for (auto b : bases)
    if (auto* m = Registry::For(b).FindMethod(n, arity); m && m->arity == arity) return m;
  return FindMethod(n);
}

// The cached pointers refer into the `fields` vectors of this type and its bases, so registration
// must be finished before the first call.
const std::vector<const FieldInfo*>& TypeInfo::AllFields() const {
  if (allFields) return *allFields;
  std::vector<const FieldInfo*> out;
  for (auto& f : fields) out.push_back(&f);
  for (auto b : bases)
    for (auto* f : Registry::For(b).AllFields()) {
      bool shadowed = false;
      // On equal names the entry already in the list wins: own fields over inherited ones, earlier
      // bases over later ones.
      for (auto* o : out) shadowed |= o->name == f->name;
      if (!shadowed) out.push_back(f);
    }
  allFields = std::move(out);
  return *allFields;
}

std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>>& Registry::ById() {
  // A function-local static is built on first use, so registrations running during static
  // initialisation find the map ready.
  static std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> m;
  return m;
}

std::map<std::string, TypeInfo*>& Registry::ByName() {
  static std::map<std::string, TypeInfo*> m;
  return m;
}

TypeInfo& Registry::For(std::type_index id) {
  auto& m = ById();
  auto it = m.find(id);
  if (it != m.end()) return *it->second;
  auto info = std::make_unique<TypeInfo>();
  info->id = id;
  // A placeholder until Registry::Register sets the chosen name; such an entry is not in ByName.
  info->name = id.name();
  TypeInfo& ref = *info;
  m.emplace(id, std::move(info));
  return ref;
}

const TypeInfo* Registry::Find(const std::string& name) {
  auto& m = ByName();
  auto it = m.find(name);
  return it == m.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::All() {
  std::vector<const TypeInfo*> out;
  for (auto& [n, t] : ByName()) out.push_back(t);
  return out;
}

namespace {
// The caller must make sure that two characters exist at `at`.
bool HexByte(const std::string& s, size_t at, float& out) {
  int v = 0;
  auto r = std::from_chars(s.data() + at, s.data() + at + 2, v, 16);
  // from_chars stops at the first character it cannot use, so "1g" would succeed with 1; the end
  // check rejects it.
  if (r.ec != std::errc() || r.ptr != s.data() + at + 2) return false;
  out = static_cast<float>(v) / 255.0f;
  return true;
}
}  // namespace

void FieldCodec<Color>::Load(Color& v, const nlohmann::json& j, LoadContext& c) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (s.size() != 7 && s.size() != 9) c.Fail("expected \"#rrggbb\" or \"#rrggbbaa\"");
    if (s[0] != '#') c.Fail("expected \"#rrggbb\" or \"#rrggbbaa\"");
    // Decodes into a local so that v is assigned only after every channel has parsed.
    Color out;
    bool ok = HexByte(s, 1, out.r) && HexByte(s, 3, out.g) && HexByte(s, 5, out.b);
    if (s.size() == 9) ok = ok && HexByte(s, 7, out.a);
    if (!ok) c.Fail("bad hex colour '" + s + "'");
    v = out;
    return;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) c.Fail("expected [r, g, b(, a)] or \"#rrggbb\"");
  // Alpha keeps 1 when the array has three entries.
  float ch[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) c.Fail("colour channels must be numbers");
    ch[i] = codec::Float(j[i], c);
  }
  v = {ch[0], ch[1], ch[2], ch[3]};
}

}  // namespace engine
