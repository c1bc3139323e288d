// Three counters on one PostgreSQL: three processes of this executable record at once through
// TransacaoVenda, each under its own complement, as the screens do (every proposal read
// before the transaction), and each race ends with the whole database checked: every order
// with its lines, titles and stock movements, no number, document or index twice, the stock
// equal to the start less what was sold, the customer's open balance within the limit.
//
// Races: the manual invoice's series shared by the three; one customer's credit limit; one
// product's stock at zero with negative stock forbidden; the limit again between a station
// altering stored sales into sales to the customer and one selling to them. Then the three are
// killed (SIGKILL) at random moments of their recordings, and nothing partial may be left.
// The delivery desk races too: three stations start runs of the same deliveries and bring
// them back, each listing them in an order of its own. The series is raced again by two
// counters and a station recording miscellaneous invoices, whose last number shares the
// series' parameter row (company 1, series "1"), and again with company 1's series "2" and
// company 2's miscellaneous series "1", one row too; and one complement by a station typing
// transfers (lines first, the header last) and two counters selling under it. Two counters
// fill the controlled-medicine window of their sales while a third holds its sale open after
// its own.
//
// The worker is a disabled test the race runs in the child processes (VESK_ESTACAO_* name its
// database, its race, its complement, its share and the file it lists its sales in).

#include "authorisers/farmaciapopular/frmSngpcVendas.h"
#include "sales/posting/GravaVenda.h"
#include "sales/posting/StatusPedido.h"
#include "sales/posting/EstornoVenda.h"
#include "sales/posting/TransacaoVenda.h"
#include "sales/posting/Travas.h"
#include "sales/posting/tests/Estacoes.h"
#include "sales/posting/tests/PostingFixture.h"

#include "common/ParamChaves.h"
#include "common/shell/Layout.h"
#include "common/shell/frmMenu.h"
#include "platform/db/Connection.h"
#include "platform/ui/Clock.h"
#include "sales/counter/AlteracaoVenda.h"
#include "sales/counter/LiberacaoVenda.h"
#include "sales/posting/RegrasPagamento.h"
#include "sales/deliveries/LoteEntregas.h"
#include "sales/notadiversa/NotaDiversa.h"
#include "sales/transfers/RegrasTransferencia.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <QThread>

#include "tests/support/main/ScriptedMessages.h"

#include <memory>
#include <vector>

namespace {

using vb::Currency;
using namespace vendas;

constexpr int kEstacoes = 3;
const QString kCliente = QStringLiteral("123.456.789-09");   // the customer of the limit race
const QString kCliente2 = QStringLiteral("987.654.321-00");  // a customer on credit, no limit judged
const QString kSerie = QStringLiteral("1");
constexpr int kLimite = 1000;       // the customer's credit limit
constexpr int kCompra = 10;         // each credit sale
constexpr int kEstoqueZ = 30;       // the shared product's stock
constexpr int kEstoqueProprio = 1000;

Currency estValor(int v) { return Currency(v); }

qint64 estUm(const QString& sql, const QVariantList& p = {}) {
  QSqlQuery q = cnnBanco.Run(sql, p);
  return q.next() && !q.value(0).isNull() ? q.value(0).toLongLong() : 0;
}

// The invoice number the screen shows: the series' last plus one, read before the transaction.
QString estNotaProposta(const QString& serie = kSerie) {
  return QString::number(
      estUm("select par_descricao from parametros where par_tabela = 6 and par_posicao = ? and par_estacao = 'GERAL'",
            {Param::UltimaNotaDaSerie(serie, 1).codigo()}) +
      1);
}

enum class Corrida { Nota, Limite, Estoque, Alteracao, Mista, Diversas, Transferencias, Controlado, Cruzada };

// The cross race: company 1's manual invoices of series "2" and company 2's miscellaneous
// invoices of series "1" both keep their last number in the row 6/"421".
const QString kSerieCruzada = QStringLiteral("2");
constexpr short kEmpresaDiversasCruzada = 2;
const QString kSerieDiversasCruzada = QStringLiteral("1");

Corrida estCorrida(const QString& t) {
  if (t == "nota") return Corrida::Nota;
  if (t == "limite") return Corrida::Limite;
  if (t == "alteracao") return Corrida::Alteracao;
  if (t == "estoque") return Corrida::Estoque;
  if (t == "diversas") return Corrida::Diversas;
  if (t == "transferencias") return Corrida::Transferencias;
  if (t == "controlado") return Corrida::Controlado;
  if (t == "cruzada") return Corrida::Cruzada;
  return Corrida::Mista;
}

// One sale of station `estacao` (complement "E<n>"): its own product, and the shared one in
// the stock race; on credit to the customer in the limit race; with a manual invoice in the
// invoice race; the mixed race (kills) takes a bit of everything, money at the desk included.
VendaDocumento estVenda(Corrida corrida, const QString& complemento, qint64 numero, const QString& proprio, int i) {
  const QDate hoje = ui::clock().today();
  VendaDocumento d;
  d.chave = {1, 1, numero, complemento};
  d.dataVenda = hoje;
  d.login = QStringLiteral("caixa") + complemento;
  d.cf_docto = kConsumidor;
  d.tab_codigo = 1;
  d.cabecalho = {{"ped_natoper", "5102"}, {"ped_nocomp", ""}, {"ped_data", hoje, Escrita::SoSeNulo}};
  auto linha = [&](const QString& codigo) {
    LinhaProduto p;
    p.prod_codigo = codigo;
    p.item_descr = QStringLiteral("PRODUTO ") + codigo;
    p.item_unidade = QStringLiteral("UN");
    p.item_vlunit = p.item_subtotal = p.item_total = estValor(kCompra / 2);
    p.item_qtde = estValor(1);
    d.produtos << p;
  };
  linha(proprio);
  // The controlled race sells the station's own controlled medicine ("M<n>") instead of the kit.
  linha(corrida == Corrida::Controlado                                     ? QStringLiteral("M") + proprio.mid(1)
        : corrida == Corrida::Estoque || (corrida == Corrida::Mista && i % 5 == 0) ? QStringLiteral("Z")
                                                                                 : QStringLiteral("KIT"));
  d.total = estValor(kCompra);
  auto& pg = d.pagamento;
  const bool limite = corrida == Corrida::Limite || corrida == Corrida::Alteracao;
  if (limite || (corrida == Corrida::Mista && i % 2 == 0)) {
    d.cf_docto = limite ? kCliente : kCliente2;
    pg.parcelas << Parcela{1, hoje.addMonths(1), estValor(kCompra), kParcelaCredito};
  } else {
    pg.valorRecebido = estValor(kCompra);
    pg.odc_num = 1;
    pg.parcelas << Parcela{1, hoje, estValor(kCompra), kParcelaCaixa};
    pg.especies << Especie{1, QStringLiteral("DINHEIRO"), estValor(kCompra)};
  }
  if (corrida == Corrida::Nota || corrida == Corrida::Mista || corrida == Corrida::Diversas) d.notaManual = NotaManual{kSerie, estNotaProposta()};
  if (corrida == Corrida::Cruzada) d.notaManual = NotaManual{kSerieCruzada, estNotaProposta(kSerieCruzada)};
  return d;
}

class EstacoesTest : public postingtest::PostingFixture {
 protected:
  qint64 entradaZ_ = 0;  // stock of the shared product brought in after the start

