// Button bindings from scene data: the method named on the component named,
// with its int, float, string, bool or object argument; defaults for target
// and component; GameObject.SetActive; clones remap their targets; bad data
// names the field.
#include "engine/core/log.h"
#include "engine/data/scene_loader.h"
#include "engine/object/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_test_support.h"

namespace engine::test {
namespace {

// Writes down each call as object name, method and argument, so one string comparison checks the
// target, the method and the converted value together.
struct BindingProbe : Component {
  // Static, so that originals and clones write to one log in call order; SetUp has to clear it or
  // entries would carry over between tests.
  static inline std::vector<std::string> calls;
  void Plain() { calls.push_back(object().name() + ".Plain"); }
  void TakeInt(int n) { calls.push_back(object().name() + ".TakeInt " + std::to_string(n)); }
  // std::to_string prints six decimals, hence 0.500000 in the expected log.
  void TakeFloat(float f) { calls.push_back(object().name() + ".TakeFloat " + std::to_string(f)); }
  void TakeString(std::string s) { calls.push_back(object().name() + ".TakeString " + s); }
  void TakeObject(Object* o) { calls.push_back(object().name() + ".TakeObject " + (o ? o->name() : "null")); }
};
// Bindings name methods by string, and these registrations are what the strings are matched
// against.
CD_REGISTER_COMPONENT(BindingProbe, "BindingProbe") {
  r.Method("Plain", &BindingProbe::Plain);
  r.Method("TakeInt", &BindingProbe::TakeInt);
  r.Method("TakeFloat", &BindingProbe::TakeFloat);
  r.Method("TakeString", &BindingProbe::TakeString);
  r.Method("TakeObject", &BindingProbe::TakeObject);
}

class BindingsTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    BindingProbe::calls.clear();
  }
  Object* Build(const std::string& json) {
    // Building under the canvas object is why absolute paths start with /Canvas; the last argument
    // is the source name that load errors quote.
    return SceneLoader::Build(*world, nlohmann::json::parse(json), canvasObject, "test.json");
  }
};

TEST_F(BindingsTest, ClickCallsEachBoundMethodWithItsArgument) {
  // Mixes the accepted forms: relative and absolute targets, a component given or left out, and
  // the argument under "arg" or under a typed key such as "float". Paths inside an argument start
  // from the button, so "../Shop" is its sibling.
  Build(R"({"name": "Menu", "components": [{"type": "BindingProbe"},
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}], "children": [
    {"name": "Shop", "active": false},
    {"name": "Button", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "anchoredPosition": [400, 300], "sizeDelta": [100, 50]},
      {"type": "Image"},
      {"type": "Button", "onClick": [
        {"target": "..", "component": "BindingProbe", "method": "TakeInt", "arg": 3},
        {"target": "/Canvas/Menu", "component": "BindingProbe", "method": "TakeObject", "arg": {"ref": "../Shop"}},
        {"target": "..", "method": "TakeFloat", "float": 0.5},
        {"target": "..", "method": "TakeString", "arg": "hello"},
        {"target": "..", "method": "Plain"},
        {"target": "../Shop", "component": "GameObject", "method": "SetActive", "arg": true}
      ]}]}]})");
  // The button covers x 400 to 500 and anchored y 300 to 350; pointer y has a different origin,
  // which is why 275 hits it.
  Tap({450, 275});
  // Five entries for six bindings, in the order of the data; SetActive goes to the object itself
  // and leaves no log line.
  EXPECT_EQ(BindingProbe::calls, (std::vector<std::string>{"Menu.TakeInt 3", "Menu.TakeObject Shop",
                                                           "Menu.TakeFloat 0.500000", "Menu.TakeString hello",
                                                           "Menu.Plain"}));
  // Shop starts inactive, so the lookup includes inactive objects; a failed SetActive then shows
  // as a false flag, not as a null pointer.
  EXPECT_TRUE(world->FindIncludingInactive("/Canvas/Menu/Shop")->activeSelf());
}

TEST_F(BindingsTest, TheTargetDefaultsToTheButtonsOwnObject) {
  Object* b = Build(R"({"name": "Self", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 100]},
      {"type": "Image"}, {"type": "BindingProbe"},
      {"type": "Button", "onClick": [{"method": "TakeInt", "int": 7}]}]})");
  // Clicks directly, so neither layout nor hit testing takes part.
  b->GetComponent<Button>()->Click();
  EXPECT_EQ(BindingProbe::calls, (std::vector<std::string>{"Self.TakeInt 7"}));
}

