// The order-slip sale's Incluir from the window: the entry checks in their order (message,
// focus, nothing written), a cash sale recorded with its coupon and the screen cleared, a
// refused coupon rolling everything back but the reservation, the manual invoice answered No,
// the receipt, delivery protocol and promissory notes read back from the file printer (a
// failed receipt told, the sale kept), and the undo of an authorisation per kind against the
// scripted authoriser.

#include "sales/slip/tests/ComandaFixture.h"
#include "sales/tests/ConfereCupom.h"
#include "common/shell/tests/TextosNaTela.h"

#include "authorisers/Autorizadores.h"
#include "authorisers/comunix/Comunix.h"
#include "authorisers/farmaciapopular/frmSngpcVendas.h"
#include "customers/frmVenReceita.h"
#include "authorisers/comunix/tests/RespostasComunix.h"
#include "authorisers/funcional/Funcional.h"
#include "authorisers/funcional/JanelasFuncional.h"
#include "authorisers/trncentre/Trn.h"
#include "common/ParamChaves.h"
#include "common/Sessao.h"
#include "common/regras/Impressoras.h"
#include "common/shell/Formularios.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/frmDocumentoNotaPaulista.h"
#include "fiscal/frmvenUtilitarios.h"
#include "fiscal/tests/NfpFixture.h"
#include "platform/print/RawPrinter.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"
#include "tests/support/kit/AutorizadorRoteirizado.h"
#include "tests/support/kit/CasosParalelos.h"
#include "tests/support/kit/RelogioPasso.h"
#include "tests/support/kit/SimuladorAutorizador.h"
#include "tests/support/main/ScriptedModals.h"
#include "tests/support/rede/IdasEscala.h"
#include "sales/orders/RegrasPedido.h"
#include "sales/posting/StatusPedido.h"
#include "sales/posting/tests/Estacoes.h"
#include "sales/frmvenMensEcf.h"
#include "sales/slip/GravacaoComanda.h"
#include "sales/posting/TransacaoVenda.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QTest>
#include <QTextStream>
#include <QThread>
#include <iterator>
#include <vector>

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
      if (noCupom) noCupom();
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
  // What another program on this database (a counter of station CAIXA-2, busy or lock time-out
  // 2 s) reported of the sale it records while a person keeps a box of this one open: the box
  // stays open 8 s, and at least until the other program has ended.
  struct OutroPrograma {
    bool terminou = false;
    QString relato;
    int transacao = -1;  // this program's transaction level as the box opened
  };
  OutroPrograma OutroGravaComABoxAberta(const QString& nome) {
    OutroPrograma o;
    o.transacao = cnnBanco.transactionLevel();
    const QString saida = root->file(nome + "-outro.txt");
    QProcessEnvironment env = postingtest::AmbienteEstacao();
    QString conexao = fresh->connectionText();
    conexao += fresh->engine() == db::Engine::SQLite ? QStringLiteral(";Busy Timeout=2000") : QStringLiteral(";Lock Timeout=2000");
    env.insert("VESK_ESP_CONEXAO", conexao);
    env.insert("VESK_ESP_PAPEL", "balcao");
    env.insert("VESK_ESP_COMPL", "B");
    env.insert("VESK_ESP_PRODUTO", "P1");
    env.insert("VESK_ESP_VENDAS", "1");
    env.insert("VESK_ESP_ESTACAO", "CAIXA-2");
    env.insert("VESK_ESP_SAIDA", saida);
    auto p = postingtest::NovaEstacao(env, saida + ".log");
    QElapsedTimer aberta;
    aberta.start();
    postingtest::IniciaEstacao(*p, QStringLiteral("EsperasTrabalhador.DISABLED_Estacao"));
    o.terminou = postingtest::TerminaEstacao(*p, 120000);
    while (aberta.elapsed() < 8000) QTest::qWait(50);
    QFile r(saida);
    if (r.open(QIODevice::ReadOnly)) o.relato = QString::fromUtf8(r.readAll());
    return o;
  }
  // The other program recorded its sale at once: never told of a wait, never refused.
  static void GravouSemEspera(const OutroPrograma& o) {
    EXPECT_EQ(o.transacao, 0) << "the box opened inside this program's transaction";
    EXPECT_TRUE(o.terminou);
    EXPECT_TRUE(o.relato.contains("GRAVADA")) << o.relato.toStdString();
    EXPECT_FALSE(o.relato.contains("AVISO")) << o.relato.toStdString();
    EXPECT_FALSE(o.relato.contains("FALHOU")) << o.relato.toStdString();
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
  frmvenVendasComanda* pronta(const QString& produto = QStringLiteral("P1")) {
    auto* w = abre();
    w->venda.Cupom_NF = "C";
    w->show();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    digitaVenda(w, {produto});
    return w;
  }
  // The sale typed into the open window: seller 7, the consumer, the products (the first in the
  // quantity `qtde`, the others one box each), the condition `condicao` (1: cash) and `pago` of
  // species 1; the messages so far forgotten.
  // `desconto`: the lines' discount percentage typed before them; `devolvido`: one box of the
  // first product brought back after them; no species without `pago`.
  void digitaVenda(frmvenVendasComanda* w, const QStringList& produtos = {QStringLiteral("P1")}, const char* pago = "5",
                   const char* qtde = "1", const char* condicao = "1", const char* desconto = nullptr,
                   bool devolvido = false) {
    w->tdbVend->setText("7");
    w->tdbVend_Validate();
    w->venda.cliNome = "CONSUMIDOR";
    w->tdbQtde->setDinheiro(Cc(qtde));
    if (desconto) w->tdbDescontogeral->setDinheiro(Cc(desconto));
    for (const QString& produto : produtos) digita(w, produto);
    if (devolvido) {
      w->chkDevolvido->setChecked(true);
      w->tdbQtde->setDinheiro(Cc("1"));
      digita(w, produtos.first());
      w->chkDevolvido->setChecked(false);
    }
    w->tdbCP->setText(QString::fromLatin1(condicao));
    w->tdbCP_Validate();
    if (pago) pagaEmDinheiro(w, pago);
    w->tdbDescricao->setFocus();
    msgs().reset();
  }
  // `pago` of species 1 in the split.
  void pagaEmDinheiro(frmvenVendasComanda* w, const char* pago) {
    w->tdbEspecie->setText("1");
    w->tdbEspecie_Validate();
    w->tdbValEsp_GotFocus();
    w->tdbValEsp->setDinheiro(Cc(pago));
    w->tdbValEsp_KeyEnter();
  }
  // The stored order `numero`/A loaded as the cashier types it: number, complement and Enter,
  // the customer message answered.
  void carregaPedido(frmvenVendasComanda* w, int numero) {
    w->tdbNumPed->setFocus();
    QTest::keyClicks(w->tdbNumPed, QString::number(numero));
    w->tdbComplemento->setFocus();
    QTest::keyClicks(w->tdbComplemento, "A");
    msgs().answer(1);
    QTest::keyClick(w->tdbComplemento, Qt::Key_Return);
  }
  // The same sale typed key by key into the shown window, as the cashier does, the customer by
  // the code `cliente`: the seller and Enter, Enter past the agreement company, the customer and
  // Enter, F12 and the quantity of the first product, each code and Enter, F4 and the condition,
  // F8, the species and the cash handed over.
  void digitaVendaPorTeclas(frmvenVendasComanda* w, const QStringList& produtos, const char* pago, const char* qtde,
                            const char* condicao, const char* cliente) {
    using namespace telavendatest;
    w->tdbVend->setFocus();
    ASSERT_EQ(focado(), "tdbVend");
    digitaNoFoco("7");
    teclaNoFoco(Qt::Key_Return);
    ASSERT_EQ(w->cmbVendedor->currentText(), "ANA");
    ASSERT_EQ(focado(), "tdbCodConv");
    teclaNoFoco(Qt::Key_Return);
    ASSERT_EQ(focado(), "tdbCodClient");
    digitaNoFoco(cliente);
    teclaNoFoco(Qt::Key_Return);
    ASSERT_EQ(focado(), "tdbDescricao");
    for (qsizetype i = 0; i < produtos.size(); ++i) {
      if (i == 0) {
        teclaNoFoco(Qt::Key_F12);
        ASSERT_EQ(focado(), "tdbQtde");
        digitaNoFoco(qtde);
        teclaNoFoco(Qt::Key_Return);
        ASSERT_EQ(focado(), "tdbDescontogeral");
        teclaNoFoco(Qt::Key_Return);
        ASSERT_EQ(focado(), "tdbDescricao");
      }
      digitaNoFoco(produtos[i].toUtf8().constData());
      teclaNoFoco(Qt::Key_Return);
      ASSERT_EQ(w->venda.Linhas(), i + 1);
    }
    teclaNoFoco(Qt::Key_F4);
    ASSERT_EQ(focado(), "tdbCP");
    digitaNoFoco(condicao);
    teclaNoFoco(Qt::Key_Return);
    if (!pago) {
      msgs().reset();
      return;
    }
    teclaNoFoco(Qt::Key_F8);
    ASSERT_EQ(focado(), "tdbEspecie");
    digitaNoFoco("1");
    teclaNoFoco(Qt::Key_Return);
    ASSERT_EQ(focado(), "cmbEspecie");
    teclaNoFoco(Qt::Key_Return);
    ASSERT_EQ(focado(), "tdbValEsp");
    digitaNoFoco(pago);
    teclaNoFoco(Qt::Key_Return);
    ASSERT_EQ(w->venda.xaEspeciesVenda.Count(1), 1);
    msgs().reset();
  }
  int conta(const char* tabela) {
    QSqlQuery q = cnnBanco.Run(QString("select count(*) from ") + tabela);
    return q.next() ? q.value(0).toInt() : -1;
  }
  QVariant valor(const QString& sql, const QVariantList& p = {}) {
    QSqlQuery q = cnnBanco.Run(sql, p);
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

  // An authoriser's client as a process of its own, the clock stepping 2 ms a look from
  // 10/03/2026 10:00; both put back, and the modules' state cleared, when it goes.
  // The client on the stepping clock, or with `relogioReal` on the machine's own.
  struct ClienteSimulado {
    explicit ClienteSimulado(const char* modo, bool relogioReal = false)
        : antigo(ui::setClock(relogioReal ? std::make_shared<testkit::RelogioReal>(QDateTime(QDate(2026, 3, 10), QTime(10, 0)))
                                          : std::shared_ptr<ui::Clock>(relogio))),
          sim(modo) {}
    ~ClienteSimulado() {
      ui::setClock(antigo);
      funcional::estado() = {};
      comunix::estado() = {};
    }
    std::shared_ptr<testkit::RelogioPasso> relogio =
        std::make_shared<testkit::RelogioPasso>(QDateTime(QDate(2026, 3, 10), QTime(10, 0)), 2);
    std::shared_ptr<ui::Clock> antigo;
    QTemporaryDir seq;
    testkit::SimuladorAutorizador sim;
  };
  std::unique_ptr<ClienteSimulado> funcionalNoSimulador(bool relogioReal = false) {
    exec("insert into pos (emp_codigo, est_codigo, pos_numero, pos_descricao, pos_desabilitado, pos_ultdocto) "
         "values (1, 1, 5, 'FUNCIONAL', 'N', 0)");
    auto c = std::make_unique<ClienteSimulado>("funcional", relogioReal);
    funcional::estado() = {};
    funcional::estado().strPastaEnvioFuncional = c->sim.pedidos();
    funcional::estado().strPastaRespostaFuncional = c->sim.respostas();
    funcional::estado().strArquivoSeqFuncional = QDir(c->seq.path()).filePath("AUTORIZADOR.SEQ");
    return c;
  }
  std::unique_ptr<ClienteSimulado> comunixNoSimulador(bool relogioReal = false) {
    auto c = std::make_unique<ClienteSimulado>("comunix", relogioReal);
    comunix::estado() = {};
    comunix::estado().cfg = {c->sim.pedidos(), "LJ01", "CX2", c->sim.respostas(), 1};
    c->sim.config(QJsonObject{{"loja", "LJ01"}, {"caixa", "CX2"}});
    return c;
  }
  // The sale of pronta() as the Funcional card query leaves it (the query's own window is
  // tested against the client elsewhere).
  frmvenVendasComanda* vendaFuncional() {
    frmvenVendasComanda* w = pronta();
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
    return w;
  }
  // The client's replies: P1 pre-authorised at 2,50 under authorisation 4711, sequential 815;
  // its confirmation under 90001.
  static QStringList preAutorizada() { return FuncionalPreAutorizada(); }
  static QStringList confirmada() { return FuncionalConfirmada(); }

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

  using ImpressoraEmulada = cupomseam::ImpressoraEmulada;
  // A stored order of the walk-in consumer: status, the slip number it carries, its lines.
  void pedidoAvulso(int numero, int status, int auxiliar, const QList<std::tuple<const char*, const char*, const char*>>& l) {
    cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto, ped_status, ped_auxiliar, "
                     "ped_difer, col_codigo, tab_codigo, cpr_num, med_crm, ped_total) "
                     "values (1, 1, ?, 'A', '999.999.999-99', ?, ?, 0, 7, 1, 1, 'CRM 55', 0)",
                     {numero, status, auxiliar});
    int n = 0;
    for (auto [prod, unit, qtde] : l) {
      const Currency total = Cc(unit) * Cc(qtde);
      cnnBanco.Execute("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo, "
                       "item_descr, item_vlunit, item_qtde, item_subtotal, item_difer, item_total, prod_tipo, col_codigo, "
                       "imp_ecf) values (1, 1, ?, 'A', ?, ?, ?, ?, ?, ?, 0, ?, 'P', 7, 'F1')",
                       {numero, ++n, prod, QString::fromLatin1(prod), Cc(unit).toDouble(), Cc(qtde).toDouble(),
                        total.toDouble(), total.toDouble()});
    }
  }
  QString linhasPedido(int numero) {
    QSqlQuery q = cnnBanco.Run("select prod_codigo, item_qtde from pedidos_itens where ped_numero = ? order by item_numero",
                               {numero});
    QStringList l;
    while (q.next()) l << q.value(0).toString() + ' ' + Currency(q.value(1).toDouble()).toString();
    return l.join(" | ");
  }

  QStringList cupons, pagos;
  bool cupomAceito = true;
  std::function<void()> noCupom;  // what happens while the printer prints the coupon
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
       "Lançamento com movimentação de caixa que ainda não foi aberto!\n\nA venda é de 10/03/2026 e o caixa desse dia "
       "não está aberto para o usuário ANA. Abra o caixa de 10/03/2026 e grave a venda de novo, ou grave-a sem valor "
       "recebido no caixa.", "Pedido", 64, "tdbCP"},
      {"caixa de ontem", [](auto&, auto*) { cnnBanco.Execute("update caixas_status set cx_data = '2026-03-09'"); },
       "Lançamento com movimentação de caixa com data diferente do caixa aberto!\n\nO caixa de 09/03/2026 do usuário "
       "ANA continua aberto. A venda é de 10/03/2026 e o caixa desse dia não está aberto: feche o caixa de 09/03/2026, "
       "abra o caixa de 10/03/2026 e grave a venda de novo.", "Pedido", 64, "tdbCP"},
      {"espécies abaixo do recebido", [](auto&, auto* w) { w->venda.xaEspeciesVenda(1, 2) = "2,49"; },
       "O valor da divisão por espécie não confere com o valor do documento! Faltam 0,01 para o valor recebido de 2,50.",
       "Pedido", 64, "cmbEspecie"},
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
    if (c.foco) { EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), c.foco); }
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

// A cashier's night: the screen opened before midnight records the sale typed before it on
// its own day and drawer; the next sale, of the new day, is refused with the drawer left open
// named and what to do; opened again on the new day the screen says why it has no till; with
// the new day's drawer opened beside the old one it sells into the new one.
TEST_P(ComandaInclusao, PastMidnightEachSaleTakesTheDrawerOfItsOwnDayAndAnOldOneIsNamed) {
  const QDate dia10(2026, 3, 10), dia11(2026, 3, 11);
  relogio->set(QDateTime(dia10, QTime(23, 57)));
  frmvenVendasComanda* w = pronta();
  relogio->set(QDateTime(dia11, QTime(0, 4)));
  w->Incluir();
  EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
  EXPECT_EQ(cnnBanco.fromDb(valor("select movto_data from mov_finan"), false).toDate(), dia10);
  // Cleared for the next sale, which is of the new day.
  EXPECT_EQ(w->tdbDataPed->data(), QVariant(dia11));
  digitaVenda(w);
  msgs().answerAll();
  w->Incluir();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text,
            "Lançamento com movimentação de caixa com data diferente do caixa aberto!\n\nO caixa de 10/03/2026 do usuário "
            "ANA continua aberto. A venda é de 11/03/2026 e o caixa desse dia não está aberto: feche o caixa de 10/03/2026, "
            "abra o caixa de 11/03/2026 e grave a venda de novo.");
  EXPECT_EQ(conta("pedidos"), 1);
  w->close();

  // The program opened again on the new day: the screen opens without the till, and says why.
  msgs().reset();
  msgs().answerAll();
  w = abre();
  EXPECT_FALSE(w->venda.wCaixaAberto);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text,
            "O caixa de 10/03/2026 do usuário ANA continua aberto e o caixa de hoje (11/03/2026) não foi aberto: esta venda "
            "abre sem o recebimento no caixa (só orçamentos e pedidos). Para receber vendas, feche o caixa de 10/03/2026, "
            "abra o caixa de 11/03/2026 e abra esta tela de novo.");
  EXPECT_EQ(msgs().shown[0].style, 48);
  msgs().answerAll();
  w->close();

  // Today's drawer opened, yesterday's still open: the till is there and the sale posts to today's.
  exec("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status) values (1, 'ANA', '2026-03-11 00:00:00', 'A')");
  msgs().reset();
  w = pronta();
  EXPECT_TRUE(w->venda.wCaixaAberto);
  EXPECT_TRUE(w->frmEspecie->isVisible());
  w->Incluir();
  EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
  EXPECT_EQ(conta("pedidos"), 2);
  EXPECT_EQ(valor("select count(*) from mov_finan where movto_data > ?", {dia10}).toInt(), 1);
}

