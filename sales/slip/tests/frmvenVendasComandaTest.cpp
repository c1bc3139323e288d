// The order-slip sale screen: opening through the dispatcher, the load's refusals (the
// configuration errors among them), cashier mode, the close question and the calculator's
// total, the product entry by keys (code, repeated and returned products, weighed-goods
// label, controlled batch, stock warning, ceiling), the grid edits and totals, the key map,
// and the look.

#include "authorisers/ChaveWeb.h"
#include "sales/slip/tests/ComandaFixture.h"
#include "sales/tests/GradeNaTela.h"
#include "tests/support/main/PlanoConsulta.h"

#include "common/Sessao.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/Settings.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"
#include "sales/ExecutaBotaoVendas.h"
#include "sales/ProgramaVendas.h"
#include "sales/slip/RegrasComanda.h"
#include "sales/slip/frmConfTela.h"
#include "sales/slip/frmvenHelp.h"
#include "common/relatorio/xaLista.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QPlainTextEdit>
#include <QHeaderView>
#include <QScreen>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using namespace Comanda;

namespace comandatest {

TEST_P(ComandaTela, OpensThroughTheDispatcherInEachMode) {
  Vendas::RegistraFormularios();
  parametro(6, "32", "2");
  parametro(6, "421", "41");
  exec("insert into log_atualizacao (data, atualizou_conveniadas, atualizou_regras) values ('2026-03-10', 'S', 'S')");
  for (const char* tool : {"btnVenComCF", "btnVenTransProd"}) {
    SCOPED_TRACE(tool);
    QString titulo, modo, serie, nf;
    testkit::modals().script("frmvenVendasComanda", [&](QWidget& w) {
      auto& c = static_cast<frmvenVendasComanda&>(w);
      c.Form_Activate();
      titulo = c.windowTitle();
      modo = c.property("Cupom_NF").toString();
      serie = c.tdbSerieNF->text();
      nf = c.tdbNF->valor();
      testkit::messages().answer(ui::Yes);  // the close question
      c.close();
    });
    ExecutaBotaoVendas(QString::fromLatin1(tool));
    if (QString(tool) == "btnVenComCF") {
      EXPECT_EQ(modo, "C");
      EXPECT_EQ(titulo, "Venda - Cupom Fiscal -> Venda - Cupom Fiscal");
      EXPECT_EQ(serie, "");
    } else {
      EXPECT_EQ(modo, "T");
      EXPECT_EQ(titulo, "Venda - Transferência -> Venda - Transferência");
      EXPECT_EQ(serie, "2");
      EXPECT_EQ(nf, "42");
    }
  }
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_EQ(msgs().shown[0].text, "Deseja realmente encerrar a tela de vendas?");
}

TEST_P(ComandaTela, TheLoadRefusesEmptyRegistersAndValuesWithoutTheirSeparator) {
  struct Caso {
    const char* nome;
    const char* prepara;
    const char* desfaz;
    const char* contem;
  };
  const Caso casos[] = {
      {"no seller", "update colaboradores set col_desabilitado = 'S'", "update colaboradores set col_desabilitado = 'N'",
       "Não há nenhum vendedor cadastrado para essa empresa!"},
      {"no price table", "update tab_precos set tab_desabilitado = 'S'", "update tab_precos set tab_desabilitado = 'N'",
       "Não há nenhuma tabela de preços cadastrada para essa empresa!"},
      {"instalment kind without ;", "update parametros set par_descricao = 'Cartão' where par_posicao = '16'",
       "update parametros set par_descricao = 'Cartão;3' where par_posicao = '16'", "6/\"16\""},
      {"nature of operation without ;", "update parametros set par_descricao = '5102' where par_posicao = '73'",
       "update parametros set par_descricao = '5102;1' where par_posicao = '73'", "6/\"73\""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    exec(c.prepara);
    msgs().reset();
    msgs().answer(ui::OK);
    auto* w = abre();
    EXPECT_TRUE(w->Recusada());
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_TRUE(msgs().shown[0].text.contains(QString::fromUtf8(c.contem))) << msgs().shown[0].text.toStdString();
    // The refusal closes without the close question.
    EXPECT_TRUE(w->close());
    EXPECT_EQ(msgs().shown.size(), 1);
    exec(c.desfaz);
    strResposta.clear();
  }
  EXPECT_FALSE(abre()->Recusada());
}

TEST_P(ComandaTela, CashierModeNeedsTodaysOpenDrawer) {
  struct Caso {
    QStringList datas;  // the user's open drawers
    bool caixa;
    bool aviso;  // the drawer left open on another day is named as the screen opens
  };
  // Today's drawer beside yesterday's, whichever the engine gives first, is today's.
  for (const Caso& c : {Caso{{}, false, false}, {{"2026-03-09"}, false, true}, {{"2026-03-10"}, true, false},
                        {{"2026-03-09", "2026-03-10"}, true, false}, {{"2026-03-10 00:00:00", "2026-03-08"}, true, false}}) {
    SCOPED_TRACE(c.datas.join(' ').toStdString());
    exec("delete from caixas_status");
    for (const QString& d : c.datas)
      cnnBanco.Execute("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status) values (1, 'ANA', ?, 'A')", {d});
    msgs().reset();
    msgs().answerAll();
    auto* w = abre();
    EXPECT_EQ(w->venda.wCaixaAberto, c.caixa);
    EXPECT_EQ(!w->frmEspecie->isHidden(), c.caixa);
    EXPECT_EQ(!w->cmdLocComanda->isHidden(), c.caixa);
    EXPECT_EQ(!w->cmdLocOrcPed->isHidden(), c.caixa);
    EXPECT_EQ(!w->optOrcamento->isHidden(), !c.caixa);
    EXPECT_EQ(w->venda.wNatOperPDV, "5102");
    EXPECT_EQ(w->venda.wComplNatOperPDV, "1");
    EXPECT_EQ(w->venda.xaTiposParcela.Count(1), 4);
    EXPECT_EQ(w->cmbTabela->currentData().toInt(), 1);  // 6/"74"
    EXPECT_EQ(w->cmbEspecie->count(), 1);
    QList<int> mostradas;
    for (int i = 0; i <= kUltimaColunaItens; ++i)
      if (!w->grdItens->isColumnHidden(i)) mostradas << i;
    EXPECT_EQ(mostradas, QList<int>({0, 1, 2, 3, 4, 6, 7, 8, 25, 26}));
    ASSERT_EQ(msgs().shown.size(), c.aviso ? 1 : 0);
    if (c.aviso) {
      EXPECT_TRUE(msgs().shown[0].text.startsWith("O caixa de 09/03/2026 do usuário ANA continua aberto e o caixa de hoje "
                                                   "(10/03/2026) não foi aberto"))
          << msgs().shown[0].text.toStdString();
      EXPECT_EQ(msgs().shown[0].title, "Caixa");
    }
  }
}

TEST_P(ComandaTela, TheWebKeyComesFromTheInstallationUnlessTheUserHasOne) {
  settings::IniFile::write(root->file("instalacao.ini"), "Seguranca", "ChaveWeb", "QUIRDOBLENSAPVX");
  EXPECT_EQ(abre()->venda.wChaveWeb, "QUIRDOBLENSAPVX");
  settings::SaveSetting("Rezeza", "frmConsultaCartaoAssoc", "ChaveWeb", "OUTRA");
  EXPECT_EQ(abre()->venda.wChaveWeb, "OUTRA");
  // A key the card window stored protected reaches the sale in the clear.
  ChaveWeb::Grava("PROTEGIDA");
  EXPECT_EQ(abre()->venda.wChaveWeb, "PROTEGIDA");
}

TEST_P(ComandaTela, ClosingAsksAndWritesTheCalculatorTotalBack) {
  auto* w = abre();
  settings::SaveSetting("CalcTrevalo", "frmCalculoTotal", "1", "99");
  msgs().answer(ui::No);
  EXPECT_FALSE(w->close());
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].style, 36);
  EXPECT_EQ(msgs().shown[0].title, "Pedido");
  EXPECT_EQ(settings::GetSetting("CalcTrevalo", "frmCalculoTotal", "1"), "99");
  msgs().answer(ui::Yes);
  EXPECT_TRUE(w->close());
  EXPECT_EQ(settings::GetSetting("CalcTrevalo", "frmCalculoTotal", "1"), "0");
}

