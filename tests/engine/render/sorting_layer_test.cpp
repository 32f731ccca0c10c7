/*
 * Installs three layer names with a default and an alias, then loads scene values through the
 * field codec, checking the index each one gives or that it throws. The name list is static and
 * shared, so every check depends on the first SetNames call, and the last line leaves a plain
 * one-name list behind.
 */
#include "engine/render/sorting_layer.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

// The layers a game hands over decide what scene data may name; anything else fails with the list.
TEST(SortingLayerTest, ReadsTheNamesTheGameGaveAndRefusesOthers) {
  // Middle is the default, and Top is an alias that loads as Front, index 2.
  SortingLayer::SetNames({"Back", "Middle", "Front"}, "Middle", {{"Top", "Front"}});
  struct Case {
    nlohmann::json data;
    int index;  // -1: refused
  } cases[] = {{"Back", 0}, {"Front", 2}, {"Top", 2}, {1, 1}, {"Default", -1}, {3, -1}, {-1, -1}, {true, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data.dump());
    SortingLayer l;
    LoadContext ctx{"scene.json", "Sprite", "sortingLayer"};
    if (c.index < 0) {
      EXPECT_THROW(FieldCodec<SortingLayer>::Load(l, c.data, ctx), DataError);
      continue;
    }
    FieldCodec<SortingLayer>::Load(l, c.data, ctx);
    EXPECT_EQ(l.index, c.index);
  }
  try {
    SortingLayer l;
    LoadContext ctx{"scene.json", "Sprite", "sortingLayer"};
    FieldCodec<SortingLayer>::Load(l, "Nope", ctx);
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("one of Back, Middle, Front"), std::string::npos) << e.what();
  }
  EXPECT_EQ(SortingLayer{}.index, 1) << "a renderer starts in the default layer";
  // An index outside the list reads as the default layer's name.
  EXPECT_STREQ(SortingLayer{7}.name(), "Middle");
  EXPECT_EQ(SortingLayer::Named("Nope").index, 1);
  // Refused because the default B is not among the names.
  EXPECT_THROW(SortingLayer::SetNames({"A"}, "B"), std::invalid_argument);
  EXPECT_STREQ(SortingLayer{0}.name(), "Back") << "a refused list leaves the old one";
  SortingLayer::SetNames({"Default"}, "Default");
}

}  // namespace
}  // namespace engine
