// An authoriser's approval whose sale was never recorded, against the client simulator as a
// process of its own on the machine's clock: a program killed (SIGKILL) between the yes and the
// commit of its recording leaves its pending mark, and the next start of a sale at the station
// undoes the approval through the authoriser's own undo, or names it, with one message; an
// approval the slip records leaves nothing to settle. A retry answered Yes after the client
// took the request waits for its reply and never sends it again under a new number.

#include "sales/slip/tests/ComandaFixture.h"

#include "authorisers/PendenciaAutorizacao.h"
#include "authorisers/AlvoFuncional.h"
#include "authorisers/FarmaciaPopular.h"
#include "authorisers/troca/Troca.h"
#include "authorisers/farmaciapopular/JanelasFPopular.h"
#include "authorisers/Autorizadores.h"
#include "authorisers/comunix/Comunix.h"
#include "authorisers/funcional/Funcional.h"
#include "authorisers/funcional/JanelasFuncional.h"
#include "authorisers/comunix/tests/RespostasComunix.h"
#include "authorisers/trncentre/Trn.h"
#include "common/Sessao.h"
#include "common/TrabalhoSessao.h"
#include "platform/crypto/Cifra.h"
#include "fiscal/CupomFiscal.h"
#include "platform/ui/Clock.h"
#include "platform/widgets/CaixaNumero.h"
#include "sales/posting/TransacaoVenda.h"
#include "sales/posting/tests/Estacoes.h"
#include "sales/slip/GravacaoComanda.h"
#include "sales/slip/IncluirComanda.h"
#include "sales/ProgramaVendas.h"
#include "tests/support/kit/EstacaoSegurando.h"
#include "tests/support/kit/RelogioPasso.h"
#include "tests/support/kit/SimuladorAutorizador.h"
#include "common/shell/tests/ShellFixture.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QJsonObject>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

namespace comandatest {
namespace {

const QString kCartao = QStringLiteral("6059000012345678");
const QString kOperador = QStringLiteral("TRNCENTR");
const QString kNsu = QStringLiteral("000000012345");
const QString kProdutoTrn = QStringLiteral("7891234567890");
const QString kEstacao = QStringLiteral("CAIXA1");

// The programme's sale approved under kNsu (authorisation 654321), one product of 20,00.
QStringList vendaAprovada() {
  return {"000-000 = 0210", "011-000 = 800300", "001-000 = {seq}", "009-000 = 00", "012-000 = " + kNsu,
          "029-000 = RECIBO 1", "029-000 = RECIBO 2", "029-000 = RECIBO 3", "029-000 = RECIBO 4", "029-000 = RECIBO 5",
          "003-000 = 000000002000", "004-000 = 000000000500", "005-000 = LOTE000001", "006-000 = 654321",
          "902-000 = " + kProdutoTrn, "906-000 = U", "905-000 = 001", "910-000 = 0002500", "911-000 = 0002000",
          "912-000 = 0000500", "913-000 = 0000500", "915-000 = 00"};
}
QStringList desfazimentoAceito() { return {"000-000 = 0430", "011-000 = 800300", "001-000 = {seq}", "009-000 = 00"}; }

// A coupon sale begun in the open window: the salesperson and a walk-in customer.
void IniciaVenda(frmvenVendasComanda* w) {
  w->venda.Cupom_NF = "C";
  w->show();
  w->tdbVend->setText("7");
  w->tdbVend_Validate();
  w->venda.cliNome = "CONSUMIDOR";
  w->tdbQtde->setDinheiro(Cc("1"));
}

// The sale paid with 5,00 in cash, as the cashier types it.
void PagaEmDinheiro(frmvenVendasComanda* w) {
  w->tdbCP->setText("1");
  w->tdbCP_Validate();
  w->tdbEspecie->setText("1");
  w->tdbEspecie_Validate();
  w->tdbValEsp_GotFocus();
  w->tdbValEsp->setDinheiro(Cc("5"));
  w->tdbValEsp_KeyEnter();
  w->tdbDescricao->setFocus();
}

// The station's cash sale of one box of `produto` paid with 5,00, typed into the open window as
// the cashier does.
void DigitaVendaEmDinheiro(frmvenVendasComanda* w, const QString& produto) {
  IniciaVenda(w);
  w->tdbDescricao->setFocus();
  w->tdbDescricao->setText(produto);
  shelltest::tecla(w->tdbDescricao, Qt::Key_Return);
  PagaEmDinheiro(w);
}

class PendenciasAutorizacao : public ComandaTela {
 protected:
  void SetUp() override {
    ComandaTela::SetUp();
    if (IsSkipped() || HasFailure()) return;
    strEstacao = kEstacao;
    exec("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status) values (1, 'ANA', '2026-03-10 00:00:00', 'A')");
    exec("insert into cond_pagto_prazos (emp_codigo, cpr_num, cpr_parcela, cpr_prazo, cpr_condicao) "
         "values (1, 1, 1, 0, '000000002')");
    for (auto [t, p, v] : std::initializer_list<std::tuple<int, const char*, const char*>>{
             {6, "126", "S"}, {6, "116", "9"}, {6, "1111", "a"}, {0, "17", "N"}, {0, "09", "N"}, {6, "08", "Afrac"},
             {0, "14", "N"}, {6, "97", "N"}, {6, "135", "N"}, {6, "136", "0"}, {6, "9111", "N"}, {6, "88", "N"},
             {6, "82", "S"}, {6, "83", "S"}, {6, "32", "1"}, {6, "411", "41"}, {6, "21", "1"}, {6, "22", "5"}})
      parametro(t, QString::fromLatin1(p), QString::fromLatin1(v));
    CupomFiscal::DefineSubstituto([this](const QString& r, qint64 ped, const QString& compl_, Currency, const xarray::XArray&,
                                         Currency total) {
      cupons << QString("%1 %2/%3 %4").arg(r).arg(ped).arg(compl_).arg(total.toString());
      return !cupomRecusado;
    });
    // The waits for the client run on the machine's clock, as the client's writes do.
    relogioReal = std::make_shared<testkit::RelogioReal>(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
    ui::setClock(relogioReal);
  }
  void TearDown() override {
    CupomFiscal::DefineSubstituto({});
    FarmaciaPopular::DefinePastaCliente(QString());
    FarmaciaPopular::strAutorizacaoFP.clear();
    Novartis::LimpaEstado();
    Novartis::estado().strTrnPastaReq.clear();
    Novartis::estado().strTrnPastaResp.clear();
    Novartis::DefinePastaCliente(QString());
    strNsuTrnCentre.clear();
    comunix::estado() = {};
    funcional::estado() = {};
    ComandaTela::TearDown();
  }

  // The programme's client: its modules in `cliente`, its folders the simulator's.
  void clienteTrn(testkit::SimuladorAutorizador& sim) {
    ASSERT_TRUE(sim.iniciado());
    for (const char* modulo : {"TC16_PIN.DLL", "TC32_PIN.DLL"}) {
      QFile f(QDir(cliente.path()).filePath(modulo));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    Novartis::DefinePastaCliente(cliente.path());
    Novartis::LimpaEstado();
    Novartis::estado().strTrnPastaReq = sim.pedidos();
    Novartis::estado().strTrnPastaResp = sim.respostas();
    cnnBanco.Execute("update estabelecimentos set est_cgc = '12.345.678/0001-99' where emp_codigo = 1 and est_codigo = 1");
    Novartis::estado().strTrnCnpjEstab = Novartis::CnpjEstabelecimento();
    Novartis::estado().varTrnNsuAdm = kNsu;  // the card's pre-authorisation, as the programme's window holds it
    cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_tipo) values (?, 'Remédio do Programa', 'P')",
                     {kProdutoTrn});
    cnnBanco.Execute("insert into novartis_pre (prod_codigo, prod_descr, qtd, pre_bruto, pre_liquido, stt_prod, nsu_adm, "
                     "descr_ope, n_cartao_cli, stt_venda, dd_compl, estacao) values (?, 'D', 1, 25, 20, '00', ?, ?, ?, 'PRE', '', ?)",
                     {kProdutoTrn, kNsu, kOperador, kCartao, kEstacao});
  }
  // The station's cash sale of one box of P1 (2,50) paid with 5,00, included as the cashier does.
  frmvenVendasComanda* vendaEmDinheiro(const QString& produto = QStringLiteral("P1")) {
    auto* w = abre();
    DigitaVendaEmDinheiro(w, produto);
    msgs().reset();
    return w;
  }
  // The COMUNIX client, its settings those of the station (6/106 to 6/109 and the pause).
  void clienteComunix(testkit::SimuladorAutorizador& sim) {
    ASSERT_TRUE(sim.iniciado());
    sim.config(QJsonObject{{"loja", "LJ01"}, {"caixa", "CX2"}});
    for (auto [p, v] : {std::pair<const char*, QString>{"106", sim.pedidos()}, {"107", "LJ01"}, {"108", "CX2"},
                        {"109", sim.respostas()}, {"139", "1"}})
      parametro(6, QString::fromLatin1(p), v);
    // the authoriser's products are known by their bar codes
    produto("7891234567895", "dipirona gotas", 2, "N", 10);
    preco("7891234567895", "2,50", "0");
  }
  QVariant valor(const QString& sql, const QVariantList& p = {}) {
    QSqlQuery q = cnnBanco.Run(sql, p);
    return q.next() ? q.value(0) : QVariant();
  }
  int conta(const QString& sql, const QVariantList& p = {}) { return valor(sql, p).toInt(); }
  // The requests of this key the client took, as text.
  static QStringList pedidosDe(const testkit::SimuladorAutorizador& sim, const char* tipo) {
    QStringList l;
    for (const testkit::PedidoSimulado& p : sim.pedidosRecebidos())
      if (p.linhas.value(0) == QLatin1String("000-000 = ") + tipo) l << p.linhas.join('\n');
    return l;
  }
  // The station killed: a child process of this executable running `trabalhador` with
  // VESK_PEND_* naming the database, the client's folders and its report; killed (SIGKILL) once
  // its report says `marca`. The report as it stood.
  QString matoEstacao(const QString& trabalhador, const testkit::SimuladorAutorizador& sim, const QString& marca,
                      const std::function<void(const QString& relato)>& quandoAprovada) {
    const QString saida = root->file("estacao.txt");
    QProcessEnvironment env = postingtest::AmbienteEstacao();
    QString conexao = fresh->connectionText();
    conexao += fresh->engine() == db::Engine::SQLite ? QStringLiteral(";Busy Timeout=300") : QStringLiteral(";Lock Timeout=300");
    env.insert("VESK_PEND_CONEXAO", conexao);
    env.insert("VESK_PEND_CLIENTE", cliente.path());
    env.insert("VESK_PEND_PEDIDOS", sim.pedidos());
    env.insert("VESK_PEND_RESPOSTAS", sim.respostas());
    env.insert("VESK_PEND_SAIDA", saida);
    env.insert("VESK_PEND_SINAL", root->file("sinal"));
    auto p = postingtest::NovaEstacao(env, saida + ".log");
    postingtest::IniciaEstacao(*p, trabalhador);
    QElapsedTimer relogio;
    relogio.start();
    bool segurou = false;
    while (p->state() != QProcess::NotRunning && relogio.elapsed() < 120000) {
      const QString relato = postingtest::LeRelato(saida);
      if (!segurou && relato.contains("APROVADA")) {
        segurou = true;
        quandoAprovada(relato);
      }
      if (relato.contains(marca)) break;
      p->waitForFinished(20);
    }
    const bool viva = p->state() != QProcess::NotRunning;
    p->kill();  // SIGKILL
    p->waitForFinished();
    const QString relato = postingtest::LeRelato(saida);
    EXPECT_TRUE(viva && relato.contains(marca)) << relato.toStdString() << postingtest::LeRelato(saida + ".log").toStdString();
    return relato;
  }

