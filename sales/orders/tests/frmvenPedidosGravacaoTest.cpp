// The order window's recording and printing through the window: a failure inside the
// recording of an include or an update leaves every table as it was; a walk-in quote prints
// with its three-plan simulation and a stored order with the order design, both rendered to
// PDF; the simulation divides to the cent without an intermediate rounding; an order included
// and altered takes as many round trips to PostgreSQL whatever its lines (counted by the delaying
// proxy at 20 and 200 lines, tests/support/rede/IdasEscala.h); on a large catalogue the
// confirmation, the order shown, the slip picker, the searches and the price look-up read
// their products by their keys.

#include "sales/orders/tests/PedidosTelaFixture.h"

#include "common/Sessao.h"
#include "common/buscas/frmvenBuscaProd.h"
#include "common/buscas/frmvenBuscaServ.h"
#include "common/janelas/frmConsPreProd.h"
#include "common/relatorio/tests/Janelas.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Screen.h"
#include "platform/widgets/ListGrid.h"
#include "printing/ImpPedOrc.h"
#include "sales/dialogos/frmvendasComanda.h"
#include "tests/support/main/PdfText.h"
#include "tests/support/main/PlanoConsulta.h"
#include "tests/support/main/ScriptedModals.h"
#include "tests/support/rede/IdasEscala.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

using pedidostelatest::PedidosTela;
using vendastelatest::C;

class PedidosGravacao : public PedidosTela {
 protected:
  // An order of two lines (or `linhas`, the rest one of P1 each) on the 30/60 condition with
  // its plan computed, the instalments page shown.
  frmvenPedidos* pedidoComPlano(int numero, int linhas = 2) {
    auto* w = abrePedidos();
    digitaOrcamento(w, numero);
    maisLinhas(w, linhas);
    w->optStatus[1]->setChecked(true);
    for (int i = 0; i < w->lstCondicoes->count(); ++i)
      if (w->lstCondicoes->item(i)->data(Qt::UserRole).toInt() == 10) w->lstCondicoes->setCurrentRow(i);
    w->tabDados->setCurrentIndex(2);
    w->cmdCalcPar_Click();
    EXPECT_EQ(w->xaParcelasPedido.UpperBound(1), 2);
    EXPECT_TRUE(testkit::messages().shown.isEmpty()) << testkit::messages().shown.first().text.toStdString();
    return w;
  }
  // Lines of one P1 each typed on the items page up to `linhas`.
  void maisLinhas(frmvenPedidos* w, int linhas) {
    ASSERT_TRUE(pedidostelatest::DigitaLinhasPedido(*w, linhas, [](int) { return QStringLiteral("P1"); }));
  }
  void falhaNasParcelas() {
    if (cnnBanco.engine() == db::Engine::SQLite) {
      cnnBanco.Execute(
          "create trigger pedtela_falha before insert on pedidos_parcelas begin select raise(abort, 'falha de teste'); end");
    } else {
      cnnBanco.Execute("create or replace function pedtela_falha() returns trigger as $$ begin raise exception "
                       "'falha de teste'; end $$ language plpgsql");
      cnnBanco.Execute(
          "create trigger pedtela_falha before insert on pedidos_parcelas for each row execute function pedtela_falha()");
    }
  }
  void SetUp() override {
    PedidosTela::SetUp();
    if (IsSkipped() || HasFailure()) return;
    condicao(10, "30/60", "", "", {30, 60});
    cnnBanco.Execute("update nat_operacao set no_fatura = 1");
  }
};

TEST_P(PedidosGravacao, FalhaNaInclusaoNaoGravaNadaEMantemATela) {
  auto* w = pedidoComPlano(60);
  falhaNasParcelas();
  testkit::messages().answer(1);
  w->Incluir();
  ASSERT_EQ(testkit::messages().shown.size(), 1);
  EXPECT_EQ(testkit::messages().shown[0].style, 16);
  EXPECT_EQ(testkit::messages().shown[0].title, "Inclusão Tabela pedidos");
  EXPECT_TRUE(testkit::messages().shown[0].text.contains("falha de teste"));
  EXPECT_TRUE(tabelas().isEmpty()) << tabelas().join('\n').toStdString();
  // Everything typed stays for a correction and a new include.
  EXPECT_EQ(w->tdbNumPed->valor().trimmed(), "60");
  EXPECT_EQ(w->xaItensPedido.UpperBound(1), 2);
  EXPECT_EQ(w->xaParcelasPedido.UpperBound(1), 2);
}

