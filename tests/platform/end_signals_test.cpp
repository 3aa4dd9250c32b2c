#include "platform/end_signals.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// In a child of its own, since the second signal ends the process: what the
// child saw, as its exit code, or the signal that ended it.
enum ChildFault { NoPipe = 10, NoByte, NotEmptied, NotEnded };

[[noreturn]] void EndSignalsChild(int signalNumber)
{
  int readEnd = OpenEndSignalPipe();
  if (readEnd < 0)
    _exit(NoPipe);
  CatchEndSignals();
  raise(signalNumber);
  char byte = 0;
  if (read(readEnd, &byte, 1) != 1 || byte != signalNumber)
    _exit(NoByte);
  // Started again, the first signal is served again and read away.
  RestoreEndSignals();
  CloseEndSignalPipe();
  readEnd = OpenEndSignalPipe();
  if (readEnd < 0)
    _exit(NoPipe);
  CatchEndSignals();
  raise(signalNumber);
  DrainEndSignals();
  if (read(readEnd, &byte, 1) != -1 || errno != EAGAIN)
    _exit(NotEmptied);
  // The close is on its way: a second signal ends the program.
  raise(signalNumber);
  _exit(NotEnded);
}

TEST(EndSignals, TheFirstSignalIsReadFromThePipeAndTheSecondEndsTheProgram)
{
  for (int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
      EndSignalsChild(signalNumber);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_FALSE(WIFEXITED(status)) << "signal " << signalNumber << ": fault " << WEXITSTATUS(status);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << "signal " << signalNumber;
  }
}

} // namespace