  // Another station in the middle of a sale of P1: on PostgreSQL it holds the product's stock
  // key, on SQLite the database file.
  std::unique_ptr<db::Connection> seguraGravacao() {
    if (fresh->engine() != db::Engine::PostgreSQL)
      return testkit::EstacaoSegurando(fresh->connectionText(), fresh->engine(), "pedidos");
    auto c = std::make_unique<db::Connection>();
    c->Open(fresh->connectionText());
    c->BeginTrans();
    c->LockKey(QStringLiteral("produtos_detalhe"), {1, 1, QStringLiteral("P1")});
    return c;
  }

  // The Funcional client of the station: its folders and sequence file (6/118 to 6/120); it
  // pre-authorises (105), confirms (106) and cancels (52) what it is asked.
  void clienteFuncional(testkit::SimuladorAutorizador& sim) {
    ASSERT_TRUE(sim.iniciado());
    for (auto [p, v] : {std::pair<const char*, QString>{"118", sim.pedidos()}, {"119", sim.respostas()},
                        {"120", QDir(cliente.path()).filePath("AUTORIZADOR.SEQ")}})
      parametro(6, QString::fromLatin1(p), v);
    sim.responde("105", FuncionalPreAutorizada());
    sim.responde("106", FuncionalConfirmada());
    sim.responde("52", {"001-000 = {seq}", "009-000 = 00", "999-999 = "});
  }
  // The window's Funcional sale pre-authorised (105) from its screen, as the cashier does.
  void preAutorizaFuncional(frmvenVendasComanda* w) {
    w->venda.wCon_Web = "5";
    w->venda.lngPosConvenio = 5;
    w->venda.wNumCartao = "6370001234567890";
    msgs().answerAll();
    ASSERT_TRUE(funcional::LeConfiguracao());
    w->cmdPreAutoriza_Click();
  }
  // The pre-authorisation's reply under other numbers: authorisation 4712, sequential 816.
  static QStringList OutraPreAutorizacao() {
    QStringList r = FuncionalPreAutorizada();
    r.replaceInStrings("012-000 = 4711", "012-000 = 4712").replaceInStrings("013-000 = 815", "013-000 = 816");
    return r;
  }
  // The Funcional cancellations (52) the client took, each as text.
  static QStringList cancelamentosFuncional(const testkit::SimuladorAutorizador& sim) {
    QStringList l;
    for (const testkit::PedidoSimulado& p : sim.pedidosRecebidos())
      if (p.linhas.contains(QStringLiteral("011-000 = 52"))) l << p.linhas.join(" | ");
    return l;
  }
  // The texts of the boxes that told what a settling did.
  QStringList acertos() {
    QStringList t;
    for (const auto& m : msgs().shown)
      if (m.title == "Autorizações pendentes") t << m.text;
    return t;
  }
  // The government programme's client and the pharmacy's login with it; the programme's
  // medicine kProdutoFP (12,00; the patient pays 2,00 of it).
  void clienteFPopular(testkit::SimuladorAutorizador& sim) {
    ASSERT_TRUE(sim.iniciado());
    Autorizadores::RegistraFormularios();  // the programme's real windows
    FarmaciaPopular::DefinePastaCliente(sim.pedidos());
    cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (2, '1', 'GERAL', '1234567890')");
    cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (2, '2', 'GERAL', ?)",
                     {crypto::Cifra("s3nha", crypto::ChaveDeTexto(strChaveCripto))});
    parametro(6, "129", "12345678000199");
    cnnBanco.Execute("update estabelecimentos set est_cgc = '12.345.678/0001-99' where emp_codigo = 1 and est_codigo = 1");
    produto(kProdutoFP, "LOSARTANA POTÁSSICA 50MG", 2, "N", 10);
    preco(kProdutoFP, "12,00", "0");
    sim.responde("03", {(QStringLiteral("0100S").leftJustified(305, ' ') + kDataSusFP),
                        QStringLiteral("02") + kProdutoFP + "00100" + troca::ZerosEsquerda("1000", 15) +
                            troca::ZerosEsquerda("200", 15) + "00SM  Medicamento autorizado"});
    sim.responde("05", {QStringLiteral("0100A").leftJustified(305, ' ') + kDataSusFP});
  }
  // The programme's sale typed into the open window: the programme's window from its picture,
  // the patient and prescriber, the medicine pre-authorised, reviewed and confirmed with the
  // client, and the confirmed medicine taken into the sale at the patient's share; then paid.
  void digitaVendaDoPrograma(frmvenVendasComanda* w) {
    IniciaVenda(w);
    testkit::modals().script("frmFarmaciaPopular", [](QWidget& janela) {
      auto& j = dynamic_cast<frmFarmaciaPopular&>(janela);
      j.show();
      j.tdbCPF->setText("11144477735");
      j.tdbCRM->setText("12345");
      j.tdbNomeMedico->setText("DRA. CONCEIÇÃO");
      j.tdbUF->setText("sp");
      j.tdbCodigo->setText(kProdutoFP);
      j.tdbDescricao->setText("LOSARTANA POTÁSSICA 50MG");
      j.tdbQtd->setText("1");
      j.tdbPreco->setText("12,00");
      j.tdbPosologia->setText("1");
      QTest::keyClick(j.tdbPosologia, Qt::Key_Return);
      testkit::modals().script("frmFarmaciaPopularMedicamentosAutorizados", [](QWidget& r) {
        r.show();
        r.findChild<QPushButton*>("tdbSair")->click();
      });
      QTest::keyClick(&j, Qt::Key_F3);
      EXPECT_EQ(j.sPreAutorizado, "S");
      QTest::keyClick(&j, Qt::Key_F2);
    });
    msgs().answerAll();
    w->Image1_Click();
    EXPECT_EQ(testkit::modals().pending(), 0);
    EXPECT_EQ(w->venda.strAutorizacaoFP, kCompactaFP);
    PagaEmDinheiro(w);
    msgs().reset();
  }
  QStringList pedidosFP(const testkit::SimuladorAutorizador& sim, const char* tipo) {
    QStringList l;
    for (const testkit::PedidoSimulado& p : sim.pedidosRecebidos())
      if (p.linhas.value(2).startsWith(QLatin1String(tipo))) l << p.linhas.join('|');
    return l;
  }
  QStringList titulos() {
    QStringList t;
    for (const auto& m : msgs().shown) t << m.title + ": " + m.text;
    return t;
  }

  static inline const QString kProdutoFP = QStringLiteral("7896004700014");
  static inline const QString kDataSusFP = QStringLiteral("987.654.321.000.111");
  static inline const QString kCompactaFP = QStringLiteral("987654321000111");

