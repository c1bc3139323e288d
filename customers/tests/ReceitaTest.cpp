// The prescription entry of the order-slip sale.

#include "customers/tests/ClientesFixture.h"

#include "customers/frmVenReceita.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/ListGrid.h"
#include "tests/support/main/ScriptedModals.h"

using namespace clientestest;

namespace {

class ReceitaTest : public ClientesTest {
 protected:
  void SetUp() override {
    ClientesTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    itens.ReDim(1, 2, 0, 29);
    itens.setValue(1, 1, "P1");
    itens.setValue(1, 2, "LOSARTANA 50MG");
    itens.setValue(2, 1, "P2");
    itens.setValue(2, 2, "AAS 100MG");
    for (auto [c, d] : {std::pair{"7891", "LOSARTANA POTASSICA 50MG"}, std::pair{"7892", "ACIDO ACETILSALICILICO"},
                        std::pair{"7893", "ACIDO FOLICO"}})
      cnnBanco.Execute("insert into produtos_abcfarma (prod_codigo, prod_descr) values (?, ?)", {c, d});
  }
  void preenche(frmVenReceita& r, const QString& crm, const QString& nome) {
    r.tdbCRM->setText(crm);
    r.tdbCRM_Validate();
    if (!nome.isEmpty()) r.tdbNome->setText(nome);
    r.tdbDataReceita->setText("05/03/2026");
    r.tdbNumReceita->setText("R-77");
    r.cmbConselhoReceita->setCurrentIndex(5);
  }
  xarray::XArray itens;
};

TEST_P(ReceitaTest, NewPrescriberIsRegisteredAndTheDataHandedBack) {
  cnnBanco.Execute("insert into medicos (med_codigo, med_nome, med_crm) values (4, 'DR VELHO', '111')");
  frmVenReceita r;
  r.Itens = &itens;
  r.Form_Load();
  r.tdbCRM->setText("222");
  r.tdbCRM_Validate();
  EXPECT_EQ(r.tdbNome->text(), "CRM não cadastrado.");
  msgs().answer(1);
  r.tdbDataReceita->setText("05/03/2026");
  r.tdbNumReceita->setText("R-77");
  r.cmbConselhoReceita->setCurrentIndex(0);
  r.cmdImportar_Click();
  esperaMensagem("Favor informar o Nome", 64, ui::App::EXEName());
  r.tdbNome->setText("Dra Nova");
  r.cmbConselhoReceita->setCurrentIndex(5);
  r.cmdImportar_Click();
  semMensagem();
  EXPECT_EQ(valor("select med_nome from medicos where med_codigo = 5").toString(), "DRA NOVA");
  EXPECT_EQ(valor("select med_desabilitado from medicos where med_codigo = 5").toString(), "N");
  EXPECT_EQ(r.wCRM_receita, "222");
  EXPECT_EQ(r.wCRM_nome, "Dra Nova");
  EXPECT_EQ(r.wCRM_data, "05032026");
  EXPECT_EQ(r.wCRM_numerorec, "R-77");
  EXPECT_EQ(r.wCRM_conselho, "CREFITO");
}

TEST_P(ReceitaTest, KnownPrescriberGetsTheNameAndMissingDataAreRefusedInOrder) {
  cnnBanco.Execute("insert into medicos (med_codigo, med_nome, med_crm) values (1, 'DR A', '111')");
  cnnBanco.Execute("insert into medicos (med_codigo, med_nome, med_crm) values (2, 'DR A2', '111')");
  frmVenReceita r;
  r.Itens = &itens;
  struct Caso {
    std::function<void(frmVenReceita&)> estraga;
    const char* mensagem;
  };
  const std::vector<Caso> casos = {
      {[](auto& r) { r.tdbCRM->clear(); }, "Favor informar o número do CRM"},
      {[](auto& r) { r.tdbDataReceita->clear(); }, "Favor informar a data da receita"},
      {[](auto& r) { r.tdbNumReceita->clear(); }, "Favor informar o número da receita"},
      {[](auto& r) { r.cmbConselhoReceita->setCurrentIndex(-1); }, "Favor informar o conselho profissional"},
  };
  for (const Caso& c : casos) {
    preenche(r, "111", "");
    c.estraga(r);
    msgs().answer(1);
    r.cmdImportar_Click();
    esperaMensagem(QString::fromUtf8(c.mensagem), 64, ui::App::EXEName());
  }
  preenche(r, "111", "");
  EXPECT_EQ(r.tdbNome->text().left(4), "DR A");
  r.tdbNome->setText("Dr A Corrigido");
  r.cmbConselhoReceita->setCurrentIndex(1);
  r.cmdImportar_Click();
  EXPECT_EQ(conta("select count(*) from medicos where med_nome = 'Dr A Corrigido'"), 2);
  EXPECT_EQ(conta("select count(*) from medicos"), 2);
  EXPECT_EQ(r.wCRM_conselho, "CRO");
  frmVenReceita cancela;
  cancela.wCRM_receita = "x";
  cancela.cmdVoltar_Click();
  EXPECT_EQ(cancela.wCRM_receita, "");
  EXPECT_EQ(cancela.wCRM_nome, "");
}

TEST_P(ReceitaTest, PrescribedProductResolvesByCodeDescriptionOrSearch) {
  frmVenReceita r;
  r.Itens = &itens;
  r.Form_Load();
  itens.setValue(1, 28, "7891");
  r.ResolveProduto(1);
  EXPECT_EQ(itens.Value(1, 29).toString(), "LOSARTANA POTASSICA 50MG");
  itens.setValue(2, 28, "salicil");
  r.ResolveProduto(2);
  EXPECT_EQ(itens.Value(2, 28).toString(), "7892");
  EXPECT_EQ(itens.Value(2, 29).toString(), "ACIDO ACETILSALICILICO");
  itens.setValue(2, 28, "acido");
  testkit::modals().script("frmvenBuscaProdReceita", [](QWidget& d) {
    auto& busca = static_cast<frmvenBuscaProdReceita&>(d);
    ASSERT_EQ(busca.grdProdutos->RowCount(), 2);
    busca.tdbCodigo->setText("93");
    busca.cmdAtualizar_Click();
    ASSERT_EQ(busca.grdProdutos->RowCount(), 1);
    busca.Escolhe();
  });
  r.ResolveProduto(2);
  EXPECT_EQ(itens.Value(2, 28).toString(), "7893");
  EXPECT_EQ(itens.Value(2, 29).toString(), "ACIDO FOLICO");
  itens.setValue(1, 28, "nada disso");
  msgs().answer(1);
  r.ResolveProduto(1);
  esperaMensagem("Não foi encontrado nenhum produto contendo essa descrição!", 64, "Pesquisa");
  EXPECT_EQ(itens.Value(1, 28).toString(), "nada disso");
  // The sold product's columns are not editable in the grid.
  auto* modelo = r.grdSec->model();
  EXPECT_FALSE(modelo->flags(modelo->index(0, 1)) & Qt::ItemIsEditable);
  EXPECT_TRUE(modelo->flags(modelo->index(0, 28)) & Qt::ItemIsEditable);
}

VESK_DB_SUITE(ReceitaTest);

}  // namespace

