// The order-slip sale's Incluir from the window: the entry checks in their order (message,
// focus, nothing written), a cash sale recorded with its coupon and the screen cleared, a
// refused coupon rolling everything back but the reservation, the manual invoice answered No,
// the receipt, delivery protocol and promissory notes read back from the file printer (a
// failed receipt told, the sale kept), and the undo of an authorisation per kind against the
// scripted authoriser.

#include "sales/slip/tests/ComandaFixture.h"

#include "authorisers/comunix/Comunix.h"
#include "authorisers/funcional/Funcional.h"
#include "authorisers/funcional/JanelasFuncional.h"
#include "authorisers/trncentre/Trn.h"
#include "common/ParamChaves.h"
#include "common/Sessao.h"
#include "common/regras/Impressoras.h"
#include "common/shell/Formularios.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/tests/NfpFixture.h"
#include "platform/print/RawPrinter.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"
#include "tests/support/kit/AutorizadorRoteirizado.h"
#include "tests/support/kit/RelogioPasso.h"
#include "tests/support/kit/SimuladorAutorizador.h"
#include "tests/support/main/ScriptedModals.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

namespace comandatest {
namespace {

// The delivery window's stand-in: it answers the screen through its typed target.
class EntregaSubstituta : public QDialog {
 public:
  EntregaSubstituta() { setObjectName(QStringLiteral("frmvenVendasComandaEntrega")); }
};

class ComandaInclusao : public ComandaTela {
 protected:
  void SetUp() override {
    ComandaTela::SetUp();
    if (IsSkipped() || HasFailure()) return;
    exec("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status) values (1, 'ANA', '2026-03-10 00:00:00', 'A')");
    exec("insert into cond_pagto_prazos (emp_codigo, cpr_num, cpr_parcela, cpr_prazo, cpr_condicao) "
         "values (1, 1, 1, 0, '000000002')");
    exec("insert into pos (emp_codigo, est_codigo, pos_numero, pos_descricao, pos_desabilitado, pos_ultdocto, pos_conexao, "
         "pos_cod_acesso) values (1, 1, 8, 'CONVENIO', 'N', 0, 'http://convenio/ws?wsdl', '77')");
    for (auto [t, p, v] : std::initializer_list<std::tuple<int, const char*, const char*>>{
             {6, "126", "S"}, {6, "116", "9"}, {6, "1111", "a"}, {0, "17", "N"}, {0, "09", "N"}, {6, "08", "Afrac"},
             {0, "14", "N"}, {6, "97", "N"}, {6, "135", "N"}, {6, "136", "0"}, {6, "9111", "N"}, {6, "88", "N"},
             {6, "82", "S"}, {6, "83", "S"}, {6, "32", "1"}, {6, "411", "41"}, {6, "21", "1"}, {6, "22", "5"}})
      parametro(t, QString::fromLatin1(p), QString::fromLatin1(v));
    CupomFiscal::DefineSubstituto([this](const QString& r, qint64 ped, const QString& compl_, Currency,
                                         const xarray::XArray& pagamentos, Currency total) {
      cupons << QString("%1 %2/%3 %4 %5").arg(r).arg(ped).arg(compl_).arg(pagamentos.UpperBound(1)).arg(total.toString());
      for (int l = 1; l <= pagamentos.UpperBound(1); ++l)
        pagos << pagamentos(l, 0).toString() + ' ' + pagamentos(l, 1).toString() + ' ' +
                     pagamentos(l, 2).value<Currency>().toString();
      return cupomAceito;
    });
    // A credit condition (one instalment owed in 30 days) and the quote condition 9.
    exec("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_desabilitado) values (1, 2, 'PRAZO', 'N')");
    exec("insert into cond_pagto_prazos (emp_codigo, cpr_num, cpr_parcela, cpr_prazo, cpr_condicao) "
         "values (1, 2, 1, 30, '000000001')");
    exec("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_desabilitado) values (1, 9, 'ORCAMENTO', 'N')");
    exec("insert into cond_pagto_prazos (emp_codigo, cpr_num, cpr_parcela, cpr_prazo, cpr_condicao) "
         "values (1, 9, 1, 0, '000000001')");
  }
  void TearDown() override {
    CupomFiscal::DefineSubstituto({});
    comunix::estado().strAutorizacaoComunix.clear();
    comunix::estado().varCartaoComunix.clear();
    comunix::dblRestanteComunix = Currency();
    intConvenioComunix = 0;
    ComandaTela::TearDown();
  }
  // A cash sale of one box of P1 (2,50) paid with 5,00: every check passes.
  frmvenVendasComanda* pronta() {
    auto* w = abre();
    w->venda.Cupom_NF = "C";
    w->show();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    w->tdbVend->setText("7");
    w->tdbVend_Validate();
    w->venda.cliNome = "CONSUMIDOR";
    digita(w, "P1");
    w->tdbCP->setText("1");
    w->tdbCP_Validate();
    w->tdbEspecie->setText("1");
    w->tdbEspecie_Validate();
    w->tdbValEsp_GotFocus();
    w->tdbValEsp->setDinheiro(Cc("5"));
    w->tdbValEsp_KeyEnter();
    w->tdbDescricao->setFocus();
    msgs().reset();
    return w;
  }
  int conta(const char* tabela) {
    QSqlQuery q = cnnBanco.Run(QString("select count(*) from ") + tabela);
    return q.next() ? q.value(0).toInt() : -1;
  }
  QVariant valor(const QString& sql) {
    QSqlQuery q = cnnBanco.Run(sql);
    return q.next() ? q.value(0) : QVariant();
  }
  // Every table the recording writes is empty.
  void nadaGravado() {
    for (const char* t : {"pedidos", "pedidos_itens", "pedidos_parcelas", "receber", "mov_finan", "mov_estoque", "entregas"})
      EXPECT_EQ(conta(t), 0) << t;
  }
  QString diagnostico(const QString& erro, const QString& gerou, const QString& web, const QString& atz,
                      const QString& preco, const QString& cartao) {
    const QString f = QString(QChar(10)) + QChar(13);
    return "Não foi possível incluir o pedido." + f + erro + "Dados da autorização" + f + "wGerouAut: " + gerou + f +
           "wCon_Web: " + web + f + "wAtz: " + atz + f + "wPreco: " + preco + f + "auxCartao: " + cartao + f;
  }

