// The order-slip sale screen's payment, customer and agreement company: the condition's plan
// with its count prompt and terminal, the agreement plan, the grid edits, the species split
// with its change and the cheque window, the customer lookups by keys and their defaults, the
// credit warnings, each card kind through a stand-in window, and the two benefit programmes.

#include "sales/slip/tests/ComandaFixture.h"
#include "tests/support/main/PlanoConsulta.h"

#include "authorisers/AlvoFuncional.h"
#include "common/Sessao.h"
#include "common/shell/Formularios.h"
#include "customers/Clientes.h"
#include "customers/frmvenVendasComandaCheque.h"
#include "sales/slip/frmVenConsUltProd.h"
#include "common/FuncoesDiv.h"
#include "platform/crypto/Cifra.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaNumero.h"
#include "platform/widgets/ListGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

using namespace Comanda;

namespace comandatest {

namespace {

// A card window stand-in: it records what the screen handed in and, when its script says
// so, hands a holder back.
class CartaoSubstituto : public QDialog, public JanelaCartao, public JanelaFuncional {
 public:
  explicit CartaoSubstituto(const QString& nome) {
    setObjectName(nome);
    for (const char* c : {"tdbempresa", "tdbCodigo", "tdbNPedido"}) {
      auto* e = new QLineEdit(this);
      e->setObjectName(QString::fromLatin1(c));
    }
  }
  void Prepara(const EntradaCartao& e, AlvoCartao* a) override {
    entrada = e;
    alvo = a;
  }
  void Prepara(AlvoFuncional* a) override { funcional = a; alvo = a; }
  EntradaCartao entrada;
  AlvoCartao* alvo = nullptr;
  AlvoFuncional* funcional = nullptr;
};

class ComandaPagamento : public ComandaTela {
 protected:
  void SetUp() override {
    ComandaTela::SetUp();
    if (IsSkipped() || HasFailure()) return;
    exec("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status) values (1, 'ANA', '2026-03-10', 'A')");
    exec("insert into pos (emp_codigo, est_codigo, pos_numero, pos_descricao, pos_desabilitado, pos_ultdocto, pos_conexao, "
         "pos_cod_acesso) values (1, 1, 3, 'REDE', 'N', 124, 'http://cartao/ws?wsdl', '77')");
    exec("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_desabilitado, cpr_perm_parc, cpr_pos, "
         "cpr_carencia, cpr_apartir, cpr_dia_mes, cpr_vencto) values (1, 2, '3X', 'N', 'S', 3, 'T', 'E', 'D', 'S')");
    for (int i = 1; i <= 3; ++i)
      cnnBanco.Execute("insert into cond_pagto_prazos (emp_codigo, cpr_num, cpr_parcela, cpr_prazo, cpr_condicao) "
                       "values (1, 2, ?, ?, ?)",
                       {i, 30 * (i - 1), i == 1 ? "000000002" : "000000001"});
    exec("insert into cond_pagto_prazos (emp_codigo, cpr_num, cpr_parcela, cpr_prazo, cpr_condicao) "
         "values (1, 1, 1, 0, '000000002')");
    exec("update especies set esp_cheque = 'N'");
    exec("insert into especies (esp_codigo, esp_descricao, esp_desabilitado, esp_cheque) values (2, 'CHEQUE', 'N', 'S')");
    exec("insert into conveniadas (con_codigo, con_nome, con_cod_conv, con_web, con_fechamento, con_vencimento, "
         "con_desconto, con_desabilitado) values (40, 'METALURGICA ALFA', 3, 1, 20, 10, 10, 'N')");
    exec("insert into conveniadas (con_codigo, con_nome, con_cod_conv, con_web, con_desabilitado) "
         "values (41, 'ALFA TRANSPORTES', 0, 0, 'N')");
    cliente("111.111.111-11", "10", "MARIA SILVA", 2, "N", 0);
    cliente("222.222.222-22", "20", "JOSE SOUZA", 3, "N", 40);
    cliente("333.333.333-33", "30", "FORNECEDOR MARIA", 1, "N", 0);
    exec("insert into clifor_fat (cf_docto, emp_codigo, est_codigo, cpr_num) values ('222.222.222-22', 1, 1, 2)");
    parametro(0, "09", "N");
    Formularios::LimpaRegistro();
  }
  void cliente(const char* docto, const char* codigo, const char* nome, int status, const char* desabilitado, int convenio) {
    cnnBanco.Execute("insert into clifor (cf_docto, cf_codigo, cf_nome, cf_status, cf_desabilitado, con_codigo, cf_uf, "
                     "cf_limite) values (?, ?, ?, ?, ?, ?, 'SP', 99999999.99)",
                     {docto, codigo, nome, status, desabilitado, convenio == 0 ? QVariant() : QVariant(convenio)});
  }
  frmvenVendasComanda* abreComTotal(const char* total) {
    auto* w = abre();
    w->show();
    w->tdbTotal->setDinheiro(Cc(total));
    return w;
  }
  void escolheCondicao(frmvenVendasComanda* w, int cpr) {
    w->tdbCP->setText(QString::number(cpr));
    w->tdbCP_Validate();
  }
  QString plano(frmvenVendasComanda* w) {
    QStringList l;
    const auto& p = w->venda.xaParcelasVenda;
    for (int r = p.LowerBound(1); r <= p.UpperBound(1); ++r)
      l << p(r, 1).toString() + ' ' + p(r, 2).toString() + ' ' + p(r, 3).toString().right(1);
    return l.join(" | ");
  }
  // Registers a stand-in for a window name; its script runs when the screen shows it.
  void substituto(const QString& nome, std::function<void(CartaoSubstituto&)> script) {
    Formularios::Registra(nome, [nome] { return new CartaoSubstituto(nome); });
    testkit::modals().script(nome, [script](QWidget& w) { script(static_cast<CartaoSubstituto&>(w)); });
  }
};

}  // namespace

TEST_P(ComandaPagamento, TheConditionAsksTheCountProposesTheCardDocumentAndSplitsTheTotal) {
  auto* w = abreComTotal("100,00");
  // Answer 4 is out of range: the message and no plan.
  msgs().type("4");
  msgs().answer(ui::OK);
  escolheCondicao(w, 2);
  ASSERT_EQ(msgs().inputs.size(), 1);
  EXPECT_EQ(msgs().inputs[0].text, "Digite a quantidade de parcelas para a venda");
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, " A quantidade de parcelas deve estar entre 1 e 3 !");
  EXPECT_EQ(w->venda.xaParcelasVenda.Count(1), 0);
  // Answer 2: two instalments on the first two terms, the terminal's next document; the
  // received part (the first) is what the species must cover.
  msgs().reset();
  msgs().type("2");
  w->cmbCP_Click();
  EXPECT_EQ(plano(w), "10/03/2026 50,00 2 | 09/04/2026 50,00 1");
  EXPECT_EQ(w->cmbPOS->currentData().toInt(), 3);
  EXPECT_EQ(w->tdbDoctoCt->text(), "00000003/000125");
  EXPECT_EQ(w->venda.dblValorRecebidoArred, Cc("50"));
  // The delivery box makes the received instalment cash on delivery at the next build.
  msgs().type("");
  w->chkEntrega->setChecked(true);
  w->cmbCP_Click();
  EXPECT_EQ(plano(w), "10/03/2026 33,33 4 | 09/04/2026 33,33 1 | 09/05/2026 33,34 1");
  EXPECT_EQ(w->venda.dblValorRecebidoArred, Currency());
  // No condition: an empty plan.
  w->cmbCP->setCurrentIndex(-1);
  w->cmbCP_Click();
  EXPECT_EQ(w->venda.xaParcelasVenda.Count(1), 0);
  EXPECT_TRUE(w->tdbCP->text().isEmpty());
}

