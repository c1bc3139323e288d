// The cheque entry of the order-slip sale.

#include "customers/tests/ClientesFixture.h"

#include "customers/frmvenVendasComandaCheque.h"
#include "ChequeEntradaTest.h"
#include "platform/widgets/ListGrid.h"
#include "tests/support/main/ScriptedModals.h"

using namespace clientestest;

namespace {

class ChequeEntradaTest : public ClientesTest {
 protected:
  void SetUp() override {
    ClientesTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    parcelas.ReDim(1, 2, 0, 3);
    parcelas.setValue(1, 0, "1");
    parcelas.setValue(1, 1, "10/04/2026");
    parcelas.setValue(1, 2, "150,00");
    parcelas.setValue(2, 0, "2");
    parcelas.setValue(2, 1, "10/05/2026");
    parcelas.setValue(2, 2, "150,00");
    cheques.ReDim(1, 1, 0, 9);  // a cheque left by an earlier opening
    venda.setObjectName("frmvenVendasComanda");
    objFormAtivo = &venda;
  }
  void abreJanela(frmvenVendasComandaCheque& j, const QString& docto) {
    j.Cheques = &cheques;
    j.XAParcelas = &parcelas;
    j.tdbNumDocto->setTexto(docto);
    j.Form_Load();
  }
  void digitaCheque(frmvenVendasComandaCheque& j, const char* data) {
    j.tdbChBanco->setText("341");
    j.tdbChAgencia->setText("0001");
    j.tdbChConta->setText("12345-6");
    j.tdbChNumero->setText("100");
    j.tdbChParcela->setText("1");
    j.tdbChValor->setText("150,00");
    j.tdbChData->setText(QString::fromLatin1(data));
    j.tdbChTitular->setText("ANA");
  }
  xarray::XArray parcelas, cheques;
  VendaFalsa venda;
};

TEST_P(ChequeEntradaTest, NewCustomerIsRegisteredAndTheSaleCalledBack) {
  frmvenVendasComandaCheque j;
  abreJanela(j, "529.982.247-25");
  EXPECT_EQ(cheques.Count(1), 0);
  EXPECT_TRUE(j.tdbNumDocto_Validate());
  EXPECT_FALSE(j.tdbNumDocto->isEnabled());
  j.tdbNome->setText("Ana Cheque");
  j.Tdbpais->setText("Brasil");
  j.TdbCEP->setTexto("50100-000");
  j.tdbEnder->setText("Rua B, 2");
  j.cmbUF->setCurrentIndex(FuncoesDiv::IndiceUF("PE"));
  j.tdbCidade->setText("Recife");
  msgs().answer(1);
  j.cmdGravar_Click();
  esperaMensagem("Adicione ao menos um cheque!", 64, "Consistência");
  // The instalment fills value and date; one beyond the plan is refused.
  j.tdbChParcela->setText("3");
  msgs().answer(1);
  EXPECT_FALSE(j.tdbChParcela_Validate());
  esperaMensagem("Parcela Inválida.", 64, "Rezeza");
  j.tdbChParcela->setText("2");
  EXPECT_TRUE(j.tdbChParcela_Validate());
  EXPECT_EQ(j.tdbChValor->text(), "150,00");
  EXPECT_EQ(j.tdbChData->text(), "10/05/2026");
  EXPECT_EQ(j.tdbChDocto->texto(), "529.982.247-25");
  digitaCheque(j, "10/03/2026");  // today is accepted
  j.AdicionaCheque();
  semMensagem();
  ASSERT_EQ(cheques.Count(1), 1);
  const int l = cheques.LowerBound(1);
  EXPECT_EQ(cheques.Value(l, 0).toString(), "341");
  EXPECT_DOUBLE_EQ(cheques.Value(l, 5).toDouble(), 150.0);
  EXPECT_EQ(cheques.Value(l, 9).toString(), "529.982.247-25");
  EXPECT_EQ(j.tdbChNumero->text(), "101");
  EXPECT_EQ(j.tdbChParcela->text(), "2");
  EXPECT_EQ(j.tdbChValor->text(), "0");
  j.cmdGravar_Click();
  semMensagem();
  EXPECT_EQ(venda.chamadas, 1);
  db::Recordset rs;
  rs.Open("select * from clifor where cf_docto = ?", cnnBanco, db::Mode::Static, {"529.982.247-25"});
  ASSERT_FALSE(rs.Eof());
  EXPECT_EQ(rs.value("cf_nome").toString(), "ANA CHEQUE");
  EXPECT_EQ(rs.value("cf_status").toInt(), 4);
  EXPECT_EQ(rs.value("cf_insest").toString(), ".");
  EXPECT_EQ(rs.value("cf_cidadeent").toString(), "RECIFE");
  EXPECT_EQ(rs.value("cf_cepcob").toInt(), 50100000);
  EXPECT_EQ(rs.value("cf_enquadra").toInt(), 1);
}

TEST_P(ChequeEntradaTest, ChequeChecksRefuseAPastDateAndAStoredCheque) {
  cliente("529.982.247-25", "ANA", 4);
  cnnBanco.Execute("insert into cheques (emp_codigo, chq_ban, chq_agencia, chq_cc, chq_num, chq_compens, cf_docto, "
                   "chq_para, chq_valor) values (1, 341, '0001', '12345-6', 100, '0', '529.982.247-25', ?, 80)",
                   {QDate(2026, 3, 20)});
  frmvenVendasComandaCheque j;
  abreJanela(j, "529.982.247-25");
  j.tdbNumDocto_Validate();
  EXPECT_EQ(j.tdbNome->text(), "ANA");
  EXPECT_EQ(j.grdCheq->RowCount(), 1);  // the stored cheque due after the threshold
  digitaCheque(j, "09/03/2026");
  msgs().answer(1);
  j.AdicionaCheque();
  esperaMensagem("Vencimento do cheque menor que a data de hoje!", 64, "Cheques");
  digitaCheque(j, "20/03/2026");
  msgs().answer(1);
  j.AdicionaCheque();
  esperaMensagem("Cheque já cadastrado!", 64, "Cheques");
  j.tdbChNumero->setText("101");
  j.AdicionaCheque();
  semMensagem();
  EXPECT_EQ(cheques.Count(1), 1);
  // Stored and new cheques above the limit ask for the release password; without it the
  // window stays and the sale is not called back.
  cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (0, '08', 'GERAL', 'S')");
  cnnBanco.Execute("update clifor set cf_limite = 200");
  Formularios::Registra("frmvenSenha", [] {
    auto* s = new QDialog;
    s->setObjectName("frmvenSenha");
    return static_cast<QWidget*>(s);
  });
  testkit::modals().script("frmvenSenha", [](QWidget&) { blnVendaLiberada = false; });
  j.cmdGravar_Click();
  EXPECT_DOUBLE_EQ(j.wSomaCheques, 230.0);
  EXPECT_EQ(venda.chamadas, 0);
  testkit::modals().script("frmvenSenha", [](QWidget&) { blnVendaLiberada = true; });
  j.cmdGravar_Click();
  EXPECT_EQ(venda.chamadas, 1);
  semMensagem();
}

TEST_P(ChequeEntradaTest, ClosingAsksAndKeepsTheWindowOnNo) {
  frmvenVendasComandaCheque j;
  abreJanela(j, "");
  j.show();
  msgs().answer(7);
  j.cmdFechar_Click();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Deseja fechar a tela, todas as alterações não serão salvas");
  EXPECT_EQ(msgs().shown[0].style, 292);
  msgs().shown.clear();
  EXPECT_TRUE(j.isVisible());
  msgs().answer(6);
  j.cmdFechar_Click();
  msgs().shown.clear();
  EXPECT_FALSE(j.isVisible());
  EXPECT_EQ(venda.chamadas, 0);
}

VESK_DB_SUITE(ChequeEntradaTest);

}  // namespace
