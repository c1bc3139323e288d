// A 200-line layout over a 500-row recordset of SQLite, read through the recordset object
// the layouts get, against the same text built in C++ over the same recordset. Each layout
// run is what a document costs: Reset, AddCode of the whole text, Run. The two run as cases of
// their own and, for the ratio the goal holds, in pairs (bench/Pares.h), in the engine's compiled
// form and, beside it, on the parser's tree. Prints the ratios at the end (goal: within 1.5x;
// it was 2x).

#include "bench/Pares.h"
#include "bench/Tempos.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/script/RecordsetObject.h"
#include "platform/script/ScriptControl.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRows = 500;
constexpr int kHeader = 80;
constexpr int kFooter = 55;
// The pairs of the ratio the goal holds: seven repetitions of 60 (some 0.5 s each here).
constexpr int kPares = 60;
constexpr int kRepeticoes = 7;
// The goal of the ratio: the layout within this many times the C++ time.
constexpr double kMeta = 1.5;

db::Connection& connection() {
  static QTemporaryDir dir;
  static db::Connection cn;
  if (!cn.isOpen()) {
    cn.Open("Provider=SQLite;Data Source=" + dir.filePath("layout.db"));
    cn.Execute("create table itens (item integer primary key, codigo varchar(13), descr varchar(60), "
               "qtde numeric(12,3), preco numeric(12,2), tipo integer, lote varchar(10), vencto timestamp)");
    cn.BeginTrans();
    for (int i = 1; i <= kRows; ++i)
      cn.Execute("insert into itens (item, codigo, descr, qtde, preco, tipo, lote, vencto) values (?, ?, ?, ?, ?, ?, ?, ?)",
                 {i, QStringLiteral("789%1").arg(i, 10, 10, QLatin1Char('0')),
                  QStringLiteral("Produto de teste número %1 com descrição longa").arg(i), 1 + i % 4 * 0.5,
                  2.35 * i, i % 4, QStringLiteral("L%1").arg(i % 97),
                  i % 3 ? QVariant(QDateTime(QDate(2026, 1, 1).addDays(i), QTime(0, 0))) : vb::Null()});
    cn.CommitTrans();
  }
  return cn;
}

db::Recordset& recordset() {
  static db::Recordset rs;
  if (!rs.isOpen()) rs.Open("select * from itens order by item", connection(), db::Mode::Static);
  return rs;
}

// About 200 lines: helpers, a header, a loop over the rows with a Select Case, and a footer.
QString layout() {
  QStringList c;
  c << "Option Explicit"
    << "Const LARGURA = 80"
    << "Dim Saida"
    << ""
    << "Sub Linha(s)"
    << "  Saida = Saida & s & vbCrLf"
    << "End Sub"
    << ""
    << "Function Txt(v)"
    << "  If IsNull(v) Or IsEmpty(v) Then Txt = \"\" Else Txt = CStr(v)"
    << "End Function"
    << ""
    << "Function Num(v)"
    << "  If IsNull(v) Or IsEmpty(v) Then"
    << "    Num = 0"
    << "  Else"
    << "    Num = CDbl(v)"
    << "  End If"
    << "End Function"
    << ""
    << "Function PadE(v, n)"
    << "  PadE = Left(Txt(v) & Space(n), n)"
    << "End Function"
    << ""
    << "Function PadD(v, n)"
    << "  Dim t"
    << "  t = Txt(v)"
    << "  If Len(t) >= n Then PadD = t Else PadD = Space(n - Len(t)) & t"
    << "End Function"
    << ""
    << "Function Valor(v)"
    << "  Valor = FormatNumber(Num(v), 2)"
    << "End Function"
    << ""
    << "Sub ImpPOMat(texto, rs, titulo)"
    << "  Dim total, qtde, n, descr"
    << "  Saida = \"\"";
  for (int i = 1; i <= kHeader; ++i)
    c << QStringLiteral("  Linha PadE(\"Cabeçalho linha %1\", 40) & PadD(titulo, 40)").arg(i);
  c << "  total = 0"
    << "  qtde = 0"
    << "  n = 0"
    << "  Do While Not rs.EOF"
    << "    n = n + 1"
    << "    descr = Txt(rs(\"descr\"))"
    << "    If Len(descr) > 30 Then descr = Left(descr, 30)"
    << "    Linha PadD(rs(\"item\"), 4) & \" \" & PadE(rs(\"codigo\"), 13) & \" \" & PadE(descr, 30) & \" \" & _"
    << "          PadD(Valor(rs(\"qtde\")), 9) & PadD(Valor(rs(\"preco\")), 11) & _"
    << "          PadD(Valor(rs(\"qtde\") * rs(\"preco\")), 12)"
    << "    Select Case rs(\"tipo\")"
    << "      Case 0"
    << "        Linha \"     uso livre\""
    << "      Case 1, 2"
    << "        Linha \"     controlado, lote \" & rs.Fields(\"lote\").Value"
    << "      Case Else"
    << "        Linha \"     outros\""
    << "    End Select"
    << "    If Not IsNull(rs(\"vencto\")) Then"
    << "      Linha \"     validade \" & FormatDateTime(rs(\"vencto\"), vbShortDate)"
    << "    End If"
    << "    total = total + Num(rs(\"qtde\")) * Num(rs(\"preco\"))"
    << "    qtde = qtde + Num(rs(\"qtde\"))"
    << "    rs.MoveNext"
    << "  Loop"
    << "  Linha String(LARGURA, \"-\")";
  for (int i = 1; i <= kFooter; ++i)
    c << QStringLiteral("  Linha PadD(\"Total %1: \" & Valor(total) & \" em \" & n & \" itens\", LARGURA)").arg(i);
  c << "  texto = Saida & Chr(12)"
    << "End Sub";
  return c.join("\r\n");
}