  QTemporaryDir cliente;
  std::shared_ptr<ui::Clock> relogioReal;
  QStringList cupons;
  bool cupomRecusado = false;
};

// The programme's sale approved, the program killed while its recording waits for another
// station's lock; at the next sale of the station the approval is undone (0420 under its NSU)
// and told once, the programme's rows of it go, its reply lingers nowhere and the books hold
// only the new sale.
TEST_P(PendenciasAutorizacao, UmaVendaDoProgramaAprovadaEMortaAntesDaGravacaoEDesfeitaNaVendaSeguinte) {
  testkit::SimuladorAutorizador sim("trncentre");
  clienteTrn(sim);
  sim.responde("0200/800300", vendaAprovada());
  sim.responde("0420/800300", desfazimentoAceito());
  std::unique_ptr<db::Connection> outra;
  const QString relato = matoEstacao(QStringLiteral("PendenciasTrabalhador.DISABLED_VendaDoProgramaAteAGravacao"), sim,
                                     QStringLiteral("ESPERA"), [&](const QString&) {
                                       // Another station holds what the recording needs, then lets it go on.
                                       outra = seguraGravacao();
                                       postingtest::DaSinal(root->file("sinal"));
                                     });
  outra.reset();
  ASSERT_TRUE(relato.contains("APROVADA " + kNsu)) << relato.toStdString();
  ASSERT_EQ(pedidosDe(sim, "0200").size(), 1);
  EXPECT_TRUE(pedidosDe(sim, "0420").isEmpty());
  // What the killed program left: its mark, approved, and the programme's rows.
  EXPECT_EQ(conta("select count(*) from autorizacoes_pendentes where estacao = ? and situacao = 'A' and nsu = ?",
                  {kEstacao, kNsu}),
            1);
  EXPECT_EQ(conta("select count(*) from novartis_efetivado where nsu_adm = ?", {kNsu}), 1);

  // The station's next sale.
  frmvenVendasComanda* w = vendaEmDinheiro();
  msgs().answerAll();
  w->Incluir();
  ASSERT_TRUE(sim.aguardaPedidos(2));
  const QStringList desfeitos = pedidosDe(sim, "0420");
  ASSERT_EQ(desfeitos.size(), 1);
  EXPECT_TRUE(desfeitos[0].contains("012-000 = " + kNsu)) << desfeitos[0].toStdString();
  EXPECT_TRUE(desfeitos[0].contains("040-000 = " + kOperador)) << desfeitos[0].toStdString();
  ASSERT_FALSE(msgs().shown.isEmpty());
  const QString aviso = msgs().shown[0].text;
  EXPECT_EQ(msgs().shown[0].title, "Autorizações pendentes");
  for (const QString& numero : {kNsu, QStringLiteral("654321"), kCartao, QStringLiteral("R$ 20,00")})
    EXPECT_TRUE(aviso.contains(numero)) << aviso.toStdString();
  EXPECT_TRUE(aviso.contains("foi desfeita no TrnCentre")) << aviso.toStdString();
  for (qsizetype i = 1; i < msgs().shown.size(); ++i)
    EXPECT_FALSE(msgs().shown[i].text.contains(kNsu)) << msgs().shown[i].text.toStdString();
  // Nothing left to settle, no reply lingering, the programme's rows gone, the books hold the new sale only.
  EXPECT_EQ(conta("select count(*) from autorizacoes_pendentes"), 0);
  EXPECT_EQ(conta("select count(*) from novartis_efetivado where nsu_adm = ?", {kNsu}), 0);
  EXPECT_EQ(conta("select count(*) from novartis_efetivado_itens where nsu_adm = ?", {kNsu}), 0);
  EXPECT_TRUE(QDir(sim.respostas()).entryList({"*.001"}, QDir::Files).isEmpty())
      << QDir(sim.respostas()).entryList(QDir::Files).join(' ').toStdString();
  EXPECT_EQ(conta("select count(*) from pedidos"), 1);
  EXPECT_EQ(conta("select count(*) from pedidos_itens"), 1);
  EXPECT_EQ(cupons.size(), 1);
  // And the sale after it settles nothing more.
  msgs().reset();
  frmvenVendasComanda* w2 = vendaEmDinheiro();
  msgs().answerAll();
  w2->Incluir();
  for (const auto& m : msgs().shown) EXPECT_NE(m.title, "Autorizações pendentes") << m.text.toStdString();
  EXPECT_EQ(pedidosDe(sim, "0420").size(), 1);
  EXPECT_EQ(conta("select count(*) from pedidos"), 2);
}

// An approval the slip records leaves no mark: the next sale sends no undo and says nothing.
TEST_P(PendenciasAutorizacao, UmaVendaDoProgramaGravadaNaoDeixaNadaParaAcertar) {
  testkit::SimuladorAutorizador sim("trncentre");
  clienteTrn(sim);
  sim.responde("0200/800300", vendaAprovada());
  sim.responde("0420/800300", desfazimentoAceito());
  const Novartis::JanelaTrn janela{kOperador, kCartao};
  ASSERT_TRUE(Novartis::TrnEnviaVenda(janela));
  Novartis::TrnLeVenda(janela);
  ASSERT_TRUE(Novartis::estado().blnTrnResultadoVenda) << Novartis::estado().strTrnMensagem.toStdString();
  EXPECT_EQ(conta("select count(*) from autorizacoes_pendentes where situacao = 'A' and nsu = ?", {kNsu}), 1);
  strNsuTrnCentre = kNsu;
  frmvenVendasComanda* w = vendaEmDinheiro();
  w->venda.wCon_Web = "8";  // as the programme's products leave the slip
  msgs().answerAll();
  w->Incluir();
  EXPECT_EQ(conta("select count(*) from pedidos"), 1);
  EXPECT_EQ(conta("select count(*) from autorizacoes_pendentes"), 0);
  for (const auto& m : msgs().shown) EXPECT_NE(m.title, "Autorizações pendentes") << m.text.toStdString();
  // The next sale, and a start of the program, find nothing to undo.
  frmvenVendasComanda* w2 = vendaEmDinheiro();
  msgs().answerAll();
  w2->Incluir();
  EXPECT_FALSE(convenio::AcertaPendencias(cnnBanco).houve);
  for (const auto& m : msgs().shown) EXPECT_NE(m.title, "Autorizações pendentes") << m.text.toStdString();
  EXPECT_TRUE(pedidosDe(sim, "0420").isEmpty());
  EXPECT_EQ(conta("select count(*) from pedidos"), 2);
}

// A COMUNIX sale approved inside the slip's recording, the program killed while the coupon of
// it prints: at the next sale the approval left in the client's reply folder is cancelled
// (0602 with its authorisation, card and amount) and told once; nothing of it is booked.
TEST_P(PendenciasAutorizacao, UmaVendaComunixAprovadaEMortaNoCupomECanceladaNaVendaSeguinte) {
  testkit::SimuladorAutorizador sim("comunix");
  clienteComunix(sim);
  sim.responde("0305", {comunixtest::respostaVenda("01")});
  sim.responde("9002", {"910201ATIVO"});
  sim.responde("0602", {comunixtest::registroComunix(160, {{1, "0603"}, {38, "0000009999"}, {154, "01"}})});
  const QString relato = matoEstacao(QStringLiteral("PendenciasTrabalhador.DISABLED_VendaComunixAteOCupom"), sim,
                                     QStringLiteral("CUPOM"), [](const QString&) {});
  ASSERT_TRUE(relato.contains("APROVADA")) << relato.toStdString();
  ASSERT_EQ(sim.pedidosRecebidos().size(), 1);
  EXPECT_EQ(conta("select count(*) from autorizacoes_pendentes where estacao = ? and autorizador = 'COMUNIX'", {kEstacao}), 1);
  EXPECT_EQ(conta("select count(*) from pedidos"), 0);
  ASSERT_EQ(QDir(sim.respostas()).entryList({"Venda*.ret"}, QDir::Files).size(), 1);

  frmvenVendasComanda* w = vendaEmDinheiro();
  msgs().answerAll();
  w->Incluir();
  ASSERT_TRUE(sim.aguardaPedidos(3));
  const QList<testkit::PedidoSimulado> recebidos = sim.pedidosRecebidos();
  EXPECT_EQ(recebidos[2].linhas.value(0), "0602LJ01CX2" "0000000000123456" "0000004711" "000000000250");
  ASSERT_FALSE(msgs().shown.isEmpty());
  EXPECT_EQ(msgs().shown[0].title, "Autorizações pendentes");
  const QString aviso = msgs().shown[0].text;
  for (const char* numero : {"4711", "0000000000123456", "R$ 2,50", "foi desfeita no COMUNIX"})
    EXPECT_TRUE(aviso.contains(QString::fromUtf8(numero))) << aviso.toStdString();
  EXPECT_EQ(conta("select count(*) from autorizacoes_pendentes"), 0);
  EXPECT_TRUE(QDir(sim.respostas()).entryList({"Venda*.ret"}, QDir::Files).isEmpty());
  // the books hold the new sale only
  EXPECT_EQ(conta("select count(*) from pedidos"), 1);
  EXPECT_EQ(conta("select count(*) from pedidos where pos_numero = 99"), 0);
  EXPECT_EQ(conta("select count(*) from pedidos_itens where prod_codigo = '7891234567895'"), 0);
}

// A Funcional confirmation (106) approved, the program killed right after its reply was read:
// at the next sale the confirmed authorisation is cancelled (52 with the confirmation's own
// numbers) and told once.
TEST_P(PendenciasAutorizacao, UmaConfirmacaoFuncionalAprovadaEMortaECanceladaNaVendaSeguinte) {
  testkit::SimuladorAutorizador sim("funcional");
  clienteFuncional(sim);
  const QString relato = matoEstacao(QStringLiteral("PendenciasTrabalhador.DISABLED_ConfirmacaoFuncional"), sim,
                                     QStringLiteral("APROVADA"), [](const QString&) {});
  ASSERT_EQ(sim.pedidosRecebidos().size(), 2);
  EXPECT_EQ(conta("select count(*) from autorizacoes_pendentes where autorizador = 'FUNCIONAL' and situacao = 'A' and "
                  "autorizacao = '90001' and nsu = '77'"),
            1);
  frmvenVendasComanda* w = vendaEmDinheiro();
  msgs().answerAll();
  w->Incluir();
  const auto avisos = [&] {
    QStringList t;
    for (const auto& m : msgs().shown) t << m.title + ": " + m.text;
    return t.join(" | ").toStdString();
  };
  ASSERT_TRUE(sim.aguardaPedidos(3)) << avisos();
  const QStringList cancela = sim.pedidosRecebidos()[2].linhas;
  for (const char* l : {"011-000 = 52", "025-000 = 90001", "027-000 = 77", "003-000 = 250", "098-000 = 6370001234567890"})
    EXPECT_TRUE(cancela.contains(QString::fromLatin1(l))) << l << " in " << cancela.join(" | ").toStdString();
  ASSERT_FALSE(msgs().shown.isEmpty());
  EXPECT_EQ(msgs().shown[0].title, "Autorizações pendentes");
  EXPECT_EQ(msgs().shown[0].text, "A aprovação da Funcional (autorização 90001, sequencial 77, cartão 6370001234567890, "
                                  "R$ 2,50) não foi gravada em nenhuma venda e foi desfeita na Funcional. Nada dela ficou "
                                  "valendo: para vender, autorize de novo.");
  EXPECT_EQ(conta("select count(*) from autorizacoes_pendentes"), 0);
  EXPECT_EQ(conta("select count(*) from pedidos"), 1);
}

// A Funcional pre-authorisation (105) approved and never confirmed, its sale given up: killed
// right after its reply was read, the next sale cancels it (52 with the pre-authorisation's
// numbers); a screen cleared cancels it at once. Either way it is told once and nothing is left.
TEST_P(PendenciasAutorizacao, UmaPreAutorizacaoFuncionalAprovadaESemVendaECancelada) {
  testkit::SimuladorAutorizador sim("funcional");
  clienteFuncional(sim);
  const auto cancelamentos = [&] { return cancelamentosFuncional(sim); };
  const auto desfeita = [&] { return acertos(); };
  const QString texto = QStringLiteral("A aprovação da Funcional (autorização 4711, sequencial 815, cartão 6370001234567890, "
                                       "R$ 2,50) não foi gravada em nenhuma venda e foi desfeita na Funcional. Nada dela "
                                       "ficou valendo: para vender, autorize de novo.");

  // Killed right after the pre-authorisation's reply was read.
  const QString relato = matoEstacao(QStringLiteral("PendenciasTrabalhador.DISABLED_PreAutorizacaoFuncional"), sim,
                                     QStringLiteral("APROVADA"), [](const QString&) {});
  ASSERT_EQ(sim.pedidosRecebidos().size(), 1);
  EXPECT_EQ(conta("select count(*) from autorizacoes_pendentes where autorizador = 'FUNCIONAL' and situacao = 'A' and "
                  "autorizacao = '4711' and nsu = '815'"),
            1);
  frmvenVendasComanda* w = vendaEmDinheiro();
  msgs().answerAll();
  w->Incluir();
  ASSERT_EQ(cancelamentos().size(), 1) << titulos().join(" | ").toStdString();
  for (const char* l : {"025-000 = 4711", "027-000 = 815", "098-000 = 6370001234567890"})
    EXPECT_TRUE(cancelamentos()[0].contains(QString::fromLatin1(l))) << l << " in " << cancelamentos()[0].toStdString();
  EXPECT_EQ(desfeita(), QStringList{texto});
  EXPECT_EQ(conta("select count(*) from autorizacoes_pendentes"), 0);
  EXPECT_EQ(conta("select count(*) from pedidos"), 1);

  // Pre-authorised from the sale's screen, then the screen cleared.
  msgs().reset();
  DigitaVendaEmDinheiro(w, "P1");
  preAutorizaFuncional(w);
  ASSERT_EQ(conta("select count(*) from autorizacoes_pendentes where situacao = 'A' and autorizacao = '4711'"), 1)
      << titulos().join(" | ").toStdString();
  EXPECT_EQ(cancelamentos().size(), 1);
  w->Limpar();
  EXPECT_EQ(cancelamentos().size(), 2) << titulos().join(" | ").toStdString();
  EXPECT_EQ(desfeita(), QStringList{texto});
  EXPECT_EQ(conta("select count(*) from autorizacoes_pendentes"), 0);
}

// A Funcional cancellation answered 00 whose mark's row the database does not let go (another
// station's lock past the waits; here a refusing trigger): the cancellation is told once, and
// neither the next start nor the next sale cancels it again nor warns of it.
TEST_P(PendenciasAutorizacao, UmCancelamentoFuncionalAceitoSemPoderApagarAMarcaNaoSeRepete) {
  testkit::SimuladorAutorizador sim("funcional");
  clienteFuncional(sim);
  matoEstacao(QStringLiteral("PendenciasTrabalhador.DISABLED_ConfirmacaoFuncional"), sim, QStringLiteral("APROVADA"),
              [](const QString&) {});
  ASSERT_EQ(conta("select count(*) from autorizacoes_pendentes"), 1);
  const bool pg = fresh->engine() == db::Engine::PostgreSQL;
  if (pg) {
    exec("create function recusa_baixa() returns trigger as $$ begin raise exception 'tabela travada'; end $$ language plpgsql");
    exec("create trigger recusa_baixa before delete on autorizacoes_pendentes for each row execute function recusa_baixa()");
  } else {
    exec("create trigger recusa_baixa before delete on autorizacoes_pendentes begin select raise(abort, 'tabela travada'); end");
  }
  // The program's start settles it: cancelled, told, the row still there.
  msgs().answerAll();
  vendas::TransacaoVenda::AcertaAutorizacoes(cnnBanco);
  ASSERT_EQ(sim.pedidosRecebidos().size(), 3);
  QStringList avisos;
  for (const auto& m : msgs().shown)
    if (m.title == "Autorizações pendentes") avisos << m.text;
  ASSERT_EQ(avisos.size(), 1);
  EXPECT_TRUE(avisos[0].contains("foi desfeita na Funcional")) << avisos[0].toStdString();
  EXPECT_EQ(conta("select count(*) from autorizacoes_pendentes"), 1);
  exec(pg ? "drop trigger recusa_baixa on autorizacoes_pendentes" : "drop trigger recusa_baixa");
  // The next start and the next sale: no second cancellation, no warning, the row gone.
  msgs().reset();
  msgs().answerAll();
  vendas::TransacaoVenda::AcertaAutorizacoes(cnnBanco);
  EXPECT_EQ(conta("select count(*) from autorizacoes_pendentes"), 0);
  frmvenVendasComanda* w = vendaEmDinheiro();
  msgs().answerAll();
  w->Incluir();
  EXPECT_EQ(sim.pedidosRecebidos().size(), 3);
  for (const auto& m : msgs().shown) EXPECT_NE(m.title, "Autorizações pendentes") << m.text.toStdString();
  EXPECT_EQ(conta("select count(*) from pedidos"), 1);
}

// The laboratory programme's benefit voucher granted, the program killed once the client's
// yes was written and before the station read it: the next sale undoes it (0420 under the NSU
// of its reply, which the mark names) and tells it once.
TEST_P(PendenciasAutorizacao, UmValeDoProgramaConcedidoEMortoAntesDaGravacaoEDesfeito) {
  testkit::SimuladorAutorizador sim("trncentre");
  clienteTrn(sim);
  sim.responde("0200/900300", {"000-000 = 0210", "011-000 = 900300", "001-000 = {seq}", "009-000 = 00",
                               "012-000 = 000000004321", "007-000 = 12345678901234", "013-000 = 654321",
                               "014-000 = ABCDEFGHIJ"});
  sim.responde("0420/800300", desfazimentoAceito());
  matoEstacao(QStringLiteral("PendenciasTrabalhador.DISABLED_ValeAteAResposta"), sim, QStringLiteral("RESPONDIDO"),
              [](const QString&) {});
  ASSERT_EQ(pedidosDe(sim, "0200").size(), 1);
  EXPECT_EQ(conta("select count(*) from novartis_beneficio"), 0);
  EXPECT_EQ(conta("select count(*) from autorizacoes_pendentes where autorizador = 'TRNCENTRE'"), 1);
  frmvenVendasComanda* w = vendaEmDinheiro();
  msgs().answerAll();
  w->Incluir();
  ASSERT_TRUE(sim.aguardaPedidos(2)) << titulos().join(" | ").toStdString();
  const QStringList desfeitos = pedidosDe(sim, "0420");
  ASSERT_EQ(desfeitos.size(), 1);
  EXPECT_TRUE(desfeitos[0].contains("012-000 = 000000004321")) << desfeitos[0].toStdString();
  QStringList avisos;
  for (const auto& m : msgs().shown)
    if (m.title == "Autorizações pendentes") avisos << m.text;
  ASSERT_EQ(avisos.size(), 1) << titulos().join(" | ").toStdString();
  for (const QString& numero : {QStringLiteral("NSU 000000004321"), kCartao, QStringLiteral("R$ 12,34"),
                                QStringLiteral("foi desfeita no TrnCentre")})
    EXPECT_TRUE(avisos[0].contains(numero)) << avisos[0].toStdString();
  EXPECT_EQ(conta("select count(*) from autorizacoes_pendentes"), 0);
  EXPECT_EQ(conta("select count(*) from pedidos"), 1);
}

// The government programme's confirmation taken by its client, the program killed right after:
// at the next sale the authorisation is reversed (its products and the stored login) and told.
TEST_P(PendenciasAutorizacao, UmaConfirmacaoDoProgramaDoGovernoMortaEEstornadaNaVendaSeguinte) {
  testkit::SimuladorAutorizador sim("fpopular");
  ASSERT_TRUE(sim.iniciado());
  cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (2, '1', 'GERAL', '1234567890')");
  cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (2, '2', 'GERAL', ?)",
                   {crypto::Cifra("s3nha", crypto::ChaveDeTexto(strChaveCripto))});
  parametro(6, "129", "12345678000199");
  const QString datasus = QStringLiteral("123.456.789.012.345");
  sim.responde("05", {QStringLiteral("0100A").leftJustified(305, ' ') + datasus});
  sim.responde("06", {QStringLiteral("0100E").leftJustified(305, ' ') + datasus});
  const QString relato = matoEstacao(QStringLiteral("PendenciasTrabalhador.DISABLED_ConfirmacaoDoProgramaDoGoverno"), sim,
                                     QStringLiteral("APROVADA"), [](const QString&) {});
  ASSERT_EQ(sim.pedidosRecebidos().size(), 1);
  EXPECT_EQ(conta("select count(*) from autorizacoes_pendentes where autorizador = 'FPOPULAR' and situacao = 'A'"), 1);
  EXPECT_EQ(conta("select count(*) from spool_farmaciapopularestorno where datasus = ?", {datasus}), 1);
  frmvenVendasComanda* w = vendaEmDinheiro();
  msgs().answerAll();
  w->Incluir();
  ASSERT_TRUE(sim.aguardaPedidos(2));
  const QStringList estorno = sim.pedidosRecebidos()[1].linhas;
  EXPECT_EQ(estorno.value(2), "0612345678000199" + datasus) << estorno.join(" | ").toStdString();
  EXPECT_EQ(estorno.value(3), "07" "0000000000055" "00100") << estorno.join(" | ").toStdString();
  ASSERT_FALSE(msgs().shown.isEmpty());
  EXPECT_EQ(msgs().shown[0].title, "Autorizações pendentes");
  EXPECT_EQ(msgs().shown[0].text, "A aprovação do DataSus (Farmácia Popular, autorização " + datasus +
                                      ", R$ 12,00) não foi gravada em nenhuma venda e foi desfeita no DataSus. Nada "
                                      "dela ficou valendo: para vender, autorize de novo.");
  EXPECT_EQ(conta("select count(*) from autorizacoes_pendentes"), 0);
  EXPECT_EQ(conta("select count(*) from spool_farmaciapopularestorno"), 0);
  EXPECT_EQ(conta("select count(*) from pedidos"), 1);
}