// A condition without a terminal of its own takes the customer's billing terminal and its next
// document.
TEST_P(ComandaPagamento, AConditionWithoutItsTerminalTakesTheCustomersOne) {
  exec("insert into pos (emp_codigo, est_codigo, pos_numero, pos_descricao, pos_desabilitado, pos_ultdocto) "
       "values (1, 1, 4, 'CIELO', 'N', 9)");
  exec("insert into clifor_fat (cf_docto, emp_codigo, est_codigo, pos_numero) values ('111.111.111-11', 1, 1, 4)");
  auto* w = abreComTotal("100,00");
  w->tdbDoctoClien->setText("111.111.111-11");
  escolheCondicao(w, 1);
  EXPECT_EQ(w->cmbPOS->currentData().toInt(), 4);
  EXPECT_EQ(w->tdbDoctoCt->text(), "00000004/000010");
}

TEST_P(ComandaPagamento, GridEditsSpreadTheFirstValueAndRefuseBadCells) {
  auto* w = abreComTotal("100,00");
  msgs().type("");
  escolheCondicao(w, 2);
  QVariant v = QStringLiteral("40");
  w->grdParcelas_BeforeColUpdate(1, 2, v);
  w->venda.xaParcelasVenda(1, 2) = v;
  w->grdParcelas_AfterColUpdate(1, 2);
  EXPECT_EQ(plano(w), "10/03/2026 40,00 2 | 09/04/2026 30,00 1 | 09/05/2026 30,00 1");
  EXPECT_EQ(w->venda.dblValorRecebidoArred, Cc("40"));
  for (auto [coluna, texto, mensagem] : {std::tuple{2, "abc", "Valor inválido!"}, std::tuple{1, "31/02/2026", "Data inválida!"}}) {
    msgs().reset();
    msgs().answer(ui::OK);
    QVariant x = QString::fromLatin1(texto);
    w->grdParcelas_BeforeColUpdate(2, coluna, x);
    EXPECT_EQ(x, w->venda.xaParcelasVenda(2, coluna));
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_EQ(msgs().shown[0].text, QString::fromUtf8(mensagem));
    EXPECT_EQ(msgs().shown[0].title, "Alteração");
  }
}

