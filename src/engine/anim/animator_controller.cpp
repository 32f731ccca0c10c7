/*
 * Builds animation controllers from JSON, checks them while reading and shares the results by
 * name. Load looks in a cache, then reads the file and runs the Parser over it; Parse does the
 * same for JSON already in memory without touching the cache. The Parser turns names into indexes
 * as it goes, so parameters, clips and states must be read before the transitions that mention
 * them. An error throws DataError with the source and the place in the JSON, and the half-built
 * controller is dropped. The field codec at the end connects the cache to scene data, which holds
 * just the name.
 */
#include "engine/anim/animator_controller.h"

#include "engine/data/scene_loader.h"
#include "engine/platform/paths.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <set>

namespace engine {
namespace {

using nlohmann::json;

// Parsing keeps a breadcrumb of where it is, so a message reads
// "anim/spring.json: states[1].clip.tracks[0].keys[2]: expected [time, value]".
class Parser {
 public:
  // The source is only the prefix of error messages and the controller's source field; the Parser
  // opens no file.
  explicit Parser(std::string source) : source_(std::move(source)) {}

  [[noreturn]] void Fail(const std::string& where, const std::string& msg) const {
    throw DataError(source_ + ": " + (where.empty() ? "" : where + ": ") + msg);
  }

  // Refuses keys outside the list, so a misspelt optional key is an error instead of a silent
  // default. "comment" is accepted in the objects checked this way.
  void OnlyKeys(const json& j, const std::string& where, std::initializer_list<const char*> keys) const {
    for (auto& [k, v] : j.items()) {
      (void)v;
      if (k == "comment") continue;
      bool ok = false;
      for (const char* x : keys) ok |= k == x;
      if (!ok) Fail(where, "unknown key '" + k + "'");
    }
  }

  float Number(const json& j, const std::string& where) const {
    if (!j.is_number()) Fail(where, "expected a number");
    // Tested as a double before the conversion, because a value such as 1e300 does not fit a
    // float. Writing the test as a negated "<=" also refuses NaN.
    if (!(std::abs(j.get<double>()) <= std::numeric_limits<float>::max())) Fail(where, "number beyond float range");
    return j.get<float>();
  }

  std::string String(const json& j, const std::string& where) const {
    if (!j.is_string()) Fail(where, "expected a string");
    return j.get<std::string>();
  }

  bool Bool(const json& j, const std::string& where) const {
    if (j.is_boolean()) return j.get<bool>();
    // Whole numbers count as booleans, so 0 and 1 work in place of false and true.
    if (j.is_number_integer()) return j.get<int64_t>() != 0;
    Fail(where, "expected a boolean");
  }

  Color ParseColor(const json& j, const std::string& where) const {
    if (j.is_string()) {
      std::string s = j.get<std::string>();
      // Seven characters are '#' and three pairs of digits; nine add a pair for alpha.
      if ((s.size() != 7 && s.size() != 9) || s[0] != '#') Fail(where, "expected \"#rrggbb\" or \"#rrggbbaa\"");
      float ch[4] = {1, 1, 1, 1};
      // Pair i starts at character 1 + 2i. "#ff8000" gives 255, 128 and 0, so about 1, 0.502 and
      // 0; the loop ends before a fourth pair and alpha stays 1.
      for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        int v = 0;
        auto r = std::from_chars(s.data() + 1 + i * 2, s.data() + 3 + i * 2, v, 16);
        // The end pointer must cover both digits, or "1g" would pass as 1.
        if (r.ec != std::errc() || r.ptr != s.data() + 3 + i * 2) Fail(where, "bad hex colour '" + s + "'");
        ch[i] = static_cast<float>(v) / 255.0f;
      }
      return {ch[0], ch[1], ch[2], ch[3]};
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) Fail(where, "expected [r, g, b(, a)] or \"#rrggbb\"");
    float ch[4] = {1, 1, 1, 1};
    // Array channels are taken as given, without dividing by 255; with three of them alpha stays
    // 1.
    for (size_t i = 0; i < j.size(); ++i) ch[i] = Number(j[i], where);
    return {ch[0], ch[1], ch[2], ch[3]};
  }

  Variant Arg(const json& j, const std::string& where) const {
    if (j.is_null()) return {};
    if (j.is_boolean()) return Variant(j.get<bool>());
    // Tested before is_number, which is also true for integers, so 3 arrives as an int and 3.0 as
    // a float.
    if (j.is_number_integer()) return Variant(static_cast<int>(j.get<int64_t>()));
    if (j.is_number()) return Variant(j.get<float>());
    if (j.is_string()) return Variant(j.get<std::string>());
    Fail(where, "an event argument is a boolean, number or string");
  }

