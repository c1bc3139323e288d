// One order slip at several stations at once: separate processes of this executable on one
// database, each with its own emulated fiscal printer, load slip 12 into the real counter or
// slip window, wait until every one has loaded it, and confirm. The slip is sold once: one
// order, one coupon, its lines closed by that order, the stock and the drawer moved once; the
// other station is refused before its coupon and, loading again, finds nothing left to sell.
// The same for a service order loaded at two counters in its mode. The office changing the
// slip or the order after a station loaded it (a line added, a quantity changed)
// refuses that station's sale before the coupon's questions; loaded again, the slip is sold as
// it now stands.
//
// The worker is a disabled test the cases run in the child processes (VESK_CE_* name its
// database, its role, its complement, its printer and the files it reports in and waits on).

#include "sales/posting/Encerramento.h"
#include "sales/posting/tests/DiaDaLoja.h"
#include "sales/posting/tests/JanelasDoDia.h"
#include "sales/posting/tests/PostingFixture.h"

#include "common/Sessao.h"
#include "common/shell/tests/ShellFixture.h"
#include "customers/ZeltoBrumo.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"
#include "sales/counter/frmvenVendas.h"
#include "sales/slip/frmvenVendasComanda.h"
#include "sales/tests/TelaVendaBase.h"
#include "tests/support/main/ScriptedMessages.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

using vb::Currency;

constexpr int kComanda = 12;
const QString kPerguntaCpf = QStringLiteral("Imprimir Cupom Fiscal com CPF ou CNPJ?");

// What the office does to the slip once the stations have loaded it.
enum class Escritorio { Nada, AcrescentaLinha, MudaQuantidade };

struct CasoComanda {
  const char* nome;
  std::vector<bool> comandas;  // per station: the slip window (else the counter's)
  Escritorio escritorio;
  // What is sold in the end: lines closed, stock of P1 and FRAC taken, the total.
  int linhas;
  const char* p1;
  const char* frac;
  qint64 centavos;
  // Service order 7 (two boxes of P1) loaded at counters in the service-order mode, instead.
  bool os = false;
};


class ComandaEstacoes : public postingtest::PostingFixture {
 protected:
  std::vector<diadaloja::EstacaoDia> estacoes;

  diadaloja::ArquivoDia arquivo() {
    return [this](const QString& nome) { return root->file(nome); };
  }
  qint64 um(const QString& sql, const QVariantList& p = {}) { return diadaloja::diaUm(sql, p); }

  // The shop, and slip 12 of a table: two boxes of P1 at 5,00 and 1,5 of FRAC at 2,40, of the
  // walk-in consumer, whose code is the slip's number.
  void prepara(const CasoComanda& c) {
    for (size_t i = 0; i < c.comandas.size(); ++i) {
      const QString n = QString::number(i + 1);
      estacoes.push_back({"E" + n, c.comandas[i] ? "ELGINFIT" : "BEMATECH",
                          (c.comandas[i] ? "ELG000000" : "BEM000000") + n, QString(), c.comandas[i]});
    }
    // The slips number under one complement, the first slip station's.
    std::vector<diadaloja::EstacaoDia> loja = estacoes;
    bool numerada = false;
    for (auto& e : loja) {
      if (e.comanda && numerada) e.comanda = false;
      numerada = numerada || e.comanda;
    }
    diadaloja::PreparaLoja(loja, arquivo());
    diadaloja::diaParametro(3, QStringLiteral("12"), QStringLiteral("5"));
    cnnBanco.Execute("update clifor set cf_codigo = '00012' where cf_docto = ?", {diadaloja::kConsumidor});
    for (auto [produto, qtde, unit] : {std::tuple{"P1", 2.0, 5.0}, {"FRAC", 1.5, 2.4}})
      cnnBanco.Execute("insert into comanda (emp_codigo, est_codigo, com_numero, com_seq, com_status, com_nome, "
                       "vend_codigo, tab_codigo, prod_codigo, com_unit, com_qtde, com_total, cf_docto) "
                       "values (1, 1, ?, 1, 'A', 'MESA DA JOÃO', 1, 1, ?, ?, ?, ?, ?)",
                       {kComanda, QString::fromLatin1(produto), unit, qtde, unit * qtde, diadaloja::kConsumidor});
    cnnBanco.Execute("insert into ordservico (emp_codigo, est_codigo, os_numero, os_compl, os_status, cf_docto, os_cliente, "
                     "col_codigo, tab_codigo) values (1, 1, 7, '', 'A', ?, 'JOÃO DA SILVA', 1, 1)",
                     {diadaloja::kConsumidor});
    cnnBanco.Execute("insert into ordservico_itens (emp_codigo, est_codigo, os_numero, os_compl, os_item, prod_codigo, "
                     "os_descricao, os_qtde, os_subtotal) values (1, 1, 7, '', 1, 'P1', 'PEÇA', 2, 10)");
  }

