// A counter sale of 20 lines (one a composed product), three instalments (one received at the
// desk), two species, a cheque and a returned line, recorded through TransacaoVenda, against
// the very rows that recording leaves (and its stock updates) written bare through QSqlQuery
// in one transaction; on SQLite and (when VESK_TEST_PG is set) on PostgreSQL. Each iteration
// runs inside an outer transaction that is rolled back, so every run records the same sale.
// The stored sale is also altered to the same document (the counter's F3: the order row
// locked, its money taken back by its trail, the sale recorded again) against the same
// deletes, stock moves, order update and inserts run bare.
// The order-slip sale's recording (Setrecord without its window) of the same sale, less the
// returned line and the fee the slip has none of, against the rows it leaves, likewise.
// Each recording and its bare writes also run in pairs (bench/Pares.h), whose ratios the
// goals hold. Prints each ratio at the end (goal: the recordings within 1.5x on SQLite, the
// alteration within 3x there; on PostgreSQL each within 1.3x, where the goals were 2x and 3x),
// and beside it the recording against the floor: the same bare writes through the engine's own
// C API (sqlite3, libpq), each statement in one call.
// The catalogue and registers are a kept sample (bancobench::AbreAmostra), one with the sale
// recorded for the alteration.

#include "bench/BancoBench.h"
#include "sales/posting/EstornoVenda.h"
#include "sales/posting/TransacaoVenda.h"
#include "sales/slip/GravacaoComanda.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>
#include <map>
#include <set>