TEST_P(PedidosGravacao, UmPedidoSemParcelasDigitadasMostraOCalculoEAGravacaoDasParcelas) {
  // A nature that bills nothing: the include asks for no plan, the recording computes it.
  cnnBanco.Execute("update nat_operacao set no_fatura = 0");
  auto* w = abrePedidos();
  digitaOrcamento(w, 61);
  w->optStatus[1]->setChecked(true);
  for (int i = 0; i < w->lstCondicoes->count(); ++i)
    if (w->lstCondicoes->item(i)->data(Qt::UserRole).toInt() == 10) w->lstCondicoes->setCurrentRow(i);
  ASSERT_EQ(w->xaParcelasPedido.UpperBound(1), 0);
  w->tabDados->setCurrentIndex(2);
  QStringList textos;
  const QMetaObject::Connection c =
      QObject::connect(&ui::screen(), &ui::Screen::panelChanged, [&](int, const QString& t) { textos << t; });
  w->Incluir();
  QObject::disconnect(c);
  EXPECT_TRUE(testkit::messages().shown.isEmpty()) << testkit::messages().shown.value(0).text.toStdString();
  const qsizetype calculo = textos.indexOf("Calculando parcelas...");
  EXPECT_GE(calculo, 0) << textos.join(" | ").toStdString();
  EXPECT_GT(textos.indexOf("Incluindo parcelas...", calculo), calculo) << textos.join(" | ").toStdString();
  db::Recordset rs;
  rs.Open("select count(*) from pedidos where ped_numero = 61", cnnBanco, db::Mode::Static);
  EXPECT_EQ(rs.value(0).toInt(), 1);
}

// A nature without complement, stored by the register with a blank or an empty complement,
// that bills nothing: the order is recorded without a typed plan and no title is asked for.
TEST_P(PedidosGravacao, UmaNaturezaSemComplementoQueNaoFaturaNaoPedeParcelas) {
  for (const char* complemento : {" ", ""}) {
    SCOPED_TRACE(std::string("no_comp '") + complemento + "'");
    cnnBanco.Execute("update nat_operacao set no_fatura = 1");
    cnnBanco.Execute("update nat_operacao set no_fatura = 0, no_comp = ? where no_comp in (' ', '')",
                     {QString::fromLatin1(complemento)});
    testkit::messages().reset();
    auto* w = abrePedidos();
    const int numero = complemento[0] ? 62 : 63;
    digitaOrcamento(w, numero);
    w->optStatus[1]->setChecked(true);
    for (int i = 0; i < w->lstCondicoes->count(); ++i)
      if (w->lstCondicoes->item(i)->data(Qt::UserRole).toInt() == 10) w->lstCondicoes->setCurrentRow(i);
    ASSERT_TRUE(w->cmbNatOper->currentText().startsWith("(5102)")) << w->cmbNatOper->currentText().toStdString();
    ASSERT_EQ(w->xaParcelasPedido.UpperBound(1), 0);
    w->tabDados->setCurrentIndex(2);
    w->Incluir();
    EXPECT_TRUE(testkit::messages().shown.isEmpty()) << testkit::messages().shown.value(0).text.toStdString();
    EXPECT_EQ(um(QStringLiteral("select count(*) from pedidos where ped_numero = %1").arg(numero)), "1");
  }
}

TEST_P(PedidosGravacao, FalhaNaAlteracaoDeixaAsTresTabelasComoEstavam) {
  auto* w = pedidoComPlano(61);
  w->Incluir();
  ASSERT_TRUE(testkit::messages().shown.isEmpty()) << testkit::messages().shown.first().text.toStdString();
  ASSERT_EQ(um("select count(*) from pedidos_parcelas"), "2");
  const QStringList antes = tabelas();
  w->tdbNumPed->setTexto("61");
  w->Procurar();
  ASSERT_EQ(w->xaItensPedido.UpperBound(1), 2);
  // One more line and a new plan; the instalments' insert fails.
  w->tabDados->setCurrentIndex(1);
  w->tdbCodigo->setText("P1");
  ASSERT_TRUE(w->leprodutos());
  w->tdbQtde->setDinheiro(C("4"));
  w->Incluir();
  w->tabDados->setCurrentIndex(2);
  w->cmdCalcPar_Click();
  falhaNasParcelas();
  testkit::messages().answerAll();
  w->Atualiza();
  ASSERT_FALSE(testkit::messages().shown.isEmpty());
  EXPECT_EQ(testkit::messages().shown[0].style, 16);
  EXPECT_TRUE(testkit::messages().shown[0].text.contains("falha de teste"));
  EXPECT_EQ(tabelas(), antes);
}

