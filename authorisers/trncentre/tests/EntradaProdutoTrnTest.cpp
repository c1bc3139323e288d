#include "authorisers/trncentre/EntradaProdutoTrn.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/buscas/frmvenBuscaProd.h"
#include "platform/ui/Messages.h"
#include "platform/widgets/ListGrid.h"
#include "tests/support/kit/Session.h"
#include "tests/support/main/ScriptedModals.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

namespace nv = Novartis;
using Entrada = nv::EntradaProdutoTrn;
using vb::Currency;

const nv::JanelaTrn kJanela{"TRNCENTR", "6059000012345678"};

class TrnEntrada : public testkit::SessionTest {
 protected:
  void SetUp() override {
    testkit::SessionTest::SetUp();
    if (IsSkipped()) return;
    intEmpresa = 1;
    intEstab = 1;
    nv::LimpaEstado();
    cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (6, '138', 'GERAL', 'N')");
    for (int tab : {1, 2})
      cnnBanco.Execute("insert into tab_precos (emp_codigo, tab_codigo, tab_descr, tab_desabilitado) values (1, ?, ?, 'N')",
                       {tab, "TABELA " + QString::number(tab)});
    produto("7891234567890", "LOSARTANA 50MG", {"10,5"}, "7,25");
    produto("7891234567891", "LOSARTANA 100MG", {"20"}, "");
    produto("7899999999999", "DIPIRONA GOTAS", {"5", "6"}, "3");  // two price tables
  }
  void produto(const QString& codigo, const QString& descr, const QStringList& precos, const QString& compra) {
    cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_tipo) values (?, ?, 'P')", {codigo, descr});
    cnnBanco.Execute("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_precompra, prod_situacao, prod_estatual) "
                     "values (1, 1, ?, ?, 'A', 1)",
                     {codigo, compra.isEmpty() ? QVariant() : QVariant::fromValue(Currency::parse(compra))});
    int tab = 0;
    for (const QString& p : precos)
      cnnBanco.Execute("insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor) values (1, 1, ?, ?, ?)",
                       {codigo, ++tab, Currency::parse(p)});
  }
  int conta(const QString& sql, const QVariantList& p = {}) {
    db::Recordset rs;
    EXPECT_TRUE(FuncoesDiv::abretabela(rs, sql, cnnBanco, 1, p));
    return rs.value(0).toInt();
  }
  void preenche(Entrada& e, const char* codigo, const char* qtd, const char* bruto, const char* liquido, const char* porc = "") {
    e.campos = {codigo, "D " + QString(codigo), qtd, bruto, porc, liquido};
  }
};

TEST_P(TrnEntrada, BuscaPorCodigoDescricaoEPelaBusca) {
  Entrada e(Entrada::Destino::Pedido);
  e.aguarde = "ANTES";
  e.campos.descricao = "losartana 50";
  ASSERT_EQ(e.VerificaProduto(), Entrada::Busca::Preenchido);
  EXPECT_EQ(e.campos.codigo, "7891234567890");
  EXPECT_EQ(e.campos.bruto, "10,50");   // the sale price
  EXPECT_EQ(e.campos.liquido, "7,25");  // the purchase price
  EXPECT_TRUE(e.aguarde.isEmpty());

  // a code with a letter: refused before any query
  e.campos = {"78A", "", "", "", "", ""};
  msgs().answer(ui::OK);
  EXPECT_EQ(e.VerificaProduto(), Entrada::Busca::Recusado);
  EXPECT_EQ(msgs().shown.last().text, " O Código de Barras deve ser númerico.\n");
  EXPECT_EQ(msgs().shown.last().title, "Campo Inválido");

  // several rows: the search opens on the entry's description, its choice comes back to
  // the entry whatever window is active, and is read again the other way round
  QWidget outra;
  outra.setObjectName("frmvenVendas");
  objFormAtivo = &outra;
  e.campos = {"", "losartana", "", "", "", ""};
  testkit::modals().script("frmvenBuscaProd", [](QWidget& w) {
    auto& b = static_cast<frmvenBuscaProd&>(w);
    ASSERT_EQ(b.registros()->RecordCount(), 2);
    b.registros()->MoveFirst();
    while (b.registros()->value("codigo").toString() != "7891234567891") b.registros()->MoveNext();
    b.grdProdutos->Sincroniza();
    b.grdProdutos_DblClick();
  });
  ASSERT_EQ(e.VerificaProduto(), Entrada::Busca::Preenchido);
  EXPECT_EQ(e.campos.codigo, "7891234567891");
  EXPECT_EQ(e.campos.descricao, "LOSARTANA 100MG");
  EXPECT_EQ(e.campos.liquido, "20,00");  // the sale price now as net
  EXPECT_EQ(e.campos.bruto, "");         // no purchase price
  EXPECT_FALSE(blnBuscaDireta);
  objFormAtivo = nullptr;

  // a product priced in two tables counts as several
  e.campos = {"7899999999999", "", "", "", "", ""};
  bool aberta = false;
  e.abreBusca = [&](Entrada&) { aberta = true; };
  ASSERT_EQ(e.VerificaProduto(), Entrada::Busca::Preenchido);
  EXPECT_TRUE(aberta);
  e.campos = {"", "NADA DISSO", "", "", "", ""};
  msgs().answer(ui::OK);
  EXPECT_EQ(e.VerificaProduto(), Entrada::Busca::Nenhum);
  EXPECT_EQ(msgs().shown.last().text, "Não foi encontrado nenhum produto contendo essa descrição!");
}