// The programme's sale recorded through the slip: a second programme authorisation is refused
// before the programme's window, the order holds the one authorisation in its compact form, the
// confirmation's mark goes with the commit, and neither the next sale nor a start of the
// program reverses anything.
TEST_P(PendenciasAutorizacao, UmaVendaDoProgramaDoGovernoGravadaGuardaAAutorizacaoNoPedido) {
  testkit::SimuladorAutorizador sim("fpopular");
  clienteFPopular(sim);
  frmvenVendasComanda* w = abre();
  digitaVendaDoPrograma(w);
  ASSERT_EQ(w->venda.Linhas(), 1);
  EXPECT_EQ(conta("select count(*) from autorizacoes_pendentes where autorizador = 'FPOPULAR' and situacao = 'A' and "
                  "autorizacao = ?",
                  {kDataSusFP}),
            1);
  // A second programme authorisation in the same sale is refused before the programme's window:
  // the order holds one.
  const qsizetype pedidos = sim.pedidosRecebidos().size();
  msgs().answerAll();
  w->Image1_Click();
  ASSERT_FALSE(msgs().shown.isEmpty());
  EXPECT_EQ(msgs().shown.last().text, "Esta venda já tem a autorização " + kCompactaFP +
                                          " do Farmácia Popular. Grave esta venda antes de outra autorização do programa.");
  EXPECT_EQ(sim.pedidosRecebidos().size(), pedidos);
  EXPECT_EQ(w->venda.strAutorizacaoFP, kCompactaFP);
  msgs().reset();
  msgs().answerAll();
  w->Incluir();
  ASSERT_EQ(conta("select count(*) from pedidos"), 1) << titulos().join(" | ").toStdString();
  EXPECT_EQ(valor("select ped_autorizacao from pedidos").toString(), kCompactaFP);
  EXPECT_EQ(Currency::parse(valor("select ped_total from pedidos").toString().replace('.', ',')), Cc("2"));
  EXPECT_EQ(conta("select count(*) from pedidos_itens where prod_codigo = ?", {kProdutoFP}), 1);
  EXPECT_EQ(conta("select count(*) from autorizacoes_pendentes"), 0);
  EXPECT_EQ(conta("select count(*) from spool_farmaciapopularestorno where datasus = ?", {kDataSusFP}), 1);
  EXPECT_TRUE(w->venda.strAutorizacaoFP.isEmpty());
  // A cash sale after it stores no programme authorisation and reverses nothing.
  DigitaVendaEmDinheiro(w, "P1");
  msgs().reset();
  msgs().answerAll();
  w->Incluir();
  EXPECT_EQ(conta("select count(*) from pedidos"), 2) << titulos().join(" | ").toStdString();
  EXPECT_EQ(conta("select count(*) from pedidos where ped_autorizacao is not null and ped_autorizacao <> ''"), 1);
  EXPECT_FALSE(convenio::AcertaPendencias(cnnBanco).houve);
  for (const auto& m : msgs().shown) EXPECT_NE(m.title, "Autorizações pendentes") << m.text.toStdString();
  EXPECT_TRUE(pedidosFP(sim, "06").isEmpty());
  EXPECT_EQ(cupons.size(), 2);
}