  // The sale of pronta() on another condition, without species.
  frmvenVendasComanda* aPrazo(int condicao) {
    frmvenVendasComanda* w = pronta();
    w->venda.xaEspeciesVenda.ReDim(1, 0, 0, 2);
    w->tdbCP->setText(QString::number(condicao));
    w->tdbCP_Validate();
    w->tdbDescricao->setFocus();
    msgs().reset();
    return w;
  }

  QStringList cupons, pagos;
  bool cupomAceito = true;
};

TEST_P(ComandaInclusao, EachCheckStopsInItsOrderWithItsMessageAndFocusWritingNothing) {
  using Prepara = std::function<void(ComandaInclusao&, frmvenVendasComanda*)>;
  struct Caso {
    const char* nome;
    Prepara prepara;
    const char* mensagem;  // nullptr: the stop shows nothing of its own
    const char* titulo;
    int estilo;
    const char* foco;  // objectName, nullptr when the focus is not moved
  };
  const Caso casos[] = {
      {"Funcional sem pré-autorização vem antes de tudo",
       [](auto&, auto* w) {
         w->venda.wCon_Web = "5";
         w->venda.XAItens.ReDim(1, 0, 0, kUltimaColunaItens);
         w->cmbVendedor->setCurrentIndex(-1);
       },
       "A venda para este convênio deve ser pré-autorizada primeiro!", "Mensagem", 64, nullptr},
      {"saldo COMUNIX um centavo abaixo",
       [](auto&, auto* w) {
         w->venda.wCon_Web = "99";
         intConvenioComunix = 100;
         comunix::dblRestanteComunix = Cc("2,49");
       },
       "Saldo insuficiente! Saldo do Cliente = R$2,49.", "VeskVendas", 0, nullptr},
      {"comanda digitada sem validar", [](auto&, auto* w) { w->tdbComanda->setFocus(); },
       "Favor validar o número da comanda antes de incluir.", "Inclusão", 64, "tdbComanda"},
      {"sem cliente", [](auto&, auto* w) { w->venda.cliNome.clear(); }, "Selecione o cliente!", "Pedidos", 64, nullptr},
      {"sem vendedor", [](auto&, auto* w) { w->cmbVendedor->setCurrentIndex(-1); }, "Selecione o vendedor!", "Pedidos", 64,
       "cmbVendedor"},
      {"sem data", [](auto&, auto* w) { w->tdbDataPed->setData(QVariant()); }, "A data do pedido deve estar preenchida!",
       "Pedidos", 64, "tdbDataPed"},
      {"sem condição", [](auto&, auto* w) { w->cmbCP->setCurrentIndex(-1); }, "Selecione a condição de pagamento!",
       "Pedidos", 64, "cmbCP"},
      {"sem tabela", [](auto&, auto* w) { w->cmbTabela->setCurrentIndex(-1); }, "Selecione a tabela de preços!", "Pedidos",
       64, "cmbTabela"},
      {"sem itens", [](auto&, auto* w) { w->venda.XAItens.ReDim(1, 0, 0, kUltimaColunaItens); },
       "Adicione ao menos um item ao pedido!", "Pedidos", 64, "tdbDescricao"},
      {"cadastro de CPF zerado, senha recusada",
       [](auto&, auto* w) {
         cnnBanco.Execute("update parametros set par_descricao = 'S' where par_tabela = 0 and par_posicao = '17'");
         cnnBanco.Execute("insert into clifor (cf_docto, cf_nome, cf_insest, cf_renda) "
                          "values ('000.000.000-00', 'SEM CPF', '123', 1000)");
         w->tdbDoctoClien->setText("000.000.000-00");
         testkit::modals().script("frmvenSenha", [](QWidget& d) { static_cast<QDialog&>(d).reject(); });
       },
       "O cadastro do cliente esta Incompleto CGC, RG, Renda ou CPF incorreto, favor alterar o registro!", "Rezeza", 16,
       nullptr},
      {"comanda carregada que sumiu",
       [](auto&, auto* w) {
         w->tdbComanda->setTexto("5");
         w->venda.blnComandaCarregada = true;
         lngComandaCarregada = 1;
       },
       "Número da comanda não encontrado!", "Pedido", 64, "tdbComanda"},
      {"segunda parcela antes da primeira",
       [](auto&, auto* w) {
         auto& p = w->venda.xaParcelasVenda;
         p(1, 2) = "1,25";
         const int r = p.AppendRow();
         p(r, 0) = "2";
         p(r, 1) = "09/03/2026";
         p(r, 2) = "1,25";
         p(r, 3) = "000000001";
       },
       "Vencimento da 2ª Parcela menor que o da 1ª.", "Pedido", 64, "grdParcelas"},
      {"parcelas não somam o total", [](auto&, auto* w) { w->venda.xaParcelasVenda(1, 2) = "2,49"; },
       "Total das Parcelas não confere com total do Pedido.", "Pedido", 64, "grdParcelas"},
      {"caixa fechado", [](auto&, auto*) { cnnBanco.Execute("delete from caixas_status"); },
       "Lançamento com movimentação de caixa que ainda não foi aberto!", "Pedido", 64, "tdbCP"},
      {"caixa de ontem", [](auto&, auto*) { cnnBanco.Execute("update caixas_status set cx_data = '2026-03-09'"); },
       "Lançamento com movimentação de caixa com data diferente do caixa aberto!", "Pedido", 64, "tdbCP"},
      {"espécies abaixo do recebido", [](auto&, auto* w) { w->venda.xaEspeciesVenda(1, 2) = "2,49"; },
       "O valor da divisão por espécie não confere com o valor do documento!", "Pedido", 64, "cmbEspecie"},
      {"entrega cancelada",
       [](auto&, auto* w) {
         w->chkEntrega->setChecked(true);
         Formularios::Registra("frmvenVendasComandaEntrega", [] { return new EntregaSubstituta; });
         testkit::modals().script("frmvenVendasComandaEntrega", [](QWidget& d) {
           dynamic_cast<DestinoEntrega*>(objFormAtivo.data())->RecebeEntrega(RespostaEntrega{});
           static_cast<QDialog&>(d).reject();
         });
       },
       nullptr, nullptr, 0, nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    frmvenVendasComanda* w = pronta();
    c.prepara(*this, w);
    msgs().answerAll();
    w->Incluir();
    if (c.mensagem) {
      ASSERT_EQ(msgs().shown.size(), 1);
      EXPECT_EQ(msgs().shown[0].text, QString::fromUtf8(c.mensagem));
      EXPECT_EQ(msgs().shown[0].title, QString::fromUtf8(c.titulo));
      EXPECT_EQ(msgs().shown[0].style, c.estilo);
    } else {
      EXPECT_TRUE(msgs().shown.isEmpty());
    }
    if (c.foco) EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), c.foco);
    nadaGravado();
    EXPECT_EQ(conta("pedidos_contador"), 0);
    EXPECT_EQ(w->venda.XAItens.UpperBound(1) >= 0, true);
    w->close();
    exec("delete from caixas_status");
    exec("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status) values (1, 'ANA', '2026-03-10 00:00:00', 'A')");
    intConvenioComunix = 0;
    lngComandaCarregada = 0;
    EXPECT_EQ(testkit::modals().pending(), 0);
    testkit::modals().reset();
    cnnBanco.Execute("update parametros set par_descricao = 'N' where par_tabela = 0 and par_posicao = '17'");
    cnnBanco.Execute("delete from clifor where cf_docto = '000.000.000-00'");
  }
}

TEST_P(ComandaInclusao, ACashSaleIsRecordedWithItsCouponAndTheScreenIsCleared) {
  frmvenVendasComanda* w = pronta();
  w->Incluir();
  EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
  EXPECT_EQ(cupons, QStringList({"CupomFiscalAfrac 1/A 1 2,5"}));
  EXPECT_EQ(valor("select count(*) from pedidos_contador where emp_codigo = 1 and est_codigo = 1 and ped_numero = 1 and "
                  "ped_compl = 'a'").toInt(),
            1);
  EXPECT_EQ(valor("select ped_status from pedidos where ped_numero = 1 and ped_compl = 'A'").toInt(), 2);
  EXPECT_EQ(valor("select count(*) from receber where rec_docto = '000001/A'").toInt(), 1);
  EXPECT_EQ(valor("select prod_estatual from produtos_detalhe where prod_codigo = 'P1'").toInt(), 9);
  // Cleared for the next sale, which takes the next number.
  EXPECT_EQ(w->venda.Linhas(), 0);
  EXPECT_EQ(w->venda.wPedido, 0);
  EXPECT_EQ(ui::screen().MousePointer(), int(ui::vbDefault));
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);
}