TEST_P(ComandaTela, TypingACodeEntersALineWithItsRules) {
  auto* w = abre();
  w->show();
  digita(w, "p1");
  ASSERT_EQ(w->venda.Linhas(), 1);
  EXPECT_EQ(celula(w, 1, ItItem), "1");
  EXPECT_EQ(celula(w, 1, ItCodigo), "P1");
  EXPECT_EQ(celula(w, 1, ItDescricao), "DIPIRONA 500MG");
  EXPECT_EQ(celula(w, 1, ItUnitario), "2,50");
  EXPECT_EQ(celula(w, 1, ItQtde), "1,000");
  EXPECT_EQ(celula(w, 1, ItUnidade), "cx");
  EXPECT_EQ(celula(w, 1, ItEcf), "F1");
  EXPECT_EQ(celula(w, 1, ItAjustePerc), "0,00");
  EXPECT_EQ(celula(w, 1, ItTotal), "2,50");
  EXPECT_EQ(celula(w, 1, ItReceita), "N");
  EXPECT_EQ(celula(w, 1, ItVendedor), "");
  EXPECT_EQ(w->venda.XAItens(1, ItDevolvido).toInt(), 0);
  EXPECT_EQ(w->tdbSubtotal->valorOuZero(), Cc("2,5"));
  EXPECT_EQ(w->tdbTotal->valorOuZero(), Cc("2,5"));
  EXPECT_EQ(w->grdItens->rodape(ItTotal), "2,50");
  EXPECT_TRUE(w->tdbDescricao->text().isEmpty());
  w->totalCalculadora.aguarda();  // the running total is written off the screen's thread
  EXPECT_EQ(settings::GetSetting("CalcTrevalo", "frmCalculoTotal", "1"), "2,5");

  // The same product again joins its line; returned (F10), it takes a line of its own.
  digita(w, "P1");
  EXPECT_EQ(w->venda.Linhas(), 1);
  EXPECT_EQ(celula(w, 1, ItQtde), "2,000");
  EXPECT_EQ(RegrasVenda::Num(w->venda.XAItens(1, ItTotal)), Cc("5"));
  shelltest::tecla(w->tdbDescricao, Qt::Key_F10);
  EXPECT_TRUE(w->chkDevolvido->isChecked());
  digita(w, "P1");
  ASSERT_EQ(w->venda.Linhas(), 2);
  EXPECT_EQ(w->venda.XAItens(2, ItDevolvido).toInt(), 1);
  EXPECT_EQ(w->tdbTotDev->valorOuZero(), Cc("2,5"));
  EXPECT_EQ(w->tdbTotal->valorOuZero(), Cc("2,5"));
  // A sold entry joins the sold line, not the returned one.
  shelltest::tecla(w->tdbDescricao, Qt::Key_F10);
  digita(w, "P1");
  EXPECT_EQ(celula(w, 1, ItQtde), "3,000");
  EXPECT_EQ(celula(w, 2, ItQtde), "1,000");
  EXPECT_TRUE(msgs().shown.isEmpty());

  parametro(6, "96", "S");
  digita(w, "P1");
  EXPECT_EQ(w->venda.Linhas(), 3);
}