// The programme's sale whose coupon is refused after the confirmation: the recording rolls back,
// the authorisation is reversed at once with its medicine (the reversal given the sale's compact
// form finds the rows of its 19 characters) and told once; no mark is left, so the next sale
// reverses nothing again; the same screen cannot record the programme's items again.
TEST_P(PendenciasAutorizacao, UmaVendaDoProgramaDoGovernoQueFalhaNoCupomEstornaUmaVez) {
  testkit::SimuladorAutorizador sim("fpopular");
  clienteFPopular(sim);
  sim.responde("06", {QStringLiteral("0100E").leftJustified(305, ' ') + kDataSusFP});
  frmvenVendasComanda* w = abre();
  digitaVendaDoPrograma(w);
  cupomRecusado = true;
  msgs().answerAll();
  w->Incluir();
  const QString avisos = titulos().join(" | ");
  EXPECT_EQ(conta("select count(*) from pedidos"), 0);
  EXPECT_EQ(cupons.size(), 1);
  const QStringList estornos = pedidosFP(sim, "06");
  ASSERT_EQ(estornos.size(), 1) << avisos.toStdString();
  EXPECT_EQ(estornos[0], "011234567890|02s3nha|0612345678000199" + kDataSusFP + "|07" + kProdutoFP + "00100");
  // One message, the reversal told in it under its own title.
  ASSERT_EQ(msgs().shown.size(), 1) << avisos.toStdString();
  EXPECT_TRUE(msgs().shown[0].text.startsWith("Não foi possível incluir o pedido.")) << avisos.toStdString();
  EXPECT_TRUE(msgs().shown[0].text.contains("\n\rFarmácia Popular\n\rA aprovação do DataSus (Farmácia Popular, autorização " +
                                            kDataSusFP + ", R$ 12,00, pedido "))
      << avisos.toStdString();
  EXPECT_TRUE(msgs().shown[0].text.contains(") não foi gravada em nenhuma venda e foi desfeita no DataSus. Nada dela ficou "
                                            "valendo: para vender, autorize de novo."))
      << avisos.toStdString();
  EXPECT_EQ(conta("select count(*) from autorizacoes_pendentes"), 0);
  EXPECT_EQ(conta("select count(*) from spool_farmaciapopularestorno"), 0);
  EXPECT_TRUE(w->venda.strAutorizacaoFP.isEmpty());
  // Included again as it stands: refused, nothing sent.
  cupomRecusado = false;
  msgs().reset();
  msgs().answerAll();
  w->Incluir();
  ASSERT_FALSE(msgs().shown.isEmpty());
  EXPECT_EQ(msgs().shown[0].text, "A autorização da Farmácia Popular desta venda foi desfeita. Limpe a venda e faça a "
                                  "autorização de novo.");
  EXPECT_EQ(conta("select count(*) from pedidos"), 0);
  // The screen cleared, the next sale records and settles nothing.
  w->Limpar();
  DigitaVendaEmDinheiro(w, "P1");
  msgs().reset();
  msgs().answerAll();
  w->Incluir();
  EXPECT_EQ(conta("select count(*) from pedidos"), 1);
  EXPECT_EQ(conta("select count(*) from pedidos where ped_autorizacao is not null and ped_autorizacao <> ''"), 0);
  for (const auto& m : msgs().shown) EXPECT_NE(m.title, "Autorizações pendentes") << m.text.toStdString();
  EXPECT_FALSE(convenio::AcertaPendencias(cnnBanco).houve);
  EXPECT_EQ(pedidosFP(sim, "06").size(), 1);
}

// The same failure with a reversal the programme refuses: the cashier is told the authorisation
// may stand, its mark stays for the next start of a sale, which reverses it (once) and says so.
TEST_P(PendenciasAutorizacao, UmEstornoRecusadoNaFalhaFicaParaAVendaSeguinte) {
  testkit::SimuladorAutorizador sim("fpopular");
  clienteFPopular(sim);
  sim.responde("06", {QStringLiteral("0102E").leftJustified(305, ' ') + kDataSusFP});
  frmvenVendasComanda* w = abre();
  digitaVendaDoPrograma(w);
  cupomRecusado = true;
  msgs().answerAll();
  w->Incluir();
  const QString avisos = titulos().join(" | ");
  ASSERT_EQ(pedidosFP(sim, "06").size(), 1) << avisos.toStdString();
  EXPECT_TRUE(avisos.contains("Estorno não efetuado. Nenhum medicamento estornado.\n\rA aprovação do DataSus (Farmácia "
                              "Popular, autorização " + kDataSusFP + ", R$ 12,00, pedido "))
      << avisos.toStdString();
  EXPECT_TRUE(avisos.contains(") pode continuar valendo no DataSus (o estorno foi recusado: "))
      << avisos.toStdString();
  EXPECT_EQ(conta("select count(*) from autorizacoes_pendentes where autorizacao = ? and situacao = 'A'", {kDataSusFP}), 1);
  EXPECT_EQ(conta("select count(*) from spool_farmaciapopularestorno where datasus = ?", {kDataSusFP}), 1);
  // The next sale of the station: the reversal once more, now cancelled, and told.
  cupomRecusado = false;
  sim.responde("06", {QStringLiteral("0100E").leftJustified(305, ' ') + kDataSusFP});
  w->Limpar();
  DigitaVendaEmDinheiro(w, "P1");
  msgs().reset();
  msgs().answerAll();
  w->Incluir();
  ASSERT_EQ(pedidosFP(sim, "06").size(), 2);
  EXPECT_EQ(pedidosFP(sim, "06")[1], "011234567890|02s3nha|0612345678000199" + kDataSusFP + "|07" + kProdutoFP + "00100");
  ASSERT_FALSE(msgs().shown.isEmpty());
  EXPECT_EQ(msgs().shown[0].title, "Autorizações pendentes");
  EXPECT_TRUE(msgs().shown[0].text.contains("autorização " + kDataSusFP)) << msgs().shown[0].text.toStdString();
  EXPECT_TRUE(msgs().shown[0].text.contains("foi desfeita no DataSus")) << msgs().shown[0].text.toStdString();
  EXPECT_EQ(conta("select count(*) from autorizacoes_pendentes"), 0);
  EXPECT_EQ(conta("select count(*) from spool_farmaciapopularestorno"), 0);
  EXPECT_EQ(conta("select count(*) from pedidos"), 1);
  EXPECT_FALSE(convenio::AcertaPendencias(cnnBanco).houve);
  EXPECT_EQ(pedidosFP(sim, "06").size(), 2);
}

// The programme's sale cleared from the screen unrecorded: its authorisation is reversed at
// once and told, not left for a later sale; the next sale records nothing of it.
TEST_P(PendenciasAutorizacao, UmaVendaDoProgramaDoGovernoLimpaDaTelaEEstornadaNaHora) {
  testkit::SimuladorAutorizador sim("fpopular");
  clienteFPopular(sim);
  sim.responde("06", {QStringLiteral("0100E").leftJustified(305, ' ') + kDataSusFP});
  frmvenVendasComanda* w = abre();
  digitaVendaDoPrograma(w);
  msgs().answerAll();
  w->Limpar();
  ASSERT_EQ(pedidosFP(sim, "06").size(), 1) << titulos().join(" | ").toStdString();
  ASSERT_FALSE(msgs().shown.isEmpty());
  EXPECT_EQ(msgs().shown.last().title, "Autorizações pendentes");
  EXPECT_TRUE(msgs().shown.last().text.contains("autorização " + kDataSusFP)) << msgs().shown.last().text.toStdString();
  EXPECT_EQ(conta("select count(*) from autorizacoes_pendentes"), 0);
  EXPECT_EQ(conta("select count(*) from spool_farmaciapopularestorno"), 0);
  DigitaVendaEmDinheiro(w, "P1");
  msgs().reset();
  msgs().answerAll();
  w->Incluir();
  EXPECT_EQ(pedidosFP(sim, "06").size(), 1);
  for (const auto& m : msgs().shown) EXPECT_NE(m.title, "Autorizações pendentes") << m.text.toStdString();
  EXPECT_EQ(conta("select count(*) from pedidos"), 1);
  EXPECT_EQ(conta("select count(*) from pedidos where ped_autorizacao is not null and ped_autorizacao <> ''"), 0);
}

// The laboratory programme's approval of a sale given up unrecorded, its screen cleared or its
// window closed: undone at once (0420 under its NSU) and told, its programme rows gone; the
// same screen's next programme sale records its own approval, and its commit takes no other
// approval away.
TEST_P(PendenciasAutorizacao, UmaAprovacaoDoProgramaDeUmaVendaDesistidaEDesfeitaNaHora) {
  testkit::SimuladorAutorizador sim("trncentre");
  clienteTrn(sim);
  sim.responde("0200/800300", vendaAprovada());
  sim.responde("0420/800300", desfazimentoAceito());
  const Novartis::JanelaTrn janela{kOperador, kCartao};
  const auto aprova = [&] {
    Novartis::estado().varTrnNsuAdm = kNsu;
    ASSERT_TRUE(Novartis::TrnEnviaVenda(janela));
    Novartis::TrnLeVenda(janela);
    ASSERT_TRUE(Novartis::estado().blnTrnResultadoVenda) << Novartis::estado().strTrnMensagem.toStdString();
    strNsuTrnCentre = kNsu;
  };
  const auto desfeita = [&](qsizetype desfazimentos) {
    EXPECT_EQ(pedidosDe(sim, "0420").size(), desfazimentos) << titulos().join(" | ").toStdString();
    ASSERT_FALSE(msgs().shown.isEmpty());
    EXPECT_EQ(msgs().shown.last().title, "Autorizações pendentes");
    EXPECT_TRUE(msgs().shown.last().text.contains("NSU " + kNsu)) << msgs().shown.last().text.toStdString();
    EXPECT_TRUE(msgs().shown.last().text.contains("foi desfeita no TrnCentre")) << msgs().shown.last().text.toStdString();
    EXPECT_EQ(conta("select count(*) from autorizacoes_pendentes"), 0);
    EXPECT_EQ(conta("select count(*) from novartis_efetivado where nsu_adm = ?", {kNsu}), 0);
  };
  frmvenVendasComanda* w = vendaEmDinheiro();
  aprova();
  msgs().answerAll();
  w->Limpar();
  desfeita(1);
  // The next sale of the screen, with an approval of its own, records it.
  DigitaVendaEmDinheiro(w, "P1");
  aprova();
  w->venda.wCon_Web = "8";
  msgs().reset();
  msgs().answerAll();
  w->Incluir();
  EXPECT_EQ(conta("select count(*) from pedidos"), 1) << titulos().join(" | ").toStdString();
  EXPECT_EQ(conta("select count(*) from autorizacoes_pendentes"), 0);
  EXPECT_EQ(pedidosDe(sim, "0420").size(), 1);
  // A sale whose window is closed.
  w = vendaEmDinheiro();
  aprova();
  msgs().answerAll();
  EXPECT_TRUE(w->close());
  desfeita(2);
  EXPECT_EQ(conta("select count(*) from pedidos"), 1);
}