namespace {

using vb::Currency;
using namespace vendas;

constexpr int kLinhasGravacao = 20;
// The pairs of the ratios the goals hold: three repetitions of 20 (their repetitions' ratios
// lie within a few hundredths of each other); the cases apart, for the record, each run for
// 0.1 s of processor time (the command line may say otherwise).
constexpr int kPares = 20;
constexpr int kRepeticoes = 3;
char kTempoApartado[] = "--benchmark_min_time=0.1";
const QDate kDiaGravacao(2026, 3, 10);

// The tables a sale writes, whose rows the bare run inserts again.
const QStringList& tabelasGravacao() {
  static const QStringList t = {"pedidos",         "pedidos_itens", "pedidos_imp",   "mov_estoque",    "estoque",
                                "estoque_detalhe", "pedidos_parcelas", "receber",    "receber_detalhe", "receber_movto",
                                "receber_ccusto",  "mov_finan",     "mov_caixa",     "mov_caixa_cc",   "mov_caixa_esp",
                                "cheques",         "pedidos_manut", "pedidos_manut_itens"};
  return t;
}

Currency valorGravacao(const char* t) { return Currency::parse(QString::fromLatin1(t)); }

VendaDocumento vendaGravacao() {
  VendaDocumento d;
  d.chave = {1, 1, 1, QStringLiteral("A")};
  d.dataVenda = kDiaGravacao;
  d.login = QStringLiteral("supervisor");
  d.cf_docto = kConsumidor;
  d.tab_codigo = 1;
  d.total = valorGravacao("190");
  d.cabecalho = {{"ped_natoper", "5102"},
                 {"ped_nocomp", ""},
                 {"ped_data", kDiaGravacao, Escrita::SoSeNulo},
                 {"ped_emissao", kDiaGravacao},
                 {"login_id", "supervisor"}};
  for (int i = 1; i <= kLinhasGravacao; ++i) {
    LinhaProduto p;
    p.prod_codigo = i == kLinhasGravacao ? QStringLiteral("KIT") : QStringLiteral("P%1").arg(i);
    p.item_descr = QStringLiteral("PRODUTO %1").arg(i);
    p.item_unidade = QStringLiteral("un");
    p.item_vlunit = p.item_subtotal = p.item_total = valorGravacao("10");
    p.item_qtde = valorGravacao("1");
    d.produtos << p;
  }
  Taxa t;
  t.tax_codigo = 3;
  t.ped_descricao = QStringLiteral("INSS");
  t.ped_valor = valorGravacao("1");
  t.ped_tipo = QStringLiteral("N");
  d.taxas << t;
  auto& pg = d.pagamento;
  pg.valorRecebido = valorGravacao("50");
  pg.odc_num = 1;
  pg.parcelas << Parcela{1, kDiaGravacao, valorGravacao("50"), kParcelaCaixa}
              << Parcela{2, kDiaGravacao.addMonths(1), valorGravacao("70"), kParcelaCredito}
              << Parcela{3, kDiaGravacao.addMonths(2), valorGravacao("70"), kParcelaCredito};
  pg.especies << Especie{1, QStringLiteral("DINHEIRO"), valorGravacao("30")}
              << Especie{2, QStringLiteral("CHEQUE"), valorGravacao("20")};
  Cheque c;
  c.chq_ban = 1;
  c.chq_num = 777;
  c.chq_agencia = QStringLiteral("1");
  c.chq_cc = QStringLiteral("2");
  c.chq_para = kDiaGravacao;
  c.chq_valor = valorGravacao("20");
  pg.cheques << c;
  d.devolucao.total = valorGravacao("10");
  d.devolucao.historico = QStringLiteral("TROCA");
  d.devolucao.man_codigo = 1;
  d.devolucao.linhas << LinhaDevolvida{"P1", valorGravacao("10"), valorGravacao("10"), valorGravacao("1"), {}, {}};
  return d;
}

// One row to insert again: its table, columns and values.
struct LinhaGravada {
  QString tabela;
  QStringList colunas;
  QVariantList valores;
};
std::map<QString, QList<LinhaGravada>>& linhasGravadas() {
  static std::map<QString, QList<LinhaGravada>> m;
  return m;
}

void sqlGravacao(const char* sql, const QVariantList& p = {}) { cnnBanco.Execute(QString::fromUtf8(sql), p); }

// The catalogue and the registers.
void montaCatalogoGravacao() {
  cnnBanco.BeginTrans();
  for (int i = 1; i <= kLinhasGravacao + 2; ++i) {
    const QString cod = i == kLinhasGravacao ? QStringLiteral("KIT") : QStringLiteral("P%1").arg(i);
    cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_tipo, prod_unidade, prod_tp_comp) "
                     "values (?, ?, 'P', 'un', ?)",
                     {cod, "PRODUTO " + cod, i == kLinhasGravacao ? QVariant("2") : QVariant()});
    cnnBanco.Execute("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_situacao, dep_codigo, "
                     "prod_estatual, prod_cusme, pc_codigo) values (1, 1, ?, 'A', 2, 1000, 1, 10)",
                     {cod});
    cnnBanco.Execute("insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor) values (1, 1, ?, 1, 10)",
                     {cod});
  }
  // The kit: two of the extra products.
  for (int i : {kLinhasGravacao + 1, kLinhasGravacao + 2})
    cnnBanco.Execute("insert into produtos_compostos (prod_codigo, pc_codigo, pc_qtde, pc_porc) values ('KIT', ?, 2, 50)",
                     {QStringLiteral("P%1").arg(i)});
  sqlGravacao("insert into clifor (cf_docto, cf_nome) values ('999.999.999-99', 'CONSUMIDOR FINAL')");
  sqlGravacao("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status, cx_saldo) "
              "values (1, 'supervisor', ?, 'A', 0)",
              {kDiaGravacao});
  for (auto [p, v] : {std::pair{"82", "S"}, {"83", "S"}, {"21", "1"}, {"22", "5"}})
    sqlGravacao("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (6, ?, 'GERAL', ?)",
                {QString::fromLatin1(p), QString::fromLatin1(v)});
  cnnBanco.CommitTrans();
}

void gravaVendaGravacao();

// Opens this run's copy of the kept sample: the catalogue and the registers, with the sale
// recorded when `gravada` (the alteration's). True the first time in the run for the engine
// and `nome`.
bool abreCatalogoGravacao(const QString& motor, const QString& nome, bool gravada = false) {
  static std::set<QString> abertos;
  strUsuario = QStringLiteral("supervisor");
  const QString versao = QStringLiteral("gravacao 1: %1 linhas%2").arg(kLinhasGravacao).arg(gravada ? ", gravada" : "");
  bancobench::AbreAmostra(motor, gravada ? QStringLiteral("gravacao_alteracao") : QStringLiteral("gravacao"), versao, [gravada] {
    strUsuario = QStringLiteral("supervisor");
    montaCatalogoGravacao();
    if (gravada) gravaVendaGravacao();
  });
  strUsuario = QStringLiteral("supervisor");
  return abertos.insert(motor + QLatin1Char('/') + nome).second;
}