TEST_P(ComandaPagamento, SpeciesSplitChangeAndTheChequeWindow) {
  auto* w = abreComTotal("100,00");
  escolheCondicao(w, 1);  // one instalment received at the cash desk
  ASSERT_EQ(w->venda.dblValorRecebidoArred, Cc("100"));
  auto entra = [&](int especie, const char* valor) {
    w->tdbEspecie->setText(QString::number(especie));
    w->tdbEspecie_Validate();
    w->tdbValEsp_GotFocus();
    if (valor) w->tdbValEsp->setDinheiro(Cc(valor));
    w->tdbValEsp_KeyEnter();
  };
  // No species; a zero amount.
  struct Recusa {
    int especie;
    const char* valor;
    const char* mensagem;
  };
  for (const Recusa& r : {Recusa{9, "10", "Informe a espécie!"}, Recusa{1, "0", "O valor deve ser maior que zero!"}}) {
    msgs().reset();
    msgs().answer(ui::OK);
    entra(r.especie, r.valor);
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_EQ(msgs().shown[0].text, QString::fromUtf8(r.mensagem));
    EXPECT_EQ(msgs().shown[0].title, "Divisão por Espécie");
  }
  msgs().reset();
  entra(1, "60");
  w->tdbValEsp_GotFocus();
  EXPECT_EQ(w->tdbValEsp->valorOuZero(), Cc("40"));  // the proposal is the rest due
  // The cheque species opens the cheque window on the customer's person type; its saved
  // cheques come back and the issuer becomes the customer without touching the plan.
  w->tdbDoctoClien->setText("12.345.678/0001-99");
  testkit::modals().script("frmvenVendasComandaCheque", [](QWidget& j) {
    auto& c = static_cast<frmvenVendasComandaCheque&>(j);
    EXPECT_TRUE(c.optDocto1->isChecked());
    const int l = c.Cheques->AppendRow();
    (*c.Cheques)(l, 0) = "001";
    c.optDocto0->click();  // the issuer is a person
    c.tdbNumDocto->setText("111.111.111-11");
    c.chkVenda->setChecked(true);
    // What the window's save does: the screen's CarregaCheques by name, then it closes.
    ASSERT_TRUE(objFormAtivo);
    EXPECT_EQ(objFormAtivo->objectName(), "frmvenVendasComanda");
    QMetaObject::invokeMethod(objFormAtivo.data(), "CarregaCheques");
    c.accept();
  });
  entra(2, "90");
  EXPECT_EQ(testkit::modals().shown, QStringList{"frmvenVendasComandaCheque"});
  EXPECT_EQ(w->venda.xaChequesVenda.Count(1), 1);
  EXPECT_EQ(w->tdbDescClient->text(), "MARIA SILVA");
  EXPECT_EQ(w->venda.xaParcelasVenda.Count(1), 1);
  EXPECT_EQ(w->tdbTroco->valorOuZero(), Cc("50"));
  EXPECT_EQ(w->grdEspecie->rodape(2), "150,00");
  // Each amount shows as money.
  EXPECT_EQ(w->grdEspecie->model()->index(0, 2).data().toString(), "60,00");
  // The same species again is refused.
  msgs().answer(ui::OK);
  entra(1, "5");
  EXPECT_EQ(msgs().shown.last().text, "Já existe um valor lançado para esta espécie!");
  // A cheque window closed without saving leaves the sale's cheques.
  w->venda.xaEspeciesVenda.ReDim(1, 0, 0, 2);
  testkit::modals().script("frmvenVendasComandaCheque", [](QWidget& j) {
    static_cast<frmvenVendasComandaCheque&>(j).Cheques->AppendRow();
    testkit::messages().answer(ui::Yes);  // "Deseja fechar a tela, ..."
  });
  entra(2, "10");
  EXPECT_EQ(w->venda.xaChequesVenda.Count(1), 1);
}

