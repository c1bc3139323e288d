// Two stations recording at once (PostgreSQL only): two processes of this executable, one
// company, establishment and user, each records its share of counter sales through
// TransacaoVenda with the counter's profile and order-number hook, proposing every number and
// movement sequence as the screen does (largest plus one, read before the transaction). Every
// sale is stored once, no number, document, movement sequence, stock index, stock document or
// drawer stamp is taken twice, and the stock is exact.
//
// The worker is a disabled test the race runs in the child processes (VESK_CORRIDA_* name its
// database, its share and the file it lists the recorded orders in). The order-number re-check
// is also tested alone, on each engine.

#include "sales/posting/Numeracao.h"
#include "sales/posting/TransacaoVenda.h"
#include "sales/posting/tests/Estacoes.h"
#include "sales/posting/tests/PostingFixture.h"

#include "common/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/settings/IniFile.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTextStream>

#include <memory>
#include <vector>

namespace {

using vb::Currency;
using namespace vendas;

constexpr int kCorridaProcessos = 2;
constexpr int kCorridaVendasCada = 100;
const QDate kCorridaDia(2026, 5, 4);

Currency corridaValor(const char* t) { return Currency::parse(QString::fromLatin1(t)); }

qint64 corridaUm(const QString& sql, const QVariantList& p = {}) {
  QSqlQuery q = cnnBanco.Run(sql, p);
  return q.next() ? q.value(0).toLongLong() : -1;
}

// The screen's proposals, read outside the transaction: stale by the time another station commits.
qint64 corridaProximoPedido() {
  return corridaUm("select coalesce(max(ped_numero), 0) + 1 from pedidos where emp_codigo = 1 and est_codigo = 1 "
                   "and upper(ped_compl) = 'A'");
}
qint64 corridaProximaSequencia() {
  return corridaUm("select coalesce(max(movto_seq), 0) + 1 from mov_finan where emp_codigo = 1 and movto_data = ? "
                   "and login_id = 'supervisor'",
                   {kCorridaDia});
}

// A product and a composed kit, half received at the desk in cash, half on credit.
VendaDocumento corridaVenda(qint64 numero, qint64 sequencia) {
  VendaDocumento d;
  d.chave = {1, 1, numero, QStringLiteral("A")};
  d.dataVenda = kCorridaDia;
  d.login = QStringLiteral("supervisor");
  d.cf_docto = kConsumidor;
  d.tab_codigo = 1;
  d.total = corridaValor("20");
  d.cabecalho = {{"ped_natoper", "5102"}, {"ped_nocomp", ""}, {"ped_data", kCorridaDia, Escrita::SoSeNulo}};
  for (const char* codigo : {"P1", "KIT"}) {
    LinhaProduto p;
    p.prod_codigo = QString::fromLatin1(codigo);
    p.item_descr = QStringLiteral("PRODUTO ") + p.prod_codigo;
    p.item_unidade = QStringLiteral("un");
    p.item_vlunit = p.item_subtotal = p.item_total = corridaValor("10");
    p.item_qtde = corridaValor("1");
    d.produtos << p;
  }
  auto& pg = d.pagamento;
  pg.valorRecebido = corridaValor("10");
  pg.odc_num = 1;
  pg.movto_seq = sequencia;
  pg.parcelas << Parcela{1, kCorridaDia, corridaValor("10"), kParcelaCaixa}
              << Parcela{2, kCorridaDia.addMonths(1), corridaValor("10"), kParcelaCredito};
  pg.especies << Especie{1, QStringLiteral("DINHEIRO"), corridaValor("10")};
  return d;
}

class CorridaVenda : public postingtest::PostingFixture {
 protected:
  void SetUp() override {
    PostingFixture::SetUp();
    if (IsSkipped() || HasFailure()) return;
    produto("P1", 1000, 1, {}, 10);
    produto("KIT", 1000, 1, "2", 10);
    produto("C1", 1000, 1, {}, 10);
    produto("C2", 1000, 1, {}, 10);
    componente("KIT", "C1", 2);
    componente("KIT", "C2", 2);
    cnnBanco.Execute("insert into clifor (cf_docto, cf_nome) values (?, 'CONSUMIDOR FINAL')", {kConsumidor});
    cnnBanco.Execute("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status, cx_saldo) "
                     "values (1, 'supervisor', ?, 'A', 0)",
                     {kCorridaDia});
    for (auto [posicao, valor] : {std::pair{"82", "S"}, {"83", "S"}, {"21", "1"}, {"22", "5"}})
      parametro(6, QString::fromLatin1(posicao), QString::fromLatin1(valor));
  }