TEST_P(TrnEntrada, PercentualSobreOLiquido) {
  for (auto destino : {Entrada::Destino::Pedido, Entrada::Destino::PreAutorizado}) {
    Entrada e(destino);
    e.campos.liquido = "20,00";
    e.campos.porc = "10";
    ASSERT_TRUE(e.AplicaPercentual(false));
    EXPECT_EQ(e.campos.liquido, "22,00");
    ASSERT_TRUE(e.AplicaPercentual(true));
    EXPECT_EQ(e.campos.liquido, "24,20");
    e.campos = {"", "", "", "", "-10", "20,00"};
    EXPECT_EQ(e.AplicaPercentual(true), destino == Entrada::Destino::PreAutorizado);
    e.campos.liquido = "20,00";
    ASSERT_TRUE(e.AplicaPercentual(false));
    EXPECT_EQ(e.campos.liquido, "18,00");
  }
}

TEST_P(TrnEntrada, PedidoSomaLimitaADozeETotaliza) {
  Entrada e(Entrada::Destino::Pedido);
  preenche(e, "1", "2", "10,00", "8,00", "5");
  EXPECT_FALSE(e.InsertProdutos({"", kJanela.cartao}));
  EXPECT_EQ(e.aguarde, "Para inserir produtos é necessário eligibiliade.");
  ASSERT_TRUE(e.InsertProdutos(kJanela));
  EXPECT_TRUE(e.campos.codigo.isEmpty());
  preenche(e, "1", "3", "11,00", "9,00", "");
  ASSERT_TRUE(e.InsertProdutos(kJanela));
  EXPECT_EQ(conta("select qtd from novartis_medicamentos where prod_codigo = '1'"), 5);
  preenche(e, "2", "1", "20,00", "15,00");
  ASSERT_TRUE(e.InsertProdutos(kJanela));
  const auto t = e.TotaisPedido();
  ASSERT_TRUE(t);
  EXPECT_EQ(t->bruto, Currency::parse("75"));
  EXPECT_EQ(t->liquido, Currency::parse("60"));
  // zero quantity: accepted by the add, refused by Enter on the net price
  preenche(e, "3", "0", "1,00", "1,00");
  EXPECT_FALSE(e.EnterLiquido(kJanela));
  EXPECT_EQ(e.aguarde, "Digite a quantidade de produtos.");
  preenche(e, "3", "1", "1,00", "0,00");
  EXPECT_FALSE(e.EnterLiquido(kJanela));
  EXPECT_EQ(e.aguarde, "Digite o valor Bruto.");
  preenche(e, "3", "0", "1,00", "1,00");
  ASSERT_TRUE(e.InsertProdutos(kJanela));
  for (int i = 4; i <= 12; ++i) {
    preenche(e, qPrintable(QString::number(i)), "1", "1", "1");
    ASSERT_TRUE(e.InsertProdutos(kJanela));
  }
  preenche(e, "1", "1", "1", "1");  // more of a listed one is refused too
  EXPECT_FALSE(e.InsertProdutos(kJanela));
  EXPECT_EQ(e.aguarde, "Não ultrapasse doze produtos");
  // another station's list is its own
  strEstacao = "ESTACAO2";
  preenche(e, "1", "1", "1", "1");
  EXPECT_TRUE(e.InsertProdutos(kJanela));
  EXPECT_EQ(conta("select count(*) from novartis_medicamentos where estacao = 'ESTACAO2'"), 1);
  EXPECT_TRUE(msgs().shown.isEmpty());
}

TEST_P(TrnEntrada, AdicaoAoPreAutorizado) {
  nv::estado().varTrnNsuAdm = "000000012345";
  cnnBanco.Execute("insert into novartis_pre (prod_codigo, qtd, stt_venda, nsu_adm, estacao) values ('1', 2, 'PRE', '000000012345', ?)",
                   {strEstacao});
  Entrada e(Entrada::Destino::PreAutorizado);
  preenche(e, "1", "0", "1", "1");
  EXPECT_FALSE(e.InsertProdutos(kJanela));
  EXPECT_EQ(e.aguarde, "É necessário digitar todos os campos referente ao produto.");
  preenche(e, "1", "3", "12,00", "10,00");
  ASSERT_TRUE(e.InsertProdutos(kJanela));
  preenche(e, "9", "1", "5,00", "4,00");
  ASSERT_TRUE(e.InsertProdutos(kJanela));
  db::Recordset rs;
  ASSERT_TRUE(FuncoesDiv::abretabela(rs, "select prod_codigo, qtd, stt_venda, nsu_adm, stt_prod_descr, n_cartao_cli from novartis_pre "
                                         "order by id", cnnBanco, 1));
  ASSERT_EQ(rs.RecordCount(), 2);
  EXPECT_EQ(rs.value(1).toInt(), 5);
  EXPECT_EQ(rs.value(2).toString(), "PRE");  // keeps its state
  rs.MoveNext();
  EXPECT_EQ(rs.value(2).toString(), "NV");
  EXPECT_EQ(rs.value(3).toString(), "000000012345");
  EXPECT_EQ(rs.value(4).toString(), "NOVO Medicamento");
  EXPECT_EQ(rs.value(5).toString(), kJanela.cartao);
}

VESK_DB_SUITE(TrnEntrada);

}  // namespace
