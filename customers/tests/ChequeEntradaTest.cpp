// The cheque entry of the order-slip sale.

#include "customers/tests/ClientesFixture.h"

#include "customers/CaixaMascara.h"
#include "customers/Clientes.h"
#include "customers/frmvenVendasComandaCheque.h"
#include "ChequeEntradaTest.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/ListGrid.h"
#include "tests/support/main/ScriptedModals.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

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

TEST_P(ChequeEntradaTest, TheHolderIsNamedFromTheRegisterElseFromAStoredChequeElseLeftEmpty) {
  const QString titular = "111.444.777-35";
  struct Caso {
    const char* nome;
    const char* cadastrado;  // the holder's clifor name; null: none
    const char* doCheque;    // the holder name of a stored cheque; null: none
    const char* esperado;
  } casos[] = {
      {"no cadastro", "TITULAR CADASTRADO", "NOME DO CHEQUE", "TITULAR CADASTRADO"},
      {"num cheque guardado", nullptr, "NOME DO CHEQUE", "NOME DO CHEQUE"},
      {"em lugar nenhum", nullptr, nullptr, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    cnnBanco.Execute("delete from clifor");
    cnnBanco.Execute("delete from cheques");
    if (c.cadastrado) cliente(titular, c.cadastrado, 4);
    if (c.doCheque)
      cnnBanco.Execute("insert into cheques (emp_codigo, chq_ban, chq_num, chq_docto, chq_titular, chq_valor) "
                       "values (1, 1, 1, ?, ?, 10)",
                       {titular, QString::fromLatin1(c.doCheque)});
    frmvenVendasComandaCheque j;
    abreJanela(j, "529.982.247-25");
    j.tdbChTitular->setText("DIGITADO ANTES");
    j.optDoctoCh0->setChecked(true);
    j.tdbChDocto->setTexto(titular);
    EXPECT_TRUE(j.tdbChDocto_Validate());
    EXPECT_EQ(j.tdbChTitular->text(), QString::fromLatin1(c.esperado));
    EXPECT_EQ(j.focusWidget(), j.cmdGravar);
    semMensagem();
  }
}

TEST_P(ChequeEntradaTest, DoubleClickingAChequeCopiesItBackAndKeepsTheRow) {
  frmvenVendasComandaCheque j;
  abreJanela(j, "529.982.247-25");
  const QVariantList linhas[] = {
      {"341", "0001", "12345-6", "100", "10/04/2026", 150.0, "ANA", "529.982.247-25", "1", "529.982.247-25"},
      {"237", "0456", "98765-4", "7", "10/05/2026", 80.5, "EMPRESA", "11.222.333/0001-81", "2", "529.982.247-25"},
  };
  for (const QVariantList& v : linhas) {
    const int l = cheques.AppendRow();
    for (int c = 0; c < 10; ++c) cheques.setValue(l, c, v[c]);
  }
  j.resize(900, 700);
  j.show();
  j.grdTCheques->ReBind();
  const QModelIndex segunda = j.grdTCheques->model()->index(1, 0);
  j.grdTCheques->scrollTo(segunda);
  // As the system sends it: a press and a release, then the double click.
  const QPoint ponto = j.grdTCheques->visualRect(segunda).center();
  QTest::mouseClick(j.grdTCheques->viewport(), Qt::LeftButton, {}, ponto);
  QTest::mouseDClick(j.grdTCheques->viewport(), Qt::LeftButton, {}, ponto);
  EXPECT_EQ(j.tdbChBanco->text(), "237");
  EXPECT_EQ(j.tdbChAgencia->text(), "0456");
  EXPECT_EQ(j.tdbChConta->text(), "98765-4");
  EXPECT_EQ(j.tdbChNumero->text(), "7");
  EXPECT_EQ(j.tdbChData->text(), "10/05/2026");
  EXPECT_EQ(j.tdbChValor->text(), "80,5");
  EXPECT_EQ(j.tdbChTitular->text(), "EMPRESA");
  EXPECT_TRUE(j.optDoctoCh1->isChecked());  // a company's CNPJ under its own mask
  EXPECT_EQ(j.tdbChDocto->texto(), "11.222.333/0001-81");
  EXPECT_EQ(j.tdbChParcela->text(), "2");
  EXPECT_EQ(j.tdbNumDocto->texto(), "529.982.247-25");
  EXPECT_EQ(cheques.Count(1), 2);  // the row stays
  semMensagem();
}

TEST_P(ChequeEntradaTest, CustomerChecksRefuseTheFirstMissingFieldInTheirOrder) {
  struct Caso {
    const char* nome;
    std::function<void(frmvenVendasComandaCheque&)> estraga;
    const char* mensagem;  // null: accepted
    std::function<QWidget*(frmvenVendasComandaCheque&)> foco;  // null: the focus stays where it was
  };
  using J = frmvenVendasComandaCheque;
  const auto campo = [](auto membro) {
    return std::function<QWidget*(J&)>([membro](J& j) -> QWidget* { return j.*membro; });
  };
  const Caso casos[] = {
      {"aceito", [](J&) {}, nullptr, nullptr},
      {"documento zero", [](J& j) { j.tdbNumDocto->setTexto(""); }, "Documento não pode ser zero.", nullptr},
      {"cpf errado", [](J& j) { j.tdbNumDocto->setTexto("529.982.247-24"); }, "CPF inválido! Corrija!",
       campo(&J::tdbNumDocto)},
      {"cnpj errado",
       [](J& j) {
         j.optDocto1->setChecked(true);
         j.tdbNumDocto->setTexto("11.222.333/0001-82");
       },
       "CNPJ inválido! Corrija!", campo(&J::tdbNumDocto)},
      {"nome", [](J& j) { j.tdbNome->setText("  "); }, "Nome não pode ser em branco.", campo(&J::tdbNome)},
      {"país", [](J& j) { j.Tdbpais->setText(" "); }, "País não pode ser em branco.", campo(&J::Tdbpais)},
      {"cep curto", [](J& j) { j.TdbCEP->setTexto("5010"); }, "CEP não pode ter menos de 8 (oito) algarismos.",
       campo(&J::TdbCEP)},
      {"endereço", [](J& j) { j.tdbEnder->clear(); }, "Endereço não pode ser em branco.", campo(&J::tdbEnder)},
      {"uf sem escolha", [](J& j) { j.cmbUF->setCurrentIndex(-1); }, "UF inválida.", campo(&J::cmbUF)},
      {"exterior sem uf",
       [](J& j) {
         j.Tdbpais->setText("Argentina");
         j.cmbUF->setCurrentIndex(-1);
         j.cmbUF->setEditText("");
       },
       "UF inválida.", campo(&J::cmbUF)},
      {"exterior com cep curto e uf livre",
       [](J& j) {
         j.Tdbpais->setText("Argentina");
         j.TdbCEP->setMascara(Clientes::MascaraCepExterior);
         j.TdbCEP->setTexto("1407");
         j.cmbUF->setCurrentIndex(-1);
         j.cmbUF->setEditText("BA");  // a foreign state text, not chosen from the list
         j.cmbUF->setCurrentIndex(-1);
         j.cmbUF->setEditText("XX");
       },
       nullptr, nullptr},
      {"cidade", [](J& j) { j.tdbCidade->setText(" "); }, "Cidade não pode ser em branco.", campo(&J::tdbCidade)},
      {"sem cheques", [](J& j) { j.Cheques->ReDim(1, 0, 0, 9); }, "Adicione ao menos um cheque!", campo(&J::tdbChBanco)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    frmvenVendasComandaCheque j;
    abreJanela(j, "529.982.247-25");
    j.tdbNome->setText("ANA");
    j.Tdbpais->setText("Brasil");
    j.TdbCEP->setTexto("50100-000");
    j.tdbEnder->setText("RUA B");
    j.cmbUF->setCurrentIndex(FuncoesDiv::IndiceUF("PE"));
    j.tdbCidade->setText("RECIFE");
    cheques.setValue(cheques.AppendRow(), 5, 10.0);
    c.estraga(j);
    j.tdbObs->setFocus();
    if (c.mensagem) msgs().answer(1);
    EXPECT_EQ(j.consisteCampo(), c.mensagem == nullptr);
    if (!c.mensagem) {
      semMensagem();
      continue;
    }
    esperaMensagem(QString::fromUtf8(c.mensagem), 64, "Consistência");
    EXPECT_EQ(j.focusWidget(), c.foco ? c.foco(j) : static_cast<QWidget*>(j.tdbObs));
  }
}

VESK_DB_SUITE(ChequeEntradaTest);

}  // namespace