// The engine's plans of the customer look-ups of the slip, by code and by part of the name:
// the customer register is read by the key typed, not whole, and nothing of the sales; the
// look-up of two rows stops at them instead of listing every customer that holds the name.
TEST_P(ComandaPagamento, TheCustomerLookUpsReadTheRegisterByWhatIsTyped) {
  auto* w = abre();
  w->show();
  for (const char* texto : {"10", "souz", "MARIA SIL"}) {
    SCOPED_TRACE(texto);
    msgs().type("");
    QList<testkit::Consulta> consultas;
    {
      testkit::Gravador g;
      w->tdbCodClient->setEnabled(true);
      w->tdbCodClient->setText(QString::fromUtf8(texto));
      w->LocalizaCliente();
      consultas = g.consultas();
    }
    EXPECT_FALSE(w->tdbDoctoClien->text().isEmpty());
    for (const testkit::Consulta& c : consultas) {
      for (const QString& achado : testkit::FullScans(cnnBanco, c, testkit::TabelasGrandes() << QStringLiteral("clifor")))
        ADD_FAILURE() << achado.toStdString() << "\n  in: " << c.sql.toStdString();
      for (const QString& achado :
           testkit::LidasAntesDoLimite(cnnBanco, c, {QStringLiteral("clifor"), QStringLiteral("clifor_trigramas")}))
        ADD_FAILURE() << achado.toStdString() << "\n  in: " << c.sql.toStdString();
    }
  }
}