  void SetUp() override {
    PostingFixture::SetUp();
    if (IsSkipped() || HasFailure()) return;
    for (int i = 1; i <= kEstacoes; ++i) produto(QStringLiteral("P%1").arg(i), kEstoqueProprio, 1, {}, 10);
    produto("Z", kEstoqueZ, 1, {}, 10);
    produto("KIT", kEstoqueProprio, 1, "2", 10);
    produto("C1", kEstoqueProprio, 1, {}, 10);
    componente("KIT", "C1", 2);
    cnnBanco.Execute("insert into clifor (cf_docto, cf_nome) values (?, 'CONSUMIDOR FINAL')", {kConsumidor});
    // A registered customer with a limit and, as a pharmacy's register has, no status.
    cnnBanco.Execute("insert into clifor (cf_docto, cf_nome, cf_limite) values (?, 'MARIA DAS DORES', ?)",
                     {kCliente, kLimite});
    cnnBanco.Execute("insert into clifor (cf_docto, cf_nome) values (?, 'JOSE DA SILVA')", {kCliente2});
    for (int i = 1; i <= kEstacoes; ++i)
      cnnBanco.Execute("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status, cx_saldo) "
                       "values (1, ?, ?, 'A', 0)",
                       {QStringLiteral("caixaE%1").arg(i), ui::clock().today()});
    for (auto [posicao, valor] : {std::pair{"82", "N"}, {"83", "S"}, {"21", "1"}, {"22", "5"}})
      parametro(6, QString::fromLatin1(posicao), QString::fromLatin1(valor));
    parametro(0, "09", "S");
    parametro(0, "10", "S");
    parametro(6, Param::UltimaNotaDaSerie(kSerie, 1).codigo(), "0");
  }

  // Starts `estacoes` stations on `corrida`, each recording up to `vendas` sales; with
  // `mata`, each is killed after a random moment. Returns the sales each station listed.
  QSet<QString> corre(const QString& corrida, int vendas, bool mata = false, int estacoes = kEstacoes,
                      const QString& trabalhador = QStringLiteral("EstacaoTrabalhador.DISABLED_GravaAsVendasDaEstacao")) {
    std::vector<std::unique_ptr<QProcess>> filhos;
    QStringList saidas, registros;
    for (int i = 1; i <= estacoes; ++i) {
      saidas << root->file(QStringLiteral("estacao%1-%2.txt").arg(corrida).arg(i));
      registros << root->file(QStringLiteral("estacao%1-%2.log").arg(corrida).arg(i));
      QProcessEnvironment env = postingtest::AmbienteEstacao();
      env.insert("VESK_ESTACAO_CONEXAO", fresh->connectionText());
      env.insert("VESK_ESTACAO_CORRIDA", corrida);
      env.insert("VESK_ESTACAO_COMPL", QStringLiteral("E%1").arg(i));
      env.insert("VESK_ESTACAO_PRODUTO", QStringLiteral("P%1").arg(i));
      env.insert("VESK_ESTACAO_VENDAS", QString::number(vendas));
      env.insert("VESK_ESTACAO_SAIDA", saidas.last());
      filhos.push_back(postingtest::NovaEstacao(env, registros.last()));
    }
    for (auto& p : filhos) postingtest::IniciaEstacao(*p, trabalhador);
    if (mata) {
      // Each killed at its own moment, in the middle of whatever it is writing.
      std::vector<int> quando;
      for (size_t i = 0; i < filhos.size(); ++i) quando.push_back(QRandomGenerator::global()->bounded(1500, 4000));
      QElapsedTimer relogio;
      relogio.start();
      for (size_t mortos = 0; mortos < filhos.size();) {
        QThread::msleep(20);
        for (size_t i = 0; i < filhos.size(); ++i)
          if (quando[i] >= 0 && relogio.elapsed() >= quando[i]) {
            filhos[i]->kill();  // SIGKILL
            quando[i] = -1;
            ++mortos;
          }
      }
    }
    for (size_t i = 0; i < filhos.size(); ++i) {
      QProcess& p = *filhos[i];
      const bool terminou = p.waitForFinished(240000);
      if (!terminou) {
        p.kill();
        p.waitForFinished();
      }
      if (!mata) {
        EXPECT_TRUE(terminou && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            << "station " << i << ", exit " << p.exitCode() << ":\n"
            << root->readFile(QFileInfo(registros[int(i)]).fileName()).toStdString();
      }
    }
    QSet<QString> listadas;
    for (const QString& s : saidas) {
      QFile f(s);
      if (!f.open(QIODevice::ReadOnly)) continue;
      QTextStream in(&f);
      for (QString l; in.readLineInto(&l);)
        if (!l.trimmed().isEmpty()) listadas.insert(l.trimmed());
    }
    return listadas;
  }

  qint64 valor(const QString& sql, const QVariantList& p = {}) { return estUm(sql, p); }

  // Every line the stations of `corrida` wrote, repeated ones included.
  QStringList saidas(const QString& corrida) {
    QStringList linhas;
    for (int i = 1; i <= kEstacoes; ++i) {
      QFile f(root->file(QStringLiteral("estacao%1-%2.txt").arg(corrida).arg(i)));
      if (!f.open(QIODevice::ReadOnly)) continue;
      QTextStream in(&f);
      for (QString l; in.readLineInto(&l);)
        if (!l.trimmed().isEmpty()) linhas << l.trimmed();
    }
    return linhas;
  }

  // The whole database after a race: every order whole, nothing twice, the stock exact.
  void confereBanco() {
    // Every order has its two lines and its instalment; no line, instalment or title without its order.
    EXPECT_EQ(valor("select count(*) from pedidos p where (select count(*) from pedidos_itens i where "
                    "i.emp_codigo = p.emp_codigo and i.est_codigo = p.est_codigo and i.ped_numero = p.ped_numero and "
                    "i.ped_compl = p.ped_compl) <> 2"),
              0);
    for (const char* filho : {"pedidos_itens", "pedidos_parcelas", "receber"})
      EXPECT_EQ(valor(QStringLiteral("select count(*) from %1 f where not exists (select 1 from pedidos p where "
                                     "p.emp_codigo = f.emp_codigo and p.est_codigo = f.est_codigo and "
                                     "p.ped_numero = f.ped_numero and p.ped_compl = f.ped_compl)")
                          .arg(QString::fromLatin1(filho))),
                0)
          << filho;
    EXPECT_EQ(valor("select count(*) from pedidos p where not exists (select 1 from pedidos_parcelas f where "
                    "p.emp_codigo = f.emp_codigo and p.est_codigo = f.est_codigo and p.ped_numero = f.ped_numero and "
                    "p.ped_compl = f.ped_compl)"),
              0);
    // Every title has its instalment; each sale's title and money are there.
    EXPECT_EQ(valor("select count(*) from receber r where not exists (select 1 from receber_detalhe d where "
                    "d.emp_codigo = r.emp_codigo and d.rec_docto = r.rec_docto)"),
              0);
    EXPECT_EQ(valor("select count(*) from receber where cf_docto in (?, ?)", {kCliente, kCliente2}),
              valor("select count(*) from pedidos where cf_docto in (?, ?)", {kCliente, kCliente2}));
    EXPECT_EQ(valor("select count(*) from pedidos where movto_seq is not null"), valor("select count(*) from mov_finan"));
    EXPECT_EQ(valor("select count(*) from mov_finan"), valor("select count(*) from mov_caixa"));
    // Each sale's money is its own: one movement of its user, day and sequence, one drawer row of
    // that sequence (its amount the sale's) and species rows of that drawer row alone.
    EXPECT_EQ(valor("select count(*) from pedidos p where p.movto_seq is not null and (select count(*) from mov_finan f "
                    "where f.emp_codigo = p.emp_codigo and f.login_id = p.login_id and f.movto_seq = p.movto_seq and "
                    "cast(f.movto_data as date) = cast(p.ped_data as date)) <> 1"),
              0);
    EXPECT_EQ(valor("select count(*) from pedidos p where p.movto_seq is not null and (select count(*) from mov_caixa c "
                    "where c.emp_codigo = p.emp_codigo and c.login_id = p.login_id and c.movto_seq = p.movto_seq and "
                    "cast(c.cx_data as date) = cast(p.ped_data as date) and c.cx_valor = p.ped_total) <> 1"),
              0);
    EXPECT_EQ(valor("select count(*) from mov_caixa c where c.cx_valor <> (select coalesce(sum(e.esp_valor), 0) from "
                    "mov_caixa_esp e where e.emp_codigo = c.emp_codigo and e.login_id = c.login_id and e.cx_data = c.cx_data)"),
              0);
    EXPECT_EQ(valor("select count(*) from mov_caixa_esp e where not exists (select 1 from mov_caixa c where "
                    "c.emp_codigo = e.emp_codigo and c.login_id = e.login_id and c.cx_data = e.cx_data)"),
              0);
    // Each title is its order's, with the order's instalments, each once and of the order's amount.
    EXPECT_EQ(valor("select count(*) from receber r where (select count(*) from receber_detalhe d where "
                    "d.emp_codigo = r.emp_codigo and d.rec_docto = r.rec_docto) <> (select count(*) from pedidos_parcelas f "
                    "where f.emp_codigo = r.emp_codigo and f.est_codigo = r.est_codigo and f.ped_numero = r.ped_numero and "
                    "f.ped_compl = r.ped_compl)"),
              0);
    EXPECT_EQ(valor("select count(*) from receber r join pedidos p on p.emp_codigo = r.emp_codigo and p.est_codigo = "
                    "r.est_codigo and p.ped_numero = r.ped_numero and p.ped_compl = r.ped_compl where p.ped_total <> (select "
                    "sum(d.rd_valor) from receber_detalhe d where d.emp_codigo = r.emp_codigo and d.rec_docto = r.rec_docto)"),
              0);
    EXPECT_EQ(valor("select count(*) from pedidos p where (select count(*) from receber r where r.emp_codigo = p.emp_codigo "
                    "and r.est_codigo = p.est_codigo and r.ped_numero = p.ped_numero and r.ped_compl = p.ped_compl) > 1"),
              0);
    // Each product line has its stock movement, and no movement is left without its line.
    EXPECT_EQ(valor("select count(*) from pedidos_itens i where not exists (select 1 from mov_estoque m where "
                    "m.emp_codigo = i.emp_codigo and m.est_codigo = i.est_codigo and m.est_indice = i.est_indice)"),
              0);
    EXPECT_EQ(valor("select count(*) from mov_estoque"), valor("select count(*) from pedidos_itens"));
    EXPECT_EQ(valor("select count(*) from estoque"), valor("select count(*) from pedidos_itens where prod_codigo = 'KIT'"));
    // Nothing twice.
    struct Unico {
      const char* tabela;
      const char* chave;
    };
    const Unico unicos[] = {
        {"pedidos", "ped_compl || '/' || cast(ped_numero as varchar(20))"},
        {"pedidos", "case when ped_nf is null then null else ped_serienf || '/' || cast(ped_nf as varchar(20)) end"},
        {"receber", "rec_docto"},
        {"receber_detalhe", "rec_docto || '/' || cast(rd_parcela as varchar(10))"},
        {"mov_estoque", "est_indice"},
        {"pedidos_itens", "est_indice"},
        {"estoque", "est_docto"},
        {"mov_finan", "login_id || '/' || cast(movto_seq as varchar(20))"},
        {"mov_caixa", "login_id || '/' || cast(cx_data as varchar(40))"},
        {"mov_caixa", "login_id || '/' || cast(movto_seq as varchar(20))"},
    };
    for (const Unico& u : unicos) {
      const QString t = QString::fromLatin1(u.tabela), c = QString::fromLatin1(u.chave);
      EXPECT_EQ(valor("select count(" + c + ") from " + t), valor("select count(distinct " + c + ") from " + t))
          << u.tabela << "." << u.chave;
    }
    // Stock: the start less what was sold (the kit is made and sold: its components go).
    auto vendido = [&](const QString& codigo) {
      return valor("select coalesce(sum(item_qtde), 0) from pedidos_itens where prod_codigo = ?", {codigo});
    };
    for (int i = 1; i <= kEstacoes; ++i) {
      const QString p = QStringLiteral("P%1").arg(i);
      EXPECT_EQ(estoque(p), QString::number(kEstoqueProprio - vendido(p))) << p.toStdString();
    }
    EXPECT_EQ(estoque("Z"), QString::number(kEstoqueZ + entradaZ_ - vendido("Z")));
    EXPECT_EQ(estoque("KIT"), QString::number(kEstoqueProprio));
    EXPECT_EQ(estoque("C1"), QString::number(kEstoqueProprio - 2 * vendido("KIT")));
    EXPECT_GE(valor("select min(prod_estatual) from produtos_detalhe"), 0) << "negative stock is forbidden";
    // The customer's open balance within the limit, and the open instalments the credit check
    // reads (kept by the database's triggers while the stations wrote) the join's own.
    EXPECT_LE(emAberto(), kLimite);
    EXPECT_EQ(valor("select coalesce(sum(rd_saldo), 0) from receber_abertas where cf_docto = ?", {kCliente}), emAberto());
    EXPECT_EQ(valor("select count(*) from receber_abertas"),
              valor("select count(*) from receber_detalhe d join receber r on r.emp_codigo = d.emp_codigo and "
                    "r.rec_docto = d.rec_docto where d.rd_saldo > 0 and d.rd_status = 'N' and r.cf_docto is not null"));
  }

  qint64 emAberto() {
    return valor("select coalesce(sum(d.rd_saldo), 0) from receber_detalhe d join receber r on r.emp_codigo = "
                 "d.emp_codigo and r.rec_docto = d.rec_docto where r.cf_docto = ? and d.rd_status = 'N'",
                 {kCliente});
  }
};

TEST_P(EstacoesTest, TresEstacoesNumeramNotasDaMesmaSerieSemRepetirNemPular) {
  constexpr int kVendas = 40;
  const QSet<QString> listadas = corre("nota", kVendas);
  if (HasFailure()) return;
  confereBanco();
  const int total = kEstacoes * kVendas;
  EXPECT_EQ(listadas.size(), total);
  EXPECT_EQ(valor("select count(*) from pedidos"), total);
  // Every number of the series from 1 to the total, each once: none lost, none twice.
  EXPECT_EQ(valor("select count(distinct ped_nf) from pedidos where ped_serienf = ?", {kSerie}), total);
  EXPECT_EQ(valor("select min(ped_nf) from pedidos"), 1);
  EXPECT_EQ(valor("select max(ped_nf) from pedidos"), total);
  EXPECT_EQ(estNotaProposta(), QString::number(total + 1)) << "the series' last number follows the sales";
  // The schema refuses a second sale with a number of the series.
  EXPECT_THROW(cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, ped_nf, ped_serienf) "
                                "values (1, 2, 1, 'X', 1, ?)",
                                {kSerie}),
               vb::Error);
}

