/*
 * Checks the order in which the disposer tears down its services and records, and what becomes of
 * failures on the way. The fakes of both kinds write to one shared trace, so a single comparison
 * shows the order across the two lists. They hold a plain pointer to that trace, which therefore
 * has to outlive them.
 */
#include "framework/core/startup/TeskFrameworkDisposer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/errors.h"

namespace Corvane::Framework {
namespace tesk_framework_disposer_test {

using Strings = std::vector<std::string>;

class Service : public ITeskFrameworkDisposable {
 public:
  Service(std::string name, Strings& trace, bool throws = false) : name_(std::move(name)), trace_(&trace), throws_(throws) {}
  void Dispose() override {
    trace_->push_back(name_);
    // Throws after recording the name, so a failing service still appears in the trace.
    if (throws_) throw engine::InvalidOperationException(name_ + " failed");
  }

 private:
  std::string name_;
  Strings* trace_;
  bool throws_;
};

class Record : public ITeskDisposable {
 public:
  Record(std::string name, Strings& trace) : name_(std::move(name)), trace_(&trace) {}
  void BeforeDispose() override { trace_->push_back("before " + name_); }
  void Dispose() override { trace_->push_back(name_); }

 private:
  std::string name_;
  Strings* trace_;
};

TEST(TeskFrameworkDisposer, DisposesEveryServiceThenEveryRecordAndReportsTheFirstFailure) {
  Strings trace;
  TeskFrameworkDisposer disposer(
      {std::make_shared<Service>("a", trace), std::make_shared<Service>("b", trace, true),
       std::make_shared<Service>("c", trace, true)},
      {std::make_shared<Record>("r1", trace), std::make_shared<Record>("r2", trace)});
  disposer.BeforeDispose();
  EXPECT_EQ(trace, (Strings{"before r1", "before r2"}));
  trace.clear();
  try {
    disposer.Dispose();
    FAIL() << "the failure was swallowed";
  } catch (const engine::InvalidOperationException& e) {
    // Both b and c throw, but only b's exception reaches the caller; c's is dropped.
    EXPECT_EQ(e.Message(), "b failed");
  }
  EXPECT_EQ(trace, (Strings{"a", "b", "c", "r1", "r2"}));
}

}  // namespace tesk_framework_disposer_test
}  // namespace Corvane::Framework
