// The counter-sale window's alteration (F3) and cancellation (F4) of the stored order shown:
// a sale recorded, found and altered to the same screen leaves every table as it was; the
// alteration's refusals one by one (text, page, focus, nothing stored); another station
// cancelling the order or posting a payment between the display and the transaction, or saving
// it between the search and the display; a write failing on each table leaves everything as it
// was and clears the screen; F4's refusals, questions and answers, and the rule applied to the
// status as stored.

#include "sales/counter/frmvenVendas.h"
#include "sales/counter/tests/VendaGravacaoFixture.h"

#include "common/Sessao.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Screen.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaMascara.h"
#include "sales/posting/StatusPedido.h"
#include "tests/support/kit/RetratoTabelas.h"
#include "tests/support/rede/IdasEscala.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include <optional>

namespace vendastelatest {

// Every table a counter sale writes or reads back.
const QStringList& alteracaoTabelas() {
  static const QStringList t = {
      "pedidos",      "pedidos_itens", "pedidos_imp",         "pedidos_parcelas", "mov_estoque",       "estoque",
      "estoque_detalhe", "produtos_detalhe", "receber",       "receber_detalhe",  "receber_movto",     "receber_ccusto",
      "mov_finan",    "mov_caixa",     "mov_caixa_esp",       "mov_caixa_cc",     "cheques",           "caixas_status",
      "caixas_status_esp", "pedidos_manut", "pedidos_manut_itens", "pos",         "ordservico"};
  return t;
}

class VendaAlteracao : public VendaGravacao {
 protected:
  // Sale 1/A recorded, then given the status `status` (Null when invalid) by user "outro",
  // and shown.
  frmvenVendas* naOrdem(const QVariant& status) {
    frmvenVendas* w = gravada();
    cnnBanco.Execute("update pedidos set ped_status = ?, login_id = 'outro'", {status});
    mostra(w);
    return w;
  }
  QString guardado() {
    db::Recordset rs;
    rs.Open("select ped_status, login_id from pedidos", cnnBanco, db::Mode::Static);
    return rs.value(0).toString() + "|" + rs.value(1).toString();
  }