  // Returns the path's place in the controller's table and adds it if new. Tracks with the same
  // path, even in different clips, share one entry and so one binding in the animator: the first
  // "Body" gets 1 and a second "Body" gets 1 again.
  int PathIndex(AnimatorController& c, const std::string& path) const {
    auto it = std::find(c.paths.begin(), c.paths.end(), path);
    if (it != c.paths.end()) return static_cast<int>(it - c.paths.begin());
    c.paths.push_back(path);
    return static_cast<int>(c.paths.size()) - 1;
  }

  AnimTrack Track(AnimatorController& c, const json& j, const std::string& where) const {
    if (!j.is_object()) Fail(where, "expected a track object");
    OnlyKeys(j, where, {"path", "property", "keys", "interpolation", "ease"});
    AnimTrack t;
    std::string path = j.contains("path") ? String(j["path"], where + ".path") : "";
    while (path.starts_with("./")) path = path.substr(2);
    // The ".." test looks at the whole text, so a name that merely contains two dots in a row is
    // refused too.
    if (path.starts_with("/") || path.find("..") != std::string::npos)
      Fail(where + ".path", "paths are relative to the animated object and lead down ('Body/Gun')");
    t.path = PathIndex(c, path);
    if (!j.contains("property")) Fail(where, "a track needs a \"property\"");
    static const std::map<std::string, TrackProperty> props{
        {"position", TrackProperty::Position}, {"rotation", TrackProperty::Rotation},
        {"scale", TrackProperty::Scale},       {"color", TrackProperty::Color},
        {"sprite", TrackProperty::Sprite},     {"active", TrackProperty::Active}};
    std::string p = String(j["property"], where + ".property");
    auto pi = props.find(p);
    if (pi == props.end()) Fail(where + ".property", "unknown property '" + p + "' (position, rotation, scale, color, sprite, active)");
    t.property = pi->second;
    // Names and on/off flags cannot be blended, so these two hold each key; asking for "linear" on
    // them is an error below.
    t.stepped = t.property == TrackProperty::Sprite || t.property == TrackProperty::Active;
    if (j.contains("interpolation")) {
      std::string m = String(j["interpolation"], where + ".interpolation");
      if (m == "step") t.stepped = true;
      else if (m != "linear") Fail(where + ".interpolation", "expected \"linear\" or \"step\"");
      if (m == "linear" && (t.property == TrackProperty::Sprite || t.property == TrackProperty::Active))
        Fail(where + ".interpolation", "sprite and active tracks are always stepped");
    }
    if (j.contains("ease")) {
      std::string e = String(j["ease"], where + ".ease");
      auto ease = ParseEase(e);
      if (!ease) Fail(where + ".ease", "unknown ease '" + e + "'");
      t.ease = *ease;
    }
    // At least one key is required: Clip reads times.back(), and the animator indexes sprites with
    // the key it finds.
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
      Fail(where + ".keys", "expected a non-empty array of [time, value]");
    const json& keys = j["keys"];
    for (size_t k = 0; k < keys.size(); ++k) {
      std::string kw = where + ".keys[" + std::to_string(k) + "]";
      const json& key = keys[k];
      if (!key.is_array() || key.size() != 2) Fail(kw, "expected [time, value]");
      float time = Number(key[0], kw);
      if (time < 0) Fail(kw, "key times are seconds from the clip's start (>= 0)");
      // Keys are not sorted here, so the file must list them in order, which the binary search in
      // AnimTrack relies on. Equal times are allowed and make a jump: with keys at 0, 1 and 1 the
      // value blends towards the second and switches to the third at 1.
      if (!t.times.empty() && time < t.times.back()) Fail(kw, "key times must not decrease");
      t.times.push_back(time);
      const json& v = key[1];
      // Each case must add as many floats per key as AnimTrack::Dims reports, because Sample finds
      // key k at k times that number. Sprite keys add a name instead, so sprites runs parallel to
      // times.
      switch (t.property) {
        case TrackProperty::Position:
        case TrackProperty::Scale:
          if (!v.is_array() || v.size() != 2) Fail(kw, "expected [x, y]");
          t.values.push_back(Number(v[0], kw));
          t.values.push_back(Number(v[1], kw));
          break;
        case TrackProperty::Rotation: t.values.push_back(Number(v, kw)); break;
        case TrackProperty::Color: {
          Color col = ParseColor(v, kw);
          t.values.insert(t.values.end(), {col.r, col.g, col.b, col.a});
          break;
        }
        case TrackProperty::Sprite: t.sprites.push_back(String(v, kw)); break;
        case TrackProperty::Active: t.values.push_back(Bool(v, kw) ? 1.0f : 0.0f); break;
      }
    }
    return t;
  }