// The programme's sale whose recording fails with its programme row unreadable (gone since
// the approval): its undo still goes out, 0420 under the NSU with the operator its mark was
// written with, and the approval leaves nothing to settle.
TEST_P(PendenciasAutorizacao, UmDesfazimentoDoProgramaSemALinhaDaVendaAindaEnviaO0420) {
  testkit::SimuladorAutorizador sim("trncentre");
  clienteTrn(sim);
  sim.responde("0200/800300", vendaAprovada());
  sim.responde("0420/800300", desfazimentoAceito());
  frmvenVendasComanda* w = vendaEmDinheiro();
  const Novartis::JanelaTrn janela{kOperador, kCartao};
  ASSERT_TRUE(Novartis::TrnEnviaVenda(janela));
  Novartis::TrnLeVenda(janela);
  ASSERT_TRUE(Novartis::estado().blnTrnResultadoVenda) << Novartis::estado().strTrnMensagem.toStdString();
  strNsuTrnCentre = kNsu;
  exec("delete from novartis_efetivado_itens");
  exec("delete from novartis_efetivado");
  w->venda.wCon_Web = "8";
  cupomRecusado = true;
  msgs().answerAll();
  w->Incluir();
  const QStringList desfazimentos = pedidosDe(sim, "0420");
  ASSERT_EQ(desfazimentos.size(), 1) << titulos().join(" | ").toStdString();
  EXPECT_TRUE(desfazimentos[0].contains(kOperador)) << desfazimentos[0].toStdString();
  EXPECT_TRUE(desfazimentos[0].contains(kNsu)) << desfazimentos[0].toStdString();
  EXPECT_EQ(conta("select count(*) from pedidos"), 0);
  EXPECT_EQ(conta("select count(*) from autorizacoes_pendentes"), 0);
  EXPECT_FALSE(convenio::AcertaPendencias(cnnBanco).houve);
}

// Two approvals held by one sale at once: the laboratory programme's, given before the sale
// took the COMUNIX card, and the COMUNIX sale's, approved inside the recording. The sale records
// the COMUNIX one; the programme's, which it does not record, is undone at once after the commit
// (0420) and told, not kept for a later sale's commit to drop.
TEST_P(PendenciasAutorizacao, DuasAprovacoesNaMesmaVendaAGravadaBaixaEAOutraEDesfeitaNaHora) {
  testkit::SimuladorAutorizador trn("trncentre");
  clienteTrn(trn);
  trn.responde("0200/800300", vendaAprovada());
  trn.responde("0420/800300", desfazimentoAceito());
  testkit::SimuladorAutorizador cx("comunix");
  clienteComunix(cx);
  cx.responde("0305", {comunixtest::respostaVenda("01")});
  comunix::estado() = {};
  ASSERT_TRUE(comunix::LeConfiguracao());
  comunix::estado().varCartaoComunix = "0000000000123456";
  comunix::estado().intTipoVendaComunix = 2;
  intConvenioComunix = 542;  // no balance check
  frmvenVendasComanda* w = vendaEmDinheiro(QStringLiteral("7891234567895"));
  const Novartis::JanelaTrn janela{kOperador, kCartao};
  ASSERT_TRUE(Novartis::TrnEnviaVenda(janela));
  Novartis::TrnLeVenda(janela);
  ASSERT_TRUE(Novartis::estado().blnTrnResultadoVenda) << Novartis::estado().strTrnMensagem.toStdString();
  w->venda.wCon_Web = "99";
  w->venda.lngPosConvenio = 99;
  msgs().answerAll();
  w->Incluir();
  ASSERT_EQ(conta("select count(*) from pedidos where pos_numero = 99"), 1) << titulos().join(" | ").toStdString();
  EXPECT_EQ(pedidosDe(trn, "0420").size(), 1) << titulos().join(" | ").toStdString();
  QStringList pendentes;
  for (const auto& m : msgs().shown)
    if (m.title == "Autorizações pendentes") pendentes << m.text;
  ASSERT_EQ(pendentes.size(), 1) << titulos().join(" | ").toStdString();
  EXPECT_TRUE(pendentes[0].contains("NSU " + kNsu)) << pendentes[0].toStdString();
  EXPECT_TRUE(pendentes[0].contains("foi desfeita no TrnCentre")) << pendentes[0].toStdString();
  EXPECT_EQ(conta("select count(*) from autorizacoes_pendentes"), 0);
  EXPECT_FALSE(convenio::AcertaPendencias(cnnBanco).houve);
}

// Two Funcional pre-authorisations (105) in one sale, the second confirmed (106) and the sale
// recorded: the commit takes away only the confirmation's own mark; the first
// pre-authorisation, which the sale does not record, is cancelled at once under its own
// numbers (52) and told, not dropped with the commit.
TEST_P(PendenciasAutorizacao, DuasPreAutorizacoesFuncionalNaMesmaVendaAPrimeiraEDesfeitaComoSua) {
  testkit::SimuladorAutorizador sim("funcional");
  clienteFuncional(sim);
  frmvenVendasComanda* w = vendaEmDinheiro();
  preAutorizaFuncional(w);
  sim.responde("105", OutraPreAutorizacao());
  w->cmdPreAutoriza_Click();
  ASSERT_EQ(conta("select count(*) from autorizacoes_pendentes where situacao = 'A' and autorizacao in ('4711', '4712')"), 2)
      << titulos().join(" | ").toStdString();
  ASSERT_TRUE(funcional::FuncionalConfirmaVenda("00", *w)) << titulos().join(" | ").toStdString();
  w->PreAutorizada(true, false);
  w->RecebeAutorizacao(90001, "77");
  msgs().reset();
  msgs().answerAll();
  w->Incluir();
  ASSERT_EQ(conta("select count(*) from pedidos where ped_autorizacao = '90001'"), 1) << titulos().join(" | ").toStdString();
  const QStringList cancelamentos = cancelamentosFuncional(sim);
  ASSERT_EQ(cancelamentos.size(), 1) << titulos().join(" | ").toStdString();
  for (const char* l : {"025-000 = 4711", "027-000 = 815"})
    EXPECT_TRUE(cancelamentos[0].contains(QString::fromLatin1(l))) << l << " in " << cancelamentos[0].toStdString();
  const QStringList pendentes = acertos();
  ASSERT_EQ(pendentes.size(), 1) << titulos().join(" | ").toStdString();
  EXPECT_TRUE(pendentes[0].contains("autorização 4711, sequencial 815")) << pendentes[0].toStdString();
  EXPECT_TRUE(pendentes[0].contains("foi desfeita na Funcional")) << pendentes[0].toStdString();
  EXPECT_EQ(conta("select count(*) from autorizacoes_pendentes"), 0);
}

// Two sales open at once, each in its own window, with an approval of the same authoriser:
// the one recorded takes away only its own mark; the other's stays held by its sale, untouched
// by the commit, and is cancelled with its own numbers when that sale's screen is cleared.
TEST_P(PendenciasAutorizacao, UmaVendaGravadaNaoLevaAMarcaDeOutraVendaDoMesmoAutorizador) {
  testkit::SimuladorAutorizador sim("funcional");
  clienteFuncional(sim);
  frmvenVendasComanda* primeira = vendaEmDinheiro();
  preAutorizaFuncional(primeira);
  ASSERT_EQ(conta("select count(*) from autorizacoes_pendentes where situacao = 'A' and autorizacao = '4711'"), 1)
      << titulos().join(" | ").toStdString();
  // The second window's sale, pre-authorised and confirmed under its own numbers, recorded.
  frmvenVendasComanda* segunda = vendaEmDinheiro();
  sim.responde("105", OutraPreAutorizacao());
  preAutorizaFuncional(segunda);
  ASSERT_TRUE(funcional::FuncionalConfirmaVenda("00", *segunda)) << titulos().join(" | ").toStdString();
  segunda->PreAutorizada(true, false);
  segunda->RecebeAutorizacao(90001, "77");
  msgs().reset();
  msgs().answerAll();
  segunda->Incluir();
  ASSERT_EQ(conta("select count(*) from pedidos where ped_autorizacao = '90001'"), 1) << titulos().join(" | ").toStdString();
  EXPECT_TRUE(acertos().isEmpty()) << acertos().join(" | ").toStdString();
  EXPECT_TRUE(cancelamentosFuncional(sim).isEmpty());
  EXPECT_EQ(conta("select count(*) from autorizacoes_pendentes where situacao = 'A' and autorizacao = '4711' and nsu = '815'"),
            1);
  EXPECT_EQ(conta("select count(*) from autorizacoes_pendentes"), 1);
  // The first sale's screen cleared: its own pre-authorisation is cancelled and told.
  msgs().reset();
  msgs().answerAll();
  primeira->Limpar();
  const QStringList cancelamentos = cancelamentosFuncional(sim);
  ASSERT_EQ(cancelamentos.size(), 1) << titulos().join(" | ").toStdString();
  EXPECT_TRUE(cancelamentos[0].contains("025-000 = 4711")) << cancelamentos[0].toStdString();
  EXPECT_EQ(acertos().size(), 1);
  EXPECT_EQ(conta("select count(*) from autorizacoes_pendentes"), 0);
}

// The COMUNIX sale approved inside the recording whose coupon is refused: its cancellation
// (0602) is refused too and named with the approval's number; the mark keeps that number, so
// the program's next start sends the cancellation under it again and tells it done.
TEST_P(PendenciasAutorizacao, UmCancelamentoComunixRecusadoNaFalhaEFeitoNaPartidaSeguintePeloNumero) {
  testkit::SimuladorAutorizador sim("comunix");
  clienteComunix(sim);
  sim.responde("0305", {comunixtest::respostaVenda("01")});
  sim.responde("9002", {"910201ATIVO"});
  sim.responde("0602", {comunixtest::registroComunix(160, {{1, "0603"}, {38, "0000000000"}, {154, "00"}})});
  comunix::estado() = {};
  ASSERT_TRUE(comunix::LeConfiguracao());
  comunix::estado().varCartaoComunix = "0000000000123456";
  comunix::estado().intTipoVendaComunix = 2;
  intConvenioComunix = 542;  // no balance check
  frmvenVendasComanda* w = vendaEmDinheiro(QStringLiteral("7891234567895"));
  w->venda.wCon_Web = "99";
  w->venda.lngPosConvenio = 99;
  cupomRecusado = true;
  msgs().answerAll();
  w->Incluir();
  const QString avisos = titulos().join(" | ");
  EXPECT_TRUE(avisos.contains("Não foi possível realizar o cancelamento no Comunix\n\rA aprovação do COMUNIX (autorização "))
      << avisos.toStdString();
  EXPECT_TRUE(avisos.contains("4711")) << avisos.toStdString();
  EXPECT_EQ(conta("select count(*) from pedidos"), 0);
  EXPECT_EQ(conta("select count(*) from autorizacoes_pendentes where autorizador = 'COMUNIX' and situacao = 'A' and "
                  "autorizacao like '%4711'"),
            1)
      << avisos.toStdString();
  // The program started again: the cancellation goes out under the approval's number.
  sim.responde("0602", {comunixtest::registroComunix(160, {{1, "0603"}, {38, "0000009999"}, {154, "01"}})});
  comunix::estado() = {};
  msgs().reset();
  msgs().answerAll();
  Vendas::Programa().acertaInterrupcoes();
  QStringList cancelamentos;
  for (const testkit::PedidoSimulado& p : sim.pedidosRecebidos())
    if (p.linhas.value(0).startsWith("0602")) cancelamentos << p.linhas.value(0);
  ASSERT_EQ(cancelamentos.size(), 2);
  EXPECT_EQ(cancelamentos[1], "0602LJ01CX2" "0000000000123456" "0000004711" "000000000250");
  ASSERT_FALSE(msgs().shown.isEmpty());
  EXPECT_EQ(msgs().shown.last().title, "Autorizações pendentes");
  EXPECT_TRUE(msgs().shown.last().text.contains("4711")) << msgs().shown.last().text.toStdString();
  EXPECT_TRUE(msgs().shown.last().text.contains("foi desfeita no COMUNIX")) << msgs().shown.last().text.toStdString();
  EXPECT_EQ(conta("select count(*) from autorizacoes_pendentes"), 0);
}