// The rows a recording of the sale leaves, kept under `chave` + the table's name.
void guardaLinhasGravacao(const QString& chave) {
  for (const QString& tabela : tabelasGravacao()) {
    QSqlQuery q = cnnBanco.Run("select * from " + tabela);
    QList<LinhaGravada>& linhas = linhasGravadas()[chave + tabela];
    while (q.next()) {
      LinhaGravada l{tabela, {}, {}};
      const QSqlRecord rec = q.record();
      for (int i = 0; i < rec.count(); ++i) {
        l.colunas << rec.fieldName(i);
        l.valores << q.value(i);
      }
      linhas << l;
    }
  }
}

void gravaVendaGravacao() {
  VendaDocumento d = vendaGravacao();
  TransacaoVenda t(cnnBanco, PerfilVenda::Balcao());
  t.mostraMensagem(false);
  const ResultadoGravacao r = t.executa(d);
  if (r.desfecho != Desfecho::Gravada) std::fprintf(stderr, "recording failed: %s\n", qPrintable(r.mensagem));
}

// The catalogue and the registers once per engine; one sale recorded, its rows kept and undone.
void preparaBancoGravacao(const QString& motor) {
  if (!abreCatalogoGravacao(motor, QStringLiteral("gravacao"))) return;
  // One recording: what it leaves is what the bare run writes.
  cnnBanco.BeginTrans();
  gravaVendaGravacao();
  guardaLinhasGravacao(motor);
  cnnBanco.RollbackTrans();
}

// The same catalogue in a database of its own where the sale stays recorded: the alteration's.
void preparaBancoAlteracao(const QString& motor) {
  if (!abreCatalogoGravacao(motor, QStringLiteral("alteracao"), true)) return;
  guardaLinhasGravacao(motor + QStringLiteral("/alteracao/"));
}

// One bare statement of the floor's cases (bancobench::LeituraPiso): through the engine's own
// C API, in one call.
void executaPiso(benchmark::State& state, const QString& sql, const QVariantList& valores) {
  if (bancobench::LeTudoPiso(sql, valores) < 0) state.SkipWithError(("floor: the engine refused: " + sql).toStdString().c_str());
}

// Inserts the kept rows of every table but pedidos, each through its own prepared statement.
void insereLinhasGravadas(benchmark::State& state, const QString& chave, bool pedido) {
  QSqlDatabase base = cnnBanco.database();
  for (const QString& tabela : tabelasGravacao()) {
    if (!pedido && tabela == QLatin1String("pedidos")) continue;
    for (const LinhaGravada& l : linhasGravadas()[chave + tabela]) {
      const QString sql = "insert into " + l.tabela + " (" + l.colunas.join(", ") + ") values (" +
                          QString("?, ").repeated(l.colunas.size()).chopped(2) + ")";
      if (bancobench::LeituraPiso()) {
        executaPiso(state, sql, l.valores);
        continue;
      }
      QSqlQuery q(base);
      q.prepare(sql);
      for (const QVariant& v : l.valores) q.addBindValue(v);
      if (!q.exec()) state.SkipWithError(q.lastError().text().toStdString().c_str());
    }
  }
}

// The stock of each line, its kit's components and the returned line moved by `sinal`.
void moveEstoqueGravacao(benchmark::State& state, int sinal) {
  const QString sql = QStringLiteral("update produtos_detalhe set prod_estatual = prod_estatual - ? where emp_codigo = 1 "
                                     "and est_codigo = 1 and prod_codigo = ?");
  QSqlQuery u(cnnBanco.database());
  if (!bancobench::LeituraPiso()) u.prepare(sql);
  for (int i = 1; i <= kLinhasGravacao + 3; ++i) {
    const QVariantList v{sinal * (i == kLinhasGravacao + 3 ? -1 : 1),
                         i == kLinhasGravacao + 3 ? QStringLiteral("P1") : QStringLiteral("P%1").arg(i)};
    if (bancobench::LeituraPiso()) {
      executaPiso(state, sql, v);
      continue;
    }
    u.addBindValue(v[0]);
    u.addBindValue(v[1]);
    if (!u.exec()) state.SkipWithError(u.lastError().text().toStdString().c_str());
  }
}

// What each case times, run inside the transaction the caller opens and rolls back.
void corpoTransacao(benchmark::State& state) {
  VendaDocumento d = vendaGravacao();
  TransacaoVenda t(cnnBanco, PerfilVenda::Balcao());
  const ResultadoGravacao r = t.executa(d);
  if (r.desfecho != Desfecho::Gravada) state.SkipWithError(r.mensagem.toStdString().c_str());
}

void corpoBareGravacao(benchmark::State& state, const QString& motor) {
  insereLinhasGravadas(state, motor, true);
  moveEstoqueGravacao(state, 1);
}