  void escritorio(const CasoComanda& c) {
    const Escritorio e = c.escritorio;
    if (c.os) {
      if (e == Escritorio::MudaQuantidade) cnnBanco.Execute("update ordservico_itens set os_qtde = 3, os_subtotal = 15");
      return;
    }
    if (e == Escritorio::AcrescentaLinha)
      cnnBanco.Execute("insert into comanda (emp_codigo, est_codigo, com_numero, com_seq, com_status, com_nome, "
                       "vend_codigo, tab_codigo, prod_codigo, com_unit, com_qtde, com_total, cf_docto) "
                       "values (1, 1, ?, 1, 'A', 'MESA DA JOÃO', 1, 1, 'P1', 5, 1, 5, ?)",
                       {kComanda, diadaloja::kConsumidor});
    if (e == Escritorio::MudaQuantidade)
      cnnBanco.Execute("update comanda set com_qtde = 3, com_total = 15 where prod_codigo = 'P1'");
  }

  // The stations of the case at once, then every ledger.
  void corre(const CasoComanda& c) {
    prepara(c);
    const QString pasta = QString::fromUtf8(c.nome).replace(' ', '_');
    auto arq = [&](const QString& nome) { return root->file(pasta + "-" + nome); };

    std::vector<std::unique_ptr<QProcess>> filhos;
    for (const diadaloja::EstacaoDia& e : estacoes) {
      QProcessEnvironment env = postingtest::AmbienteEstacao();
      env.insert("VESK_CE_CONEXAO", fresh->connectionText());
      env.insert("VESK_CE_COMPL", e.complemento);
      env.insert("VESK_CE_COMANDA", e.comanda ? "1" : "");
      env.insert("VESK_CE_OS", c.os ? "1" : "");
      env.insert("VESK_CE_ECF", arquivo()("ecf-" + e.complemento));
      env.insert("VESK_CE_FABRICACAO", e.fabricacao);
      env.insert("VESK_CE_SAIDA", arq(e.complemento + ".txt"));
      env.insert("VESK_CE_PRONTA", arq(e.complemento + ".pronta"));
      env.insert("VESK_CE_SEGUE", arq("segue"));
      // A coupon takes a moment to close, as a printer's does.
      env.insert("VESK_ECF_ATRASO_CUPOM_MS", "60");
      filhos.push_back(postingtest::NovaEstacao(env, arq(e.complemento + ".log")));
      postingtest::IniciaEstacao(*filhos.back(), "ComandaEstacoesTrabalhador.DISABLED_CarregaEConfirma");
    }
    // Every station has loaded the slip; then the office, then the stations confirm at once.
    QElapsedTimer prazo;
    prazo.start();
    auto prontas = [&] {
      for (const auto& e : estacoes)
        if (!QFile::exists(arq(e.complemento + ".pronta"))) return false;
      return true;
    };
    while (!prontas() && prazo.elapsed() < 120000) QThread::msleep(10);
    ASSERT_TRUE(prontas());
    escritorio(c);
    QFile segue(arq("segue"));
    ASSERT_TRUE(segue.open(QIODevice::WriteOnly));
    segue.close();
    for (size_t i = 0; i < filhos.size(); ++i)
      ASSERT_TRUE(postingtest::TerminaEstacao(*filhos[i], 240000))
          << estacoes[i].complemento.toStdString() << ":\n" << root->readFile(QFileInfo(arq(estacoes[i].complemento + ".log")).fileName()).toStdString();

    // What each station saw: its first confirmation, and the load after a refusal.
    int gravadas = 0, recusadas = 0;
    for (const auto& e : estacoes) {
      const QStringList linhas = diadaloja::leArquivo(arq(e.complemento + ".txt")).split('\n', Qt::SkipEmptyParts);
      SCOPED_TRACE(e.complemento.toStdString() + ": " + linhas.join(" | ").toStdString());
      ASSERT_GE(linhas.size(), 1);
      if (linhas[0].startsWith("GRAVADA")) {
        ++gravadas;
        continue;
      }
      ++recusadas;
      EXPECT_TRUE(linhas[0].startsWith("RECUSADA")) ;
      EXPECT_TRUE(linhas[0].contains(c.os ? vendas::kOSAlterada : vendas::kComandaAlterada));
      ASSERT_GE(linhas.size(), 2);
      if (c.escritorio == Escritorio::Nada) {
        // The slip another station sold is not there to load again.
        EXPECT_TRUE(linhas[1].startsWith("VAZIA"));
      } else {
        // Refused before the coupon's buyer question; loaded again, sold as it stands.
        EXPECT_FALSE(linhas[0].contains(kPerguntaCpf));
        EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("CARREGADA %1").arg(c.linhas)));
        ASSERT_GE(linhas.size(), 3);
        EXPECT_TRUE(linhas[2].startsWith("GRAVADA"));
      }
    }
    if (c.escritorio == Escritorio::Nada) {
      EXPECT_EQ(gravadas, 1);
      EXPECT_EQ(recusadas, int(estacoes.size()) - 1);
    } else {
      EXPECT_EQ(recusadas, 1);
    }

    // The database: one confirmed order, closing every line of the slip, with the stock, the
    // drawer and the receivables of that one sale.
    EXPECT_EQ(um("select count(*) from pedidos"), 1);
    const qint64 numero = um("select ped_numero from pedidos");
    EXPECT_EQ(um("select count(*) from pedidos where ped_status = 2"), 1);
    EXPECT_EQ(um("select count(*) from pedidos_itens"), c.linhas);
    EXPECT_EQ(diadaloja::diaCentavos("select ped_total from pedidos"), c.centavos);
    if (c.os) {
      // The service order closed by that order; its mode moves no stock.
      EXPECT_EQ(um("select count(*) from ordservico where os_status = 'E' and ped_numero = ?", {numero}), 1);
      EXPECT_EQ(um("select count(*) from comanda where com_status = 'A'"), 2);
    } else {
      EXPECT_EQ(um("select count(*) from comanda"), c.linhas);
      EXPECT_EQ(um("select count(*) from comanda where com_status = 'F' and ped_numero = ?", {numero}), c.linhas);
      EXPECT_EQ(um("select count(*) from ordservico where os_status = 'A' and ped_numero is null"), 1);
    }
    EXPECT_EQ(estoque("P1"), (Currency(1000) - Currency::parse(c.p1)).toString());
    EXPECT_EQ(estoque("FRAC"), (Currency(1000) - Currency::parse(c.frac)).toString());
    EXPECT_EQ(um("select count(*) from mov_estoque"), c.os ? 0 : c.linhas);
    EXPECT_EQ(um("select count(*) from mov_caixa"), 1);
    EXPECT_EQ(diadaloja::diaCentavos("select sum(cx_valor) from mov_caixa"), c.centavos);
    EXPECT_EQ(diadaloja::diaCentavos("select sum(esp_valor) from mov_caixa_esp"), c.centavos);
    EXPECT_EQ(um("select count(*) from receber where ped_numero <> ?", {numero}), 0);
    EXPECT_EQ(diadaloja::diaCentavos("select sum(rd_valor) from receber_detalhe"), c.centavos);
    // One coupon, of that sale, on all the printers together.
    int cupons = 0;
    qint64 total = 0;
    for (const auto& e : estacoes) {
      const ecf::FiscalState s = ecf::Emulator(arquivo()("ecf-" + e.complemento)).state();
      EXPECT_EQ(s.phase, ecf::Phase::Idle) << e.complemento.toStdString();
      cupons += s.ccf;
      total += s.grandTotal;
    }
    EXPECT_EQ(cupons, 1);
    EXPECT_EQ(total, c.centavos);
  }

  QString estoque(const char* produto) {
    QSqlQuery q = cnnBanco.Run("select prod_estatual from produtos_detalhe where prod_codigo = ?", {QString::fromLatin1(produto)});
    return q.next() ? Currency::parse(q.value(0).toString()).toString() : QString();
  }
};