// An authoriser of the table of words: its client, the undo its client answers, and the open
// slip sale that holds its approval.
struct AutorizadorDaTabela {
  QString nome;  // as the words name it
  const char* modo;
  std::function<void(testkit::SimuladorAutorizador&)> cliente;
  std::function<void(testkit::SimuladorAutorizador&, bool aceita)> desfazimento;
  std::function<frmvenVendasComanda*()> venda;
  QStringList fatos;  // what every message of it names
};

// The cases, and how every authoriser words each once its facts, its reason and its name are
// set aside.
const QString kDesfeitaNaVenda = QStringLiteral("desfeita na venda");
const QString kRecusadaNaVenda = QStringLiteral("recusada na venda");
const QString kPendenteNaPartida = QStringLiteral("pendente na partida");
const QString kDitaDesfeita =
    QStringLiteral("A aprovação <> não foi gravada em nenhuma venda e foi desfeita <>. Nada dela ficou valendo: para vender, "
                   "autorize de novo.");
const QString kDitaPendente =
    QStringLiteral("A aprovação <> pode continuar valendo <> (<motivo>). Cancele-a <> antes de autorizar esta venda de novo.");

class PalavrasDosAutorizadores : public PendenciasAutorizacao {
 protected:
  // The one sentence of the approval among the messages shown, checked for its facts (and the
  // sale's order in the sale's failure), with those, the reason and the name set aside.
  QString frase(const AutorizadorDaTabela& a, const QString& caso, bool daVenda) {
    QStringList achadas;
    static const QRegularExpression re(QStringLiteral("A aprovação .*?(autorize de novo\\.|autorizar esta venda de novo\\.)"));
    for (const auto& m : msgs().shown)
      for (auto it = re.globalMatch(m.text); it.hasNext();) achadas << it.next().captured(0);
    const std::string onde = (a.nome + " " + caso + ": " + titulos().join(" | ")).toStdString();
    EXPECT_EQ(achadas.size(), 1) << onde;
    if (achadas.size() != 1) return {};
    QString t = achadas[0];
    for (const QString& f : a.fatos) EXPECT_TRUE(t.contains(f)) << f.toStdString() << " in " << onde;
    if (daVenda) {
      EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("pedido \\d+")))) << onde;
    }
    t.replace(QRegularExpression(QStringLiteral("^A aprovação (do|da) \\S+ \\([^)]*\\)")), QStringLiteral("A aprovação <>"));
    t.replace(QRegularExpression(QStringLiteral("valendo (no|na) \\S+ \\(.*\\)\\. Cancele-a")),
              QStringLiteral("valendo <> (<motivo>). Cancele-a"));
    t.replace(QRegularExpression(QStringLiteral("\\b(no|na|com o|com a) ") + QRegularExpression::escape(a.nome) +
                                 QStringLiteral("\\b")),
              QStringLiteral("<>"));
    return t;
  }
  // Each authoriser's approval of a slip sale whose coupon the printer refuses: undone in the
  // sale's failure (when `desfeita`); its undo refused in the failure; the program started again
  // with the undo still refused. Each case told once, with its facts, worded as every other
  // authoriser words it.
  void confere(const AutorizadorDaTabela& a, bool desfeita) {
    SCOPED_TRACE(a.nome.toStdString());
    testkit::SimuladorAutorizador sim(a.modo);
    a.cliente(sim);
    if (HasFatalFailure()) return;
    const auto inclui = [&] {
      frmvenVendasComanda* w = a.venda();
      cupomRecusado = true;
      msgs().reset();
      msgs().answerAll();
      w->Incluir();
      cupomRecusado = false;
      return w;
    };
    if (desfeita) {
      a.desfazimento(sim, true);
      frmvenVendasComanda* w = inclui();
      EXPECT_EQ(frase(a, kDesfeitaNaVenda, true), kDitaDesfeita);
      EXPECT_EQ(conta("select count(*) from autorizacoes_pendentes"), 0) << titulos().join(" | ").toStdString();
      w->close();
    }
    a.desfazimento(sim, false);
    frmvenVendasComanda* w = inclui();
    EXPECT_EQ(frase(a, kRecusadaNaVenda, true), kDitaPendente);
    EXPECT_EQ(conta("select count(*) from autorizacoes_pendentes where situacao = 'A'"), 1) << titulos().join(" | ").toStdString();
    msgs().answerAll();
    w->close();
    msgs().reset();
    msgs().answerAll();
    Vendas::Programa().acertaInterrupcoes();
    EXPECT_EQ(frase(a, kPendenteNaPartida, false), kDitaPendente);
    EXPECT_EQ(conta("select count(*) from autorizacoes_pendentes where situacao = 'N'"), 1) << titulos().join(" | ").toStdString();
    exec("delete from autorizacoes_pendentes");
    comunix::estado() = {};
    funcional::estado() = {};
    strNsuTrnCentre.clear();
  }
};

// The card authorisers, each against its client as a process of its own.
TEST_P(PalavrasDosAutorizadores, OsAutorizadoresDeCartaoDizemCadaCasoComOsSeusFatosEAsMesmasPalavras) {
  const Novartis::JanelaTrn janela{kOperador, kCartao};
  exec("insert into pos (emp_codigo, est_codigo, pos_numero, pos_descricao, pos_desabilitado, pos_ultdocto) "
       "values (1, 1, 5, 'FUNCIONAL', 'N', 0)");
  const AutorizadorDaTabela autorizadores[] = {
      {"TrnCentre", "trncentre",
       [&](testkit::SimuladorAutorizador& sim) {
         clienteTrn(sim);
         sim.responde("0200/800300", vendaAprovada());
       },
       [](testkit::SimuladorAutorizador& sim, bool aceita) {
         sim.responde("0420/800300", aceita ? desfazimentoAceito()
                                            : QStringList{"000-000 = 0430", "011-000 = 800300", "001-000 = {seq}",
                                                          "009-000 = 12"});
       },
       [&]() -> frmvenVendasComanda* {
         frmvenVendasComanda* w = vendaEmDinheiro();
         Novartis::estado().varTrnNsuAdm = kNsu;
         EXPECT_TRUE(Novartis::TrnEnviaVenda(janela));
         Novartis::TrnLeVenda(janela);
         EXPECT_TRUE(Novartis::estado().blnTrnResultadoVenda) << Novartis::estado().strTrnMensagem.toStdString();
         strNsuTrnCentre = kNsu;
         w->venda.wCon_Web = "8";
         return w;
       },
       {"NSU " + kNsu, "autorização 654321", "cartão " + kCartao, "R$ 20,00"}},
      {"COMUNIX", "comunix",
       [&](testkit::SimuladorAutorizador& sim) {
         clienteComunix(sim);
         sim.responde("0305", {comunixtest::respostaVenda("01")});
         sim.responde("9002", {"910201ATIVO"});
       },
       [](testkit::SimuladorAutorizador& sim, bool aceita) {
         sim.responde("0602", {comunixtest::registroComunix(
                                  160, {{1, "0603"}, {38, aceita ? "0000009999" : "0000000000"}, {154, aceita ? "01" : "00"}})});
       },
       [&]() -> frmvenVendasComanda* {
         comunix::estado() = {};
         EXPECT_TRUE(comunix::LeConfiguracao());
         comunix::estado().varCartaoComunix = "0000000000123456";
         comunix::estado().intTipoVendaComunix = 2;
         intConvenioComunix = 542;  // no balance check
         frmvenVendasComanda* w = vendaEmDinheiro(QStringLiteral("7891234567895"));
         w->venda.wCon_Web = "99";
         w->venda.lngPosConvenio = 99;
         return w;
       },
       {"autorização 0000004711", "cartão 0000000000123456", "R$ 2,50"}},
      {"Funcional", "funcional", [&](testkit::SimuladorAutorizador& sim) { clienteFuncional(sim); },
       [](testkit::SimuladorAutorizador& sim, bool aceita) {
         sim.responde("52", {"001-000 = {seq}", aceita ? "009-000 = 00" : "009-000 = 05", "999-999 = "});
       },
       [&]() -> frmvenVendasComanda* {
         // Pre-authorised from the slip, confirmed in the reply's window.
         frmvenVendasComanda* w = vendaEmDinheiro();
         w->venda.wCon_Web = "5";
         w->venda.lngPosConvenio = 5;
         w->venda.wNumCartao = "6370001234567890";
         w->venda.wReceita = "1";
         w->venda.wDataReceita = "01032026";
         w->venda.wConselho = "0";
         w->venda.wCodConselho = "0000012345";
         w->venda.wUfConselho = "SP";
         EXPECT_TRUE(funcional::LeConfiguracao());
         funcional::InstalaJanelas(w);
         testkit::modals().script("FrmFuncionalRetorno", [](QWidget& r) { r.findChild<QPushButton*>("cmdConfirma")->click(); });
         testkit::modals().script("FrmFuncionalConfirma", [](QWidget& c) { c.findChild<QPushButton*>("cmdConfirma")->click(); });
         msgs().answerAll();
         w->cmdPreAutoriza_Click();
         EXPECT_EQ(testkit::modals().pending(), 0);
         EXPECT_EQ(qint64(w->venda.wNum_Autor), 90001) << titulos().join(" | ").toStdString();
         return w;
       },
       {"autorização 90001", "sequencial 77", "cartão 6370001234567890", "R$ 2,50"}},
  };
  for (const AutorizadorDaTabela& a : autorizadores) confere(a, true);
}

// The government programme, against its client: its exchanges wait on the programme's own
// pauses, so its undone approval is the one UmaVendaDoProgramaDoGovernoQueFalhaNoCupomEstornaUmaVez
// checks.
TEST_P(PalavrasDosAutorizadores, OProgramaDoGovernoDizCadaCasoComOsSeusFatosEAsMesmasPalavras) {
  confere({"DataSus", "fpopular", [&](testkit::SimuladorAutorizador& sim) { clienteFPopular(sim); },
           [](testkit::SimuladorAutorizador& sim, bool aceita) {
             sim.responde("06", {QString::fromLatin1(aceita ? "0100E" : "0102E").leftJustified(305, ' ') + kDataSusFP});
           },
           [&]() -> frmvenVendasComanda* {
             frmvenVendasComanda* w = abre();
             digitaVendaDoPrograma(w);
             return w;
           },
           {"autorização " + kDataSusFP, "R$ 12,00"}},
          false);
}

VESK_DB_SUITE(PendenciasAutorizacao);
VESK_DB_SUITE(PalavrasDosAutorizadores);