// The stored sale altered to the same document, as the counter's F3 does it: the order row
// locked and checked again, its money taken back by its trail, the sale recorded again on it.
GanchosVenda ganchosAlteracao() {
  GanchosVenda ganchos;
  ganchos.numeroPedido = [](db::Connection& cn, VendaDocumento& d, QString& texto) {
    texto = QStringLiteral("refused");
    return ReabreVenda(cn, d).recusa == RecusaAlteracao::Nenhuma;
  };
  return ganchos;
}

void corpoAlteracao(benchmark::State& state, const GanchosVenda& ganchos) {
  VendaDocumento d = vendaGravacao();
  TransacaoVenda t(cnnBanco, PerfilVenda::Balcao(), ganchos);
  t.mostraMensagem(false);
  const ResultadoGravacao r = t.executa(d);
  if (r.desfecho != Desfecho::Gravada) state.SkipWithError(r.mensagem.toStdString().c_str());
}

// The order row of the altered sale and its update's assignments, made before any timing.
struct PedidoAlterado {
  LinhaGravada pedido;
  QString sets;
};
PedidoAlterado pedidoAlterado(const QString& motor) {
  PedidoAlterado p{linhasGravadas()[motor + QStringLiteral("/alteracao/pedidos")].value(0), {}};
  QStringList sets;
  for (const QString& c : p.pedido.colunas) sets << c + " = ?";
  p.sets = sets.join(", ");
  return p;
}

// The same deletes, stock moves, order update and inserts run bare.
void corpoBareAlteracao(benchmark::State& state, const QString& motor, const PedidoAlterado& p) {
  QSqlDatabase base = cnnBanco.database();
  moveEstoqueGravacao(state, -1);
  for (const QString& tabela : tabelasGravacao()) {
    if (tabela == QLatin1String("pedidos")) continue;
    const QString sql = "delete from " + tabela + " where emp_codigo = ?";
    if (bancobench::LeituraPiso()) {
      executaPiso(state, sql, {1});
      continue;
    }
    QSqlQuery q(base);
    q.prepare(sql);
    q.addBindValue(1);
    if (!q.exec()) state.SkipWithError(q.lastError().text().toStdString().c_str());
  }
  insereLinhasGravadas(state, motor + QStringLiteral("/alteracao/"), false);
  moveEstoqueGravacao(state, 1);
  const QString sql = "update pedidos set " + p.sets +
                      " where emp_codigo = 1 and est_codigo = 1 and ped_numero = 1 and ped_compl = 'A'";
  if (bancobench::LeituraPiso()) {
    executaPiso(state, sql, p.pedido.valores);
    return;
  }
  QSqlQuery u(base);
  u.prepare(sql);
  for (const QVariant& v : p.pedido.valores) u.addBindValue(v);
  if (!u.exec()) state.SkipWithError(u.lastError().text().toStdString().c_str());
}

// A case of its own: `corpo` timed in a transaction rolled back after each iteration.
void apartado(benchmark::State& state, const std::function<void()>& corpo) {
  for (auto _ : state) {
    cnnBanco.BeginTrans();
    corpo();
    state.PauseTiming();
    cnnBanco.RollbackTrans();
    state.ResumeTiming();
    if (state.error_occurred()) break;
  }
}

// One side of a pair: the seconds of `corpo` and its transaction's begin, rolled back after.
double lado(const std::function<void()>& corpo) {
  const double s = benchpares::Cronometra([&] {
    cnnBanco.BeginTrans();
    corpo();
  });
  cnnBanco.RollbackTrans();
  return s;
}

void BM_TransacaoVenda(benchmark::State& state, const QString& motor) {
  preparaBancoGravacao(motor);
  apartado(state, [&] { corpoTransacao(state); });
}

void BM_BareGravacao(benchmark::State& state, const QString& motor) {
  preparaBancoGravacao(motor);
  apartado(state, [&] { corpoBareGravacao(state, motor); });
}

void BM_AlteracaoVenda(benchmark::State& state, const QString& motor) {
  preparaBancoAlteracao(motor);
  const GanchosVenda ganchos = ganchosAlteracao();
  apartado(state, [&] { corpoAlteracao(state, ganchos); });
}

void BM_BareAlteracao(benchmark::State& state, const QString& motor) {
  preparaBancoAlteracao(motor);
  const PedidoAlterado p = pedidoAlterado(motor);
  apartado(state, [&] { corpoBareAlteracao(state, motor, p); });
}

