// Two processes writing the store at once with lock contention lose no
// acknowledged key. bench_store runs the same for 100,000 writes.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/store/temp_dir.h"
#include "support/store_contention.h"

namespace engine {
namespace {

TEST(StoreContentionTest, TwoWritersLoseNoAcknowledgedKey) {
  test::TempDir dir;
  SetLogQuiet(true);
  const testsupport::ContentionResult result = testsupport::WriteFromTwoProcesses(dir.path, 3000);
  SetLogQuiet(false);
  EXPECT_EQ(result.failedWriters, 0);
  EXPECT_EQ(result.lost, 0) << "first lost: " << result.firstLost;
}

}  // namespace
}  // namespace engine
