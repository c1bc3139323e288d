// The actions a person waits for across a network: each run on PostgreSQL through the
// project's delaying proxy (tests/support/rede), with no delay and at 1 and 10 ms a round trip, its
// round trips counted and its time set against the person's budget (a line typed 50 ms, a sale
// recorded 300 ms, a search 100 ms, a stored sale shown 100 ms). Needs VESK_TEST_PG; without it
// prints that and ends.
//
// Each action is run once on the connection before it is timed (the statements a station keeps are
// already kept), then three times at each delay; the median is printed (an action without a budget
// is timed once at each delay). Besides the sale recorded, altered and cancelled, the product
// search window opened over the sales' products; on the counter's samples (bench/VendaBench.h,
// bench/ConsultaBench.h) a line typed at the counter, a line typed on an order of 20 lines and such
// an order confirmed in the order window, and a stored sale shown (and searched for by its number); on the slip's
// (bench/ComandaBench.h) a line typed at the slip and its sale of 20 lines recorded, by the
// recording alone and from the window's Incluir (its checks, the number, the screen cleared); the
// products-by-seller report broken by department over the tests' sample of sales and 200
// departments more (reports/products/tests/DepartamentosVendidos.h); and at one MECAF counter of
// the store's day (sales/posting/tests/DiaDaLoja.h) a sale with its coupon printed and its fiscal
// mirror written inside the recording, then the day's closing (the Z through the utilities window
// and the day's fiscal file), each on the printer at a new day's start with one coupon. The report
// and the closing have no budget of a person's: their figures are printed, and what a delay adds to
// them is their round trips times the delay, their count held constant by the tests of their round
// trips at 20 and 200 groups and coupons. About 13 s in all, most of it at 10 ms.

#include "bench/BancoBench.h"
#include "bench/ComandaBench.h"
#include "bench/JanelaBench.h"
#include "bench/ConsultaBench.h"
#include "bench/VendaBench.h"
#include "common/buscas/frmvenBuscaProd.h"
#include "common/relatorio/Modal.h"
#include "platform/widgets/CaixaNumero.h"
#include "platform/widgets/ListGrid.h"
#include "reports/products/JanelasProdutos.h"
#include "reports/products/tests/DepartamentosVendidos.h"
#include "sales/orders/tests/DigitaPedido.h"
#include "sales/posting/tests/DiaDaLoja.h"
#include "sales/posting/tests/VendaDeLinhas.h"
#include "sales/slip/frmvenVendasComanda.h"
#include "tests/support/amostra/AmostraVendas.h"
#include "tests/support/rede/ProxyAtraso.h"

#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>

#include <algorithm>
#include <tuple>
#include <chrono>

namespace {

constexpr int kLinhas = 20;
const QDate kDia(2026, 3, 10);

struct Acao {
  const char* nome;
  int metaMs;  // the person's budget; 0: none
  std::function<void()> prepara;  // not timed
  std::function<void()> executa;
};

void loja() {
  const char* const sqls[] = {
      "insert into clifor (cf_docto, cf_nome) values ('CONSUMIDOR', 'CONSUMIDOR FINAL')",
      "insert into caixas_status (emp_codigo, login_id, cx_data, cx_status, cx_saldo) values (1, 'supervisor', '2026-03-10', 'A', 0)",
  };
  for (const char* s : sqls) cnnBanco.Execute(QString::fromUtf8(s));
  for (auto [posicao, valor] : {std::pair{"82", "S"}, {"83", "S"}, {"21", "1"}, {"22", "5"}, {"138", "N"}})
    cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (6, ?, 'GERAL', ?)",
                     {QString::fromLatin1(posicao), QString::fromLatin1(valor)});
}

double mede(const std::function<void()>& f) {
  const auto inicio = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
}