// The customer's continuous-use list after the sale, as the recording fills it: its six columns
// headed by their captions (no column of the array's own numbering), every text whole with a
// 13-digit code and the register's longest description and name.
TEST_P(ComandaInclusao, TheContinuousUseListAfterTheSaleShowsItsSixColumnsWhole) {
  const QString descricao = QStringLiteral("LOSARTANA POTÁSSICA 50MG COM 30 COMPRIMIDOS REVESTIDOS - GEN");
  ASSERT_EQ(descricao.size(), 60);
  produto("7891058001155", descricao, 2, "N", 100);
  preco("7891058001155", "12,00", "0");
  exec("update produtos set prod_uso_continuo = 'S', prod_qtde_emb = 30 where prod_codigo = '7891058001155'");
  parametro(6, "88", "T");
  const QString nome = QStringLiteral("MARIA APARECIDA DOS SANTOS CONCEIÇÃO DE OLIVEIRA FERREIRA LI");
  cnnBanco.Execute("insert into clifor (cf_docto, cf_codigo, cf_nome, cf_status, cf_desabilitado, cf_uf, cf_limite) "
                   "values ('111.444.777-35', '00012', ?, 2, 'N', 'SP', 99999999.99)", {nome});
  auto* w = abre();
  w->venda.Cupom_NF = "C";
  w->show();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  w->tdbDoctoClien->setText("111.444.777-35");
  w->PreencheCliente("111.444.777-35");
  digitaVenda(w, {QStringLiteral("7891058001155")}, "20");
  ASSERT_EQ(w->venda.Linhas(), 1);
  bool visto = false;
  testkit::modals().script("frmVenContinuo", [&](QWidget& d) {
    visto = true;
    d.show();
    QApplication::processEvents();
    auto* g = d.findChild<widgets::ArrayGrid*>("grdUsoContinuo");
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->model()->rowCount(), 1);
    QStringList titulos;
    for (int c = 0; c < g->model()->columnCount(); ++c)
      if (!g->isColumnHidden(c)) titulos << g->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, QStringList({"Cod. Produto", "Descrição Produto", "Consumo Diário", "Qtde Comprada",
                                    "Ultima Compra", "Proxima Compra"}));
    // On a counter's screen (the suite's), every text whole.
    if (d.screen()->availableGeometry().width() >= 1366) {
      const QStringList cortados = shelltest::TextosCortados(&d);
      EXPECT_TRUE(cortados.isEmpty()) << cortados.join('\n').toStdString();
    }
    static_cast<QDialog&>(d).reject();
  });
  msgs().answerAll();
  w->Incluir();
  EXPECT_TRUE(visto);
  EXPECT_EQ(valor("select count(*) from clientes_continuo where cf_docto = '111.444.777-35'").toInt(), 1);
}

// A cashier's sale by keys alone, the customer picked by a part of the name (as most are, many
// without a code of their own): the scanner's code and Enter reach the product field, the change
// shows once the cash covers the sale, and stays after the recording until the next key.
TEST_P(ComandaInclusao, ACustomerByNameThenTheScanTheConditionAndTheCashByKeysAlone) {
  using namespace telavendatest;
  produto("7891058001155", "LOSARTANA POTASSICA 50MG COM 30 COMPRIMIDOS REVESTIDOS", 2, "N", 100);
  preco("7891058001155", "12,00", "0");
  const QString comCodigo = QStringLiteral("MARIA APARECIDA DOS SANTOS CONCEIÇÃO DE OLIVEIRA FERREIRA LI");
  const QString semCodigo = QStringLiteral("JOSÉ BENEDITO CARVALHO DE ALBUQUERQUE CAVALCANTI MONTEIRO FI");
  ASSERT_EQ(comCodigo.size(), 60);
  ASSERT_EQ(semCodigo.size(), 60);
  cnnBanco.Execute("insert into clifor (cf_docto, cf_codigo, cf_nome, cf_status, cf_desabilitado, cf_uf, cf_limite) "
                   "values ('111.444.777-35', '00012', ?, 2, 'N', 'SP', 99999999.99)", {comCodigo});
  cnnBanco.Execute("insert into clifor (cf_docto, cf_codigo, cf_nome, cf_status, cf_desabilitado, cf_uf, cf_limite) "
                   "values ('529.982.247-25', null, ?, 2, 'N', 'SP', 99999999.99)", {semCodigo});
  exec("insert into clifor (cf_docto, cf_codigo, cf_nome, cf_status, cf_desabilitado, cf_uf, cf_limite) "
       "values ('123.456.789-09', '', 'ANTONIO SEM CODIGO', 2, 'N', 'SP', 99999999.99)");
  auto* w = abre();
  w->venda.Cupom_NF = "C";
  w->show();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  struct Caso {
    const char* digitado;
    const QString* nome;
    const char* codigo;
    const char* docto;
  };
  for (const Caso& c : {Caso{"albuquerque", &semCodigo, "", "529.982.247-25"},
                        Caso{"conceicao de oliv", &comCodigo, "00012", "111.444.777-35"},
                        Caso{"antonio sem", nullptr, "", "123.456.789-09"}}) {
    SCOPED_TRACE(c.digitado);
    msgs().reset();
    w->tdbVend->setFocus();
    digitaNoFoco("7");
    teclaNoFoco(Qt::Key_Return);
    ASSERT_EQ(focado(), "tdbCodConv");
    teclaNoFoco(Qt::Key_Return);
    ASSERT_EQ(focado(), "tdbCodClient");
    digitaNoFoco(c.digitado);
    teclaNoFoco(Qt::Key_Return);
    if (c.nome) {
      EXPECT_EQ(w->tdbDescClient->text(), *c.nome);
    }
    EXPECT_EQ(w->tdbCodClient->text(), QString::fromLatin1(c.codigo));
    EXPECT_EQ(w->tdbDoctoClien->text(), QString::fromLatin1(c.docto));
    ASSERT_EQ(focado(), "tdbDescricao");
    // The scanner: the barcode's digits and Enter.
    digitaNoFoco("7891058001155");
    teclaNoFoco(Qt::Key_Return);
    EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
    ASSERT_EQ(w->venda.Linhas(), 1);
    EXPECT_EQ(w->tdbDoctoClien->text(), QString::fromLatin1(c.docto)) << "the customer stays";
    EXPECT_EQ(w->tdbTotal->valorOuZero(), Cc("12"));
    // Back into the customer box, by the mouse and by Shift+Tab, and Enter: the customer stays
    // and the next scan is a product's.
    for (bool pelaTecla : {false, true}) {
      SCOPED_TRACE(pelaTecla ? "shift+tab" : "click");
      if (pelaTecla) {
        for (int i = 0; i < 8 && focado() != "tdbCodClient"; ++i) teclaNoFoco(Qt::Key_Tab, Qt::ShiftModifier);
      } else {
        QTest::mouseClick(w->tdbCodClient, Qt::LeftButton);
      }
      ASSERT_EQ(focado(), "tdbCodClient");
      teclaNoFoco(Qt::Key_Return);
      EXPECT_EQ(w->tdbDoctoClien->text(), QString::fromLatin1(c.docto));
      ASSERT_EQ(focado(), "tdbDescricao");
    }
    // A scan that lands in the customer box goes on to the product entry, as a second line; the
    // customer stays, and the next scan goes to the products.
    QTest::mouseClick(w->tdbCodClient, Qt::LeftButton);
    QTest::keyClick(w->tdbCodClient, Qt::Key_End);
    digitaNoFoco("7891058001155");
    teclaNoFoco(Qt::Key_Return);
    EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
    EXPECT_EQ(w->tdbTotal->valorOuZero(), Cc("24"));
    EXPECT_EQ(focado(), "tdbDescricao");
    digitaNoFoco("7891058001155");
    teclaNoFoco(Qt::Key_Return);
    EXPECT_EQ(w->tdbTotal->valorOuZero(), Cc("36"));
    EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
    EXPECT_EQ(w->tdbDoctoClien->text(), QString::fromLatin1(c.docto));
    EXPECT_EQ(w->tdbCodClient->text(), QString::fromLatin1(c.codigo));
    if (c.nome) {
      EXPECT_EQ(w->tdbDescClient->text(), *c.nome);
    }
    EXPECT_EQ(w->venda.cliCNPJ, QString::fromLatin1(c.docto));
    msgs().reset();
    w->tdbDescricao->setFocus();
    // The cash handed over before a condition is chosen is no change yet.
    teclaNoFoco(Qt::Key_F8);
    ASSERT_EQ(focado(), "tdbEspecie");
    digitaNoFoco("1");
    teclaNoFoco(Qt::Key_Return);
    teclaNoFoco(Qt::Key_Return);
    ASSERT_EQ(focado(), "tdbValEsp");
    digitaNoFoco("50");
    teclaNoFoco(Qt::Key_Return);
    ASSERT_EQ(w->venda.xaEspeciesVenda.Count(1), 1);
    EXPECT_TRUE(w->tdbTroco->text().isEmpty()) << w->tdbTroco->text().toStdString();
    teclaNoFoco(Qt::Key_F4);
    ASSERT_EQ(focado(), "tdbCP");
    digitaNoFoco("1");
    teclaNoFoco(Qt::Key_Return);
    EXPECT_EQ(w->tdbTroco->text(), "14,00");
    msgs().reset();
    msgs().answerAll();
    w->Incluir();
    EXPECT_EQ(valor("select cf_docto from pedidos where ped_numero = (select max(ped_numero) from pedidos)").toString(),
              QString::fromLatin1(c.docto));
    EXPECT_EQ(w->venda.Linhas(), 0);
    // The change of the sale stays on screen until the next key.
    EXPECT_EQ(w->tdbTroco->text(), "14,00");
    QApplication::processEvents();
    EXPECT_EQ(w->tdbTroco->text(), "14,00");
    teclaNoFoco(Qt::Key_Shift);
    EXPECT_TRUE(w->tdbTroco->text().isEmpty()) << w->tdbTroco->text().toStdString();
  }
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
    QString aviso;            // what the failure message tells of the undo, each part ('|' between); empty nothing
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
       "cancelaautor", {"http://convenio/ws?wsdl", "815", "250"},
       "A aprovação do convênio (autorização 81500, R$ 2,50, pedido |) não foi gravada em nenhuma venda e foi desfeita no "
       "convênio. Nada dela ficou valendo: para vender, autorize de novo."},
      {"web recusada", "1",
       [](auto& a) {
         a.responde("GeraAutorizacao", "Autoriza: 0000081500 ok");
         a.responde("InformarProdutos", "");
         a.responde("cancelaautor", "erro mensagem=Prazo vencido");
       },
       "cancelaautor", {"http://convenio/ws?wsdl", "815", "250"},
       "Prazo vencido" + cr + "ATENÇÃO !!! Autorização gerada porém não foi possível o cancelamento da mesma." + lfcr +
           "A aprovação do convênio (autorização 81500, R$ 2,50, pedido |) pode continuar valendo no convênio (o convênio "
           "recusou o cancelamento). Cancele-a com o convênio antes de autorizar esta venda de novo."},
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
           "Número da autorização do cancelamento ==> 9876543210" + lfcr +
           "A aprovação do COMUNIX (autorização 4321, cartão 6000123412341234, R$ 2,50, pedido |) não foi gravada em "
           "nenhuma venda e foi desfeita no COMUNIX. Nada dela ficou valendo: para vender, autorize de novo."},
      {"COMUNIX sem resposta", "99",
       [](auto& a) {
         comunix::ResultadoVenda v;
         v.enviado = v.aprovado = true;
         v.autorizacao = "4321";
         v.cartao = "6000123412341234";
         a.respondeVenda(v);
       },
       "Cancela", {"6000123412341234", "4321", "2,5"},
       "Não foi possível realizar o cancelamento no Comunix" + lfcr +
           "A aprovação do COMUNIX (autorização 4321, cartão 6000123412341234, R$ 2,50, pedido |) pode continuar valendo "
           "no COMUNIX (o cancelamento não teve resposta). Cancele-a com o COMUNIX antes de autorizar esta venda de novo."},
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
    // One message: what the undo told comes before the authorisation's data.
    EXPECT_EQ(msgs().shown.size(), 1);
    if (!c.aviso.isEmpty()) {
      const QStringList partes = c.aviso.split('|');
      for (const QString& parte : partes) EXPECT_TRUE(msgs().shown[0].text.contains(parte)) << msgs().shown[0].text.toStdString();
      EXPECT_TRUE(msgs().shown[0].text.contains(partes.last() + lfcr + "Dados da autorização")) << msgs().shown[0].text.toStdString();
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

// A printer choice that fails: the receipt says so, and the sale stays recorded. The box is read
// with the sale committed: another program records a sale while the cashier keeps it open 8 s,
// and is never told of a wait.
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
  const int pedidosAntes = conta("pedidos");
  OutroPrograma outro;
  msgs().onShow([&](const testkit::ShownMessage& m) {
    if (m.text.startsWith("Ocorreu um erro na impressão")) outro = OutroGravaComABoxAberta("recibo");
  });
  msgs().answer(6);  // the receipt
  msgs().answer(1);
  w->Incluir();
  msgs().onShow(nullptr);
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_EQ(msgs().shown[0].text, "Imprime o Comprovante?");
  EXPECT_EQ(msgs().shown[1].text, "Ocorreu um erro na impressão. Não é possível prosseguir!" + QString(QChar(13)) +
                                      "Spooler fora do ar");
  EXPECT_EQ(msgs().shown[1].style, 16);
  EXPECT_EQ(msgs().shown[1].title, "imprimi comprovante ");
  GravouSemEspera(outro);
  EXPECT_EQ(conta("pedidos"), pedidosAntes + 2);  // this sale and the other program's (complement B)
  EXPECT_EQ(valor("select count(*) from pedidos where ped_numero = 1 and ped_compl <> 'B'").toInt(), 1);
  EXPECT_EQ(valor("select count(*) from pedidos_parcelas where ped_numero = 1 and ped_compl <> 'B'").toInt(), 1);
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);
  EXPECT_EQ(w->venda.wPedido, 0);  // the screen cleared for the next sale
}

