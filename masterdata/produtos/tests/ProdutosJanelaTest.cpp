// The product window: the record operations on produtos, the display of a product, the
// details frame of an establishment, the details writer with the stock recalculation and
// the base price, and the margin rule.

#include "ProdutosFixture.h"

#include "masterdata/produtos/frmestProdutos.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>
#include <QGroupBox>
#include <QRadioButton>
#include <QTableWidget>

using namespace produtostest;

namespace {


class JanelaProdutos : public DuasLojasTest {
 protected:
  frmestProdutos* abre() { return abreJanela<frmestProdutos>("btnECProd", "frmestProdutos"); }
  void escolheEstab(frmestProdutos* w, int emp, int est) {
    w->cmbEstab->setCurrentIndex(w->cmbEstab->findData(emp * 100 + est));
  }
  QVariant produtoCol(const char* col, const QString& codigo) {
    return valor(QString("select %1 from produtos where prod_codigo = ?").arg(col), {codigo});
  }
};

}  // namespace

TEST_P(JanelaProdutos, OpensWithoutProductsAndRefusesEmptyFields) {
  frmestProdutos* w = abre();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Cadastro de Produtos/Serviços - [Registros Atuais: 0]");
  EXPECT_FALSE(w->frmEstab->isEnabled());
  EXPECT_TRUE(w->optTipoProduto->isChecked());
  const struct {
    const char* codigo;
    const char* descricao;
    const char* unidade;
    const char* mensagem;
  } casos[] = {{"", "X", "un", "Informe o código!"},
               {"A1", "", "un", "Informe a descrição!"},
               {"A1", "X", "", "Informe a unidade!"}};
  for (const auto& c : casos) {
    w->tdbCodigo->setText(c.codigo);
    w->tdbDescricao->setText(c.descricao);
    w->cmbUnidade->setEditText(c.unidade);
    w->Incluir();
    esperaMensagem(c.mensagem, 64, "Consistência");
  }
  EXPECT_EQ(valor("select count(*) from produtos").toInt(), 0);
}

TEST_P(JanelaProdutos, IncludesTheTypedValuesAsTheColumnsKeepThem) {
  frmestProdutos* w = abre();
  ASSERT_NE(w, nullptr);
  w->tdbCodigo->setText("ab1");
  w->tdbDescricao->setText("dipirona 500mg");
  w->cmbUnidade->setEditText("CX");
  w->tdbMS->setText("ms-abc");
  w->tdbPesoLiq->setText("1,250");
  w->cmbContinuo->setCurrentIndex(0);  // SIM
  w->cmbControloado->setCurrentIndex(1);  // NÃO
  w->cmbManipulado->setCurrentIndex(-1);
  w->Incluir();
  semMensagem();
  EXPECT_EQ(produtoCol("prod_descr", "AB1").toString(), "DIPIRONA 500MG");
  EXPECT_EQ(produtoCol("prod_unidade", "AB1").toString(), "CX");  // as typed
  EXPECT_EQ(produtoCol("prod_registro_ms", "AB1").toString(), "ms-abc");
  EXPECT_EQ(produtoCol("prod_tipo", "AB1").toString(), "P");
  EXPECT_DOUBLE_EQ(produtoCol("prod_pesoliq", "AB1").toDouble(), 1.25);
  EXPECT_EQ(produtoCol("prod_uso_continuo", "AB1").toString(), "S");
  EXPECT_EQ(produtoCol("prod_controlado", "AB1").toString(), "N");
  EXPECT_TRUE(vb::IsNull(produtoCol("prod_formula", "AB1")));
  EXPECT_TRUE(vb::IsNull(produtoCol("prod_abrev", "AB1")));
  EXPECT_EQ(produtoCol("dat_alteracao", "AB1").toDateTime().date(), QDate(2026, 3, 10));
  EXPECT_EQ(w->windowTitle(), "Cadastro de Produtos/Serviços - [Registros Atuais: 1]");  // the count follows the recordset
  // The details frame opens on the establishment the user works in ("Loja Centro", listed
  // after "Loja Bairro"); without it in the list, on the first entry.
  EXPECT_TRUE(w->frmEstab->isEnabled());
  EXPECT_EQ(w->cmbEstab->currentText(), "Loja Centro");
  EXPECT_EQ(w->tdbECF->text(), "T01");
  intEstab = 9;
  w->tdbCodigo->setText("ab2");
  w->Incluir();
  semMensagem();
  EXPECT_EQ(w->cmbEstab->currentIndex(), 0);
  intEstab = 1;

  w->tdbCodigo->setText("ab1");
  w->Incluir();
  esperaMensagem("Produto já cadastrado.", 16, "Inclusão Tabela produtos");
  EXPECT_EQ(valor("select count(*) from produtos").toInt(), 2);
}

