// The store's day at once (DiaDaLoja.h) on both engines: the day's ledgers all agree to the
// cent, each disagreement naming both ledgers and both figures. The worker is a disabled test
// the day runs in the child processes.

#include "sales/posting/tests/DiaDaLoja.h"
#include "sales/posting/tests/JanelasDoDia.h"
#include "sales/posting/tests/PostingFixture.h"

#include "common/Sessao.h"
#include "common/relatorio/Modal.h"
#include "common/relatorio/frmViewer.h"
#include "common/shell/tests/ShellFixture.h"
#include "platform/widgets/CaixaData.h"
#include "reports/sales/FormulariosVendas.h"
#include "reports/sales/JanelasPagamento.h"
#include "reports/sales/JanelasVendas.h"
#include "reports/tests/TotaisPdf.h"
#include "customers/ZeltoBrumo.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"
#include "sales/ProgramaVendas.h"
#include "sales/counter/frmvenVendas.h"
#include "sales/slip/frmvenVendasComanda.h"
#include "sales/tests/TelaVendaBase.h"

#include <QComboBox>
#include <QListWidget>
#include "authorisers/comunix/Comunix.h"
#include "authorisers/comunix/tests/RespostasComunix.h"
#include "authorisers/funcional/Funcional.h"
#include "authorisers/funcional/JanelasFuncional.h"
#include "platform/db/ConnectionString.h"
#include "tests/support/kit/CasosParalelos.h"
#include "tests/support/kit/PostgresProprio.h"
#include "tests/support/kit/RelogioPasso.h"
#include "tests/support/main/PdfText.h"
#include "tests/support/main/ScriptedMessages.h"

#include <QTemporaryDir>

#include <iostream>
#include <map>

namespace {

// Aguardando correção: the cases of the interrupted day (DiaInterrompido, by name) that fail
// until the behaviour named beside each is built, skipped naming it; and the checks every day
// makes last (ConfereAdiado), by their keys ("espelho_dos_cancelados", the mirror's values of
// a coupon given up or cancelled; "conexao_perdida_sem_nome", the failure of a sale whose
// connection went away naming that loss), skipped naming them while they are here.
// VESK_DIA_AGUARDANDO=1 runs them all the same (to see which a merged correction now passes).
const std::map<std::string, const char*>& AguardandoCorrecao() {
  // None waits now; an entry reads {"<case or key>", "<the behaviour it waits for>"}.
  static const std::map<std::string, const char*> aguardando = [] {
    if (qEnvironmentVariableIsSet("VESK_DIA_AGUARDANDO")) return std::map<std::string, const char*>{};
    return std::map<std::string, const char*>{};
  }();
  return aguardando;
}

// The Z's questions through the utilities window: yes to the Z, no to the fiscal file's window
// after a MECAF one.
void RespostasDoZ(bool mecaf) {
  testkit::messages().reset();
  testkit::messages().answer(ui::Yes);
  if (mecaf) testkit::messages().answer(ui::No);
}

// A check a day makes last, by its key in AguardandoCorrecao: skipped while it waits for its
// correction.
void ConfereAdiado(const char* chave, const QStringList& desacordos) {
  if (desacordos.isEmpty()) return;
  if (const auto a = AguardandoCorrecao().find(chave); a != AguardandoCorrecao().end())
    GTEST_SKIP() << "aguardando correção: " << a->second << "\n" << desacordos.join("\n").toStdString();
  ADD_FAILURE() << desacordos.join("\n").toStdString();
}

class DiaDaLojaTest : public postingtest::PostingFixture {
 protected:
  std::vector<diadaloja::EstacaoDia> estacoes;
  static constexpr int kVendas = 6;

  void SetUp() override {
    PostingFixture::SetUp();
    if (IsSkipped() || HasFailure()) return;
    estacoes = diadaloja::EstacoesDoDia(cnnBanco.engine() == db::Engine::PostgreSQL);
    diadaloja::PreparaLoja(estacoes, arquivo());
  }
  diadaloja::ArquivoDia arquivo() {
    return [this](const QString& nome) { return root->file(nome); };
  }