// A killed station of the laboratory programme's cases, opened on the database, its client's
// folders the simulator's; the returned root keeps it open.
auto AbreEstacaoTrn() {
  auto raiz = postingtest::AbreEstacao(qEnvironmentVariable("VESK_PEND_CONEXAO"), kEstacao, QStringLiteral("ANA"));
  testkit::messages().answerAll();
  ui::setClock(std::make_shared<testkit::RelogioReal>(QDateTime(QDate(2026, 3, 10), QTime(10, 0))));
  Novartis::DefinePastaCliente(qEnvironmentVariable("VESK_PEND_CLIENTE"));
  Novartis::LimpaEstado();
  Novartis::estado().strTrnPastaReq = qEnvironmentVariable("VESK_PEND_PEDIDOS");
  Novartis::estado().strTrnPastaResp = qEnvironmentVariable("VESK_PEND_RESPOSTAS");
  Novartis::estado().strTrnCnpjEstab = Novartis::CnpjEstabelecimento();
  return raiz;
}

// The killed station: the programme's sale exchanged with the client, then the slip's recording
// of it, which waits for the lock another station holds (the signal tells it that station holds
// it); its report says APROVADA <nsu> after the reply was read, ESPERA when the wait began.
TEST(PendenciasTrabalhador, DISABLED_VendaDoProgramaAteAGravacao) {
  postingtest::RelatoEstacao diz(qEnvironmentVariable("VESK_PEND_SAIDA"));
  ASSERT_TRUE(diz.aberto());
  const auto raiz = AbreEstacaoTrn();
  Novartis::estado().varTrnNsuAdm = kNsu;
  const Novartis::JanelaTrn janela{kOperador, kCartao};
  if (!Novartis::TrnEnviaVenda(janela)) return diz(QStringLiteral("NAO ENVIADA"));
  Novartis::TrnLeVenda(janela);
  if (!Novartis::estado().blnTrnResultadoVenda) return diz(QStringLiteral("RECUSADA ") + Novartis::estado().strTrnMensagem);
  Comanda::EstadoComanda v;
  v.Cupom_NF = "C";
  v.wCon_Web = "8";
  v.wPedCompl = "1";
  v.wPedido = qint32(IncluirComanda::ReservaNumero(cnnBanco, 1, 1, v.wPedCompl));
  diz(QStringLiteral("APROVADA ") + Novartis::NsuForma(Novartis::estado().varTrnNsuAdm));
  ASSERT_TRUE(postingtest::EsperaSinal(qEnvironmentVariable("VESK_PEND_SINAL"), 120000));
  const auto antes = db::Connection::setAoEsperar([&diz](const QString&) {
    diz(QStringLiteral("ESPERA"));
    return true;
  });
  const Comanda::TelaComanda t = DuasCaixasDeP1(v);
  cnnBanco.BeginTrans();
  const auto r = Comanda::GravaComanda(cnnBanco, v, t, false, false, true);
  diz(r.desfecho == vendas::Desfecho::Gravada ? QStringLiteral("GRAVADA") : QStringLiteral("FALHOU ") + r.mensagem);
  db::Connection::setAoEsperar(antes);
}

// The killed station of the COMUNIX case: the slip's sale under the COMUNIX card included as
// the cashier does; its coupon, printed once the authoriser approved it inside the recording,
// never ends. Its report says APROVADA and CUPOM as the coupon begins.
TEST(PendenciasTrabalhador, DISABLED_VendaComunixAteOCupom) {
  postingtest::RelatoEstacao diz(qEnvironmentVariable("VESK_PEND_SAIDA"));
  ASSERT_TRUE(diz.aberto());
  const auto raiz = postingtest::AbreEstacao(qEnvironmentVariable("VESK_PEND_CONEXAO"), kEstacao, QStringLiteral("ANA"));
  testkit::messages().answerAll();
  ui::setClock(std::make_shared<testkit::RelogioReal>(QDateTime(QDate(2026, 3, 10), QTime(10, 0))));
  comunix::estado() = {};
  ASSERT_TRUE(comunix::LeConfiguracao());
  comunix::estado().varCartaoComunix = "0000000000123456";
  comunix::estado().intTipoVendaComunix = 2;
  intConvenioComunix = 542;  // no balance check
  CupomFiscal::DefineSubstituto([&diz](const QString&, qint64, const QString&, Currency, const xarray::XArray&, Currency) {
    if (!comunix::estado().strAutorizacaoComunix.isEmpty()) diz(QStringLiteral("APROVADA"));
    diz(QStringLiteral("CUPOM"));
    for (;;) QThread::msleep(100);
    return true;
  });
  // The program's main window, whose bands the sale's window uses.
  frmBotoes botoes(&shelltest::Desenho);
  botoes.Form_Load();
  frmMenu menu([](const QString&) {});
  menu.Form_Load();
  auto* w = new frmvenVendasComanda;
  DigitaVendaEmDinheiro(w, QStringLiteral("7891234567895"));
  w->venda.wCon_Web = "99";
  w->venda.lngPosConvenio = 99;
  testkit::messages().answerAll();
  w->Incluir();
  diz(QStringLiteral("FIM"));
}

// The killed station of the Funcional case: the sale's pre-authorisation (105) and its
// confirmation (106) exchanged with the client; once the confirmation's reply is read its report
// says APROVADA and it waits for nothing.
TEST(PendenciasTrabalhador, DISABLED_ConfirmacaoFuncional) {
  postingtest::RelatoEstacao diz(qEnvironmentVariable("VESK_PEND_SAIDA"));
  ASSERT_TRUE(diz.aberto());
  const auto raiz = postingtest::AbreEstacao(qEnvironmentVariable("VESK_PEND_CONEXAO"), kEstacao, QStringLiteral("ANA"));
  testkit::messages().answerAll();
  ui::setClock(std::make_shared<testkit::RelogioReal>(QDateTime(QDate(2026, 3, 10), QTime(10, 0))));
  funcional::estado() = {};
  ASSERT_TRUE(funcional::LeConfiguracao());
  ASSERT_TRUE(funcional::PreAutoriza({{QStringLiteral("P1"), 1, Cc("2,50")}}, QStringLiteral("6370001234567890"),
                                     {QStringLiteral("RX1"), QStringLiteral("10032026"), QStringLiteral("CRM"),
                                      QStringLiteral("4455"), QStringLiteral("SP")}));
  struct Venda : AlvoFuncional {
    void RecebeCartao(const RetornoCartao&) override {}
    void RecebeReceita(const ReceitaFuncional&) override {}
    void PreAutorizada(bool, bool) override {}
    void RecebeAutorizacao(double, const QString&) override {}
    const xarray::XArray& ItensFuncional() const override { return itens; }
    QString CartaoFuncional() const override { return QStringLiteral("6370001234567890"); }
    xarray::XArray itens{1, 1, 0, 8};
  } venda;
  venda.itens(1, 8) = QVariant::fromValue(Cc("2,50"));
  if (!funcional::FuncionalConfirmaVenda(QStringLiteral("00"), venda)) return diz(QStringLiteral("RECUSADA"));
  diz(QStringLiteral("APROVADA"));
  for (;;) QThread::msleep(100);
}

// The killed station of the Funcional pre-authorisation case: the sale's pre-authorisation (105)
// exchanged with the client; once its reply is read its report says APROVADA.
TEST(PendenciasTrabalhador, DISABLED_PreAutorizacaoFuncional) {
  postingtest::RelatoEstacao diz(qEnvironmentVariable("VESK_PEND_SAIDA"));
  ASSERT_TRUE(diz.aberto());
  const auto raiz = postingtest::AbreEstacao(qEnvironmentVariable("VESK_PEND_CONEXAO"), kEstacao, QStringLiteral("ANA"));
  testkit::messages().answerAll();
  ui::setClock(std::make_shared<testkit::RelogioReal>(QDateTime(QDate(2026, 3, 10), QTime(10, 0))));
  funcional::estado() = {};
  ASSERT_TRUE(funcional::LeConfiguracao());
  if (!funcional::PreAutoriza({{QStringLiteral("P1"), 1, Cc("2,50")}}, QStringLiteral("6370001234567890"),
                              {QStringLiteral("RX1"), QStringLiteral("10032026"), QStringLiteral("CRM"), QStringLiteral("4455"),
                               QStringLiteral("SP")}))
    return diz(QStringLiteral("RECUSADA"));
  diz(QStringLiteral("APROVADA"));
  for (;;) QThread::msleep(100);
}

// The killed station of the voucher case: the voucher of 12,34 sent; its report says RESPONDIDO
// once the client's reply is there, and the station never reads it.
TEST(PendenciasTrabalhador, DISABLED_ValeAteAResposta) {
  postingtest::RelatoEstacao diz(qEnvironmentVariable("VESK_PEND_SAIDA"));
  ASSERT_TRUE(diz.aberto());
  const auto raiz = AbreEstacaoTrn();
  const Novartis::JanelaTrn janela{kOperador, kCartao};
  if (!Novartis::TrnEnviaVale(janela, Cc("12,34"))) return diz(QStringLiteral("NAO ENVIADO"));
  if (!troca::AguardaArquivoSegundos(60, Novartis::ArquivoResposta())) return diz(QStringLiteral("SEM RESPOSTA"));
  diz(QStringLiteral("RESPONDIDO"));
  for (;;) QThread::msleep(100);
}

// The killed station of the government programme's case: a product confirmed by the
// pre-authorisation (its patient's share 2,00, the programme's 10,00), its confirmation handed to
// the client; once the client took it the report says APROVADA.
TEST(PendenciasTrabalhador, DISABLED_ConfirmacaoDoProgramaDoGoverno) {
  postingtest::RelatoEstacao diz(qEnvironmentVariable("VESK_PEND_SAIDA"));
  ASSERT_TRUE(diz.aberto());
  const auto raiz = postingtest::AbreEstacao(qEnvironmentVariable("VESK_PEND_CONEXAO"), kEstacao, QStringLiteral("ANA"));
  testkit::messages().answerAll();
  ui::setClock(std::make_shared<testkit::RelogioReal>(QDateTime(QDate(2026, 3, 10), QTime(10, 0))));
  FarmaciaPopular::DefinePastaCliente(qEnvironmentVariable("VESK_PEND_PEDIDOS"));
  const QString datasus = QStringLiteral("123.456.789.012.345");
  cnnBanco.Execute("insert into spool_farmaciapopularconfirma (prod_codigo, descricao, qtd_autorizada, valor_parc_aut_gov, "
                   "valor_parc_paciente, cod_ret_med, descricao_ret_med, datasus, estacao) values ('55', 'LOSARTANA', '1', "
                   "10, 2, '00SM', 'Medicamento autorizado', ?, ?)",
                   {datasus, TrabalhoSessao::Chave(QStringLiteral("spool_farmaciapopularpre"))});
  const FarmaciaPopular::Cabecalho c{QStringLiteral("1234567890"), QStringLiteral("s3nha"), QStringLiteral("12"),
                                     QStringLiteral("12345678000199"), QStringLiteral("11144477735"),
                                     QStringLiteral("12345"), QStringLiteral("SP"), QDate(2026, 3, 9)};
  if (FarmaciaPopular::Confirma(c, datasus) != FarmaciaPopular::FimConfirma::Confirmado)
    return diz(QStringLiteral("RECUSADA"));
  diz(QStringLiteral("APROVADA"));
  for (;;) QThread::msleep(100);
}

}  // namespace
}  // namespace comandatest