#include "ChequeEntradaTest.h"

#include <QLineEdit>
#include <QPushButton>

bool VendaProdutos::leprodutos() {
  recebidos << findChild<QLineEdit*>("tdbCodigo")->text() + "|" + findChild<QLineEdit*>("tdbDescricao")->text();
  return true;
}

namespace {

TEST_P(ReceitaTest, SearchInSeveralRowsModeHandsEachMarkedProductToTheActiveWindow) {
  VendaProdutos venda;
  for (const char* n : {"tdbCodigo", "tdbDescricao"}) (new QLineEdit(&venda))->setObjectName(n);
  objFormAtivo = &venda;
  blnBuscaDireta = true;
  frmvenBuscaProdReceita busca(&itens, 1, "acido");
  ASSERT_FALSE(busca.cmdIncluir->isHidden());
  ASSERT_EQ(busca.grdProdutos->RowCount(), 2);
  for (int r : {1, 0})
    busca.grdProdutos->selectionModel()->select(busca.grdProdutos->model()->index(r, 0),
                                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
  busca.cmdIncluir_Click();
  ASSERT_EQ(venda.recebidos.size(), 2);
  EXPECT_NE(venda.recebidos[0], venda.recebidos[1]);
  EXPECT_FALSE(blnBuscaDireta);
  EXPECT_TRUE(itens.Value(1, 28).isNull() || itens.Value(1, 28).toString().isEmpty());
  objFormAtivo = nullptr;
}

}  // namespace