  // The report windows over the day, for each company and establishment the day sold in:
  // sales by period and by payment condition, their totals read from the PDF against the
  // day's own ledgers. Each disagreement names both ledgers and both figures.
  QStringList ConfereRelatorios() {
    QStringList erros;
    const auto confere = diadaloja::Conferidor(erros);
    auto centavos = [](double v) { return qint64(std::llround(v * 100)); };
    const shelltest::MenuDeTeste menu;  // the main window whose tool bar the report windows join
    RelatoriosVendas::RegistraFormularios();
    QTemporaryDir dir;
    std::shared_ptr<const report::Document> paginas;
    const auto antigo = relatorio::setExecutorModal([&](QDialog& d) {
      if (auto* v = dynamic_cast<frmViewer*>(&d)) paginas = v->pages();
      return int(QDialog::Accepted);
    });
    // The report's PDF lines, or none when it showed no preview.
    auto roda = [&](JanelaRelatorio& w, const QString& nome) {
      const QString hoje = ui::clock().today().toString(QStringLiteral("dd/MM/yyyy"));
      w.tdbPeriodoIni->setTexto(hoje);
      w.tdbPeriodoFin->setTexto(hoje);
      paginas.reset();
      w.cmdImprime->click();
      if (!paginas) {
        erros << "no preview of " + nome + (testkit::messages().shown.isEmpty()
                                                ? QString()
                                                : ": " + testkit::messages().shown.last().text);
        return QStringList();
      }
      QStringList linhas;
      for (const QStringList& p : reporttest::pdfPages(*paginas, dir, nome + ".pdf")) linhas << p;
      return linhas;
    };
    QSqlQuery lojas = cnnBanco.Run("select distinct emp_codigo, est_codigo from pedidos");
    while (lojas.next()) {
      intEmpresa = lojas.value(0).toInt();
      intEstab = lojas.value(1).toInt();
      const QString loja = QStringLiteral("company %1 establishment %2").arg(intEmpresa).arg(intEstab);
      const QVariantList chave{int(intEmpresa), int(intEstab)};
      const QString pedidos = QStringLiteral(" from pedidos x where x.emp_codigo = ? and x.est_codigo = ?");
      const QString valendo = QStringLiteral(
          " and exists (select 1 from pedidos p where p.emp_codigo = x.emp_codigo and p.est_codigo = x.est_codigo and "
          "p.ped_numero = x.ped_numero and p.ped_compl = x.ped_compl and p.ped_status <> 3)");
      const QString parcelas =
          QStringLiteral(" from pedidos_parcelas x where x.emp_codigo = ? and x.est_codigo = ?") + valendo;
      {
        // Sales by period lists the orders of the day; a cancelled one has lost its day.
        auto& w = *static_cast<frmvenRelPeriodo*>(Formularios::Cria(QStringLiteral("frmvenRelPeriodo")));
        Formularios::MostraModeless(&w);
        const QStringList pdf = roda(w, "sales by period");
        Formularios::Descarrega(&w);
        const QList<double> geral = relatoriostest::ValoresApos(pdf, "Total Geral:");
        confere("sales by period's grand totals of " + loja, geral.size(), "one", 1);
        if (!geral.isEmpty())
          confere("sales by period's grand total of " + loja, centavos(geral.first()), "orders not cancelled",
                  diadaloja::diaCentavos("select sum(ped_total)" + pedidos + " and x.ped_status <> 3", chave));
      }
      {
        // By payment condition: the orders not cancelled, each condition's sold and on term.
        auto& w = *static_cast<frmvenRelPagto*>(Formularios::Cria(QStringLiteral("frmvenRelPagto")));
        Formularios::MostraModeless(&w);
        w.chkQuebrar->setChecked(false);
        const QStringList pdf = roda(w, "sales by payment condition");
        Formularios::Descarrega(&w);
        const auto geral = relatoriostest::ValoresDasLinhasCom(pdf, "Total Geral:");
        confere("payment report's grand totals of " + loja, geral.size(), "one", 1);
        if (geral.size() == 1 && geral[0].size() == 3) {
          confere("payment report's grand total of " + loja, centavos(geral[0][2]), "orders not cancelled",
                  diadaloja::diaCentavos("select sum(ped_total)" + pedidos + " and x.ped_status <> 3", chave));
          confere("payment report's on term of " + loja, centavos(geral[0][1]), "instalments on credit",
                  diadaloja::diaCentavos("select sum(parc_valor)" + parcelas + " and x.parc_condicao = ?",
                                         {int(intEmpresa), int(intEstab), vendas::kParcelaCredito}));
        }
        // Each condition's line: cash against the drawer, card against the card titles, on
        // term against what the titles still hold but the card's.
        const QString titulos = QStringLiteral(" from receber where emp_codigo = ?");
        const QVariantList empresa{int(intEmpresa)};
        for (auto [nome, ledger, valor, prazo] :
             {std::tuple{"A VISTA", "drawer", diadaloja::diaCentavos("select sum(cx_valor) from mov_caixa"), false},
              std::tuple{"CARTÃO", "card titles",
                         diadaloja::diaCentavos("select sum(rec_valprin)" + titulos + " and rec_docto like '00000007/%'",
                                                empresa),
                         false},
              std::tuple{"30/60 DIAS", "open balance of the titles less the card titles",
                         diadaloja::diaCentavos("select sum(rd_saldo) from receber_detalhe where emp_codigo = ?",
                                                empresa) -
                             diadaloja::diaCentavos("select sum(rec_valprin)" + titulos +
                                                        " and rec_docto like '00000007/%'",
                                                    empresa),
                         true}}) {
          const auto linhas = relatoriostest::ValoresDasLinhasCom(pdf, QString::fromUtf8(nome));
          confere(QStringLiteral("payment report's lines \"%1\" of ").arg(QString::fromUtf8(nome)) + loja,
                  linhas.size(), "one", 1);
          if (linhas.size() == 1 && linhas[0].size() == 3)
            confere(QStringLiteral("payment report's \"%1\" %2 of ")
                            .arg(QString::fromUtf8(nome), prazo ? "on term" : "sold") +
                        loja,
                    centavos(linhas[0][prazo ? 1 : 0]), ledger, valor);
        }
      }
    }
    relatorio::setExecutorModal(antigo);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Formularios::LimpaRegistro();
    intEmpresa = 1;
    intEstab = 1;
    return erros;
  }
};

TEST_P(DiaDaLojaTest, StationsSellAtOnceAndEveryLedgerAgreesToTheCent) {
  const QStringList estacoesFalhas =
      diadaloja::CorreDia(estacoes, fresh->connectionText(), kVendas, arquivo(), postingtest::AmbienteEstacao(),
                          [](QProcess& p) { postingtest::IniciaEstacao(p, "DiaDaLojaTrabalhador.DISABLED_VendeComCupom"); });
  ASSERT_EQ(estacoesFalhas, QStringList()) << estacoesFalhas.join("\n").toStdString();
  EXPECT_EQ(diadaloja::CancelaUltimaVenda(estacoes.front(), arquivo()), QString());
  EXPECT_EQ(diadaloja::TentaAlterarVendaImpressa(estacoes[1]), QString());
  QStringList cancelados;
  const QStringList desacordos = diadaloja::ConfereDia(
      estacoes, arquivo(),
      RespostasDoZ,
      &cancelados);
  EXPECT_EQ(desacordos, QStringList()) << desacordos.join("\n").toStdString();
  EXPECT_TRUE(testkit::messages().shown.size() <= 2) << "no message but the Z's questions";
  testkit::messages().reset();
  const QStringList relatorios = ConfereRelatorios();
  EXPECT_EQ(relatorios, QStringList()) << relatorios.join("\n").toStdString();
  EXPECT_TRUE(testkit::messages().shown.isEmpty()) << testkit::messages().shown.front().text.toStdString();
  ConfereAdiado("espelho_dos_cancelados", cancelados);
}

INSTANTIATE_TEST_SUITE_P(Bancos, DiaDaLojaTest, ::testing::Values(std::string("PostgreSQL"), std::string("SQLite")),
                         ::testkit::backendName);

// The store's day with its interruptions: one station of each printer family sells its day
// and is struck at one step of one sale: its process killed and started again where it was,
// its backend ended from another connection, the server restarted under it, or the paper run
// out and the cashier answering the prompt each way it offers. It must sell again at once
// (nobody opens the utilities window) and at the end of the day every ledger, the printer's
// tape and totals and the mirror agree to the cent (DiaDaLoja.h's ConfereDia).
using diadaloja::Golpe;
using diadaloja::Parada;

struct CasoInterrompido {
  std::string nome;
  const char* modelo;
  Parada parada;
  Golpe golpe;
  const char* resposta = "";
  int venda = 1;  // the day's second sale: a card sale, with its linked receipt where the family prints one
  const char* convenio = "";  // the agreement-card authoriser of the sale struck between its yes and its recording
  diadaloja::Ponto ponto = {}, acerto = {};  // a point of the sweep (see PontosVarridos)
  bool outra = false;  // a second station (MECAF) sells from the strike on
  int vendasOutra = 2;  // its sales: the first in cash, the second on the card terminal the stations share
  // The paper's prompt left up while the other station sells: what the struck sale ends in
  // ("gravada", the reason it was given up for what the other station changed, or the one of its
  // coupon cancelled at the answer).
  const char* desfecho = "";
};

// The reasons a sale struck at the paper's prompt is given up for.
constexpr const char* kOutraAlterou = "outra estação alterou dados que esta venda usa";
constexpr const char* kCupomCancelado = "a impressora cancelou o cupom fiscal";

const std::vector<CasoInterrompido>& CasosInterrompidos() {
  static const std::vector<CasoInterrompido> casos = [] {
    std::vector<CasoInterrompido> c;
    const std::pair<Golpe, const char*> golpes[] = {{Golpe::MataEstacao, "morta"},
                                                    {Golpe::DerrubaConexao, "conexao"},
                                                    {Golpe::ReiniciaServidor, "servidor"}};
    const std::pair<Parada, const char*> passos[] = {
        {Parada::AntesDoCupom, "antes_do_cupom"}, {Parada::CupomAberto, "cupom_aberto"},
        {Parada::Vinculado, "vinculado"}, {Parada::DuranteZ, "durante_z"}};
    const std::pair<Parada, const char*> papeis[] = {
        {Parada::PapelItem, "papel_item"}, {Parada::PapelSubtotal, "papel_subtotal"},
        {Parada::PapelVinculado, "papel_vinculado"}};
    // Between an authoriser's yes and the recording, on the slip station.
    for (const char* convenio : {"COMUNIX", "FUNCIONAL"})
      for (auto [golpe, g] : {std::pair{Golpe::MataEstacao, "morta"}, std::pair{Golpe::DerrubaConexao, "conexao"}})
        c.push_back({std::string("MECAF_") + g + "_entre_sim_e_gravacao_" + convenio, "MECAF", Parada::EntreSimEGravacao,
                     golpe, "", 1, convenio});
    for (const char* modelo : {"MECAF", "BEMATECH", "DARUMA", "ELGINFIT", "AFRAC"}) {
      for (auto [golpe, g] : golpes)
        for (auto [parada, p] : passos) {
          // The server restarted: at an open coupon and an open receipt, where it costs most.
          if (golpe == Golpe::ReiniciaServidor && parada != Parada::CupomAberto && parada != Parada::Vinculado) continue;
          c.push_back({std::string(modelo) + "_" + g + "_" + p, modelo, parada, golpe});
        }
      for (auto [parada, p] : papeis) {
        // The Elgin family shows no prompt at the paper's end: nothing to answer.
        if (std::string(modelo) == "ELGINFIT") {
          c.push_back({std::string(modelo) + "_" + p, modelo, parada, Golpe::FaltaPapel});
          continue;
        }
        for (const char* resposta : {"Retransmitir", "Cancelar", "Prosseguir"})
          c.push_back({std::string(modelo) + "_" + p + "_" + resposta, modelo, parada, Golpe::FaltaPapel, resposta});
      }
    }
    // The paper's prompt left up while another station sells on the same file.
    struct Aviso {
      const char *modelo, *resposta;
      int vendasOutra;
      const char* desfecho;
    };
    // The other station selling nothing, its cash sale (the stock of the same goods, the next
    // stock movement), or its card sale too (the terminal's document the struck sale took).
    for (const Aviso& a : {Aviso{"MECAF", "Retransmitir", 0, "gravada"}, Aviso{"MECAF", "Retransmitir", 1, kOutraAlterou},
                           Aviso{"MECAF", "Cancelar", 0, kCupomCancelado},
                           Aviso{"BEMATECH", "Retransmitir", 0, "gravada"},
                           Aviso{"BEMATECH", "Cancelar", 2, kOutraAlterou}}) {
      CasoInterrompido caso{std::string(a.modelo) + "_papel_item_" + a.resposta + "_outra_vende_" +
                                std::to_string(a.vendasOutra),
                            a.modelo, Parada::PapelItem, Golpe::FaltaPapel, a.resposta};
      caso.outra = true;
      caso.vendasOutra = a.vendasOutra;
      caso.desfecho = a.desfecho;
      c.push_back(caso);
    }
    return c;
  }();
  return casos;
}

class DiaInterrompido : public testkit::CasoParalelo<postingtest::PostingFixture> {
 protected:
  static constexpr int kVendas = 5;
  // The case's day, struck, and its ledgers read.
  void Corre(const CasoInterrompido& c);
};

TEST_P(DiaInterrompido, TheStationSellsAgainAndEveryLedgerAgreesToTheCent) {
  Corre(CasosInterrompidos()[size_t(testkit::caseOf(GetParam()))]);
}

void DiaInterrompido::Corre(const CasoInterrompido& c) {
  SCOPED_TRACE(c.nome);
  const bool postgres = cnnBanco.engine() == db::Engine::PostgreSQL;
  if (postgres && c.golpe == Golpe::FaltaPapel && c.outra)
    GTEST_SKIP() << c.nome << ": a prompt inside the recording holds the whole file's lock only on SQLite";
  if (!postgres && (c.golpe == Golpe::DerrubaConexao || c.golpe == Golpe::ReiniciaServidor ||
                    c.golpe == Golpe::ServidorParado))
    GTEST_SKIP() << c.nome << ": a backend or a server of its own is PostgreSQL's";
  if (const auto a = AguardandoCorrecao().find(c.nome); a != AguardandoCorrecao().end())
    GTEST_SKIP() << c.nome << " aguardando correção: " << a->second;
  const QString modelo = QString::fromLatin1(c.modelo);
  const bool convenio = *c.convenio != 0;
  if (!postgres && convenio)
    GTEST_SKIP() << c.nome << ": a recording that waits for another station's lock after the yes is PostgreSQL's "
                              "(SQLite's one writer waits before the request)";
  diadaloja::EstacaoDia e{QStringLiteral("E1"), modelo, modelo.left(3) + QStringLiteral("0000001"), QString(),
                          modelo == QLatin1String("ELGINFIT") || convenio};
  e.previstas = false;
  std::vector<diadaloja::EstacaoDia> loja{e};
  if (c.outra) loja.push_back({QStringLiteral("E2"), QStringLiteral("MECAF"), QStringLiteral("MEC0000002"), QString()});
  const auto arquivo = [this](const QString& nome) { return root->file(nome); };
  diadaloja::PreparaLoja(loja, arquivo);
  diadaloja::ComVinculado(loja);
  // The server restarted is one of this test's own, with this case's database.
  std::unique_ptr<testkit::PostgresProprio> servidor;
  QString conexao = fresh->connectionText();
  if (c.golpe == Golpe::ReiniciaServidor || c.golpe == Golpe::ServidorParado) {
    servidor = std::make_unique<testkit::PostgresProprio>();
    if (!servidor->pronto()) {
      if (testkit::underCI()) FAIL() << servidor->erro().toStdString();
      GTEST_SKIP() << servidor->erro().toStdString();
    }
    const db::ConnectionString origem = db::ConnectionString::parse(conexao);
    ASSERT_TRUE(servidor->Copia(origem.host, origem.port, origem.database)) << servidor->erro().toStdString();
    conexao = servidor->conexao();
  }
  // The authoriser's client: it answers the sale with its yes (authorisation 4711) and takes the
  // undo; the product it knows by its bar code, the recording held at the order's row by another
  // station once the station has begun the sale.
  std::unique_ptr<testkit::SimuladorAutorizador> sim;
  QProcessEnvironment ambiente = postingtest::AmbienteEstacao();
  std::unique_ptr<db::Connection> outra;
  std::function<QString(qint64)> noPasso;
  std::function<void()> depoisDoGolpe;
  // The request of the yes and of its undo, and the authorisation.
  const bool funcional = std::string(c.convenio) == "FUNCIONAL";
  const char* pedidoDoSim = funcional ? "011-000 = 106" : "0305";
  const char* pedidoDoDesfaz = funcional ? "011-000 = 52" : "0602";
  const char* autorizacao = funcional ? "90001" : "4711";
  QTemporaryDir sequencia;
  // A setting of table 6 for all stations and for this one (read per station by 6/"123").
  const auto parametroDaLoja = [&e](const char* posicao, const QString& valor) {
    diadaloja::diaParametro(6, QString::fromLatin1(posicao), valor);
    cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (6, ?, ?, ?)",
                     {QString::fromLatin1(posicao), e.complemento, valor});
  };
  if (convenio) {
    sim = std::make_unique<testkit::SimuladorAutorizador>(QString::fromLatin1(c.convenio).toLower());
    ASSERT_TRUE(sim->iniciado());
    if (funcional) {
      // The product pre-authorised at its price under 4711, confirmed under 90001; the undo answered.
      QStringList pre{"001-000 = {seq}", "003-000 = 250", "009-000 = 00", "012-000 = 4711", "013-000 = 815",
                      "304-000 = 0", "312-000 = 1"};
      for (const char* l : {"313-001 = A", "314-001 = 7", "315-001 = X", "316-001 = B", "317-001 = C",
                            "318-001 = 7891234567895", "319-001 = DIPIRONA GOTAS", "320-001 = 3", "321-001 = 300",
                            "322-001 = 111", "324-001 = 250", "325-001 = 00", "326-001 = 2", "327-001 = 1"})
        pre << l;
      sim->responde("105", pre << "999-999 = ");
      sim->responde("106", {"001-000 = {seq}", "009-000 = 00", "012-000 = 90001", "013-000 = 77", "999-999 = "});
      sim->responde("52", {"001-000 = {seq}", "009-000 = 00", "999-999 = "});
      cnnBanco.Execute("insert into pos (emp_codigo, est_codigo, pos_numero, pos_descricao, pos_desabilitado, pos_ultdocto) "
                       "values (1, 1, 5, 'FUNCIONAL', 'N', 0)");
      // The client's folders and sequence file.
      for (auto [posicao, valor] : {std::pair{"118", sim->pedidos()}, {"119", sim->respostas()},
                                    {"120", QDir(sequencia.path()).filePath("AUTORIZADOR.SEQ")}})
        parametroDaLoja(posicao, valor);
    } else {
      sim->config(QJsonObject{{"loja", "LJ01"}, {"caixa", "CX2"}});
      sim->responde("9002", {"910201ATIVO"});
      sim->responde("0305", {comunixtest::respostaVenda("01")});
      sim->responde("0602", {comunixtest::registroComunix(160, {{1, "0603"}, {38, "0000009999"}, {154, "01"}})});
      // The client's folders, the shop's and terminal's codes at it, the pause before its reply.
      for (auto [posicao, valor] : {std::pair{"106", sim->pedidos()}, {"107", QStringLiteral("LJ01")},
                                    {"108", QStringLiteral("CX2")}, {"109", sim->respostas()}, {"139", QStringLiteral("1")}})
        parametroDaLoja(posicao, valor);
    }
    ambiente.insert("VESK_ESTACAO_CONVENIO", QString::fromLatin1(c.convenio) + "|" + sim->pedidos() + "|" +
                                                 sim->respostas() + "|" +
                                                 QDir(sequencia.path()).filePath("AUTORIZADOR.SEQ"));
    diadaloja::diaProduto(QString::fromLatin1(diadaloja::kProdutoConvenio), 1000, 1, "2.50", 10);
    noPasso = [&](qint64 pid) -> QString {
      outra = std::make_unique<db::Connection>();
      outra->Open(conexao);
      outra->BeginTrans();
      outra->Execute("lock table pedidos in share mode");
      postingtest::DaSinal(arquivo("dia-E1.sinal.segue"));
      // The yes asked for and answered, and the recording waiting for the order's row.
      QElapsedTimer prazo;
      prazo.start();
      const auto noPonto = [&] {
        bool pedida = false;
        for (const testkit::PedidoSimulado& p : sim->pedidosRecebidos())
          pedida = pedida || p.linhas.contains(QString::fromLatin1(pedidoDoSim)) ||
                   p.linhas.value(0).startsWith(QString::fromLatin1(pedidoDoSim));
        return pedida && diadaloja::diaUm("select count(*) from pg_locks where pid = ? and not granted", {pid}) > 0;
      };
      while (!noPonto() && prazo.elapsed() < 60000) QThread::msleep(5);
      if (noPonto()) return QString();
      QStringList pedidos;
      for (const testkit::PedidoSimulado& p : sim->pedidosRecebidos()) pedidos << p.arquivo + ": " + p.linhas.join(" / ");
      return QStringLiteral("the station never waited for the recording after the yes (the client took: %1)")
          .arg(pedidos.join(" | "));
    };
    depoisDoGolpe = [&] {
      outra->RollbackTrans();
      outra.reset();
    };
  }
  diadaloja::Interrupcao x;
  x.parada = c.parada;
  x.golpe = c.golpe;
  x.venda = c.venda;
  x.respostaPapel = QString::fromLatin1(c.resposta);
  x.ponto = c.ponto;
  x.acerto = c.acerto;
  if (c.outra) x.outra = loja.back();
  x.vendasOutra = c.vendasOutra;
  const QStringList falhas = diadaloja::CorreDiaInterrompido(
      e, x, conexao, kVendas, arquivo, ambiente,
      [](QProcess& p) { postingtest::IniciaEstacao(p, "DiaDaLojaTrabalhador.DISABLED_VendeComCupom"); },
      [&servidor](const char* acao) {
        if (!servidor) return false;
        const std::string a = acao;
        return a == "para" ? servidor->Para() : a == "volta" ? servidor->Volta() : servidor->Reinicia();
      },
      noPasso, depoisDoGolpe);
  if (servidor) {
    cnnBanco.Close();
    cnnBanco.Open(conexao);
  }
  // A point of the sweep says what it struck and how many ledger rows are off (its runner counts them).
  const bool alem = QFile::exists(arquivo("dia-E1.sinal.alem"));
  const auto resumo = [&](qsizetype desacordos) {
    if (c.ponto || c.acerto)
      std::cout << "VARREDURA " << c.nome << (alem ? " alem" : " golpeado") << " desacordos=" << desacordos << std::endl;
  };
  if (!falhas.isEmpty()) resumo(0);
  ASSERT_EQ(falhas, QStringList()) << falhas.join("\n").toStdString();
  if (*c.desfecho) {
    const QString desfecho = diadaloja::leArquivo(arquivo("dia-E1.sinal.desfecho"));
    const QString esperado = QString::fromUtf8(c.desfecho);
    // Given up at the answer, never for another station's change.
    const bool alterou = c.desfecho == kCupomCancelado && desfecho.contains(QString::fromUtf8(kOutraAlterou));
    EXPECT_TRUE(esperado == QLatin1String("gravada") ? desfecho == esperado : desfecho.contains(esperado) && !alterou)
        << "expected \"" << c.desfecho << "\", the sale ended in: " << desfecho.toStdString();
  }
  if (alem) return resumo(0);
  QStringList cancelados;
  const QStringList desacordos = diadaloja::ConfereDia(
      loja, arquivo,
      RespostasDoZ,
      &cancelados);
  resumo(desacordos.size() + cancelados.size());
  EXPECT_EQ(desacordos, QStringList()) << desacordos.join("\n").toStdString();
  EXPECT_TRUE(testkit::messages().shown.size() <= 2) << "no message but the Z's questions";
  testkit::messages().reset();
  // The authoriser's own record: every yes it gave stands on an order or was undone.
  if (sim) {
    int sins = 0, desfeitos = 0;
    const auto eh = [](const testkit::PedidoSimulado& p, const char* pedido) {
      return p.linhas.contains(QString::fromLatin1(pedido)) || p.linhas.value(0).startsWith(QString::fromLatin1(pedido));
    };
    for (const testkit::PedidoSimulado& p : sim->pedidosRecebidos()) {
      sins += eh(p, pedidoDoSim) ? 1 : 0;
      desfeitos += eh(p, pedidoDoDesfaz) && p.linhas.join(' ').contains(QString::fromLatin1(autorizacao)) ? 1 : 0;
    }
    EXPECT_EQ(sins, 1) << "the authoriser's yes to the sale struck";
    EXPECT_EQ(diadaloja::diaUm("select count(*) from pedidos where ped_autorizacao = ?", {QString::fromLatin1(autorizacao)}) +
                  desfeitos,
              sins)
        << "an approval left booked at the authoriser for a sale the books do not hold; the client took: "
        << [&] {
             QStringList r;
             for (const testkit::PedidoSimulado& p : sim->pedidosRecebidos()) r << p.arquivo + ": " + p.linhas.join(" / ");
             return r.join(" | ").toStdString();
           }();
  }
  ConfereAdiado("espelho_dos_cancelados", cancelados);
  ConfereAdiado("conexao_perdida_sem_nome",
                diadaloja::leArquivo(arquivo("dia-E1.notas")).split('\n', Qt::SkipEmptyParts));
}
VESK_DB_CASES(DiaInterrompido, int(CasosInterrompidos().size()));