// The same text, built in C++.
QString padE(const QString& t, int n) { return (t + QString(n, ' ')).left(n); }
QString padD(const QString& t, int n) { return t.size() >= n ? t : QString(n - t.size(), ' ') + t; }
QString txt(const QVariant& v) { return vb::IsNull(v) || vb::IsEmpty(v) ? QString() : vb::CStr(v); }
double num(const QVariant& v) { return vb::IsNull(v) || vb::IsEmpty(v) ? 0 : vb::CDbl(v); }
QString valor(double d) { return vb::FormatNumber(d, 2); }

QString nativo(db::Recordset& rs, const QString& titulo) {
  QString s;
  auto linha = [&](const QString& l) {
    s += l;
    s += QLatin1String("\r\n");
  };
  for (int i = 1; i <= kHeader; ++i) linha(padE(QStringLiteral("Cabeçalho linha %1").arg(i), 40) + padD(titulo, 40));
  double total = 0, qtde = 0;
  int n = 0;
  while (!rs.Eof()) {
    ++n;
    QString descr = txt(rs.value("descr"));
    if (descr.size() > 30) descr = descr.left(30);
    const double q = num(rs.value("qtde")), p = num(rs.value("preco"));
    linha(padD(txt(rs.value("item")), 4) + ' ' + padE(txt(rs.value("codigo")), 13) + ' ' + padE(descr, 30) + ' ' +
          padD(valor(q), 9) + padD(valor(p), 11) + padD(valor(q * p), 12));
    switch (vb::CInt(rs.value("tipo"))) {
      case 0: linha(QStringLiteral("     uso livre")); break;
      case 1:
      case 2: linha("     controlado, lote " + txt(rs.value("lote"))); break;
      default: linha(QStringLiteral("     outros"));
    }
    const QVariant vencto = rs.value("vencto");
    if (!vb::IsNull(vencto)) linha("     validade " + vb::FormatDateTime(vencto, vb::vbShortDate));
    total += q * p;
    qtde += q;
    rs.MoveNext();
  }
  linha(QString(80, '-'));
  for (int i = 1; i <= kFooter; ++i)
    linha(padD(QStringLiteral("Total %1: ").arg(i) + valor(total) + " em " + QString::number(n) + " itens", 80));
  return s + QChar(12);
}

QString executa(script::ScriptControl& sc, const QString& code, const QString& titulo) {
  db::Recordset& rs = recordset();
  rs.MoveFirst();
  sc.Reset();
  sc.AddCode(code);
  QVariantList args{QVariant(), script::RecordsetObject::wrap(rs), titulo};
  sc.Run("ImpPOMat", args);
  return args[0].toString();
}

void BM_Layout(benchmark::State& state) {
  const QString code = layout();
  script::ScriptControl sc;
  for (auto _ : state) benchmark::DoNotOptimize(executa(sc, code, "Pedido 000042"));
}

void BM_Cpp(benchmark::State& state) {
  db::Recordset& rs = recordset();
  for (auto _ : state) {
    rs.MoveFirst();
    benchmark::DoNotOptimize(nativo(rs, "Pedido 000042"));
  }
}