// The slip's nature named without complement ("5102;"), kept by the register as (5102, ' ')
// with no billing in this company and billing in the second one: the credit sale records
// without instalments or title, and stores its complement as empty text.
TEST_P(ComandaInclusao, ANatureWithABlankComplementThatDoesNotBillRaisesNoTitle) {
  exec("insert into nat_operacao (emp_codigo, no_codigo, no_comp, no_descr, no_tipo, no_fatura, no_desabilitado) "
       "values (1, '5102', ' ', 'REMESSA PARA CONSERTO', 1, 0, 'N')");
  exec("insert into nat_operacao (emp_codigo, no_codigo, no_comp, no_descr, no_tipo, no_fatura, no_desabilitado) "
       "values (2, '5102', ' ', 'VENDA', 1, 1, 'N')");
  exec("update parametros set par_descricao = '5102;' where par_tabela = 6 and par_posicao = '73'");
  frmvenVendasComanda* w = aPrazo(2);
  w->Incluir();
  EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
  EXPECT_EQ(valor("select count(*) from pedidos where ped_natoper = '5102' and ped_nocomp = ''").toInt(), 1);
  EXPECT_EQ(conta("pedidos_parcelas"), 0);
  EXPECT_EQ(conta("receber"), 0);
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);
}

TEST_P(ComandaInclusao, ARefusedCouponLeavesOnlyTheReservationAndTheNextIncludeTakesANewNumber) {
  cupomAceito = false;
  frmvenVendasComanda* w = pronta();
  msgs().answerAll();
  w->Incluir();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, diagnostico("", "False", "0", "", "250", ""));
  EXPECT_EQ(msgs().shown[0].style, 16);
  EXPECT_EQ(msgs().shown[0].title, "Inclusão Tabela pedidos");
  nadaGravado();
  EXPECT_EQ(valor("select prod_estatual from produtos_detalhe where prod_codigo = 'P1'").toInt(), 10);
  EXPECT_EQ(conta("pedidos_contador"), 1);
  EXPECT_EQ(w->venda.wPedido, 0);
  EXPECT_EQ(w->venda.Linhas(), 1);  // the screen keeps the sale
  cupomAceito = true;
  msgs().reset();
  w->Incluir();
  EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
  EXPECT_EQ(cupons.last(), "CupomFiscalAfrac 2/A 1 2,5");
  EXPECT_EQ(valor("select count(*) from pedidos where ped_numero = 2").toInt(), 1);
  EXPECT_EQ(conta("pedidos_contador"), 2);
}