  // Reads one clip and adds the paths of its tracks to the controller's table. While reading, last
  // follows the latest key or event time, which becomes the length if none is given.
  AnimationClip Clip(AnimatorController& c, const std::string& name, const json& j, const std::string& where) const {
    if (!j.is_object()) Fail(where, "expected a clip object");
    OnlyKeys(j, where, {"length", "loop", "tracks", "events"});
    AnimationClip clip;
    clip.name = name;
    float last = 0;
    if (j.contains("tracks")) {
      if (!j["tracks"].is_array()) Fail(where + ".tracks", "expected an array");
      for (size_t i = 0; i < j["tracks"].size(); ++i) {
        clip.tracks.push_back(Track(c, j["tracks"][i], where + ".tracks[" + std::to_string(i) + "]"));
        // Key times do not decrease, so the last one is the track's latest.
        last = std::max(last, clip.tracks.back().times.back());
      }
    }
    if (j.contains("events")) {
      if (!j["events"].is_array()) Fail(where + ".events", "expected an array");
      for (size_t i = 0; i < j["events"].size(); ++i) {
        std::string ew = where + ".events[" + std::to_string(i) + "]";
        const json& e = j["events"][i];
        if (!e.is_object()) Fail(ew, "expected {\"time\": s, \"method\": \"Name\"}");
        OnlyKeys(e, ew, {"time", "method", "arg"});
        if (!e.contains("time") || !e.contains("method")) Fail(ew, "an event needs \"time\" and \"method\"");
        AnimEvent ev;
        ev.time = Number(e["time"], ew + ".time");
        if (ev.time < 0) Fail(ew + ".time", "event times are seconds from the clip's start (>= 0)");
        ev.method = String(e["method"], ew + ".method");
        if (ev.method.empty()) Fail(ew + ".method", "empty method name");
        if (e.contains("arg")) ev.arg = Arg(e["arg"], ew + ".arg");
        last = std::max(last, ev.time);
        clip.events.push_back(std::move(ev));
      }
      // Events may be listed in any order; those at the same time keep their file order, which is
      // also the order they are sent in.
      std::stable_sort(clip.events.begin(), clip.events.end(),
                       [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    }
    // With keys up to 0.8 and an event at 1 the length is 1. An explicit length replaces this:
    // keys up to 0.5 with length 2 hold the last pose for 1.5 s.
    clip.length = last;
    if (j.contains("length")) {
      clip.length = Number(j["length"], where + ".length");
      if (clip.length < 0) Fail(where + ".length", "a length is seconds (>= 0)");
      // An event beyond the end is refused, as a clip that loops would otherwise send it during a
      // later loop. The small margin absorbs rounding.
      for (auto& e : clip.events)
        if (e.time > clip.length + 1e-6f) Fail(where + ".events", "event '" + e.method + "' lies past the clip's length");
    }
    if (j.contains("loop")) clip.loop = Bool(j["loop"], where + ".loop");
    return clip;
  }

  // Turns one JSON condition into a parameter index, a mode and a threshold. The parameter's type
  // decides which tests are allowed, so a mismatch shows up at load and not as a condition that
  // quietly fails.
  AnimCondition Condition(const AnimatorController& c, const json& j, const std::string& where) const {
    if (!j.is_object() || !j.contains("param")) Fail(where, "expected {\"param\": \"Name\", ...}");
    OnlyKeys(j, where, {"param", "equals", "notEquals", "greater", "less"});
    std::string pn = String(j["param"], where + ".param");
    int pi = c.FindParameter(pn);
    if (pi < 0) Fail(where + ".param", "no parameter '" + pn + "'");
    const AnimParameter& p = c.parameters[pi];
    AnimCondition cond;
    cond.parameter = pi;
    int tests = static_cast<int>(j.contains("equals")) + j.contains("notEquals") + j.contains("greater") + j.contains("less");
    if (tests > 1) Fail(where, "one test per condition (add another condition to combine)");
    // Without a test the condition means "is set", which only makes sense for triggers and bools.
    if (tests == 0) {
      if (p.type != AnimParamType::Trigger && p.type != AnimParamType::Bool)
        Fail(where, "parameter '" + pn + "' needs a test: equals, notEquals, greater or less");
      cond.mode = ConditionMode::If;
      return cond;
    }
    if (p.type == AnimParamType::Trigger) Fail(where, "a trigger condition has no test: {\"param\": \"" + pn + "\"}");
    if (p.type == AnimParamType::Bool) {
      if (j.contains("greater") || j.contains("less")) Fail(where, "bool parameter '" + pn + "' takes equals or notEquals");
      // Both spellings come down to wanting true or false: {"notEquals": true} and {"equals":
      // false} each give IfNot, and the threshold is not used.
      bool want = j.contains("equals") ? Bool(j["equals"], where + ".equals") : !Bool(j["notEquals"], where + ".notEquals");
      cond.mode = want ? ConditionMode::If : ConditionMode::IfNot;
      return cond;
    }
    static const std::pair<const char*, ConditionMode> modes[] = {{"equals", ConditionMode::Equals},
                                                                  {"notEquals", ConditionMode::NotEquals},
                                                                  {"greater", ConditionMode::Greater},
                                                                  {"less", ConditionMode::Less}};
    // Exactly one of the four keys is present by now, so the loop sets the mode once.
    for (auto& [key, mode] : modes)
      if (j.contains(key)) {
        cond.mode = mode;
        // The threshold is a float even for int parameters: "greater": 2.5 holds from 3 upwards.
        cond.threshold = Number(j[key], where + "." + key);
      }
    return cond;
  }

  // Looks only at states already added, so it must run after the whole states array has been read.
  int StateRef(const AnimatorController& c, const json& j, const std::string& where) const {
    std::string n = String(j, where);
    int s = c.FindState(n);
    if (s < 0) Fail(where, "no state '" + n + "'");
    return s;
  }

  // Reads the sections in the order they depend on each other, whatever their order in the JSON:
  // parameters, clips, states, the default state, then transitions. This lets two states refer to
  // each other through transitions.
  std::shared_ptr<AnimatorController> Controller(const json& j, const std::string& name) const {
    if (!j.is_object()) Fail("", "expected a controller object");
    OnlyKeys(j, "", {"parameters", "clips", "states", "default", "transitions"});
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    c->source = source_;
    // Path 0 must be the animated object itself, so the empty path goes in before any track is
    // read.
    c->paths.push_back("");
    // parameters: {"Walk": "trigger", "isGround": {"type": "bool", "default": true}}
    if (j.contains("parameters")) {
      const json& ps = j["parameters"];
      if (!ps.is_object()) Fail("parameters", "expected {\"Name\": \"trigger|bool|float|int\", ...}");
      for (auto& [pn, pv] : ps.items()) {
        std::string pw = "parameters." + pn;
        AnimParameter p;
        p.name = pn;
        std::string type;
        const json* def = nullptr;
        if (pv.is_string()) {
          type = pv.get<std::string>();
        } else if (pv.is_object() && pv.contains("type")) {
          OnlyKeys(pv, pw, {"type", "default"});
          type = String(pv["type"], pw + ".type");
          if (pv.contains("default")) def = &pv["default"];
        } else {
          Fail(pw, "expected \"trigger|bool|float|int\" or {\"type\": ..., \"default\": ...}");
        }
        if (type == "trigger") p.type = AnimParamType::Trigger;
        else if (type == "bool") p.type = AnimParamType::Bool;
        else if (type == "float") p.type = AnimParamType::Float;
        else if (type == "int") p.type = AnimParamType::Int;
        else Fail(pw, "unknown parameter type '" + type + "' (trigger, bool, float, int)");
        if (def) {
          if (p.type == AnimParamType::Trigger) Fail(pw + ".default", "triggers start unset");
          // The default is kept as a float for these types; a true bool becomes 1, which the
          // animator rounds back to an int.
          if (p.type == AnimParamType::Bool) p.defaultValue = Bool(*def, pw + ".default") ? 1.0f : 0.0f;
          else if (p.type == AnimParamType::Int && !def->is_number_integer()) Fail(pw + ".default", "expected an integer");
          else p.defaultValue = Number(*def, pw + ".default");
        }
        c->parameters.push_back(std::move(p));
      }
    }
    // clips: {"run": {...}}; states may also carry their clip inline.
    std::map<std::string, int> clipIndex;
    if (j.contains("clips")) {
      if (!j["clips"].is_object()) Fail("clips", "expected {\"name\": {clip}, ...}");
      for (auto& [cn, cv] : j["clips"].items()) {
        // The index is the size before the clip is added, which is where the next line puts it.
        clipIndex[cn] = static_cast<int>(c->clips.size());
        c->clips.push_back(Clip(*c, cn, cv, "clips." + cn));
      }
    }
    if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
      Fail("states", "expected a non-empty array of states");
    const json& states = j["states"];
    for (size_t i = 0; i < states.size(); ++i) {
      std::string sw = "states[" + std::to_string(i) + "]";
      const json& sj = states[i];
      if (!sj.is_object() || !sj.contains("name")) Fail(sw, "expected {\"name\": \"State\", \"clip\": ...}");
      OnlyKeys(sj, sw, {"name", "clip", "speed"});
      AnimState st;
      st.name = String(sj["name"], sw + ".name");
      // "Any" is reserved: as the "from" of a transition it means every state, so a real state of
      // that name could not be told apart.
      if (st.name.empty() || st.name == "Any") Fail(sw + ".name", "a state needs a name other than \"Any\"");
      // FindState returns the first match, so a second state with the same name could not be
      // reached by name.
      if (c->FindState(st.name) >= 0) Fail(sw + ".name", "duplicate state '" + st.name + "'");
      if (sj.contains("clip")) {
        const json& cj = sj["clip"];
        if (cj.is_string()) {
          auto it = clipIndex.find(cj.get<std::string>());
          if (it == clipIndex.end()) Fail(sw + ".clip", "no clip '" + cj.get<std::string>() + "'");
          st.clip = it->second;
        } else {
          // An inline clip takes the state's name but does not enter clipIndex, so other states
          // cannot refer to it.
          st.clip = static_cast<int>(c->clips.size());
          c->clips.push_back(Clip(*c, st.name, cj, sw + ".clip"));
        }
      }
      // Zero and negative speeds are accepted. The animator multiplies this by its own speed, and
      // a negative product plays backwards without events.
      if (sj.contains("speed")) st.speed = Number(sj["speed"], sw + ".speed");
      c->states.push_back(std::move(st));
    }
    if (j.contains("default")) c->defaultState = StateRef(*c, j["default"], "default");
    if (j.contains("transitions")) {
      const json& ts = j["transitions"];
      if (!ts.is_array()) Fail("transitions", "expected an array");
      for (size_t i = 0; i < ts.size(); ++i) {
        std::string tw = "transitions[" + std::to_string(i) + "]";
        const json& tj = ts[i];
        if (!tj.is_object() || !tj.contains("from") || !tj.contains("to")) Fail(tw, "expected {\"from\": ..., \"to\": ...}");
        OnlyKeys(tj, tw, {"from", "to", "conditions", "exitTime", "offset", "toSelf"});
        AnimTransition t;
        std::string from = String(tj["from"], tw + ".from");
        // -1 marks an any-state transition, which decides below which list it goes into.
        t.from = from == "Any" ? -1 : StateRef(*c, tj["from"], tw + ".from");
        t.to = StateRef(*c, tj["to"], tw + ".to");
        if (tj.contains("conditions")) {
          const json& cs = tj["conditions"];
          if (!cs.is_array()) Fail(tw + ".conditions", "expected an array");
          for (size_t k = 0; k < cs.size(); ++k)
            t.conditions.push_back(Condition(*c, cs[k], tw + ".conditions[" + std::to_string(k) + "]"));
        }
        if (tj.contains("exitTime")) {
          t.hasExitTime = true;
          t.exitTime = Number(tj["exitTime"], tw + ".exitTime");
          if (t.exitTime < 0) Fail(tw + ".exitTime", "an exit time is a normalised time (>= 0)");
        }
        // With nothing to wait for, a transition would fire every frame: it waits for the clip's end.
        if (t.conditions.empty() && !t.hasExitTime) {
          if (t.from < 0) Fail(tw, "an any-state transition needs a condition");
          // An exit time of 1 is one full pass of the clip. A state without a clip counts as 1/600
          // s long, so at normal speed it leaves in the first 1/60 s frame.
          t.hasExitTime = true;
          t.exitTime = 1;
        }
        // The offset is a share of the target clip's length, not seconds; the animator clamps a
        // negative one to the start.
        if (tj.contains("offset")) t.offset = Number(tj["offset"], tw + ".offset");
        if (tj.contains("toSelf")) {
          // A transition listed from a state may name that same state as its target and needs no
          // flag.
          if (t.from >= 0) Fail(tw + ".toSelf", "only any-state transitions take toSelf");
          t.canTransitionToSelf = Bool(tj["toSelf"], tw + ".toSelf");
        }
        // File order is kept within each list, and the animator takes the first transition that
        // passes, so the order in the JSON is the priority.
        if (t.from < 0) c->anyStateTransitions.push_back(std::move(t));
        else c->states[t.from].transitions.push_back(std::move(t));
      }
    }
    return c;
  }

 private:
  std::string source_;
};

// Built on first use, so it does not depend on the start-up order of other globals. There is no
// lock: callers must not use it from several threads at once.
std::map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
  static std::map<std::string, std::shared_ptr<const AnimatorController>> m;
  return m;
}

}  // namespace

// A plain search that gives -1 for an unknown name; the parser turns that into an error, while the
// animator logs it.
int AnimatorController::FindState(std::string_view n) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  return -1;
}