TEST_P(EstacoesTest, TresEstacoesVendendoAoMesmoClienteParamNoLimite) {
  const QSet<QString> listadas = corre("limite", kLimite / kCompra);
  if (HasFailure()) return;
  confereBanco();
  // One station alone stops at the limit; three stop there too, not one sale each beyond it.
  EXPECT_EQ(emAberto(), kLimite);
  EXPECT_EQ(listadas.size(), kLimite / kCompra);
}

TEST_P(EstacoesTest, TresEstacoesNaoVendemOEstoqueQueNaoHa) {
  const QSet<QString> listadas = corre("estoque", kEstoqueZ);
  if (HasFailure()) return;
  confereBanco();
  EXPECT_EQ(estoque("Z"), "0");
  EXPECT_EQ(listadas.size(), kEstoqueZ);
}

// The window an operator fills for a line (the controlled-medicine record) opens before the
// sale locks its products: another station sells the same kit meanwhile without waiting for
// the form, and the form comes, line by line, before any stock of the sale is written.
TEST_P(EstacoesTest, OutraEstacaoVendeOMesmoProdutoEnquantoATelaDaLinhaEstaAberta) {
  db::Connection outra;
  outra.Open(fresh->connectionText());
  QStringList telas;
  bool outraEsperou = false;
  GanchosVenda g;
  g.telaDaLinha = [&](db::Connection& cn, const VendaDocumento&, const LinhaProduto& p, int item) {
    QSqlQuery q = cn.Run("select prod_estatual from produtos_detalhe where prod_codigo = ?", {p.prod_codigo});
    telas << QStringLiteral("%1:%2:%3").arg(item).arg(p.prod_codigo).arg(q.next() ? q.value(0).toLongLong() : -1);
    q.finish();
    if (item != 1) return;
    // The other station's sale of the kit: its stock keys and rows, waiting at most a second.
    outra.BeginTrans();
    try {
      outra.Execute("set local lock_timeout = '1s'");
      for (const char* c : {"C1", "KIT"}) outra.LockKey("produtos_detalhe", {1, 1, QString::fromLatin1(c)});
      outra.Execute("update produtos_detalhe set prod_estatual = prod_estatual - 1 where prod_codigo in ('KIT', 'C1')");
      outra.CommitTrans();
    } catch (const vb::Error&) {
      outraEsperou = true;
      outra.RollbackTrans();
    }
  };
  VendaDocumento d = estVenda(Corrida::Limite, "E1", 1, "P1", 0);
  TransacaoVenda t(cnnBanco, PerfilVenda::Balcao(), g);
  t.mostraMensagem(false);
  const ResultadoGravacao r = t.executa(d);
  ASSERT_EQ(r.desfecho, Desfecho::Gravada) << r.mensagem.toStdString();
  EXPECT_FALSE(outraEsperou) << "the other station waited for the form";
  const QString cheio = QString::number(kEstoqueProprio);
  EXPECT_EQ(telas, QStringList({"1:P1:" + cheio, "2:KIT:" + QString::number(kEstoqueProprio - 1)}));
  // Both sales are in the stock: the kit made and sold again, its components gone for both.
  EXPECT_EQ(estoque("P1"), QString::number(kEstoqueProprio - 1));
  EXPECT_EQ(estoque("KIT"), QString::number(kEstoqueProprio - 1));
  EXPECT_EQ(estoque("C1"), QString::number(kEstoqueProprio - 1 - 2));
  outra.Close();
}