// A clerk's new product by the window's own buttons: included, its description corrected, then
// "Gravar" pressed for the establishment. Every box is stored as shown, the unit in the case
// typed, and each save says so on the status line.
TEST_P(JanelaProdutos, AProductEditedAfterItsInclusionIsStoredByTheFramesSave) {
  tabelasBase();
  frmestProdutos* w = abre();
  ASSERT_NE(w, nullptr);
  w->tdbCodigo->setText("7891058001155");
  w->tdbDescricao->setText("LOSARTANA 50MG");
  w->cmbUnidade->setEditText("UN");
  QTest::keyClick(w->tdbDescricao, Qt::Key_Insert);
  QApplication::processEvents();
  semMensagem();
  EXPECT_EQ(produtoCol("prod_unidade", "7891058001155").toString(), "UN");
  EXPECT_EQ(ui::screen().panelText(5), "Produto incluído.");
  // The description corrected, then the frame's save.
  w->tdbDescricao->setFocus();
  w->tdbDescricao->selectAll();
  QTest::keyClicks(w->tdbDescricao, "LOSARTANA POTASSICA 50MG COM 30 COMPRIMIDOS");
  w->tdbVenda->setText("12,00");
  QTest::mouseClick(w->ctbGravar, Qt::LeftButton);
  QApplication::processEvents();
  semMensagem();
  EXPECT_EQ(produtoCol("prod_descr", "7891058001155").toString(), "LOSARTANA POTASSICA 50MG COM 30 COMPRIMIDOS");
  EXPECT_EQ(ui::screen().panelText(5), "Produto gravado para o estabelecimento.");
  EXPECT_DOUBLE_EQ(preco(1, 1, "7891058001155", 1).toDouble(), 12);
  // Nothing of the product changed: the frame's save leaves its row alone.
  cnnBanco.Execute("update produtos set dat_alteracao = null");
  QTest::mouseClick(w->ctbGravar, Qt::LeftButton);
  QApplication::processEvents();
  semMensagem();
  EXPECT_TRUE(vb::IsNull(produtoCol("dat_alteracao", "7891058001155")));
  // A description emptied is refused at the frame's save as at the update, nothing written.
  w->tdbDescricao->clear();
  msgs().answer(ui::OK);
  QTest::mouseClick(w->ctbGravar, Qt::LeftButton);
  QApplication::processEvents();
  esperaMensagem("Informe a descrição!", 64, "Consistência");
  EXPECT_EQ(produtoCol("prod_descr", "7891058001155").toString(), "LOSARTANA POTASSICA 50MG COM 30 COMPRIMIDOS");
  // The update confirms as well.
  w->tdbDescricao->setText("LOSARTANA POTASSICA 50MG 30 CPR");
  QTest::keyClick(w->tdbDescricao, Qt::Key_F3);
  QApplication::processEvents();
  semMensagem();
  EXPECT_EQ(ui::screen().panelText(5), "Produto alterado.");
}

TEST_P(JanelaProdutos, UpdatesOnlyTheShownProductAndRefusesAnUnknownCode) {
  produto("A1", "PRIMEIRO");
  produto("B2", "SEGUNDO");
  frmestProdutos* w = abre();
  ASSERT_NE(w, nullptr);
  mostra(w, "A1");
  semMensagem();
  w->tdbDescricao->setText("primeiro alterado");
  w->Atualiza();
  semMensagem();
  EXPECT_EQ(produtoCol("prod_descr", "A1").toString(), "PRIMEIRO ALTERADO");
  w->tdbCodigo->setText("ZZ");
  w->Atualiza();
  esperaMensagem("Produto não cadastrado.", 16, "Atualiza Tabela produtos");
  // Another product's code typed over the shown one: the key refuses it, nothing changes.
  w->tdbCodigo->setText("B2");
  w->Atualiza();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith("A atualização não pode ser efetuada." + kQuebra));
  msgs().shown.clear();
  EXPECT_EQ(produtoCol("prod_descr", "B2").toString(), "SEGUNDO");
  EXPECT_EQ(produtoCol("prod_descr", "A1").toString(), "PRIMEIRO ALTERADO");
}