// Gives the index shared by the controller's parameters and the animator's values, or -1, which
// the animator's setters ignore.
int AnimatorController::FindParameter(std::string_view n) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == n) return static_cast<int>(i);
  return -1;
}

// Null covers both an index outside the states, such as the animator's -1, and a state without a
// clip. The pointer leads into the controller, so it is good only while the controller lives.
const AnimationClip* AnimatorController::ClipOf(int state) const {
  if (state < 0 || state >= static_cast<int>(states.size())) return nullptr;
  int c = states[state].clip;
  return c < 0 ? nullptr : &clips[c];
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const nlohmann::json& j, const std::string& source) {
  // The source doubles as the controller's name, and nothing goes into the cache, so each call
  // makes a new controller.
  return Parser(source).Controller(j, source);
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& name) {
  auto& cache = Cache();
  auto it = cache.find(name);
  // Callers asking for the same name share one controller. The name is checked after this because
  // only names that passed are stored.
  if (it != cache.end()) return it->second;
  // Subfolders work: "ui/button" reads anim/ui/button.json. Leading slashes and ".." are refused.
  if (name.empty() || name.find("..") != std::string::npos || name.front() == '/')
    throw DataError("animator controller '" + name + "': expected a name under assets/anim/");
  std::string rel = "anim/" + name + ".json";
  nlohmann::json j = SceneLoader::ReadJson(Paths::Asset(rel));
  auto parsed = Parser(rel).Controller(j, name);
  // Stored only after parsing succeeded, so a broken file is read again at the next call.
  cache[name] = parsed;
  return parsed;
}

