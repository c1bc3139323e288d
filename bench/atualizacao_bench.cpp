// The product update's load: products (10,000 by default, VESK_BENCH_PRODUTOS when set) with
// their details in two establishments and three prices each (establishment 1, tables 1 to 3),
// read from the three csv files in one transaction, against a bare prepared insert of the same
// rows (values already in memory) in one transaction, and beside it against the engine's own
// bulk load of them (the floor: on SQLite one prepared insert a table stepped per row through
// the C API, PostgreSQL's COPY); on SQLite and (when VESK_TEST_PG is set) on PostgreSQL. Prints
// the rows per second of each and their ratio at the end (goal: within 2x).
// The rules file of the server update (regras.csv, 10 MB by default, VESK_BENCH_REGRAS_MB
// megabytes when set; kept with its lines sorted beside the samples, in a folder named by their
// generator's version and size), every line checked as the update checks it, against the
// engine's own bulk load of the same file in one transaction: PostgreSQL's COPY, and on SQLite
// one prepared insert stepped per row through the engine's C API; and the same bulk load of the
// lines sorted in the order of the table's index (the engine's fastest way into that table, the
// floor). Prints each engine's ratio to its bulk load (goal: within 2x) and PostgreSQL's update
// against SQLite's (goal: within 1.2x), by the median of three repetitions run interleaved, and
// each repetition's ratios; the same for an update over the previous file's rows (the real
// case: its delete of them timed too), beside the one into the emptied table.
// The goals were set at 50,000 products and 50 MB; at the default sizes each ratio reads as it
// does there or a little higher (SQLite's update against its bulk load by up to 0.1), so the
// goals are judged no more leniently. A table is emptied before an untimed step by the engine's
// quickest way (PostgreSQL's truncate, SQLite's delete of every row), so that a load into it
// finds no dead rows of the last.

#include "bench/BancoBench.h"
#include "masterdata/atualizacao/CargaAtualizacao.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/Error.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlDriver>
#include <QSqlError>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace {

using Atualizacao::CampoArquivo;
using Atualizacao::TipoCampo;

constexpr int kPrecosPorProduto = 3;

int produtosBench() {
  static const int n =
      qEnvironmentVariableIsSet("VESK_BENCH_PRODUTOS") ? qEnvironmentVariableIntValue("VESK_BENCH_PRODUTOS") : 10000;
  return n;
}

// One file's rows: the lines of the csv and the values a bare insert binds.
struct Tabela {
  QString nome;
  QString arquivo;
  QStringList colunas;
  QList<QVariantList> valores;
  QByteArray csv;
};

// A field's text in the file and its value, by kind; the key columns come from chaves.
void campoBench(const CampoArquivo& c, const QHash<QString, QVariant>& chaves, QStringList& linha, QVariantList& v) {
  if (chaves.contains(c.coluna)) {
    linha << chaves[c.coluna].toString();
    v << chaves[c.coluna];
    return;
  }
  switch (c.tipo) {
    case TipoCampo::Texto: linha << "1"; v << QStringLiteral("1"); break;
    case TipoCampo::Inteiro: linha << "0"; v << 0; break;
    case TipoCampo::InteiroOuVazio: linha << ""; v << QVariant(); break;
    case TipoCampo::Numero: linha << "1.5"; v << 1.5; break;
    case TipoCampo::Preco: linha << "1.234,50"; v << 1234.5; break;
    case TipoCampo::Data: linha << "28/04/2010"; v << QDate(2010, 4, 28); break;
    case TipoCampo::Ignorado: linha << "x"; v << QVariant(); break;
    case TipoCampo::Ausente: v << QVariant(); break;
  }
}

void linhaBench(Tabela& t, const QList<CampoArquivo>& campos, const QHash<QString, QVariant>& chaves, QString& texto) {
  QStringList linha;
  QVariantList v;
  for (const CampoArquivo& c : campos) campoBench(c, chaves, linha, v);
  texto += linha.join(';') + QStringLiteral("\r\n");
  t.valores.append(v);
}