// Each action warmed, then three times at each delay (once, one without a budget); its round
// trips and medians printed.
void medeAcoes(const std::vector<Acao>& acoes, testkit::ProxyAtraso& proxy) {
  for (const Acao& a : acoes) {
    a.prepara();
    a.executa();  // the statements kept
    double medianas[3] = {0, 0, 0};
    long idas = 0;
    const double atrasos[3] = {0, 1, 10};
    for (int i = 0; i < 3; ++i) {
      proxy.setAtrasoMs(atrasos[i]);
      std::vector<double> tempos;
      for (int vez = 0; vez < (a.metaMs > 0 ? 3 : 1); ++vez) {
        proxy.setAtrasoMs(0);
        a.prepara();
        proxy.setAtrasoMs(atrasos[i]);
        proxy.zera();
        tempos.push_back(mede(a.executa));
        idas = proxy.contagem().idas;
      }
      std::sort(tempos.begin(), tempos.end());
      medianas[i] = tempos[tempos.size() / 2];
    }
    proxy.setAtrasoMs(0);
    std::printf("%-38s %6ld %8.1f ms %7.1f ms %7.1f ms   ", a.nome, idas, medianas[0], medianas[1], medianas[2]);
    if (a.metaMs == 0) {
      std::printf("sem meta\n");
      continue;
    }
    const char* estado = medianas[2] <= a.metaMs ? "dentro a 10 ms" : medianas[1] <= a.metaMs ? "dentro a 1 ms" : "fora";
    std::printf("%d ms: %s\n", a.metaMs, estado);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ui::setMessageService(std::make_shared<bancobench::SemMensagens>());
  if (qEnvironmentVariableIsEmpty("VESK_TEST_PG")) {
    std::printf("rede_bench: sem VESK_TEST_PG, nada a medir.\n");
    return 0;
  }
  if (bancobench::AbreSessao(QStringLiteral("PostgreSQL"), QStringLiteral("rede"))) loja();
  strUsuario = QStringLiteral("supervisor");
  testkit::ProxyAtraso proxy(cnnBanco.ConnectionString());
  if (!proxy.ok()) return 2;
  cnnBanco.Open(proxy.textoConexao());

  using postingtest::VendaDeLinhas;
  VendaDeLinhas vendas(kDia);
  qint64 numero = 0;
  bool falhou = false;
  auto confere = [&falhou](const QString& erro) {
    if (erro.isEmpty()) return;
    std::fprintf(stderr, "falhou: %s\n", qPrintable(erro));
    falhou = true;
  };
  const std::vector<Acao> acoes = {
      {"venda de 20 linhas gravada", 300, [] {}, [&] { confere(VendaDeLinhas::grava(vendas.venda(kLinhas, ++numero))); }},
      {"venda de 20 linhas alterada", 300, [&] { confere(VendaDeLinhas::grava(vendas.venda(kLinhas, ++numero))); },
       [&] { confere(VendaDeLinhas::grava(vendas.venda(kLinhas, numero), VendaDeLinhas::alteracao())); }},
      {"venda de 20 linhas cancelada", 300, [&] { confere(VendaDeLinhas::grava(vendas.venda(kLinhas, ++numero))); },
       [&] { confere(vendas.cancela(numero) ? QString() : QStringLiteral("cancelamento não feito")); }},
      {"busca de produto aberta", 100, [] { bancobench::ChamadorBusca("PRODUTO"); },
       [&] {
         frmvenBuscaProd busca;
         if (busca.grdProdutos->RowCount() < kLinhas) confere(QStringLiteral("a busca não mostrou os produtos"));
       }},
  };
  std::printf("%-38s %6s %10s %10s %10s   %s\n", "ação (PostgreSQL)", "idas", "+0 ms", "+1 ms", "+10 ms", "meta");
  medeAcoes(acoes, proxy);

  // The windows' own actions, on the counter sale's sample (a catalogue of 20,000 products), its
  // connection through a proxy of its own: a line typed on a sale of 200 lines.
  vendabench::preparaBancoVenda(QStringLiteral("PostgreSQL"));
  strUsuario = QStringLiteral("supervisor");
  testkit::ProxyAtraso proxyVenda(cnnBanco.ConnectionString());
  if (!proxyVenda.ok()) return 2;
  cnnBanco.Open(proxyVenda.textoConexao());
  {
    const auto w = vendabench::venda(QStringLiteral("rede"));
    const int antes = w->xaVendaItens.Count(1);
    int codigo = vendabench::kLinhasVenda;
    const auto proximaLinha = [&] {
      if (w->xaVendaItens.Count(1) > antes) vendabench::TiraUltimaLinha(*w);
      codigo = codigo % vendabench::kProdutosVenda + 1;
    };
    const auto digitaLinha = [&] {
      vendabench::DigitaLinha(*w, codigo);
      if (w->xaVendaItens.Count(1) != antes + 1) confere(QStringLiteral("a linha não entrou"));
    };
    const std::vector<Acao> janelas = {
        {"linha digitada no balcão", 50, proximaLinha, digitaLinha},
        // The first line after the station connected again: no statement kept yet.
        {"linha digitada, conexão nova", 50,
         [&] {
           proximaLinha();
           cnnBanco.Open(proxyVenda.textoConexao());
         },
         digitaLinha},
    };
    medeAcoes(janelas, proxyVenda);
    // A line typed on an order of 20 lines of the catalogue in the order window; then an order of
    // 20 lines (typed, not timed) confirmed there: included with its condition's plan.
    std::unique_ptr<frmvenPedidos> pedido;
    int numeroPedido = 0, codigoPedido = kLinhas;
    const std::vector<Acao> pedidos = {
        {"linha digitada no pedido", 50,
         [&] {
           if (pedido) return;
           pedido = std::make_unique<frmvenPedidos>();
           pedidostelatest::DigitaCabecalhoPedido(*pedido, ++numeroPedido, 1, QDate::currentDate());
           if (!pedidostelatest::DigitaLinhasPedido(*pedido, kLinhas, [](int i) { return QStringLiteral("P%1").arg(i); }))
             confere(QStringLiteral("as linhas do pedido não entraram"));
         },
         [&] {
           if (!pedidostelatest::DigitaLinhaPedido(*pedido, QStringLiteral("P%1").arg(++codigoPedido), vb::Currency(1)))
             confere(QStringLiteral("a linha do pedido não entrou"));
         }},
        {"pedido de 20 linhas confirmado", 300,
         [&] {
           // A new window after the lines typed above: the order holds its 20 lines only.
           if (pedido && pedido->xaItensPedido.UpperBound(1) > kLinhas) pedido.reset();
           if (!pedido) pedido = std::make_unique<frmvenPedidos>();
           pedidostelatest::DigitaCabecalhoPedido(*pedido, ++numeroPedido, 1, QDate::currentDate());
           if (!pedidostelatest::DigitaLinhasPedido(*pedido, kLinhas, [](int i) { return QStringLiteral("P%1").arg(i); }))
             confere(QStringLiteral("as linhas do pedido não entraram"));
           pedido->lstCondicoes->setCurrentRow(0);
           pedido->tabDados->setCurrentIndex(2);
           pedido->cmdCalcPar_Click();
         },
         [&] {
           pedido->Incluir();
           if (pedido->xaItensPedido.UpperBound(1) != 0) confere(QStringLiteral("o pedido não foi gravado"));
         }},
    };
    medeAcoes(pedidos, proxyVenda);
    pedido.reset();
  }
  // On the slip's sample (a catalogue of 100,000 products), with what its recording needs
  // besides (the slip's nature, the walk-in consumer, the cashier's drawer open): a line typed on
  // a slip of 20 lines, and a slip of 20 lines (typed, not timed) recorded.
  comandabench::preparaBancoComanda(QStringLiteral("PostgreSQL"));
  strUsuario = QStringLiteral("supervisor");
  cnnBanco.Execute("insert into nat_operacao (emp_codigo, no_codigo, no_comp, no_descr, no_tipo, no_desabilitado) "
                   "values (1, '5102', '1', 'VENDA NO BALCÃO', 1, 'N')");
  loja();
  cnnBanco.Execute("update caixas_status set cx_data = ?", {QDate::currentDate()});
  // What the slip's Incluir reads besides: its checks' parameters and the cash condition's term.
  for (auto [t, p, v] : std::initializer_list<std::tuple<int, const char*, const char*>>{
           {6, "126", "S"}, {6, "116", "9"}, {6, "1111", "A"}, {0, "17", "N"}, {0, "09", "N"}, {0, "14", "N"},
           {6, "97", "N"}, {6, "9111", "N"}, {6, "88", "N"}, {6, "32", "1"}, {6, "135", "N"}, {6, "136", "0"}})
    comandabench::parametroComanda(t, p, v);
  cnnBanco.Execute("insert into cond_pagto_prazos (emp_codigo, cpr_num, cpr_parcela, cpr_prazo, cpr_condicao) "
                   "values (1, 1, 1, 0, '000000002')");
  testkit::ProxyAtraso proxyComanda(cnnBanco.ConnectionString());
  if (!proxyComanda.ok()) return 2;
  cnnBanco.Open(proxyComanda.textoConexao());
  {
    std::unique_ptr<frmvenVendasComanda> w;
    int codigo = 0, pedidoComanda = 0;
    const auto digita = [&] {
      codigo = codigo % (comandabench::kProdutosComanda / 2) + 1;
      w->tdbDescricao->setText(QStringLiteral("P%1").arg(codigo));
      w->tdbDescricao_KeyEnter();
    };
    // A slip of 20 lines on the screen, cleared for it as a new sale's.
    const auto novaComanda = [&] {
      if (!w) {
        w = std::make_unique<frmvenVendasComanda>();
        w->resize(1000, 700);
        w->show();
      } else {
        w->Limpar();
      }
      w->cmbVendedor->setCurrentIndex(0);
      while (w->venda.Linhas() < kLinhas) {
        const int antes = w->venda.Linhas();
        digita();
        if (w->venda.Linhas() != antes + 1) return confere(QStringLiteral("a linha da comanda não entrou"));
      }
    };
    const std::vector<Acao> comanda = {
        {"linha digitada na comanda", 50,
         [&] {
           if (!w) novaComanda();
           if (w->venda.Linhas() <= kLinhas) return;
           const int r = w->venda.XAItens.UpperBound(1);
           w->venda.XAItens.Delete(1, r);
           w->grdItens->LinhasExcluidas(r, r);
           bancobench::Assenta();
         },
         [&] {
           digita();
           if (w->venda.Linhas() != kLinhas + 1) confere(QStringLiteral("a linha da comanda não entrou"));
         }},
        {"venda de 20 linhas gravada na comanda", 300,
         [&] {
           novaComanda();
           w->venda.wPedido = ++pedidoComanda;
           w->venda.wPedCompl = QStringLiteral("A");
           w->venda.blnGravacaoPendente = true;
         },
         [&] {
           cnnBanco.BeginTrans();
           w->Setrecord(false, false, false);
           if (w->venda.blnGravacaoPendente) {
             cnnBanco.RollbackTrans();
             return confere(QStringLiteral("a comanda não foi gravada: ") + vb::Err().Description);
           }
           cnnBanco.CommitTrans();
         }},
        // The same slip paid in cash and recorded from the window's Incluir: its checks, the
        // number reserved, the recording and the screen cleared for the next sale.
        {"comanda de 20 linhas pela janela", 300,
         [&] {
           novaComanda();
           w->tdbVend->setText(QStringLiteral("7"));
           w->tdbVend_Validate();
           w->venda.Cupom_NF = QStringLiteral("N");
           w->venda.cliNome = QStringLiteral("CONSUMIDOR");
           w->tdbCP->setText(QStringLiteral("1"));
           w->tdbCP_Validate();
           w->tdbEspecie->setText(QStringLiteral("1"));
           w->tdbEspecie_Validate();
           w->tdbValEsp_GotFocus();
           w->tdbValEsp->setDinheiro(w->tdbTotal->valorOuZero());
           w->tdbValEsp_KeyEnter();
         },
         [&] {
           w->Incluir();
           if (w->venda.Linhas() != 0) confere(QStringLiteral("a comanda não foi incluída"));
         }},
    };
    medeAcoes(comanda, proxyComanda);
  }
  // The products-by-seller report broken by department, from its button to the preview, over
  // the tests' sample of sales (300 orders over six months) and 200 departments more, each with
  // a sale in the period.
  {
    const amostra::Opcoes o;
    bancobench::AbreAmostra(QStringLiteral("PostgreSQL"), QStringLiteral("vendas_%1").arg(o.vendas), amostra::Versao(o), [&o] {
      amostra::Gera(cnnBanco, o);
      cnnBanco.Execute("analyze");
    });
    int departamentos = 0;
    produtostest::DepartamentosVendidos(departamentos, 200);
  }
  testkit::ProxyAtraso proxyRelatorio(cnnBanco.ConnectionString());
  if (!proxyRelatorio.ok()) return 2;
  cnnBanco.Open(proxyRelatorio.textoConexao());
  {
    bancobench::MenuPrincipal();
    frmvenRelProdVendedor w;
    w.tdbPeriodoIni->setTexto(QStringLiteral("01/02/2026"));
    w.tdbPeriodoFin->setTexto(QStringLiteral("30/04/2026"));
    w.optQuebra1->setChecked(true);
    for (QCheckBox* c : {w.chkDep, w.chkCla, w.ChkSub, w.chkCol}) c->setChecked(c == w.chkDep);
    relatorio::setExecutorModal([](QDialog&) { return int(QDialog::Accepted); });
    const std::vector<Acao> relatorio = {
        {"produtos por vendedor, 200 grupos", 0, [] {},
         [&] {
           w.cmdImprime->click();
           if (!adoRSRelatorio.isOpen()) confere(QStringLiteral("o relatório não foi feito"));
         }},
    };
    medeAcoes(relatorio, proxyRelatorio);
    relatorio::setExecutorModal({});
  }
  // A counter of the store's day with its MECAF printer (emulated): its sale of two lines paid
  // in cash, the coupon printed and the fiscal mirror written inside the recording; then the
  // day's closing, each on the printer at a new day's start with one coupon on it.
  bancobench::AbreSessao(QStringLiteral("PostgreSQL"), QStringLiteral("rede_dia"));
  const auto arquivoDia = [](const QString& nome) { return bancobench::Pasta().filePath(QStringLiteral("rede-dia-") + nome); };
  const std::vector<diadaloja::EstacaoDia> caixa = {{"E1", "MECAF", "MEC0000001", ""}};
  diadaloja::PreparaLoja(caixa, arquivoDia);
  testkit::ProxyAtraso proxyDia(cnnBanco.ConnectionString());
  if (!proxyDia.ok()) return 2;
  {
    QTemporaryDir raiz;
    postingtest::AbreSessaoEstacao(proxyDia.textoConexao(), caixa[0].complemento, QStringLiteral("caixaE1"),
                                   raiz.filePath(QStringLiteral("vesk.ini")));
    std::shared_ptr<ecf::Emulator> emu;
    // The printer as at a day's start, its counters where the last one left them (the coupons of
    // each day mirrored under numbers of their own, each Z its own).
    const auto novaImpressora = [&] {
      ecf::FiscalState inicial = emu ? ecf::FiscalState::nextDay(emu->state()) : ecf::FiscalState::initial();
      emu.reset();
      QDir(arquivoDia(QStringLiteral("ecf"))).removeRecursively();
      inicial.fabrication = caixa[0].fabricacao;
      emu = std::make_shared<ecf::Emulator>(arquivoDia(QStringLiteral("ecf")), inicial);
      ecf::setDriverFactory(std::make_shared<ecf::EmulatedDrivers>(emu));
      ecf::setErrorPrompt(std::make_shared<diadaloja::CaixaDoDia>(emu));
    };
    novaImpressora();
    CupomFiscal::DefineSubstituto({});
    // The coupon's question (the customer's document on it?) answered OK, as a station's.
    ui::setMessageService(std::make_shared<bancobench::Respostas>(QList<int>{}));
    const QString modelo = Param::LeParametro(Param::ModeloImpressora, false, caixa[0].complemento);
    qint64 numero = 0, proposto = 0;
    const auto vendaDoDia = [&] {
      diadaloja::VendaDia v = diadaloja::diaVenda(caixa[0].complemento, ++numero, QStringLiteral("P1"), 0);
      const auto t = diadaloja::TransacaoDoDia(v, modelo, false, false, proposto);
      const vendas::ResultadoGravacao r = t->executa(v.doc);
      if (r.desfecho != vendas::Desfecho::Gravada) confere(QStringLiteral("a venda do dia não foi gravada: ") + r.mensagem);
    };
    const std::vector<Acao> dia = {
        {"venda do dia com cupom e espelho", 300, [] {}, vendaDoDia},
        {"fechamento do dia (Z e arquivo fiscal)", 0,
         [&] {
           novaImpressora();
           vendaDoDia();
         },
         [&] {
           const QString z = diadaloja::ReducaoPelaJanela(
               emu, [](bool mecaf) { ui::setMessageService(bancobench::RespostasDoZ(mecaf)); }, true);
           ui::setMessageService(std::make_shared<bancobench::Respostas>(QList<int>{}));
           confere(z);
           QStringList log;
           const QString arquivo = ArquivoNfp::GeraArquivoNFP({caixa[0].fabricacao, ui::clock().today(), emu->state().crz},
                                                              [&log](const QString& l) { log << l; });
           if (!QFile::exists(arquivo)) confere(QStringLiteral("sem arquivo fiscal: ") + log.join(QLatin1Char(' ')));
         }},
    };
    medeAcoes(dia, proxyDia);
    ui::setMessageService(std::make_shared<bancobench::SemMensagens>());
    ecf::setDriverFactory(nullptr);
  }
  // A stored sale of 150 lines shown, on the consultation's sample (50,000 orders).
  consultabench::preparaBancoConsulta(QStringLiteral("PostgreSQL"));
  testkit::ProxyAtraso proxyConsulta(cnnBanco.ConnectionString());
  if (!proxyConsulta.ok()) return 2;
  cnnBanco.Open(proxyConsulta.textoConexao());
  {
    const auto w = consultabench::abreConsulta();
    const std::vector<Acao> consulta = {
        {"venda guardada mostrada", 100, [] {},
         [&] {
           w->Display();
           if (w->xaVendaItens.UpperBound(1) != 150) confere(QStringLiteral("a venda não foi mostrada"));
         }},
        {"venda guardada procurada", 100,
         [&] {
           w->Limpar();
           w->tdbNumPed->setTexto(QStringLiteral("1"));
           w->tdbComplemto->setText(QStringLiteral("A"));
         },
         [&] {
           w->Procurar();
           if (w->xaVendaItens.UpperBound(1) != 150) confere(QStringLiteral("a venda não foi procurada"));
         }},
    };
    medeAcoes(consulta, proxyConsulta);
  }
  bancobench::Termina();
  return falhou ? 1 : 0;
}
