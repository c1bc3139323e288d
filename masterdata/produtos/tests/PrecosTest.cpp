// The price window: one price at a time with the label spool, the update of the typed row,
// the search, the copy of a table in one transaction, the bulk adjustment and the entry aids.

#include "ProdutosFixture.h"

#include "masterdata/produtos/frmestPrecos.h"

#include <QAction>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "common/FuncoesDiv.h"
#include "platform/db/BatchInsert.h"

using namespace produtostest;

namespace {

class Precos : public DuasLojasTest {
 protected:
  void SetUp() override {
    DuasLojasTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    for (int t : {1, 2, 3, 11}) tabela(t, QString("TABELA %1").arg(t));
    produto("A1", "ANALGESICO");
    produto("B1", "BALA");
  }
  void tabela(int codigo, const QString& descr, const QString& flag = "N") { ProdutosTest::tabela(1, codigo, descr, flag); }
  void precoEm(int est, const QString& prod, int tab, const QVariant& valor) {
    cnnBanco.Execute("insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor) values (1, ?, ?, ?, ?)",
                     {est, prod, tab, valor});
  }
  frmestPrecos* abre() { return abreJanela<frmestPrecos>("btnECPrecos", "frmestPrecos"); }
  static void escolhe(QComboBox* c, int codigo) { c->setCurrentIndex(c->findData(codigo)); }
};

}  // namespace

TEST_P(Precos, ACompanyWithoutEnabledTablesClosesTheWindow) {
  cnnBanco.Execute("update tab_precos set tab_desabilitado = 'S'");
  ExecutaBotaoCadastro("btnECPrecos");
  esperaMensagem("Não existem tabelas de preços cadastradas para essa empresa.!", 64, "Preços");
  EXPECT_EQ(Formularios::Carregada("frmestPrecos"), nullptr);
}

// The refused window leaves nothing behind that names it: the window list, the active window
// and "Janelas › Fechar todas" afterwards (which once freed it a second time), with and without
// another window open and with the event loop turning in between.
TEST_P(Precos, ARefusedLoadLeavesNothingForFecharTodas) {
  cnnBanco.Execute("update tab_precos set tab_desabilitado = 'S'");
  auto entradas = [this] {
    QStringList r;
    for (const widgets::Tool& t : menu->ActiveBar1().band("bndJanelas")->tools()) r << t.name;
    return r;
  };
  menu->show();
  for (bool outraAberta : {false, true}) {
    SCOPED_TRACE(outraAberta ? "another window open" : "no other window");
    QPointer<QWidget> outra;
    if (outraAberta) {
      outra = abreJanela("btnECDeptos", "frmestDeptos");
      ASSERT_TRUE(outra);
    }
    ExecutaBotaoCadastro("btnECPrecos");
    esperaMensagem("Não existem tabelas de preços cadastradas para essa empresa.!", 64, "Preços");
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(entradas().contains("frmestPrecos"));
    EXPECT_EQ(menu->mdiArea()->subWindowList().size(), outraAberta ? 1 : 0);
    if (outraAberta) EXPECT_EQ(objFormAtivo, outra.data());
    else EXPECT_EQ(objFormAtivo, nullptr);

    // Chosen in the menu as the user does: the menu is filled when it opens.
    QMenu* janelas = menu->findChild<QMenu*>("bndJanelas");
    ASSERT_NE(janelas, nullptr);
    emit janelas->aboutToShow();
    QAction* fechar = janelas->findChild<QAction*>("btnJanelasFechar");
    ASSERT_NE(fechar, nullptr);
    fechar->trigger();
    QApplication::processEvents();  // the click is delivered after the menu's event
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_FALSE(outra);
    EXPECT_EQ(entradas(), (QStringList{"btnJanelasCascata", "btnJanelasFechar"}));
    EXPECT_TRUE(Formularios::Carregadas().isEmpty());
    EXPECT_EQ(objFormAtivo, nullptr);
    semMensagem();
  }
}