TEST_P(ComandaPagamento, CustomerLookupsByKeys) {
  auto* w = abre();
  w->show();
  auto procura = [&](const char* texto) {
    w->tdbCodClient->setEnabled(true);
    w->tdbCodClient->setFocus();
    w->tdbCodClient->setText(QString::fromUtf8(texto));
    shelltest::tecla(w->tdbCodClient, Qt::Key_Return);
  };
  // By code, exact; by a piece of the name; a supplier status is never found.
  procura("10");
  EXPECT_EQ(w->tdbDoctoClien->text(), "111.111.111-11");
  EXPECT_EQ(w->venda.cliNome, "MARIA SILVA");
  msgs().type("");  // the billing condition's count prompt
  procura("souz");
  EXPECT_EQ(w->tdbCodClient->text(), "20");
  EXPECT_EQ(w->tdbDescontogeral->valorOuZero(), Cc("-10"));  // the agreement company's discount
  EXPECT_EQ(w->venda.dblDescontoConvenio, Cc("-10"));
  EXPECT_EQ(w->tdbCP->text(), "2");  // the billing row's condition (count prompt left empty)
  // A text that finds nobody keeps the customer already chosen; with none chosen, the typed
  // text stays alone.
  msgs().answer(ui::OK);
  procura("30");
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Cliente não encontrado no cadastro!");
  EXPECT_EQ(w->tdbDoctoClien->text(), "222.222.222-22");
  EXPECT_EQ(w->tdbCodClient->text(), "20");
  EXPECT_EQ(w->tdbDescClient->text(), "JOSE SOUZA");
  w->tdbDoctoClien->clear();
  w->tdbDescClient->clear();
  msgs().reset();
  msgs().answer(ui::OK);
  procura("30");
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(w->tdbDoctoClien->text().isEmpty());
  EXPECT_TRUE(w->tdbDescClient->text().isEmpty());
  EXPECT_EQ(w->tdbCodClient->text(), "30");
  EXPECT_EQ(w->venda.dblDescontoConvenio, Cc("-10"));  // stays until another agreement customer
  // Within agreement company 40 the other customers are not found.
  msgs().reset();
  msgs().answer(ui::OK);
  w->tdbCodConv->setText("40");
  procura("10");
  EXPECT_EQ(msgs().shown.size(), 1);
  // Ctrl+Enter: an unregistered consumer keeps the typed name.
  w->tdbCodConv->clear();
  strCliNovoNome = "CONSUMIDOR DE PASSAGEM";
  Formularios::Registra("frmClientePedido", [] {
    auto* d = new QDialog;
    d->setObjectName("frmClientePedido");
    return d;
  });
  testkit::modals().script("frmClientePedido", [](QWidget&) {});
  w->tdbCodClient->setFocus();
  shelltest::tecla(w->tdbCodClient, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(w->tdbDescClient->text(), "CONSUMIDOR DE PASSAGEM");
  EXPECT_EQ(w->venda.cliNome, "CONSUMIDOR DE PASSAGEM");
  EXPECT_TRUE(w->tdbDoctoClien->text().isEmpty());
  EXPECT_TRUE(w->tdbCodClient->text().isEmpty());
  // Back in the box, Enter keeps the consumer and goes on to the products.
  w->tdbCodClient->setFocus();
  shelltest::tecla(w->tdbCodClient, Qt::Key_Return);
  EXPECT_EQ(w->tdbDescClient->text(), "CONSUMIDOR DE PASSAGEM");
  EXPECT_EQ(w->focusWidget(), w->tdbDescricao);
  // With nobody chosen, Enter on the empty box does nothing.
  w->tdbDescClient->clear();
  w->tdbCodClient->setFocus();
  shelltest::tecla(w->tdbCodClient, Qt::Key_Return);
  EXPECT_EQ(w->focusWidget(), w->tdbCodClient);
  EXPECT_EQ(msgs().shown.size(), 1);
}

TEST_P(ComandaPagamento, TheCreditCheckWarnsUnderItsSwitchWithTheSlipsRules) {
  parametro(0, "09", "S");
  parametro(0, "10", "S");
  parametro(6, "99", "5");
  exec("update clifor set cf_limite = 300 where cf_docto = '111.111.111-11'");
  exec("insert into receber (emp_codigo, rec_docto, cf_docto) values (1, 'R1', '111.111.111-11')");
  // Due 3 days ago: within the 5 grace days, so still to fall due.
  exec("insert into receber_detalhe (emp_codigo, rec_docto, rd_parcela, rd_saldo, rd_status, rd_vencto) "
       "values (1, 'R1', 1, 200, 'N', '2026-03-07')");
  auto* w = abreComTotal("150,00");
  w->tdbDoctoClien->setText("111.111.111-11");
  for (int i = 0; i < 2; ++i) msgs().answer(ui::OK);
  EXPECT_TRUE(w->ChecaLimite());
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_EQ(msgs().shown[0].text, "Este Cliente possui contas em aberto.\rA vencer: 200,00");
  EXPECT_TRUE(msgs().shown[1].text.contains("Compra Atual: 150,00\rTotal Geral: 350,00"));
  EXPECT_EQ(msgs().shown[1].style, 48);
  parametro(0, "09", "N");
  msgs().reset();
  EXPECT_FALSE(w->ChecaLimite());
}

// Bills overdue past the grace days block the customer whatever its limit.
TEST_P(ComandaPagamento, TheCreditCheckBlocksOverdueBills) {
  parametro(0, "09", "S");
  parametro(0, "10", "N");
  parametro(6, "99", "5");
  exec("update clifor set cf_limite = 5000 where cf_docto = '111.111.111-11'");
  exec("insert into receber (emp_codigo, rec_docto, cf_docto) values (1, 'R1', '111.111.111-11')");
  exec("insert into receber_detalhe (emp_codigo, rec_docto, rd_parcela, rd_saldo, rd_status, rd_vencto) "
       "values (1, 'R1', 1, 200, 'N', '2026-02-01')");
  auto* w = abreComTotal("150,00");
  w->tdbDoctoClien->setText("111.111.111-11");
  msgs().answer(ui::OK);
  EXPECT_TRUE(w->ChecaLimite());
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Este Cliente possui contas em aberto.\rVencidas: 200,00\rA vencer: 0,00");
}

// The agreement company typed by name as a cashier types it: without its accents, in any case.
TEST_P(ComandaPagamento, TheAgreementCompanyIsFoundByItsNameTypedWithoutAccentsOrInAnyCase) {
  exec("insert into conveniadas (con_codigo, con_nome, con_cod_conv, con_web, con_desabilitado) "
       "values (42, 'CONSTRUÇÃO JOSÉ', 0, 0, 'N')");
  auto* w = abreComTotal("150,00");
  for (const char* texto : {"CONSTRUCAO JOSE", "construcao", "José"}) {
    SCOPED_TRACE(texto);
    w->tdbDescConv->clear();
    w->tdbCodConv->setFocus();
    w->tdbCodConv->setText(QString::fromUtf8(texto));
    shelltest::tecla(w->tdbCodConv, Qt::Key_Return);
    EXPECT_EQ(w->tdbDescConv->text(), "CONSTRUÇÃO JOSÉ");
    EXPECT_TRUE(msgs().shown.isEmpty());
    msgs().reset();
  }
}

TEST_P(ComandaPagamento, AgreementKindsThroughStandInWindows) {
  parametro(6, "32", "2");
  auto* w = abreComTotal("150,00");
  auto empresa = [&](const char* texto) {
    w->tdbCodConv->setFocus();
    w->tdbCodConv->setText(QString::fromUtf8(texto));
    shelltest::tecla(w->tdbCodConv, Qt::Key_Return);
  };
  // Not registered: the window opens nothing, the no-holder branch.
  empresa("40");
  EXPECT_EQ(w->tdbDescConv->text(), "METALURGICA ALFA");
  EXPECT_EQ(w->venda.wCon_Web, "1");
  EXPECT_EQ(w->venda.lngPosConvenio, 0);
  EXPECT_TRUE(w->tdbCodPos->text().isEmpty());
  // Kind 1: the holder comes back with the card's "S"; the agreement plan follows the
  // company's closing and due days (sale on 10/03, closing 20: due 10/04).
  EntradaCartao entrada;
  substituto("frmConsultaCartao", [&](CartaoSubstituto& j) {
    entrada = j.entrada;
    ASSERT_TRUE(j.alvo);
    msgs().type("");
    j.alvo->RecebeCartao({"S12345", std::nullopt, "JOSE SOUZA", "222.222.222-22"});
  });
  empresa("40");
  EXPECT_EQ(entrada.wWebConexao, "http://cartao/ws?wsdl");
  EXPECT_EQ(entrada.wEmpresa, "40");
  EXPECT_EQ(entrada.wCodPos, 3);
  EXPECT_EQ(w->venda.lngPosConvenio, 3);
  EXPECT_EQ(w->tdbCodClient->text(), "20");  // the holder's own customer code
  EXPECT_FALSE(w->tdbCodClient->isEnabled());
  EXPECT_EQ(plano(w), "10/04/2026 50,00 3 | 10/05/2026 50,00 3 | 10/06/2026 50,00 3");
  EXPECT_FALSE(w->grdParcelas->isEnabled());
  // Kind 2: the terminal's password deciphered for the window.
  exec("update conveniadas set con_web = 2 where con_codigo = 40");
  cnnBanco.Execute("update pos set pos_senha_acesso = ? where pos_numero = 3",
                   {crypto::Cifra("segredo", crypto::ChaveDeTexto(strChaveCripto))});
  substituto("frmConsultaCartaoAssoc", [&](CartaoSubstituto& j) {
    entrada = j.entrada;
    j.alvo->RecebeCartao({"98765", std::nullopt, "JOSE SOUZA", ""});
  });
  empresa("40");
  EXPECT_EQ(entrada.wSenAcesso, "segredo");
  EXPECT_EQ(entrada.wCodAcesso, 77);
  EXPECT_EQ(w->venda.lngPosConvenio, 0);  // no holder handed back
  EXPECT_TRUE(w->tdbDoctoClien->text().isEmpty());
  // Kind 99: the company's name and code written into the window; condition 1.
  exec("update conveniadas set con_web = 99 where con_codigo = 40");
  QString nomeEscrito;
  substituto("frmConsultaCartaoComunix", [&](CartaoSubstituto& j) {
    nomeEscrito = j.findChild<QLineEdit*>("tdbempresa")->text();
    j.alvo->RecebeCartao({"X222", std::nullopt, "JOSE SOUZA", "222.222.222-22"});
  });
  empresa("40");
  EXPECT_EQ(nomeEscrito, "METALURGICA ALFA");
  EXPECT_EQ(w->tdbCP->text(), "1");
  // Kind 5: the Funcional query; its reply pre-authorises.
  exec("update conveniadas set con_web = 5 where con_codigo = 40");
  substituto("FrmFuncionalConsulta", [&](CartaoSubstituto& j) {
    ASSERT_TRUE(j.funcional);
    j.funcional->RecebeReceita({"R1", "10/03/2026", "CRM", "1234", "SP"});
    j.funcional->RecebeCartao({"555", QString(), "JOSE SOUZA", "222.222.222-22"});
    j.funcional->PreAutorizada(true, false);
  });
  empresa("40");
  EXPECT_EQ(w->venda.lngPosConvenio, 5);
  EXPECT_TRUE(w->cmdPreAutoriza->isVisible());
  EXPECT_EQ(w->cmdPreAutoriza->text(), "Pré-Autorização");
  EXPECT_TRUE(w->venda.PreAutorizou);
  EXPECT_EQ(w->venda.wCodConselho, "1234");
  // A name piece matching no company.
  msgs().answer(ui::OK);
  empresa("zzz");
  EXPECT_EQ(msgs().shown.last().text, "Não foi encontrado nenhum registro!");
  EXPECT_TRUE(w->tdbDescConv->text().isEmpty());
}

TEST_P(ComandaPagamento, BenefitProgrammesEnterTheirConfirmedProducts) {
  auto* w = abre();
  w->show();
  // No salesperson.
  msgs().answer(ui::OK);
  w->cmbVendedor->setCurrentIndex(-1);
  w->Image1_Click();
  EXPECT_EQ(msgs().shown.last().text, " Para acessar o Programa Farmácia Popular é necessário selecionar o vendedor.");
  w->tdbVend->setText("7");
  w->tdbVend_Validate();
  // The government programme: two confirmed items priced by the patient's share, a code that
  // is no product skipped, both work tables emptied.
  QString pedido;
  substituto("frmFarmaciaPopular", [&](CartaoSubstituto& j) {
    objFormAtivo = &j;  // the programme's window took the toolbar while it was open
    pedido = j.findChild<QLineEdit*>("tdbNPedido")->text();
    cnnBanco.Execute("insert into spool_farmaciapopularpre (prod_codigo, estacao) values ('P1', ?)", {Sessao::EstacaoRelatorio(30)});
    for (auto [p, v] : {std::pair{"P1", 1.5}, std::pair{"XX", 1.0}, std::pair{"C1", 0.0}})
      cnnBanco.Execute("insert into spool_farmaciapopularconfirma (prod_codigo, valor_parc_paciente, estacao) values (?, ?, ?)",
                       {p, v, Sessao::EstacaoRelatorio(30)});
  });
  msgs().type("L1");  // the controlled product's batch
  w->Image1_Click();
  EXPECT_EQ(pedido, "1");
  ASSERT_EQ(w->venda.Linhas(), 2);
  EXPECT_EQ(celula(w, 1, ItCodigo), "P1");
  EXPECT_EQ(celula(w, 1, ItUnitario), "1,50");
  EXPECT_EQ(celula(w, 2, ItCodigo), "C1");
  EXPECT_TRUE(w->venda.blnVendaFarmaciaPopular);
  EXPECT_EQ(objFormAtivo.data(), w);
  for (const char* t : {"spool_farmaciapopularpre", "spool_farmaciapopularconfirma"}) {
    db::Recordset rs;
    QString sql = QStringLiteral("select count(*) from ") + t;
    ASSERT_TRUE(FuncoesDiv::abretabela(rs, sql, cnnBanco, 1, {}));
    EXPECT_EQ(rs.value(0).toInt(), 0) << t;
  }
  // The laboratory programme: the items of the last NSU, the button disabled after.
  strNsuTrnCentre = "N77";
  substituto("frmTrnCentre", [](CartaoSubstituto& j) {
    objFormAtivo = &j;
    cnnBanco.Execute("insert into novartis_efetivado_itens (nsu_adm, prod_codigo) values ('N77', 'P1'), ('N00', 'C1')");
  });
  w->BTN_TrnCenter_Click();
  EXPECT_FALSE(w->BTN_TrnCenter->isEnabled());
  EXPECT_EQ(w->venda.wCon_Web, "8");
  EXPECT_EQ(w->venda.Linhas(), 2);  // the repeated product joins its line
  EXPECT_EQ(celula(w, 1, ItQtde), "2,000");
  // Back on the screen, F6 (the toolbar's Limpar) clears the approved sale.
  EXPECT_EQ(objFormAtivo.data(), w);
  shelltest::tecla(w->tdbDescricao, Qt::Key_F6);
  EXPECT_EQ(w->venda.Linhas(), 0);
}

TEST_P(ComandaPagamento, LastProductsCoverNinetyDaysBothIncludedAndCheckThePeriod) {
  exec("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto, ped_emissao) values "
       "(1, 1, 5, 'A', '111.111.111-11', '2025-12-10 18:00:00'), (1, 1, 6, 'A', '111.111.111-11', '2025-12-09'), "
       "(1, 1, 7, 'A', '222.222.222-22', '2026-03-10 09:00:00')");
  exec("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo, item_qtde, "
       "item_vlunit) values (1, 1, 5, 'A', 1, 'P1', 2, 2.5), (1, 1, 6, 'A', 1, 'P1', 1, 2.5), (1, 1, 7, 'A', 1, 'C1', 1, 12)");
  auto* w = abre();
  w->show();
  objFormAtivo = w;
  frmVenConsUltProd d;
  d.documento = "111.111.111-11";
  testkit::modals().script("frmVenConsUltProd", [this](QWidget& j) {
    auto& u = static_cast<frmVenConsUltProd&>(j);
    EXPECT_EQ(u.tdbPeriodoIni->data(), QDate(2025, 12, 10));
    ASSERT_EQ(u.rsProdutos.RecordCount(), 1);  // the 10/12 sale, late in the day; not the 09/12 one
    EXPECT_EQ(u.rsProdutos.value("NUM_VENDA").toString(), "5/A");
    struct Caso {
      const char* ini;
      const char* fin;
      const char* mensagem;
    };
    for (const Caso& c : {Caso{"10/03/2026", "09/03/2026", "A data final deve ser maior que a data inicial."},
                          Caso{"", "", "A data inicial não pode estar em branco!"},
                          Caso{"01/03/2026", "", "A data final não pode estar em branco!"}}) {
      msgs().reset();
      msgs().answer(ui::OK);
      u.tdbPeriodoIni->setData(QString::fromLatin1(c.ini));
      u.tdbPeriodoFin->setData(QString::fromLatin1(c.fin));
      u.cmdAtualizar_Click();
      ASSERT_EQ(msgs().shown.size(), 1);
      EXPECT_EQ(msgs().shown[0].text, QString::fromUtf8(c.mensagem));
      EXPECT_EQ(msgs().shown[0].title, "Rezeza Comanda");
    }
  });
  ui::modals().exec(d);
}

using namespace telavendatest;

TEST_P(ComandaPagamento, TabRunsDownTheScreenPastTheButtonsAndTheProgramsFields) {
  auto* w = abre();
  mostraAtiva(w);
  // The screen opens on the shortcut panel, which names Insert as the key that ends the sale.
  EXPECT_TRUE(w->fraTeclas_Atalho->isVisible());
  EXPECT_FALSE(w->pctImagem->isVisible());
  ASSERT_EQ(focado(), "tdbVend");
  QStringList caminho;
  for (int i = 0; i < 24; ++i) {
    teclaNoFoco(Qt::Key_Tab);
    caminho << focado();
  }
  EXPECT_EQ(caminho.join(' '),
            "cmbVendedor tdbCodConv tdbCodClient tdbTabela cmbTabela tdbDescricao tdbQtde tdbPreco tdbDescontogeral "
            "grdItens tdbAjuste tdbCP cmbCP grdParcelas cmbPOS tdbDoctoCt tdbEspecie cmbEspecie tdbValEsp grdEspecie "
            "tdbNF tdbSerieNF tdbDataPed tdbVend");
  teclaNoFoco(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(focado(), "tdbDataPed");
}

TEST_P(ComandaPagamento, ASaleByKeysAloneTypesOverWhatTheProgramProposedOrRefused) {
  auto* w = abre();
  mostraAtiva(w);
  // Seller, no agreement company, customer by code: each Enter moves on.
  digitaNoFoco("7");
  teclaNoFoco(Qt::Key_Return);
  EXPECT_EQ(w->cmbVendedor->currentText(), "ANA");
  ASSERT_EQ(focado(), "tdbCodConv");
  teclaNoFoco(Qt::Key_Return);
  ASSERT_EQ(focado(), "tdbCodClient");
  digitaNoFoco("10");
  teclaNoFoco(Qt::Key_Return);
  EXPECT_EQ(w->tdbDescClient->text(), "MARIA SILVA");
  ASSERT_EQ(focado(), "tdbDescricao");
  // F12: the proposed quantity 1 gives way to the digits typed.
  teclaNoFoco(Qt::Key_F12);
  ASSERT_EQ(focado(), "tdbQtde");
  digitaNoFoco("2");
  EXPECT_EQ(w->tdbQtde->valorOuZero(), Cc("2"));
  teclaNoFoco(Qt::Key_Return);
  ASSERT_EQ(focado(), "tdbDescontogeral");
  teclaNoFoco(Qt::Key_Return);
  ASSERT_EQ(focado(), "tdbDescricao");
  // A code that is not found stays, selected: the next scan replaces it.
  msgs().answer(ui::OK);
  digitaNoFoco("9999");
  teclaNoFoco(Qt::Key_Return);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Não foi encontrado nenhum produto contendo essa descrição!");
  EXPECT_EQ(focado(), "tdbDescricao");
  digitaNoFoco("P1");
  EXPECT_EQ(w->tdbDescricao->text(), "P1");
  teclaNoFoco(Qt::Key_Return);
  ASSERT_EQ(w->venda.Linhas(), 1);
  EXPECT_EQ(celula(w, 1, ItQtde), "2,000");
  EXPECT_EQ(w->tdbTotal->valorOuZero(), Cc("5"));
  // F4 to the payment condition, F8 to the species; the amount proposed (the 5,00 due) gives
  // way to the 20 the customer hands over.
  teclaNoFoco(Qt::Key_F4);
  ASSERT_EQ(focado(), "tdbCP");
  digitaNoFoco("1");
  teclaNoFoco(Qt::Key_Return);
  EXPECT_EQ(w->cmbCP->currentText(), "A VISTA");
  teclaNoFoco(Qt::Key_F8);
  ASSERT_EQ(focado(), "tdbEspecie");
  digitaNoFoco("1");
  teclaNoFoco(Qt::Key_Return);
  ASSERT_EQ(focado(), "cmbEspecie");
  teclaNoFoco(Qt::Key_Return);
  ASSERT_EQ(focado(), "tdbValEsp");
  EXPECT_EQ(w->tdbValEsp->valorOuZero(), Cc("5"));
  digitaNoFoco("20");
  EXPECT_EQ(w->tdbValEsp->valorOuZero(), Cc("20"));
  teclaNoFoco(Qt::Key_Return);
  EXPECT_EQ(w->venda.xaEspeciesVenda.Count(1), 1);
  EXPECT_EQ(w->tdbTroco->valorOuZero(), Cc("15"));
  // A click on the amount selects it too.
  QTest::mouseClick(w->tdbValEsp, Qt::LeftButton, {}, QPoint(4, w->tdbValEsp->height() / 2));
  QApplication::processEvents();
  EXPECT_EQ(w->tdbValEsp->selectedText(), w->tdbValEsp->text());
}

VESK_DB_SUITE(ComandaPagamento);

}  // namespace comandatest