// The three files, written once into the folder.
QList<Tabela>& tabelasBench(const QString& pasta) {
  static QList<Tabela> t;
  if (!t.isEmpty()) return t;
  t = {{"produtos", "produtos.csv", {}, {}, {}},
       {"produtos_detalhe", "produtos_detalhe.csv", {}, {}, {}},
       {"precos", "precos.csv", {}, {}, {}}};
  const QList<CampoArquivo>* campos[] = {&Atualizacao::CamposProdutos(), &Atualizacao::CamposDetalhe(),
                                         &Atualizacao::CamposPrecos()};
  QString textos[3];
  for (int i = 1; i <= produtosBench(); ++i) {
    const QString codigo = QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0'));
    linhaBench(t[0], *campos[0], {{"prod_codigo", codigo}, {"prod_descr", QStringLiteral("PRODUTO AÇÃO %1").arg(i)}},
               textos[0]);
    for (int est : {1, 2})
      linhaBench(t[1], *campos[1], {{"emp_codigo", 1}, {"est_codigo", est}, {"prod_codigo", codigo}}, textos[1]);
    for (int tab = 1; tab <= kPrecosPorProduto; ++tab)
      linhaBench(t[2], *campos[2], {{"emp_codigo", 1}, {"est_codigo", 1}, {"prod_codigo", codigo}, {"tab_codigo", tab}},
                 textos[2]);
  }
  for (int k = 0; k < 3; ++k) {
    for (const CampoArquivo& c : *campos[k]) t[k].colunas << c.coluna;
    QFile f(pasta + "/" + t[k].arquivo);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(vb::toCp1252(textos[k]));
  }
  return t;
}

int linhasBench(const QList<Tabela>& t) {
  int n = 0;
  for (const Tabela& x : t) n += int(x.valores.size());
  return n;
}

void abreBancoBench(const QString& motor) { bancobench::AbreSessao(motor, QStringLiteral("atualizacao")); }

// Empties the tables, on PostgreSQL by truncate: a delete would leave the rows dead in the
// table and its indexes for the next load to step over, as many as the runs before left.
void esvaziaTabelas(const QStringList& tabelas) {
  cnnBanco.BeginTrans();
  if (cnnBanco.engine() == db::Engine::PostgreSQL)
    cnnBanco.Execute(QStringLiteral("truncate table ") + tabelas.join(QStringLiteral(", ")));
  else
    for (const QString& t : tabelas) cnnBanco.Execute(QStringLiteral("delete from ") + t);
  cnnBanco.CommitTrans();
}

void esvaziaBench() { esvaziaTabelas({"precos", "produtos_detalhe", "produtos"}); }

