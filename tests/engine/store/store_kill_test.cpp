// A child process writes as fast as it can and reports each write whose call
// returned; the parent kills it with SIGKILL at a random moment and checks
// that every reported write is in the file, with no gaps before it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "engine/store/store.h"
#include "engine/store/temp_dir.h"
#include "engine/store/value_printer.h"

namespace engine {
namespace {

constexpr int kRounds = 8;
constexpr int kMaxWrites = 5000;  // bounds a round the kill somehow misses

std::string KeyOf(int round, int index) {
  std::string key = "r";
  key += std::to_string(round);
  key += '_';
  key += std::to_string(index);
  return key;
}

[[noreturn]] void WriteUntilKilled(const std::filesystem::path& dir, int round, int reportFd) {
  try {
    Store store(dir);
    for (int i = 0; i < kMaxWrites; ++i) {
      if (!store.SetInt(KeyOf(round, i), i)) _exit(4);
      if (write(reportFd, &i, sizeof i) != sizeof i) _exit(5);
    }
  } catch (...) {
    _exit(3);
  }
  _exit(0);
}

TEST(StoreKillTest, EveryCompletedWriteSurvivesSigkill) {
  test::TempDir dir;
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);

  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WriteUntilKilled(dir.path, round, fds[1]);
    }
    close(fds[1]);

    // Round 0 dies while it is still creating the file; later rounds mid-burst,
    // some past the 1000-page mark where SQLite checkpoints the log into the file.
    const int killAfter = round == 0 ? 0 : std::uniform_int_distribution<int>(1, 1500)(rng);
    std::vector<int> reported;
    int index;
    while (static_cast<int>(reported.size()) < killAfter && read(fds[0], &index, sizeof index) == sizeof index) {
      reported.push_back(index);
    }
    usleep(std::uniform_int_distribution<useconds_t>(0, round == 0 ? 3000 : 300)(rng));
    kill(child, SIGKILL);
    while (read(fds[0], &index, sizeof index) == sizeof index) reported.push_back(index);
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
        << "writer failed with status " << status;

    Store store(dir.path);
    ASSERT_TRUE(store.MovedAside().empty()) << "a kill left the file unusable";
    for (std::size_t i = 0; i < reported.size(); ++i) {
      ASSERT_EQ(reported[i], static_cast<int>(i));
      ASSERT_EQ(store.Get(KeyOf(round, reported[i])), Value(reported[i]));
    }
    // The write in flight at the kill may or may not have landed; nothing after it can have.
    int present = 0;
    while (store.HasKey(KeyOf(round, present))) ++present;
    EXPECT_LE(present, static_cast<int>(reported.size()) + 1);
    // And no key of this round beyond that prefix: writes land in order.
    std::string prefix = KeyOf(round, 0);
    prefix.pop_back();
    int ofRound = 0;
    for (const auto& key : store.Keys()) ofRound += key.rfind(prefix, 0) == 0;
    EXPECT_EQ(ofRound, present);
  }
}

}  // namespace
}  // namespace engine