TEST_P(ComandaInclusao, AFailedLaboratoryProgrammeSaleIsUndoneWithItsNsu) {
  // The programme's client (its folders those of the simulator) and modules, the next sequence 000007.
  ClienteSimulado cliente("trncentre");
  ASSERT_TRUE(cliente.sim.iniciado());
  const QDir d(cliente.seq.path());
  Novartis::DefinePastaCliente(d.path());
  Novartis::LimpaEstado();
  Novartis::estado().strTrnPastaReq = cliente.sim.pedidos();
  Novartis::estado().strTrnPastaResp = cliente.sim.respostas();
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
  cliente.sim.responde("0420/800300", {"000-000 = 0430", "", "009-000 = 00", ""});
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
  ASSERT_TRUE(cliente.sim.aguardaPedidos(1));
  const testkit::PedidoSimulado pedido = cliente.sim.pedidosRecebidos().value(0);
  EXPECT_EQ(pedido.arquivo, "000007.001");
  const QString texto = pedido.linhas.join("\n");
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
  const auto cliente = funcionalNoSimulador();
  ASSERT_TRUE(cliente->sim.iniciado());
  testkit::SimuladorAutorizador& sim = cliente->sim;
  frmvenVendasComanda* w = vendaFuncional();
  sim.responde("105", preAutorizada());
  sim.responde("106", confirmada());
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

// A Funcional sale from the start, as a cashier makes it, against the client: the agreement
// company opens the card query, whose card goes to the client and whose prescription is typed
// in the window; the product goes in, the pre-authorisation, the answer and the confirmation
// follow, and the sale is recorded for the card's holder under the authorisation. With
// VESK_CAPTURAS=<folder> each window is saved there as a picture when it shows.
TEST_P(ComandaInclusao, AFuncionalSaleFromTheCardQueryToTheRecording) {
  const auto cliente = funcionalNoSimulador();
  ASSERT_TRUE(cliente->sim.iniciado());
  testkit::SimuladorAutorizador& sim = cliente->sim;
  parametro(6, "118", sim.pedidos());
  parametro(6, "119", sim.respostas());
  parametro(6, "120", QDir(cliente->seq.path()).filePath("AUTORIZADOR.SEQ"));
  exec("insert into conveniadas (con_codigo, con_nome, con_cod_conv, con_web, con_desabilitado) "
       "values (50, 'FUNCIONAL CARD', 5, 5, 'N')");
  Autorizadores::RegistraFormularios();
  struct Registro {
    ~Registro() { Formularios::LimpaRegistro(); }
  } registro;
  const QString pasta = qEnvironmentVariable("VESK_CAPTURAS");
  const auto captura = [&pasta](QWidget& janela, const char* nome) {
    if (pasta.isEmpty()) return;
    janela.show();
    janela.raise();
    QApplication::processEvents();
    QTest::qWait(150);
    EXPECT_TRUE(janela.grab().save(QDir(pasta).filePath(QString::fromLatin1(nome) + ".png")));
  };
  sim.responde("107", {"001-000 = {seq}", "009-000 = 00", "100-000 = MARIA FUNCIONAL", "308-000 = TITULAR ATIVO",
                       "999-999 = "});
  sim.responde("105", preAutorizada());
  sim.responde("106", confirmada());

  auto* w = abre();
  w->venda.Cupom_NF = "C";
  w->show();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  w->tdbVend->setText("7");
  w->tdbVend_Validate();
  msgs().answerAll();
  testkit::modals().script("FrmFuncionalConsulta", [&](QWidget& j) {
    auto& consulta = static_cast<FrmFuncionalConsulta&>(j);
    consulta.tdbCartao->setText("6370001234567890");
    QTest::keyClick(consulta.tdbCartao, Qt::Key_Return);
    EXPECT_EQ(consulta.tdbNome->text(), "MARIA FUNCIONAL");
    EXPECT_EQ(consulta.tdbObs->text(), "TITULAR ATIVO");
    consulta.cmbReceita->setCurrentIndex(0);
    consulta.tdbDataReceita->setData(QDate(2026, 3, 1));
    consulta.cmbConselho->setCurrentIndex(0);
    consulta.tdbCodConselho->setText("0000012345");
    consulta.cmbUF->setCurrentIndex(consulta.cmbUF->findText("SP"));
    captura(consulta, "1-consulta-cartao");
    EXPECT_TRUE(consulta.cmdGravar_Click());
  });
  w->tdbCodConv->setFocus();
  w->tdbCodConv->setText("50");
  shelltest::tecla(w->tdbCodConv, Qt::Key_Return);
  EXPECT_EQ(testkit::modals().pending(), 0);
  EXPECT_EQ(w->tdbDescConv->text(), "FUNCIONAL CARD");
  EXPECT_EQ(w->tdbDescClient->text(), "MARIA FUNCIONAL");
  EXPECT_TRUE(w->cmdPreAutoriza->isVisible());
  const QString portador = w->tdbDoctoClien->text();
  EXPECT_FALSE(portador.trimmed().isEmpty());
  digita(w, "P1");
  ASSERT_EQ(w->venda.Linhas(), 1);
  captura(*w, "2-comanda-com-produto");

  testkit::modals().script("FrmFuncionalRetorno", [&](QWidget& r) {
    auto& retorno = static_cast<FrmFuncionalRetorno&>(r);
    EXPECT_EQ(retorno.lblTitulo->text(), "VENDA PRÉ-AUTORIZADA");
    EXPECT_EQ(retorno.lblCod[0]->text(), "P1");
    EXPECT_EQ(retorno.lblStatus[0]->text(), "Autorizado");
    EXPECT_EQ(retorno.lblValorTotal->text(), "2,50");
    captura(retorno, "3-resposta-pre-autorizacao");
    retorno.cmdConfirma->click();
  });
  testkit::modals().script("FrmFuncionalConfirma", [&](QWidget& c) {
    auto& confirma = static_cast<FrmFuncionalConfirma&>(c);
    EXPECT_EQ(confirma.lblNumero->text(), "000000090001");
    EXPECT_EQ(confirma.lblNSU->text(), "000000000077");
    EXPECT_EQ(confirma.lblCartao->text(), "6370001234567890");
    captura(confirma, "4-confirmacao");
    confirma.cmdConfirma->click();
  });
  QTest::mouseClick(w->cmdPreAutoriza, Qt::LeftButton);
  EXPECT_EQ(testkit::modals().pending(), 0);
  EXPECT_TRUE(w->venda.PreAutorizou);
  EXPECT_EQ(qint64(w->venda.wNum_Autor), 90001);
  ASSERT_TRUE(sim.aguardaPedidos(3));
  const QList<testkit::PedidoSimulado> pedidos = sim.pedidosRecebidos();
  EXPECT_TRUE(pedidos[0].linhas.contains("098-000 = 6370001234567890"));
  for (const char* l : {"011-000 = 105", "098-000 = 6370001234567890", "318-001 = P1", "327-001 = 1", "040-000 = 1",
                        "041-000 = 01032026", "042-000 = 0", "043-000 = 0000012345", "044-000 = SP"})
    EXPECT_TRUE(pedidos[1].linhas.contains(l)) << l << " in " << pedidos[1].linhas.join(" | ").toStdString();
  EXPECT_TRUE(pedidos[2].linhas.contains("011-000 = 106"));

  // the card pays it all: the condition's one instalment goes to the agreement's terminal
  w->tdbCP->setText("1");
  w->tdbCP_Validate();
  EXPECT_EQ(w->venda.xaParcelasVenda(1, 2).toString(), "2,50");
  captura(*w, "5-comanda-pronta-para-gravar");
  msgs().reset();
  msgs().answerAll();
  w->Incluir();
  for (const auto& m : msgs().shown) EXPECT_FALSE(m.text.startsWith("Não foi possível")) << m.text.toStdString();
  EXPECT_EQ(valor("select ped_autorizacao from pedidos").toString(), "90001");
  EXPECT_EQ(valor("select pos_numero from pedidos").toInt(), 5);
  EXPECT_EQ(valor("select cf_docto from pedidos").toString(), portador);
  EXPECT_EQ(valor("select count(*) from pedidos_itens where prod_codigo = 'P1'").toInt(), 1);
  captura(*w, "6-comanda-depois-de-gravar");
}

// A COMUNIX sale recorded from the slip against the client, its reply written as the client
// may write it: each readable form records the sale under its authorisation; a cut reply whose
// authorisation is legible leaves the sale unrecorded and that authorisation cancelled; a
// reply that names none (empty, or after the wait) leaves the sale unrecorded and the cashier
// told which request may stand approved.
// The COMUNIX sale's reply as the client may write it, through the slip's recording: each
// readable form records the sale; a reply that cannot be read whole is cancelled under the
// authorisation legible in it; one that names none, or none within the wait, is told.
// Each case of the table runs in a process of its own, side by side with the others.
enum FimComunixSlip { GravadaCx, CanceladaCx, AvisadaCx };
struct CasoComunixSlip {
  const char* escrita;
  const char* modo;
  FimComunixSlip fim;
};
const CasoComunixSlip kCasosComunixSlip[] = {
    {"crlf", "imediato", GravadaCx},    {"lf", "imediato", GravadaCx},     {"sem_fim", "imediato", GravadaCx},
    {"duas_vezes", "imediato", GravadaCx}, {"lixo", "imediato", GravadaCx}, {"truncado", "imediato", CanceladaCx},
    {"vazio", "imediato", AvisadaCx},   {"crlf", "atraso", AvisadaCx},
};
class ComandaComunixComoOClienteEscreve : public testkit::CasoParalelo<ComandaInclusao> {};
TEST_P(ComandaComunixComoOClienteEscreve, AComunixSaleAgainstTheClientAsItWritesItsReply) {
  const auto cliente = comunixNoSimulador();
  ASSERT_TRUE(cliente->sim.iniciado());
  testkit::SimuladorAutorizador& sim = cliente->sim;
  sim.responde("9002", {"910201ATIVO"});
  sim.responde("0602", {comunixtest::registroComunix(160, {{1, "0603"}, {38, "0000009999"}, {154, "01"}})});
  // the authoriser's products are known by their bar codes
  produto("7891234567895", "dipirona gotas", 2, "N", 10);
  preco("7891234567895", "2,50", "0");
  cupomAceito = true;
  const CasoComunixSlip& c = kCasosComunixSlip[size_t(testkit::caseOf(GetParam()))];
  {
    SCOPED_TRACE(std::string(c.escrita) + "/" + c.modo);
    sim.responde("0305", {comunixtest::respostaVenda("01")}, c.modo, 120);
    sim.escreve("0305", c.escrita);
    frmvenVendasComanda* w = pronta("7891234567895");
    w->venda.wCon_Web = "99";
    w->venda.lngPosConvenio = 99;
    intConvenioComunix = 542;  // no balance check
    comunix::estado().varCartaoComunix = "0000000000123456";
    comunix::estado().intTipoVendaComunix = 2;
    const int antes = int(sim.pedidosRecebidos().size());
    msgs().reset();
    msgs().answerAll();
    w->Incluir();
    const int pedidos = c.fim == CanceladaCx ? 3 : 1;  // the sale; the client's check and the cancellation
    ASSERT_TRUE(sim.aguardaPedidos(antes + pedidos));
    QThread::msleep(50);
    const QList<testkit::PedidoSimulado> recebidos = sim.pedidosRecebidos().mid(antes);
    ASSERT_EQ(recebidos.size(), pedidos);
    EXPECT_TRUE(recebidos[0].linhas.value(0).startsWith("0305LJ01CX2"));
    if (c.fim == CanceladaCx) {
      EXPECT_EQ(recebidos[2].linhas.value(0), "0602LJ01CX2" "0000000000123456" "0000004711" "000000000250");
    }
    EXPECT_EQ(conta("pedidos"), c.fim == GravadaCx);
    if (c.fim == GravadaCx) {
      EXPECT_EQ(valor("select ped_autorizacao from pedidos").toString(), "4711");
      EXPECT_EQ(valor("select pos_numero from pedidos").toInt(), 99);
      for (const auto& m : msgs().shown) EXPECT_FALSE(m.text.startsWith("Não foi possível")) << m.text.toStdString();
    } else {
      ASSERT_GE(msgs().shown.size(), 2);
      QStringList textos;
      for (const auto& m : msgs().shown) textos << m.text;
      const QString todos = textos.join(" | ");
      EXPECT_TRUE(todos.contains("Não foi possível incluir o pedido.")) << todos.toStdString();
      if (c.fim == CanceladaCx)
        EXPECT_TRUE(todos.contains("Número da autorização do cancelamento ==> 0000009999")) << todos.toStdString();
      else
        EXPECT_TRUE(todos.contains("(o pedido " + recebidos[0].arquivo + " não teve retorno legível)")) << todos.toStdString();
      nadaGravado();
    }
    w->close();
  }
}
VESK_DB_CASES(ComandaComunixComoOClienteEscreve, int(std::size(kCasosComunixSlip)));
TEST(ComandaComunixComoOClienteEscreveJuntos, CadaCasoNoSeuProcesso) {
  std::vector<int> longos;  // a reply not read whole waits out the whole wait
  for (size_t i = 0; i < std::size(kCasosComunixSlip); ++i)
    if (kCasosComunixSlip[i].fim != GravadaCx) longos.push_back(int(i));
  testkit::CorreCasosParalelos("Casos/ComandaComunixComoOClienteEscreve.AComunixSaleAgainstTheClientAsItWritesItsReply",
                               int(std::size(kCasosComunixSlip)), testkit::kJuntosNoRelogio, longos);
}

// A COMUNIX sale whose product code the item's numeric field cannot carry (letters, or more
// than its 16 digits) is refused naming the product before anything goes to the client, and
// nothing is recorded.
TEST_P(ComandaInclusao, AComunixSaleRefusesAProductCodeItsFieldCannotCarry) {
  const auto cliente = comunixNoSimulador();
  ASSERT_TRUE(cliente->sim.iniciado());
  testkit::SimuladorAutorizador& sim = cliente->sim;
  sim.responde("9002", {"910201ATIVO"});
  sim.responde("0305", {comunixtest::respostaVenda("01")});
  produto("12345678901234567", "fralda pacote", 2, "N", 10);
  preco("12345678901234567", "2,50", "0");
  cupomAceito = true;
  for (const char* codigo : {"P1", "12345678901234567"}) {
    SCOPED_TRACE(codigo);
    frmvenVendasComanda* w = pronta(codigo);
    w->venda.wCon_Web = "99";
    w->venda.lngPosConvenio = 99;
    intConvenioComunix = 542;  // no balance check
    comunix::estado().varCartaoComunix = "0000000000123456";
    comunix::estado().intTipoVendaComunix = 2;
    msgs().reset();
    msgs().answerAll();
    w->Incluir();
    QStringList textos;
    for (const auto& m : msgs().shown) textos << m.text;
    EXPECT_TRUE(textos.contains(QString("O produto %1 não pode ser vendido pelo COMUNIX: o autorizador recebe só códigos "
                                        "de até 16 números. Retire-o da venda ou venda-o fora do convênio.")
                                    .arg(codigo)))
        << textos.join(" | ").toStdString();
    QThread::msleep(100);
    EXPECT_TRUE(sim.pedidosRecebidos().isEmpty());
    EXPECT_TRUE(QDir(sim.pedidos()).entryList(QDir::Files).isEmpty());
    nadaGravado();
    w->close();
  }
}

// The authoriser's refusal is read with the sale undone: another program records a sale while
// the cashier keeps the box open 8 s, and is never told of a wait; the slip's own failure
// message comes after the authoriser's, as before.
TEST_P(ComandaInclusao, AnAuthorisersRefusalLeftOpenHoldsNoOtherProgram) {
  const auto cliente = comunixNoSimulador();
  ASSERT_TRUE(cliente->sim.iniciado());
  cliente->sim.responde("9002", {"910201ATIVO"});
  produto("12345678901234567", "fralda pacote", 2, "N", 10);
  preco("12345678901234567", "2,50", "0");
  cupomAceito = true;
  frmvenVendasComanda* w = pronta("12345678901234567");
  w->venda.wCon_Web = "99";
  w->venda.lngPosConvenio = 99;
  intConvenioComunix = 542;
  comunix::estado().varCartaoComunix = "0000000000123456";
  comunix::estado().intTipoVendaComunix = 2;
  const int pedidosAntes = conta("pedidos");
  OutroPrograma outro;
  msgs().reset();
  msgs().onShow([&](const testkit::ShownMessage& m) {
    if (m.text.startsWith("O produto 12345678901234567")) outro = OutroGravaComABoxAberta("autorizador");
  });
  msgs().answerAll();
  w->Incluir();
  msgs().onShow(nullptr);
  QStringList textos;
  for (const auto& m : msgs().shown) textos << m.text.section(QChar(10), 0, 0);
  const qsizetype recusa = textos.indexOf(QRegularExpression("^O produto 12345678901234567 .*"));
  const qsizetype falha = textos.indexOf("Não foi possível incluir o pedido.");
  ASSERT_GE(recusa, 0) << textos.join(" | ").toStdString();
  EXPECT_GT(falha, recusa) << textos.join(" | ").toStdString();
  GravouSemEspera(outro);
  EXPECT_EQ(conta("pedidos"), pedidosAntes + 1);  // the other program's alone
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);
  w->close();
}

// The pre-authorisation's reply as the client may write it, from the slip's button: each
// readable form opens the answer window with the sale pre-authorised; one that cannot be read
// whole, or none within the wait, is told, opens nothing and leaves the sale unauthorised (a
// pre-authorisation books nothing until it is confirmed), its file kept for the support.
// Each case of the table runs in a process of its own, side by side with the others.
struct CasoPreFuncionalSlip {
  const char* escrita;
  const char* modo;
  const char* mensagem;  // nullptr: the answer window shows the pre-authorised sale
};
const CasoPreFuncionalSlip kCasosPreFuncionalSlip[] = {
    {"crlf", "imediato", nullptr},     {"lf", "imediato", nullptr},    {"sem_fim", "imediato", nullptr},
    {"duas_vezes", "imediato", nullptr}, {"lixo", "imediato", nullptr}, {"truncado", "imediato", nullptr},
    // an empty file never becomes a whole reply: at the end of the wait it is an incomplete
    // one; neither it nor a reply that never came says what the client did with the request,
    // so the pre-authorisation that may stand is named
    {"vazio", "imediato",
     "O arquivo de resposta (%1) ficou incompleto.  Operação cancelada.\n\rA aprovação da Funcional (cartão 6370001234567890, "
     "R$ 2,50) pode continuar valendo na Funcional (a pré-autorização do pedido %1 não teve resposta legível). Cancele-a com "
     "a Funcional antes de autorizar esta venda de novo."},
    {"crlf", "atraso",
     "Não houve nenhum arquivo de Resposta.  Operação cancelada.\n\rA aprovação da Funcional (cartão 6370001234567890, "
     "R$ 2,50) pode continuar valendo na Funcional (a pré-autorização do pedido %1 não teve resposta legível). Cancele-a com "
     "a Funcional antes de autorizar esta venda de novo."},
};
class ComandaPreFuncionalComoOClienteEscreve : public testkit::CasoParalelo<ComandaInclusao> {};
TEST_P(ComandaPreFuncionalComoOClienteEscreve, AFuncionalPreAuthorisationAsTheClientWritesItsReply) {
  const auto cliente = funcionalNoSimulador();
  ASSERT_TRUE(cliente->sim.iniciado());
  testkit::SimuladorAutorizador& sim = cliente->sim;
  frmvenVendasComanda* w = vendaFuncional();
  const CasoPreFuncionalSlip& c = kCasosPreFuncionalSlip[size_t(testkit::caseOf(GetParam()))];
  {
    SCOPED_TRACE(std::string(c.escrita) + "/" + c.modo);
    sim.responde("105", preAutorizada(), c.modo, 120);
    sim.escreve("105", c.escrita);
    w->venda.PreAutorizou = false;
    msgs().reset();
    testkit::modals().reset();
    if (c.mensagem)
      msgs().answerAll();
    else
      testkit::modals().script("FrmFuncionalRetorno", [](QWidget& r) {
        auto& retorno = static_cast<FrmFuncionalRetorno&>(r);
        EXPECT_EQ(retorno.lblLayout->text(), "7.4");
        EXPECT_EQ(retorno.lblStatus[0]->text(), "Autorizado");
        EXPECT_TRUE(retorno.cmdConfirma->isVisibleTo(&retorno));
        retorno.close();
      });
    QTest::mouseClick(w->cmdPreAutoriza, Qt::LeftButton);
    EXPECT_EQ(testkit::modals().pending(), 0);
    EXPECT_EQ(testkit::modals().shown.contains("FrmFuncionalRetorno"), c.mensagem == nullptr);
    EXPECT_FALSE(w->venda.PreAutorizou);
    EXPECT_TRUE(w->cmdPreAutoriza->isEnabled());
    if (c.mensagem) {
      ASSERT_EQ(msgs().shown.size(), 1);
      const QString esperada = QString(c.mensagem);
      EXPECT_EQ(msgs().shown[0].text,
                esperada.contains("%1") ? esperada.arg(funcional::strSequenciaAutorizador) : esperada);
      if (QString(c.modo) == "imediato") {
        EXPECT_TRUE(QFile::exists(QDir(sim.respostas()).filePath(funcional::strSequenciaAutorizador + ".rsp")));
      }
    } else {
      EXPECT_TRUE(msgs().shown.isEmpty());
    }
  }
}
VESK_DB_CASES(ComandaPreFuncionalComoOClienteEscreve, int(std::size(kCasosPreFuncionalSlip)));
TEST(ComandaPreFuncionalComoOClienteEscreveJuntos, CadaCasoNoSeuProcesso) {
  std::vector<int> longos;  // no reply read within the wait
  for (size_t i = 0; i < std::size(kCasosPreFuncionalSlip); ++i)
    if (kCasosPreFuncionalSlip[i].mensagem) longos.push_back(int(i));
  testkit::CorreCasosParalelos("Casos/ComandaPreFuncionalComoOClienteEscreve.AFuncionalPreAuthorisationAsTheClientWritesItsReply",
                               int(std::size(kCasosPreFuncionalSlip)), testkit::kJuntosNoRelogio, longos);
}