TEST_P(JanelaProdutos, SearchesByTypeUnlessItsFilterIsOff) {
  produto("P1", "AGUA MINERAL", "P");
  produto("S1", "AGUA ENTREGA", "S");
  frmestProdutos* w = abre();
  ASSERT_NE(w, nullptr);
  w->Limpar();
  w->tdbDescricao->setText("agua");
  w->Procurar();
  semMensagem();
  EXPECT_EQ(w->adoRSCadastro.RecordCount(), 1);
  w->tdbCodigo->setText("S1");
  w->tdbDescricao->clear();
  w->Procurar();
  esperaMensagem("Não existem linhas para esta condição.", 64, "Procura Tabela produtos");
  w->AlternaFiltroTipo();
  w->Procurar();
  semMensagem();
  EXPECT_EQ(w->adoRSCadastro.RecordCount(), 1);
  w->tdbCodigo->clear();
  w->tdbDescricao->setText("agua");
  w->Procurar();
  EXPECT_EQ(w->adoRSCadastro.RecordCount(), 2);
}

// The unit by keys where the list already holds "un": "UN" typed and Enter (or the box left)
// stays "UN", on the screen, in the inclusion and in the frame's later save.
TEST_P(JanelaProdutos, AUnitTypedInCapitalsStaysSoWhenTheBoxIsLeftAndAfterTheFramesSave) {
  tabelasBase();
  produto("A2", "OUTRO", "P", "un");
  frmestProdutos* w = abre();
  ASSERT_NE(w, nullptr);
  w->tdbCodigo->setText("7891058001155");
  w->tdbDescricao->setText("LOSARTANA 50MG");
  QWidget* topo = w->window();
  topo->show();
  topo->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(topo));
  QLineEdit* unidade = w->cmbUnidade->lineEdit();
  ASSERT_NE(unidade, nullptr);
  ASSERT_GE(w->cmbUnidade->findText("un"), 0);
  w->cmbUnidade->setFocus();
  ASSERT_TRUE(unidade->hasFocus());
  unidade->selectAll();
  QTest::keyClicks(unidade, "UN");
  QTest::keyClick(unidade, Qt::Key_Tab);  // the box left
  EXPECT_FALSE(unidade->hasFocus());
  EXPECT_EQ(w->cmbUnidade->currentText(), "UN");
  QTest::keyClick(w->tdbDescricao, Qt::Key_Insert);
  QApplication::processEvents();
  semMensagem();
  EXPECT_EQ(produtoCol("prod_unidade", "7891058001155").toString(), "UN");
  w->cmbUnidade->setFocus();
  QTest::keyClick(unidade, Qt::Key_Return);
  QTest::keyClick(unidade, Qt::Key_Tab);
  EXPECT_EQ(w->cmbUnidade->currentText(), "UN");
  w->tdbDescricao->setFocus();
  w->tdbDescricao->selectAll();
  QTest::keyClicks(w->tdbDescricao, "LOSARTANA POTASSICA 50MG");
  QTest::mouseClick(w->ctbGravar, Qt::LeftButton);
  QApplication::processEvents();
  semMensagem();
  EXPECT_EQ(produtoCol("prod_descr", "7891058001155").toString(), "LOSARTANA POTASSICA 50MG");
  EXPECT_EQ(produtoCol("prod_unidade", "7891058001155").toString(), "UN");
}