TEST_P(ComandaInclusao, AManualInvoiceAnsweredNoStoresTheNumberAndPrintsNothing) {
  parametro(6, "97", "S");
  frmvenVendasComanda* w = pronta();
  w->venda.Cupom_NF = "P";
  msgs().answer(7);  // no receipt
  w->Incluir();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Imprime o Comprovante?");
  EXPECT_EQ(msgs().shown[0].style, 36);
  EXPECT_EQ(msgs().shown[0].title, "Venda");
  EXPECT_TRUE(cupons.isEmpty());
  EXPECT_TRUE(testkit::modals().shown.isEmpty());  // no printer asked for
  EXPECT_EQ(valor("select par_descricao from parametros where par_tabela = 6 and par_posicao = '411'").toString(), "42");
  EXPECT_EQ(valor("select ped_nf from pedidos where ped_numero = 1").toString(), "42");
  EXPECT_EQ(w->tdbNF->valor(), "43");
}

TEST_P(ComandaInclusao, AFailedSaleUndoesItsAuthorisationByKind) {
  struct Caso {
    const char* nome;
    const char* tipo;
    std::function<void(testkit::AutorizadorRoteirizado&)> roteiro;
    const char* chamada;      // the undo asked of the authoriser
    QStringList argumentos;
    QString aviso;            // the undo's own message after the failure message; empty none
    const char* titulo;
  };
  const QString cr(QChar(13));
  const QString lfcr = QString(QChar(10)) + QChar(13);
  const Caso casos[] = {
      {"web desfeita", "1",
       [](auto& a) {
         a.responde("GeraAutorizacao", "Autoriza: 0000081500 ok");
         a.responde("InformarProdutos", "");
         a.responde("cancelaautor", "");
       },
       "cancelaautor", {"http://convenio/ws?wsdl", "815", "250"}, QString(), nullptr},
      {"web recusada", "1",
       [](auto& a) {
         a.responde("GeraAutorizacao", "Autoriza: 0000081500 ok");
         a.responde("InformarProdutos", "");
         a.responde("cancelaautor", "erro mensagem=Prazo vencido");
       },
       "cancelaautor", {"http://convenio/ws?wsdl", "815", "250"},
       "Prazo vencido" + cr + "ATENÇÃO !!! Autorização gerada porém não foi possível o cancelamento da mesma.",
       "Gera Autorização"},
      {"COMUNIX desfeita", "99",
       [](auto& a) {
         comunix::ResultadoVenda v;
         v.enviado = v.aprovado = true;
         v.autorizacao = "4321";
         v.cartao = "6000123412341234";
         v.portador = "MARIA";
         a.respondeVenda(v);
         a.respondeCancela({comunix::Cancelamento::Feito, "9876543210"});
       },
       "Cancela", {"6000123412341234", "4321", "2,5"},
       "Autorização cancelada no convênio (COMUNIX) devido ao erro no pedido!" + lfcr + lfcr +
           "Número da autorização do cancelamento ==> 9876543210",
       "Cancelamento"},
      {"COMUNIX sem resposta", "99",
       [](auto& a) {
         comunix::ResultadoVenda v;
         v.enviado = v.aprovado = true;
         v.autorizacao = "4321";
         v.cartao = "6000123412341234";
         a.respondeVenda(v);
       },
       "Cancela", {"6000123412341234", "4321", "2,5"}, "Não foi possível realizar o cancelamento no Comunix",
       "Inclusão Tabela pedidos"},
  };
  cupomAceito = false;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    testkit::AutorizadorRoteirizado aut;
    c.roteiro(aut);
    frmvenVendasComanda* w = pronta();
    w->venda.wCon_Web = c.tipo;
    w->venda.lngPosConvenio = QString(c.tipo) == "99" ? 0 : 8;
    w->venda.wNumCartao = "1234567";
    if (QString(c.tipo) == "99") {
      intConvenioComunix = 542;  // no balance check
      w->venda.lngPosConvenio = 99;
      // What the COMUNIX sale request keeps.
      comunix::estado().strAutorizacaoComunix = "4321";
      comunix::estado().varCartaoComunix = "6000123412341234";
    }
    msgs().answerAll();
    w->Incluir();
    ASSERT_GE(msgs().shown.size(), 1);
    EXPECT_TRUE(msgs().shown[0].text.startsWith("Não foi possível incluir o pedido."));
    EXPECT_TRUE(msgs().shown[0].text.contains("wGerouAut: True")) << msgs().shown[0].text.toStdString();
    const auto feitas = aut.metodo(c.chamada);
    ASSERT_EQ(feitas.size(), 1);
    EXPECT_EQ(feitas[0].argumentos, c.argumentos);
    if (c.aviso.isEmpty()) {
      EXPECT_EQ(msgs().shown.size(), 1);
    } else {
      ASSERT_EQ(msgs().shown.size(), 2);
      EXPECT_EQ(msgs().shown[1].text, c.aviso);
      EXPECT_EQ(msgs().shown[1].title, QString::fromUtf8(c.titulo));
    }
    nadaGravado();
    w->close();
    msgs().reset();
    comunix::estado().strAutorizacaoComunix.clear();
    comunix::estado().varCartaoComunix.clear();
  }
}