TEST_P(Precos, IncludesOnePriceKeepsTheCodeAndRefreshesTheStationsLabels) {
  cnnBanco.Execute("insert into spool_etiquetas (nome_estacao, prod_codigo) values (?, 'A1')", {strEstacao});
  cnnBanco.Execute("insert into spool_etiquetas (nome_estacao, prod_codigo) values ('OUTRA', 'A1')");
  frmestPrecos* w = abre();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Preços dos Produtos - [Registros Atuais: 0]");
  w->Limpar();
  w->tdbCodigo->setText("a1");
  w->Incluir();
  esperaMensagem("Selecione a tabela!", 64, "Consistência");
  escolhe(w->cmbTab, 3);
  w->tdbValor->setText("12,34");
  w->Incluir();
  semMensagem();
  EXPECT_EQ(ui::screen().panelText(5), "Preço incluído.");
  EXPECT_DOUBLE_EQ(preco(1, 1, "A1", 3).toDouble(), 12.34);
  EXPECT_EQ(valor("select dat_alteracao from precos where tab_codigo = 3").toDateTime().date(), QDate(2026, 3, 10));
  EXPECT_DOUBLE_EQ(valor("select tab3 from spool_etiquetas where nome_estacao = ?", {strEstacao}).toDouble(), 12.34);
  EXPECT_TRUE(vb::IsNull(valor("select tab3 from spool_etiquetas where nome_estacao = 'OUTRA'")));
  // Ready for the same product's next table.
  EXPECT_EQ(w->tdbCodigo->text(), "a1");
  EXPECT_EQ(w->cmbTab->currentIndex(), -1);
  escolhe(w->cmbTab, 11);
  w->tdbValor->setText("5");
  w->Incluir();
  semMensagem();
  EXPECT_DOUBLE_EQ(preco(1, 1, "A1", 11).toDouble(), 5);  // tables above 10 leave the spool alone
  escolhe(w->cmbTab, 3);
  w->Incluir();
  esperaMensagem("Preço para esse produto já cadastrado.", 16, "Inclusão Tabela precos");
  w->tdbCodigo->setText("ZZ");
  w->Incluir();
  esperaMensagem("Produto não cadastrado!", 64, "Consistência");
}

TEST_P(Precos, UpdatesTheTypedRowOnlyAndOnlyOnTheFirstTab) {
  precoEm(1, "A1", 1, 10);
  precoEm(1, "B1", 1, 20);
  frmestPrecos* w = abre();
  ASSERT_NE(w, nullptr);
  esperaMensagem("Custo do Produto não cadastrado para o estabelecimento!", 64, "Preços");  // shown while displaying
  EXPECT_EQ(w->tdbDesconto->text(), "0,00");  // a Null discount ceiling
  EXPECT_TRUE(w->tdbPromocao->text().isEmpty());
  // The window shows A1; typing B1 updates B1's row, never A1's under B1's key.
  w->tdbCodigo->setText("b1");
  w->tdbValor->setText("21,50");
  w->Atualiza();
  esperaMensagem("Custo do Produto não cadastrado para o estabelecimento!", 64, "Preços");  // B1 shown again
  EXPECT_EQ(ui::screen().panelText(5), "Preço alterado.");
  EXPECT_DOUBLE_EQ(preco(1, 1, "B1", 1).toDouble(), 21.5);
  EXPECT_DOUBLE_EQ(preco(1, 1, "A1", 1).toDouble(), 10);
  EXPECT_DOUBLE_EQ(valor("select pre_desconto from precos where prod_codigo = 'B1'").toDouble(), 0);
  w->tdbCodigo->setText("A1");
  escolhe(w->cmbTab, 2);
  w->Atualiza();
  esperaMensagem("Preço para esse produto não cadastrado.", 16, "Atualiza Tabela precos");
  w->tabFacil->setCurrentIndex(frmestPrecos::Reajustar);
  w->Atualiza();
  esperaMensagem("Essa função só é habilitada para a opção 'Um a Um'!", 64, "Preços");
}