TEST_P(ComandaTela, PromotionTaxRowOfTheCustomersStateAndCommission) {
  exec("insert into clifor (cf_docto, cf_nome, cf_uf, cf_enquadra, cf_status) values ('111.444.777-35', 'JOAO', 'PE', 1, 4)");
  exec("insert into impostos (emp_codigo, est_codigo, prod_codigo, imp_uf, imp_icms, imp_redicms, imp_sittrib, imp_icms_2, "
       "imp_redicms_2, imp_sittrib2, imp_aipi, imp_vipi, imp_clasfiscal) values (1, 1, 'P1', 'PE', 17, 0, '000', 12, 10, "
       "'020', 5, 1, '3004')");
  exec("update precos set pre_promocao = 2, pre_ini_prom = '2026-03-01', pre_fim_prom = '2026-03-10' where prod_codigo = 'P1'");
  exec("insert into comissoes (emp_codigo, col_codigo, dep_codigo, tab_codigo, cpr_num, com_porc) values (1, 7, 2, 1, 1, 3.5)");
  auto* w = abre();
  w->show();
  digita(w, "P1");  // no customer: no tax row; no seller: no commission
  ASSERT_EQ(w->venda.Linhas(), 1);
  EXPECT_EQ(celula(w, 1, ItUnitario), "2,00");  // the promotion's last day
  EXPECT_EQ(celula(w, 1, ItAliqIcms), "0,00");
  EXPECT_EQ(celula(w, 1, ItComissao), "0,00");
  w->tdbDoctoClien->setText("111.444.777-35");
  w->cmbVendedor->setCurrentIndex(0);
  parametro(6, "96", "S");
  w->tdbQtde->setDinheiro(Cc("10"));
  digita(w, "P1");
  ASSERT_EQ(w->venda.Linhas(), 2);
  EXPECT_EQ(celula(w, 2, ItAliqIcms), "12,00");  // cf_enquadra 1 takes the second rates
  EXPECT_EQ(celula(w, 2, ItRedIcms), "10,00");
  EXPECT_EQ(celula(w, 2, ItSitTrib), "020");
  EXPECT_EQ(celula(w, 2, ItClasFisc), "3004");
  EXPECT_EQ(celula(w, 2, ItBaseIcms), "18,00");
  EXPECT_EQ(celula(w, 2, ItValorIcms), "2,16");
  EXPECT_EQ(celula(w, 2, ItComissao), "3,50");
  EXPECT_EQ(celula(w, 2, ItVendedor), "7");
  relogio->set(QDateTime(QDate(2026, 3, 11), QTime(9, 0)));
  w->Limpar();
  digita(w, "P1");
  EXPECT_EQ(celula(w, 1, ItUnitario), "2,50");
}

// The engine's plans of the item entry, from the key to the line shown, by code and by a
// description that one product holds: the catalogue, its prices and stock, and the sales read
// by the product, not whole; the description's look-up of two rows stops at them instead of
// listing every product that holds the text.
TEST_P(ComandaTela, TheItemEntryReadsByTheProduct) {
  auto* w = abre();
  w->show();
  for (const char* texto : {"P1", "QUEIJO"}) {
    SCOPED_TRACE(texto);
    const int antes = w->venda.Linhas();
    QList<testkit::Consulta> consultas;
    {
      testkit::Gravador g;
      digita(w, QString::fromUtf8(texto));
      consultas = g.consultas();
    }
    EXPECT_EQ(w->venda.Linhas(), antes + 1);
    const QStringList tabelas = testkit::TabelasGrandes()
                                << QStringLiteral("produtos") << QStringLiteral("produtos_detalhe") << QStringLiteral("precos");
    for (const testkit::Consulta& c : consultas) {
      for (const QString& achado : testkit::FullScans(cnnBanco, c, tabelas))
        ADD_FAILURE() << achado.toStdString() << "\n  in: " << c.sql.toStdString();
      for (const QString& achado : testkit::LidasAntesDoLimite(
               cnnBanco, c, {QStringLiteral("produtos"), QStringLiteral("produtos_detalhe"), QStringLiteral("produtos_trigramas")}))
        ADD_FAILURE() << achado.toStdString() << "\n  in: " << c.sql.toStdString();
    }
  }
  EXPECT_TRUE(msgs().shown.isEmpty());
}

// A code typed under the agreement of the last card read: one that lists its products sells
// only those, refusing the others before their line forms; one that lists none sells any.
TEST_P(ComandaTela, ACodeTypedUnderAnAgreementIsSoldOnlyWhenTheAgreementSellsIt) {
  cnnBanco.Execute("insert into conveniadas (con_codigo, con_nome, con_regras) values (5, 'CONVÊNIO COM REGRAS', 'S')");
  cnnBanco.Execute("insert into conveniadas (con_codigo, con_nome, con_regras) values (6, 'CONVÊNIO LIVRE', 'N')");
  const struct {
    int convenio;
    bool listado;
    bool vende;
  } casos[] = {{5, false, false}, {5, true, true}, {6, false, true}, {0, false, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.convenio);
    SCOPED_TRACE(c.listado);
    msgs().reset();
    cnnBanco.Execute("delete from produtos_regras_convenio");
    if (c.listado)
      cnnBanco.Execute("insert into produtos_regras_convenio (con_codigo, prod_codigo) values (?, '0123')", {c.convenio});
    intConvenioComunix = c.convenio;
    auto* w = abre();
    w->show();
    if (!c.vende) msgs().answer(1);
    digita(w, "0123");
    EXPECT_EQ(w->venda.Linhas(), c.vende ? 1 : 0);
    if (c.vende) {
      EXPECT_TRUE(msgs().shown.isEmpty());
    } else {
      ASSERT_EQ(msgs().shown.size(), 1);
      EXPECT_EQ(msgs().shown[0].text, "Esse produto não pode ser vendido para esse convênio!");
    }
    w->hide();
  }
  intConvenioComunix = 0;
}

