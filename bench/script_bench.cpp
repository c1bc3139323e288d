// Speed of the script engine on a layout-sized script: compiling it, and running it over
// a 500-row recordset (for the record: the layout's goal against C++ is layout_bench's); and a
// text doubled without end against the same doubling stopping by itself (its floor). Prints the
// ratio and, last, the goal (Google Benchmark; link with vesk_platform_script).

#include "bench/Tempos.h"
#include "platform/script/ScriptControl.h"
#include "platform/script/tests/FakeRecordset.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QLocale>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// About 150 lines: a header, a loop over the rows with 25 padded columns, a Select Case and
// 20 tests per row, and a footer.
QString layout() {
  QStringList code;
  code << "Function Col(t, n)" << "  If IsNull(t) Then t = \"\"" << "  Col = Left(t & Space(n), n)"
       << "End Function" << "Function ColR(t, n)" << "  ColR = Right(Space(n) & t, n)" << "End Function"
       << "Sub ImpPOMat(texto, rs, a3)" << "  Dim total, linhas, i, s";
  for (int i = 0; i < 40; ++i)
    code << QStringLiteral("  texto = texto & Col(\"Cabecalho %1\", 40) & a3 & vbCrLf").arg(i);
  code << "  Do While Not rs.EOF";
  for (int i = 0; i < 25; ++i)
    code << "    s = Col(rs(\"codigo\"), 6) & Col(rs(\"descr\"), 20) & ColR(FormatNumber(rs(\"valor\"), 2), 12)";
  code << "    Select Case rs(\"tipo\")" << "      Case 0, 1: s = s & \"A\"" << "      Case 2 To 4: s = s & \"B\""
       << "      Case Else: s = s & \"C\"" << "    End Select";
  for (int i = 0; i < 20; ++i)
    code << QStringLiteral("    If rs(\"valor\") > %1 Then total = total + rs(\"valor\") Else linhas = linhas + 1")
                .arg(i * 10);
  code << "    texto = texto & s & \" \" & FormatDateTime(rs(\"vencto\"), vbShortDate) & vbCrLf"
       << "    For i = 1 To 5: linhas = linhas + 1: Next" << "    rs.MoveNext" << "  Loop";
  for (int i = 0; i < 40; ++i)
    code << "  texto = texto & ColR(FormatNumber(total, 2), 20) & \" \" & linhas & vbCrLf";
  code << "End Sub";
  return code.join("\r\n");
}

QList<QVariantList> rows() {
  QList<QVariantList> r;
  for (int i = 0; i < 500; ++i)
    r.append({i, QStringLiteral("Produto %1").arg(i), 1.5 * i, QDate(2026, 1, 1).addDays(i), i % 7});
  return r;
}

void Compile(benchmark::State& state) {
  const QString src = layout();
  for (auto _ : state) {
    script::ScriptControl sc;
    sc.AddCode(src);
  }
}
BENCHMARK(Compile)->Unit(benchmark::kMillisecond);

void LayoutOver500Rows(benchmark::State& state) {
  const QString src = layout();
  const QList<QVariantList> data = rows();
  for (auto _ : state) {
    auto rs = scripttest::FakeRecordset::make({"codigo", "descr", "valor", "vencto", "tipo"}, data);
    script::ScriptControl sc;
    sc.AddCode(src);
    QVariantList args{QVariant(), script::toVariant(rs), QStringLiteral("x")};
    sc.Run("ImpPOMat", args);
    benchmark::DoNotOptimize(args);
  }
}
BENCHMARK(LayoutOver500Rows)->Unit(benchmark::kMillisecond);

// A script that doubles a text without end ends at the memory ceiling (256 MiB) in about the
// time the same doubling takes to stop by itself just under it (BareDoubling, the baseline).
void BareDoubling(benchmark::State& state) {
  for (auto _ : state) {
    script::ScriptControl sc;
    sc.AddCode("Function F()\r\n  s = \"x\"\r\n  For i = 1 To 25\r\n    s = s & s\r\n  Next\r\n  F = Len(s)\r\nEnd Function");
    benchmark::DoNotOptimize(sc.Run("F"));
  }
}
BENCHMARK(BareDoubling)->Unit(benchmark::kMillisecond);

void EndlessDoubling(benchmark::State& state) {
  for (auto _ : state) {
    script::ScriptControl sc;
    sc.AddCode("Sub F()\r\n  s = \"x\"\r\n  Do\r\n    s = s & s\r\n  Loop\r\nEnd Sub");
    try {
      sc.Run("F");
      state.SkipWithError("the endless doubling ended without an error");
    } catch (const vb::Error&) {
    }
  }
}
BENCHMARK(EndlessDoubling)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchtempos::TemposReporter {
 public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    const double bare = tempo("BareDoubling"), sem = tempo("EndlessDoubling");
    std::printf("Compile: %.2f ms; layout over 500 rows: %.2f ms (for the record)\n", tempo("Compile"),
                tempo("LayoutOver500Rows"));
    if (bare <= 0 || sem <= 0) return;
    std::printf("EndlessDoubling / BareDoubling (the floor): %.2f ms / %.2f ms = %.2fx\n", sem, bare, sem / bare);
    std::printf("goal: the endless doubling ends at the memory ceiling in about the time the bare doubling takes "
                "(about 1x); at %.2fx\n",
                sem / bare);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