// The two in pairs (see Pares.h): the ratio the goal holds. As in BM_Layout, one ScriptControl
// serves every document of a repetition. Both sides only compute (the rows are in memory), so
// each is timed by the processor time it takes: on a machine shared with other benchmarks a
// side cut by another process's time slice would otherwise count that slice.
void ParesNaForma(benchmark::State& state, const std::string& caso, script::ScriptControl::Form forma) {
  const QString code = layout();
  script::ScriptControl sc;
  sc.SetForm(forma);
  db::Recordset& rs = recordset();
  benchpares::Mede(
      state, caso,
      [&] { return benchpares::CronometraCpu([&] { benchmark::DoNotOptimize(executa(sc, code, "Pedido 000042")); }); },
      [&] {
        return benchpares::CronometraCpu([&] {
          rs.MoveFirst();
          benchmark::DoNotOptimize(nativo(rs, "Pedido 000042"));
        });
      });
}

// The engine's compiled form, the programs' own; and the parser's tree walked as it stands, the
// measure of before.
void BM_Pares(benchmark::State& state) { ParesNaForma(state, "Layout", script::ScriptControl::Form::Compiled); }
void BM_ParesArvore(benchmark::State& state) { ParesNaForma(state, "Arvore", script::ScriptControl::Form::Tree); }

// Seven repetitions each, interleaved, compared by their medians: one run of each, one after the
// other, gave ratios from 2.9x to 4.9x on the same build as the machine's speed changed. A fifth
// of a second each (some 40 documents): the pairs below hold the goal.
BENCHMARK(BM_Layout)->Unit(benchmark::kMillisecond)->MinTime(0.2)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_Cpp)->Unit(benchmark::kMillisecond)->MinTime(0.2)->Repetitions(7)->ReportAggregatesOnly(true);

class RatioReporter : public benchtempos::TemposReporter {
 public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    const double script = tempo("BM_Layout/min_time:0.200/repeats:7"), cpp = tempo("BM_Cpp/min_time:0.200/repeats:7");
    const int linhas = int(layout().count(QLatin1String("\r\n")) + 1);
    // The pairs' ratio, and beside it the ratio of the two cases' own medians (the measure of
    // before, which the load of the moment each case ran in moved by up to 2x).
    const double razao = benchpares::Razao("Layout"), arvore = benchpares::Razao("Arvore");
    if (razao > 0) {
      std::printf("Layout of %d lines over %d rows / C++, processor time in pairs: %.2fx, the median %s",
                  linhas, kRows, razao,
                  benchpares::Detalhe("Layout").c_str());
      if (cpp > 0)
        std::printf("; the cases apart, wall time by their medians: %.2f ms / %.3f ms = %.2fx", script, cpp, script / cpp);
      std::printf("\n");
      if (arvore > 0)
        std::printf("The same on the parser's tree (the engine before its compiled form), in pairs: %.2fx, the median %s\n",
                    arvore, benchpares::Detalhe("Arvore").c_str());
    } else if (cpp > 0) {
      std::printf("Layout of %d lines over %d rows: %.2f ms; C++: %.3f ms; the cases apart: %.2fx\n",
                  linhas, kRows, script, cpp, script / cpp);
    }
    // C++ over the same rows is the floor itself: the ratio the goal holds is against it.
    if (razao > 0 || cpp > 0) {
      std::printf("Layout / C++ (the floor): %.2fx in the compiled form", razao > 0 ? razao : script / cpp);
      if (arvore > 0) std::printf(", %.2fx on the tree", arvore);
      std::printf(", goal within %.1fx (the goal was 2x)\n", kMeta);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  // both sides must build the same text
  {
    script::ScriptControl sc, arvore;
    arvore.SetForm(script::ScriptControl::Form::Tree);
    const QString a = executa(sc, layout(), "Pedido 000042");
    if (executa(arvore, layout(), "Pedido 000042") != a) {
      std::fprintf(stderr, "The layout's text differs in the compiled form and on the tree.\n");
      return 1;
    }
    db::Recordset& rs = recordset();
    rs.MoveFirst();
    const QString b = nativo(rs, "Pedido 000042");
    if (a != b) {
      std::fprintf(stderr, "The layout and the C++ text differ (%lld and %lld characters).\n",
                   static_cast<long long>(a.size()), static_cast<long long>(b.size()));
      return 1;
    }
  }
  // the command line may still turn the interleaving off
  std::vector<char*> args(argv, argv + argc);
  static char interleaved[] = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleaved);
  argc = int(args.size());
  args.push_back(nullptr);
  argv = args.data();
  benchpares::Registra("Layout", kPares, kRepeticoes, BM_Pares);
  benchpares::Registra("Arvore", kPares, kRepeticoes, BM_ParesArvore);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