void BM_Carga(benchmark::State& state, const QString& motor) {
  abreBancoBench(motor);
  const QList<Tabela>& t = tabelasBench(bancobench::Pasta().path());
  for (auto _ : state) {
    state.PauseTiming();
    esvaziaBench();
    state.ResumeTiming();
    cnnBanco.BeginTrans();
    try {
      Atualizacao::CarregaProdutos(cnnBanco, bancobench::Pasta().path());
      cnnBanco.CommitTrans();
    } catch (const vb::Error& e) {
      cnnBanco.RollbackTrans();
      state.SkipWithError(qPrintable(e.description()));
      break;
    }
  }
  state.counters["linhas/s"] = benchmark::Counter(double(linhasBench(t)), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Bare(benchmark::State& state, const QString& motor) {
  abreBancoBench(motor);
  const QList<Tabela>& t = tabelasBench(bancobench::Pasta().path());
  for (auto _ : state) {
    state.PauseTiming();
    esvaziaBench();
    state.ResumeTiming();
    cnnBanco.BeginTrans();
    for (const Tabela& x : t) {
      QSqlQuery q(cnnBanco.database());
      q.prepare(QStringLiteral("insert into %1 (%2) values (%3)")
                    .arg(x.nome, x.colunas.join(", "), QStringList(x.colunas.size(), "?").join(", ")));
      for (const QVariantList& v : x.valores) {
        for (int i = 0; i < v.size(); ++i) q.bindValue(i, v[i]);
        if (!q.exec()) state.SkipWithError(qPrintable(q.lastError().text()));
      }
    }
    cnnBanco.CommitTrans();
  }
  state.counters["linhas/s"] = benchmark::Counter(double(linhasBench(t)), benchmark::Counter::kIsIterationInvariantRate);
}

// PostgreSQL's COPY of `dados` (in the format `sql` names) on cnnBanco's connection.
void copiaPiso(benchmark::State& state, const char* sql, const QByteArray& dados) {
  PGconn* c = *static_cast<PGconn* const*>(cnnBanco.database().driver()->handle().constData());
  PGresult* r = PQexec(c, sql);
  if (PQresultStatus(r) != PGRES_COPY_IN) state.SkipWithError(PQerrorMessage(c));
  PQclear(r);
  for (qsizetype i = 0; i < dados.size(); i += 1 << 20)
    PQputCopyData(c, dados.constData() + i, int(std::min<qsizetype>(1 << 20, dados.size() - i)));
  PQputCopyEnd(c, nullptr);
  while ((r = PQgetResult(c))) {
    if (PQresultStatus(r) != PGRES_COMMAND_OK) state.SkipWithError(PQresultErrorMessage(r));
    PQclear(r);
  }
}

// The floor under the bare insert: the same rows through the engine's own bulk load, on SQLite
// one prepared insert a table stepped per row through the engine's C API, on PostgreSQL one COPY
// a table (its text made before the timing).
void BM_PisoCarga(benchmark::State& state, const QString& motor) {
  abreBancoBench(motor);
  const QList<Tabela>& t = tabelasBench(bancobench::Pasta().path());
  const bool sqlite = motor == QLatin1String("SQLite");
  std::vector<QByteArray> textos, copias;
  for (const Tabela& x : t) {
    textos.push_back(QStringLiteral("insert into %1 (%2) values (%3)")
                         .arg(x.nome, x.colunas.join(", "), QStringList(x.colunas.size(), "?").join(", "))
                         .toUtf8());
    copias.push_back(QStringLiteral("COPY %1 (%2) FROM STDIN").arg(x.nome, x.colunas.join(", ")).toUtf8());
    if (sqlite) continue;
    QByteArray b;  // COPY's text format: tabs between the values, \N for a null
    for (const QVariantList& v : x.valores) {
      for (int i = 0; i < v.size(); ++i) {
        if (i) b += '\t';
        if (v[i].isNull()) {
          b += "\\N";
          continue;
        }
        for (const char c : bancobench::TextoPiso(v[i])) {
          if (c == '\\' || c == '\t' || c == '\n' || c == '\r') b += '\\';
          b += c;
        }
      }
      b += '\n';
    }
    textos.back() = b;
  }
  for (auto _ : state) {
    state.PauseTiming();
    esvaziaBench();
    state.ResumeTiming();
    cnnBanco.BeginTrans();
    for (qsizetype k = 0; k < t.size(); ++k) {
      if (!sqlite) {
        copiaPiso(state, copias[size_t(k)].constData(), textos[size_t(k)]);
        continue;
      }
      sqlite3* banco = *static_cast<sqlite3* const*>(cnnBanco.database().driver()->handle().constData());
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(banco, textos[size_t(k)].constData(), -1, &st, nullptr);
      for (const QVariantList& v : t[k].valores) {
        bancobench::LigaPiso(st, v);
        if (sqlite3_step(st) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(banco));
        sqlite3_reset(st);
      }
      sqlite3_finalize(st);
    }
    cnnBanco.CommitTrans();
  }
  state.counters["linhas/s"] = benchmark::Counter(double(linhasBench(t)), benchmark::Counter::kIsIterationInvariantRate);
}

// ---- the rules file

// The rows of regras.csv: agreement codes 1 to 60 and 13-digit barcodes, every pair once.
// Its generator's version: a change of the lines it writes changes it, and the kept files are
// written anew.
constexpr int kVersaoRegras = 1;

qint64 megabytesRegras() {
  static const qint64 mb =
      qEnvironmentVariableIsSet("VESK_BENCH_REGRAS_MB") ? qEnvironmentVariable("VESK_BENCH_REGRAS_MB").toLongLong() : 10;
  return mb;
}

QByteArray ordenaRegras(const QByteArray& bytes);

// The kept folder of regras.csv and of its lines sorted as the pair's index
// (regras-ordenadas.csv), written the first time with the file "linhas" last (the count of
// lines), so that a writing cut short is written again.
const QString& pastaRegras() {
  static const QString pasta = [] {
    const QString p = QDir(bancobench::PastaAmostras())
                          .filePath(QStringLiteral("regras-v%1-%2mb").arg(kVersaoRegras).arg(megabytesRegras()));
    if (QFile::exists(p + QStringLiteral("/linhas"))) return p;
    std::fprintf(stderr, "atualizacao_bench: escrevendo %s...\n", qPrintable(p));
    QDir(p).removeRecursively();
    QDir().mkpath(p);
    QByteArray texto;
    qint64 linhas = 0;
    while (texto.size() < megabytesRegras() * 1024 * 1024) {
      texto += QByteArray::number(linhas % 60 + 1) + ';' + QByteArray::number(7890000000000LL + linhas) + "\r\n";
      ++linhas;
    }
    const auto escreve = [&p](const char* nome, const QByteArray& b) {
      QFile f(p + QLatin1Char('/') + QLatin1String(nome));
      if (f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(b) == b.size()) return true;
      std::fprintf(stderr, "atualizacao_bench: %s: %s\n", nome, qPrintable(f.errorString()));
      return false;
    };
    if (escreve("regras.csv", texto) && escreve("regras-ordenadas.csv", ordenaRegras(texto)))
      escreve("linhas", QByteArray::number(linhas));
    return p;
  }();
  return pasta;
}

QByteArray leRegras(const char* nome) {
  QFile f(pastaRegras() + QLatin1Char('/') + QLatin1String(nome));
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

qint64 linhasRegras() {
  static const qint64 n = leRegras("linhas").toLongLong();
  return n;
}

void esvaziaRegras() { esvaziaTabelas({"produtos_regras_convenio"}); }

// `anteriores`: the table holds the previous file's rows (the same file loaded before the
// timing), as in a real update, whose delete of them is timed; otherwise it is emptied first.
void BM_CargaRegras(benchmark::State& state, const QString& motor, bool anteriores) {
  abreBancoBench(motor);
  const qint64 linhas = linhasRegras();
  for (auto _ : state) {
    state.PauseTiming();
    if (!anteriores) {
      esvaziaRegras();
    } else if (QSqlQuery q = cnnBanco.Run(QStringLiteral("select count(*) from produtos_regras_convenio"));
               !q.next() || q.value(0).toLongLong() != linhas) {
      cnnBanco.BeginTrans();
      Atualizacao::CarregaRegras(cnnBanco, pastaRegras());
      cnnBanco.CommitTrans();
    }
    state.ResumeTiming();
    cnnBanco.BeginTrans();
    try {
      Atualizacao::CarregaRegras(cnnBanco, pastaRegras());
      cnnBanco.CommitTrans();
    } catch (const vb::Error& e) {
      cnnBanco.RollbackTrans();
      state.SkipWithError(qPrintable(e.description()));
      break;
    }
  }
  state.counters["linhas/s"] = benchmark::Counter(double(linhas), benchmark::Counter::kIsIterationInvariantRate);
}

// The file's lines sorted as the pair's index (the agreement by number, then the product code
// by its bytes).
QByteArray ordenaRegras(const QByteArray& bytes) {
  std::vector<std::pair<int, QByteArrayView>> linhas;
  for (qsizetype p = 0; p < bytes.size();) {
    const qsizetype fim = bytes.indexOf("\r\n", p) + 2;
    const QByteArrayView l(bytes.constData() + p, fim - p);
    linhas.emplace_back(std::atoi(l.data()), l);
    p = fim;
  }
  std::stable_sort(linhas.begin(), linhas.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return a.second.sliced(a.second.indexOf(';')) < b.second.sliced(b.second.indexOf(';'));
  });
  QByteArray t;
  t.reserve(bytes.size());
  for (const auto& l : linhas) t += l.second;
  return t;
}

// The engine's own bulk load of the same file: what the update cannot go below. `ordem`: the
// lines sent sorted as the pair's index (sorted before the timing), the engine's fastest way.
void BM_MassaRegras(benchmark::State& state, const QString& motor, bool ordem) {
  abreBancoBench(motor);
  const qint64 linhas = linhasRegras();
  const QByteArray bytes = leRegras(ordem ? "regras-ordenadas.csv" : "regras.csv");
  const QVariant h = cnnBanco.database().driver()->handle();
  for (auto _ : state) {
    state.PauseTiming();
    esvaziaRegras();
    state.ResumeTiming();
    cnnBanco.BeginTrans();
    if (motor == QLatin1String("SQLite")) {
      sqlite3* banco = *static_cast<sqlite3* const*>(h.constData());
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(banco, "insert into produtos_regras_convenio (con_codigo, prod_codigo) values (?, ?)", -1, &st,
                         nullptr);
      const char* p = bytes.constData();
      const char* fim = p + bytes.size();
      while (p < fim) {
        const char* sep = static_cast<const char*>(std::memchr(p, ';', size_t(fim - p)));
        const char* eol = static_cast<const char*>(std::memchr(sep, '\r', size_t(fim - sep)));
        sqlite3_bind_int(st, 1, std::atoi(p));
        sqlite3_bind_text(st, 2, sep + 1, int(eol - sep - 1), SQLITE_STATIC);
        if (sqlite3_step(st) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(banco));
        sqlite3_reset(st);
        p = eol + 2;
      }
      sqlite3_finalize(st);
    } else {
      copiaPiso(state, "COPY produtos_regras_convenio (con_codigo, prod_codigo) FROM STDIN WITH (FORMAT csv, DELIMITER ';')",
                bytes);
    }
    cnnBanco.CommitTrans();
  }
  state.counters["linhas/s"] = benchmark::Counter(double(linhas), benchmark::Counter::kIsIterationInvariantRate);
}

// The ratios of the products' load, then the rules file's (three repetitions of one run each:
// its name says so).
constexpr const char* kUma = "/iterations:1/repeats:3";
constexpr int kRepeticoes = 3;
class Relator : public bancobench::RatioReporter {
 public:
  Relator() : RatioReporter("Carga", QStringLiteral("carga / insert preparado"), "2x") {}
  void ReportRuns(const std::vector<Run>& runs) override {
    RatioReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (!r.error_occurred && r.run_type == Run::RT_Iteration) vezes_[r.run_name.str()].push_back(r.GetAdjustedRealTime());
  }
  void Finalize() override {
    RatioReporter::Finalize();
    std::printf("%d products; regras.csv: %lld lines, %lld MB (the goals' figures stand for 50,000 products and 50 MB: "
                "VESK_BENCH_PRODUTOS, VESK_BENCH_REGRAS_MB)\n",
                produtosBench(), static_cast<long long>(linhasRegras()), static_cast<long long>(megabytesRegras()));
    auto razao = [&](const std::string& a, const std::string& b, int k) {
      const double x = k < 0 ? tempo(a + kUma) : vez(a + kUma, k), y = k < 0 ? tempo(b + kUma) : vez(b + kUma, k);
      return x > 0 && y > 0 ? x / y : 0.0;
    };
    auto vezes = [&](const std::string& a, const std::string& b) {
      std::string t;
      for (int k = 0; k < kRepeticoes; ++k)
        if (const double r = razao(a, b, k); r > 0) t += (t.empty() ? "" : ", ") + QString::number(r, 'f', 2).toStdString() + "x";
      return t;
    };
    // The goal holds against the engine's bulk load of the file as it comes (as before); beside
    // it the same load of the lines sorted in the index's order, the engine's floor.
    for (const std::string m : {"SQLite", "PostgreSQL"})
      if (const double r = razao("Regras/" + m, "MassaRegras/" + m, -1); r > 0)
        std::printf("%s/regras: carga / carga em massa %.2fx (goal 2x; repetitions %s; against the bulk load of the "
                    "lines in the index's order %.2fx, repetitions %s)\n",
                    m.c_str(), r, vezes("Regras/" + m, "MassaRegras/" + m).c_str(),
                    razao("Regras/" + m, "MassaOrdenadaRegras/" + m, -1),
                    vezes("Regras/" + m, "MassaOrdenadaRegras/" + m).c_str());
    // A real update: the table holds the previous file's rows, whose delete is timed too (the
    // bulk load stays the same, into the emptied table).
    for (const std::string m : {"SQLite", "PostgreSQL"})
      if (const double r = razao("RegrasSobreAnteriores/" + m, "MassaRegras/" + m, -1); r > 0)
        std::printf("%s/regras sobre as anteriores: carga / carga em massa %.2fx (goal 2x; repetitions %s; against the bulk "
                    "load of the lines in the index's order %.2fx, repetitions %s)\n",
                    m.c_str(), r, vezes("RegrasSobreAnteriores/" + m, "MassaRegras/" + m).c_str(),
                    razao("RegrasSobreAnteriores/" + m, "MassaOrdenadaRegras/" + m, -1),
                    vezes("RegrasSobreAnteriores/" + m, "MassaOrdenadaRegras/" + m).c_str());
    if (const double r = razao("RegrasSobreAnteriores/PostgreSQL", "RegrasSobreAnteriores/SQLite", -1); r > 0)
      std::printf("regras sobre as anteriores: PostgreSQL / SQLite %.2fx (goal 1.2x; repetitions %s)\n", r,
                  vezes("RegrasSobreAnteriores/PostgreSQL", "RegrasSobreAnteriores/SQLite").c_str());
    if (const double r = razao("Regras/PostgreSQL", "Regras/SQLite", -1); r > 0)
      std::printf("regras: PostgreSQL / SQLite %.2fx (goal 1.2x; repetitions %s; the engines' bulk loads %.2fx, "
                  "in the index's order %.2fx)\n",
                  r, vezes("Regras/PostgreSQL", "Regras/SQLite").c_str(),
                  razao("MassaRegras/PostgreSQL", "MassaRegras/SQLite", -1),
                  razao("MassaOrdenadaRegras/PostgreSQL", "MassaOrdenadaRegras/SQLite", -1));
  }

 private:
  double vez(const std::string& nome, int k) const {
    const auto it = vezes_.find(nome);
    return it == vezes_.end() || k >= int(it->second.size()) ? 0 : it->second[size_t(k)];
  }
  std::map<std::string, std::vector<double>> vezes_;
};

}  // namespace

int main(int argc, char** argv) {
  Relator relator;
  return bancobench::Executa(argc, argv, false, [](const QString& m) {
    const std::string nome = m.toStdString();
    // The products' load twice on SQLite; once on PostgreSQL, whose bare insert (a round trip a
    // row) takes the longest and whose ratio lies far within its goal.
    const int vezes = m == QLatin1String("SQLite") ? 2 : 1;
    benchmark::RegisterBenchmark(("Carga/" + nome).c_str(), BM_Carga, m)->Unit(benchmark::kMillisecond)->Iterations(vezes);
    benchmark::RegisterBenchmark(("Bare/" + nome).c_str(), BM_Bare, m)->Unit(benchmark::kMillisecond)->Iterations(vezes);
    benchmark::RegisterBenchmark(("Piso/" + nome).c_str(), BM_PisoCarga, m)->Unit(benchmark::kMillisecond)->Iterations(vezes);
    for (const bool anteriores : {false, true})
      benchmark::RegisterBenchmark(((anteriores ? "RegrasSobreAnteriores/" : "Regras/") + nome).c_str(), BM_CargaRegras,
                                   m, anteriores)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1)
          ->Repetitions(kRepeticoes);
    for (const bool ordem : {false, true})
      benchmark::RegisterBenchmark(((ordem ? "MassaOrdenadaRegras/" : "MassaRegras/") + nome).c_str(), BM_MassaRegras, m,
                                   ordem)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1)
          ->Repetitions(kRepeticoes);
  }, relator, true);
}
