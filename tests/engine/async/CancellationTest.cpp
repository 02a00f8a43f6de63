/*
 * Cancels sources and checks which of the callbacks registered on their tokens run, and in what
 * order. Cancel runs the remaining callbacks one after another before it returns, so the order can
 * be read from a plain trace or list. Disposing a registration takes out that callback alone, even
 * from inside another callback.
 */
#include "engine/async/Cancellation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/testing/Trace.h"

namespace engine {
namespace {

TEST(CancellationTokenSource, CancelRunsRegistrationsInOrderOverASnapshotOnce) {
  CancellationTokenSource cts;
  testing::Trace trace;
  // Declared before the callback that disposes it and filled in further down; by the time Cancel
  // runs, it holds the third registration.
  CancellationRegistration third;
  auto first = cts.Token().Register([&] {
    trace.Add("first");
    third.Dispose();  // not run any more
    cts.Token().Register([&] { trace.Add("registered while cancelling: at once"); }).Release();
  });
  auto second = cts.Token().Register([&] { trace.Add("second"); });
  third = cts.Token().Register([&] { trace.Add("third"); });
  auto fourth = cts.Token().Register([&] { trace.Add("fourth"); });
  cts.Cancel();
  cts.Cancel();
  cts.Dispose();
  cts.Dispose();
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"first", "registered while cancelling: at once", "second", "fourth"}));
  EXPECT_TRUE(cts.Token().IsCancellationRequested());
  EXPECT_THROW(cts.Token().ThrowIfCancellationRequested(), OperationCanceledException);
}

TEST(CancellationTokenSource, RegistrationsDisposedOneByOneNeverRunAndTheRestKeepTheirOrder) {
  CancellationTokenSource cts;
  std::vector<int> ran;
  std::vector<CancellationRegistration> regs;
  for (int i = 0; i < 200; ++i) regs.push_back(cts.Token().Register([&ran, i] { ran.push_back(i); }));
  std::vector<int> expected;
  for (int i = 0; i < 200; ++i) {
    if (i % 5 == 0) {
      expected.push_back(i);
    } else {
      regs[i].Dispose();
      // A second Dispose must do nothing, in particular not remove a neighbour. Only multiples of
      // five are left, 40 of the 200.
      regs[i].Dispose();
    }
  }
  auto linked = CancellationTokenSource::CreateLinkedTokenSource({cts.Token()});
  cts.Cancel();
  EXPECT_EQ(ran, expected);
  EXPECT_TRUE(linked->IsCancellationRequested());
}

}  // namespace
}  // namespace engine