// Two counters, a counter and a slip, two slips: one sale, the other refused and nothing left.
TEST_P(ComandaEstacoes, DoisBalcoesNaMesmaComanda) { corre({"dois balcões", {false, false}, Escritorio::Nada, 2, "2", "1.5", 1360}); }
TEST_P(ComandaEstacoes, UmBalcaoEUmaComandaNaMesmaComanda) {
  corre({"balcão e comanda", {false, true}, Escritorio::Nada, 2, "2", "1.5", 1360});
}
TEST_P(ComandaEstacoes, DuasComandasNaMesmaComanda) { corre({"duas comandas", {true, true}, Escritorio::Nada, 2, "2", "1.5", 1360}); }
// The office meanwhile: refused before the questions, loaded again and sold as it stands.
TEST_P(ComandaEstacoes, OEscritorioAcrescentaUmaLinhaDepoisDaCargaDoBalcao) {
  corre({"escritório acrescenta, balcão", {false}, Escritorio::AcrescentaLinha, 3, "3", "1.5", 1860});
}
TEST_P(ComandaEstacoes, OEscritorioMudaUmaQuantidadeDepoisDaCargaDoBalcao) {
  corre({"escritório muda, balcão", {false}, Escritorio::MudaQuantidade, 2, "3", "1.5", 1860});
}
TEST_P(ComandaEstacoes, OEscritorioAcrescentaUmaLinhaDepoisDaCargaDaComanda) {
  corre({"escritório acrescenta, comanda", {true}, Escritorio::AcrescentaLinha, 3, "3", "1.5", 1860});
}
// A service order at two counters in its mode, and its part changed by the office after the load.
TEST_P(ComandaEstacoes, DoisBalcoesNaMesmaOrdemDeServico) {
  corre({"dois balcões na OS", {false, false}, Escritorio::Nada, 1, "0", "0", 1000, true});
}
TEST_P(ComandaEstacoes, OEscritorioMudaAPecaDaOrdemDeServicoDepoisDaCarga) {
  corre({"escritório muda a OS", {false}, Escritorio::MudaQuantidade, 1, "0", "0", 1500, true});
}