TEST(DiaInterrompidoJuntos, CadaCasoNoSeuProcesso) {
  testkit::CorreCasosParalelos("Casos/DiaInterrompido.TheStationSellsAgainAndEveryLedgerAgreesToTheCent",
                               int(CasosInterrompidos().size()), std::max(2, QThread::idealThreadCount()), {},
                               /*saltosValem=*/true);
}

// The sweep of the interrupted day: its points enumerated from the work itself, each struck in a
// day of its own. Every driver call of the struck sale (before it is carried out and as it
// returns), every statement of its recording, its commit (just before and just after), every call
// of the station's Z at the day's end and, after a first strike at an open coupon or an open
// receipt, every call of the settling at the start again; at each, the station killed, its
// backend ended, or the server stopped and kept down through the sale's undo; every family;
// killed or its backend ended, another station (MECAF) selling from the strike on. A
// point past its act's end strikes nothing (the enumeration of that kind ends there).
// VESK_VARREDURA=toda runs the whole sweep; otherwise the sample CI runs: one point of every
// kind on every family, each on one engine (the engines and the points rotate with the family).
using diadaloja::Ato;
using diadaloja::Passo;
using diadaloja::Ponto;

bool VarreduraToda() { return qEnvironmentVariable("VESK_VARREDURA") == QLatin1String("toda"); }