TEST_P(JanelaProdutos, DisplaysTheFlagsCodesUnitAndLastSale) {
  produto("A1", "PRODUTO", "P", "UN");
  produto("A2", "OUTRO", "P", "un");
  cnnBanco.Execute("update produtos set prod_uso_continuo = 'N', prod_controlado = 'X', esp_codigo = 7 where prod_codigo = 'A1'");
  cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, ped_data) values (2, 5, 1, '0', ?)",
                   {QDateTime(QDate(2026, 2, 14), QTime(9, 0))});
  cnnBanco.Execute("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo)"
                   " values (2, 5, 1, '0', 1, 'A1')");
  frmestProdutos* w = abre();
  ASSERT_NE(w, nullptr);
  mostra(w, "A1");
  semMensagem();
  EXPECT_EQ(w->cmbContinuo->currentText(), "NÃO");
  EXPECT_EQ(w->cmbControloado->currentText(), "NÃO");
  EXPECT_EQ(w->cmbManipulado->currentText(), "");
  EXPECT_EQ(w->tdbEsp->text(), "7");
  EXPECT_EQ(w->cmbEsp->currentIndex(), -1);  // not an especificação row of the company
  EXPECT_EQ(w->tdbPri->text(), "0");
  EXPECT_EQ(w->cmbUnidade->currentText(), "UN");
  EXPECT_EQ(w->cmbUnidade->count(), 2);  // "UN" and "un" give two entries
  EXPECT_EQ(w->tdbDtUltComp->text(), "14/02/2026");
  EXPECT_TRUE(w->frmEstab->isEnabled());
  EXPECT_EQ(w->cmbEstab->currentData().toInt(), 101);  // the main window's establishment
}

TEST_P(JanelaProdutos, TheFrameShowsTheEstablishmentsRowListsAndPrice) {
  produto("A1", "PRODUTO");
  cnnBanco.Execute("insert into departamentos (emp_codigo, dep_codigo, dep_descr, dep_desabilitado) values (1, 4, 'HIGIENE', 'N')");
  cnnBanco.Execute("insert into departamentos (emp_codigo, dep_codigo, dep_descr, dep_desabilitado) values (1, 5, 'VELHO', 'S')");
  cnnBanco.Execute("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, dep_codigo, prod_estmin, prod_estatual,"
                   " prod_situacao, prod_ecf) values (1, 2, 'A1', 5, 10, 3, 'I', 'F1')");
  cnnBanco.Execute("insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor) values (1, 2, 'A1', 1, 12.5)");
  frmestProdutos* w = abre();
  ASSERT_NE(w, nullptr);
  mostra(w, "A1");
  // Establishment 1 has no row: the reset values.
  EXPECT_EQ(w->tdbDepto->text(), "0");
  EXPECT_EQ(w->tdbECF->text(), "T01");
  EXPECT_TRUE(w->optSituacaoAtivo->isChecked());
  escolheEstab(w, 1, 2);
  EXPECT_EQ(w->cmbDeptos->count(), 1);  // enabled departments only
  EXPECT_EQ(w->tdbDepto->text(), "5");
  EXPECT_EQ(w->cmbDeptos->currentIndex(), -1);
  EXPECT_TRUE(w->optSituacaoInativo->isChecked());
  EXPECT_EQ(w->tdbECF->text(), "F1");
  EXPECT_EQ(w->tdbVenda->text(), "12,50");
  EXPECT_EQ(w->tdbEstAtual->palette().color(QPalette::Text), QColor(Qt::red));
  semMensagem();
}

TEST_P(JanelaProdutos, TheFirstSaveStoresTheDetailsAndTheBasePrice) {
  produto("A1", "PRODUTO");
  tabelasBase();
  frmestProdutos* w = abre();
  ASSERT_NE(w, nullptr);
  mostra(w, "A1");
  w->cmbEstab->setCurrentIndex(-1);
  w->Gravar();
  esperaMensagem("Informe o estabelecimento!", 64, "Consistência");
  escolheEstab(w, 1, 2);
  w->tdbDtEstIni->clear();
  w->Gravar();
  esperaMensagem("Informe a data inicial do estoque!", 64, "Consistência");
  EXPECT_EQ(valor("select count(*) from produtos_detalhe").toInt(), 0);

  w->tdbDtEstIni->setText("01/03/2026");
  w->tdbEstIni->setText("10");
  w->cmbUnCompra->setEditText("CX");
  w->tdbComissao->setText("0");
  w->tdbVenda->setText("9,90");
  EXPECT_TRUE(w->Gravar());
  semMensagem();
  EXPECT_DOUBLE_EQ(detalheDe("prod_estatual", 1, 2, "A1").toDouble(), 10);
  EXPECT_DOUBLE_EQ(detalheDe("prod_ultcusme", 1, 2, "A1").toDouble(), 0);
  EXPECT_EQ(detalheDe("prod_un_comp", 1, 2, "A1").toString(), "CX");
  EXPECT_DOUBLE_EQ(detalheDe("prod_comissao", 1, 2, "A1").toDouble(), 0);
  EXPECT_TRUE(vb::IsNull(detalheDe("prod_dataultcompra", 1, 2, "A1")));
  EXPECT_EQ(detalheDe("prod_situacao", 1, 2, "A1").toString(), "A");
  EXPECT_DOUBLE_EQ(preco(1, 2, "A1", 1).toDouble(), 9.9);
  EXPECT_EQ(w->tdbVenda->text(), "9,90");  // shown again from the database

  // An update: zero commission and an empty purchase unit become Null; the unit keeps its case.
  w->cmbUnCompra->setEditText("");
  w->Gravar();
  semMensagem();
  EXPECT_TRUE(vb::IsNull(detalheDe("prod_un_comp", 1, 2, "A1")));
  EXPECT_TRUE(vb::IsNull(detalheDe("prod_comissao", 1, 2, "A1")));
}