// Station 1 alters its stored sales to another customer into credit sales to the customer of
// the limit while station 2 sells to that customer: the alteration judges the limit again
// under the customer's lock, as the sale does, and the two stop at the limit together. Each
// round raises the limit and races to it again.
TEST_P(EstacoesTest, UmaAlteracaoEUmaVendaAoMesmoClienteParamNoLimite) {
  constexpr int kAlteradas = 80, kRodadas = 5;
  for (int n = 1; n <= kAlteradas; ++n) {
    VendaDocumento d = estVenda(Corrida::Limite, QStringLiteral("E1"), n, QStringLiteral("P1"), n);
    d.cf_docto = kCliente2;
    TransacaoVenda t(cnnBanco, PerfilVenda::Balcao());
    t.mostraMensagem(false);
    ASSERT_EQ(t.executa(d).desfecho, Desfecho::Gravada);
  }
  for (int rodada = 1; rodada <= kRodadas; ++rodada) {
    const int limite = kLimite / kRodadas * rodada;
    cnnBanco.Execute("update clifor set cf_limite = ? where cf_docto = ?", {limite, kCliente});
    corre("alteracao", kLimite / kCompra, false, 2);
    if (HasFailure()) return;
    EXPECT_EQ(emAberto(), limite) << "round " << rodada;
  }
  confereBanco();
  EXPECT_EQ(valor("select count(*) from pedidos where cf_docto = ?", {kCliente}), kLimite / kCompra);
  EXPECT_EQ(valor("select count(*) from pedidos where ped_compl = 'E1'"), kAlteradas);
  EXPECT_GT(valor("select count(*) from pedidos where ped_compl = 'E1' and cf_docto = ?", {kCliente}), 0)
      << "station 1 altered sales before the limit";
}

TEST_P(EstacoesTest, EstacoesMortasNoMeioDaGravacaoNaoDeixamVendaPelaMetade) {
  corre("mista", 100000, true);
  confereBanco();
  EXPECT_GT(valor("select count(*) from pedidos"), 0) << "the stations recorded something before they died";
  // A quick round may have sold the shared product out before the kills: the store restocks it,
  // so the next round's refusals could only come from what the dead stations held.
  const qint64 falta = kEstoqueZ - estoque("Z").toLongLong();
  cnnBanco.Execute("update produtos_detalhe set prod_estatual = prod_estatual + ? where emp_codigo = 1 and est_codigo = 1 and "
                   "prod_codigo = 'Z'", {falta});
  entradaZ_ += falta;
  // What a dead station held is free again: a sale of every kind goes through at once.
  EXPECT_EQ(corre("mista", 3).size(), kEstacoes * 3);
  confereBanco();
}

// Thirty pending deliveries; each station, twenty times, lists them all in an order of its own
// and starts a run of those it lists pending, or brings back those it lists in transit. No
// batch fails (two stations moving the same deliveries wait on each other, they do not lock
// crosswise), each move is written once, and no run number is handed out twice.
TEST_P(EstacoesTest, TresEstacoesMovemAsMesmasEntregasSemTravarUmaAOutra) {
  constexpr int kEntregas = 30, kRodadas = 20;
  for (int n = 1; n <= kEntregas; ++n)
    entregas::CriaEntrega(cnnBanco, {1, 1, n, QStringLiteral("A")}, {}, vb::Currency(), ui::clock().today(),
                          QTime(9, 0), QStringLiteral("CAIXA"));
  parametro(6, "23", "0");
  corre("entregas", kRodadas, false, kEstacoes, QStringLiteral("EstacaoTrabalhador.DISABLED_MoveAsEntregas"));
  if (HasFailure()) return;
  qint64 movidas = 0;
  QStringList romaneios;
  for (const QString& l : saidas("entregas")) {
    if (l.startsWith('M')) movidas += l.mid(2).toLongLong();
    if (l.startsWith('R')) romaneios << l.mid(2);
  }
  EXPECT_GT(movidas, 0);
  // One history row per move, numbered 1, 2... per delivery, the last one the stored status.
  EXPECT_EQ(valor("select count(*) from entregas_status"), kEntregas + movidas);
  EXPECT_EQ(valor("select count(*) from entregas e where (select count(*) from entregas_status s where "
                  "s.ped_numero = e.ped_numero) <> (select max(ent_st_sequencia) from entregas_status s where "
                  "s.ped_numero = e.ped_numero)"),
            0);
  EXPECT_EQ(valor("select count(*) from entregas e where e.ent_status <> (select s.ent_st_status from entregas_status s "
                  "where s.ped_numero = e.ped_numero and s.ent_st_sequencia = (select max(ent_st_sequencia) from "
                  "entregas_status t where t.ped_numero = e.ped_numero))"),
            0);
  // A delivery in transit carries its run; a pending one none.
  EXPECT_EQ(valor("select count(*) from entregas where (ent_status = 1) <> (ent_romaneio is not null)"), 0);
  // Each start took a run number of its own, and the parameter holds the last.
  EXPECT_EQ(romaneios.size(), QSet<QString>(romaneios.begin(), romaneios.end()).size());
  EXPECT_EQ(valor("select cast(par_descricao as integer) from parametros where par_tabela = 6 and par_posicao = '23'"),
            romaneios.size());
}

// Two counters sell with manual invoices of series "1" of company 1 while a third station
// records miscellaneous invoices of that company and series, whose last number is the same
// parameter row: the three take the series' one lock, no number goes to two documents, and
// the row ends at the last number handed out, never set back by a station that was behind.
TEST_P(EstacoesTest, NotasManuaisENotasDiversasDaMesmaSerieNaoRepetemNumero) {
  constexpr int kVendas = 30;
  ASSERT_EQ(NotaDiversa::ChaveUltimaNota(1, kSerie).codigo(), Param::UltimaNotaDaSerie(kSerie, 1).codigo());
  corre("diversas", kVendas);
  if (HasFailure()) return;
  confereBanco();
  EXPECT_EQ(valor("select count(*) from pedidos"), 2 * kVendas);
  EXPECT_EQ(valor("select count(*) from nf_diversas"), kVendas);
  const QString numeros = QStringLiteral(
      "(select ped_nf as n from pedidos where ped_serienf = '1' union all select nfd_numero from nf_diversas "
      "where nfd_serie = '1') t");
  EXPECT_EQ(valor("select count(distinct n) from " + numeros), 3 * kVendas) << "a number went to two invoices";
  EXPECT_EQ(estNotaProposta(), QString::number(valor("select max(n) from " + numeros) + 1))
      << "the series' last number went back";
}