  // Sale 1/A recorded through the window (condition `cond`), then found again and shown on
  // the payment page, as a cashier would before F3.
  frmvenVendas* gravada(int cond = 6) {
    frmvenVendas* w = pronta(cond);
    w->optForma[0]->setChecked(true);
    w->Incluir();
    EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
    EXPECT_EQ(conta("pedidos"), 1);
    mostra(w);
    return w;
  }
  // The rows of the sales gone (the products, terminals and drawers kept), P1's stock 10 again.
  void apagaVendas() {
    for (const QString& t : alteracaoTabelas())
      if (t != "produtos_detalhe" && t != "pos" && t != "caixas_status") cnnBanco.Execute("delete from " + t);
    exec("update produtos_detalhe set prod_estatual = 10 where prod_codigo = 'P1'");
  }
  // The next case starts afresh: the sales gone, no coupon printed, the window closed.
  void recomeca(frmvenVendas* w) {
    apagaVendas();
    cupons.clear();
    testkit::messages().answerAll();
    w->close();
    msgs().reset();
  }
  void mostra(frmvenVendas* w) {
    w->Limpar();
    w->tdbNumPed->setTexto("1");
    w->Procurar();
    EXPECT_FALSE(w->adoRSVenda.Eof());
    w->tabDados->setCurrentIndex(3);
  }
  // The database as a test compares it: the keys an alteration takes anew left out (on
  // PostgreSQL the stock indexes too: a sequence hands them and never hands one twice).
  QStringList retrato() {
    QStringList fora{"id", "dat_alteracao"};
    if (cnnBanco.engine() == db::Engine::PostgreSQL) fora << "est_indice";
    return testkit::RetratoTabelas(cnnBanco, alteracaoTabelas(), fora);
  }
};

TEST_P(VendaAlteracao, AlterarSemMudarNadaDeixaCadaTabelaComoEstava) {
  frmvenVendas* w = gravada();
  const QStringList antes = retrato();
  w->Atualiza();
  EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
  const QStringList depois = retrato();
  for (int i = 0; i < antes.size(); ++i) EXPECT_EQ(depois.value(i), antes[i]);
  EXPECT_TRUE(cupons.size() == 1);  // the include's only: the alteration prints nothing
  EXPECT_EQ(w->tdbNumPed->valor(), "1");  // the altered order shown again
}

// A printed coupon keeps its value and its payments; what leaves both as printed still goes
// through: the plan shown again, card or cash, is the one stored.
TEST_P(VendaAlteracao, UmCupomImpressoAceitaAAlteracaoQueMantemOsPagamentos) {
  for (int cond : {6, 7}) {
    SCOPED_TRACE(cond);
    frmvenVendas* w = pronta(cond);
    w->optForma[0]->setChecked(true);
    w->Incluir();
    ASSERT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
    exec("update pedidos set ped_numcf = 17");
    mostra(w);
    const QStringList antes = retrato();
    w->Atualiza();
    EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
    EXPECT_EQ(retrato(), antes);
    recomeca(w);
  }
}

TEST_P(VendaAlteracao, AsConferenciasDaAlteracaoRecusamComTextoAbaEFocoSemGravarNada) {
  struct Caso {
    const char* nome;
    std::function<void(frmvenVendas*)> prepara;
    const char* texto;
    int estilo;
    const char* titulo;
    int aba;  // -1: the page stays
    const char* foco;
  };
  const char* const kPagamentoImpresso =
      "O cupom fiscal 17 deste pedido já foi impresso: a forma de pagamento da venda não pode ser alterada. Para "
      "desfazê-la, cancele o pedido.";
  const char* const kMercadoriasImpressas =
      "O cupom fiscal 17 deste pedido já foi impresso: os itens, quantidades e preços da venda não podem ser "
      "alterados. Para desfazê-la, cancele o pedido.";
  const char* const nenhum =
      "Nenhum registro selecionado!\rUtilize os botões de navegação ou as ferramentas de pesquisa para posicionar no "
      "pedido desejado.";
  const QList<Caso> casos = {
      {"sem pedido corrente", [](frmvenVendas* w) { w->adoRSVenda.MoveLast(); w->adoRSVenda.MoveNext(); },
       nenhum, 64, "Pedidos", -1, ""},
      {"cancelado", [this](frmvenVendas* w) {
         exec("update pedidos set ped_status = 3");
         mostra(w);
       }, "Pedido cancelado!", 48, "Pedidos", -1, ""},
      {"outro número", [](frmvenVendas* w) { w->tdbNumPed->setTexto("2"); },
       "Não é possível alterar o número do pedido.", 48, "Pedidos", -1, ""},
      {"outro complemento", [](frmvenVendas* w) { w->tdbComplemto->setText("B"); },
       "Não é possível alterar o complemento do pedido.", 48, "Pedidos", -1, ""},
      {"cupom impresso e outro valor", [this](frmvenVendas* w) {
         exec("update pedidos set ped_numcf = 17");
         w->tdbTotal->setDinheiro(w->tdbTotal->valorOuZero() + vb::Currency(1));
       }, "O cupom fiscal 17 deste pedido já foi impresso: o valor da venda não pode ser alterado. Para desfazê-la, "
          "cancele o pedido.", 48, "Pedidos", -1, ""},
      {"cupom impresso e outra condição", [this](frmvenVendas* w) {
         exec("update pedidos set ped_numcf = 17");
         EscolheCondicao(w, 7);
         w->cmbPOS->setCurrentIndex(0);
         w->tdbDoctoCt->setText("00000012/000047");
       }, kPagamentoImpresso, 48, "Pedidos", -1, ""},
      {"cupom impresso e a parcela no cartão", [this](frmvenVendas* w) {
         exec("update pedidos set ped_numcf = 17");
         w->xaVendaParcelas(1, 3) = "000000003";
         w->cmbPOS->setCurrentIndex(0);
         w->tdbDoctoCt->setText("00000012/000047");
       }, kPagamentoImpresso, 48, "Pedidos", -1, ""},
      // The same total and plan, other goods or another split of the money than printed.
      {"cupom impresso e outra quantidade com ajuste", [this](frmvenVendas* w) {
         exec("update pedidos set ped_numcf = 17");
         auto& a = w->xaVendaItens;
         a(1, 4) = QVariant::fromValue(C("5"));
         a(1, 6) = QVariant::fromValue(C("12,5"));
         a(1, 7) = QVariant::fromValue(C("-2,5"));
       }, kMercadoriasImpressas, 48, "Pedidos", -1, ""},
      {"cupom impresso e outro produto do mesmo preço", [this](frmvenVendas* w) {
         exec("update pedidos set ped_numcf = 17");
         w->xaVendaItens(1, 1) = "P9";
       }, kMercadoriasImpressas, 48, "Pedidos", -1, ""},
      {"cupom impresso e o dinheiro no cartão", [this](frmvenVendas* w) {
         exec("update pedidos set ped_numcf = 17");
         w->xaVendaEspecies(1, 0) = "2";
         w->xaVendaEspecies(1, 1) = "CARTAO";
       }, kPagamentoImpresso, 48, "Pedidos", -1, ""},
      {"outra data", [](frmvenVendas* w) { w->tdbDataPed->setData(QDate(2026, 3, 9)); },
       "Não é possível alterar a data da venda.", 48, "Pedidos", -1, ""},
      {"caixa de outro usuário", [](frmvenVendas*) { strUsuario = "caixa2"; },
       "Pedido com Movimento de Caixa do Usuário: supervisor\rSó poderá ser alterado pelo próprio usuário.", 48,
       "Pedidos", -1, ""},
      {"removido por outra estação", [this](frmvenVendas*) { exec("delete from pedidos"); },
       "Não existe um pedido com esse número e complemento!", 64, "Pedido", -1, "tdbNumPed"},
      {"ordem de serviço inexistente", [](frmvenVendas* w) { w->tdbNumOS->setTexto("5"); },
       "Número da Ordem de Serviço não encontrado!", 64, "Pedido", -1, ""},
      {"ordem de serviço de outro pedido", [this](frmvenVendas* w) {
         exec("insert into ordservico (emp_codigo, est_codigo, os_numero, os_compl, ped_numero, ped_compl) "
              "values (1, 1, 5, 'A', 123, 'A')");
         w->tdbNumOS->setTexto("5");
         w->tdbComplOS->setText("A");
       }, "Ordem de Serviço referente ao pedido: 123/A", 64, "Pedido", -1, ""},
      {"soma das parcelas", [](frmvenVendas* w) { w->xaVendaParcelas(1, 2) = "9,99"; },
       "Total das Parcelas não confere com total do Pedido.", 64, "Pedido", 3, "grdParcelas"},
      {"cartão sem POS", [](frmvenVendas* w) {
         w->xaVendaParcelas(1, 3) = "000000003";
         w->cmbPOS->setCurrentIndex(-1);
       }, "Pagamento com Cartão, selecione o POS.", 64, "Pedido", 3, "cmbPOS"},
      {"documento do cartão de outro pedido", [this](frmvenVendas* w) {
         w->xaVendaParcelas(1, 3) = "000000003";
         w->cmbPOS->setCurrentIndex(0);
         w->tdbDoctoCt->setText("00000012/000046");
         exec("insert into receber (emp_codigo, rec_docto, est_codigo, ped_numero, ped_compl) "
              "values (1, '00000012/000046', 1, 9, 'A')");
       }, "Já existe um título no Contas a Receber com esse número de Documento.", 64, "Pedido", -1, "tdbDoctoCt"},
      {"título geral de outra empresa", [this](frmvenVendas*) {
         exec("insert into receber (emp_codigo, rec_docto, est_codigo, ped_numero, ped_compl) "
              "values (2, '000001/A', 1, 1, 'A')");
       }, "Já existe um título no Contas a Receber com esse número de Documento.", 64, "Pedido", -1, "tdbDoctoCt"},
      {"sem caixa do dia", [this](frmvenVendas*) { exec("delete from caixas_status"); },
       "Lançamento com movimentação de caixa não existente!", 64, "Pedido", 0, "tdbDataPed"},
      {"sem operação", [](frmvenVendas* w) { w->cmbOperDC->setCurrentIndex(-1); },
       "Favor selecionar a operação.", 64, "Pedido", 3, "cmbOperDC"},
      {"espécies abaixo do recebido", EspeciesAbaixoDoRecebido, "O valor da divisão por espécie não confere com o valor do documento! Faltam 0,01 para o valor recebido de 10,00.", 64, "Pedido", 3, "cmbEspecie"},
      {"cheque de outra venda", [this](frmvenVendas* w) {
         ChequeNaVenda(w);
         cnnBanco.Execute("insert into cheques (emp_codigo, chq_ban, chq_agencia, chq_cc, chq_num, movto_seq, login_id, "
                          "chq_data) values (1, 1, '10', '20', 777, 9, 'supervisor', ?)",
                          {QDate(2026, 3, 10)});
       }, "Cheque  777 já cadastrado no sistema.", 64, "Pedido", 3, "grdTCheques"},
      {"título pago depois da venda", [this](frmvenVendas*) {
         cnnBanco.Execute("insert into receber_movto (emp_codigo, rec_docto, rd_parcela, rm_data, rm_operacao, rm_valor, "
                          "login_id, movto_seq) values (1, '000001/A', 1, ?, '-', 1, 'supervisor', 7)",
                          {QDate(2026, 3, 11)});
       }, "Este documento já possui movimentação no Contas a Receber.", 64, "Pedido", -1, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    frmvenVendas* w = gravada();
    c.prepara(w);
    const QStringList antes = retrato();
    msgs().answer(1);
    w->Atualiza();
    strUsuario = "supervisor";
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_EQ(msgs().shown[0].text, QString::fromUtf8(c.texto));
    EXPECT_EQ(msgs().shown[0].style, c.estilo);
    EXPECT_EQ(msgs().shown[0].title, QString::fromUtf8(c.titulo));
    EXPECT_EQ(w->tabDados->currentIndex(), c.aba < 0 ? 3 : c.aba);
    if (*c.foco) { EXPECT_EQ(QApplication::focusWidget(), w->findChild<QWidget*>(c.foco)); }
    EXPECT_EQ(retrato(), antes);
    EXPECT_EQ(w->xaVendaItens.UpperBound(1), 1);  // the window keeps the altered sale
    for (const QString& t : alteracaoTabelas())
      if (t != "produtos_detalhe" && t != "pos") cnnBanco.Execute("delete from " + t);
    exec("update produtos_detalhe set prod_estatual = 10 where prod_codigo = 'P1'");
    cnnBanco.Execute("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status, cx_saldo) "
                     "values (1, 'supervisor', ?, 'A', 0)",
                     {QDate(2026, 3, 10)});
    cupons.clear();
    testkit::messages().answerAll();
    w->close();
    msgs().reset();
  }
}

TEST_P(VendaAlteracao, OutraEstacaoQueCancelaOuRecebeEntreAExibicaoEAGravacaoRecusaSemGravarNada) {
  struct Caso {
    const char* nome;
    const char* quando;  // the status text at which the other station writes; empty: right away
    const char* sql;
    const char* texto;
  };
  const Caso casos[] = {
      {"cancela depois da exibição", "", "update pedidos set ped_status = 3", "Pedido cancelado!"},
      {"cancela depois das conferências", "Alterando pedido...", "update pedidos set ped_status = 3",
       "Pedido cancelado!"},
      {"recebe depois das conferências", "Alterando pedido...",
       "insert into receber_movto (emp_codigo, rec_docto, rd_parcela, rm_data, rm_operacao, rm_valor, login_id, "
       "movto_seq) values (1, '000001/A', 1, '2026-03-12 00:00:00', '-', 1, 'caixa2', 1)",
       "Este documento já possui movimentação no Contas a Receber."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    frmvenVendas* w = gravada();
    db::Connection outra;
    outra.Open(fresh->connectionText());
    QMetaObject::Connection ligacao;
    if (!*c.quando) outra.Execute(QString::fromUtf8(c.sql));
    else
      ligacao = QObject::connect(&ui::screen(), &ui::Screen::panelChanged, [&](int, const QString& texto) {
        if (texto == QString::fromUtf8(c.quando)) outra.Execute(QString::fromUtf8(c.sql));
      });
    QStringList antes;
    if (!*c.quando) antes = retrato();
    w->xaVendaItens(1, 4) = QVariant::fromValue(C("3"));  // the cashier changed a line
    msgs().answer(1);
    w->Atualiza();
    QObject::disconnect(ligacao);
    outra.Close();
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_EQ(msgs().shown[0].text, QString::fromUtf8(c.texto));
    if (*c.quando == 0) { EXPECT_EQ(retrato(), antes); }
    // Nothing of the sale was taken back: its title, cash and stock stand as recorded.
    EXPECT_EQ(valor("select count(*) from receber where rec_docto = '000001/A'").toInt(), 1);
    EXPECT_EQ(conta("mov_caixa"), 1);
    EXPECT_EQ(valor("select prod_estatual from produtos_detalhe where prod_codigo = 'P1'").toInt(), 6);
    EXPECT_EQ(valor("select item_qtde from pedidos_itens").toInt(), 4);
    EXPECT_EQ(cnnBanco.transactionLevel(), 0);
    recomeca(w);
  }
}

// Two windows showing one stored sale, printed or not: the second to save finds it stored
// otherwise than it showed and is refused, the first's save standing; shown again, it saves.
TEST_P(VendaAlteracao, DuasJanelasNaMesmaVendaSoAPrimeiraGravaSobreOQueExibiu) {
  for (const bool impresso : {false, true}) {
    SCOPED_TRACE(impresso);
    frmvenVendas* a = gravada();
    if (impresso) exec("update pedidos set ped_numcf = 17");
    mostra(a);
    frmvenVendas* b = abre();
    mostra(b);
    b->tdbObs->setText(QStringLiteral("ENTREGAR À TARDE"));
    if (!impresso) b->xaVendaItens(1, 4) = QVariant::fromValue(C("3"));
    b->Atualiza();
    ASSERT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
    const QStringList depoisDaPrimeira = retrato();
    a->tdbObs->setText(QStringLiteral("CLIENTE BUSCA"));
    msgs().answer(1);
    a->Atualiza();
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_EQ(msgs().shown[0].text, "O pedido foi alterado por outra estação desde que foi exibido.");
    EXPECT_EQ(msgs().shown[0].title, "Pedidos");
    EXPECT_EQ(retrato(), depoisDaPrimeira);
    EXPECT_EQ(valor("select ped_obs from pedidos").toString(), QStringLiteral("ENTREGAR À TARDE"));
    EXPECT_EQ(cnnBanco.transactionLevel(), 0);
    msgs().reset();
    mostra(a);
    EXPECT_EQ(a->tdbObs->text(), QStringLiteral("ENTREGAR À TARDE"));
    a->tdbObs->setText(QStringLiteral("CLIENTE BUSCA"));
    a->Atualiza();
    EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
    EXPECT_EQ(valor("select ped_obs from pedidos").toString(), QStringLiteral("CLIENTE BUSCA"));
    testkit::messages().answerAll();
    b->close();
    recomeca(a);
  }
}

// Another station saves the order after the search found it and before it is shown (the
// navigation shows a row the search read earlier): the window shows what is stored now, and its
// alteration saves over that, the other's change kept.
TEST_P(VendaAlteracao, UmaGravacaoEntreAProcuraEAExibicaoApareceNaTelaEFicaNaAlteracao) {
  frmvenVendas* w = gravada();
  db::Connection outra;
  outra.Open(fresh->connectionText());
  outra.Execute("update pedidos set ped_obs = ?", {QStringLiteral("ENTREGAR À TARDE")});
  outra.Close();
  w->Display();
  EXPECT_EQ(w->tdbObs->text(), QStringLiteral("ENTREGAR À TARDE"));
  w->xaVendaItens(1, 4) = QVariant::fromValue(C("3"));
  w->Atualiza();
  EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
  EXPECT_EQ(valor("select ped_obs from pedidos").toString(), QStringLiteral("ENTREGAR À TARDE"));
  EXPECT_EQ(valor("select item_qtde from pedidos_itens").toInt(), 3);
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);
  recomeca(w);
}

TEST_P(VendaAlteracao, UmaEscritaQueFalhaEmQualquerTabelaDesfazTudoELimpaATela) {
  // Each table the alteration removes from, writes or updates.
  const QStringList tabelas = {"receber_detalhe", "receber_ccusto", "receber_movto", "receber",  "mov_caixa_cc",
                               "mov_caixa_esp",   "mov_caixa",      "mov_finan",     "pedidos_itens",
                               "mov_estoque",    "produtos_detalhe", "pedidos_parcelas", "pedidos"};
  const bool sqlite = cnnBanco.engine() == db::Engine::SQLite;
  if (!sqlite)
    exec("create or replace function teste_falha() returns trigger as $$ begin raise exception 'falha de teste'; "
         "end $$ language plpgsql");
  for (const QString& tabela : tabelas) {
    SCOPED_TRACE(tabela.toStdString());
    frmvenVendas* w = gravada();
    const QStringList antes = retrato();
    if (sqlite)
      for (const char* evento : {"insert", "update", "delete"})
        cnnBanco.Execute(QString("create trigger teste_falha_%1 before %1 on %2 begin select raise(abort, 'falha de "
                                 "teste'); end")
                             .arg(evento, tabela));
    else
      cnnBanco.Execute("create trigger teste_falha before insert or update or delete on " + tabela +
                       " for each row execute function teste_falha()");
    w->xaVendaItens(1, 4) = QVariant::fromValue(C("3"));
    msgs().answer(1);
    w->Atualiza();
    if (sqlite)
      for (const char* evento : {"insert", "update", "delete"})
        cnnBanco.Execute(QString("drop trigger teste_falha_%1").arg(evento));
    else
      cnnBanco.Execute("drop trigger teste_falha on " + tabela);
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_TRUE(msgs().shown[0].text.startsWith(QString("Não foi possível alterar o pedido.") + QChar(10) + QChar(13)))
        << msgs().shown[0].text.toStdString();
    EXPECT_TRUE(msgs().shown[0].text.contains("falha de teste")) << msgs().shown[0].text.toStdString();
    EXPECT_EQ(msgs().shown[0].style, 16);
    EXPECT_EQ(msgs().shown[0].title, "Inclusão Tabela pedidos");
    EXPECT_EQ(retrato(), antes);
    EXPECT_EQ(w->xaVendaItens.UpperBound(1), 0);  // cleared
    EXPECT_EQ(cnnBanco.transactionLevel(), 0);
    recomeca(w);
  }
}

TEST_P(VendaAlteracao, ExcluirCancelaReativaOuRecusaPeloStatusEPelaResposta) {
  const QString titulo = "Cancelamento Tabela pedidos";
  struct Caso {
    QVariant status;
    int resposta;  // 0: no question
    const char* pergunta;
    int estilo;
    const char* depois;
  };
  const Caso casos[] = {
      {0, 6, "Confirma Cancelamento do Pedido?", 292, "3|supervisor"},
      {1, 6, "Confirma Cancelamento do Pedido?", 292, "3|supervisor"},
      {3, 6, "Pedido já cancelado, deseja reativa-lo?", 292, "1|supervisor"},
      {1, 7, "Confirma Cancelamento do Pedido?", 292, "1|outro"},
      {3, 7, "Pedido já cancelado, deseja reativa-lo?", 292, "3|outro"},
      {2, 1,
       "Esse pedido já foi confirmado e não pode ser cancelado!Primeiro você deve reativar e depois cancelar o pedido.",
       48, "2|outro"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.pergunta) + " " + c.status.toString().toStdString());
    apagaVendas();
    msgs().reset();
    frmvenVendas* w = naOrdem(c.status);
    msgs().answer(c.resposta);
    w->Excluir();
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_EQ(msgs().shown[0].text, QString::fromUtf8(c.pergunta));
    EXPECT_EQ(msgs().shown[0].style, c.estilo);
    EXPECT_EQ(msgs().shown[0].title, titulo);
    EXPECT_EQ(guardado(), QString::fromUtf8(c.depois));
    if (c.resposta == 6) { EXPECT_EQ(w->adoRSVenda.value("ped_status").toString(), QString::fromUtf8(c.depois).left(1)); }
  }
}

TEST_P(VendaAlteracao, ExcluirRecusaSemPedidoOuComOutroNumeroEUmPedidoConfirmadoEntrementes) {
  // No order shown.
  auto* vazia = abre();
  msgs().answer(1);
  vazia->Excluir();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith("Nenhum registro selecionado!\r"));
  EXPECT_EQ(msgs().shown[0].style, 64);
  msgs().reset();
  // Another number typed over the one shown.
  frmvenVendas* w = naOrdem(1);
  w->tdbNumPed->setTexto("41");
  msgs().answer(1);
  w->Excluir();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith("O número de pedido informado não corresponde com as informações da tela!\r"));
  EXPECT_EQ(guardado(), "1|outro");
  msgs().reset();
  // Confirmed by another station after the window read it: refused by the stored status.
  w->tdbNumPed->setTexto("1");
  db::Connection outra;
  outra.Open(fresh->connectionText());
  outra.Execute("update pedidos set ped_status = 2");
  outra.Close();
  msgs().answer(6);
  msgs().answer(1);
  w->Excluir();
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_EQ(msgs().shown[0].text, "Confirma Cancelamento do Pedido?");
  EXPECT_TRUE(msgs().shown[1].text.startsWith("Esse pedido já foi confirmado"));
  EXPECT_EQ(msgs().shown[1].style, 48);
  EXPECT_EQ(guardado(), "2|outro");
}