TEST_P(JanelaProdutos, ChangingTheInitialStockRecalculatesTheCurrentStock) {
  produto("A1", "PRODUTO");
  parte("111");
  detalhe(1, 1, "A1", 10, QDate(2026, 3, 1), 55);
  cnnBanco.Execute("insert into ajustes_estoque (emp_codigo, est_codigo, prod_codigo, aju_data, aju_operacao, aju_quantidade)"
                   " values (1, 1, 'A1', ?, '-', 3)",
                   {QDateTime(QDate(2026, 3, 5), QTime(8, 0))});
  frmestProdutos* w = abre();
  ASSERT_NE(w, nullptr);
  mostra(w, "A1");
  ASSERT_EQ(w->cmbEstab->currentData().toInt(), 101);
  // Unchanged initial stock and day: the stored current stock stays.
  w->Gravar();
  semMensagem();
  EXPECT_DOUBLE_EQ(detalheDe("prod_estatual", 1, 1, "A1").toDouble(), 55);
  w->tdbEstIni->setText("12");
  w->Gravar();
  semMensagem();
  EXPECT_DOUBLE_EQ(detalheDe("prod_estatual", 1, 1, "A1").toDouble(), 9);
  EXPECT_EQ(w->tdbEstAtual->text(), "9,000");
  // A later day leaves the adjustment out.
  w->tdbDtEstIni->setText("06/03/2026");
  w->Gravar();
  EXPECT_DOUBLE_EQ(detalheDe("prod_estatual", 1, 1, "A1").toDouble(), 12);
}

TEST_P(JanelaProdutos, AFailedBasePriceLeavesTheDetailsAsTheyWere) {
  produto("A1", "PRODUTO");
  tabelasBase();
  frmestProdutos* w = abre();
  ASSERT_NE(w, nullptr);
  mostra(w, "A1");
  cnnBanco.Execute("drop table precos");
  w->tdbEstIni->setText("10");
  EXPECT_FALSE(w->Gravar());
  ASSERT_FALSE(msgs().shown.isEmpty());
  EXPECT_TRUE(msgs().shown[0].text.startsWith("Não foi possível abrir a tabela!"));
  msgs().shown.clear();
  EXPECT_EQ(valor("select count(*) from produtos_detalhe").toInt(), 0);
}

TEST_P(JanelaProdutos, TheMarginAndTheSalePriceFollowEachOther) {
  frmestProdutos* w = abre();
  ASSERT_NE(w, nullptr);
  const struct {
    const char* compra;
    const char* margem;
    const char* venda;
    bool pelaMargem;
    const char* margemEsperada;
    const char* vendaEsperada;
  } casos[] = {{"8,00", "25", "0,00", true, "25", "10,00"},
               {"8,00", "0", "3,00", false, "-62,50", "3,00"},
               {"8,00", "0", "10,00", false, "25,00", "10,00"},
               {"0,00", "7", "10,00", false, "7", "10,00"},  // no purchase price: the margin stays
               {"8,00", "-5", "4,00", true, "-5", "4,00"}};   // a margin of 0 or below changes nothing
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.compra) + " " + c.margem + " " + c.venda);
    w->tdbPreCompra->setText(c.compra);
    w->tdbMargem->setText(c.margem);
    w->tdbVenda->setText(c.venda);
    if (c.pelaMargem)
      w->MargemAlterada();
    else
      w->VendaAlterada();
    EXPECT_EQ(w->tdbMargem->text(), c.margemEsperada);
    EXPECT_EQ(w->tdbVenda->text(), c.vendaEsperada);
  }
}