const std::vector<CasoInterrompido>& PontosVarridos() {
  static const std::vector<CasoInterrompido> casos = [] {
    // The bounds of the enumeration: beyond every act's last step of its kind (a point past
    // the last says so and strikes nothing; the last bound's point must be past it).
    struct Tipo {
      Ato ato;
      Passo passo;
      int limite;  // the whole sweep's
      int amostra;  // the sample's points lie in 1..amostra (inside every family's act)
    };
    const Tipo tipos[] = {{Ato::Venda, Passo::ChamadaAntes, 240, 12},  {Ato::Venda, Passo::ChamadaDepois, 240, 12},
                          {Ato::Venda, Passo::Comando, 240, 16},       {Ato::Venda, Passo::AntesDeConfirmar, 1, 1},
                          {Ato::Venda, Passo::DepoisDeConfirmar, 1, 1}, {Ato::Z, Passo::ChamadaAntes, 80, 1},
                          {Ato::Z, Passo::ChamadaDepois, 80, 1},       {Ato::Acerto, Passo::ChamadaAntes, 160, 2},
                          {Ato::Acerto, Passo::ChamadaDepois, 160, 2}, {Ato::Cancelamento, Passo::ChamadaAntes, 80, 4},
                          {Ato::Cancelamento, Passo::ChamadaDepois, 80, 4}, {Ato::Cancelamento, Passo::Comando, 80, 4},
                          {Ato::Cancelamento, Passo::AntesDeConfirmar, 4, 1},
                          {Ato::Cancelamento, Passo::DepoisDeConfirmar, 4, 1}};
    const std::pair<Golpe, const char*> golpes[] = {
        {Golpe::MataEstacao, "morta"}, {Golpe::DerrubaConexao, "conexao"}, {Golpe::ServidorParado, "servidor_parado"}};
    const char* modelos[] = {"MECAF", "BEMATECH", "DARUMA", "ELGINFIT", "AFRAC"};
    const bool toda = VarreduraToda();
    std::vector<CasoInterrompido> c;
    for (int m = 0; m < 5; ++m)
      for (int t = 0; t < int(std::size(tipos)); ++t) {
        const Tipo& tipo = tipos[t];
        for (int g = 0; g < 3; ++g) {
          auto [golpe, nomeGolpe] = golpes[g];
          // The Z, the cancellation and the settling are the station's own: killed there.
          if (tipo.ato != Ato::Venda && golpe != Golpe::MataEstacao) continue;
          // The sample strikes each kind of the cancellation on MECAF, whose mirror it writes.
          if (!toda && tipo.ato == Ato::Cancelamento && m != 0) continue;
          // The sample: one point of the kind, its strike rotating with the family on the sale;
          // and the MECAF sale's first call with the server kept down through the undo (its
          // coupon not yet open: the undo must reach the printer without the database).
          const bool tambem = m == 0 && tipo.ato == Ato::Venda && tipo.passo == Passo::ChamadaAntes &&
                              golpe == Golpe::ServidorParado;
          if (!toda && !tambem && g != (tipo.ato == Ato::Venda ? (m + t) % 3 : 0)) continue;
          const int primeiro = toda ? 1 : 1 + (m * 5 + t * 3) % tipo.amostra;
          const int ultimo = toda ? tipo.limite : primeiro;
          for (int k = primeiro; k <= ultimo; ++k) {
            const Ponto ponto{tipo.ato, tipo.passo, k};
            // The settling after a first strike at an open coupon, or (every second family) an open receipt.
            const Parada primeira = tipo.ato != Ato::Acerto ? Parada::Nenhuma : m % 2 ? Parada::Vinculado : Parada::CupomAberto;
            CasoInterrompido caso{std::string(modelos[m]) + "_" + nomeGolpe + "_" + diadaloja::NomeAto(tipo.ato) + "_" +
                                      diadaloja::NomePasso(tipo.passo) + "_" + std::to_string(k),
                                  modelos[m], primeira, golpe};
            if (tipo.ato == Ato::Acerto) caso.acerto = ponto;
            else caso.ponto = ponto;
            // Another station sells meanwhile wherever the struck one alone is hit (a server
            // stopped stops every station's sales).
            caso.outra = golpe != Golpe::ServidorParado;
            c.push_back(caso);
          }
        }
      }
    return c;
  }();
  return casos;
}