// The same product scanned twice: one line of two, its amounts in the grid as money.
TEST_P(ComandaTela, TheSameProductScannedTwiceShowsItsAmountsAsMoney) {
  auto* w = abre();
  w->show();
  digita(w, "P1");
  digita(w, "P1");
  ASSERT_GE(w->venda.Linhas(), 1);
  auto* modelo = w->grdItens->model();
  for (int l = 0; l < modelo->rowCount(); ++l)
    for (int c : {ItUnitario, ItSubtotal, ItAjusteValor, ItTotal}) {
      const QString texto = modelo->data(modelo->index(l, c)).toString();
      EXPECT_TRUE(QRegularExpression(QStringLiteral("^-?[0-9]{1,3}(\\.[0-9]{3})*,[0-9]{2}$")).match(texto).hasMatch())
          << "row " << l << " column " << c << ": " << texto.toStdString();
    }
}

TEST_P(ComandaTela, DescriptionSearchAndItsMessage) {
  auto* w = abre();
  w->show();
  digita(w, "DIPIRONA");  // one product: entered
  ASSERT_EQ(w->venda.Linhas(), 1);
  EXPECT_EQ(celula(w, 1, ItCodigo), "P1");
  msgs().answer(ui::OK);
  digita(w, "NADA DISSO");
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Não foi encontrado nenhum produto contendo essa descrição!");
  EXPECT_EQ(msgs().shown[0].title, "Pesquisa");
  digita(w, "   ");  // nothing at all
  EXPECT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(w->venda.Linhas(), 1);
}

TEST_P(ComandaTela, AWeighedGoodsLabelGivesTheQuantity) {
  parametro(6, "94", "S");
  auto* w = abre();
  w->show();
  digita(w, "2012340015007");
  ASSERT_EQ(w->venda.Linhas(), 1);
  EXPECT_EQ(celula(w, 1, ItCodigo), "0123");
  EXPECT_EQ(celula(w, 1, ItQtde), "3,000");
  EXPECT_EQ(celula(w, 1, ItTotal), "15,00");
  EXPECT_EQ(w->tdbQtde->valorOuZero(), Cc("1"));
}

// A product priced by weight with no weight of its pieces registered: a typed code is told,
// naming it, and forms no line; a weighed-goods label, whose quantity is the weight, sells it.
TEST_P(ComandaTela, AProductPricedByWeightWithoutItsWeightIsToldUnlessALabelWeighedIt) {
  parametro(6, "94", "S");
  exec("update produtos set prod_calcpeso = 1, prod_pesoliq = 0, prod_pesobruto = 0 where prod_codigo = '0123'");
  auto* w = abre();
  w->show();
  msgs().answer(ui::OK);
  digita(w, "0123");
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text,
            "O produto 0123 - QUEIJO PRATO é vendido pelo peso e não tem peso cadastrado: cadastre o peso do produto "
            "para vendê-lo.");
  EXPECT_EQ(w->venda.Linhas(), 0);
  digita(w, "2012340015007");
  ASSERT_EQ(w->venda.Linhas(), 1);
  EXPECT_EQ(celula(w, 1, ItQtde), "3,000");
  EXPECT_EQ(celula(w, 1, ItTotal), "15,00");
  EXPECT_EQ(msgs().shown.size(), 1);
}

TEST_P(ComandaTela, AControlledProductAsksItsBatch) {
  auto* w = abre();
  w->show();
  struct Caso {
    const char* lote;
    const char* mensagem;
  };
  for (const Caso& c : {Caso{"", "O lote não pode estar em braco!"},
                        {"123456789012345678901", "O lote deve conter no máximo 20 caracteres!"},
                        {"12345678901234567890", nullptr}}) {
    msgs().reset();
    msgs().type(QString::fromLatin1(c.lote));
    if (c.mensagem) msgs().answer(ui::OK);
    digita(w, "C1");
    ASSERT_EQ(msgs().inputs.size(), 1);
    EXPECT_EQ(msgs().inputs[0].text, "Digite o lote do Produto");
    if (c.mensagem) {
      ASSERT_EQ(msgs().shown.size(), 1);
      EXPECT_EQ(msgs().shown[0].text, QString::fromUtf8(c.mensagem));
      EXPECT_EQ(msgs().shown[0].style, 16);
      EXPECT_EQ(w->venda.Linhas(), 0);
    }
  }
  ASSERT_EQ(w->venda.Linhas(), 1);
  EXPECT_EQ(celula(w, 1, ItLote), "12345678901234567890");
  digita(w, "P1");
  EXPECT_EQ(celula(w, 2, ItLote), "");
}

