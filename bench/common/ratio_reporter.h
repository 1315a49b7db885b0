// A console reporter that keeps each benchmark's fastest repetition (on a shared machine the
// one least disturbed by others) and prints the ratio of one benchmark to its peer.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations <= 0) continue;
      double seconds = run.real_accumulated_time / double(run.iterations);
      auto [it, inserted] = m_seconds.emplace(run.run_name.function_name, seconds);
      if (!inserted && seconds < it->second) it->second = seconds;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // ours / peer, against the goal when it is above 0.
  void PrintRatio(const char* pszOurs, const char* pszPeer, const char* pszLabel, double goal) const {
    auto ours = m_seconds.find(pszOurs), peer = m_seconds.find(pszPeer);
    if (ours == m_seconds.end() || peer == m_seconds.end() || peer->second <= 0) return;
    const double ratio = ours->second / peer->second;
    if (goal > 0)
      std::printf("%-60s %7.2fx (goal <= %.1fx) %s\n", pszLabel, ratio, goal, ratio <= goal ? "met" : "MISSED");
    else
      std::printf("%-60s %7.2fx\n", pszLabel, ratio);
  }

 private:
  std::map<std::string, double> m_seconds;
};

}  // namespace bench