INSTANTIATE_TEST_SUITE_P(Bancos, ComandaEstacoes, ::testing::Values(std::string("PostgreSQL"), std::string("SQLite")),
                         ::testkit::backendName);

// ---- The station

// The messages the window showed since the last reset, one line.
QString vistas() {
  QStringList t;
  for (const auto& m : testkit::messages().shown) t << m.text;
  return t.join(QStringLiteral(" / ")).replace('\n', ' ').replace('\r', ' ');
}

void preparaMensagens() {
  testkit::messages().reset();
  testkit::messages().answer(7);  // no CPF on the coupon
  testkit::messages().answerAll();
}

// The sales this station's user recorded.
qint64 gravadasDaEstacao() {
  return diadaloja::diaUm("select count(*) from pedidos where ped_status = 2 and login_id = ?", {strUsuario});
}

// The counter window: slip 12 loaded under the station's complement, then (at `antes`) the
// walk-in consumer, the seller and nature, the cash condition and 20,00 of cash, Incluir.
struct Balcao {
  const bool os = !qEnvironmentVariable("VESK_CE_OS").isEmpty();
  frmvenVendas* w = new frmvenVendas(nullptr, os);
  Balcao() { w->Cupom_NF = QStringLiteral("C"); }
  ~Balcao() {
    w->close();
    delete w;
  }
  int carrega() {
    if (os) {
      w->tdbNumOS->setTexto(QStringLiteral("7"));
      w->tdbComplOS->setText(QString());
      w->cmdCarrega->click();
      for (const auto& m : testkit::messages().shown)
        if (m.text.contains(QStringLiteral("OS já Encerrada!"))) return 0;
      return w->xaVendaItens.UpperBound(1);
    }
    w->tdbComanda->setTexto(QString::number(kComanda));
    w->cmdCarComanda->click();
    // A slip with no open line is refused by name; the lines of the last load stay on the screen.
    for (const auto& m : testkit::messages().shown)
      if (m.text.contains(QStringLiteral("Comanda não encontrada!"))) return 0;
    return w->xaVendaItens.UpperBound(1);
  }
  bool confirma() {
    const qint64 numero = diadaloja::diaUm("select coalesce(max(ped_numero), 0) + 1 from pedidos where ped_compl = ?",
                                           {strEstacao});
    w->tdbComplemto->setText(strEstacao);
    w->tdbNumPed->setTexto(QString::number(numero));
    w->ucsCliFor->setDocto(diadaloja::kConsumidor);
    telavendatest::EscolheVendedorENatureza(w);
    diadaloja::PagaEmDinheiro(w);
    w->Incluir();
    return diadaloja::diaUm("select count(*) from pedidos where ped_numero = ? and ped_compl = ?", {numero, strEstacao}) == 1;
  }
};

