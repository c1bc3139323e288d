#pragma once
// A measured routine and its bare baseline timed in pairs: one right after the other, the
// order turning at each pair, so that a load that changes from one moment to the next (a
// shared machine's builds) weighs alike on both. Each pair gives a ratio; a repetition stands
// by the median of its pairs' ratios, the case by the median of its repetitions'. Where the two
// run as cases of their own, the load of the moment each case ran in moves their ratio by more
// than the margin a goal leaves.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <time.h>

namespace benchpares {

// Runs its side once and gives the seconds of the part it timed (see Cronometra).
using Lado = std::function<double()>;

// The seconds f takes.
template <typename F>
double Cronometra(F&& f) {
  const auto inicio = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

// The processor seconds this thread spends in f: for a side that only computes (no server, no
// disc), a time slice the shared machine gives another process in the middle of it does not
// count, where the clock on the wall would count it whole.
template <typename F>
double CronometraCpu(F&& f) {
  auto agora = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
  };
  const double inicio = agora();
  f();
  return agora() - inicio;
}

inline double Mediana(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t meio = v.size() / 2;
  return v.size() % 2 ? v[meio] : (v[meio - 1] + v[meio]) / 2;
}

// One repetition of a case: the medians of its pairs.
struct Repeticao {
  double razao = 0;
  double medido = 0, base = 0;  // seconds
  int pares = 0;
};

// Every repetition run, by case.
inline std::map<std::string, std::vector<Repeticao>>& Repeticoes() {
  static std::map<std::string, std::vector<Repeticao>> r;
  return r;
}

// The body of a case registered by Registra: each iteration is one pair.
inline void Mede(benchmark::State& state, const std::string& caso, const Lado& medido, const Lado& base) {
  std::vector<double> razoes, medidos, bases;
  bool medidoAntes = true;
  for (auto _ : state) {
    double m = 0, b = 0;
    if (medidoAntes) {
      m = medido();
      b = base();
    } else {
      b = base();
      m = medido();
    }
    medidoAntes = !medidoAntes;
    state.SetIterationTime(m + b);
    if (state.error_occurred()) break;
    if (b > 0) razoes.push_back(m / b);
    medidos.push_back(m);
    bases.push_back(b);
  }
  if (razoes.empty()) return;
  const Repeticao r{Mediana(razoes), Mediana(medidos), Mediana(bases), int(razoes.size())};
  state.counters["razao"] = r.razao;
  Repeticoes()[caso].push_back(r);
}

// Registers "Pares/<caso>": `repeticoes` repetitions of `pares` pairs each (a count, not a
// time: the case takes as long as its pairs take).
inline benchmark::internal::Benchmark* Registra(const std::string& caso, int pares, int repeticoes,
                                                std::function<void(benchmark::State&)> corpo) {
  return benchmark::RegisterBenchmark(("Pares/" + caso).c_str(), [corpo](benchmark::State& s) { corpo(s); })
      ->Iterations(pares)
      ->Repetitions(repeticoes)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
}

// The case's ratio, the median of its repetitions'; 0 when it did not run.
inline double Razao(const std::string& caso) {
  const auto it = Repeticoes().find(caso);
  if (it == Repeticoes().end()) return 0;
  std::vector<double> r;
  for (const Repeticao& x : it->second) r.push_back(x.razao);
  return Mediana(r);
}

// "of 5 repetitions of 40 pairs: 0.98x 1.01x ...", each repetition's ratio in the order run.
inline std::string Detalhe(const std::string& caso) {
  const auto it = Repeticoes().find(caso);
  if (it == Repeticoes().end()) return {};
  std::string t = "of " + std::to_string(it->second.size()) + " repetitions of " +
                  std::to_string(it->second.front().pares) + " pairs:";
  char b[32];
  for (const Repeticao& x : it->second) {
    std::snprintf(b, sizeof b, " %.2fx", x.razao);
    t += b;
  }
  return t;
}

}  // namespace benchpares