// The confirmation's reply as the client may write it, through the answer window of a sale
// pre-authorised from the slip. Read whole, the sale gets its authorisation. Not read whole, or
// not in time, or a request taken and never acknowledged: the authorisation that may stand is
// cancelled (transaction 52 with the pre-authorisation's numbers), and when that cancellation
// is not answered "00" either, the cashier is told which authorisation is pending. Refused, it
// is told and nothing more is sent. Only a confirmed sale is pre-authorised: any other end
// leaves the slip refusing to record it.
// Each case of the table runs in a process of its own, side by side with the others.
enum FimConfirmacaoSlip { ConfirmadaFn, CanceladaFn, PendenteFn, RecusadaFn };
struct CasoConfirmacaoSlip {
  const char* escrita;
  const char* modo;  // of the confirmation's reply
  bool fim;          // the reply closed by its "999-999" record
  const char* cancelamento;  // result of the cancellation's reply, or how the client fails it
  FimConfirmacaoSlip esperado;
};
const CasoConfirmacaoSlip kCasosConfirmacaoSlip[] = {
    {"crlf", "imediato", true, "00", ConfirmadaFn},      {"lf", "imediato", true, "00", ConfirmadaFn},
    {"sem_fim", "imediato", true, "00", ConfirmadaFn},   {"duas_vezes", "imediato", true, "00", ConfirmadaFn},
    {"lixo", "imediato", true, "00", ConfirmadaFn},
    // cut inside its end record: every field whole
    {"truncado", "imediato", true, "00", ConfirmadaFn},
    // cut inside the sequential number
    {"truncado", "imediato", false, "00", CanceladaFn},  {"vazio", "imediato", true, "00", CanceladaFn},
    {"crlf", "atraso", true, "00", CanceladaFn},         {"crlf", "nunca", true, "00", CanceladaFn},
    {"vazio", "imediato", true, "05", PendenteFn},       {"vazio", "imediato", true, "vazio", PendenteFn},
    {"vazio", "imediato", true, "nunca", PendenteFn},   {"crlf", "imediato", true, "05", RecusadaFn},
};
class ComandaConfirmacaoFuncionalComoOClienteEscreve : public testkit::CasoParalelo<ComandaInclusao> {};
TEST_P(ComandaConfirmacaoFuncionalComoOClienteEscreve, AFuncionalConfirmationNotReadIsCancelledOrToldPending) {
  const auto cliente = funcionalNoSimulador();
  ASSERT_TRUE(cliente->sim.iniciado());
  testkit::SimuladorAutorizador& sim = cliente->sim;
  frmvenVendasComanda* w = vendaFuncional();
  sim.responde("105", preAutorizada());
  const CasoConfirmacaoSlip& c = kCasosConfirmacaoSlip[size_t(testkit::caseOf(GetParam()))];
  {
    SCOPED_TRACE(std::string(c.escrita) + "/" + c.modo + (c.fim ? "" : " sem 999") + " cancelamento " + c.cancelamento);
    QStringList resposta = confirmada();
    if (!c.fim) resposta.removeLast();
    if (c.esperado == RecusadaFn) resposta.replaceInStrings("009-000 = 00", "009-000 = 05");
    sim.responde("106", resposta, c.modo, 120);
    sim.escreve("106", c.escrita);
    const QString cancelamento = c.cancelamento;
    sim.responde("52", {"001-000 = {seq}", "009-000 = " + (cancelamento == "05" ? cancelamento : QString("00")), "999-999 = "},
                 cancelamento == "nunca" ? "nunca" : "imediato");
    sim.escreve("52", cancelamento == "vazio" ? "vazio" : "crlf");
    const int antes = int(sim.pedidosRecebidos().size());
    w->venda.wNum_Autor = 0;
    w->venda.PreAutorizou = false;
    msgs().reset();
    msgs().answerAll();
    testkit::modals().reset();
    testkit::modals().script("FrmFuncionalRetorno", [](QWidget& r) { r.findChild<QPushButton*>("cmdConfirma")->click(); });
    if (c.esperado == ConfirmadaFn)
      testkit::modals().script("FrmFuncionalConfirma", [](QWidget& j) { j.findChild<QPushButton*>("cmdConfirma")->click(); });
    QTest::mouseClick(w->cmdPreAutoriza, Qt::LeftButton);
    EXPECT_EQ(testkit::modals().pending(), 0);
    EXPECT_EQ(testkit::modals().shown.contains("FrmFuncionalConfirma"), c.esperado == ConfirmadaFn);
    EXPECT_EQ(qint64(w->venda.wNum_Autor), c.esperado == ConfirmadaFn ? 90001 : 0);
    EXPECT_EQ(w->venda.PreAutorizou, c.esperado == ConfirmadaFn);
    EXPECT_TRUE(w->cmdPreAutoriza->isEnabled());
    const int pedidos = c.esperado == ConfirmadaFn || c.esperado == RecusadaFn ? 2 : 3;
    ASSERT_TRUE(sim.aguardaPedidos(antes + pedidos));
    const QList<testkit::PedidoSimulado> recebidos = sim.pedidosRecebidos().mid(antes);
    EXPECT_EQ(recebidos.size(), pedidos);
    EXPECT_TRUE(recebidos.value(1).linhas.contains("011-000 = 106"));
    if (c.esperado == CanceladaFn || c.esperado == PendenteFn) {
      const QStringList cancela = recebidos.value(2).linhas;
      for (const char* l : {"003-000 = 250", "011-000 = 52", "025-000 = 4711", "026-000 = 10032026", "027-000 = 815",
                            "098-000 = 6370001234567890"})
        EXPECT_TRUE(cancela.contains(l)) << l << " in " << cancela.join(" | ").toStdString();
    }
    bool avisada = false;
    for (const auto& m : msgs().shown)
      if (m.title == "Autorização pendente") {
        avisada = true;
        // the approval named with its numbers and the one thing to do
        EXPECT_EQ(m.text, "A aprovação da Funcional (autorização 4711, sequencial 815, cartão 6370001234567890, R$ 2,50) "
                          "pode continuar valendo na Funcional (a confirmação não teve resposta legível e o seu "
                          "cancelamento não foi aceito). Cancele-a com a Funcional antes de autorizar esta venda de novo.")
            << m.text.toStdString();
      }
    EXPECT_EQ(avisada, c.esperado == PendenteFn);
    if (c.esperado != ConfirmadaFn) {
      // the sale without a confirmed authorisation is not recorded
      msgs().reset();
      msgs().answerAll();
      w->Incluir();
      ASSERT_FALSE(msgs().shown.isEmpty());
      EXPECT_EQ(msgs().shown.last().text, "A venda para este convênio deve ser pré-autorizada primeiro!");
      EXPECT_EQ(valor("select count(*) from pedidos").toInt(), 0);
    }
  }
}
VESK_DB_CASES(ComandaConfirmacaoFuncionalComoOClienteEscreve, int(std::size(kCasosConfirmacaoSlip)));
TEST(ComandaConfirmacaoFuncionalComoOClienteEscreveJuntos, CadaCasoNoSeuProcesso) {
  std::vector<int> longos;  // a confirmation not read whole waits out the whole wait
  for (size_t i = 0; i < std::size(kCasosConfirmacaoSlip); ++i)
    if (kCasosConfirmacaoSlip[i].esperado == CanceladaFn || kCasosConfirmacaoSlip[i].esperado == PendenteFn)
      longos.push_back(int(i));
  testkit::CorreCasosParalelos(
      "Casos/ComandaConfirmacaoFuncionalComoOClienteEscreve.AFuncionalConfirmationNotReadIsCancelledOrToldPending",
      int(std::size(kCasosConfirmacaoSlip)), testkit::kJuntosNoRelogio, longos);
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

// The server drops the slip's connection while its coupon prints (its backend ended, as a
// restart of the server does): the sale's one message names the loss in Portuguese, with none of
// the engine's English, and nothing of the sale is stored.
TEST_P(ComandaInclusao, AConnectionTheServerDropsWhileTheCouponPrintsIsToldInPortuguese) {
  if (fresh->engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "a connection the server drops: PostgreSQL";
  frmvenVendasComanda* w = pronta();
  const qint64 pid = valor("select pg_backend_pid()").toLongLong();
  db::Connection servidor;
  servidor.Open(fresh->connectionText());
  noCupom = [&] {
    servidor.Execute("select pg_terminate_backend(?)", {pid});
    QSqlQuery q;
    for (int i = 0; i < 500; ++i) {
      q = servidor.Run("select count(*) from pg_stat_activity where pid = ?", {pid});
      if (q.next() && q.value(0).toInt() == 0) break;
      q.finish();
      QThread::msleep(10);
    }
  };
  msgs().answerAll();
  w->Incluir();
  noCupom = nullptr;
  QStringList falhas;
  for (const auto& m : msgs().shown)
    if (m.title == "Inclusão Tabela pedidos") falhas << m.text;
  ASSERT_EQ(falhas.size(), 1) << msgs().shown.value(0).text.toStdString();
  EXPECT_TRUE(falhas[0].startsWith("Não foi possível incluir o pedido." + QString(QChar(10)) + QChar(13) +
                                   vendas::TransacaoVenda::TextoConexaoPerdida()))
      << falhas[0].toStdString();
  for (const char* ingles : {"FATAL", "terminating", "server closed", "PREPARE"})
    EXPECT_FALSE(falhas[0].contains(QLatin1String(ingles))) << falhas[0].toStdString();
  EXPECT_TRUE(falhas[0].contains("Dados da autorização")) << falhas[0].toStdString();
  EXPECT_EQ(cupons.size(), 1);
  nadaGravado();
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);
}

TEST_P(ComandaInclusao, ALoadedOrderWhoseRowVanishedEndsWithInternalErrorAndKeepsItsNumber) {
  frmvenVendasComanda* w = pronta();
  w->venda.wPedido = 71;
  w->venda.wPedCompl = "A";
  msgs().answerAll();
  // Told with the transaction undone: no station waits while the cashier reads it.
  QList<int> transacoes;
  msgs().onShow([&](const testkit::ShownMessage&) { transacoes << cnnBanco.transactionLevel(); });
  w->Incluir();
  msgs().onShow(nullptr);
  EXPECT_EQ(transacoes, QList<int>({0, 0}));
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
  ImpressoraEmulada impressora;
  auto& emu = impressora.emu;
  auto& prompt = impressora.prompt;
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
  digitaVenda(w);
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

// The morning after a day whose Z reduction nobody printed: the printer refuses the first
// coupon, and its error dialog tells in Portuguese what the printer waits for and what to do,
// under the printer's own words, on every family (those whose refusal does not name it read
// the printer's movement date); the sale is undone.
TEST_P(ComandaInclusao, APrinterWaitingForTheLastDaysZIsToldWithWhatToDo) {
  struct Caso {
    const char* modelo;
    QString palavras;  // the printer's own words, first in the dialog
  };
  const Caso casos[] = {
      {"", "Código do erro => 0014\r\nMensagem => REDUCAO Z PENDENTE"},
      {"bematech", "Status da Impressora:  6, 0, 1\r\nComando não executado\rRedução Z do dia 09/03/2026 pendente\r"},
      {"daruma", "Ack => 6 / St1 => 0 / St2 => 1 / Mensagem => 014 / Redução Z do dia 09/03/2026 pendente"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.modelo);
    ecf::FiscalState estado = ecf::FiscalState::initial();
    estado.day.movement = QDate(2026, 3, 9);
    ImpressoraEmulada impressora(estado);
    Regras_Vendas::InstalaPromptEcf();
    parametro(6, "101", "N");
    parametro(6, "08", c.modelo);
    QString dialogo;
    testkit::modals().script("frmvenMensEcf", [&](QWidget& d) {
      dialogo = static_cast<frmvenMensEcf&>(d).lblMensagem->text();
      static_cast<frmvenMensEcf&>(d).cmdCancelar->click();
    });
    msgs().reset();
    frmvenVendasComanda* w = pronta();
    msgs().answer(7);  // no CPF on the coupon
    msgs().answerAll();
    w->Incluir();
    EXPECT_TRUE(dialogo.startsWith(c.palavras + "\n\nA impressora fiscal ainda tem o movimento de um dia anterior aberto"))
        << dialogo.toStdString();
    EXPECT_TRUE(dialogo.endsWith("emita a Redução Z em Saídas › Utilitários ECF... › Redução Z e grave a venda de novo."))
        << dialogo.toStdString();
    ASSERT_FALSE(msgs().shown.isEmpty());
    EXPECT_TRUE(msgs().shown.last().text.startsWith("Não foi possível incluir o pedido."));
    EXPECT_EQ(conta("pedidos"), 0);
    w->close();
    ecf::setErrorPrompt(impressora.prompt);
  }
}

// A walk-in consumer's order (no register row) loaded by its number and complement as the
// cashier types them: the customer message, every line; its physician's registration goes to
// the prescription window, from there into the recording and the controlled-medicine form.
TEST_P(ComandaInclusao, AWalkInOrderLoadsAndItsCrmReachesTheRecordingAndTheControlledMedicineForm) {
  ImpressoraEmulada impressora;
  exec("delete from clifor where cf_docto = '999.999.999-99'");
  parametro(6, "9111", "S");  // a pharmacy: the sale keeps its prescriber
  parametro(6, "127", "S");
  parametro(6, "101", "N");
  parametro(6, "79", "S");
  Formularios::Registra("frmVenReceita", []() -> QWidget* { return new frmVenReceita; });
  Formularios::Registra("frmSngpcVendas", []() -> QWidget* { return new frmSngpcVendas; });
  pedidoAvulso(75, 1, 0, {{"C1", "12", "1"}, {"P1", "2,50", "2"}});
  auto* w = abre();
  w->venda.Cupom_NF = "C";
  w->show();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  w->tdbNumPed->setFocus();
  QTest::keyClicks(w->tdbNumPed, "75");
  w->tdbComplemento->setFocus();
  QTest::keyClicks(w->tdbComplemento, "A");
  msgs().answer(1);
  QTest::keyClick(w->tdbComplemento, Qt::Key_Return);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Você deve entrar com os dados do cliente!");
  EXPECT_EQ(msgs().shown[0].style, 64);
  EXPECT_EQ(w->venda.wPedido, 75);
  ASSERT_EQ(w->venda.Linhas(), 2);
  EXPECT_EQ(w->venda.XAItens(1, ItCodigo).toString(), "C1");
  EXPECT_EQ(w->venda.XAItens(2, ItQtde).toString(), "2,000");
  EXPECT_EQ(w->tdbTotal->valorOuZero(), Cc("17"));
  auto* receita = qobject_cast<frmVenReceita*>(Formularios::Carregada("frmVenReceita"));
  ASSERT_NE(receita, nullptr);
  EXPECT_EQ(receita->wCRM_receita, "CRM 55");

  // The cashier names the consumer and pays 20,00 in cash.
  w->venda.cliNome = "CONSUMIDOR";
  pagaEmDinheiro(w, "20");
  msgs().reset();
  QStringList crms;
  testkit::modals().script("frmSngpcVendas", [&](QWidget& f) { crms << f.findChild<QLineEdit*>("tdbCRM")->text(); });
  msgs().answer(7);  // no CPF on the coupon
  w->Incluir();
  for (const auto& m : msgs().shown) EXPECT_EQ(m.text, "Imprimir Cupom Fiscal com CPF ou CNPJ?");
  EXPECT_TRUE(impressora.prompt->shown.isEmpty()) << impressora.prompt->shown.value(0).toStdString();
  EXPECT_EQ(crms, QStringList{"CRM 55"});
  EXPECT_EQ(valor("select med_crm from pedidos where ped_numero = 75").toString(), "CRM 55");
  EXPECT_EQ(valor("select ped_status from pedidos where ped_numero = 75").toInt(), 2);
  EXPECT_EQ(linhasPedido(75), "C1 1 | P1 2");
  ASSERT_TRUE(impressora.emu->state().last.has_value());
  EXPECT_EQ(impressora.emu->state().last->total(), 1700);
  // Cleared for the next sale: the prescription window holds no physician any more.
  EXPECT_EQ(receita->wCRM_receita, "");
}

// A load that stops half-way (the returned goods cannot be read) leaves no order behind: the
// sale typed next is a new order, and the stored quote keeps its lines.
TEST_P(ComandaInclusao, AFailedLoadLeavesNoOrderNumberAndTheNextSaleLeavesTheOrderUntouched) {
  ImpressoraEmulada impressora;
  parametro(6, "101", "N");
  parametro(6, "79", "S");
  pedidoAvulso(60, 0, 12, {{"P1", "2,50", "2"}});
  auto* w = abre();
  w->venda.Cupom_NF = "C";
  w->show();
  exec("alter table pedidos_manut rename to pedidos_manut_fora");
  msgs().answerAll();
  w->tdbComanda->setTexto("12");
  w->CarregaComanda();
  exec("alter table pedidos_manut_fora rename to pedidos_manut");
  ASSERT_FALSE(msgs().shown.isEmpty());
  EXPECT_TRUE(msgs().shown.last().text.startsWith("Não foi possível abrir a tabela!")) << msgs().shown.last().text.toStdString();
  EXPECT_EQ(w->venda.wPedido, 0);
  EXPECT_EQ(w->venda.Linhas(), 0);
  digitaVenda(w);
  msgs().answer(7);
  w->Incluir();
  EXPECT_EQ(valor("select ped_status from pedidos where ped_numero = 60").toInt(), 0);
  EXPECT_EQ(linhasPedido(60), "P1 2");
  EXPECT_EQ(valor("select count(*) from pedidos where ped_status = 2 and ped_numero <> 60").toInt(), 1);
  EXPECT_EQ(valor("select count(*) from pedidos_itens where ped_numero <> 60").toInt(), 1);
}

// From the keys to the printer, for every family: three boxes (then 1,5, 0,333 and 2,5) of a
// product priced with three decimals and one of another typed into the slip, paid in cash with
// change, or with half in cash and half on the card terminal, each recorded through the posting module and printed by
// the family's own coupon routine on the emulator; each coupon matches the stored order to the
// cent. Then the printer runs out of paper at the second item: the sale is undone.
TEST_P(ComandaInclusao, EveryPrinterFamilyPrintsTheTypedSaleAsStoredAndAPaperOutUndoesIt) {
  parametro(6, "101", "N");
  parametro(6, "79", "S");
  exec("update precos set pre_valor = 2.345 where prod_codigo = 'P1'");
  // A card terminal and a condition of two halves: received now, and on the card in 30 days.
  exec("insert into pos (emp_codigo, est_codigo, pos_numero, pos_descricao, pos_desabilitado, pos_ultdocto) "
       "values (1, 1, 9, 'REDE', 'N', 0)");
  exec("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_desabilitado, cpr_perm_parc, cpr_pos) "
       "values (1, 3, 'METADE NO CARTAO', 'N', 'N', 9)");
  exec("insert into cond_pagto_prazos (emp_codigo, cpr_num, cpr_parcela, cpr_prazo, cpr_condicao) "
       "values (1, 3, 1, 0, '000000002')");
  exec("insert into cond_pagto_prazos (emp_codigo, cpr_num, cpr_parcela, cpr_prazo, cpr_condicao) "
       "values (1, 3, 2, 30, '000000003')");
  // All on the card terminal; a third received now, a third on the card, a third on credit.
  exec("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_desabilitado, cpr_perm_parc, cpr_pos) "
       "values (1, 4, 'CARTAO', 'N', 'N', 9)");
  exec("insert into cond_pagto_prazos (emp_codigo, cpr_num, cpr_parcela, cpr_prazo, cpr_condicao) "
       "values (1, 4, 1, 30, '000000003')");
  exec("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_desabilitado, cpr_perm_parc, cpr_pos) "
       "values (1, 5, 'TRES VEZES', 'N', 'N', 9)");
  for (auto [parcela, prazo, tipo] : {std::tuple{1, 0, "000000002"}, std::tuple{2, 30, "000000003"}, std::tuple{3, 60, "000000001"}})
    cnnBanco.Execute("insert into cond_pagto_prazos (emp_codigo, cpr_num, cpr_parcela, cpr_prazo, cpr_condicao) "
                     "values (1, 5, ?, ?, ?)",
                     {parcela, prazo, tipo});
  // A service of 17,13 (an injection given at the counter) in the register, which names the
  // printer's ISS rate for it (set per family below).
  exec("insert into produtos (prod_codigo, prod_descr, prod_tipo, prod_unidade) values ('S1', 'APLICAÇÃO INJETÁVEL', 'S', 'un')");
  exec("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_situacao, dep_codigo, prod_estatual) "
       "values (1, 1, 'S1', 'A', 2, 0)");
  preco("S1", "17,13", "0");
  // A cheese sold by the kilo, 0,755 kg a piece.
  exec("insert into produtos (prod_codigo, prod_descr, prod_tipo, prod_unidade, prod_calcpeso, prod_pesoliq, "
       "prod_pesobruto) values ('PESADO', 'QUEIJO MINAS FRESCAL', 'P', 'pc', 1, 0.755, 0.755)");
  exec("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_situacao, dep_codigo, prod_ecf, "
       "prod_estatual) values (1, 1, 'PESADO', 'A', 2, 'F1 ', 100)");
  preco("PESADO", "7,90", "0");
  exec("update produtos_detalhe set prod_estatual = 1000");
  parametro(6, "130", "N");  // the linked receipt of every form, not only the government programme's
  parametro(6, "131", "0");
  parametro(6, "128", "N");
  parametro(6, "84", "20");  // a line may take up to 20 % off
  // The seller, the consumer, three boxes of P1 and one of 0123, the cash condition and 20,00.
  auto digitaSeam = [this](frmvenVendasComanda* w) {
    digitaVenda(w, {QStringLiteral("P1"), QStringLiteral("0123")}, "20", "3");
    ASSERT_EQ(w->venda.Linhas(), 2);
    EXPECT_EQ(w->tdbTotal->valorOuZero(), Cc("12,05"));  // 3 x 2,35 + 5,00
  };
  // Cash with change, and half in cash and half on the card terminal in 30 days; a quantity with
  // decimals sells at the value the printer gives it (1,5 x 2,35 = 3,525 is 3,52, 0,333 x 2,35 =
  // 0,78255 is 0,78, 2,5 x 2,35 = 5,875 is 5,87).
  // Two of the quantities with decimals are typed key by key, for a registered customer.
  exec("insert into clifor (cf_docto, cf_codigo, cf_nome, cf_status, cf_desabilitado, cf_uf, cf_limite) "
       "values ('111.444.777-35', '10', 'JOSÉ CONCEIÇÃO', 2, 'N', 'SP', 99999999.99)");
  struct Venda {
    const char* qtde;  // of P1, with one box of 0123
    const char* pago;  // in cash; nullptr: nothing paid at the counter
    const char* condicao;
    const char* total;
    const char* cliente;  // typed by keys, by its code; nullptr: the walk-in consumer, the boxes set by the test
    const char* p101;
    const char* desconto;  // the lines' discount percentage; nullptr: none
    bool devolvido;        // one box of P1 brought back in the sale
    const char* calculadora = nullptr;  // the order's adjustment % typed into the calculator; nullptr: none
    const char* produto = "P1";         // the first product (PESADO: priced by its weight)
  };
  // Also: a 10 % discount on each line (3 x 2,35 = 7,05 less 0,70, 5,00 less 0,50) in the
  // coupon's discount or on the lines; an exchange of a box of P1 (12,05 less 2,35), in cash with
  // change and half on the card; the customer's credit in 30 days; a weighed 0,755.
  const Venda vendas[] = {{"3", "20", "1", "12,05", nullptr, "N", nullptr, false},
                          {"3", "10", "3", "12,05", nullptr, "N", nullptr, false},
                          {"1,5", "20", "1", "8,52", "10", "N", nullptr, false},
                          {"0,333", "20", "1", "5,78", "10", "N", nullptr, false},
                          {"2,5", "10", "3", "10,87", nullptr, "N", nullptr, false},
                          {"3", "20", "1", "10,85", nullptr, "N", "-10", false},
                          {"3", "10", "3", "10,85", nullptr, "S", "-10", false},
                          {"3", "20", "1", "9,70", nullptr, "N", nullptr, true},
                          {"3", "10", "3", "9,70", nullptr, "S", nullptr, true},
                          {"3", nullptr, "2", "12,05", "10", "N", nullptr, false},
                          {"0,755", "10", "1", "6,77", nullptr, "N", nullptr, false},
                          // All on the card; the cash exact; a third each in cash, on the card and on credit.
                          {"3", nullptr, "4", "12,05", nullptr, "N", nullptr, false},
                          {"3", "12,05", "1", "12,05", nullptr, "N", nullptr, false},
                          {"3", "10", "5", "12,05", "10", "N", nullptr, false},
                          // 5 % off the order through the adjustment calculator (F5): 0,6025 is 0,60 off
                          // 12,05; with the lines' 10 % on their lines, 0,5425 is 0,54 off 10,85.
                          {"3", "20", "1", "11,45", nullptr, "N", nullptr, false, "-5"},
                          {"3", "20", "1", "10,31", nullptr, "S", "-10", false, "-5"},
                          // Cash typed beside a plan all on the card is handed back whole: the
                          // coupon is paid by the card alone.
                          {"3", "5", "4", "12,05", nullptr, "N", nullptr, false},
                          // Two pieces of 0,755 kg of a product priced at 7,90 the kilo: 1,51 kg sell
                          // at 11,92; with the lines' 10 % (1,192 is 1,19 off); a piece brought back
                          // (0,755 kg, 5,96), half in cash and half on the card.
                          {"2", "20", "1", "16,92", nullptr, "N", nullptr, false, nullptr, "PESADO"},
                          {"2", "20", "1", "15,23", nullptr, "S", "-10", false, nullptr, "PESADO"},
                          {"2", "10", "3", "10,96", nullptr, "N", nullptr, true, nullptr, "PESADO"}};
  int comanda = 40;
  for (const cupomseam::Familia& f : cupomseam::kFamilias) {
    SCOPED_TRACE(f.modelo);
    ImpressoraEmulada impressora;
    parametro(6, "08", QString::fromLatin1(f.modelo));
    const bool mecaf = QLatin1String(f.modelo) == QLatin1String("MECAF");
    // The printer's ISS rate 06 (S 5,00 %; MECAF counts from 00).
    cnnBanco.Execute("update produtos_detalhe set prod_ecf = ? where prod_codigo = 'S1'",
                     {QString::fromLatin1(mecaf ? "05" : "S06")});
    auto* w = abre();
    w->venda.Cupom_NF = "C";
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    const qint64 antes = valor("select count(*) from pedidos").toLongLong();
    qint64 numero = 0;
    for (const Venda& v : vendas) {
      SCOPED_TRACE(std::string(v.produto) + " " + v.qtde);
      const QStringList produtos{QString::fromLatin1(v.produto), QStringLiteral("0123")};
      parametro(6, "101", QString::fromLatin1(v.p101));
      if (v.cliente) {
        ASSERT_NO_FATAL_FAILURE(digitaVendaPorTeclas(w, produtos, v.pago, v.qtde, v.condicao, v.cliente));
      } else if (v.calculadora) {
        // The lines and the condition, then F5 in the adjustment and the percentage in the
        // calculator, then the cash.
        ASSERT_NO_FATAL_FAILURE(digitaVenda(w, produtos, nullptr, v.qtde, v.condicao, v.desconto, v.devolvido));
        const char* percentual = v.calculadora;
        // F5 is also the window's key for the products to offer, whose window opens first.
        testkit::modals().script("frmVenProdutosOferecer", [](QWidget& d) { static_cast<QDialog&>(d).reject(); });
        testkit::modals().script("frmvenCalcAjuste", [percentual](QWidget& d) {
          const auto caixas = d.findChildren<CaixaNumero*>("tdbAjuste");
          ASSERT_EQ(caixas.size(), 6);
          caixas[1]->setDinheiro(Cc(percentual));
          static_cast<QDialog&>(d).accept();
        });
        w->tdbAjuste->setFocus();
        QTest::keyClick(w->tdbAjuste, Qt::Key_F5);
        testkit::modals().reset();
        pagaEmDinheiro(w, v.pago);
      } else {
        ASSERT_NO_FATAL_FAILURE(digitaVenda(w, produtos, v.pago, v.qtde, v.condicao, v.desconto, v.devolvido));
      }
      ASSERT_EQ(w->venda.Linhas(), v.devolvido ? 3 : 2);
      EXPECT_EQ(w->tdbTotal->valorOuZero(), Cc(v.total));
      if (QLatin1String(v.condicao) >= QLatin1String("3")) { EXPECT_EQ(w->cmbPOS->currentData().toInt(), 9); }
      // A plan with nothing received at the counter hands back all the cash typed, the
      // screen's change telling it.
      if (v.pago && QLatin1String(v.condicao) == QLatin1String("4")) {
        EXPECT_EQ(w->tdbTroco->valorOuZero(), Cc(v.pago));
      }
      msgs().answer(7);  // no CPF on the coupon
      const qsizetype chamadas = impressora.emu->calls().size();
      w->Incluir();
      EXPECT_TRUE(msgs().shown.size() == 1 && msgs().pending() == 0) << msgs().shown.last().text.toStdString();
      EXPECT_TRUE(impressora.prompt->shown.isEmpty()) << impressora.prompt->shown.value(0).toStdString();
      const qint64 gravado = valor("select max(ped_numero) from pedidos").toLongLong();
      ASSERT_GT(gravado, numero);
      numero = gravado;
      EXPECT_EQ(valor(QStringLiteral("select ped_status from pedidos where ped_numero = %1").arg(numero)).toInt(), 2);
      EXPECT_EQ(valor(QStringLiteral("select col_codigo from pedidos where ped_numero = %1").arg(numero)).toInt(), 7);
      if (v.cliente) {
        EXPECT_EQ(valor(QStringLiteral("select cf_docto from pedidos where ped_numero = %1").arg(numero)).toString(),
                  "111.444.777-35");
      }
      // A plan with nothing received at the counter hands back all the cash typed: none printed.
      const bool semBalcao = v.pago && QLatin1String(v.condicao) == QLatin1String("4");
      if (semBalcao) { EXPECT_EQ(impressora.emu->state().last->change, 0); }
      cupomseam::ConfereCupom(*impressora.emu, f.funcaoItem, QLatin1String(f.modelo) == QLatin1String("MECAF"), numero,
                              QStringLiteral("A"), v.pago && !semBalcao ? Cc(v.pago) : Cc("0"), chamadas);
    }
    ASSERT_EQ(valor("select count(*) from pedidos").toLongLong(), antes + qint64(std::size(vendas)));

    // Services come to the slip with what it loads: a slip typed at the counter (three boxes of
    // P1, 1,5 of the service, 1,5 x 17,13 = 25,695 selling at 25,69 under the ISS rate, a box of
    // 0123), and a quote carrying the slip's number, its service stored without a totaliser
    // (0,75 x 17,13 = 12,8475 at 12,84); each paid in cash with change.
    ++comanda;
    for (auto [prod, unit, qtde] : {std::tuple{"P1", "2,35", "3"}, std::tuple{"S1", "17,13", "1,5"},
                                    std::tuple{"0123", "5,00", "1"}})
      cnnBanco.Execute("insert into comanda (emp_codigo, est_codigo, com_numero, com_seq, com_status, com_nome, vend_codigo, "
                       "tab_codigo, prod_codigo, com_unit, com_qtde, com_total, cf_docto) "
                       "values (1, 1, ?, 1, 'A', 'MESA 7', 7, 1, ?, ?, ?, ?, '111.444.777-35')",
                       {comanda, prod, Cc(unit).toDouble(), Cc(qtde).toDouble(), (Cc(unit) * Cc(qtde)).toDouble()});
    const qint64 orcamento = numero + 1000;
    cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto, ped_status, ped_auxiliar, "
                     "ped_difer, col_codigo, tab_codigo, cpr_num, ped_total) "
                     "values (1, 1, ?, 'A', '111.444.777-35', 0, ?, 0, 7, 1, 1, 0)",
                     {orcamento, comanda + 500});
    int item = 0;
    for (auto [prod, unit, qtde, tipo, ecf] : {std::tuple{"P1", "2,35", "2", "P", "F1"}, std::tuple{"S1", "17,13", "0,75", "S", ""}})
      cnnBanco.Execute("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo, "
                       "item_descr, item_vlunit, item_qtde, item_subtotal, item_difer, item_total, prod_tipo, col_codigo, "
                       "imp_ecf) values (1, 1, ?, 'A', ?, ?, ?, ?, ?, ?, 0, ?, ?, 7, ?)",
                       {orcamento, ++item, prod, QString::fromLatin1(prod), Cc(unit).toDouble(), Cc(qtde).toDouble(),
                        (Cc(unit) * Cc(qtde)).toDouble(), (Cc(unit) * Cc(qtde)).toDouble(), tipo,
                        *ecf ? QVariant(QString::fromLatin1(ecf)) : QVariant()});
    struct ComServico {
      int numero;  // typed into the slip box
      const char* total;
      const char* pago;
      int linhas;
    };
    for (const ComServico& c : {ComServico{comanda, "37,74", "50", 3}, ComServico{comanda + 500, "17,54", "20", 2}}) {
      SCOPED_TRACE(c.numero);
      // The slip's products under one ICMS totaliser for all items: the service keeps its ISS one.
      parametro(6, "85", c.numero == comanda ? "T01" : "T99");
      w->tdbComanda->setTexto(QString::number(c.numero));
      msgs().answerAll();
      w->CarregaComanda();
      parametro(6, "85", "T99");
      ASSERT_EQ(w->venda.Linhas(), c.linhas) << (msgs().shown.isEmpty() ? "" : msgs().shown.last().text.toStdString());
      EXPECT_EQ(w->tdbTotal->valorOuZero(), Cc(c.total));
      w->venda.cliNome = "CONSUMIDOR";
      w->tdbCP->setText("1");
      w->tdbCP_Validate();
      pagaEmDinheiro(w, c.pago);
      msgs().reset();
      msgs().answer(7);  // no CPF on the coupon
      const qsizetype chamadas = impressora.emu->calls().size();
      w->Incluir();
      EXPECT_TRUE(msgs().shown.size() == 1 && msgs().pending() == 0) << msgs().shown.last().text.toStdString();
      EXPECT_TRUE(impressora.prompt->shown.isEmpty()) << impressora.prompt->shown.value(0).toStdString();
      const qint64 gravado = c.numero == comanda ? valor("select max(ped_numero) from pedidos where ped_numero <> ?", {orcamento}).toLongLong()
                                                 : orcamento;
      EXPECT_EQ(valor("select ped_status from pedidos where ped_numero = ?", {gravado}).toInt(), 2);
      cupomseam::ConfereCupom(*impressora.emu, f.funcaoItem, mecaf, gravado, QStringLiteral("A"), Cc(c.pago), chamadas);
    }
    numero = valor("select max(ped_numero) from pedidos").toLongLong();

    // Paper out at the second item of the next sale: the cashier gives up and nothing stays.
    const QString estoque = valor("select prod_estatual from produtos_detalhe where prod_codigo = 'P1'").toString();
    impressora.emu->faults().load(QStringLiteral("%1 #2 paper=out").arg(QString::fromLatin1(f.funcaoItem)));
    impressora.prompt->answers = {ecf::Cancelar, ecf::Cancelar, ecf::Cancelar};
    ASSERT_NO_FATAL_FAILURE(digitaSeam(w));
    msgs().reset();
    msgs().answer(7);  // no CPF on the coupon
    msgs().answerAll();
    w->Incluir();
    cupomseam::ConfereSemPapel(impressora, msgs().shown);
    EXPECT_EQ(valor("select count(*) from pedidos").toLongLong(), antes + qint64(std::size(vendas)) + 2);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pedidos_itens where ped_numero > %1").arg(numero)).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pedidos_parcelas where ped_numero > %1").arg(numero)).toInt(), 0);
    EXPECT_EQ(valor("select prod_estatual from produtos_detalhe where prod_codigo = 'P1'").toString(), estoque);
    // Still out of paper, the printer kept the coupon open; with new paper the utilities window
    // cancels it, and the mirror keeps it as the printer counted it, cancelled.
    EXPECT_NE(impressora.emu->state().phase, ecf::Phase::Idle);
    impressora.emu->setPaper(ecf::Paper::Ok);
    {
      frmvenUtilitarios u;
      u.ctbCancela->click();
    }
    EXPECT_EQ(impressora.emu->state().phase, ecf::Phase::Idle);
    if (QLatin1String(f.modelo) == QLatin1String("MECAF")) {
      EXPECT_EQ(valor("select count(*) from nfp_e15 i, nfp_e14 c where c.st_contador_doc = i.it_contador_doc"
                      " and c.st_ecf = i.it_ecf and c.st_cancelado = 'N'")
                    .toInt(),
                2 * int(std::size(vendas)) + 5)
          << "only the recorded sales' items stay mirrored as sold";
      EXPECT_EQ(valor(QStringLiteral("select count(*) from nfp_e14 where st_cancelado = 'S' and st_contador_doc = %1")
                          .arg(impressora.emu->state().last->coo))
                    .toInt(),
                1);
    }
    w->close();
  }
}