class DiaVarrido : public DiaInterrompido {};

TEST_P(DiaVarrido, EachPointStruckLeavesEveryLedgerAgreeing) {
  const CasoInterrompido& c = PontosVarridos()[size_t(testkit::caseOf(GetParam()))];
  // The sample runs each point on one engine: the engines alternate along the table.
  const bool postgres = cnnBanco.engine() == db::Engine::PostgreSQL;
  const bool soPostgres = c.golpe != Golpe::MataEstacao;
  if (!VarreduraToda() && !soPostgres && postgres == (testkit::caseOf(GetParam()) % 2 == 0))
    GTEST_SKIP() << c.nome << ": the sample strikes it on the other engine";
  Corre(c);
}
VESK_DB_CASES(DiaVarrido, int(PontosVarridos().size()));

// The sweep's runner: every point in its own process, a few at once; it prints the points
// struck, those past their act's end, the failures and the ledger rows off.
TEST(DiaVarridoJuntos, CadaCasoNoSeuProcesso) {
  int golpeados = 0, alem = 0, falhas = 0, desacordos = 0;
  static const QRegularExpression linha(QStringLiteral("VARREDURA (\\S+) (golpeado|alem) desacordos=(\\d+)"));
  // Once a point of a kind lies past its act's end, the later points of that kind (of the
  // same family and strike) are past it too.
  const auto caso = [](const QString& nome) -> const CasoInterrompido& {
    return PontosVarridos()[size_t(nome.section(QLatin1Char('_'), -1).toInt())];
  };
  // The kind of a case's point on its engine (the engines' statements differ).
  const auto tipo = [&caso](const QString& nome) {
    const CasoInterrompido& c = caso(nome);
    const Ponto& p = c.acerto ? c.acerto : c.ponto;
    return nome.section(QLatin1Char('/'), -1).section(QLatin1Char('_'), 0, 0).toStdString() + "/" + c.modelo + "/" +
           std::to_string(int(c.golpe)) + "/" + diadaloja::NomeAto(p.ato) + "/" + diadaloja::NomePasso(p.passo);
  };
  std::map<std::string, int> fim;  // the kind's first point past the end
  const QRegularExpression so(qEnvironmentVariable("VESK_VARREDURA_SO"));
  const auto ponto = [](const CasoInterrompido& c) { return (c.acerto ? c.acerto : c.ponto).k; };
  testkit::CorreCasosParalelos(
      "Casos/DiaVarrido.EachPointStruckLeavesEveryLedgerAgreeing", int(PontosVarridos().size()),
      std::max(2, QThread::idealThreadCount()), {}, /*saltosValem=*/true,
      [&](const QString& nome, const QString& saida, bool passou) {
        falhas += passou ? 0 : 1;
        const auto m = linha.match(saida);
        if (!m.hasMatch()) return;
        const bool depois = m.captured(2) == QLatin1String("alem");
        (depois ? alem : golpeados) += 1;
        desacordos += m.captured(3).toInt();
        if (depois) {
          auto [it, novo] = fim.emplace(tipo(nome), ponto(caso(nome)));
          if (!novo) it->second = std::min(it->second, ponto(caso(nome)));
        }
      },
      [&](const QString& nome) {
        // VESK_VARREDURA_SO: a part of the sweep, by a pattern on "<engine>/<point>".
        if (so.isValid() && !so.pattern().isEmpty() &&
            !so.match(nome.section(QLatin1Char('/'), -1).section(QLatin1Char('_'), 0, 0) + "/" +
                      QString::fromStdString(caso(nome).nome))
                 .hasMatch())
          return true;
        const auto it = fim.find(tipo(nome));
        return it != fim.end() && ponto(caso(nome)) > it->second;
      });
  std::cout << "Varredura do dia interrompido: " << golpeados << " pontos golpeados, " << alem
            << " além do fim do seu ato, " << falhas << " falhas, " << desacordos << " linhas dos livros em desacordo"
            << std::endl;
}

}  // namespace