// Animators keep the controllers they hold through their own shared pointers. The next Load of a
// name makes a new object, and an animator given it starts over, because EnsureBound compares
// pointers.
void AnimatorController::ForgetCache() { Cache().clear(); }

void FieldCodec<AnimatorControllerRef>::Load(AnimatorControllerRef& v, const nlohmann::json& j, LoadContext& c) {
  if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
    v = {};
    return;
  }
  if (!j.is_string()) c.Fail("expected a controller name (assets/anim/<name>.json) or null");
  std::string name = j.get<std::string>();
  try {
    // The load comes before the name is set, so a failure leaves the field's old pair together.
    // The DataError is passed on through c.Fail, with the controller's name added.
    v.controller = AnimatorController::Load(name);
    v.name = name;
  } catch (const DataError& e) {
    c.Fail(std::string("animator controller '") + name + "': " + e.what());
  }
}

nlohmann::json FieldCodec<AnimatorControllerRef>::Save(const AnimatorControllerRef& v) {
  // Only the name is saved, not the controller's contents; an empty one becomes null, which Load
  // reads back as no controller.
  return v.name.empty() ? nlohmann::json(nullptr) : nlohmann::json(v.name);
}

// Sets the reference from a value at run time. Unlike Load it reports a bad controller by
// returning false and leaves v as it was; an empty name clears it and counts as success.
bool FieldCodec<AnimatorControllerRef>::Set(AnimatorControllerRef& v, const Variant& x) {
  std::string name = x.AsString();
  if (name.empty()) {
    v = {};
    return true;
  }
  try {
    v.controller = AnimatorController::Load(name);
    v.name = name;
    return true;
  } catch (const DataError&) {
    return false;
  }
}

}  // namespace engine