  qint64 valor(const QString& sql, const QVariantList& p = {}) { return corridaUm(sql, p); }
};

TEST_P(CorridaVenda, DuasEstacoesGravamCadaVendaUmaVezSemNumeroRepetido) {
  // Two children of this executable, started together; each writes its log to a file (a full
  // pipe would stop it).
  std::vector<std::unique_ptr<QProcess>> filhos;
  QStringList saidas, registros;
  for (int i = 0; i < kCorridaProcessos; ++i) {
    saidas << root->file(QStringLiteral("corrida%1.txt").arg(i));
    registros << root->file(QStringLiteral("corrida%1.log").arg(i));
    QProcessEnvironment env = postingtest::AmbienteEstacao();
    env.insert("VESK_CORRIDA_CONEXAO", fresh->connectionText());
    env.insert("VESK_CORRIDA_VENDAS", QString::number(kCorridaVendasCada));
    env.insert("VESK_CORRIDA_SAIDA", saidas.last());
    filhos.push_back(postingtest::NovaEstacao(env, registros.last()));
  }
  for (auto& p : filhos) postingtest::IniciaEstacao(*p, "CorridaVendaTrabalhador.DISABLED_GravaAsVendasDaEstacao");
  for (size_t i = 0; i < filhos.size(); ++i) {
    QProcess& p = *filhos[i];
    EXPECT_TRUE(postingtest::TerminaEstacao(p, 240000)) << "station " << i << ", exit " << p.exitCode() << ":\n"
        << root->readFile(QFileInfo(registros[int(i)]).fileName()).toStdString();
  }
  if (HasFailure()) return;

  // Every sale a station reports is stored, once.
  QSet<qint64> gravadas;
  int relatadas = 0, recusas = 0;
  for (const QString& s : saidas) {
    QFile f(s);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << s.toStdString();
    QTextStream in(&f);
    for (QString l; in.readLineInto(&l);) {
      if (l.startsWith('#')) {
        recusas += l.section(' ', 2).toInt();
        continue;
      }
      if (l.trimmed().isEmpty()) continue;
      gravadas.insert(l.toLongLong());
      ++relatadas;
    }
  }
  const int total = kCorridaProcessos * kCorridaVendasCada;
  RecordProperty("numeros_tomados_pela_outra_estacao", recusas);
  EXPECT_EQ(relatadas, total);
  EXPECT_EQ(gravadas.size(), total);
  EXPECT_EQ(valor("select count(*) from pedidos"), total);
  EXPECT_EQ(valor("select count(distinct ped_numero) from pedidos"), total);
  QSet<qint64> guardadas;
  for (const QString& n : tabela("select ped_numero from pedidos")) guardadas.insert(n.toLongLong());
  EXPECT_EQ(guardadas, gravadas);
  EXPECT_EQ(valor("select count(*) from pedidos_itens"), 2 * total);

  // No document, sequence, index, stock document or stamp taken twice.
  struct Unico {
    const char* tabela;
    const char* chave;
    int linhas;
  };
  const Unico unicos[] = {
      {"receber", "rec_docto", total},
      {"mov_finan", "movto_seq", total},
      {"pedidos", "movto_seq", total},
      {"mov_estoque", "est_indice", 2 * total},
      {"pedidos_itens", "est_indice", 2 * total},
      {"estoque", "est_docto", total},
      {"mov_caixa", "cx_data", total},
  };
  for (const Unico& u : unicos) {
    SCOPED_TRACE(std::string(u.tabela) + "." + u.chave);
    const QString t = QString::fromLatin1(u.tabela), c = QString::fromLatin1(u.chave);
    EXPECT_EQ(valor("select count(" + c + ") from " + t), u.linhas);
    EXPECT_EQ(valor("select count(distinct " + c + ") from " + t), u.linhas);
  }
  // Each drawer movement has its species row and the order names its own movement.
  EXPECT_EQ(valor("select count(*) from mov_caixa_esp e join mov_caixa c on c.emp_codigo = e.emp_codigo and "
                  "c.login_id = e.login_id and c.cx_data = e.cx_data"),
            total);
  EXPECT_EQ(valor("select count(*) from pedidos p join mov_finan f on f.emp_codigo = p.emp_codigo and "
                  "f.movto_seq = p.movto_seq and f.movto_data = ? and f.login_id = 'supervisor'",
                  {kCorridaDia}),
            total);

  // Stock exact: one P1 a sale; the kit made and sold (net nothing), two of each component.
  EXPECT_EQ(estoque("P1"), QString::number(1000 - total));
  EXPECT_EQ(estoque("KIT"), "1000");
  EXPECT_EQ(estoque("C1"), QString::number(1000 - 2 * total));
  EXPECT_EQ(estoque("C2"), QString::number(1000 - 2 * total));
}

INSTANTIATE_TEST_SUITE_P(Bancos, CorridaVenda, ::testing::Values(std::string("PostgreSQL")), ::testkit::backendName);

// The counter's re-check on its own, each engine: the complement compared in capitals, the
// proposal the largest number of that complement plus one, nothing taken outside a transaction.
class NumeroPedidoBalcao : public postingtest::PostingFixture {};

TEST_P(NumeroPedidoBalcao, UmNumeroTomadoRecusaEPropoeOProximoDoComplemento) {
  for (auto [numero, compl_] : {std::pair{7, "a"}, {9, "A"}, {20, "B"}})
    cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl) values (1, 1, ?, ?)",
                     {numero, QString::fromLatin1(compl_)});
  struct Caso {
    qint64 numero;
    const char* complemento;
    bool livre;
    qint64 proximo;
  };
  const Caso casos[] = {{7, "A", false, 10}, {9, "a", false, 10}, {8, "A", true, 0}, {7, "B", true, 0}, {20, "b", false, 21}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.numero) + c.complemento);
    QString texto;
    qint64 proximo = 0;
    cnnBanco.BeginTrans();
    const bool livre = ConfereNumeroPedido(cnnBanco, {1, 1, c.numero, QString::fromLatin1(c.complemento)}, texto, proximo);
    cnnBanco.RollbackTrans();
    EXPECT_EQ(livre, c.livre);
    EXPECT_EQ(proximo, c.proximo);
    EXPECT_EQ(texto, c.livre ? QString() : QStringLiteral("Já existe um pedido com esse número e complemento!"));
  }
  QString texto;
  qint64 proximo = 0;
  EXPECT_THROW(ConfereNumeroPedido(cnnBanco, {1, 1, 7, "A"}, texto, proximo), vb::Error);
}