// A box of P1 brought back for a box of P1: nothing to pay, nothing a printer can sell on a
// coupon (it takes no discount of the whole subtotal), so the box taken would leave on no fiscal
// document: on every family the sale is refused before anything is recorded, with the way out in
// the message. The return alone (a box back, -2,50, allowed by 6/"83") prints nothing and asks
// before the money goes back: "Não" records nothing; "Sim" records it, the box back in stock and
// the 2,50 out of the drawer; on a credit condition it is refused, saying why. No coupon is
// opened: the printer's counters and day stay as they were and the mirror holds no row.
TEST_P(ComandaInclusao, AnExchangeWithNothingToPayIsRefusedAndTheReturnAloneIsAskedOnEveryFamily) {
  parametro(6, "101", "N");
  parametro(6, "79", "S");
  parametro(6, "83", "S");
  exec("update produtos_detalhe set prod_estatual = 1000");
  for (const cupomseam::Familia& f : cupomseam::kFamilias) {
    SCOPED_TRACE(f.modelo);
    ImpressoraEmulada impressora;
    parametro(6, "08", QString::fromLatin1(f.modelo));
    const int coo = impressora.emu->state().coo;
    // The box taken and the box back; the return alone answered "Não", then "Sim"; on the
    // credit condition it is refused, the books would keep the 2,50 on the customer's account.
    for (const auto& [levaItem, resposta, condicao] :
         {std::tuple{true, 0, "1"}, std::tuple{false, 7, "1"}, std::tuple{false, 6, "1"}, std::tuple{false, 1, "2"}}) {
      SCOPED_TRACE(resposta);
      auto* w = abre();
      w->venda.Cupom_NF = "C";
      w->show();
      w->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(w));
      const qint64 antes = valor("select count(*) from pedidos where ped_status = 2").toLongLong();
      const double estoque = valor("select prod_estatual from produtos_detalhe where prod_codigo = 'P1'").toDouble();
      const double gaveta = valor("select coalesce(sum(cx_valor), 0) from mov_caixa").toDouble();
      if (levaItem) {
        ASSERT_NO_FATAL_FAILURE(digitaVenda(w, {QStringLiteral("P1")}, nullptr, "1", "1", nullptr, true));
        ASSERT_EQ(w->venda.Linhas(), 2);
        EXPECT_EQ(w->tdbTotal->valorOuZero(), Currency());
      } else {
        w->tdbVend->setText("7");
        w->tdbVend_Validate();
        w->venda.cliNome = "CONSUMIDOR";
        w->chkDevolvido->setChecked(true);
        w->tdbQtde->setDinheiro(Cc("1"));
        digita(w, QStringLiteral("P1"));
        w->chkDevolvido->setChecked(false);
        w->tdbCP->setText(QString::fromLatin1(condicao));
        w->tdbCP_Validate();
        w->tdbDescricao->setFocus();
        ASSERT_EQ(w->venda.Linhas(), 1);
        EXPECT_EQ(w->tdbTotal->valorOuZero(), -Cc("2,50"));
      }
      msgs().reset();
      if (resposta) msgs().answer(resposta);
      msgs().answerAll();
      w->Incluir();
      ASSERT_FALSE(msgs().shown.isEmpty());
      if (levaItem) {
        EXPECT_TRUE(msgs().shown[0].text.startsWith("Os itens devolvidos valem o mesmo que os levados"))
            << msgs().shown[0].text.toStdString();
        EXPECT_TRUE(msgs().shown[0].text.contains("Grave a devolução sozinha")) << msgs().shown[0].text.toStdString();
      } else if (QByteArray(condicao) == "2") {
        EXPECT_EQ(msgs().shown[0].text,
                  "Os itens devolvidos valem mais que os vendidos: a diferença de R$ 2,50 só é devolvida em dinheiro, "
                  "do caixa, e a condição escolhida a lançaria na conta do cliente, sem nada entregar ao cliente. "
                  "Escolha uma condição à vista para a troca.");
        EXPECT_EQ(QApplication::focusWidget(), w->tdbCP);
      } else {
        EXPECT_EQ(msgs().shown[0].text,
                  "Os itens devolvidos valem mais que os vendidos: entregue R$ 2,50 em dinheiro, do caixa, ao cliente. "
                  "Confirma a troca?");
      }
      for (const auto& m : msgs().shown) {
        EXPECT_FALSE(m.text.startsWith("Não foi possível") || m.text.contains("CPF")) << m.text.toStdString();
      }
      const bool gravada = resposta == 6;
      EXPECT_EQ(valor("select count(*) from pedidos where ped_status = 2").toLongLong(), antes + (gravada ? 1 : 0));
      EXPECT_DOUBLE_EQ(valor("select prod_estatual from produtos_detalhe where prod_codigo = 'P1'").toDouble(),
                       estoque + (gravada ? 1 : 0));
      EXPECT_DOUBLE_EQ(valor("select coalesce(sum(cx_valor), 0) from mov_caixa").toDouble(), gaveta - (gravada ? 2.5 : 0));
      if (gravada) {
        const qint64 numero = valor("select max(ped_numero) from pedidos").toLongLong();
        EXPECT_EQ(valor("select coalesce(ped_numcf, 0) from pedidos where ped_numero = ?", {numero}).toInt(), 0);
      }
      EXPECT_EQ(impressora.emu->state().phase, ecf::Phase::Idle);
      EXPECT_EQ(impressora.emu->state().coo, coo);
      EXPECT_EQ(impressora.emu->state().day.gross, 0);
      EXPECT_TRUE(impressora.prompt->shown.isEmpty()) << impressora.prompt->shown.value(0).toStdString();
      EXPECT_EQ(valor("select count(*) from nfp_e14").toInt(), 0);
      msgs().answer(6);  // the window closes
      w->close();
    }
  }
}