TEST_P(ComandaTela, StockWarningAndCeilingRefusal) {
  parametro(6, "115", "S");
  exec("update produtos_detalhe set prod_estatual = 1 where prod_codigo = 'P1'");
  auto* w = abre();
  w->show();
  digita(w, "P1");
  EXPECT_TRUE(msgs().shown.isEmpty());  // stock 1, no line yet
  msgs().answer(ui::OK);
  digita(w, "P1");
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Produto P1 abaixo do estoque!\n\rQuantidade de estoque atual é.: 1");
  EXPECT_EQ(msgs().shown[0].title, "Inclusão Tabela pedidos");
  EXPECT_EQ(celula(w, 1, ItQtde), "2,000");

  // The product's own ceiling (pre_desconto 10): -10 passes, -10.01 is refused.
  parametro(6, "115", "N");
  w->tdbDescontogeral->setDinheiro(Cc("-10"));
  digita(w, "P1");
  EXPECT_EQ(celula(w, 1, ItQtde), "3,000");
  EXPECT_EQ(celula(w, 1, ItAjustePerc), "-10,00");
  msgs().reset();
  msgs().answer(ui::OK);
  w->tdbDescontogeral->setDinheiro(Cc("-10,01"));
  digita(w, "P1");
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Valor do desconto acima do percentual permitido!");
  EXPECT_EQ(celula(w, 1, ItQtde), "3,000");
}

TEST_P(ComandaTela, DepartmentRestrictionAndAgreementFixedDiscount) {
  parametro(6, "121", "S");
  parametro(6, "122", "1");
  auto* w = abre();
  w->show();
  w->tdbDescontogeral->setDinheiro(Cc("-5"));
  msgs().answer(ui::OK);
  digita(w, "P1");  // department 2
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "O departamento a que pertence esse produto não permite descontos.");
  EXPECT_FALSE(w->cmdCalcula->isVisibleTo(w));
  EXPECT_EQ(celula(w, 1, ItAjustePerc), "0,00");

  intConvenioComunix = 390;
  parametro(6, "121", "N");
  msgs().reset();
  w->tdbDescontogeral->setDinheiro(Cc("-5"));
  exec("delete from produtos_detalhe where prod_codigo = 'C1'");
  produto("D2", "soro", 2, "N", 10);
  preco("D2", "10,00", "0");
  digita(w, "D2");
  EXPECT_EQ(celula(w, 2, ItAjustePerc), "-20,00");
  EXPECT_EQ(celula(w, 2, ItTotal), "8,00");
  EXPECT_EQ(celula(w, 2, ItReceita), "N");
  // The card's prescription answers mark each new line.
  parametro(6, "96", "S");
  blnCartaoComunixAtivo = true;
  msgs().answer(ui::Yes);
  digita(w, "D2");
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "O Medicamento D2 - SORO possui RECEITA? ");
  EXPECT_EQ(msgs().shown[0].title, "Venda convênio");
  EXPECT_EQ(celula(w, 3, ItReceita), "S");
  blnCartaoComunixAtivo = false;
  blnTodosComReceitaComunix = true;
  digita(w, "D2");
  EXPECT_EQ(celula(w, 4, ItReceita), "S");
  blnTodosComReceitaComunix = false;
  intConvenioComunix = 0;
}

TEST_P(ComandaTela, TransferModePricesByLastCostAndTheProgrammeByThePatientsShare) {
  exec("update produtos_detalhe set prod_ultcusme = 1.75 where prod_codigo = 'P1'");
  auto* w = abre();
  w->show();
  w->setProperty("Cupom_NF", "T");
  digita(w, "P1");
  ASSERT_EQ(w->venda.Linhas(), 1);
  EXPECT_EQ(celula(w, 1, ItUnitario), "1,75");
  msgs().answer(ui::OK);
  digita(w, "0123");  // no last cost: refused
  EXPECT_EQ(w->venda.Linhas(), 1);
  EXPECT_EQ(msgs().shown.last().text, "Produto sem o último custo cadastrado.");

  w->setProperty("Cupom_NF", "C");
  w->venda.blnVendaFarmaciaPopular = true;
  // Another station's confirmation of the same product is not this sale's.
  cnnBanco.Execute("insert into spool_farmaciapopularconfirma (prod_codigo, valor_parc_paciente, estacao) values ('0123', 0.4, ?)",
                   {Sessao::EstacaoRelatorioDe("OUTRA", 30)});
  cnnBanco.Execute("insert into spool_farmaciapopularconfirma (prod_codigo, valor_parc_paciente, estacao) values ('0123', 0.9, ?)",
                   {Sessao::EstacaoRelatorio(30)});
  parametro(6, "96", "S");
  digita(w, "0123");
  ASSERT_EQ(w->venda.Linhas(), 2);
  EXPECT_EQ(celula(w, 2, ItUnitario), "0,90");
  EXPECT_EQ(celula(w, 2, ItSubtotal), "0,90");
  EXPECT_EQ(celula(w, 2, ItTotal), "0,90");
}