TEST_P(Precos, SearchesByCodeAndTable) {
  precoEm(1, "A1", 1, 10);
  precoEm(1, "A1", 2, 11);
  precoEm(1, "B1", 2, 12);
  precoEm(2, "B1", 2, 99);  // another establishment
  frmestPrecos* w = abre();
  ASSERT_NE(w, nullptr);
  msgs().shown.clear();
  const struct {
    const char* codigo;
    int tabela;
    int linhas;
  } casos[] = {{"", 0, 3}, {"", 2, 2}, {"a1", 0, 2}, {"B1", 2, 1}};
  for (const auto& c : casos) {
    w->Limpar();
    w->tdbCodigo->setText(c.codigo);
    if (c.tabela) escolhe(w->cmbTab, c.tabela);
    w->Procurar();
    msgs().shown.clear();
    EXPECT_EQ(adoRSPrecos.RecordCount(), c.linhas) << c.codigo << " " << c.tabela;
  }
}

TEST_P(Precos, CopiesATableInOneTransaction) {
  precoEm(2, "A1", 1, 9.99);
  precoEm(2, "B1", 1, 10);
  precoEm(1, "C1", 2, 7);  // absent from the origin: loses its destination price
  cnnBanco.Execute("update precos set pre_desconto = 5 where est_codigo = 2");
  frmestPrecos* w = abre();
  ASSERT_NE(w, nullptr);
  msgs().shown.clear();
  w->Limpar();
  w->tabFacil->setCurrentIndex(frmestPrecos::Derivar);
  escolhe(w->cmbTabOri, 1);
  escolhe(w->cmbTabDest, 1);
  w->Incluir();
  esperaMensagem("As Tabelas de Origem e Destino devem ser diferentes!", 64, "Consistência");
  escolhe(w->CmbEstabe, 102);
  escolhe(w->cmbTabDest, 2);
  w->tdbOpcoesD[0]->setText("10");  // 10 % discount
  msgs().answer(ui::No);
  w->Incluir();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "O processo de atualização de preços vai excluir todos os dados da tabela destino! Confirma?");
  msgs().shown.clear();
  EXPECT_DOUBLE_EQ(preco(1, 1, "C1", 2).toDouble(), 7);
  w->tabFacil->setCurrentIndex(frmestPrecos::Derivar);
  w->Incluir();
  msgs().shown.clear();
  EXPECT_DOUBLE_EQ(preco(1, 1, "A1", 2).toDouble(), 8.99);
  EXPECT_DOUBLE_EQ(preco(1, 1, "B1", 2).toDouble(), 9);
  EXPECT_FALSE(preco(1, 1, "C1", 2).isValid());
  EXPECT_TRUE(vb::IsNull(valor("select pre_desconto from precos where est_codigo = 1 and prod_codigo = 'A1'")));
  EXPECT_EQ(w->tabFacil->currentIndex(), int(frmestPrecos::UmAUm));

  // An origin row without a value: nothing of the destination changes.
  cnnBanco.Execute("update precos set pre_valor = null where est_codigo = 2 and prod_codigo = 'B1'");
  w->tabFacil->setCurrentIndex(frmestPrecos::Derivar);
  w->optOpcoesD[3]->setChecked(true);
  w->tdbOpcoesD[3]->setText("0,50");
  w->Incluir();
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_TRUE(msgs().shown[1].text.startsWith("Não foi possível incluir o preço."));
  msgs().shown.clear();
  EXPECT_DOUBLE_EQ(preco(1, 1, "A1", 2).toDouble(), 8.99);
  EXPECT_DOUBLE_EQ(preco(1, 1, "B1", 2).toDouble(), 9);
}

