// Cloning templates: fields copied, references inside the tree remapped,
// references outside kept.
#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/time/time.h"

#include <gtest/gtest.h>

namespace clonetest {

using engine::Component;
using engine::Handle;
using engine::Object;
using engine::World;

class Linker : public Component {
 public:
  int value = 0;
  Handle<Object> inside;
  Handle<Object> outside;
  Handle<Linker> peer;
  std::vector<Handle<Object>> list;
  int awakeCount = 0;
  void Awake() override { ++awakeCount; }
};
CD_REGISTER_COMPONENT(Linker, "test.Linker") {
  r.Field("value", &Linker::value);
  r.Field("inside", &Linker::inside);
  r.Field("outside", &Linker::outside);
  r.Field("peer", &Linker::peer);
  r.Field("list", &Linker::list);
}

TEST(Clone, CopiesFieldsAndRemapsReferencesIntoTheCopy) {
  engine::Time::Reset();
  World w;
  Object* far = w.CreateObject("Far");
  Object* tmpl = w.CreateObject("Tmpl");
  Object* child = w.CreateObject("Child", tmpl);
  child->SetLocalPosition({2, 3});
  auto* a = tmpl->AddComponent<Linker>();
  auto* b = child->AddComponent<Linker>();
  a->value = 42;
  a->inside = child;
  a->outside = far;
  a->peer = b;
  a->list = {Handle<Object>(child), Handle<Object>(far)};
  b->peer = a;

  Object* copy = w.Instantiate(*tmpl, engine::Vec2{10, 0}, 0);
  ASSERT_NE(copy, tmpl);
  auto* ca = copy->GetComponent<Linker>();
  Object* cchild = copy->Find("Child");
  ASSERT_NE(cchild, nullptr);
  auto* cb = cchild->GetComponent<Linker>();
  EXPECT_EQ(ca->value, 42);
  EXPECT_EQ(ca->inside.Get(), cchild);
  EXPECT_EQ(ca->outside.Get(), far) << "references outside the template stay";
  EXPECT_EQ(ca->peer.Get(), cb);
  EXPECT_EQ(cb->peer.Get(), ca);
  EXPECT_EQ(ca->list[0].Get(), cchild);
  EXPECT_EQ(ca->list[1].Get(), far);
  EXPECT_EQ(cchild->position(), (engine::Vec2{12, 3}));
  EXPECT_EQ(ca->awakeCount, 1);
  EXPECT_EQ(cb->awakeCount, 1);
}

TEST(Clone, InactiveTemplateGivesInactiveCopyThatWakesWhenActivated) {
  engine::Time::Reset();
  World w;
  Object* tmpl = w.CreateObject("Tmpl");
  tmpl->AddComponent<Linker>();
  tmpl->SetActive(false);
  Object* copy = w.Instantiate(*tmpl);
  auto* l = copy->GetComponent<Linker>();
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(l->awakeCount, 0);
  copy->SetActive(true);
  EXPECT_EQ(l->awakeCount, 1);
}

}  // namespace clonetest
