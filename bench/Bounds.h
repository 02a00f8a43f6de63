#pragma once
// Bounds on ratios of two benchmarks' times, both measured in the same run, so a loaded machine
// slows both sides. After the run each missed bound is one line "<program>: ..." on stderr and
// the program exits 1: scripts/bench collects those lines from every program.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace bench {

/// numerator's time per iteration at most `max` times `times` × denominator's (`times` compares
/// a run of 10,000 with ten of 1,000). Names as printed without aggregate suffixes
/// ("BM_Frame/10000", "BM_Resume/manual_time").
struct RatioBound {
  std::string what;
  std::string numerator;
  std::string denominator;
  double max;
  double times = 1.0;
};

namespace detail {
/// The console output, keeping each benchmark's seconds per iteration (the median of
/// repetitions when there are some) and whether one failed.
class Recorder : public benchmark::ConsoleReporter {
 public:
  Recorder() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      const std::string name = run.run_name.str();
      if (run.error_occurred) {
        failed = true;
      } else if (run.run_type == Run::RT_Iteration ? !medians.count(name) : run.aggregate_name == "median") {
        seconds[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        if (run.run_type == Run::RT_Aggregate) medians.insert(name);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> seconds;
  std::set<std::string> medians;
  bool failed = false;
};

inline std::string ProgramName(const char* argv0) {
  const std::string path = argv0 ? argv0 : "bench";
  return path.substr(path.find_last_of('/') + 1);
}
}  // namespace detail

/// Runs the program's benchmarks, prints each bound's ratio and returns the exit code: 1 when a
/// bound was missed or a benchmark failed. A bound whose benchmarks were filtered out is skipped.
inline int RunWithBounds(int argc, char** argv, const std::vector<RatioBound>& bounds) {
  const std::string program = detail::ProgramName(argc > 0 ? argv[0] : nullptr);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  detail::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  benchmark::Shutdown();
  // A failed benchmark is named in the console output already.
  int code = recorder.failed ? 1 : 0;
  for (const auto& bound : bounds) {
    const auto n = recorder.seconds.find(bound.numerator);
    const auto d = recorder.seconds.find(bound.denominator);
    if (n == recorder.seconds.end() || d == recorder.seconds.end() || d->second <= 0) continue;
    const double ratio = n->second / (d->second * bound.times);
    std::printf("%s: %.2f (bound %.2f)\n", bound.what.c_str(), ratio, bound.max);
    if (ratio > bound.max) {
      std::fprintf(stderr, "%s: %s is %.2f, above its bound of %.2f\n", program.c_str(), bound.what.c_str(), ratio,
                   bound.max);
      code = 1;
    }
  }
  return code;
}

}  // namespace bench