// A table of a store's size is copied as a long work: its prices go many to a statement, the bar
// moves, and Cancelar (Esc) leaves the destination as it was, with no failure message.
TEST_P(Precos, ABigCopyGoesInBatchesAndCancelarLeavesTheDestinationAsItWas) {
  const int total = 1500;
  {
    db::BatchInsert lote(cnnBanco, "precos", {"emp_codigo", "est_codigo", "prod_codigo", "tab_codigo", "pre_valor"});
    for (int i = 0; i < total; ++i)
      lote.add({1, 2, QStringLiteral("789%1").arg(i, 10, 10, QLatin1Char('0')), 1, 1.5 + i / 100.0});
    lote.flush();
  }
  precoEm(1, "A1", 2, 7);
  frmestPrecos* w = abre();
  ASSERT_NE(w, nullptr);
  msgs().shown.clear();
  w->Limpar();
  const auto deriva = [&] {
    w->tabFacil->setCurrentIndex(frmestPrecos::Derivar);
    escolhe(w->CmbEstabe, 102);
    escolhe(w->cmbTabOri, 1);
    escolhe(w->cmbTabDest, 2);
    msgs().answer(ui::Yes);
    w->Incluir();
  };
  // Esc at the work's first turn of the events.
  bool cancelou = false;
  QTimer vez;
  vez.setInterval(0);
  FuncoesDiv::TrabalhoLongo::PermiteNaEspera(&vez);
  QObject::connect(&vez, &QTimer::timeout, [&] {
    if (!FuncoesDiv::TrabalhoLongo::Ativo() || cancelou) return;
    cancelou = true;
    QTest::keyClick(w, Qt::Key_Escape);
  });
  vez.start();
  deriva();
  vez.stop();
  EXPECT_TRUE(cancelou);
  ASSERT_EQ(msgs().shown.size(), 1);  // the question alone
  msgs().shown.clear();
  EXPECT_EQ(valor("select count(*) from precos where est_codigo = 1 and tab_codigo = 2").toInt(), 1);
  EXPECT_DOUBLE_EQ(preco(1, 1, "A1", 2).toDouble(), 7);

  // Whole: a few statements for the table, not one a price.
  int comandos = 0;
  const db::Connection::Observer antes =
      db::Connection::setObserver([&](const db::Connection&, const QString& sql, const QVariantList&) {
        if (sql.contains(QLatin1String("precos"), Qt::CaseInsensitive)) ++comandos;
      });
  deriva();
  db::Connection::setObserver(antes);
  // The question, and no failure (the first row shown, of no registered product, tells so).
  ASSERT_FALSE(msgs().shown.isEmpty());
  for (const auto& m : msgs().shown) EXPECT_FALSE(m.text.startsWith("Não foi possível")) << m.text.toStdString();
  msgs().shown.clear();
  EXPECT_EQ(valor("select count(*) from precos where est_codigo = 1 and tab_codigo = 2").toInt(), total);
  EXPECT_LT(comandos, 40);
  EXPECT_DOUBLE_EQ(preco(1, 1, "7890000001499", 2).toDouble(), 16.49);
}

TEST_P(Precos, AdjustsATableByAFactorRoundedToTwoDecimalsOrAnAmount) {
  precoEm(1, "A1", 1, 9.99);
  precoEm(1, "B1", 1, 100);
  precoEm(1, "A1", 2, 50);
  cnnBanco.Execute("insert into classes (emp_codigo, clas_codigo, clas_descr, clas_desabilitado) values (1, 8, 'DOCES', 'N')");
  cnnBanco.Execute("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, clas_codigo) values (1, 1, 'B1', 8)");
  frmestPrecos* w = abre();
  ASSERT_NE(w, nullptr);
  msgs().shown.clear();
  w->Limpar();
  w->tabFacil->setCurrentIndex(frmestPrecos::Reajustar);
  w->Incluir();
  esperaMensagem("Selecione a Tabela de Preços para reajuste!", 64, "Consistência");
  escolhe(w->cmbTabela, 1);
  w->optOpcoesD[5]->setChecked(true);
  w->tdbOpcoesD[5]->setText("10");
  w->Incluir();
  msgs().shown.clear();
  EXPECT_NEAR(preco(1, 1, "A1", 1).toDouble(), 10.989, 1e-9);
  EXPECT_NEAR(preco(1, 1, "B1", 1).toDouble(), 110, 1e-9);
  EXPECT_DOUBLE_EQ(preco(1, 1, "A1", 2).toDouble(), 50);  // another table
  // Only the class chosen, with 12,6 % acting as 13 %.
  w->tabFacil->setCurrentIndex(frmestPrecos::Reajustar);
  escolhe(w->cmbTabela, 1);
  escolhe(w->cmbClasse, 8);
  w->optOpcoesD[4]->setChecked(true);
  w->tdbOpcoesD[4]->setText("12,6");
  w->Incluir();
  msgs().shown.clear();
  EXPECT_NEAR(preco(1, 1, "B1", 1).toDouble(), 95.7, 1e-9);
  EXPECT_NEAR(preco(1, 1, "A1", 1).toDouble(), 10.989, 1e-9);
}

