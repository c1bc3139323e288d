// The actions a person waits for across a network: each run on PostgreSQL through the
// project's delaying proxy (tests/support/rede), with no delay and at 1 and 10 ms a round trip, its
// round trips counted and its time set against the person's budget. Needs VESK_TEST_PG;
// without it prints that and ends.
//
// Each action is run once on the connection before it is timed (the statements a station keeps
// are already kept), then three times at each delay; the median is printed. Besides the sale
// recorded, altered and cancelled, the product search window opened over the sales' products
// and, on the counter's samples (bench/VendaBench.h, bench/ConsultaBench.h), a line typed at the
// counter and a stored sale shown (and searched for by its number).

#include "bench/BancoBench.h"
#include "bench/JanelaBench.h"
#include "bench/ConsultaBench.h"
#include "bench/VendaBench.h"
#include "common/buscas/frmvenBuscaProd.h"
#include "platform/widgets/ListGrid.h"
#include "sales/posting/tests/VendaDeLinhas.h"
#include "tests/support/rede/ProxyAtraso.h"

#include <algorithm>
#include <chrono>

namespace {

constexpr int kLinhas = 20;
const QDate kDia(2026, 3, 10);

struct Acao {
  const char* nome;
  int metaMs;  // the person's budget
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

// Each action warmed, then three times at each delay; its round trips and medians printed.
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
      for (int vez = 0; vez < 3; ++vez) {
        proxy.setAtrasoMs(0);
        a.prepara();
        proxy.setAtrasoMs(atrasos[i]);
        proxy.zera();
        tempos.push_back(mede(a.executa));
        idas = proxy.contagem().idas;
      }
      std::sort(tempos.begin(), tempos.end());
      medianas[i] = tempos[1];
    }
    proxy.setAtrasoMs(0);
    const char* estado = medianas[2] <= a.metaMs ? "dentro a 10 ms" : medianas[1] <= a.metaMs ? "dentro a 1 ms" : "fora";
    std::printf("%-30s %6ld %8.1f ms %7.1f ms %7.1f ms   %d ms: %s\n", a.nome, idas, medianas[0], medianas[1], medianas[2],
                a.metaMs, estado);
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
  std::printf("%-30s %6s %10s %10s %10s   %s\n", "ação (PostgreSQL)", "idas", "+0 ms", "+1 ms", "+10 ms", "meta");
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
