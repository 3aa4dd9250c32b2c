#include "qt_fixture.h"

#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace {

// Run as the second copy by the test below; skipped on its own.
TEST(SecondStart, FindsTheFirstCopyAndRaisesIt)
{
  if (!std::getenv("KOVRA_SECOND_START"))
    GTEST_SKIP() << "only as the second copy";
  ASSERT_TRUE(TestStartPlatform());
  WindowHandle first = FindWindow("Main", "Kovra");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(SetForegroundWindow(reinterpret_cast<WindowHandle>(reinterpret_cast<uintptr_t>(first) | 1u)));
  // The stand-in is no window of this copy.
  EXPECT_FALSE(IsWindow(first));
  TestStopPlatform();
}

bool Raised(void *) { return TestRaiseRequestCount() > 0; }

TEST_F(BackendTest, SecondStartReachesTheFirstCopyOverItsSocket)
{
  WindowHandle main = MakeMain();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(TestRaiseRequestCount(), 0);

  // The same socket name for both copies, and one this run has to itself.
  setenv("KOVRA_SECOND_START", "1", 1);
  char program[] = "/proc/self/exe";
  char filter[] = "--gtest_filter=SecondStart.FindsTheFirstCopyAndRaisesIt";
  char *arguments[] = {program, filter, nullptr};
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, program, nullptr, nullptr, arguments, environ), 0);
  unsetenv("KOVRA_SECOND_START");

  EXPECT_TRUE(TestPumpUntil(Raised, nullptr, 20000));
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(TestRaiseRequestCount(), 1);
  EXPECT_EQ(GetActiveWindow(), main);
}

} // namespace
