// The opening search of the product search window over 100,000 active products and four
// price tables, up to the grid's model filled, against the same statement read bare through
// QSqlQuery; with a contained text and with an empty text, on SQLite and (when VESK_TEST_PG
// is set) on PostgreSQL. Prints each pair's ratio at the end (goal: within 2x).

#include "bench/BancoBench.h"
#include "common/ParamChaves.h"
#include "common/Sessao.h"
#include "common/buscas/ConsultaProdutos.h"
#include "common/buscas/frmvenBuscaProd.h"
#include "db/lib/Schema.h"
#include "platform/ui/Messages.h"
#include "platform/widgets/ListGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace {

constexpr int kProdutos = 100000;
constexpr int kTabelas = 4;
const char* const kTextoContido = "PRODUTO 1";  // 11,111 of the products

// Fills the catalogue once per engine on the session's connection.
void preparaBanco(const QString& motor) {
  static std::map<QString, bool> pronto;
  static QTemporaryDir dir;
  strBanco = motor;
  if (cnnBanco.isOpen()) cnnBanco.Close();
  if (motor == "SQLite") {
    cnnBanco.Open("Provider=SQLite;Data Source=" + dir.filePath("busca.db"));
  } else {
    bancobench::AbrePostgres(cnnBanco, QStringLiteral("busca"));
  }
  intEmpresa = 1;
  intEstab = 1;
  if (pronto[motor]) return;
  Schema::Aplica(cnnBanco);
  const QString serie = motor == "SQLite"
                            ? QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) ")
                                  .arg(kProdutos)
                            : QString();
  const QString de = motor == "SQLite" ? QStringLiteral(" from n") : QStringLiteral(" from generate_series(1, %1) as n(i)").arg(kProdutos);
  cnnBanco.BeginTrans();
  cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (6, '138', 'GERAL', 'N')");
  for (int t = 1; t <= kTabelas; ++t)
    cnnBanco.Execute("insert into tab_precos (emp_codigo, tab_codigo, tab_descr, tab_desabilitado) values (1, ?, ?, 'N')",
                     {t, QStringLiteral("TABELA %1").arg(t)});
  cnnBanco.Execute(serie + "insert into produtos (prod_codigo, prod_descr, prod_tipo, prod_unidade) select 'P' || i, 'PRODUTO ' || i, 'P', 'UN'" + de);
  cnnBanco.Execute(serie + "insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_estatual, prod_situacao, dep_codigo)"
                   " select 1, 1, 'P' || i, i % 50, 'A', i % 7" + de);
  for (int t = 1; t <= kTabelas; ++t)
    cnnBanco.Execute(serie + QStringLiteral("insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor)"
                                            " select 1, 1, 'P' || i, %1, (i %% 1000) + %1 * 0.25").arg(t).replace("%%", "%") + de);
  cnnBanco.CommitTrans();
  if (motor != "SQLite") cnnBanco.Execute("analyze");
  pronto[motor] = true;
}

// The caller whose description starts the search.
QWidget& chamador(const char* texto) {
  static QWidget w;
  static QLineEdit* descricao = nullptr;
  if (!descricao) {
    w.setObjectName("frmvenVendas");
    descricao = new QLineEdit(&w);
    descricao->setObjectName("tdbDescricao");
  }
  descricao->setText(QString::fromLatin1(texto));
  objFormAtivo = &w;
  return w;
}

void BM_Janela(benchmark::State& state, const QString& motor, const char* texto) {
  preparaBanco(motor);
  chamador(texto);
  int linhas = 0;
  for (auto _ : state) {
    frmvenBuscaProd busca;
    linhas = busca.grdProdutos->RowCount();
    benchmark::DoNotOptimize(linhas);
  }
  state.counters["linhas"] = linhas;
}

void BM_Bare(benchmark::State& state, const QString& motor, const char* texto) {
  preparaBanco(motor);
  Buscas::FiltroProdutos f;
  f.empresa = 1;
  f.estab = 1;
  f.descricao = QString::fromLatin1(texto);
  QList<Buscas::TabelaPreco> tabelas;
  for (int t = 1; t <= kTabelas; ++t) tabelas.append({t, QString()});
  const Buscas::Consulta c = Buscas::MontaConsulta(f, tabelas, Buscas::Colunas::Busca, false, true);
  int linhas = 0;
  for (auto _ : state) {
    QSqlQuery q(cnnBanco.database());
    q.setForwardOnly(true);
    q.prepare(c.sql);
    for (const QVariant& v : c.valores) q.addBindValue(v);
    q.exec();
    linhas = 0;
    const int n = q.record().count();
    while (q.next()) {
      for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(q.value(i));
      ++linhas;
    }
  }
  state.counters["linhas"] = linhas;
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) tempos_[r.benchmark_name()] = r.GetAdjustedRealTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [nome, t] : tempos_) {
      if (nome.rfind("Janela/", 0) != 0) continue;
      const std::string bare = "Bare/" + nome.substr(7);
      auto it = tempos_.find(bare);
      if (it != tempos_.end() && it->second > 0)
        std::printf("%s: janela / QSqlQuery %.2fx (goal 2x)\n", nome.substr(7).c_str(), t / it->second);
    }
  }

 private:
  std::map<std::string, double> tempos_;
};

// The search shows no message; one that appeared would wait for nobody.
class SemMensagens : public ui::MessageService {
 public:
  int show(const QString& text, int, const QString&) override {
    std::fprintf(stderr, "message: %s\n", qPrintable(text));
    return ui::OK;
  }
  void beep() override {}
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ui::setMessageService(std::make_shared<SemMensagens>());
  benchmark::Initialize(&argc, argv);
  QStringList motores = {"SQLite"};
  if (!qEnvironmentVariableIsEmpty("VESK_TEST_PG")) motores << "PostgreSQL";
  for (const QString& m : motores) {
    for (const auto& [rotulo, texto] : {std::pair{"contido", kTextoContido}, std::pair{"vazio", ""}}) {
      const std::string nome = m.toStdString() + "/" + rotulo;
      benchmark::RegisterBenchmark(("Janela/" + nome).c_str(), BM_Janela, m, texto)->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(("Bare/" + nome).c_str(), BM_Bare, m, texto)->Unit(benchmark::kMillisecond);
    }
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  cnnBanco.Close();
  bancobench::RemoveEsquemas();
  return 0;
}