TEST_P(Precos, WorksTheSaleValueFromTheAverageCostAndThePromotionBothWays) {
  cnnBanco.Execute("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_cusme, prod_situacao)"
                   " values (1, 1, 'A1', 10, 'A')");
  precoEm(1, "A1", 1, 13);
  frmestPrecos* w = abre();
  ASSERT_NE(w, nullptr);
  semMensagem();
  EXPECT_EQ(w->tdbCodigo->text(), "A1");
  EXPECT_EQ(w->tdbOpcoes[0]->text(), "30,00");  // the margin of the price shown
  w->tdbOpcoes[0]->setText("30");
  w->OpcaoClicada(0);
  EXPECT_EQ(w->tdbValor->text(), "13,00");
  w->tdbOpcoes[1]->setText("2,50");
  w->OpcaoClicada(1);
  EXPECT_EQ(w->tdbValor->text(), "12,50");
  w->tdbValor->setText("20,00");
  w->tdbdescProm->setText("10");
  w->DescontoPromocaoValida();
  EXPECT_EQ(w->tdbPromocao->text(), "18,00");
  w->tdbPromocao->setText("15,00");
  w->PromocaoValida();
  EXPECT_EQ(w->tdbdescProm->text(), "25,00");
  w->tdbValor->setText("0");
  w->PromocaoValida();  // no sale value: no percentage, no failure
  EXPECT_EQ(w->tdbdescProm->text(), "0,00");
  // A product without a detail row: the cost message, and the cost taken as 0.
  w->tdbCodigo->setText("b1");
  w->tdbOpcoes[1]->setText("2,50");
  w->OpcaoClicada(1);
  esperaMensagem("Custo do Produto não cadastrado para o estabelecimento!", 64, "Preços");
  EXPECT_EQ(w->tdbValor->text(), "2,50");
  EXPECT_FALSE(w->LeProdutos());
  EXPECT_TRUE(w->tdbDescricao->text().isEmpty());
  w->tdbCodigo->setText("a1");
  EXPECT_TRUE(w->LeProdutos());
  EXPECT_EQ(w->tdbDescricao->text(), "ANALGESICO");
}

TEST_P(Precos, DeletesThePriceOfTheCodeAndTable) {
  precoEm(1, "A1", 1, 10);
  frmestPrecos* w = abre();
  ASSERT_NE(w, nullptr);
  msgs().shown.clear();
  w->cmbTab->setCurrentIndex(-1);
  w->Excluir();
  esperaMensagem("Favor selecionar a tabela para exclusão.", 32, "Exclusão Tabela precos");
  escolhe(w->cmbTab, 1);
  w->tdbCodigo->setText("a1");
  w->Excluir();
  msgs().shown.clear();
  EXPECT_EQ(valor("select count(*) from precos").toInt(), 0);
  EXPECT_TRUE(w->tdbCodigo->text().isEmpty());
}

TEST_P(Precos, EveryActivationBringsBackTheFirstTab) {
  frmestPrecos* w = abre();
  ASSERT_NE(w, nullptr);
  msgs().shown.clear();
  auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
  ASSERT_NE(sub, nullptr);
  w->tabFacil->setCurrentIndex(frmestPrecos::Reajustar);
  sub->mdiArea()->setActiveSubWindow(nullptr);
  sub->mdiArea()->setActiveSubWindow(sub);
  EXPECT_EQ(w->tabFacil->currentIndex(), int(frmestPrecos::UmAUm));
}

VESK_DB_SUITE(Precos);