TEST_P(ComandaInclusao, TheReceiptAnsweredYesAndTheDeliveryProtocolGoToTheTextPrinter) {
  // The station's receipt and note printers: a file; each layout writes its name and the order.
  const QString saida = root->file("matricial.prn");
  print::addFilePrinter("Matricial", saida);
  struct Restaura {
    ~Restaura() { print::removeFilePrinter("Matricial"); }
  } restaura;
  for (short tipo : {8, 9})
    Param::GravaParametro(Param::ImpressoraDocumento(tipo), "Matricial", QString(), strEstacao, tipo, "IMPRESSORA", QString());
  QDir().mkpath(root->file("dados"));
  const auto layout = [&](const char* chave, const QString& procedimento, int argumentos, const QString& nome,
                          const QString& corpo) {
    QStringList a;
    for (int i = 1; i <= argumentos; ++i) a << QString("a%1").arg(i);
    const QString caminho = root->file("dados/" + nome + ".sc$");
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("Sub " + procedimento + "(" + a.join(", ") + ")\n  a1 = " + corpo + " & vbLf\nEnd Sub\n").toUtf8());
    f.close();
    parametro(0, QString::fromLatin1(chave), caminho);
  };
  layout("23", "ImpPOMat", 59, "pedido", "\"PEDIDO \" & a8");
  layout("24", "ImpPOMat", 59, "comprovante", "\"COMPROVANTE \" & a8");
  // Each note: its number and place, due date, amount, and both in words.
  layout("41", "ImpPOMat", 60, "promissoria",
         "\"PROMISSORIA \" & a8 & \" \" & a34 & \" \" & FormatDateTime(a17, vbShortDate) & \" \" & a18 & \" \" & a20 & "
         "\" | \" & a19 & \" [\" & a9 & \"]\"");
  layout("45", "ImpProtEnt", 37, "entrega", "\"PROTOCOLO \" & a5");
  for (auto [t, p, v] : std::initializer_list<std::tuple<int, const char*, const char*>>{
           {6, "97", "S"}, {0, "14", "S"}, {6, "140", "N"}, {6, "86", "N"}, {3, "13", "Real"}, {3, "14", "Reais"}})
    parametro(t, QString::fromLatin1(p), QString::fromLatin1(v));
  exec("update empresa set emp_fantasia = 'FARMACIA', emp_cgc = '12.345.678/0001-90' where emp_codigo = 1");
  exec("insert into nat_operacao (emp_codigo, no_codigo, no_comp, no_descr) values (1, '5102', '1', 'VENDA')");
  // Two instalments owed by promissory note, in 30 and 60 days.
  exec("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_desabilitado) values (1, 3, '30/60', 'N')");
  for (int parcela : {1, 2})
    cnnBanco.Execute("insert into cond_pagto_prazos (emp_codigo, cpr_num, cpr_parcela, cpr_prazo, cpr_condicao) "
                     "values (1, 3, ?, ?, '000000001')",
                     {parcela, parcela * 30});
  // A consumer without a register row who gave no CPF; the sale's delivery row, as the
  // delivery window leaves it for the number the sale takes.
  exec("insert into entregas (emp_codigo, est_codigo, ped_numero, ped_compl, ent_ender) values (1, 1, 1, 'A', 'Rua B, 2')");
  frmvenVendasComanda* w = aPrazo(3);
  w->venda.Cupom_NF = "P";
  msgs().answer(6);  // the receipt
  msgs().answer(6);  // the promissory notes
  w->Incluir();
  QStringList perguntas;
  for (const auto& m : msgs().shown) perguntas << m.text;
  EXPECT_EQ(perguntas, QStringList({"Imprime o Comprovante?", "Imprime a nota promissória?"}));
  EXPECT_EQ(valor("select count(*) from pedidos where ped_numero = 1").toInt(), 1);
  QFile f(saida);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList impresso = QString::fromLatin1(f.readAll()).split('\n', Qt::SkipEmptyParts);
  QStringList linhas;
  for (const QString& l : impresso) linhas << l.simplified();  // the words keep the runtime's double spaces
  EXPECT_EQ(linhas, QStringList({"COMPROVANTE 000001", "PROTOCOLO CONSUMIDOR",
                                 "PROMISSORIA 000001 1/2 09/04/2026 1,25 Nove De Abril De Dois Mil e Vinte e Seis | "
                                 "UM REAL E VINTE E CINCO CENTAVOS) []",
                                 "PROMISSORIA 000001 2/2 09/05/2026 1,25 Nove De Maio De Dois Mil e Vinte e Seis | "
                                 "UM REAL E VINTE E CINCO CENTAVOS) []"}));
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);
}