// The same with another company and series whose last number is the same parameter row: two
// counters of company 1 sell with manual invoices of series "2" while a station records
// miscellaneous invoices of company 2, series "1", both numbered from the row 6/"421".
TEST_P(EstacoesTest, NotasDeOutraEmpresaESerieNaMesmaLinhaNaoRepetemNumero) {
  constexpr int kVendas = 30;
  const QString linha = Param::UltimaNotaDaSerie(kSerieCruzada, 1).codigo();
  ASSERT_EQ(NotaDiversa::ChaveUltimaNota(kEmpresaDiversasCruzada, kSerieDiversasCruzada).codigo(), linha);
  parametro(6, linha, "0");
  corre("cruzada", kVendas);
  if (HasFailure()) return;
  confereBanco();
  EXPECT_EQ(valor("select count(*) from pedidos where ped_serienf = ?", {kSerieCruzada}), 2 * kVendas);
  EXPECT_EQ(valor("select count(*) from nf_diversas where emp_codigo = 2"), kVendas);
  const QString numeros = QStringLiteral(
      "(select ped_nf as n from pedidos where emp_codigo = 1 and ped_serienf = '2' union all select nfd_numero "
      "from nf_diversas where emp_codigo = 2 and nfd_serie = '1') t");
  EXPECT_EQ(valor("select count(distinct n) from " + numeros), 3 * kVendas) << "a number of the row went to two invoices";
  EXPECT_EQ(estNotaProposta(kSerieCruzada), QString::number(valor("select max(n) from " + numeros) + 1))
      << "the row's last number went back";
}

// One station types transfers under complement "T" (each line its own recording, the header
// written after the last line) while two counters sell under "T", each proposing the next
// number of the orders as the screen does: a number a transfer holds only by its lines is
// taken too, the sale is told so and given the next, and no order mixes the two.
TEST_P(EstacoesTest, TransferenciasEVendasDoMesmoComplementoNaoDividemNumero) {
  constexpr int kVendas = 25;
  corre("transferencias", kVendas);
  if (HasFailure()) return;
  const QStringList listadas = saidas("transferencias");
  EXPECT_EQ(listadas.size(), 3 * kVendas);
  EXPECT_EQ(QSet<QString>(listadas.begin(), listadas.end()).size(), listadas.size()) << "a number handed out twice";
  EXPECT_EQ(valor("select count(*) from pedidos where ped_compl = 'T'"), 3 * kVendas);
  // A transfer's lines are P1 and C1; a sale's its own product and the kit.
  EXPECT_EQ(valor("select count(*) from pedidos p where (select count(*) from pedidos_itens i where "
                  "i.ped_numero = p.ped_numero and i.ped_compl = p.ped_compl) <> 2"),
            0);
  EXPECT_EQ(valor("select count(*) from pedidos p where exists (select 1 from pedidos_itens i where "
                  "i.ped_numero = p.ped_numero and i.ped_compl = p.ped_compl and i.prod_codigo = 'P1') and exists "
                  "(select 1 from pedidos_itens i where i.ped_numero = p.ped_numero and i.ped_compl = p.ped_compl and "
                  "i.prod_codigo <> 'P1' and i.prod_codigo <> 'C1')"),
            0)
      << "a sale and a transfer share an order";
}

// The question of a station waiting for a product's stock names the product by its description
// and tells how long the holder has been recording by the clock now (not by the start of the
// asker's own transaction).
TEST_P(EstacoesTest, AEsperaPeloEstoqueNomeiaOProdutoEHaQuantoTempoOutraEstacaoGrava) {
  if (fresh->engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "a lock held by another station: PostgreSQL";
  cnnBanco.Execute("update produtos set prod_descr = 'DIPIRONA SÓDICA 500MG' where prod_codigo = 'P2'");
  db::Connection dono;
  dono.setIdentificacao("CAIXA-1 (ana)");
  dono.Open(fresh->connectionText());
  dono.BeginTrans();
  dono.LockKey("produtos_detalhe", {1, 1, QStringLiteral("P2")});
  db::Connection outra;
  outra.Open(fresh->connectionText() + ";Lock Timeout=1000");
  QStringList avisos;
  const auto antigo = db::Connection::setAoEsperar([&](const QString& t) {
    avisos << t;
    return avisos.size() < 3;  // the cashier waits twice, then gives up
  });
  outra.BeginTrans();
  vendas::TravasVenda travas;
  travas.produto(1, 1, QStringLiteral("P2"));
  EXPECT_THROW(travas.trava(outra), vb::Error);
  outra.RollbackTrans();
  dono.RollbackTrans();
  db::Connection::setAoEsperar(antigo);
  ASSERT_EQ(avisos.size(), 3);
  EXPECT_TRUE(avisos.last().startsWith("A estação CAIXA-1 (ana), há ")) << avisos.last().toStdString();
  EXPECT_TRUE(avisos.last().endsWith(" está gravando com o mesmo registro (produto P2 - DIPIRONA SÓDICA 500MG) e ainda não "
                                     "terminou."))
      << avisos.last().toStdString();
  // Three waits of a second each: the holder has been at it for at least two.
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("há (\\d+) s")).match(avisos.last());
  ASSERT_TRUE(m.hasMatch()) << avisos.last().toStdString();
  EXPECT_GE(m.captured(1).toInt(), 2) << avisos.last().toStdString();
}