// ---- The order-slip sale: the same 20 lines, three instalments, two species and a cheque.

Comanda::EstadoComanda estadoComandaGravacao(Comanda::TelaComanda& t) {
  Comanda::EstadoComanda v;
  v.Cupom_NF = QStringLiteral("C");
  v.wPedido = 1;
  v.wPedCompl = QStringLiteral("A");
  v.wNatOperPDV = QStringLiteral("5102");
  v.wOperCaixaPDV = 1;
  v.wTipoDevolucaoPDV = 1;
  v.blnGravacaoPendente = true;
  v.dblValorRecebido = valorGravacao("50");
  for (int i = 1; i <= kLinhasGravacao; ++i) {
    const int l = v.XAItens.AppendRow();
    v.XAItens(l, Comanda::ItCodigo) = i == kLinhasGravacao ? QStringLiteral("KIT") : QStringLiteral("P%1").arg(i);
    v.XAItens(l, Comanda::ItDescricao) = QStringLiteral("PRODUTO %1").arg(i);
    for (int c : {Comanda::ItUnitario, Comanda::ItSubtotal, Comanda::ItTotal}) v.XAItens(l, c) = QStringLiteral("10,00");
    v.XAItens(l, Comanda::ItQtde) = QStringLiteral("1,000");
    v.XAItens(l, Comanda::ItUnidade) = QStringLiteral("un");
    v.XAItens(l, Comanda::ItDevolvido) = 0;
  }
  const std::tuple<int, QDate, const char*, QString> parcelas[] = {
      {1, kDiaGravacao, "50,00", kParcelaCaixa},
      {2, kDiaGravacao.addMonths(1), "75,00", kParcelaCredito},
      {3, kDiaGravacao.addMonths(2), "75,00", kParcelaCredito}};
  for (const auto& [n, vence, valor, condicao] : parcelas) {
    const int l = v.xaParcelasVenda.AppendRow();
    v.xaParcelasVenda(l, 0) = n;
    v.xaParcelasVenda(l, 1) = vence.toString(QStringLiteral("dd/MM/yyyy"));
    v.xaParcelasVenda(l, 2) = QString::fromLatin1(valor);
    v.xaParcelasVenda(l, 3) = condicao;
  }
  for (auto [codigo, valor] : {std::pair{1, "30,00"}, {2, "20,00"}}) {
    const int l = v.xaEspeciesVenda.AppendRow();
    v.xaEspeciesVenda(l, 0) = codigo;
    v.xaEspeciesVenda(l, 1) = codigo == 1 ? QStringLiteral("DINHEIRO") : QStringLiteral("CHEQUE");
    v.xaEspeciesVenda(l, 2) = QString::fromLatin1(valor);
  }
  const int c = v.xaChequesVenda.AppendRow();
  const QVariant cheque[] = {1, "1", "2", 777, kDiaGravacao.toString(QStringLiteral("dd/MM/yyyy")), "20,00", "", "", 1,
                             QString::fromLatin1("999.999.999-99")};
  for (int i = 0; i < 10; ++i) v.xaChequesVenda(c, i) = cheque[i];
  t.tdbDataPed = kDiaGravacao;
  t.tdbTotal = t.tdbSubtotal = valorGravacao("200");
  t.cmbCP = 1;
  t.cmbTabela = 1;
  return v;
}

// One slip recording inside the include's transaction, released into the caller's.
bool gravaComandaGravacao(benchmark::State* state) {
  Comanda::TelaComanda t;
  Comanda::EstadoComanda v = estadoComandaGravacao(t);
  cnnBanco.BeginTrans();
  const Comanda::ResultadoComanda r = Comanda::GravaComanda(cnnBanco, v, t, true, false, false);
  if (r.desfecho != Desfecho::Gravada) {
    if (!r.desfeita) cnnBanco.RollbackTrans();
    if (state) state->SkipWithError(r.mensagem.toStdString().c_str());
    else std::fprintf(stderr, "slip recording failed: %s\n", qPrintable(r.mensagem));
    return false;
  }
  cnnBanco.CommitTrans();
  return true;
}

void preparaBancoComanda(const QString& motor) {
  if (!abreCatalogoGravacao(motor, QStringLiteral("comanda"))) return;
  cnnBanco.BeginTrans();
  gravaComandaGravacao(nullptr);
  guardaLinhasGravacao(motor + QStringLiteral("/comanda/"));
  cnnBanco.RollbackTrans();
}