TEST_P(JanelaProdutos, DeletesThroughTheRule) {
  produto("A1", "COM PRECO");
  produto("B1", "SEM PRECO");
  detalhe(1, 1, "B1", 0, QDate(2026, 3, 1), 0);
  cnnBanco.Execute("insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor) values (1, 1, 'A1', 1, 1)");
  frmestProdutos* w = abre();
  ASSERT_NE(w, nullptr);
  mostra(w, "A1");
  w->Excluir();
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_EQ(msgs().shown[1].text, "Existe(m) cadastro(s) de preços para esse produto! Exclusão não permitida!");
  msgs().shown.clear();
  mostra(w, "B1");
  w->Excluir();
  msgs().shown.clear();
  EXPECT_EQ(valor("select count(*) from produtos where prod_codigo = 'B1'").toInt(), 0);
  EXPECT_EQ(valor("select count(*) from produtos_detalhe").toInt(), 0);
  EXPECT_TRUE(w->tdbCodigo->text().isEmpty());
  EXPECT_EQ(w->adoRSCadastro.RecordCount(), 0);
}

TEST_P(JanelaProdutos, TheEntryAidsOfTheWindow) {
  cnnBanco.Execute("insert into especificacoes (emp_codigo, esp_codigo, esp_descricao, esp_desabilitado) values (1, 3, 'COMPRIMIDO', 'N')");
  produto("B1", "BALA DE MEL", "P");
  produto("B2", "BALA DE GOMA", "P");
  produto("S1", "ENTREGA DE MEL", "S");
  frmestProdutos* w = abre();
  ASSERT_NE(w, nullptr);
  auto sai = [](QWidget* c) {
    QFocusEvent saida(QEvent::FocusOut);
    QApplication::sendEvent(c, &saida);
  };
  // A code box chooses its list's entry, or none, and keeps what was typed.
  w->tdbEsp->setText("3");
  sai(w->tdbEsp);
  EXPECT_EQ(w->cmbEsp->currentText(), "COMPRIMIDO");
  w->tdbEsp->setText("7");
  sai(w->tdbEsp);
  EXPECT_EQ(w->cmbEsp->currentIndex(), -1);
  EXPECT_EQ(w->tdbEsp->text(), "7");
  // The offered product by code and by a piece of its description (products only).
  w->tdbDCodigo->setText("zz");
  shelltest::tecla(w->tdbDCodigo, Qt::Key_Return);
  esperaMensagem("Código não cadastrado!", 64, "Rezeza");
  w->tdbDCodigo->clear();
  w->tdbDDescricao->setText("de mel");
  sai(w->tdbDDescricao);
  EXPECT_EQ(w->tdbDCodigo->text(), "B1");
  w->tdbDDescricao->setText("chocolate");
  EXPECT_FALSE(w->DescricaoOferecerValida());
  esperaMensagem("Não foi encontrado nenhum produto contendo essa descrição!", 64, "Pesquisa");
  // The type's filter mark.
  QTest::mouseClick(w->imgFiltroTipo, Qt::LeftButton);
  EXPECT_FALSE(w->filtraTipo());
  EXPECT_FALSE(w->imgNaoFiltroTipo->isHidden());
  QTest::mouseClick(w->imgNaoFiltroTipo, Qt::LeftButton);
  EXPECT_TRUE(w->filtraTipo());
  // The long description: OK writes it back as typed.
  testkit::modals().script("frmestProdutoDetal", [](QWidget& d) {
    d.findChild<QPlainTextEdit*>("tdbDesc")->setPlainText("uso adulto");
    d.findChild<QPushButton*>("cmdOk")->click();
  });
  QTest::mouseDClick(w->tdbDescDet, Qt::LeftButton);
  EXPECT_EQ(w->tdbDescDet->text(), "uso adulto");
  // The current stock shows red below the minimum only.
  w->tdbEstMin->setText("5");
  w->tdbEstAtual->setText("5");
  EXPECT_EQ(w->tdbEstAtual->palette().color(QPalette::Text), QColor(Qt::black));
  w->tdbEstAtual->setText("4,999");
  EXPECT_EQ(w->tdbEstAtual->palette().color(QPalette::Text), QColor(Qt::red));
  semMensagem();
}

VESK_DB_SUITE(JanelaProdutos);