VESK_DB_SUITE(NumeroPedidoBalcao);

// One station of the race: records VESK_CORRIDA_VENDAS sales on the database VESK_CORRIDA_CONEXAO,
// taking the next proposal whenever the other station took the number first, and lists the
// order numbers recorded in VESK_CORRIDA_SAIDA.
TEST(CorridaVendaTrabalhador, DISABLED_GravaAsVendasDaEstacao) {
  const QString conexao = qEnvironmentVariable("VESK_CORRIDA_CONEXAO");
  const int vendas = qEnvironmentVariableIntValue("VESK_CORRIDA_VENDAS");
  QFile saida(qEnvironmentVariable("VESK_CORRIDA_SAIDA"));
  ASSERT_FALSE(conexao.isEmpty());
  ASSERT_GT(vendas, 0);
  ASSERT_TRUE(saida.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QTextStream out(&saida);

  const auto raiz = postingtest::AbreEstacao(conexao, "ESTACAO1", "supervisor");

  int gravadas = 0, recusas = 0;
  qint64 proposto = 0;
  while (gravadas < vendas && recusas <= 20 * vendas) {
    if (proposto == 0) proposto = corridaProximoPedido();
    VendaDocumento d = corridaVenda(proposto, corridaProximaSequencia());
    qint64 proximo = 0;
    GanchosVenda ganchos;
    ganchos.numeroPedido = [&proximo](db::Connection& cn, VendaDocumento& doc, QString& texto) {
      return ConfereNumeroPedido(cn, doc.chave, texto, proximo);
    };
    TransacaoVenda t(cnnBanco, PerfilVenda::Balcao(), ganchos);
    t.mostraMensagem(false);
    const ResultadoGravacao r = t.executa(d);
    if (r.desfecho == Desfecho::Gravada) {
      out << r.ped_numero << '\n';
      ++gravadas;
      proposto = 0;
      continue;
    }
    // Only the taken number may refuse a sale; its proposal comes with the refusal.
    ASSERT_EQ(r.desfecho, Desfecho::Recusada) << r.mensagem.toStdString();
    ASSERT_EQ(r.mensagem, "Já existe um pedido com esse número e complemento!");
    ASSERT_GT(proximo, proposto);
    proposto = proximo;
    ++recusas;
  }
  EXPECT_EQ(gravadas, vendas);
  // The numbers the other station took first (a note for whoever reads the race's files).
  out << "# recusas " << recusas << '\n';
  out.flush();
  cnnBanco.Close();
  Sessao::Reinicia();
}

}  // namespace