TEST_P(ComandaTela, GridEditsRecomputeAndCheck) {
  parametro(6, "84", "10");
  auto* w = abre();
  w->show();
  digita(w, "0123");
  struct Caso {
    int coluna;
    const char* valor;
    bool aceita;
    const char* mensagem;
  };
  for (const Caso& c : {Caso{ItAjustePerc, "-10,00", true, nullptr},
                        {ItAjustePerc, "-10,01", false, "Valor do desconto acima do percentual permitido!"},
                        {ItQtde, "0", true, "Quantidade não pode ser zero!"},
                        {ItQtde, "abc", true, "Valor inválido!"},
                        {ItQtde, "2", true, nullptr}}) {
    SCOPED_TRACE(std::to_string(c.coluna) + " " + c.valor);
    msgs().reset();
    if (c.mensagem) msgs().answer(ui::OK);
    QVariant v = QString::fromLatin1(c.valor);
    bool cancela = false;
    w->grdItens_BeforeColUpdate(1, c.coluna, v, cancela);
    EXPECT_EQ(!cancela, c.aceita);
    if (c.mensagem) {
      ASSERT_EQ(msgs().shown.size(), 1);
      EXPECT_EQ(msgs().shown[0].text, QString::fromUtf8(c.mensagem));
    }
    if (!cancela) {
      w->venda.XAItens(1, c.coluna) = v;
      w->grdItens->setLinha(1);
      w->grdItens_AfterColUpdate(c.coluna);
    }
  }
  EXPECT_EQ(celula(w, 1, ItQtde), "2,000");
  EXPECT_EQ(celula(w, 1, ItSubtotal), "10,00");
  EXPECT_EQ(celula(w, 1, ItAjusteValor), "-1,00");
  EXPECT_EQ(w->tdbTotal->valorOuZero(), Cc("9"));
  EXPECT_EQ(w->tdbEconomia->valorOuZero(), Cc("1"));
  EXPECT_TRUE(w->lblEconomia->isVisibleTo(w));

  // Typed in the grid itself: the cell passes the same checks and the line follows.
  QAbstractItemModel* m = w->grdItens->model();
  EXPECT_TRUE(m->setData(m->index(0, ItAjustePerc), "-5"));
  EXPECT_EQ(celula(w, 1, ItAjustePerc), "-5,00");
  EXPECT_EQ(celula(w, 1, ItTotal), "9,50");
  msgs().answer(ui::OK);
  m->setData(m->index(0, ItAjustePerc), "-20");
  EXPECT_EQ(msgs().shown.last().text, "Valor do desconto acima do percentual permitido!");
  EXPECT_EQ(celula(w, 1, ItAjustePerc), "-5,00");
  m->setData(m->index(0, ItAjustePerc), "-10");
  EXPECT_EQ(celula(w, 1, ItTotal), "9,00");

  // A general adjustment lasts until the lines change.
  w->tdbAjuste->setDinheiro(Cc("-2"));
  EXPECT_EQ(w->tdbTotal->valorOuZero(), Cc("7"));
  digita(w, "0123");
  EXPECT_TRUE(w->tdbAjuste->valorOuZero().isZero());
  EXPECT_EQ(w->tdbTotal->valorOuZero(), Cc("13,5"));
}

TEST_P(ComandaTela, AForbiddenUnitPriceEditDoesNotStart) {
  // A digit typed on the unit price cell starts its edit only where the parameter allows it;
  // the other columns edit as ever.
  struct Caso {
    const char* permite;
    int coluna;
    bool edita;
  };
  for (const Caso& c : {Caso{"N", ItUnitario, false}, Caso{"N", ItQtde, true}, Caso{"S", ItUnitario, true}}) {
    SCOPED_TRACE(std::string(c.permite) + " " + std::to_string(c.coluna));
    parametro(6, "07", c.permite);
    msgs().reset();
    auto* w = abre();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    digita(w, "0123");
    QAbstractItemView* g = w->grdItens;
    g->setFocus();
    g->setCurrentIndex(g->model()->index(0, c.coluna));
    if (!c.edita) msgs().answer(ui::OK);
    QTest::keyClick(g, Qt::Key_5);
    // An edit that starts puts its editor, inside the grid, in the focus.
    QWidget* foco = QApplication::focusWidget();
    EXPECT_EQ(foco && foco != g && g->isAncestorOf(foco), c.edita);
    if (!c.edita) {
      ASSERT_EQ(msgs().shown.size(), 1);
      EXPECT_EQ(msgs().shown[0].text, "Não é permitido alterar o valor unitário do produto!");
      EXPECT_EQ(msgs().shown[0].style, 64);
      EXPECT_EQ(msgs().shown[0].title, "Pedidos");
    } else {
      EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
    }
    EXPECT_EQ(celula(w, 1, ItUnitario), "5,00");
    w->hide();
  }
}

TEST(frmvenHelp, ListsTheTwelveKeysInTheirColoursCentredAndClosesOnEsc) {
  frmvenHelp h;
  h.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&h));
  EXPECT_EQ(h.windowTitle(), "Funções da tela de pdv");
  EXPECT_FALSE(h.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(h.minimumSize(), h.maximumSize());
  QStringList linhas;
  for (int i = 0;; ++i) {
    auto* tecla = h.findChild<QLabel*>(QStringLiteral("lblTecla%1").arg(i));
    auto* funcao = h.findChild<QLabel*>(QStringLiteral("lblFuncao%1").arg(i));
    if (!tecla || !funcao) break;
    linhas << tecla->text() + funcao->text();
    EXPECT_EQ(tecla->palette().color(QPalette::WindowText), QColor(0x80, 0, 0)) << i;
    EXPECT_EQ(funcao->palette().color(QPalette::WindowText), QColor(0, 0, 0x80)) << i;
  }
  EXPECT_EQ(linhas, QStringList({"F2 ->Cancela Itens", "F3 ->Cancela Cupom", "F4 ->Encerra a Vista",
                                 "F5 ->Encerra a Prazo", "F6 ->Desconto", "F7 ->Acréscimo",
                                 "F8 ->Pesquisa de Clientes", "F9 -> Pesquisa de Vendedor", "F10 -> Tabela de Preço",
                                 "F11 -> Balança", "F12 -> Altera Quantidades", "Ctrl + B ->Ativar Gaveta"}));
  const QPoint centro = h.screen()->availableGeometry().center();
  EXPECT_LE((h.frameGeometry().center() - centro).manhattanLength(), 2);
  QTest::keyClick(&h, Qt::Key_Escape);
  EXPECT_FALSE(h.isVisible());
}

