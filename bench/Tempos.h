#pragma once
// The console reporter that keeps each run's time (and counters) by the run's name, for the
// ratios a benchmark prints at its end. A case run several times
// (--benchmark_repetitions, interleaved or not) stands by its median; the mean, deviation and
// spread are only shown.

#include <benchmark/benchmark.h>

#include <map>
#include <set>
#include <string>

namespace benchtempos {

class TemposReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      const std::string nome = r.run_name.str();
      if (r.run_type == Run::RT_Aggregate) {
        if (r.aggregate_name != "median") continue;
        medianas_.insert(nome);
      } else if (medianas_.count(nome)) {
        continue;
      }
      Medida& m = medidas_[nome];
      m.tempo = r.GetAdjustedRealTime();
      for (const auto& [chave, valor] : r.counters) m.contadores[chave] = double(valor);
    }
  }

 protected:
  struct Medida {
    double tempo = 0;
    std::map<std::string, double> contadores;
  };
  // Every run by its name ("BM_Recordset", "Bare/SQLite/20linhas").
  const std::map<std::string, Medida>& medidas() const { return medidas_; }
  // The time of the run of that name in its unit; 0 when it did not run.
  double tempo(const std::string& nome) const {
    const auto it = medidas_.find(nome);
    return it == medidas_.end() ? 0 : it->second.tempo;
  }
  double contador(const std::string& nome, const std::string& chave) const {
    const auto it = medidas_.find(nome);
    if (it == medidas_.end()) return 0;
    const auto c = it->second.contadores.find(chave);
    return c == it->second.contadores.end() ? 0 : c->second;
  }

 private:
  std::map<std::string, Medida> medidas_;
  std::set<std::string> medianas_;
};

}  // namespace benchtempos