namespace {

// A plain cash sale typed into the real counter window, shown and active as on the cashier's
// screen: the number, the walk-in customer, the seller and nature, two boxes of the station's
// product and 1,5 of its fractional one by their codes on the items page, the cash condition
// and 20,00 of cash handed over on the payment page, then Incluir; the window records it through
// the posting module and prints its coupon on the station's printer. True when it was stored;
// otherwise the last message the window showed.
qint64 VendeNaComanda(const QString& proprio, QString& erro, bool convenio);

// The coupon's question for the buyer's document (the Daruma family asks to print it by hand).
bool PerguntaDoCpf(const QString& texto) {
  return texto == QLatin1String("Imprimir Cupom Fiscal com CPF ou CNPJ?") ||
         texto == QLatin1String("Imprimir Manualmente o CPF ou CNPJ?");
}

// The walk-in buyer wants no document on any coupon of the day.
void SemCpfNoCupom() {
  for (const char* pergunta : {"Imprimir Cupom Fiscal com CPF ou CNPJ?", "Imprimir Manualmente o CPF ou CNPJ?"})
    testkit::messages().answerTo(QString::fromLatin1(pergunta), ui::No);
}

qint64 VendeNaJanela(qint64 numero, const QString& proprio, bool comanda, QString& erro, bool convenio) {
  if (comanda) return VendeNaComanda(proprio, erro, convenio);
  using vb::Currency;
  auto* w = new frmvenVendas;
  w->Cupom_NF = "C";
  w->show();
  QApplication::setActiveWindow(w);
  if (!QTest::qWaitForWindowActive(w)) {
    erro = QStringLiteral("the window did not become active");
    delete w;
    return false;
  }
  w->tdbNumPed->setTexto(QString::number(numero));
  w->tdbComplemto->setText(strEstacao);
  w->ucsCliFor->setDocto(diadaloja::kConsumidor);
  telavendatest::EscolheVendedorENatureza(w);
  const bool linhas = telavendatest::DigitaItem(w, proprio, Currency(2)) &&
                      telavendatest::DigitaItem(w, QStringLiteral("F") + proprio.mid(1), Currency::parse("1.5"));
  if (linhas) {
    diadaloja::PagaEmDinheiro(w);
    w->Incluir();
  }
  const bool gravada = diadaloja::diaUm("select count(*) from pedidos where emp_codigo = 1 and est_codigo = 1 and "
                                        "ped_numero = ? and ped_compl = ?",
                                        {numero, strEstacao}) == 1;
  // Nothing but the coupon's CPF question may show on a sale that goes through.
  QStringList vistas;
  for (const auto& m : testkit::messages().shown)
    if (!PerguntaDoCpf(m.text)) vistas << m.title + ": " + m.text;
  if (!linhas) erro = QStringLiteral("a product was not found");
  else if (!gravada || !vistas.isEmpty()) erro = vistas.isEmpty() ? QStringLiteral("no message") : vistas.join(" | ");
  testkit::messages().answerAll();
  w->close();
  delete w;
  return gravada && vistas.isEmpty() ? numero : 0;
}

// The same sale typed into the real order-slip window, as its tests type it: the seller, the
// walk-in consumer, each quantity and code with Enter, the cash condition, species 1 and 20,00
// handed over, then Incluir; the slip numbers the order itself. The number stored, or 0.
// With `convenio`, an agreement-card sale of the authoriser's product (its 13-digit bar code,
// kProdutoConvenio) through the client VESK_ESTACAO_CONVENIO names (COMUNIX or Funcional).
qint64 VendeNaComanda(const QString& proprio, QString& erro, bool convenio) {
  using vb::Currency;
  // The authoriser and its client, as the card query leaves them for the sale (the shop's
  // parameters name the same folders, for the program's start): "<name>|<requests>|<replies>|
  // <sequence file>".
  const QStringList cliente = qEnvironmentVariable("VESK_ESTACAO_CONVENIO").split(QLatin1Char('|'));
  const bool funcional = convenio && cliente.value(0) == QLatin1String("FUNCIONAL");
  if (convenio && funcional) {
    funcional::estado() = {};
    funcional::estado().strPastaEnvioFuncional = cliente.value(1);
    funcional::estado().strPastaRespostaFuncional = cliente.value(2);
    funcional::estado().strArquivoSeqFuncional = cliente.value(3);
  } else if (convenio) {
    comunix::estado() = {};
    comunix::estado().cfg = {cliente.value(1), QStringLiteral("LJ01"), QStringLiteral("CX2"), cliente.value(2), 1};
    comunix::estado().varCartaoComunix = QStringLiteral("0000000000123456");
    comunix::estado().intTipoVendaComunix = 2;
    intConvenioComunix = 542;  // no balance check
  }
  const qint64 antes = diadaloja::diaUm("select coalesce(max(ped_numero), 0) from pedidos where ped_compl = ?", {strEstacao});
  auto* w = new frmvenVendasComanda;
  w->venda.Cupom_NF = "C";
  w->show();
  QApplication::setActiveWindow(w);
  if (!QTest::qWaitForWindowActive(w)) {
    erro = QStringLiteral("the slip window did not become active");
    delete w;
    return 0;
  }
  w->tdbVend->setText(QStringLiteral("1"));
  w->tdbVend_Validate();
  w->venda.cliNome = QStringLiteral("CONSUMIDOR");
  auto digita = [w](const QString& codigo, const char* qtde) {
    w->tdbQtde->setDinheiro(Currency::parse(QString::fromLatin1(qtde)));
    w->tdbDescricao->setFocus();
    w->tdbDescricao->setText(codigo);
    shelltest::tecla(w->tdbDescricao, Qt::Key_Return);
  };
  if (convenio) {
    digita(QString::fromLatin1(diadaloja::kProdutoConvenio), "1");
  } else {
    digita(proprio, "2");
    digita(QStringLiteral("F") + proprio.mid(1), "1.5");
  }
  const int esperadas = convenio ? 1 : 2;
  diadaloja::PagaEmDinheiro(w);
  // The sale typed, it goes to the agreement card's authoriser (as the card query leaves it):
  // COMUNIX at its recording; Funcional pre-authorised and confirmed from the slip's button first.
  if (convenio && funcional) {
    w->venda.wCon_Web = QStringLiteral("5");
    w->venda.lngPosConvenio = 5;
    w->venda.wNumCartao = QStringLiteral("6370001234567890");
    w->venda.wReceita = QStringLiteral("1");
    w->venda.wDataReceita = ui::clock().today().toString(QStringLiteral("ddMMyyyy"));
    w->venda.wConselho = QStringLiteral("0");
    w->venda.wCodConselho = QStringLiteral("0000012345");
    w->venda.wUfConselho = QStringLiteral("SP");
    w->venda.PreAutorizou = false;
    w->cmdPreAutoriza->setVisible(true);
    funcional::InstalaJanelas(w);
    testkit::modals().script("FrmFuncionalRetorno", [](QWidget& r) { r.findChild<QPushButton*>("cmdConfirma")->click(); });
    testkit::modals().script("FrmFuncionalConfirma", [](QWidget& c) { c.findChild<QPushButton*>("cmdConfirma")->click(); });
    QTest::mouseClick(w->cmdPreAutoriza, Qt::LeftButton);
    if (!w->venda.PreAutorizou) erro = QStringLiteral("the Funcional pre-authorisation was not given");
  } else if (convenio) {
    w->venda.wCon_Web = QStringLiteral("99");
    w->venda.lngPosConvenio = 99;
  }
  const int linhas = w->venda.Linhas();
  if (linhas == esperadas && erro.isEmpty()) w->Incluir();
  const qint64 gravado = diadaloja::diaUm("select coalesce(max(ped_numero), 0) from pedidos where ped_compl = ?", {strEstacao});
  QStringList vistas;
  for (const auto& m : testkit::messages().shown)
    if (!PerguntaDoCpf(m.text)) vistas << m.title + ": " + m.text;
  if (linhas != esperadas) erro = QStringLiteral("%1 lines on the slip").arg(linhas);
  else if (gravado == antes || !vistas.isEmpty()) erro = vistas.isEmpty() ? QStringLiteral("no message") : vistas.join(" | ");
  testkit::messages().answerAll();
  w->close();
  delete w;
  return gravado > antes && vistas.isEmpty() && erro.isEmpty() ? gravado : 0;
}

}  // namespace

TEST(DiaDaLojaTrabalhador, DISABLED_VendeComCupom) {
  const QString complemento = qEnvironmentVariable("VESK_ESTACAO_COMPL");
  const auto raiz = postingtest::AbreEstacao(qEnvironmentVariable("VESK_ESTACAO_CONEXAO"), complemento,
                                             QStringLiteral("caixa") + complemento);
  const shelltest::MenuDeTeste menu;  // the main window the counter window opens under
  // An authoriser's client answers on the machine's own clock: the station's waits for it (its
  // sale's, its start's) run on it too.
  if (qEnvironmentVariableIsSet("VESK_ESTACAO_CONVENIO"))
    ui::setClock(std::make_shared<testkit::RelogioReal>(ui::clock().now()));
  const QString erro = diadaloja::VendeDia(
      [] {
        testkit::messages().reset();
        SemCpfNoCupom();
        testkit::messages().answerAll();
      },
      VendeNaJanela, RespostasDoZ,
      // The sales program's own start, once the cashier is connected.
      [] {
        testkit::messages().reset();
        SemCpfNoCupom();
        testkit::messages().answerAll();
        if (const auto acerta = Vendas::Programa().acertaInterrupcoes) acerta();
      });
  EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
}