TEST_P(PedidosGravacao, OrcamentoAvulsoComTresPlanosEPedidoImpressosEmPdf) {
  condicao(11, "tres vezes", "", "", {30, 60, 90}, "+", 10);
  condicao(12, "duas vezes", "", "", {30, 60}, "-", 5);
  cnnBanco.Execute("update nat_operacao set no_fatura = 0");
  auto* w = abrePedidos();
  // A walk-in quote of 100,00 dated 01/03/2024.
  w->tdbNumPed->setTexto("70");
  w->ucsCliFor->setNome("CLIENTE BALCAO");
  w->optStatus[0]->setChecked(true);
  w->cmbVendedor->setCurrentIndex(0);
  w->cmbVendedor_Click();
  w->cmbNatOper->setCurrentIndex(0);
  w->tabDados->setCurrentIndex(1);
  w->tdbCodigo->setText("P1");
  ASSERT_TRUE(w->leprodutos());
  w->tdbQtde->setDinheiro(C("40"));
  w->Incluir();
  w->tdbDataPed->setData(QDate(2024, 3, 1));
  w->tabDados->setCurrentIndex(0);
  w->Incluir();
  ASSERT_TRUE(testkit::messages().shown.isEmpty()) << testkit::messages().shown.first().text.toStdString();
  ASSERT_EQ(um("select ped_subtotal, ped_status from pedidos where ped_numero = 70"), "100|0");

  relatoriotest::Janelas janelas;
  QTemporaryDir pasta;
  w->tdbNumPed->setTexto("70");
  testkit::modals().script("frmvenPlanos", [](QWidget& d) { d.findChild<QPushButton*>("cmdContinua")->click(); });
  w->Imprimir();
  EXPECT_EQ(testkit::modals().pending(), 0);
  ASSERT_EQ(janelas.mostradas, 1);
  ASSERT_TRUE(janelas.paginas);
  QStringList plano;
  for (int i = 1; i <= xaImpressaoPedido.UpperBound(1); ++i) {
    QStringList c;
    for (int j = 0; j <= 5; ++j) c << xaImpressaoPedido(i, j).toString();
    plano << c.join('|');
  }
  EXPECT_EQ(plano, (QStringList{
                       "A VISTA|1|01/03/2024|100,00|0,00|100,00",
                       "|||||",
                       "30/60|1|01/03/2024|50,00||",
                       "30/60|2|31/03/2024|50,00|0,00|100,00",
                       "|||||",
                       "TRES VEZES|1|01/03/2024|36,67||",
                       "TRES VEZES|2|31/03/2024|36,67||",
                       "TRES VEZES|3|30/04/2024|36,66|10,00|110,00",
                       "|||||",
                       "DUAS VEZES|1|01/03/2024|47,50||",
                       "DUAS VEZES|2|31/03/2024|47,50|-5,00|95,00",
                       "|||||",
                   }));
  const QStringList orcamento = reporttest::allLines(reporttest::pdfPages(*janelas.paginas, pasta, "orcamento.pdf"));
  EXPECT_EQ(reporttest::linesStarting(orcamento, {"TRES VEZES 3", "DUAS VEZES 2", "A VISTA"}),
            (QStringList{"A VISTA 1 01/03/2024 100,00 0,00 100,00", "TRES VEZES 3 30/04/2024 36,66 10,00 110,00",
                         "DUAS VEZES 2 31/03/2024 47,50 -5,00 95,00"}));
  EXPECT_TRUE(orcamento.join('\n').contains("DIPIRONA 500MG")) << orcamento.join('\n').toStdString();

  // The same turned into an order prints the order design, without the plan chooser.
  cnnBanco.Execute("update pedidos set ped_status = 1 where ped_numero = 70");
  w->Imprimir();
  ASSERT_EQ(janelas.mostradas, 2);
  const QStringList pedido = reporttest::allLines(reporttest::pdfPages(*janelas.paginas, pasta, "pedido.pdf"));
  EXPECT_TRUE(pedido.join('\n').contains("DIPIRONA 500MG")) << pedido.join('\n').toStdString();
  EXPECT_TRUE(reporttest::linesStarting(pedido, {"TRES VEZES"}).isEmpty());
  EXPECT_TRUE(testkit::messages().shown.isEmpty()) << testkit::messages().shown.first().text.toStdString();
}