// The slip window: slip 12 loaded, then the cash condition, species 1 and 20,00, Incluir.
struct NaComanda {
  frmvenVendasComanda* w = new frmvenVendasComanda;
  NaComanda() { w->venda.Cupom_NF = QStringLiteral("C"); }
  ~NaComanda() {
    w->close();
    delete w;
  }
  int carrega() {
    w->tdbComanda->setTexto(QString::number(kComanda));
    w->CarregaComanda();
    return w->venda.Linhas();
  }
  bool confirma() {
    const qint64 antes = gravadasDaEstacao();
    w->venda.cliNome = QStringLiteral("CONSUMIDOR");
    diadaloja::PagaEmDinheiro(w);
    w->Incluir();
    return gravadasDaEstacao() > antes;
  }
};

template <class Janela>
void estacao(Janela& j, postingtest::RelatoEstacao& relato) {
  QWidget* w = j.w;
  w->show();
  QApplication::setActiveWindow(w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  preparaMensagens();
  const int linhas = j.carrega();
  ASSERT_EQ(linhas, qEnvironmentVariable("VESK_CE_OS").isEmpty() ? 2 : 1) << vistas().toStdString();
  {
    QFile pronta(qEnvironmentVariable("VESK_CE_PRONTA"));
    ASSERT_TRUE(pronta.open(QIODevice::WriteOnly));
  }
  QElapsedTimer prazo;
  prazo.start();
  while (!QFile::exists(qEnvironmentVariable("VESK_CE_SEGUE")) && prazo.elapsed() < 120000) QThread::msleep(5);
  preparaMensagens();
  if (j.confirma()) {
    relato("GRAVADA " + vistas());
    return;
  }
  relato("RECUSADA " + vistas());
  // Loaded again: what is left of the slip, sold as it stands.
  preparaMensagens();
  const int denovo = j.carrega();
  if (denovo == 0) {
    relato("VAZIA " + vistas());
    return;
  }
  relato(QStringLiteral("CARREGADA %1 ").arg(denovo) + vistas());
  preparaMensagens();
  relato((j.confirma() ? "GRAVADA " : "RECUSADA ") + vistas());
}

TEST(ComandaEstacoesTrabalhador, DISABLED_CarregaEConfirma) {
  const QString complemento = qEnvironmentVariable("VESK_CE_COMPL");
  const auto raiz = postingtest::AbreEstacao(qEnvironmentVariable("VESK_CE_CONEXAO"), complemento,
                                             QStringLiteral("caixa") + complemento);
  postingtest::RelatoEstacao relato(qEnvironmentVariable("VESK_CE_SAIDA"));
  ASSERT_TRUE(relato.aberto());
  ecf::FiscalState inicial = ecf::FiscalState::initial();
  inicial.fabrication = qEnvironmentVariable("VESK_CE_FABRICACAO");
  auto emu = std::make_shared<ecf::Emulator>(qEnvironmentVariable("VESK_CE_ECF"), inicial);
  ecf::setDriverFactory(std::make_shared<ecf::EmulatedDrivers>(emu));
  CupomFiscal::DefineSubstituto({});
  {
    const shelltest::MenuDeTeste menu;  // the main window the sale windows open under
    if (!qEnvironmentVariable("VESK_CE_COMANDA").isEmpty()) {
      NaComanda j;
      estacao(j, relato);
    } else {
      Balcao j;
      estacao(j, relato);
    }
  }
  ecf::setDriverFactory(nullptr);
  cnnBanco.Close();
  Sessao::Reinicia();
}

}  // namespace