TEST_P(ComandaTela, GeneralDiscountFieldKeysAndTheAgreementMinimum) {
  auto* w = abre();
  w->show();
  w->venda.dblDescontoConvenio = Cc("-10");
  w->tdbDescontogeral->setFocus();
  w->tdbDescontogeral->setDinheiro(Cc("5"));
  msgs().answer(ui::OK);
  shelltest::tecla(w->tdbDescontogeral, Qt::Key_Return);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Desconto não permitido. Valor abaixo do mínimo contratado pela empresa.");
  EXPECT_EQ(w->tdbDescontogeral->valorOuZero(), Cc("-10"));
  w->tdbDescontogeral->setDinheiro(Cc("12"));
  shelltest::tecla(w->tdbDescontogeral, Qt::Key_Return);
  EXPECT_EQ(w->tdbDescontogeral->valorOuZero(), Cc("-12"));
  shelltest::tecla(w->tdbDescontogeral, Qt::Key_Escape);
  EXPECT_EQ(w->tdbDescontogeral->valorOuZero(), Cc("12"));
  EXPECT_EQ(msgs().shown.size(), 1);
  msgs().answer(ui::OK);
  w->cmdCalcula_Click();
  EXPECT_EQ(msgs().shown.last().text, "Não existem produtos para serem calculados!");
}

TEST_P(ComandaTela, KeyMap) {
  auto* w = abre();
  w->show();
  w->tdbDescricao->setFocus();
  // F10 switches the returned mark and never reaches the field; F9 the delivery pictures.
  shelltest::tecla(w->tdbDescricao, Qt::Key_F10);
  EXPECT_TRUE(w->chkDevolvido->isChecked());
  shelltest::tecla(w->tdbDescricao, Qt::Key_F9);
  EXPECT_TRUE(w->chkEntrega->isChecked());
  EXPECT_TRUE(w->pctCheio->isVisibleTo(w));
  EXPECT_FALSE(w->pctVazio->isVisibleTo(w));
  // Ctrl+T twice returns the panel and the picture to where they were.
  const bool painel = w->fraTeclas_Atalho->isVisibleTo(w);
  shelltest::tecla(w->tdbDescricao, Qt::Key_T, Qt::ControlModifier);
  EXPECT_NE(w->fraTeclas_Atalho->isVisibleTo(w), painel);
  EXPECT_EQ(w->pctImagem->isVisibleTo(w), painel);
  shelltest::tecla(w->tdbDescricao, Qt::Key_T, Qt::ControlModifier);
  EXPECT_EQ(w->fraTeclas_Atalho->isVisibleTo(w), painel);
  // Ctrl+O shows the remark frame, then hides it.
  shelltest::tecla(w->tdbDescricao, Qt::Key_O, Qt::ControlModifier);
  EXPECT_TRUE(w->fraObs->isVisibleTo(w));
  shelltest::tecla(w->tdbObs, Qt::Key_O, Qt::ControlModifier);
  EXPECT_FALSE(w->fraObs->isVisibleTo(w));
  // F3 without a customer and F5 without lines open nothing.
  shelltest::tecla(w->tdbDescricao, Qt::Key_F3);
  shelltest::tecla(w->tdbDescricao, Qt::Key_F5);
  EXPECT_TRUE(testkit::modals().shown.isEmpty());
  // Ctrl+Shift+F1 names the window.
  msgs().answer(ui::OK);
  shelltest::tecla(w->tdbDescricao, Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "(frmvenVendasComanda) / Rezeza");
  EXPECT_EQ(msgs().shown[0].title, "Nome do form e Modulo");
}

TEST_P(ComandaTela, TheShownScreenFitsTheDesktopWithItsTitleBarAndRoomForItemRows) {
  auto* w = abre();
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  const QRect area = w->screen()->availableGeometry();
  EXPECT_TRUE(area.contains(w->frameGeometry())) << w->frameGeometry().top() << " " << w->frameGeometry().height() << " in "
                                                 << area.height();
  EXPECT_GE(w->geometry().top(), area.top());
  const int linha = w->grdItens->verticalHeader()->defaultSectionSize();
  EXPECT_GE(w->grdItens->viewport()->height(), 5 * linha) << w->grdItens->viewport()->height();
}