TEST_P(PedidosGravacao, SimulacaoDivideAoCentavoSemArredondarDuasVezes) {
  cnnBanco.Execute("update cond_pagto set cpr_desabilitado = 'S'");
  condicao(20, "oito", "", "", {1, 2, 3, 4, 5, 6, 7, 8});
  // 0,0999 / 8 = 0,0124875: one cent, not the two a rounding to four places first would give.
  ASSERT_TRUE(ImpPedOrc::SimulaPlanos(C("0,0999"), QDate(2024, 3, 1),
                                      "select * from cond_pagto where emp_codigo = ? and cpr_desabilitado = 'N'", {1}));
  QStringList valores;
  for (int i = 1; i <= 8; ++i) valores << xaImpressaoPedido(i, 3).toString();
  EXPECT_EQ(valores, (QStringList{"0,01", "0,01", "0,01", "0,01", "0,01", "0,01", "0,01", "0,03"}));
  EXPECT_EQ(xaImpressaoPedido(8, 5).toString(), "0,10");
}

// The order confirmed (included with its plan) and the stored order altered (a line more, its
// plan again) through the window, each in as many round trips whatever the order's lines.
TEST_P(PedidosGravacao, AnOrderIncludedOrAlteredTakesTheSameRoundTripsWhateverItsLines) {
  if (cnnBanco.engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "as idas contam-se no PostgreSQL";
  frmvenPedidos* w = nullptr;
  int numero = 800;
  const auto gravado = [&](int linhas) {
    EXPECT_TRUE(testkit::messages().shown.isEmpty()) << testkit::messages().shown.value(0).text.toStdString();
    EXPECT_EQ(um(QStringLiteral("select count(*), count(distinct item_numero) from pedidos_itens where ped_numero = %1")
                     .arg(numero)),
              QStringLiteral("%1|%1").arg(linhas));
    EXPECT_EQ(um(QStringLiteral("select count(*) from pedidos_parcelas where ped_numero = %1").arg(numero)), "2");
  };
  testkit::ConfereEscala(
      "pedido incluído na janela de pedidos", cnnBanco, [&](int n) { w = pedidoComPlano(++numero, n); },
      [&](int n) {
        w->Incluir();
        gravado(n);
      });
  testkit::ConfereEscala(
      "pedido alterado na janela de pedidos", cnnBanco,
      [&](int n) {
        w = pedidoComPlano(++numero, n - 1);
        w->Incluir();
        gravado(n - 1);
        w->tdbNumPed->setTexto(QString::number(numero));
        w->Procurar();
        ASSERT_EQ(w->xaItensPedido.UpperBound(1), n - 1);
        maisLinhas(w, n);
        w->tabDados->setCurrentIndex(2);
        w->cmdCalcPar_Click();
      },
      [&](int n) {
        w->Atualiza();
        gravado(n);
      });
}

// On a catalogue of a pharmacy's size, of the shop's own short codes, the statements that join
// the products on a line's code or read a page of them find each product by its key: the
// trigram index on the code, there for the contains searches, is priced by PostgreSQL's planner
// (while no vacuum has counted its entries) far below what an equality through it costs (the
// posting lists of the codes' common trigrams read whole, milliseconds a product). Each case
// runs a routine through its window on the one catalogue; a trigram index that serves a
// contains search is fine.
TEST_P(PedidosGravacao, OnALargeCatalogueTheProductsOfLinesAndPagesAreReadByTheirKeys) {
  if (cnnBanco.engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "o índice de trigramas é do PostgreSQL";
  const char* const catalogo[] = {
      "insert into produtos (prod_codigo, prod_descr, prod_tipo, prod_unidade, prod_calcpeso, prod_pesoliq, prod_pesobruto) "
      "select i::text, 'PRODUTO ' || i, case when i % 1000 = 0 then 'S' else 'P' end, 'cx', 0, 0.2, 0.25 "
      "from generate_series(1, 20000) i",
      "insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_situacao, dep_codigo, prod_ecf, prod_estatual) "
      "select 1, 1, prod_codigo, 'A', 2, 'F1', 100 from produtos where prod_codigo not in ('P1', 'S1')",
      "insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor, pre_desconto) "
      "select 1, 1, prod_codigo, 1, case when prod_codigo in ('77', '7007') then 25.9 else 3.5 end, 0 from produtos "
      "where prod_codigo not in ('P1', 'S1')",
      // Two tables open at the slip counter.
      "insert into comanda (emp_codigo, est_codigo, com_numero, com_seq, com_status, com_nome, vend_codigo, tab_codigo, "
      "prod_codigo, com_unit, com_qtde, com_total, cf_docto) "
      "select 1, 1, 5 + i % 2, i, 'A', 'MESA 7', 7, 1, (i * 53)::text, 3.5, 1, 3.5, '111.111.111-11' "
      "from generate_series(1, 6) i",
      "analyze produtos, produtos_detalhe, precos, comanda",
      // The searches' active-ingredient column off.
      "insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (6, '138', 'GERAL', 'N')",
  };
  for (const char* sql : catalogo) cnnBanco.Execute(QString::fromUtf8(sql));
  // The slip screen as the searches and the slip picker read their caller: its sale kind, the
  // description and the price typed.
  QWidget balcao;
  balcao.setObjectName("frmvenVendasComanda");
  balcao.setProperty("wTipoVenda", "C");
  auto* descricao = new QLineEdit(&balcao);
  descricao->setObjectName("tdbDescricao");
  auto* preco = new QLineEdit(&balcao);
  preco->setObjectName("tdbPreco");
  auto* servico = new QLineEdit(&balcao);
  servico->setObjectName("tdbSDescricao");
  frmvenPedidos* w = nullptr;
  const auto busca = [&](const char* texto, const char* valor, int linhas, const char* primeiro) {
    descricao->setText(QString::fromUtf8(texto));
    preco->setText(QString::fromUtf8(valor));
    objFormAtivo = &balcao;
    frmvenBuscaProd b;
    ASSERT_EQ(b.grdProdutos->RowCount(), linhas);
    EXPECT_EQ(b.grdProdutos->model()->index(0, 0).data().toString(), primeiro);
  };
  const struct {
    const char* nome;
    std::function<void()> roda;
  } casos[] = {
      {"pedido digitado e confirmado",
       [&] {
         w = abrePedidos();
         pedidostelatest::DigitaCabecalhoPedido(*w, 90, 1, QDate(2026, 3, 10));
         ASSERT_TRUE(pedidostelatest::DigitaLinhasPedido(*w, 20, [](int i) { return QString::number(i * 37); }));
         w->tabDados->setCurrentIndex(2);
         w->cmdCalcPar_Click();
         w->Incluir();
         EXPECT_TRUE(testkit::messages().shown.isEmpty()) << testkit::messages().shown.value(0).text.toStdString();
         EXPECT_EQ(um("select count(*), sum(item_total) from pedidos_itens where ped_numero = 90"), "20|70");
         // The lines' statistics kept, as a shop's server keeps them.
         cnnBanco.Execute("analyze pedidos_itens");
       }},
      {"pedido exibido de novo",
       [&] {
         w->tdbNumPed->setTexto("90");
         w->Procurar();
         ASSERT_EQ(w->xaItensPedido.UpperBound(1), 20);
         EXPECT_EQ(w->xaItensPedido(20, 2).toString(), "PRODUTO 740");
       }},
      {"comandas abertas e orçamentos",
       [&] {
         objFormAtivo = &balcao;
         frmvendasComanda d;
         ASSERT_EQ(d.lista(), frmvendasComanda::Lista::ComandasEOrcamentos);
         EXPECT_EQ(d.grdConsulta->RowCount(), 6);
       }},
      {"busca de produtos por trecho da descrição", [&] { busca("PRODUTO 1", "", 100, "1"); }},
      {"busca de produtos sem texto, uma página do catálogo", [&] { busca("", "", 100, "P1"); }},
      {"busca de produtos na faixa de preço da comanda", [&] { busca("", "25,90", 2, "7007"); }},
      {"busca de serviços",
       [&] {
         objFormAtivo = &balcao;
         frmvenBuscaServ b;
         EXPECT_EQ(b.grdProdutos->RowCount(), 21);
       }},
      {"consulta de preços por valor",
       [&] {
         frmConsPreProd c;
         c.tdbPreco->setValue(26);
         ASSERT_TRUE(QTest::qWaitFor([&] { return !c.buscaPendente(); }, 10000));
         EXPECT_EQ(c.grdVisuLanProd->model()->rowCount(), 2);
       }},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    QList<testkit::Consulta> consultas;
    {
      testkit::Gravador g;
      caso.roda();
      consultas = g.consultas();
    }
    if (HasFatalFailure()) return;
    EXPECT_FALSE(consultas.isEmpty());
    for (const testkit::Consulta& c : consultas) {
      const QStringList plano = testkit::Plano(cnnBanco, c);
      for (int i = 0; i < plano.size(); ++i)
        if (plano[i].contains(QLatin1String("_trgm")) && plano.value(i + 1).contains(QLatin1String(" = ")))
          ADD_FAILURE() << plano.join('\n').toStdString() << "\n  in: " << c.sql.toStdString();
    }
  }
}

VESK_DB_SUITE(PedidosGravacao);

}  // namespace