// A printer choice that fails: the receipt says so, and the sale stays recorded.
TEST_P(ComandaInclusao, AReceiptThatFailsIsToldAndTheSaleStaysRecorded) {
  struct EscolhaQueFalha : EscolhaImpressora {
    QString escolhe() override { throw vb::Error(vb::ErrDatabase, QStringLiteral("Spooler fora do ar")); }
  };
  struct Restaura {
    std::shared_ptr<EscolhaImpressora> anterior;
    ~Restaura() { setEscolhaImpressora(anterior); }
  } restaura{setEscolhaImpressora(std::make_shared<EscolhaQueFalha>())};
  frmvenVendasComanda* w = aPrazo(2);
  w->venda.Cupom_NF = "P";
  msgs().answer(6);  // the receipt
  msgs().answer(1);
  w->Incluir();
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_EQ(msgs().shown[0].text, "Imprime o Comprovante?");
  EXPECT_EQ(msgs().shown[1].text, "Ocorreu um erro na impressão. Não é possível prosseguir!" + QString(QChar(13)) +
                                      "Spooler fora do ar");
  EXPECT_EQ(msgs().shown[1].style, 16);
  EXPECT_EQ(msgs().shown[1].title, "imprimi comprovante ");
  EXPECT_EQ(valor("select count(*) from pedidos where ped_numero = 1").toInt(), 1);
  EXPECT_EQ(valor("select count(*) from pedidos_parcelas where ped_numero = 1").toInt(), 1);
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);
  EXPECT_EQ(w->venda.wPedido, 0);  // the screen cleared for the next sale
}

TEST_P(ComandaInclusao, AFailedLaboratoryProgrammeSaleIsUndoneWithItsNsu) {
  // The programme's client folder and modules, the next sequence 000007 and its answer already left.
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const QDir d(pasta.path());
  d.mkpath("Req");
  d.mkpath("Resp");
  Novartis::DefinePastaCliente(pasta.path());
  Novartis::LimpaEstado();
  Novartis::estado().strTrnPastaReq = d.filePath("Req");
  Novartis::estado().strTrnPastaResp = d.filePath("Resp");
  Novartis::estado().strTrnCnpjEstab = "12345678000199";
  struct Restaura {
    ~Restaura() {
      Novartis::LimpaEstado();
      Novartis::estado().strTrnPastaReq.clear();
      Novartis::estado().strTrnPastaResp.clear();
      Novartis::DefinePastaCliente(QString());
      strNsuTrnCentre.clear();
    }
  } restaura;
  const auto escreve = [](const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  };
  for (const char* modulo : {"TC16_PIN.DLL", "TC32_PIN.DLL"}) escreve(d.filePath(modulo), "");
  escreve(d.filePath("AUTORIZADOR.SEQ"), "000006\r\n");
  escreve(d.filePath("Resp/000007.001"), "000-000 = 0430\r\n\r\n009-000 = 00\r\n\r\n");
  exec("insert into novartis_efetivado (nsu_adm, n_cartao_cli, descr_ope) values ('000000000077', '6059000012345678', 'TRNCENTR')");
  exec("insert into novartis_efetivado_itens (nsu_adm, prod_codigo) values ('000000000077', 'P1')");
  cupomAceito = false;
  frmvenVendasComanda* w = pronta();
  w->venda.wCon_Web = "8";
  strNsuTrnCentre = "77";
  msgs().answerAll();
  w->Incluir();
  ASSERT_FALSE(msgs().shown.isEmpty());
  EXPECT_TRUE(msgs().shown[0].text.startsWith("Não foi possível incluir o pedido."));
  QFile pedido(d.filePath("Req/000007.001"));
  ASSERT_TRUE(pedido.open(QIODevice::ReadOnly));
  const QString texto = QString::fromLatin1(pedido.readAll());
  EXPECT_TRUE(texto.contains("000-000 = 0420")) << texto.toStdString();
  EXPECT_TRUE(texto.contains("012-000 = 000000000077")) << texto.toStdString();
  // the undo changes no row: their removal belongs to the cancellation
  EXPECT_EQ(conta("novartis_efetivado"), 1);
  EXPECT_EQ(conta("novartis_efetivado_itens"), 1);
  EXPECT_EQ(msgs().shown.size(), 1) << msgs().shown.last().text.toStdString();
  nadaGravado();
}