// A sale's stock keys: the free ones taken by one statement; with another station on the middle
// one, the keys before it are held while it is waited for and those after it are not taken yet
// (the order every station takes them in), then all of them once the other ends.
TEST_P(EstacoesTest, AsChavesDoEstoqueSaoTomadasNumaSoVezENaOrdemQuandoUmaEstaComOutraEstacao) {
  if (fresh->engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "a lock held by another station: PostgreSQL";
  db::Connection observa;
  observa.Open(fresh->connectionText());
  // Whether another station could take the product's key now (a try undone at once).
  auto livre = [&](const char* codigo) {
    observa.BeginTrans();
    QSqlQuery q = observa.Run("select pg_try_advisory_xact_lock(hashtext('produtos_detalhe'), hashtext(?))",
                              {QStringLiteral("produtos_detalhe|1|1|") + QString::fromLatin1(codigo)});
    const bool sim = q.next() && q.value(0).toBool();
    q.finish();
    observa.RollbackTrans();
    return sim;
  };
  auto travasDe = [](std::initializer_list<const char*> codigos) {
    vendas::TravasVenda t;
    for (const char* c : codigos) t.produto(1, 1, QString::fromLatin1(c));
    return t;
  };

  db::Connection outra;
  outra.Open(fresh->connectionText() + ";Lock Timeout=1000");
  int comandos = 0;
  const auto observador = db::Connection::setObserver([&](const db::Connection& c, const QString&, const QVariantList&) {
    if (&c == &outra) ++comandos;
  });
  outra.BeginTrans();
  travasDe({"P1", "P2", "P3"}).trava(outra);
  EXPECT_EQ(comandos, 1);
  EXPECT_FALSE(livre("P1"));
  EXPECT_FALSE(livre("P2"));
  EXPECT_FALSE(livre("P3"));
  outra.RollbackTrans();
  db::Connection::setObserver(observador);
  EXPECT_TRUE(livre("P1"));

  db::Connection dono;
  dono.setIdentificacao("CAIXA-1 (ana)");
  dono.Open(fresh->connectionText());
  dono.BeginTrans();
  dono.LockKey("produtos_detalhe", {1, 1, QStringLiteral("P2")});
  bool primeiraLivre = true, ultimaLivre = false;
  const auto antigo = db::Connection::setAoEsperar([&](const QString&) {
    primeiraLivre = livre("P1");
    ultimaLivre = livre("P3");
    dono.RollbackTrans();  // the other station ends: the wait goes on and takes the key
    return true;
  });
  outra.BeginTrans();
  EXPECT_NO_THROW(travasDe({"P1", "P2", "P3"}).trava(outra));
  db::Connection::setAoEsperar(antigo);
  EXPECT_FALSE(primeiraLivre);
  EXPECT_TRUE(ultimaLivre);
  EXPECT_FALSE(livre("P2"));
  EXPECT_FALSE(livre("P3"));
  outra.RollbackTrans();
}

// A cancellation of a confirmed sale while another station holds the order's row and goes on to
// its products' stock (a slip confirming it, an alteration): the cancellation waits for the row
// before it takes any stock key, so the two never wait on each other crosswise; the other ends
// well and the cancellation follows it.
TEST_P(EstacoesTest, UmCancelamentoEOutraEstacaoNoMesmoPedidoNaoSeTravamEmCruz) {
  if (fresh->engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "a lock held by another station: PostgreSQL";
  VendaDocumento d = estVenda(Corrida::Limite, "E1", 1, "P1", 0);
  {
    TransacaoVenda t(cnnBanco, PerfilVenda::Balcao());
    t.mostraMensagem(false);
    ASSERT_EQ(t.executa(d).desfecho, Desfecho::Gravada);
  }
  const QString antes = estoque("P1");
  const QString saida = root->file("segura-pedido.txt");
  QProcessEnvironment env = postingtest::AmbienteEstacao();
  env.insert("VESK_ESTACAO_CONEXAO", fresh->connectionText());
  env.insert("VESK_ESTACAO_COMPL", "E1");
  env.insert("VESK_ESTACAO_SAIDA", saida);
  auto p = postingtest::NovaEstacao(env, saida + ".log");
  postingtest::IniciaEstacao(*p, QStringLiteral("EstacaoTrabalhador.DISABLED_SeguraPedidoEVaiAoEstoque"));
  QElapsedTimer relogio;
  relogio.start();
  while (!postingtest::LeRelato(saida).contains("SEGURA") && p->state() != QProcess::NotRunning && relogio.elapsed() < 60000)
    QThread::msleep(20);
  ASSERT_TRUE(postingtest::LeRelato(saida).contains("SEGURA")) << postingtest::LeRelato(saida).toStdString();
  // The cashier keeps waiting for the other station.
  const auto antigo = db::Connection::setAoEsperar([](const QString&) { return true; });
  CancelamentoVenda c;
  c.pedido = d.chave;
  c.motivo = QStringLiteral("DESISTÊNCIA");
  c.login = QStringLiteral("caixaE1");
  c.dataAlteracao = ui::clock().today();
  QString erro;
  DesfechoCancelamento desfecho = DesfechoCancelamento::NaoEncontrado;
  cnnBanco.BeginTrans();
  try {
    desfecho = CancelaVenda(cnnBanco, c);
    cnnBanco.CommitTrans();
  } catch (const std::exception& e) {
    erro = QString::fromUtf8(e.what());
    cnnBanco.RollbackTrans();
  }
  db::Connection::setAoEsperar(antigo);
  EXPECT_TRUE(postingtest::TerminaEstacao(*p, 60000));
  EXPECT_TRUE(postingtest::LeRelato(saida).contains("GRAVADA")) << postingtest::LeRelato(saida).toStdString();
  EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
  EXPECT_EQ(desfecho, DesfechoCancelamento::Feito);
  EXPECT_EQ(valor("select ped_status from pedidos where ped_numero = 1 and ped_compl = 'E1'"), 3);
  // The stock given back once.
  EXPECT_EQ(estoque("P1"), QString::number(antes.toLongLong() + 1));
}

// One counter takes its controlled-medicine record and holds its sale open after it (a coupon
// printing, a form of the next line), while two others sell their own controlled medicines,
// each filling the form: both finish while the first is still open (waiting on a lock of
// its would fail them after a second), and no record or movement number goes to two.
TEST_P(EstacoesTest, FormularioDeControladoNaoEsperaAVendaAbertaDeOutraEstacao) {
  constexpr int kVendas = 3;
  for (int i = 1; i <= kEstacoes; ++i) produto(QStringLiteral("M%1").arg(i), kEstoqueProprio, 1, {}, 10);
  cnnBanco.Execute("update produtos set prod_tipo = 'P', prod_registro_ms = '1234500990017' where prod_codigo like 'M%'");
  cnnBanco.Execute("update produtos_detalhe set prod_situacao = 'A' where prod_codigo like 'M%'");
  int seq = 100;
  for (int tipo : {1, 2, 4, 5, 9, 10})
    cnnBanco.Execute("insert into sngpc_tabelas (tab_seq, tab_tipo, tab_codigo, tab_descricao) values (?, ?, '01', 'ITEM')",
                     {++seq, tipo});
  parametro(11, "01", "01/01/2000");  // the last interface with the register
  const QString pronta = root->file("controlado-pronta"), segue = root->file("controlado-segue");
  std::vector<std::unique_ptr<QProcess>> filhos;
  auto inicia = [&](int i, int vendas) {
    QProcessEnvironment env = postingtest::AmbienteEstacao();
    env.insert("VESK_ESTACAO_CONEXAO", fresh->connectionText());
    env.insert("VESK_ESTACAO_COMPL", QStringLiteral("E%1").arg(i));
    env.insert("VESK_ESTACAO_PRODUTO", QStringLiteral("P%1").arg(i));
    env.insert("VESK_ESTACAO_VENDAS", QString::number(vendas));
    // The first station tells when its sale is open and waits to be told to end it.
    if (i == 1) {
      env.insert("VESK_ESTACAO_PRONTA", pronta);
      env.insert("VESK_ESTACAO_SEGUE", segue);
    }
    filhos.push_back(postingtest::NovaEstacao(env, root->file(QStringLiteral("controlado-%1.log").arg(i))));
    postingtest::IniciaEstacao(*filhos.back(), QStringLiteral("EstacaoTrabalhador.DISABLED_VendeControlados"));
  };
  auto registro = [&](int i) { return root->readFile(QStringLiteral("controlado-%1.log").arg(i)).toStdString(); };
  inicia(1, 1);
  QElapsedTimer relogio;
  relogio.start();
  for (bool acabou = false; !acabou && !QFile::exists(pronta) && relogio.elapsed() < 120000;)
    acabou = filhos[0]->waitForFinished(20);
  ASSERT_TRUE(QFile::exists(pronta)) << registro(1);
  inicia(2, kVendas);
  inicia(3, kVendas);
  for (int i = 2; i <= kEstacoes; ++i) EXPECT_TRUE(postingtest::TerminaEstacao(*filhos[size_t(i - 1)], 120000)) << registro(i);
  EXPECT_FALSE(filhos[0]->waitForFinished(0)) << "the first station's sale ended before the others";
  QFile(segue).open(QIODevice::WriteOnly);
  EXPECT_TRUE(postingtest::TerminaEstacao(*filhos[0], 120000)) << registro(1);
  if (HasFailure()) return;
  confereBanco();
  const int total = 1 + 2 * kVendas;
  EXPECT_EQ(valor("select count(*) from pedidos"), total);
  EXPECT_EQ(valor("select count(*) from sngpc_vendas"), total);
  EXPECT_EQ(valor("select count(distinct ven_seq) from sngpc_vendas where emp_codigo = 1 and est_codigo = 1"), total);
  EXPECT_EQ(valor("select count(distinct prod_codigo) from sngpc_vendas"), kEstacoes);
  EXPECT_EQ(valor("select count(*) from mov_finan"), total);
}

INSTANTIATE_TEST_SUITE_P(Bancos, EstacoesTest, ::testing::Values(std::string("PostgreSQL")), ::testkit::backendName);

// The station of miscellaneous invoices: `vendas` invoices of the company and series, each
// with the number the window proposes (the row's last plus one, read before the recording),
// proposed again when another station took it meanwhile.
void GravaNotasDiversas(QTextStream& out, int vendas, short empresa, const QString& serie) {
  int gravadas = 0;
  for (int i = 0; gravadas < vendas && i < 40 * vendas; ++i) {
    NotaDiversa::Nota n;
    n.empresa = empresa;
    n.serie = serie;
    n.numero = *NotaDiversa::ProximoNumero(Param::LeParametro(NotaDiversa::ChaveUltimaNota(empresa, serie)));
    n.docto = kCliente2;
    n.login = QStringLiteral("caixaE3");
    n.motorista = 0;
    n.veiculo = 0;
    n.emissao = ui::clock().today();
    n.linhas << NotaDiversa::Linha{1, QStringLiteral("P3")};
    const QString erro = NotaDiversa::Inclui(cnnBanco, n);
    if (erro.isEmpty()) {
      out << "NF/" << n.numero << '\n';
      out.flush();
      ++gravadas;
      continue;
    }
    ASSERT_EQ(erro, "Já existe um pedido com esse número e complemento!");
  }
  EXPECT_EQ(gravadas, vendas);
  cnnBanco.Close();
  Sessao::Reinicia();
}

// The station typing transfers under "T": two lines, a pause as the operator takes between
// them, then the header.
void GravaTransferencias(QTextStream& out, int vendas) {
  namespace Rt = RegrasTransferencia;
  for (int i = 0; i < vendas; ++i) {
    Rt::Chave k{1, 1, 0, QStringLiteral("T")};
    for (const char* codigo : {"P1", "C1"}) {
      Rt::Linha l;
      l.prod_codigo = QString::fromLatin1(codigo);
      l.item_descr = QStringLiteral("PRODUTO ") + l.prod_codigo;
      l.vlunit = estValor(1);
      Rt::GravaLinha(cnnBanco, k, l, true);
      QThread::msleep(QRandomGenerator::global()->bounded(5, 30));
    }
    Rt::Cabecalho c;
    c.cf_docto = kConsumidor;
    c.data = ui::clock().today();
    c.login = QStringLiteral("caixaE1");
    ASSERT_TRUE(Rt::GravaCabecalho(cnnBanco, k, c)) << "transfer " << k.ped_numero << " found a header of another";
    out << "T/" << k.ped_numero << '\n';
    out.flush();
  }
  cnnBanco.Close();
  Sessao::Reinicia();
}

// One station: records up to VESK_ESTACAO_VENDAS sales of its race under its complement,
// each with the number the screen would propose, and lists in VESK_ESTACAO_SAIDA what it
// recorded; in the alteration race station 1 alters its stored sales of another customer instead. A refusal of the limit or the stock ends the station (the screen would stop
// there); a number taken meanwhile by another station is proposed again, as the screen does.
TEST(EstacaoTrabalhador, DISABLED_GravaAsVendasDaEstacao) {
  const QString conexao = qEnvironmentVariable("VESK_ESTACAO_CONEXAO");
  const Corrida corrida = estCorrida(qEnvironmentVariable("VESK_ESTACAO_CORRIDA"));
  const QString complemento = qEnvironmentVariable("VESK_ESTACAO_COMPL");
  const QString proprio = qEnvironmentVariable("VESK_ESTACAO_PRODUTO");
  const int vendas = qEnvironmentVariableIntValue("VESK_ESTACAO_VENDAS");
  QFile saida(qEnvironmentVariable("VESK_ESTACAO_SAIDA"));
  ASSERT_FALSE(conexao.isEmpty());
  ASSERT_GT(vendas, 0);
  ASSERT_TRUE(saida.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QTextStream out(&saida);

  const auto raiz = postingtest::AbreEstacao(conexao, complemento, QStringLiteral("caixa") + complemento);
  if (corrida == Corrida::Diversas && complemento == QLatin1String("E3")) {
    GravaNotasDiversas(out, vendas, 1, kSerie);
    return;
  }
  if (corrida == Corrida::Cruzada && complemento == QLatin1String("E3")) {
    GravaNotasDiversas(out, vendas, kEmpresaDiversasCruzada, kSerieDiversasCruzada);
    return;
  }
  if (corrida == Corrida::Transferencias && complemento == QLatin1String("E1")) {
    GravaTransferencias(out, vendas);
    return;
  }
  const QString compl_ = corrida == Corrida::Transferencias ? QStringLiteral("T") : complemento;

  const bool altera = corrida == Corrida::Alteracao && complemento == QLatin1String("E1");
  int gravadas = 0;
  qint64 proposto = 0;  // the next number the refusal proposed
  for (int i = 0; gravadas < vendas && i < 20 * vendas; ++i) {
    // The alteration takes the first stored sale still of the other customer.
    const qint64 numero =
        altera ? estUm("select min(ped_numero) from pedidos where ped_compl = ? and cf_docto = ?", {complemento, kCliente2})
        : proposto > 0
            ? proposto
            : estUm("select coalesce(max(ped_numero), 0) + 1 from pedidos where emp_codigo = 1 and est_codigo = 1 "
                    "and upper(ped_compl) = ?",
                    {compl_});
    proposto = 0;
    if (numero == 0) break;
    VendaDocumento d = estVenda(corrida, compl_, numero, proprio, i);
    d.login = QStringLiteral("caixa") + complemento;
    d.cabecalho.append({QStringLiteral("login_id"), d.login});  // as the screens write the order's user
    // The screen's own check first: a customer already at the limit is not sold to.
    if (d.cf_docto == kCliente && RegrasPagamento::LeLimite(kCliente, true, ui::clock().today()).bloqueia) break;
    const auto recusa = std::make_shared<AlteracaoVenda::Recusa>();
    GanchosVenda ganchos;
    if (altera) {
      ganchos = AlteracaoVenda::Ganchos(recusa, d.cf_docto, true, QString());
    } else {
      ganchos.numeroPedido = [&proposto](db::Connection& cn, VendaDocumento& doc, QString& texto) {
        return ConfereNumeroPedido(cn, doc.chave, texto, proposto);
      };
      if (d.cf_docto == kCliente) ganchos.limiteCredito = LiberacaoVenda::RejulgaLimite(kCliente);
    }
    TransacaoVenda t(cnnBanco, PerfilVenda::Balcao(), ganchos);
    t.mostraMensagem(false);
    // The series' last number, written with the sale as the counter's after-step does.
    t.depois([](db::Connection&, const VendaDocumento& doc, const RastroVenda&, QString&) {
      if (doc.notaManual)
        AvancaUltimaNota(Param::UltimaNotaDaSerie(doc.notaManual->serie, 1), doc.notaManual->numero.toLongLong());
      return true;
    });
    const ResultadoGravacao r = t.executa(d);
    if (r.desfecho == Desfecho::Gravada) {
      out << compl_ << '/' << r.ped_numero << '\n';
      out.flush();
      ++gravadas;
      continue;
    }
    ASSERT_EQ(r.desfecho, Desfecho::Recusada) << r.mensagem.toStdString();
    if (r.mensagem.startsWith(QStringLiteral("Cliente já atingiu seu limite de compra.")) ||
        r.mensagem.contains(QStringLiteral("abaixo do estoque")))
      break;
    ASSERT_EQ(r.mensagem, "Já existe um pedido com esse número e complemento!");
  }
  cnnBanco.Close();
  Sessao::Reinicia();
}

// A station of the controlled race: VESK_ESTACAO_VENDAS counter sales of its own product and
// controlled medicine, money at the desk, the record filled in the controlled-medicine window as
// the line comes. A form that cannot take its number fails the sale. With VESK_ESTACAO_PRONTA,
// the station holds its sale open after the form, tells so in that file and ends it once the
// file VESK_ESTACAO_SEGUE is there.
TEST(EstacaoTrabalhador, DISABLED_VendeControlados) {
  const QString conexao = qEnvironmentVariable("VESK_ESTACAO_CONEXAO");
  const QString complemento = qEnvironmentVariable("VESK_ESTACAO_COMPL");
  const QString proprio = qEnvironmentVariable("VESK_ESTACAO_PRODUTO");
  const int vendas = qEnvironmentVariableIntValue("VESK_ESTACAO_VENDAS");
  const QString pronta = qEnvironmentVariable("VESK_ESTACAO_PRONTA"), segue = qEnvironmentVariable("VESK_ESTACAO_SEGUE");
  ASSERT_FALSE(conexao.isEmpty());
  const auto raiz = postingtest::AbreEstacao(conexao, complemento, QStringLiteral("caixa") + complemento);
  Layout::FerramentasComuns(Menu::Barra());  // the window's record buttons
  Layout::BandasJanelasEmpresasAjuda(Menu::Barra());
  // A lock another station holds fails this one after a second instead of waiting on it.
  cnnBanco.Execute("set lock_timeout = '1s'");
  for (int i = 0; i < vendas; ++i) {
    const qint64 numero = estUm("select coalesce(max(ped_numero), 0) + 1 from pedidos where emp_codigo = 1 and "
                                "est_codigo = 1 and upper(ped_compl) = ?",
                                {complemento});
    VendaDocumento d = estVenda(Corrida::Controlado, complemento, numero, proprio, i);
    d.cabecalho.append({QStringLiteral("login_id"), d.login});
    QString formulario;
    GanchosVenda g;
    g.numeroPedido = [](db::Connection& cn, VendaDocumento& doc, QString& texto) {
      qint64 proximo = 0;
      return ConfereNumeroPedido(cn, doc.chave, texto, proximo);
    };
    g.telaDaLinha = [&](db::Connection&, const VendaDocumento&, const LinhaProduto& p, int) {
      if (!p.prod_codigo.startsWith(QLatin1Char('M'))) return;
      testkit::messages().answerAll();
      frmSngpcVendas j;
      j.tdbNumDocto->setText("MG123");
      j.tdbNome->setText("maria da silva");
      j.tdbCRM->setText("123456");
      j.tdbMedico->setText("ana ferreira");
      j.tdbNumReceita->setText("R1");
      j.tdbDataReceita->setText(ui::clock().today().addDays(-1).toString("dd/MM/yyyy"));
      j.tdbCodigo->setText(p.prod_codigo);
      if (!j.leprodutos()) formulario = QStringLiteral("produto sem registro");
      j.tdbQtde->setText("1");
      j.tdbLote->setText("L1");
      j.Incluir();
      if (j.result() != QDialog::Accepted)
        formulario = QStringLiteral("formulário recusado: ") +
                     (testkit::messages().shown.isEmpty() ? QString() : testkit::messages().shown.last().text);
    };
    TransacaoVenda t(cnnBanco, PerfilVenda::Balcao(), g);
    t.mostraMensagem(false);
    t.depois([&](db::Connection&, const VendaDocumento&, const RastroVenda&, QString& erro) {
      erro = formulario;
      if (!formulario.isEmpty() || pronta.isEmpty()) return formulario.isEmpty();
      QFile(pronta).open(QIODevice::WriteOnly);
      QElapsedTimer relogio;
      relogio.start();
      while (!QFile::exists(segue) && relogio.elapsed() < 240000) QThread::msleep(20);
      return true;
    });
    const ResultadoGravacao r = t.executa(d);
    ASSERT_EQ(r.desfecho, Desfecho::Gravada) << r.mensagem.toStdString();
  }
  cnnBanco.Close();
  Sessao::Reinicia();
}

// The other station of the cancellation race: holds order 1/VESK_ESTACAO_COMPL's row (as a
// slip confirming it does in its number step), and once another station waits goes on to the
// order's stock keys and a write, then commits ("GRAVADA"; "FALHOU" and the error otherwise).
TEST(EstacaoTrabalhador, DISABLED_SeguraPedidoEVaiAoEstoque) {
  const QString conexao = qEnvironmentVariable("VESK_ESTACAO_CONEXAO");
  const QString complemento = qEnvironmentVariable("VESK_ESTACAO_COMPL");
  QFile saida(qEnvironmentVariable("VESK_ESTACAO_SAIDA"));
  ASSERT_FALSE(conexao.isEmpty());
  ASSERT_TRUE(saida.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QTextStream out(&saida);
  const auto raiz = postingtest::AbreEstacao(conexao, complemento, QStringLiteral("caixa") + complemento);
  const ChavePedido chave{1, 1, 1, complemento};
  cnnBanco.BeginTrans();
  try {
    ASSERT_TRUE(TravaPedido(cnnBanco, chave));
    out << "SEGURA\n";
    out.flush();
    QElapsedTimer relogio;
    relogio.start();
    while (!postingtest::OutraEstacaoEspera(cnnBanco) && relogio.elapsed() < 60000) QThread::msleep(20);
    TravasVenda travas;
    travas.pedidoGravado(cnnBanco, chave);
    travas.trava(cnnBanco);
    cnnBanco.Execute("update pedidos set ped_obs = 'CONFERIDO' where ped_numero = 1 and ped_compl = ?", {complemento});
    cnnBanco.CommitTrans();
    out << "GRAVADA\n";
  } catch (const std::exception& e) {
    out << "FALHOU " << e.what() << '\n';
    cnnBanco.RollbackTrans();
  }
  out.flush();
  cnnBanco.Close();
  Sessao::Reinicia();
}

// One station of the delivery race: VESK_ESTACAO_VENDAS batches, starts and returns in turn,
// each over every delivery listed in an order of the station's own; it lists each run number
// it took ("R n") and how many deliveries each batch moved ("M n").
TEST(EstacaoTrabalhador, DISABLED_MoveAsEntregas) {
  const QString conexao = qEnvironmentVariable("VESK_ESTACAO_CONEXAO");
  const QString complemento = qEnvironmentVariable("VESK_ESTACAO_COMPL");
  const int rodadas = qEnvironmentVariableIntValue("VESK_ESTACAO_VENDAS");
  QFile saida(qEnvironmentVariable("VESK_ESTACAO_SAIDA"));
  ASSERT_FALSE(conexao.isEmpty());
  ASSERT_TRUE(saida.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QTextStream out(&saida);
  const auto raiz = postingtest::AbreEstacao(conexao, complemento, QStringLiteral("caixa") + complemento);
  QRandomGenerator aleatorio(quint32(qHash(complemento)));
  for (int i = 0; i < rodadas; ++i) {
    QVector<entregas::LinhaLote> linhas;
    QSqlQuery q = cnnBanco.Run("select emp_codigo, est_codigo, ped_numero, ped_compl, ent_status from entregas");
    while (q.next())
      linhas.push_back({{short(q.value(0).toInt()), short(q.value(1).toInt()), q.value(2).toLongLong(), q.value(3).toString()},
                        q.value(4).toInt()});
    q.finish();
    std::shuffle(linhas.begin(), linhas.end(), aleatorio);
    const bool inicia = i % 2 == 0;
    entregas::DadosInicio inicio;
    if (inicia) {
      inicio.romaneio = entregas::ProximoRomaneio(cnnBanco);
      ASSERT_GT(inicio.romaneio, 0);
      inicio.col_codigo = 1;
      out << "R " << inicio.romaneio << '\n';
    }
    const entregas::ResultadoLote r =
        entregas::ExecutaLote(cnnBanco, linhas, inicia ? entregas::Operacao::Inicio : entregas::Operacao::Retorno,
                              QStringLiteral("caixa") + complemento, QStringLiteral("voltou"), inicio);
    ASSERT_FALSE(r.falhou) << r.erro.toStdString();
    out << "M " << r.movidas << '\n';
    out.flush();
  }
  cnnBanco.Close();
  Sessao::Reinicia();
}

}  // namespace