TEST_P(ComandaTela, LookDefaultsCaseBlindSettingsAndTheBanner) {
  settings::SaveSetting("Rezeza", "1", "chkEntregaBack", "255");
  settings::SaveSetting("Rezeza", "1", "lblVendBack", "azul");
  settings::SaveSetting("Rezeza", "2", "lblClienteBack", "0");
  auto* w = abre();
  w->MontarTela();
  EXPECT_EQ(w->lblCliente->palette().color(QPalette::Window), QColor(255, 255, 192));
  EXPECT_EQ(w->lblCliente->palette().color(QPalette::WindowText), QColor(0, 0, 192));
  EXPECT_EQ(w->lblTroco->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_EQ(w->chkEntrega->palette().color(QPalette::Window), QColor(255, 0, 0));
  EXPECT_FALSE(w->lblVend->autoFillBackground());  // not a number: as designed
  EXPECT_TRUE(w->lblCliente->autoFillBackground());
  EXPECT_FALSE(w->tdbTransfe->isVisibleTo(w));
  w->setProperty("Cupom_NF", "T");
  w->MontarTela();
  EXPECT_TRUE(w->tdbTransfe->isVisibleTo(w));
  EXPECT_EQ(w->tdbTransfe->text(), RegrasComanda::kFaixaTransferencia);
  EXPECT_EQ(w->windowTitle(), "Venda - Transferência -> Venda - Transferência");
}

TEST_P(ComandaTela, TheSettingsWindowPaintsTheWholeScreenInItsThreeColours) {
  settings::SaveSetting("Rezeza", "1", "chkEntregaback", "12648447");  // the screen's own spelling
  auto* w = abre();
  // Opened the first time and confirmed at once: black on black.
  testkit::modals().script("frmConfTela", [](QWidget& d) {
    auto& c = static_cast<frmConfTela&>(d);
    EXPECT_EQ(c.Cor(c.lblCorBack), 0);
    EXPECT_EQ(c.tdbTitulo->text(), "");
    c.setCor(c.lblCorForeEsp, 255);
    c.tdbTitulo->setText("Loja 1");
    c.cmdOk->click();
  });
  QTest::mouseDClick(w, Qt::LeftButton);
  EXPECT_EQ(w->chkEntrega->palette().color(QPalette::Window), QColor(0, 0, 0));
  EXPECT_EQ(w->lblVend->palette().color(QPalette::WindowText), QColor(0, 0, 0));
  EXPECT_EQ(w->lblTroco->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_EQ(w->windowTitle(), "Venda - Orçamento -> Loja 1");  // mode not set yet
  int entregas = 0;
  for (const auto& [k, v] : settings::GetAllSettings("Rezeza", "1"))
    if (k.compare("chkEntregaBack", Qt::CaseInsensitive) == 0) ++entregas;
  EXPECT_EQ(entregas, 1);
  // Cancel writes nothing.
  testkit::modals().script("frmConfTela", [](QWidget& d) {
    auto& c = static_cast<frmConfTela&>(d);
    c.setCor(c.lblCorBack, 255);
    c.cmdCancelar->click();
  });
  QTest::mouseDClick(w, Qt::LeftButton);
  EXPECT_EQ(w->chkEntrega->palette().color(QPalette::Window), QColor(0, 0, 0));
}

TEST_P(ComandaTela, ProductsToOfferListOncePerLine) {
  auto* w = abre();
  w->show();
  digita(w, "P1");
  int linhas = -1;
  testkit::modals().script("frmVenProdutosOferecer", [&](QWidget&) { linhas = xaLista.Count(1); });
  shelltest::tecla(w->tdbDescricao, Qt::Key_F5);
  EXPECT_EQ(linhas, 0);  // no offers: the window opens with an empty list
  exec("insert into produtos_oferecer (prod_codigo, prod_oferecer) values ('P1', '0123')");
  parametro(6, "96", "S");
  digita(w, "P1");
  testkit::modals().script("frmVenProdutosOferecer", [&](QWidget&) { linhas = xaLista.Count(1); });
  shelltest::tecla(w->tdbDescricao, Qt::Key_F5);
  EXPECT_EQ(linhas, 2);
  EXPECT_EQ(xaLista(1, 1).toString(), "queijo prato");
}

TEST_P(ComandaTela, TheMarqueeMovesItsLabels) {
  settings::SaveSetting("Rezeza", "1", "tdbMensag", "OFERTA");
  settings::SaveSetting("Rezeza", "1", "sldVel", "1");
  auto* w = abre();
  w->resize(600, 400);
  w->Form_Activate();
  EXPECT_EQ(w->Timer1->interval(), 1);
  const qint32 inicio = w->venda.lngPosMensagem1;
  EXPECT_EQ(inicio, 600 * 15 + 30);
  w->Timer1_Timer();
  EXPECT_EQ(w->lblMensagem1->text(), "OFERTA");
  EXPECT_EQ(w->venda.lngPosMensagem1, inicio - 15);
  EXPECT_EQ(w->venda.lngPosMensagem2, inicio);
  // Activating again keeps the positions.
  w->Form_Activate();
  EXPECT_EQ(w->venda.lngPosMensagem1, inicio - 15);
}

// On a 1366x768 screen the item grid fills what the shortcut panel leaves and shows a bar code
// whole with every column, the line's total included, panel shown or hidden (Ctrl+T).
TEST_P(ComandaTela, TheItemGridShowsEveryColumnWithABarCodeAndTheLongestDescription) {
  auto* w = abre();
  telavendatest::AbreNaTela(w);
  if (IsSkipped() || HasFatalFailure()) return;
  ASSERT_TRUE(w->fraTeclas_Atalho->isVisible());
  telavendatest::IncluiLinhaLonga(w->grdItens, ItCodigo, ItDescricao);
  telavendatest::ConfereGrade(w->grdItens, ItCodigo, ItDescricao, "panel shown");
  // The grid reaches the panel.
  EXPECT_LE(w->fraTeclas_Atalho->x() - (w->grdItens->x() + w->grdItens->width()), 12);
  w->TrocaTeclasImagem();
  telavendatest::ConfereGrade(w->grdItens, ItCodigo, ItDescricao, "panel hidden");
  EXPECT_GE(w->grdItens->width(), w->fraProd->width() - 12) << "the grid takes the panel's room";
  // The whole window, the change and the promotional strip included, fits a 768-pixel screen
  // under the title bar and the desktop's panel, also with the transfer's line shown.
  for (const bool transferencia : {false, true}) {
    w->tdbTransfe->setVisible(transferencia);
    EXPECT_LE(w->minimumSizeHint().height(), 768 - 60) << (transferencia ? "transfer" : "sale");
  }
  w->tdbTransfe->setVisible(false);
  // The total and the change read from a step away.
  for (QWidget* grande : std::initializer_list<QWidget*>{w->tdbTotal, w->tdbTroco}) {
    EXPECT_GE(grande->font().pointSizeF(), 1.5 * w->tdbSubtotal->font().pointSizeF()) << grande->objectName().toStdString();
    EXPECT_TRUE(grande->font().bold());
  }
  testkit::messages().answerAll();
}

VESK_DB_SUITE(ComandaTela);

}  // namespace comandatest