TEST_F(BindingsTest, ClonesCallTheirOwnCopies) {
  Object* tmpl = Build(R"({"name": "Row", "components": [{"type": "BindingProbe"}], "children": [
      {"name": "Button", "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "..", "method": "TakeObject", "object": {"ref": "../Icon"}}]}]},
      {"name": "Icon"}]})");
  Object* copy = world->Instantiate(*tmpl, canvasObject);
  copy->SetName("Copy");
  // Renamed after cloning, so "../Icon" no longer matches anything under the copy. The call still
  // arrives, which shows that the reference was resolved to the clone's object beforehand and is
  // not looked up by path on each click.
  copy->Find("Icon")->SetName("CopyIcon");
  copy->Find("Button")->GetComponent<Button>()->Click();
  EXPECT_EQ(BindingProbe::calls, (std::vector<std::string>{"Copy.TakeObject CopyIcon"}));
}

TEST_F(BindingsTest, EventTriggerBindsPressAndRelease) {
  Build(R"({"name": "Jump", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [200, 200]},
      {"type": "Image"}, {"type": "BindingProbe"},
      {"type": "EventTrigger", "onPointerDown": [{"method": "TakeString", "arg": "JumpOn"}],
                               "onPointerUp": [{"method": "TakeString", "arg": "JumpOff"}]}]})");
  Pointer(1, {100, 500}, PointerPhase::kDown);
  // A press alone must not run the release bindings; the log is not cleared in between, so the
  // second check sees both entries in order.
  EXPECT_EQ(BindingProbe::calls, (std::vector<std::string>{"Jump.TakeString JumpOn"}));
  Pointer(1, {100, 500}, PointerPhase::kUp);
  EXPECT_EQ(BindingProbe::calls, (std::vector<std::string>{"Jump.TakeString JumpOn", "Jump.TakeString JumpOff"}));
}

TEST_F(BindingsTest, BadBindingDataNamesTheField) {
  struct Case {
    const char* binding;
    const char* message;
  };
  // Each binding has one fault: no method, an unknown component, an array as argument, a dangling
  // reference, an unknown key. The message part is matched as a substring.
  const Case cases[] = {
      {R"({"target": "..", "arg": 1})", "expected a binding"},
      {R"({"method": "X", "component": "NoSuchType"})", "unknown component type 'NoSuchType'"},
      {R"({"method": "X", "arg": [1, 2]})", "\"arg\" must be"},
      {R"({"method": "X", "target": {"ref": "/Nowhere"}})", "reference '/Nowhere' not found"},
      {R"({"method": "X", "colour": 1})", "unknown binding key 'colour'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.binding);
    std::string json = std::string(R"({"name": "B", "components": [{"type": "Button", "onClick": [)") + c.binding + "]}]}";
    try {
      Build(json);
      // Reached only when Build did not throw, which is a failure for these inputs.
      ADD_FAILURE() << "loaded";
    } catch (const DataError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find("test.json"), std::string::npos) << what;
      // The index tells the author of the data which entry of the list is wrong.
      EXPECT_NE(what.find("onClick[0]"), std::string::npos) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
  }
}

TEST_F(BindingsTest, AMissingMethodLogsAnErrorInsteadOfCrashing) {
  std::vector<std::string> errors;
  SetLogQuiet(true);
  SetLogSink([&](bool isError, std::string_view line) {
    // Copies the line into a string, since a view need not stay valid after the sink returns.
    if (isError) errors.emplace_back(line);
  });
  // An unknown method name does not stop the scene from loading, unlike the faults in the test
  // above.
  Object* b = Build(R"({"name": "B", "components": [{"type": "BindingProbe"},
      {"type": "Button", "onClick": [{"method": "NoSuchMethod"}, {"method": "Plain"}]}]})");
  b->GetComponent<Button>()->Click();
  // The sink refers to a local vector, so it is removed before the ASSERT below, which can leave
  // the test early.
  SetLogSink(nullptr);
  SetLogQuiet(false);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("NoSuchMethod"), std::string::npos);
  EXPECT_EQ(BindingProbe::calls, (std::vector<std::string>{"B.Plain"})) << "the later bindings still run";
}

}  // namespace
}  // namespace engine::test