// An order stored under another line rule (0,755 x 6,87 = 5,18685 kept whole, which the grid
// showed as 5,19) loads into the slip valued again as the printer values it (5,18): on every
// family the coupon, the stored lines and the cash agree to the cent.
TEST_P(ComandaInclusao, AStoredOrderLoadsValuedByThePrintersRuleOnEveryFamily) {
  parametro(6, "127", "N");
  parametro(6, "101", "N");
  parametro(6, "79", "S");
  int numero = 80;
  for (const cupomseam::Familia& f : cupomseam::kFamilias) {
    SCOPED_TRACE(f.modelo);
    ImpressoraEmulada impressora;
    parametro(6, "08", QString::fromLatin1(f.modelo));
    ++numero;
    pedidoAvulso(numero, 1, 0, {{"P1", "6,87", "0,755"}, {"C1", "12", "1"}});
    auto* w = abre();
    w->venda.Cupom_NF = "C";
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    carregaPedido(w, numero);
    ASSERT_EQ(w->venda.Linhas(), 2);
    EXPECT_EQ(RegrasVenda::Num(w->venda.XAItens(1, ItTotal)), Cc("5,18"));
    EXPECT_EQ(w->tdbTotal->valorOuZero(), Cc("17,18"));
    w->venda.cliNome = "CONSUMIDOR";
    pagaEmDinheiro(w, "20");
    msgs().reset();
    msgs().answer(7);  // no CPF on the coupon
    const qsizetype chamadas = impressora.emu->calls().size();
    w->Incluir();
    EXPECT_TRUE(impressora.prompt->shown.isEmpty()) << impressora.prompt->shown.value(0).toStdString();
    EXPECT_EQ(valor(QStringLiteral("select ped_status from pedidos where ped_numero = %1").arg(numero)).toInt(), 2);
    cupomseam::ConfereCupom(*impressora.emu, f.funcaoItem, QLatin1String(f.modelo) == QLatin1String("MECAF"), numero,
                            QStringLiteral("A"), Cc("20"), chamadas);
    EXPECT_EQ(impressora.emu->state().last->change, 282);
    msgs().answer(6);  // the window closes
    w->close();
  }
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

// The cash sale recorded from the window (its checks, the number reserved, the frame, the
// coupon and the screen cleared for the next sale) takes as many round trips at 200 lines as
// at 20, and a handful, typed at the counter or loaded from a stored order: counted by the
// delaying proxy on PostgreSQL, the stored rows and the cleared screen checked on both engines.
TEST_P(ComandaInclusao, ASaleRecordedFromTheWindowTakesTheSameRoundTripsWhateverItsLines) {
  const auto codigo = [](int i) { return QStringLiteral("789100%1").arg(i, 7, 10, QLatin1Char('0')); };
  QStringList codigos;
  for (int i = 1; i <= 200; ++i) {
    produto(codigo(i), QStringLiteral("dipirona sódica nº %1").arg(i), 2, "N", 1000);
    preco(codigo(i), "2,50", "0");
    codigos << codigo(i);
  }
  frmvenVendasComanda* w = nullptr;
  testkit::ConfereEscalaNosMotores(
      "venda da comanda gravada pela janela", cnnBanco,
      [&](int n) {
        if (w) w->hide();
        w = abre();
        w->venda.Cupom_NF = "C";
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        digitaVenda(w, codigos.mid(0, n), QByteArray::number(n * 5 / 2).append(n % 2 ? ",5" : "").constData());
        ASSERT_EQ(w->venda.Linhas(), n);
      },
      [&](int n) {
        w->Incluir();
        ASSERT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
        EXPECT_EQ(valor("select count(*) from pedidos_itens where ped_numero = (select max(ped_numero) from pedidos)")
                      .toInt(),
                  n);
        EXPECT_EQ(valor("select ped_total from pedidos where ped_numero = (select max(ped_numero) from pedidos)")
                      .toDouble(),
                  2.5 * n);
        EXPECT_EQ(w->venda.Linhas(), 0);
        EXPECT_EQ(cnnBanco.transactionLevel(), 0);
      },
      22);  // the two reads of the check after it among them
  // A stored order of the walk-in consumer loaded by its number and confirmed.
  std::vector<QByteArray> textos;
  for (const QString& c : std::as_const(codigos)) textos.push_back(c.toLatin1());
  int numero = 500;
  testkit::ConfereEscalaNosMotores(
      "pedido carregado na comanda e gravado pela janela", cnnBanco,
      [&](int n) {
        if (w) w->hide();
        QList<std::tuple<const char*, const char*, const char*>> linhas;
        for (int i = 0; i < n; ++i) linhas.append({textos[size_t(i)].constData(), "2,50", "1"});
        pedidoAvulso(++numero, 1, 0, linhas);
        w = abre();
        w->venda.Cupom_NF = "C";
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        carregaPedido(w, numero);
        ASSERT_EQ(w->venda.Linhas(), n);
        w->venda.cliNome = "CONSUMIDOR";
        w->tdbCP->setText("1");
        w->tdbCP_Validate();
        pagaEmDinheiro(w, QByteArray::number(n * 5 / 2).append(n % 2 ? ",5" : "").constData());
        msgs().reset();
      },
      [&](int n) {
        w->Incluir();
        ASSERT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
        EXPECT_EQ(valor("select ped_status from pedidos where ped_numero = ?", {numero}).toInt(), 2);
        EXPECT_EQ(valor("select count(*) from pedidos_itens where ped_numero = ?", {numero}).toInt(), n);
        EXPECT_EQ(w->venda.Linhas(), 0);
      },
      21);
}

VESK_DB_SUITE(ComandaInclusao);

// A Funcional sale whose client writes on the machine's own clock, from the slip's
// pre-authorisation button to its recording: the pre-authorisation (105) or the confirmation
// (106) written in pauses after a line, a line at a time, in pieces cut inside lines, late, or
// with an acknowledgement and a reply of an earlier exchange under the same number already in
// the folder; the sale is recorded under the authorisation the confirmation gave. A
// confirmation never written whole within its wait is cancelled under the pre-authorisation's
// numbers, and the sale is not recorded.
struct CasoFuncionalRelogio {
  const char* nome;
  const char* transacao;  // the reply written so: "105" or "106"
  testkit::EscritaCliente escrita;
  bool anteriores = false;
  bool confirmada = true;
};
const std::vector<CasoFuncionalRelogio>& casosFuncionalRelogio() {
  static const std::vector<CasoFuncionalRelogio> casos = [] {
    std::vector<CasoFuncionalRelogio> c{{"inteira", "106", {}}};
    for (int k = 1; k < 5; ++k) c.push_back({"confirmação com pausa depois de uma linha", "106", {"apos", 0.3, k}});
    c.push_back({"confirmação uma linha por vez", "106", {"linhas", 0.1}});
    c.push_back({"confirmação em pedaços", "106", {"pedacos", 0.2, 1, 7}});
    c.push_back({"confirmação atrasada", "106", {"crlf", 0.3, 1, 7, 1.0}});
    c.push_back({"confirmação com respostas anteriores na pasta", "106", {"crlf", 0.3, 1, 7, 1.0}, true});
    c.push_back({"confirmação nunca inteira", "106", {"truncado"}, false, false});
    c.push_back({"pré-autorização uma linha por vez", "105", {"linhas", 0.05}});
    for (int k : {3, 7, 14}) c.push_back({"pré-autorização com pausa depois de uma linha", "105", {"apos", 0.3, k}});
    c.push_back({"pré-autorização em pedaços", "105", {"pedacos", 0.2, 1, 37}});
    c.push_back({"pré-autorização atrasada", "105", {"crlf", 0.3, 1, 7, 1.0}});
    return c;
  }();
  return casos;
}

class ComandaFuncionalNoRelogio : public testkit::CasoParalelo<ComandaInclusao> {};

TEST_P(ComandaFuncionalNoRelogio, ComoOClienteEscreve) {
  const CasoFuncionalRelogio& c = casosFuncionalRelogio().at(size_t(testkit::caseOf(GetParam())));
  SCOPED_TRACE(c.nome + (" " + c.escrita.nome()));
  const auto cliente = funcionalNoSimulador(true);
  ASSERT_TRUE(cliente->sim.iniciado());
  testkit::SimuladorAutorizador& sim = cliente->sim;
  frmvenVendasComanda* w = vendaFuncional();
  sim.responde("105", preAutorizada());
  sim.responde("106", confirmada());
  sim.responde("52", {"001-000 = {seq}", "009-000 = 00", "999-999 = "});
  const QString transacao = c.transacao;
  QStringList resposta = transacao == "105" ? preAutorizada() : confirmada();
  if (!c.confirmada) resposta.removeLast();  // never closed by its end line
  c.escrita.responde(sim, transacao, resposta);
  if (c.anteriores) {
    // The sequence file was restored from a backup: the confirmation's number (the second
    // exchange) names yesterday's acknowledgement and reply.
    const QString numero = QStringLiteral("00000002");
    QFile sta(QDir(sim.respostas()).filePath(numero + ".sta"));
    ASSERT_TRUE(sta.open(QIODevice::WriteOnly));
    sta.write("OK\r\n");
    QFile rsp(QDir(sim.respostas()).filePath(numero + ".rsp"));
    ASSERT_TRUE(rsp.open(QIODevice::WriteOnly));
    rsp.write("001-000 = 00000002\r\n009-000 = 00\r\n012-000 = 11111\r\n013-000 = 22\r\n999-999 = \r\n");
  }
  testkit::modals().script("FrmFuncionalRetorno", [](QWidget& r) {
    auto* confirma = r.findChild<QPushButton*>("cmdConfirma");
    ASSERT_TRUE(confirma && confirma->isVisibleTo(&r));
    confirma->click();
  });
  if (c.confirmada)
    testkit::modals().script("FrmFuncionalConfirma", [](QWidget& j) { j.findChild<QPushButton*>("cmdConfirma")->click(); });
  msgs().answerAll();  // the data-centre notice of an installation without one, and the failures
  QTest::mouseClick(w->cmdPreAutoriza, Qt::LeftButton);
  EXPECT_EQ(testkit::modals().pending(), 0);
  EXPECT_EQ(w->venda.PreAutorizou, c.confirmada);
  EXPECT_EQ(qint64(w->venda.wNum_Autor), c.confirmada ? 90001 : 0);
  const QList<testkit::PedidoSimulado> recebidos = sim.pedidosRecebidos();
  ASSERT_EQ(recebidos.size(), c.confirmada ? 2 : 3);
  EXPECT_TRUE(recebidos.value(1).linhas.contains("011-000 = 106"));
  if (!c.confirmada) {
    for (const char* l : {"011-000 = 52", "025-000 = 4711", "027-000 = 815"})
      EXPECT_TRUE(recebidos.value(2).linhas.contains(l)) << l;
  }
  msgs().reset();
  msgs().answerAll();
  w->Incluir();
  if (c.confirmada) {
    for (const auto& m : msgs().shown) EXPECT_FALSE(m.text.startsWith("Não foi possível")) << m.text.toStdString();
    EXPECT_EQ(valor("select ped_autorizacao from pedidos").toString(), "90001");
  } else {
    EXPECT_EQ(valor("select count(*) from pedidos").toInt(), 0);
  }
}
VESK_DB_CASES(ComandaFuncionalNoRelogio, int(casosFuncionalRelogio().size()));
TEST(ComandaFuncionalNoRelogioJuntos, CadaCasoNoSeuProcesso) {
  std::vector<int> longos;  // a confirmation never whole waits out the whole wait
  for (size_t i = 0; i < casosFuncionalRelogio().size(); ++i)
    if (!casosFuncionalRelogio()[i].confirmada) longos.push_back(int(i));
  testkit::CorreCasosParalelos("Casos/ComandaFuncionalNoRelogio.ComoOClienteEscreve", int(casosFuncionalRelogio().size()),
                               testkit::kJuntosNoRelogio, longos);
}

// How a Funcional sale ends once the client may have approved, on the machine's own clock from
// the slip's pre-authorisation button to its recording: a reply that vanishes and comes back
// whole is read; a confirmation that vanishes for good or answers another request is cancelled
// by a 52 under the pre-authorisation's own numbers, and a 52 refused or never taken names the
// authorisation left standing; a pre-authorisation whose reply cannot be used names itself (it
// has no numbers to cancel by); a confirmed sale whose coupon the printer refuses is cancelled
// by a 52 under the confirmation's numbers, or the cashier told which stands.
struct CasoFuncionalDesfecho {
  const char* nome;
  const char* transacao;  // whose reply ends so: "105" or "106"
  const char* escrita = "crlf";
  bool outroPedido = false;     // the reply answers request 99999999
  const char* cancelamento = "00";  // the 52's result, or "reter": the client never takes it
  bool cupomRecusado = false;   // the printer refuses the confirmed sale's coupon
  enum Fim { Gravada, Cancelada, Pendente, PreNomeada } fim = Gravada;
};
const std::vector<CasoFuncionalDesfecho>& casosFuncionalDesfecho() {
  using F = CasoFuncionalDesfecho;
  static const std::vector<CasoFuncionalDesfecho> casos = {
      {"confirmação some e volta inteira", "106", "some"},
      {"confirmação reescrita no lugar", "106", "reescreve"},
      {"pré-autorização some e volta inteira", "105", "some"},
      {"confirmação some de vez", "106", "some_de_vez", false, "00", false, F::Cancelada},
      {"confirmação de outro pedido", "106", "crlf", true, "00", false, F::Cancelada},
      {"confirmação some de vez, 52 recusado", "106", "some_de_vez", false, "05", false, F::Pendente},
      {"confirmação de outro pedido, 52 não tomado", "106", "crlf", true, "reter", false, F::Pendente},
      {"pré-autorização some de vez", "105", "some_de_vez", false, "00", false, F::PreNomeada},
      {"pré-autorização de outro pedido", "105", "crlf", true, "00", false, F::PreNomeada},
      {"cupom recusado, 52 aceito", "106", "crlf", false, "00", true, F::Cancelada},
      {"cupom recusado, 52 recusado", "106", "crlf", false, "05", true, F::Pendente},
      {"cupom recusado, 52 não tomado", "106", "crlf", false, "reter", true, F::Pendente},
  };
  return casos;
}

class ComandaFuncionalDesfechoNoRelogio : public testkit::CasoParalelo<ComandaInclusao> {};

TEST_P(ComandaFuncionalDesfechoNoRelogio, ComoAVendaTermina) {
  using F = CasoFuncionalDesfecho;
  const CasoFuncionalDesfecho& c = casosFuncionalDesfecho().at(size_t(testkit::caseOf(GetParam())));
  SCOPED_TRACE(c.nome);
  const auto cliente = funcionalNoSimulador(true);
  ASSERT_TRUE(cliente->sim.iniciado());
  testkit::SimuladorAutorizador& sim = cliente->sim;
  frmvenVendasComanda* w = vendaFuncional();
  const QString transacao = c.transacao;
  QStringList resposta = transacao == "105" ? preAutorizada() : confirmada();
  if (c.outroPedido) resposta.replaceInStrings("001-000 = {seq}", "001-000 = 99999999");
  sim.responde("105", transacao == "105" ? resposta : preAutorizada());
  sim.responde("106", transacao == "106" ? resposta : confirmada());
  sim.escreve(transacao, c.escrita, 0.5);
  const QString cancelamento = c.cancelamento;
  if (cancelamento == "reter")
    sim.responde("52", {}, "reter");
  else
    sim.responde("52", {"001-000 = {seq}", "009-000 = " + cancelamento, "999-999 = "});
  const bool confirmada = !c.cupomRecusado && c.fim == F::Gravada;
  const bool preAutorizada = c.fim != F::PreNomeada;
  if (preAutorizada)
    testkit::modals().script("FrmFuncionalRetorno", [](QWidget& r) { r.findChild<QPushButton*>("cmdConfirma")->click(); });
  if (c.cupomRecusado || c.fim == F::Gravada)
    testkit::modals().script("FrmFuncionalConfirma", [](QWidget& j) { j.findChild<QPushButton*>("cmdConfirma")->click(); });
  msgs().answerAll();
  QTest::mouseClick(w->cmdPreAutoriza, Qt::LeftButton);
  EXPECT_EQ(testkit::modals().pending(), 0);
  EXPECT_EQ(testkit::modals().shown.contains("FrmFuncionalRetorno"), preAutorizada);
  const bool autorizada = c.cupomRecusado || c.fim == F::Gravada;
  EXPECT_EQ(w->venda.PreAutorizou, autorizada);
  EXPECT_EQ(qint64(w->venda.wNum_Autor), autorizada ? 90001 : 0);
  if (c.cupomRecusado) cupomAceito = false;
  const QStringList avisosAntes = [&] {
    QStringList t;
    for (const auto& m : msgs().shown) t << m.title + ": " + m.text;
    return t;
  }();
  msgs().reset();
  msgs().answerAll();
  w->Incluir();
  EXPECT_EQ(valor("select count(*) from pedidos").toInt(), confirmada ? 1 : 0);
  if (confirmada) {
    EXPECT_EQ(valor("select ped_autorizacao from pedidos").toString(), "90001");
  }
  QStringList avisos = avisosAntes;
  for (const auto& m : msgs().shown) avisos << m.title + ": " + m.text;
  const QString todos = avisos.join(" | ");
  // the requests: the pre-authorisation, the confirmation, and the 52 of one that may stand
  const QList<testkit::PedidoSimulado> recebidos = sim.pedidosRecebidos();
  const int n = !preAutorizada ? 1 : c.fim == F::Gravada ? 2 : 3;
  ASSERT_EQ(recebidos.size(), n) << todos.toStdString();
  if (n == 3) {
    const QStringList cancela = recebidos.value(2).linhas;
    EXPECT_TRUE(cancela.contains("011-000 = 52")) << cancela.join(" | ").toStdString();
    // never the numbers of another request's reply: the pre-authorisation's, or the
    // confirmation's once the sale had it
    for (const char* l : c.cupomRecusado ? std::initializer_list<const char*>{"025-000 = 90001", "027-000 = 77"}
                                         : std::initializer_list<const char*>{"025-000 = 4711", "027-000 = 815"})
      EXPECT_TRUE(cancela.contains(l)) << l << " in " << cancela.join(" | ").toStdString();
  }
  switch (c.fim) {
    case F::Gravada:
      for (const QString& a : avisos) EXPECT_FALSE(a.contains("Não foi possível")) << a.toStdString();
      break;
    case F::Cancelada:
      if (!c.cupomRecusado) {
        EXPECT_TRUE(todos.contains("Autorização cancelada: ")) << todos.toStdString();
      }
      EXPECT_FALSE(todos.contains("pode continuar valendo")) << todos.toStdString();
      break;
    case F::Pendente:
      EXPECT_TRUE(c.cupomRecusado
                      ? todos.contains("A aprovação da Funcional (autorização 90001, sequencial 77, cartão "
                                       "6370001234567890, R$ 2,50, pedido ") &&
                            todos.contains("pode continuar valendo na Funcional (o seu cancelamento não foi aceito)")
                      : todos.contains("Autorização pendente: A aprovação da Funcional (autorização 4711, sequencial "
                                       "815, cartão 6370001234567890, R$ 2,50) pode continuar valendo na Funcional"))
          << todos.toStdString();
      break;
    case F::PreNomeada:
      EXPECT_TRUE(todos.contains("A aprovação da Funcional (cartão 6370001234567890, R$ 2,50) pode continuar valendo na "
                                 "Funcional (a pré-autorização do pedido 00000001 não teve resposta legível)"))
          << todos.toStdString();
      break;
  }
  // a reply of another request is told with both request numbers
  if (c.outroPedido) {
    EXPECT_TRUE(todos.contains("99999999") && todos.contains(transacao == "105" ? "00000001" : "00000002"))
        << todos.toStdString();
  }
}
VESK_DB_CASES(ComandaFuncionalDesfechoNoRelogio, int(casosFuncionalDesfecho().size()));
TEST(ComandaFuncionalDesfechoNoRelogioJuntos, CadaCasoNoSeuProcesso) {
  std::vector<int> longos;  // a reply gone for good waits out the whole wait
  for (size_t i = 0; i < casosFuncionalDesfecho().size(); ++i)
    if (QString(casosFuncionalDesfecho()[i].escrita) == "some_de_vez") longos.push_back(int(i));
  testkit::CorreCasosParalelos("Casos/ComandaFuncionalDesfechoNoRelogio.ComoAVendaTermina",
                               int(casosFuncionalDesfecho().size()), testkit::kJuntosNoRelogio, longos);
}

// A COMUNIX sale whose client writes on the machine's own clock, through the slip's recording:
// its reply in pieces cut inside the record some tenths of a second apart, late within the
// wait, or with a reply of an earlier exchange under the same name in the folder, is recorded
// under the authorisation the client gave; one never written whole within the wait is
// cancelled under the authorisation it shows, and the sale is not recorded.
struct CasoComunixRelogio {
  const char* nome;
  testkit::EscritaCliente escrita;
  bool anterior = false;
  bool gravada = true;
};
const std::vector<CasoComunixRelogio> kCasosComunixRelogio{
    {"inteira", {}},
    {"pedaços de 11", {"pedacos", 0.3, 1, 11}},
    {"pedaços de 23", {"pedacos", 0.25, 1, 23}},
    {"pedaços de 50", {"pedacos", 0.3, 1, 50}},
    {"atrasada", {"crlf", 0.3, 1, 7, 3.0}},
    {"resposta anterior na pasta", {"crlf", 0.3, 1, 7, 1.0}, true},
    {"nunca inteira", {"truncado"}, false, false},
    // removed to be written again: read once back whole; gone for good once seen (after the
    // exchange's pause), cancelled under the authorisation it showed, as one cut
    {"some e volta inteira", {"some", 0.5}},
    {"reescrita no lugar", {"reescreve", 0.5}},
    {"some de vez", {"some_de_vez", 0.5, 1, 7, 1.5}, false, false},
};

class ComandaComunixNoRelogio : public testkit::CasoParalelo<ComandaInclusao> {};

TEST_P(ComandaComunixNoRelogio, ComoOClienteEscreve) {
  const CasoComunixRelogio& c = kCasosComunixRelogio.at(size_t(testkit::caseOf(GetParam())));
  SCOPED_TRACE(c.nome + (" " + c.escrita.nome()));
  const auto cliente = comunixNoSimulador(true);
  ASSERT_TRUE(cliente->sim.iniciado());
  testkit::SimuladorAutorizador& sim = cliente->sim;
  sim.responde("9002", {"910201ATIVO"});
  sim.responde("0602", {comunixtest::registroComunix(160, {{1, "0603"}, {38, "0000009999"}, {154, "01"}})});
  c.escrita.responde(sim, "0305", {comunixtest::respostaVenda("01")});
  if (c.anterior) {
    // The sale's number file is gone (a reinstall): its first number names yesterday's reply.
    QFile f(QDir(sim.respostas()).filePath("Venda" + strEstacao + "1.ret"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(comunixtest::respostaVenda("01", "0000001111").toLatin1() + "\r\n");
  }
  produto("7891234567895", "dipirona gotas", 2, "N", 10);
  preco("7891234567895", "2,50", "0");
  cupomAceito = true;
  frmvenVendasComanda* w = pronta("7891234567895");
  w->venda.wCon_Web = "99";
  w->venda.lngPosConvenio = 99;
  intConvenioComunix = 542;  // no balance check
  comunix::estado().varCartaoComunix = "0000000000123456";
  comunix::estado().intTipoVendaComunix = 2;
  msgs().answerAll();
  w->Incluir();
  QStringList textos;
  for (const auto& m : msgs().shown) textos << m.text;
  const int pedidos = c.gravada ? 1 : 3;  // the sale; the client's check and the cancellation
  ASSERT_TRUE(sim.aguardaPedidos(pedidos)) << textos.join(" | ").toStdString();
  const QList<testkit::PedidoSimulado> recebidos = sim.pedidosRecebidos();
  ASSERT_EQ(recebidos.size(), pedidos);
  EXPECT_TRUE(recebidos[0].linhas.value(0).startsWith("0305LJ01CX2"));
  EXPECT_EQ(conta("pedidos"), c.gravada);
  if (c.gravada) {
    EXPECT_EQ(valor("select ped_autorizacao from pedidos").toString(), "4711");
    for (const auto& m : msgs().shown) EXPECT_FALSE(m.text.startsWith("Não foi possível")) << m.text.toStdString();
  } else {
    EXPECT_EQ(recebidos[2].linhas.value(0), "0602LJ01CX2" "0000000000123456" "0000004711" "000000000250");
    EXPECT_TRUE(textos.join(" | ").contains("Número da autorização do cancelamento ==> 0000009999"))
        << textos.join(" | ").toStdString();
    nadaGravado();
  }
  w->close();
}
VESK_DB_CASES(ComandaComunixNoRelogio, int(kCasosComunixRelogio.size()));
TEST(ComandaComunixNoRelogioJuntos, CadaCasoNoSeuProcesso) {
  std::vector<int> longos;  // a reply never whole waits out the whole wait
  for (size_t i = 0; i < kCasosComunixRelogio.size(); ++i)
    if (!kCasosComunixRelogio[i].gravada) longos.push_back(int(i));
  testkit::CorreCasosParalelos("Casos/ComandaComunixNoRelogio.ComoOClienteEscreve", int(kCasosComunixRelogio.size()),
                               testkit::kJuntosNoRelogio, longos);
}


// ---- No other program waits on a form: the controlled-medicine form, left open 8 s

// The cashier leaves the controlled-medicine form open for 8 s while a counter of another
// program records a sale on the same database (one SQLite file, or the server): it records
// without waiting and without being told someone is recording. The record the form accepted
// is written with the sale, in its transaction: a sale undone (the coupon refused) leaves none.
TEST_P(ComandaInclusao, OFormularioDeControladoAbertoNaoPrendeOutroProgramaEOSeuRegistroVaiComAVenda) {
  Formularios::Registra("frmSngpcVendas", []() -> QWidget* { return new frmSngpcVendas; });
  parametro(6, "127", "S");
  parametro(11, "01", "01/01/2000");
  exec("update produtos set prod_registro_ms = '1234500990017' where prod_codigo = 'C1'");
  int seq = 100;
  for (int tipo : {1, 2, 4, 5, 9, 10})
    cnnBanco.Execute("insert into sngpc_tabelas (tab_seq, tab_tipo, tab_codigo, tab_descricao) values (?, ?, '01', 'ITEM')",
                     {++seq, tipo});
  cnnBanco.Execute("insert into clifor (cf_docto, cf_nome) values (?, 'JOSÉ DA SILVA')", {QStringLiteral("987.654.321-00")});
  for (const bool aceito : {true, false}) {
    SCOPED_TRACE(aceito ? "coupon issued" : "coupon refused");
    cupomAceito = aceito;
    auto* w = abre();
    w->venda.Cupom_NF = "C";
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    msgs().type("L1");  // the lot the line asks for
    digitaVenda(w, {"C1"}, "20");
    ASSERT_EQ(w->venda.Linhas(), 1);
    const int pedidosAntes = conta("pedidos");
    QString outro;  // what the other program told
    bool outroTerminou = false;
    testkit::modals().script("frmSngpcVendas", [&](QWidget& f) {
      // The other program: a counter sale of P1 under its own complement, told of any wait.
      const QString saida = root->file(aceito ? "form-outro-1.txt" : "form-outro-2.txt");
      QProcessEnvironment env = postingtest::AmbienteEstacao();
      QString conexao = fresh->connectionText();
      conexao += fresh->engine() == db::Engine::SQLite ? QStringLiteral(";Busy Timeout=2000") : QStringLiteral(";Lock Timeout=2000");
      env.insert("VESK_ESP_CONEXAO", conexao);
      env.insert("VESK_ESP_PAPEL", "balcao");
      env.insert("VESK_ESP_COMPL", aceito ? "B" : "D");
      env.insert("VESK_ESP_PRODUTO", "P1");
      env.insert("VESK_ESP_VENDAS", "1");
      env.insert("VESK_ESP_ESTACAO", "CAIXA-2");
      env.insert("VESK_ESP_SAIDA", saida);
      auto p = postingtest::NovaEstacao(env, saida + ".log");
      QElapsedTimer aberto;
      aberto.start();
      postingtest::IniciaEstacao(*p, QStringLiteral("EsperasTrabalhador.DISABLED_Estacao"));
      // The form stays open 8 s, and at least until the other program has ended.
      outroTerminou = postingtest::TerminaEstacao(*p, 120000);
      while (aberto.elapsed() < 8000) QTest::qWait(50);
      QFile r(saida);
      if (r.open(QIODevice::ReadOnly)) outro = QString::fromUtf8(r.readAll());
      auto* j = qobject_cast<frmSngpcVendas*>(&f);
      ASSERT_NE(j, nullptr);
      for (QComboBox* c : {j->cmbTipoDoc, j->cmbOrgExp, j->cmbUfComp, j->cmbConsProf, j->cmbUf, j->cmbUsoMedicamento,
                           j->cmbTipoRec})
        if (c->currentIndex() < 0) c->setCurrentIndex(0);
      j->tdbNumDocto->setText("MG123");
      j->tdbNome->setText("josé da silva");
      j->tdbCRM->setText("123456");
      j->tdbMedico->setText("ana ferreira");
      j->tdbNumReceita->setText("R1");
      j->tdbDataReceita->setText("09/03/2026");
      j->tdbCodigo->setText("C1");
      ASSERT_TRUE(j->leprodutos());
      j->tdbQtde->setText("1");
      j->tdbLote->setText("L1");
      j->Incluir();
      EXPECT_EQ(j->result(), QDialog::Accepted) << (msgs().shown.isEmpty() ? std::string() : msgs().shown.last().text.toStdString());
      // Nothing written yet: the record goes with the sale.
      EXPECT_EQ(conta("sngpc_vendas"), 0);
    });
    msgs().answerAll();
    w->Incluir();
    EXPECT_EQ(testkit::modals().pending(), 0);
    EXPECT_TRUE(outroTerminou);
    EXPECT_TRUE(outro.contains("GRAVADA")) << outro.toStdString();
    EXPECT_FALSE(outro.contains("AVISO")) << outro.toStdString();
    EXPECT_FALSE(outro.contains("FALHOU")) << outro.toStdString();
    // The other program's sale and, with the coupon issued, this one with its record.
    EXPECT_EQ(conta("pedidos"), pedidosAntes + (aceito ? 2 : 1));
    EXPECT_EQ(valor("select count(*) from sngpc_vendas where prod_codigo = 'C1' and ven_med_lote = 'L1'").toInt(), aceito ? 1 : 0);
    EXPECT_EQ(cnnBanco.transactionLevel(), 0);
    w->close();
    exec("delete from sngpc_vendas");
  }
}

// The coupon's buyer question held open 8 s: another program on the same database records a
// sale meanwhile without being told of a wait (nothing is locked while the cashier decides), and
// the walk-in's CPF, preset in the document dialog, is the one the printer opens the coupon with.
TEST_P(ComandaInclusao, TheCouponsBuyerQuestionLeftOpenHoldsNoOtherProgramAndItsCpfReachesTheCoupon) {
  ImpressoraEmulada impressora;
  parametro(6, "08", "BEMATECHMFD");
  parametro(6, "101", "N");
  frmvenVendasComanda* w = pronta();
  w->venda.cliNome = "MARIA DA CONCEIÇÃO";
  w->venda.cliCNPJ = "111.444.777-35";
  const int pedidosAntes = conta("pedidos");
  OutroPrograma outro;
  msgs().onShow([&](const testkit::ShownMessage& m) {
    if (m.text == "Imprimir Cupom Fiscal com CPF ou CNPJ?") outro = OutroGravaComABoxAberta("pergunta");
  });
  msgs().answer(6);  // the CPF on the coupon
  QString documentoNoDialogo;
  testkit::modals().script("frmDocumentoNotaPaulista", [&](QWidget& f) {
    auto* d = qobject_cast<frmDocumentoNotaPaulista*>(&f);
    ASSERT_NE(d, nullptr);
    documentoNoDialogo = d->tdbNumDocto->texto();
    // The buyer the sale knows: one Enter confirms it.
    d->show();
    ASSERT_NE(d->focusWidget(), nullptr);
    QTest::keyClick(d->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(d->result(), QDialog::Accepted);
  });
  w->Incluir();
  msgs().onShow(nullptr);
  EXPECT_EQ(testkit::modals().pending(), 0);
  GravouSemEspera(outro);
  EXPECT_EQ(documentoNoDialogo, "111.444.777-35");
  EXPECT_EQ(conta("pedidos"), pedidosAntes + 2);
  ASSERT_TRUE(impressora.emu->state().last.has_value());
  EXPECT_EQ(impressora.emu->state().last->cpf, "111.444.777-35");
  EXPECT_EQ(impressora.emu->state().last->name, "MARIA DA CONCEIÇÃO");
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);
  msgs().answerAll();
  w->close();
}

// A walk-in order converted at the desk keeps the buyer the orders window took: name, address,
// phone and postal code go on into the confirmed sale.
TEST_P(ComandaInclusao, AWalkInOrderConvertedKeepsTheBuyerTypedInTheOrdersWindow) {
  pedidoAvulso(76, 1, 0, {{"P1", "2,50", "2"}});
  cnnBanco.Execute("update pedidos set ped_cliente = 'MARIA DA CONCEIÇÃO', ped_endereco = 'RUA SÃO JOÃO, 10', "
                   "ped_bairro = 'CENTRO', ped_cidade = 'CAMPINAS', ped_uf = 'SP', ped_fone = '3333-4444', "
                   "ped_cep = 13010001 where ped_numero = 76");
  auto* w = abre();
  w->venda.Cupom_NF = "C";
  w->show();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  w->tdbNumPed->setText("76");
  w->tdbComplemento->setText("A");
  msgs().answerAll();
  w->CarregaOrcamentoPedido();
  ASSERT_EQ(w->venda.wPedido, 76);
  EXPECT_EQ(w->venda.cliNome, "MARIA DA CONCEIÇÃO");
  w->tdbEspecie->setText("1");
  w->tdbEspecie_Validate();
  w->tdbValEsp_GotFocus();
  w->tdbValEsp->setDinheiro(Cc("5"));
  w->tdbValEsp_KeyEnter();
  EXPECT_EQ(w->venda.cliEnder, "RUA SÃO JOÃO, 10");
  EXPECT_EQ(w->venda.cliCep, "13010001");
  msgs().reset();
  msgs().answerAll();
  w->Incluir();
  EXPECT_EQ(valor("select ped_status from pedidos where ped_numero = 76").toInt(), 2);
  QSqlQuery q = cnnBanco.Run("select ped_cliente, ped_endereco, ped_bairro, ped_cidade, ped_uf, ped_fone, ped_cep "
                             "from pedidos where ped_numero = 76");
  ASSERT_TRUE(q.next());
  QStringList l;
  for (int i = 0; i < 7; ++i) l << q.value(i).toString();
  EXPECT_EQ(l.join(QLatin1Char(0x7c)).toStdString(),
            "MARIA DA CONCEIÇÃO|RUA SÃO JOÃO, 10|CENTRO|CAMPINAS|SP|3333-4444|13010001");
  w->close();
}

// ---- A loaded order and the other stations

// The order the first slip has on its screen, changed meanwhile by another station (a process
// of its own): the office adds a line, the office cancels it, or a second slip confirms it and
// still holds its transaction when the first confirms. The first slip's confirmation is
// refused with the reason; the order stays as the other station left it, posted once.
struct CasoCarregado {
  const char* papel;
  const char* motivo;
  int status;       // of the order afterwards
  int linhas;       // its lines afterwards
  int movimentos;   // stock movements of P1 afterwards (the second slip's, once)
};
const CasoCarregado kCasosCarregado[] = {
    {"edita", "O pedido foi alterado por outra estação desde que foi exibido.", 1, 2, 0},
    {"cancela", "Este número reference a um pedido cancelado!", 3, 1, 0},
    {"comanda", "O número dele se refere a um pedido confirmado.", 2, 1, 1},
};

class ComandaPedidoCarregado : public ComandaInclusao {
 protected:
  // The other station on this test's database: its role, its output lines in `saida`.
  std::unique_ptr<QProcess> estacao(const QString& papel, const QString& saida) {
    QProcessEnvironment env = postingtest::AmbienteEstacao();
    env.insert("VESK_PC_CONEXAO", fresh->connectionText());
    env.insert("VESK_PC_PAPEL", papel);
    env.insert("VESK_PC_SAIDA", saida);
    auto p = postingtest::NovaEstacao(env, saida + ".log");
    postingtest::IniciaEstacao(*p, QStringLiteral("ComandaPedidoCarregadoTrabalhador.DISABLED_Estacao"));
    return p;
  }
  static QString saidaDe(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
};

TEST_P(ComandaPedidoCarregado, UmPedidoMudadoPorOutraEstacaoDepoisDaCargaNaoEConfirmadoComoATelaOMostra) {
  const bool postgres = fresh->engine() == db::Engine::PostgreSQL;
  for (const CasoCarregado& c : kCasosCarregado) {
    SCOPED_TRACE(c.papel);
    // The concurrent second slip holds its row while this one waits for it: a server's lock.
    if (!postgres && QLatin1String(c.papel) == QLatin1String("comanda")) continue;
    for (const char* t : {"pedidos", "pedidos_itens", "pedidos_parcelas", "mov_estoque", "mov_finan"})
      cnnBanco.Execute(QString("delete from ") + t);
    pedidoAvulso(75, 1, 0, {{"P1", "2,50", "2"}});
    auto* w = abre();
    w->venda.Cupom_NF = "C";
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // The complement typed in small letters finds the order stored in capitals.
    w->tdbNumPed->setText("75");
    w->tdbComplemento->setText("a");
    msgs().answer(1);
    w->CarregaOrcamentoPedido();
    ASSERT_EQ(w->venda.wPedido, 75);
    ASSERT_EQ(w->venda.Linhas(), 1);
    w->venda.cliNome = "CONSUMIDOR";
    w->tdbEspecie->setText("1");
    w->tdbEspecie_Validate();
    w->tdbValEsp_GotFocus();
    w->tdbValEsp->setDinheiro(Cc("20"));
    w->tdbValEsp_KeyEnter();
    msgs().reset();
    cupons.clear();

    const QString saida = root->file(QStringLiteral("carregado-%1.txt").arg(QString::fromLatin1(c.papel)));
    auto outra = estacao(QString::fromLatin1(c.papel), saida);
    QElapsedTimer relogio;
    relogio.start();
    if (QLatin1String(c.papel) == QLatin1String("comanda")) {
      // The second slip has recorded and holds its transaction until this one waits for it.
      while (!saidaDe(saida).contains("SEGURA") && outra->state() != QProcess::NotRunning && relogio.elapsed() < 120000)
        QThread::msleep(20);
      ASSERT_TRUE(saidaDe(saida).contains("SEGURA")) << saidaDe(saida + ".log").toStdString();
    } else {
      ASSERT_TRUE(postingtest::TerminaEstacao(*outra, 120000)) << saidaDe(saida + ".log").toStdString();
    }
    msgs().answerAll();
    w->Incluir();
    if (outra->state() != QProcess::NotRunning) {
      ASSERT_TRUE(postingtest::TerminaEstacao(*outra, 120000)) << saidaDe(saida + ".log").toStdString();
    }
    EXPECT_TRUE(saidaDe(saida).contains("GRAVADA")) << saidaDe(saida).toStdString();
    QStringList textos;
    for (const auto& m : msgs().shown) textos << m.text;
    EXPECT_TRUE(textos.join('\n').contains(QString::fromUtf8(c.motivo))) << textos.join(" | ").toStdString();
    // A change already stored is refused before the coupon's buyer question.
    if (QLatin1String(c.papel) != QLatin1String("comanda")) {
      EXPECT_FALSE(textos.contains("Imprimir Cupom Fiscal com CPF ou CNPJ?")) << textos.join(" | ").toStdString();
    }
    EXPECT_TRUE(cupons.isEmpty()) << cupons.join(" | ").toStdString();
    EXPECT_EQ(valor("select ped_status from pedidos where ped_numero = 75").toInt(), c.status);
    EXPECT_EQ(valor("select count(*) from pedidos_itens where ped_numero = 75").toInt(), c.linhas);
    EXPECT_EQ(valor("select count(*) from mov_estoque where prod_codigo = 'P1'").toInt(), c.movimentos);
    EXPECT_EQ(conta("mov_finan"), 0);
    EXPECT_EQ(cnnBanco.transactionLevel(), 0);
    w->close();
  }
}
VESK_DB_SUITE(ComandaPedidoCarregado);

// The other station of the cases above (VESK_PC_* name its database, its role and its output).
TEST(ComandaPedidoCarregadoTrabalhador, DISABLED_Estacao) {
  const QString papel = qEnvironmentVariable("VESK_PC_PAPEL");
  postingtest::RelatoEstacao diz(qEnvironmentVariable("VESK_PC_SAIDA"));
  ASSERT_TRUE(diz.aberto());
  const auto raiz = postingtest::AbreEstacao(qEnvironmentVariable("VESK_PC_CONEXAO"), QStringLiteral("ESCRITORIO"),
                                             QStringLiteral("ESCRITORIO"));
  testkit::messages().answerAll();
  const vendas::ChavePedido chave{1, 1, 75, QStringLiteral("A")};
  if (papel == QLatin1String("edita")) {
    // The orders window adds a box of P1 to the order it shows.
    RegrasPedido::CabecalhoPedido c;
    c.chave = chave;
    c.comprador.nome = "CONSUMIDOR";
    c.subtotal = c.total = Cc("7,50");
    c.col_codigo = 7;
    c.cpr_num = 1;
    c.tab_codigo = 1;
    c.data = QDate(2026, 3, 10);
    c.natureza = "(5102/1)   VENDA";
    c.status = 1;
    c.login = "escritorio";
    c.hoje = c.data;
    xarray::XArray itens(1, 0, 0, RegrasPedido::kColunasItens);
    for (const char* q : {"2", "1"}) {
      const int l = itens.AppendRow();
      itens(l, 0) = " " + QString::number(l);
      itens(l, 1) = "P1";
      itens(l, 2) = "P1";
      itens(l, 3) = "2,50";
      itens(l, 4) = q;
      itens(l, 6) = itens(l, 8) = (Cc("2,50") * Cc(q)).toString();
      itens(l, 17) = "cx";
      itens(l, 23) = "7";
    }
    xarray::XArray parcelas(1, 0, 0, RegrasPedido::kColunasParcelas);
    vendas::VendaDocumento d = RegrasPedido::MontaDocumento(c, itens, parcelas, false);
    const auto r = RegrasPedido::Setrecord(cnnBanco, d, true, RegrasPedido::VersaoPedido(cnnBanco, chave), {});
    diz(r.desfecho == vendas::Desfecho::Gravada ? QStringLiteral("GRAVADA") : QStringLiteral("FALHOU ") + r.mensagem);
  } else if (papel == QLatin1String("cancela")) {
    const auto d = vendas::GravaStatusPedido(cnnBanco, chave, vendas::AcaoStatus::Cancelar, QStringLiteral("escritorio"));
    diz(d == vendas::DesfechoStatus::Gravado ? QStringLiteral("GRAVADA") : QStringLiteral("FALHOU"));
  } else {
    // A second slip confirms the order it loaded (no receivable, nothing received) and holds
    // its transaction until another station waits for the order's row.
    Comanda::EstadoComanda v;
    v.Cupom_NF = "C";
    v.wPedido = 75;
    v.wPedCompl = "A";
    v.pedidoCarregado = {75, QStringLiteral("A"), vendas::VersaoPedido(cnnBanco, chave)};
    const Comanda::TelaComanda t = DuasCaixasDeP1(v);
    cnnBanco.BeginTrans();
    const auto r = Comanda::GravaComanda(cnnBanco, v, t, false, false, true);
    if (r.desfecho != vendas::Desfecho::Gravada) {
      diz(QStringLiteral("FALHOU ") + r.mensagem);
      if (cnnBanco.transactionLevel() > 0) cnnBanco.RollbackTrans();
      return;
    }
    diz(QStringLiteral("SEGURA"));
    QElapsedTimer relogio;
    relogio.start();
    while (!postingtest::OutraEstacaoEspera(cnnBanco) && relogio.elapsed() < 60000) QThread::msleep(20);
    cnnBanco.CommitTrans();
    diz(QStringLiteral("GRAVADA"));
  }
  cnnBanco.Close();
  Sessao::Reinicia();
}

}  // namespace
}  // namespace comandatest