void BM_GravaComanda(benchmark::State& state, const QString& motor) {
  preparaBancoComanda(motor);
  apartado(state, [&] { gravaComandaGravacao(&state); });
}

void corpoBareComanda(benchmark::State& state, const QString& motor) {
  insereLinhasGravadas(state, motor + QStringLiteral("/comanda/"), true);
  moveEstoqueGravacao(state, 1);
}

void BM_BareComanda(benchmark::State& state, const QString& motor) {
  preparaBancoComanda(motor);
  apartado(state, [&] { corpoBareComanda(state, motor); });
}

// Each recording and its bare writes in pairs (bench/Pares.h), on the case's one database.
void BM_ParesGravacao(benchmark::State& state, const QString& motor) {
  preparaBancoGravacao(motor);
  benchpares::Mede(
      state, motor.toStdString() + "/20linhas", [&] { return lado([&] { corpoTransacao(state); }); },
      [&] { return lado([&] { corpoBareGravacao(state, motor); }); });
}

void BM_ParesAlteracao(benchmark::State& state, const QString& motor) {
  preparaBancoAlteracao(motor);
  const GanchosVenda ganchos = ganchosAlteracao();
  const PedidoAlterado p = pedidoAlterado(motor);
  benchpares::Mede(
      state, motor.toStdString() + "/alteracao20linhas", [&] { return lado([&] { corpoAlteracao(state, ganchos); }); },
      [&] { return lado([&] { corpoBareAlteracao(state, motor, p); }); });
}

void BM_ParesComanda(benchmark::State& state, const QString& motor) {
  preparaBancoComanda(motor);
  benchpares::Mede(
      state, motor.toStdString() + "/comanda20linhas", [&] { return lado([&] { gravaComandaGravacao(&state); }); },
      [&] { return lado([&] { corpoBareComanda(state, motor); }); });
}

}  // namespace

int main(int argc, char** argv) {
  // Each measured run against the bare run of its case: "<engine>/20linhas" the recording,
  // "<engine>/comanda20linhas" the order-slip sale's recording (goal 1.5x on SQLite),
  // "<engine>/alteracao20linhas" the alteration (goal 3x on SQLite); on PostgreSQL each 1.3x.
  bancobench::RatioReporter relator("Transacao", QStringLiteral("%1 / bare writes"), [](const std::string& caso) {
    if (caso.rfind("SQLite/", 0) != 0) return std::string("1.3x");
    return std::string(caso.find("/alteracao") != std::string::npos ? "3x" : "1.5x");
  });
  std::vector<char*> args(argv, argv + argc);
  args.insert(args.begin() + 1, kTempoApartado);
  argc = int(args.size());
  args.push_back(nullptr);
  return bancobench::Executa(argc, args.data(), false, [](const QString& m) {
    const std::string nome = m.toStdString() + "/20linhas", alteracao = m.toStdString() + "/alteracao20linhas";
    const std::string comanda = m.toStdString() + "/comanda20linhas";
    const auto apartado = [](const std::string& n, auto f, const QString& motor) {
      benchmark::RegisterBenchmark(n.c_str(), f, motor)->Unit(benchmark::kMillisecond);
    };
    apartado("Transacao/" + nome, BM_TransacaoVenda, m);
    apartado("Bare/" + nome, BM_BareGravacao, m);
    apartado("Piso/" + nome, bancobench::ComPiso(BM_BareGravacao), m);
    apartado("TransacaoAlteracao/" + alteracao, BM_AlteracaoVenda, m);
    apartado("Bare/" + alteracao, BM_BareAlteracao, m);
    apartado("Piso/" + alteracao, bancobench::ComPiso(BM_BareAlteracao), m);
    apartado("TransacaoComanda/" + comanda, BM_GravaComanda, m);
    apartado("Bare/" + comanda, BM_BareComanda, m);
    apartado("Piso/" + comanda, bancobench::ComPiso(BM_BareComanda), m);
    benchpares::Registra(nome, kPares, kRepeticoes, [m](benchmark::State& s) { BM_ParesGravacao(s, m); });
    benchpares::Registra(alteracao, kPares, kRepeticoes, [m](benchmark::State& s) { BM_ParesAlteracao(s, m); });
    benchpares::Registra(comanda, kPares, kRepeticoes, [m](benchmark::State& s) { BM_ParesComanda(s, m); });
  }, relator);
}
