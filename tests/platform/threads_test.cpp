#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/gui_calls.h"
#include "platform/threads.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t StopMessage = 1282;
constexpr uint32_t OtherMessage = 1300;

long ElapsedMs(Clock::time_point since)
{
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

// The task's view of its queue, reported back through these.
std::atomic<int> stage{0};
std::atomic<uint32_t> seen[4];
std::atomic<int> waitResult{-1};

uint32_t TakeInOrder(uintptr_t)
{
  // Wait for the test to post before looking.
  while (stage.load() == 0)
    std::this_thread::yield();
  WindowMessage message{};
  // The stop request is taken out from behind another message...
  seen[0] = PeekMessage(message, nullptr, StopMessage, StopMessage, true) ? message.message : 0;
  // ...which is still there, first, and the queue then holds nothing else.
  seen[1] = PeekMessage(message, nullptr, 0, 0, false) ? message.message : 0;
  seen[2] = PeekMessage(message, nullptr, 0, 0, true) ? message.message : 0;
  seen[3] = PeekMessage(message, nullptr, 0, 0, true) ? message.message : 0;
  return 7;
}

TEST(ThreadQueue, FilteredPeekTakesOnlyWhatItAsksFor)
{
  ThreadId id = 0;
  ThreadHandle thread = CreateThread(TakeInOrder, 0, &id);
  ASSERT_NE(thread, nullptr);
  ASSERT_NE(id, 0u);
  // Posted at once after creation: the queue exists already.
  ASSERT_TRUE(PostThreadMessage(id, OtherMessage, 1, 2));
  ASSERT_TRUE(PostThreadMessage(id, StopMessage, 0, 0));
  stage = 1;
  uint32_t code = 0;
  ASSERT_TRUE(WaitForThread(thread, 5000, &code));
  EXPECT_EQ(code, 7u);
  EXPECT_EQ(seen[0], StopMessage);
  EXPECT_EQ(seen[1], OtherMessage);
  EXPECT_EQ(seen[2], OtherMessage);
  EXPECT_EQ(seen[3], 0u);
  CloseThreadHandle(thread);
  // The queue went with the thread.
  EXPECT_FALSE(PostThreadMessage(id, StopMessage, 0, 0));
}

uint32_t WaitLong(uintptr_t)
{
  stage = 1;
  waitResult = static_cast<int>(WaitForPostedMessage(30000));
  return 0;
}

TEST(ThreadQueue, LongWaitEndsAsSoonAsAMessageIsPosted)
{
  stage = 0;
  ThreadId id = 0;
  ThreadHandle thread = CreateThread(WaitLong, 0, &id);
  ASSERT_NE(thread, nullptr);
  while (stage.load() == 0)
    std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const auto start = Clock::now();
  ASSERT_TRUE(PostThreadMessage(id, StopMessage, 0, 0));
  ASSERT_TRUE(WaitForThread(thread, 10000, nullptr));
  EXPECT_LT(ElapsedMs(start), 10000);
  EXPECT_EQ(waitResult, static_cast<int>(WaitResult::MessagePosted));
  CloseThreadHandle(thread);
}

uint32_t PostedBeforeTheWait(uintptr_t)
{
  while (stage.load() == 0)
    std::this_thread::yield();
  // The message came before the wait began: the wait must not sleep through it.
  waitResult = static_cast<int>(WaitForPostedMessage(30000));
  return 0;
}

TEST(ThreadQueue, MessagePostedBeforeTheWaitEndsItAtOnce)
{
  stage = 0;
  ThreadId id = 0;
  ThreadHandle thread = CreateThread(PostedBeforeTheWait, 0, &id);
  ASSERT_NE(thread, nullptr);
  ASSERT_TRUE(PostThreadMessage(id, StopMessage, 0, 0));
  stage = 1;
  ASSERT_TRUE(WaitForThread(thread, 10000, nullptr));
  EXPECT_EQ(waitResult, static_cast<int>(WaitResult::MessagePosted));
  CloseThreadHandle(thread);
}

uint32_t LookThenWait(uintptr_t)
{
  WindowMessage message{};
  // A look at the queue counts as having seen what is there, so an unrelated
  // message left in it does not end the next wait.
  PeekMessage(message, nullptr, StopMessage, StopMessage, true);
  waitResult = static_cast<int>(WaitForPostedMessage(30));
  return 0;
}

TEST(ThreadQueue, WaitTimesOutWhenNothingNewArrives)
{
  ThreadId id = 0;
  ThreadHandle thread = CreateThread(LookThenWait, 0, &id);
  ASSERT_NE(thread, nullptr);
  ASSERT_TRUE(WaitForThread(thread, 10000, nullptr));
  EXPECT_EQ(waitResult, static_cast<int>(WaitResult::Timeout));
  CloseThreadHandle(thread);
}

uint32_t Sleeper(uintptr_t)
{
  WaitForPostedMessage(INFINITE);
  return 3;
}

TEST(Threads, BoundedWaitForARunningThreadAndTheCreationSeam)
{
  ThreadId id = 0;
  ThreadHandle thread = CreateThread(Sleeper, 0, &id);
  ASSERT_NE(thread, nullptr);
  EXPECT_NE(GetThreadId(thread), CurrentThreadId());
  EXPECT_FALSE(WaitForThread(thread, 20, nullptr));
  PostThreadMessage(id, StopMessage, 0, 0);
  uint32_t code = 0;
  EXPECT_TRUE(WaitForThread(thread, 5000, &code));
  EXPECT_EQ(code, 3u);
  CloseThreadHandle(thread);

  threadCreationFails = true;
  EXPECT_EQ(CreateThread(Sleeper, 0, &id), nullptr);
  EXPECT_EQ(id, 0u);
  threadCreationFails = false;
}

// The GUI side: a call made from a task runs on the GUI thread while the
// task waits, and the GUI thread waiting for that task serves it.
std::atomic<bool> ranOnGui{false};
std::thread::id guiThread;

uint32_t CallsTheGui(uintptr_t)
{
  RunOnGuiThread([](void *) { ranOnGui = std::this_thread::get_id() == guiThread; }, nullptr);
  // Back here only after the call has run.
  return ranOnGui ? 1 : 2;
}

TEST(GuiCalls, TaskCallServedWhileTheGuiWaitsForTheTask)
{
  guiThread = std::this_thread::get_id();
  SetGuiThread(nullptr);
  ThreadHandle thread = CreateThread(CallsTheGui, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  uint32_t code = 0;
  EXPECT_TRUE(WaitForThread(thread, 5000, &code));
  EXPECT_EQ(code, 1u);
  CloseThreadHandle(thread);
  ClearGuiThread();
}

} // namespace
