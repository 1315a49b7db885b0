// What every benchmark program shares: repetitions in random order, the fastest and the
// median repetition of each benchmark, and one row per goal comparing ours with a peer:
//   GOAL|measure|goal|ratio of the fastest runs|ratio of the medians|pass or fail
// scripts/bench.sh gathers these rows of all programs into one table.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace bench {

inline double Fastest(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }

// Registers a benchmark with the "min" statistic beside the mean and median.
#define PELLIX_BENCHMARK(fn) BENCHMARK(fn)->ComputeStatistics("min", ::bench::Fastest)

struct Goal {
  enum Kind {
    kFaster,   // peer time / our time must reach the goal (our speed in units of the peer's)
    kCheaper,  // our time / peer time must stay at or below it (our cost in the peer's)
    kWithin,   // our time in seconds must stay at or below it (no peer)
    kReport,   // our time / peer time, or our time alone without peers, reported without a goal
  };
  std::string measure;
  Kind kind;
  double goal;
  std::string ours;
  std::vector<std::string> peers;  // their times add up (a peer done in steps)
  double peerScale = 1.0;          // the peers' time times this: the same work done at a smaller size
};

class GoalReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      const std::string name = run.run_name.str();
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min") m_fastest[name] = seconds;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") m_median[name] = seconds;
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {  // a single run stands for both
        m_fastest.emplace(name, seconds);
        m_median.emplace(name, seconds);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Prints the rows of the goals whose benchmarks ran; returns whether all of them passed.
  bool PrintGoals(const std::vector<Goal>& goals) const {
    bool all = true;
    std::printf("\n");
    for (const Goal& g : goals) {
      const double fastest = Ratio(g, m_fastest), median = Ratio(g, m_median);
      if (fastest <= 0 || median <= 0) continue;
      if (g.kind == Goal::kReport && g.peers.empty()) {
        std::printf("GOAL|%s|report|%.3f ms|%.3f ms|report\n", g.measure.c_str(), fastest * 1e3, median * 1e3);
        continue;
      }
      if (g.kind == Goal::kReport) {
        std::printf("GOAL|%s|report|%.2fx|%.2fx|report\n", g.measure.c_str(), fastest, median);
        continue;
      }
      const bool pass = Meets(g, fastest) && Meets(g, median);
      all = all && pass;
      if (g.kind == Goal::kWithin)
        std::printf("GOAL|%s|<= %.1f ms|%.2f ms|%.2f ms|%s\n", g.measure.c_str(), g.goal * 1e3, fastest * 1e3, median * 1e3,
                    pass ? "pass" : "FAIL");
      else
        std::printf("GOAL|%s|%s %.2fx|%.2fx|%.2fx|%s\n", g.measure.c_str(), g.kind == Goal::kFaster ? ">=" : "<=", g.goal,
                    fastest, median, pass ? "pass" : "FAIL");
    }
    return all;
  }

  double Fastest(const std::string& name) const { return Find(m_fastest, name); }

 private:
  static double Find(const std::map<std::string, double>& times, const std::string& name) {
    auto it = times.find(name);
    return it == times.end() ? 0.0 : it->second;
  }
  static double Ratio(const Goal& g, const std::map<std::string, double>& times) {
    const double ours = Find(times, g.ours);
    if (g.kind == Goal::kWithin || g.peers.empty()) return ours;
    double peer = 0;
    for (const std::string& p : g.peers) {
      const double t = Find(times, p);
      if (t <= 0) return 0;
      peer += t;
    }
    peer *= g.peerScale;
    if (ours <= 0 || peer <= 0) return 0;
    return g.kind == Goal::kFaster ? peer / ours : ours / peer;
  }
  static bool Meets(const Goal& g, double ratio) { return g.kind == Goal::kFaster ? ratio >= g.goal : ratio <= g.goal; }

  std::map<std::string, double> m_fastest, m_median;
};

// Runs the benchmarks and prints the goal rows. Unless the command line says otherwise every
// benchmark runs 12 times, the runs of all of them in random order: a shared machine's speed
// changes over seconds, and interleaving lets such a change fall on ours and on the peers
// alike. Returns the exit status (0 also when goals fail: benchmarks are not tests).
inline int RunWithGoals(int argc, char** argv, const std::vector<Goal>& goals, GoalReporter& reporter) {
  std::vector<char*> args(argv, argv + argc);
  static char repetitions[] = "--benchmark_repetitions=12", interleave[] = "--benchmark_enable_random_interleaving=true",
              aggregates[] = "--benchmark_report_aggregates_only=true";
  bool chosen = false;
  for (int i = 1; i < argc; ++i) chosen |= std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
  if (!chosen) args.insert(args.begin() + 1, {repetitions, interleave, aggregates});
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintGoals(goals);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