// A Funcional sale as a cashier records it, against the client: the slip's pre-authorisation
// button sends its items, card and prescription, the answer window confirms, the confirmation
// window hands the authorisation back, and the sale is recorded with it.
TEST_P(ComandaInclusao, AFuncionalSaleIsPreAuthorisedFromTheSlipAndRecorded) {
  auto relogio = std::make_shared<testkit::RelogioPasso>(QDateTime(QDate(2026, 3, 10), QTime(10, 0)), 2);
  const auto antigo = ui::setClock(relogio);
  struct Restaura {
    std::shared_ptr<ui::Clock> clock;
    ~Restaura() {
      ui::setClock(clock);
      funcional::estado() = {};
    }
  } restaura{antigo};
  testkit::SimuladorAutorizador sim("funcional");
  ASSERT_TRUE(sim.iniciado());
  funcional::estado() = {};
  funcional::estado().strPastaEnvioFuncional = sim.pedidos();
  funcional::estado().strPastaRespostaFuncional = sim.respostas();
  QTemporaryDir seq;
  funcional::estado().strArquivoSeqFuncional = QDir(seq.path()).filePath("AUTORIZADOR.SEQ");
  exec("insert into pos (emp_codigo, est_codigo, pos_numero, pos_descricao, pos_desabilitado, pos_ultdocto) "
       "values (1, 1, 5, 'FUNCIONAL', 'N', 0)");
  frmvenVendasComanda* w = pronta();
  // what the card query leaves behind (its own window is tested against the client elsewhere)
  w->venda.wCon_Web = "5";
  w->venda.lngPosConvenio = 5;
  w->venda.wNumCartao = "6370001234567890";
  w->venda.wReceita = "1";
  w->venda.wDataReceita = "01032026";
  w->venda.wConselho = "0";
  w->venda.wCodConselho = "0000012345";
  w->venda.wUfConselho = "SP";
  w->venda.PreAutorizou = false;
  w->cmdPreAutoriza->setVisible(true);
  funcional::InstalaJanelas(w);
  QStringList aprovada{"001-000 = {seq}", "003-000 = 250", "009-000 = 00", "012-000 = 4711", "013-000 = 815",
                       "304-000 = 0", "312-000 = 1"};
  for (const char* c : {"313-001 = A", "314-001 = 7", "315-001 = X", "316-001 = B", "317-001 = C", "318-001 = P1",
                        "319-001 = PRODUTO P1", "320-001 = 3", "321-001 = 300", "322-001 = 111", "324-001 = 250",
                        "325-001 = 00", "326-001 = 2", "327-001 = 1"})
    aprovada << c;
  aprovada << "999-999 = ";
  sim.responde("105", aprovada);
  sim.responde("106", {"001-000 = {seq}", "009-000 = 00", "012-000 = 90001", "013-000 = 77", "999-999 = "});
  testkit::modals().script("FrmFuncionalRetorno", [](QWidget& r) {
    auto* confirma = r.findChild<QPushButton*>("cmdConfirma");
    ASSERT_TRUE(confirma && confirma->isVisibleTo(&r));
    confirma->click();
  });
  testkit::modals().script("FrmFuncionalConfirma", [](QWidget& c) { c.findChild<QPushButton*>("cmdConfirma")->click(); });
  msgs().answerAll();  // the data-centre notice of an installation without one
  QTest::mouseClick(w->cmdPreAutoriza, Qt::LeftButton);
  EXPECT_EQ(testkit::modals().pending(), 0);
  EXPECT_TRUE(w->venda.PreAutorizou);
  EXPECT_EQ(qint64(w->venda.wNum_Autor), 90001);
  ASSERT_TRUE(sim.aguardaPedidos(2));
  const QStringList pedido = sim.pedidosRecebidos()[0].linhas;
  for (const char* l : {"011-000 = 105", "098-000 = 6370001234567890", "312-000 = 1", "318-001 = P1", "324-001 = 250",
                        "327-001 = 1", "040-000 = 1", "043-000 = 0000012345"})
    EXPECT_TRUE(pedido.contains(l)) << l << " in " << pedido.join(" | ").toStdString();
  msgs().reset();
  msgs().answerAll();
  w->Incluir();
  for (const auto& m : msgs().shown) EXPECT_FALSE(m.text.startsWith("Não foi possível")) << m.text.toStdString();
  EXPECT_EQ(valor("select ped_autorizacao from pedidos").toString(), "90001");
  EXPECT_EQ(valor("select pos_numero from pedidos").toInt(), 5);
}

TEST_P(ComandaInclusao, PrintingAndNoticesInsideTheTransaction) {
  struct Caso {
    const char* nome;
    std::vector<std::tuple<int, const char*, const char*>> parametros;
    int condicao;
    const char* tipo;  // agreement kind; "0" none
    std::vector<int> respostas;
    QStringList perguntas;  // the messages shown, in order
    QStringList cupons;
    QStringList pagos;
  };
  const QString nf = "Problemas";
  const Caso casos[] = {
      {"Bematech de convênio ganha a espécie CONVENIO", {{6, "08", "bematech"}, {6, "135", "S"}, {6, "136", "12"}}, 2, "0",
       {}, {}, {"CupomFiscalBematech 1/A 1 2,5"}, {"12 CONVENIO 2,5"}},
      {"BEMATECH MFD com espaço vai ao AFRAC", {{6, "08", "BEMATECH MFD"}, {6, "135", "S"}}, 2, "0", {}, {},
       {"CupomFiscalAfrac 1/A 0 2,5"}, {}},
      {"orçamento só pergunta o comprovante", {{6, "97", "S"}, {0, "14", "S"}}, 9, "0", {7}, {"Imprime o Comprovante?"}, {},
       {}},
      {"promissórias perguntadas na venda", {{0, "14", "S"}}, 2, "0", {7}, {"Imprime a nota promissória?"},
       {"CupomFiscalAfrac 1/A 0 2,5"}, {}},
      {"autorização web informa a nota", {}, 2, "1", {1}, {"Número de autorização gerado com sucesso -->  81500" + QString(QChar(10)) + QChar(13)},
       {"CupomFiscalAfrac 1/A 0 2,5"}, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const auto& [t, p, v] : c.parametros) parametro(t, QString::fromLatin1(p), QString::fromLatin1(v));
    testkit::AutorizadorRoteirizado aut;
    aut.responde("GeraAutorizacao", "Autoriza: 0000081500 ok");
    aut.responde("InformarProdutos", "");
    aut.responde("InformaNF", "");
    frmvenVendasComanda* w = aPrazo(c.condicao);
    w->venda.wCon_Web = c.tipo;
    w->venda.lngPosConvenio = QString(c.tipo) == "1" ? 8 : 0;
    w->venda.wNumCartao = "1234567";
    for (int r : c.respostas) msgs().answer(r);
    w->Incluir();
    QStringList mostradas;
    for (const auto& m : msgs().shown) mostradas << m.text;
    EXPECT_EQ(mostradas, c.perguntas);
    EXPECT_EQ(cupons, c.cupons);
    EXPECT_EQ(pagos, c.pagos);
    EXPECT_EQ(valor("select count(*) from pedidos where ped_numero = 1").toInt(), 1);
    if (QString(c.tipo) == "1") {
      const auto n = aut.metodo("InformaNF");
      ASSERT_EQ(n.size(), 1);
      // Address of the agreement's terminal, authorisation without its last two digits, the
      // coupon number the routine stored (none here) in six digits, no prescription.
      EXPECT_EQ(n[0].argumentos, (QStringList{"http://convenio/ws?wsdl", "815", "000000", "N"}));
    } else {
      EXPECT_TRUE(aut.metodo("InformaNF").isEmpty());
    }
    msgs().answerAll();
    w->close();
    msgs().reset();
    cupons.clear();
    pagos.clear();
    for (const char* t : {"pedidos", "pedidos_itens", "pedidos_parcelas", "receber", "receber_detalhe", "receber_ccusto",
                          "mov_estoque", "pedidos_contador"})
      cnnBanco.Execute(QString("delete from ") + t);
    for (const auto& [t, p, v] : c.parametros) parametro(t, QString::fromLatin1(p), t == 0 ? "N" : "");
    parametro(6, "08", "Afrac");
    parametro(6, "135", "N");
    parametro(6, "97", "N");
  }
}