// A mark an interrupted sale left at an authoriser is settled once: at Incluir before the
// checks (its notice before their refusal), at F3 only once the checks pass, before the
// recording (a refused alteration leaves it for later). The next action settles nothing.
TEST_P(VendaAlteracao, UmaMarcaDeUmaVendaInterrompidaEAcertadaAntesDasConferenciasNaInclusaoEDaGravacaoNaAlteracao) {
  struct Caso {
    const char* nome;
    bool alteracao;
    std::function<void(frmvenVendas*)> recusa;  // what makes a check refuse; none: nothing
    QStringList titulos;                        // of the messages shown, in order
    const char* situacao;                       // of the mark after it
  };
  const QString marca = "Autorizações pendentes";
  const QList<Caso> casos = {
      {"inclusão", false, nullptr, {marca}, "N"},
      {"inclusão recusada", false,
       [this](frmvenVendas*) { exec("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl) values (1, 1, 1, 'A')"); },
       {marca, "Pedido"}, "N"},
      {"alteração", true, nullptr, {marca}, "N"},
      {"alteração recusada", true, [](frmvenVendas* w) { w->tdbDataPed->setData(QDate(2026, 3, 9)); }, {"Pedidos"}, "A"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    frmvenVendas* w = c.alteracao ? gravada() : pronta();
    if (c.recusa) c.recusa(w);
    cnnBanco.Execute("insert into autorizacoes_pendentes (estacao, autorizador, situacao, autorizacao, valor, emp_codigo, "
                     "est_codigo, ped_numero, ped_compl) values (?, 'CONVENIO', 'A', '777', 12, 1, 1, 41, 'A')",
                     {strEstacao});
    w->tdbObs->setText(QStringLiteral("ENTREGAR À TARDE"));
    msgs().reset();
    for (int i = 0; i < c.titulos.size(); ++i) msgs().answer(1);
    c.alteracao ? w->Atualiza() : w->Incluir();
    QStringList titulos;
    for (const auto& m : msgs().shown) titulos << m.title;
    EXPECT_EQ(titulos, c.titulos);
    if (titulos.value(0) == marca) {
      EXPECT_EQ(msgs().shown[0].text,
                "A aprovação do convênio (autorização 777, R$ 12,00, pedido 41/A) pode continuar valendo no convênio (não "
                "foi gravada em nenhuma venda). Cancele-a com o convênio antes de autorizar esta venda de novo.");
    }
    EXPECT_EQ(valor("select situacao from autorizacoes_pendentes").toString(), c.situacao);
    if (!c.recusa) {
      EXPECT_EQ(valor("select ped_obs from pedidos").toString(), QStringLiteral("ENTREGAR À TARDE"));
      // Settled once: the next sale tells nothing.
      msgs().reset();
      if (c.alteracao) {
        mostra(w);
        w->Atualiza();
      } else {
        recomeca(w);
        w = pronta();
        w->Incluir();
      }
      EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
    }
    exec("delete from autorizacoes_pendentes");
    recomeca(w);
  }
}

// A sale altered or an order cancelled from the window takes as many round trips at 200 lines
// as at 20: counted by the delaying proxy on PostgreSQL (the figure counts the reads of the check
// after it), the stored rows checked on both engines.
TEST_P(VendaAlteracao, ASaleAlteredOrCancelledFromTheWindowTakesTheSameRoundTripsWhateverItsLines) {
  produtosDeLinhas();
  frmvenVendas* w = nullptr;
  int numero = 0;
  // Sale `numero` of n lines recorded from the window (in cash), given the status `status` when
  // one is given, found again and shown on the payment page.
  auto mostrada = [&](int n, std::optional<int> status) {
    w = deLinhas(++numero, n);
    w->optForma[0]->setChecked(true);
    msgs().reset();
    w->Incluir();
    ASSERT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
    if (status) cnnBanco.Execute("update pedidos set ped_status = ? where ped_numero = ?", {*status, numero});
    w->Limpar();
    w->tdbNumPed->setTexto(QString::number(numero));
    w->Procurar();
    ASSERT_FALSE(w->adoRSVenda.Eof());
    ASSERT_EQ(w->xaVendaItens.UpperBound(1), n);
    w->tabDados->setCurrentIndex(3);
  };
  testkit::ConfereEscalaNosMotores(
      "venda alterada pela janela do balcão", cnnBanco,
      [&](int n) {
        mostrada(n, std::nullopt);
        w->tdbObs->setText(QStringLiteral("ENTREGAR À TARDE %1").arg(numero));
      },
      [&](int n) {
        w->Atualiza();
        ASSERT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
        EXPECT_EQ(valor("select ped_obs from pedidos where ped_numero = ?", {numero}).toString(),
                  QStringLiteral("ENTREGAR À TARDE %1").arg(numero));
        EXPECT_EQ(valor("select count(*) from pedidos_itens where ped_numero = ?", {numero}).toInt(), n);
      },
      22);
  // An order not confirmed yet, cancelled by F4.
  testkit::ConfereEscalaNosMotores(
      "pedido cancelado pela janela do balcão", cnnBanco, [&](int n) { mostrada(n, vendas::kStatusPedido); },
      [&](int) {
        msgs().answer(6);
        w->Excluir();
        ASSERT_EQ(msgs().shown.size(), 1);
        EXPECT_EQ(msgs().shown[0].text, "Confirma Cancelamento do Pedido?");
        msgs().reset();
        EXPECT_EQ(valor("select ped_status from pedidos where ped_numero = ?", {numero}).toInt(), 3);
      },
      8);
}

VESK_DB_SUITE(VendaAlteracao);

}  // namespace vendastelatest
