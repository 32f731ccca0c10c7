// Handlers that edit the list while it is being raised: a removed handler is
// not called again, not even later in the same raise; an added one waits for
// the next raise; a nested raise and a throwing handler leave the list sound.
#include "game/services/notification.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace game {
namespace {

struct Case {
  const char* name;
  // What handler "a" does on the first raise (it is called first).
  std::function<void(Notification<int>&, const std::function<void(char)>& add)> edit;
  const char* firstRaise;
  const char* secondRaise;
};

TEST(NotificationTest, EditsDuringARaiseAreHonouredAtOnceAndKeptAfterwards) {
  const int a = 0, b = 0, d = 0;
  const Case cases[] = {
      {"a removes b", [&](auto& n, auto&) { n.Remove(&b); }, "aC", "aC"},
      {"a removes itself", [&](auto& n, auto&) { n.Remove(&a); }, "abC", "bC"},
      {"a adds d", [&](auto&, auto& add) { add('d'); }, "abC", "abCd"},
      {"a adds d and removes it", [&](auto& n, auto& add) { add('d'); n.Remove(&d); }, "abC", "abC"},
      {"a removes b and raises again",
       [&](auto& n, auto&) { n.Remove(&b); n.Raise(2); }, "aaCC", "aC"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Notification<int> n(Notification<int>::kEmpty);
    std::string log;
    bool first = true;
    const std::function<void(char)> add = [&](char ch) {
      n.Add(&d, [&log, ch](int) { log += ch; });
    };
    n.Add(&a, [&](int) {
      log += 'a';
      if (first) { first = false; k.edit(n, add); }
    });
    n.Add(&b, [&](int) { log += 'b'; });
    // "c" owns nothing: it can never be removed, like the list's first do-nothing handler.
    n.Add(nullptr, [&](int) { log += 'C'; });
    n.Raise(1);
    EXPECT_EQ(log, k.firstRaise);
    log.clear();
    n.Raise(1);
    EXPECT_EQ(log, k.secondRaise);
  }
}

TEST(NotificationTest, AHandlerThatThrowsLeavesTheListUsable) {
  Notification<> n(Notification<>::kEmpty);
  std::string log;
  const int a = 0, b = 0;
  n.Add(&a, [&] { log += 'a'; n.Remove(&b); throw std::runtime_error("boom"); });
  n.Add(&b, [&] { log += 'b'; });
  EXPECT_THROW(n.Raise(), std::runtime_error);
  n.Remove(&a);
  n.Add(&b, [&] { log += 'B'; });
  n.Raise();
  EXPECT_EQ(log, "aB");
}

}  // namespace
}  // namespace game