TEST_P(ComandaInclusao, ALoadedOrderWhoseRowVanishedEndsWithInternalErrorAndKeepsItsNumber) {
  frmvenVendasComanda* w = pronta();
  w->venda.wPedido = 71;
  w->venda.wPedCompl = "A";
  msgs().answerAll();
  w->Incluir();
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_EQ(msgs().shown[0].text, "Erro Interno.");
  EXPECT_EQ(msgs().shown[0].style, 16);
  EXPECT_EQ(msgs().shown[0].title, "Inclusão");
  EXPECT_EQ(msgs().shown[1].text, diagnostico("", "False", "0", "", "250", ""));
  nadaGravado();
  EXPECT_EQ(conta("pedidos_contador"), 0);
  EXPECT_EQ(w->venda.wPedido, 71);
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);
}

TEST_P(ComandaInclusao, TheEmulatedPrinterIssuesTheCouponOrRefusesItAndTheSaleIsRolledBack) {
  CupomFiscal::DefineSubstituto({});
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  auto emu = std::make_shared<ecf::Emulator>(pasta.path(), ecf::FiscalState::initial());
  ecf::setDriverFactory(std::make_shared<ecf::EmulatedDrivers>(emu));
  auto prompt = std::make_shared<nfptest::PromptGravado>();
  struct Restaura {
    std::shared_ptr<ecf::ErrorPrompt> anterior;
    ~Restaura() {
      ecf::setDriverFactory(nullptr);
      ecf::setErrorPrompt(anterior);
    }
  } restaura{ecf::setErrorPrompt(prompt)};
  parametro(6, "101", "N");
  parametro(6, "79", "S");
  frmvenVendasComanda* w = pronta();
  msgs().answer(7);  // no CPF on the coupon
  w->Incluir();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Imprimir Cupom Fiscal com CPF ou CNPJ?");
  EXPECT_TRUE(prompt->shown.isEmpty()) << prompt->shown.value(0).toStdString();
  EXPECT_EQ(valor("select count(*) from pedidos where ped_numero = 1").toInt(), 1);
  EXPECT_FALSE(valor("select ped_numcf from pedidos where ped_numero = 1").isNull());
  // The next sale's first item is refused and the cashier cancels.
  msgs().reset();
  emu->faults().load("AFRAC_VenderItem #1 result=5 code=0099 text=\"SEM PAPEL\"");
  prompt->answers = {ecf::Cancelar};
  w->tdbVend->setText("7");
  w->tdbVend_Validate();
  w->venda.cliNome = "CONSUMIDOR";
  digita(w, "P1");
  w->tdbCP->setText("1");
  w->tdbCP_Validate();
  w->tdbEspecie->setText("1");
  w->tdbEspecie_Validate();
  w->tdbValEsp_GotFocus();
  w->tdbValEsp->setDinheiro(Cc("5"));
  w->tdbValEsp_KeyEnter();
  w->tdbDescricao->setFocus();
  msgs().reset();
  msgs().answer(7);
  msgs().answer(1);
  w->Incluir();
  EXPECT_FALSE(prompt->shown.isEmpty());
  ASSERT_FALSE(msgs().shown.isEmpty());
  EXPECT_TRUE(msgs().shown.last().text.startsWith("Não foi possível incluir o pedido."));
  EXPECT_EQ(valor("select count(*) from pedidos where ped_numero = 2").toInt(), 0);
  EXPECT_EQ(valor("select count(*) from pedidos_itens where ped_numero = 2").toInt(), 0);
  EXPECT_EQ(valor("select count(*) from receber where rec_docto = '000002/A'").toInt(), 0);
  EXPECT_EQ(valor("select prod_estatual from produtos_detalhe where prod_codigo = 'P1'").toInt(), 9);
  EXPECT_EQ(conta("pedidos_contador"), 2);
  EXPECT_EQ(w->venda.wPedido, 0);
}

TEST_P(ComandaInclusao, OutsideTheIncludeTheReceiptToolOpensTheReprintWindow) {
  frmvenVendasComanda* w = pronta();
  Formularios::Registra("frmvenVendasComandaReImp", [] {
    auto* d = new QDialog;
    d->setObjectName("frmvenVendasComandaReImp");
    return d;
  });
  testkit::modals().script("frmvenVendasComandaReImp", [](QWidget& d) { static_cast<QDialog&>(d).reject(); });
  w->ImpMat();
  EXPECT_EQ(testkit::modals().shown, QStringList({"frmvenVendasComandaReImp"}));
  EXPECT_TRUE(msgs().shown.isEmpty());
}

VESK_DB_SUITE(ComandaInclusao);

}  // namespace
}  // namespace comandatest
