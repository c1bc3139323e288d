#pragma once
// A store's day at once, shared by its test and its benchmark: stations as separate processes
// on one database (on PostgreSQL three counters and an order-slip station, on one SQLite file
// two counters), each with its own emulated fiscal printer (its own fabrication number; MECAF,
// which keeps the fiscal-record mirror, among them), record their sales through TransacaoVenda
// with the coupon printed inside the transaction, as the counter does (the test types every
// station's plain cash sales, one in six, into the real counter or slip window instead): cash
// with change, card
// on one terminal all the stations share (the document each proposes before the transaction is
// checked again under the terminal's lock), instalments on credit, fractional quantities, an
// order discount, and on the first counter the paper running out in the middle of a coupon
// (new paper put in, the sale given up: its coupon is cancelled on the printer); on PostgreSQL
// the server also drops the second counter's connection once in the middle of a coupon (the
// sale undone, its coupon cancelled, the connection taken up again by the next sale). After the
// day the first counter's last sale is cancelled (its coupon through the utilities routine,
// the order through the posting module's reversal), and the second counter's cashier tries to
// alter a sale whose coupon printed to another value (refused). Then each printer's Z through the
// utilities window and, for the MECAF ones, the fiscal file; then every
// ledger is read from its own source and compared to the cent, each disagreement naming both
// ledgers and both figures: each printer's day and grand total against the orders whose
// coupons it printed, every coupon of the printer's tape against the books (an order of its
// total standing on it, or cancelled on the printer with none) and against the mirror (its COO
// once, cancelled as the tape says, at the value the printer sold or cancelled), the Z's rows
// against the printer's day, the fiscal file's coupons against the mirror, receivables against
// instalments, the drawer and its species against the cash received, stock against its
// movements and the lines sold.
//
// The interrupted day (CorreDiaInterrompido) is one station's day struck at one step of one
// sale: the station stops there by itself (the printer's state at a driver call, or its own
// step before the coupon or before an agreement-card sale) and says so in a file, and the test
// kills it and starts it again where it was, ends its backend, restarts the server or lets the
// paper run out; the same ledgers are read after it.
//
// A station is this program again (VESK_ESTACAO_* name its database, complement, product,
// number of sales, printer folder and fabrication number, the file it lists its sales in, the
// fault its printer meets and the files by which the day opens at once; VESK_ESTACAO_SEM_CUPOM
// records the same sales without their coupons, the benchmark's bare day).

#include "sales/posting/EstornoVenda.h"
#include "sales/posting/TerminalCartao.h"
#include "sales/posting/TransacaoVenda.h"
#include "sales/posting/tests/Estacoes.h"

#include "common/ParamChaves.h"
#include "fiscal/AcertoCupom.h"
#include "fiscal/CupomFiscal.h"
#include "sales/counter/AlteracaoVenda.h"
#include "sales/posting/PassoCupom.h"
#include "fiscal/FormatosEcf.h"
#include "fiscal/GeracaoNfp.h"
#include "fiscal/frmvenUtilitarios.h"
#include "platform/db/Connection.h"
#include "platform/ecf/DriverFactory.h"
#include "platform/ecf/Emulator.h"
#include "platform/ecf/ErrorPrompt.h"
#include "platform/settings/Settings.h"
#include "platform/ui/App.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Messages.h"
#include "platform/xarray/XArray.h"
#include "sales/posting/Numeracao.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QProcess>
#include <QPushButton>
#include <QTextStream>
#include <QThread>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace diadaloja {

using vb::Currency;
using namespace vendas;

inline constexpr int kTerminal = 7;
// The agreement-card authoriser's product, known to it by its bar code.
inline constexpr const char* kProdutoConvenio = "7891234567895";
inline const QString kClienteDia = QStringLiteral("321.654.987-00");
// The day's payment conditions: cash, two instalments on credit, card.
inline constexpr int kCondicaoVista = 1, kCondicaoPrazo = 2, kCondicaoCartao = 3;

inline qint64 diaUm(const QString& sql, const QVariantList& p = {}) {
  QSqlQuery q = cnnBanco.Run(sql, p);
  return q.next() && !q.value(0).isNull() ? q.value(0).toLongLong() : 0;
}
// An amount of the database in cents.
inline qint64 diaCentavos(const QString& sql, const QVariantList& p = {}) {
  QSqlQuery q = cnnBanco.Run(sql, p);
  if (!q.next() || q.value(0).isNull()) return 0;
  return Currency::parse(q.value(0).toString()).round(2, vb::Rounding::HalfAwayFromZero).raw() / 100;
}

// One sale of the day, its shape by its place `i` in the station's day: cash with change, card,
// instalments on credit; two lines (the station's own product, and 1,5 of the fractional one),
// every second one with a line discount; every third one with an order discount; every fifth
// one with a box of the station's product taken back.
struct VendaDia {
  VendaDocumento doc;
  xarray::XArray pagamentos;  // the coupon's payments: code, description, amount
  Currency difer;
};

inline VendaDia diaVenda(const QString& complemento, qint64 numero, const QString& proprio, int i) {
  const QDate hoje = ui::clock().today();
  VendaDia v;
  VendaDocumento& d = v.doc;
  d.chave = {1, 1, numero, complemento};
  d.dataVenda = hoje;
  d.login = QStringLiteral("caixa") + complemento;
  d.cf_docto = kConsumidor;
  d.tab_codigo = 1;
  auto linha = [&](const QString& codigo, const char* qtde, const char* unitario, const char* desconto = "0") {
    LinhaProduto p;
    p.prod_codigo = codigo;
    p.item_descr = QStringLiteral("PRODUTO ") + codigo;
    p.item_unidade = QStringLiteral("UN");
    p.imp_ecf = QStringLiteral("FF");
    p.item_qtde = Currency::parse(qtde);
    p.item_vlunit = Currency::parse(unitario);
    p.item_subtotal = ImpPedOrc::ValorItemEcf(p.item_vlunit, p.item_qtde);  // as the screen and the printer value it
    p.item_difer = -Currency::parse(desconto);
    p.item_total = p.item_subtotal + p.item_difer;
    d.produtos << p;
    return p.item_total;
  };
  // The fractional product of the station, or (every third sale) the one all the counters sell.
  const QString fracionado = i % 3 == 2 ? QStringLiteral("FRAC") : QStringLiteral("F") + proprio.mid(1);
  // Every second sale with a line discount of 0,10 on the fractional line.
  // Every fourth sale at a price of three decimals.
  Currency soma = linha(proprio, "2", i % 4 == 1 ? "5.005" : "5.00") +
                  linha(fracionado, "1.5", "2.40", i % 2 == 1 ? "0.10" : "0");
  v.difer = i % 3 == 2 ? Currency::parse("-0.60") : Currency();
  d.total = soma + v.difer;
  // Every fifth sale takes back a box of the station's product bought before (an exchange).
  if (i % 5 == 4) {
    d.devolucao.total = Currency(5);
    d.devolucao.historico = QStringLiteral("TROCA");
    d.devolucao.man_codigo = 1;
    d.devolucao.linhas << LinhaDevolvida{proprio, Currency(5), Currency(5), Currency(1), {}, {}};
    d.total -= d.devolucao.total;
  }
  d.cabecalho = {{"ped_natoper", "5102"}, {"ped_nocomp", ""}, {"ped_data", hoje, Escrita::SoSeNulo},
                 {"ped_emissao", hoje},
                 {"ped_difer", v.difer}, {"login_id", d.login}};
  auto& pg = d.pagamento;
  pg.col_codigo = 1;
  v.pagamentos.ReDim(0, 0, 0, 2);
  auto paga = [&](int codigo, const char* descricao, Currency valor) {
    const int r = v.pagamentos.AppendRow();
    v.pagamentos(r, 0) = codigo;
    v.pagamentos(r, 1) = QString::fromLatin1(descricao);
    v.pagamentos(r, 2) = QVariant::fromValue(valor);
  };
  switch (i % 3) {
    case 0:  // cash, 20,00 handed over
      pg.cpr_num = kCondicaoVista;
      pg.valorRecebido = d.total;
      pg.odc_num = 1;
      pg.parcelas << Parcela{1, hoje, d.total, kParcelaCaixa};
      pg.especies << Especie{1, QStringLiteral("DINHEIRO"), d.total};
      paga(1, "DINHEIRO", Currency(20));
      break;
    case 1: {  // card on the shared terminal, its document proposed as the screen does
      pg.cpr_num = kCondicaoCartao;
      pg.pagtoCartao = true;
      pg.pos_numero = kTerminal;
      pg.doctoCartao = QString::number(kTerminal).rightJustified(8, QLatin1Char('0')) + QLatin1Char('/') +
                       QString::number(diaUm("select pos_ultdocto from pos where pos_numero = ?", {kTerminal}) + 1)
                           .rightJustified(6, QLatin1Char('0'));
      pg.parcelas << Parcela{1, hoje.addMonths(1), d.total, kParcelaCartao};
      paga(3, "CARTAO", d.total);
      break;
    }
    default:  // two instalments on credit: the coupon's remainder is "PRAZO"
      pg.cpr_num = kCondicaoPrazo;
      d.cf_docto = kClienteDia;
      const Currency primeira = (d.total / 2).round(2, vb::Rounding::HalfEven);
      pg.parcelas << Parcela{1, hoje.addMonths(1), primeira, kParcelaCredito}
                  << Parcela{2, hoje.addMonths(2), d.total - primeira, kParcelaCredito};
      break;
  }
  // The seller and the condition in the order, as the counter writes them.
  d.cabecalho.append({QStringLiteral("col_codigo"), pg.col_codigo});
  d.cabecalho.append({QStringLiteral("cpr_num"), pg.cpr_num});
  return v;
}

// The cashier at a printer fault: new paper put in, and the answer of the station
// (VESK_ESTACAO_RESPOSTA_PAPEL: "Retransmitir", "Prosseguir", or the sale given up). Where
// the dialog blocks continuing, a "Prosseguir" cashier sends the command again instead
// (`bloqueadas` counts those). A prompt the paper did not cause is no fault of the day's:
// it is kept in `inesperadas` and the sale given up.
class CaixaDoDia : public ecf::ErrorPrompt {
 public:
  explicit CaixaDoDia(std::shared_ptr<ecf::Emulator> emu, int resposta = ecf::Cancelar)
      : emu_(std::move(emu)), resposta_(resposta) {}
  int MostraErroEcf(const QString& mensagem, bool bloqueiaProsseguir) override {
    if (emu_->state().paper != ecf::Paper::Out) {
      inesperadas << mensagem.simplified();
      return ecf::Cancelar;
    }
    ++vistas;
    if (antesDeResponder) std::exchange(antesDeResponder, {})();
    emu_->setPaper(ecf::Paper::Ok);
    if (resposta_ == ecf::Prosseguir && bloqueiaProsseguir) {
      ++bloqueadas;
      return ecf::Retransmitir;
    }
    return resposta_;
  }
  static int RespostaDe(const QString& nome) {
    if (nome == QLatin1String("Retransmitir")) return ecf::Retransmitir;
    if (nome == QLatin1String("Prosseguir")) return ecf::Prosseguir;
    return ecf::Cancelar;
  }
  int vistas = 0, bloqueadas = 0;
  QStringList inesperadas;
  // Runs once, at the first prompt of the paper, while it is up (the station waits there).
  std::function<void()> antesDeResponder;

 private:
  std::shared_ptr<ecf::Emulator> emu_;
  int resposta_;
};

// Where a station of an interrupted day stops (VESK_ESTACAO_PARADA, at the sale of index
// VESK_ESTACAO_PARADA_VENDA of its day): it writes its backend's process id into the file
// VESK_ESTACAO_SINAL and waits for VESK_ESTACAO_SINAL_SEGUE (the test kills it there, or ends
// its backend, or restarts the server, and lets it go on). The paper points instead run the
// paper out there and go on. Each point is reached by the printer's state at a driver call,
// whatever the family's calls are named.
enum class Parada {
  Nenhuma,
  AntesDoCupom,    // the order written, the coupon not begun
  CupomAberto,     // the coupon's first item printed
  Vinculado,       // the linked receipt open
  DuranteZ,        // the station's own Z, through the utilities window: at its command, or just after it
  PapelItem,       // the paper runs out after the first item
  PapelSubtotal,   // after the last item, at the subtotal
  PapelVinculado,  // in the linked receipt
  // An agreement-card sale typed into the slip window: the authoriser's yes read, its
  // recording waiting for another station's lock (the station says so before it begins).
  EntreSimEGravacao,
};
inline const char* NomeParada(Parada p) {
  switch (p) {
    case Parada::Nenhuma: return "";
    case Parada::AntesDoCupom: return "antes-do-cupom";
    case Parada::CupomAberto: return "cupom-aberto";
    case Parada::Vinculado: return "vinculado";
    case Parada::DuranteZ: return "durante-z";
    case Parada::PapelItem: return "papel-item";
    case Parada::PapelSubtotal: return "papel-subtotal";
    case Parada::PapelVinculado: return "papel-vinculado";
    case Parada::EntreSimEGravacao: return "entre-sim-e-gravacao";
  }
  return "";
}
inline Parada ParadaDe(const QString& nome) {
  for (Parada p : {Parada::AntesDoCupom, Parada::CupomAberto, Parada::Vinculado, Parada::DuranteZ, Parada::PapelItem,
                   Parada::PapelSubtotal, Parada::PapelVinculado, Parada::EntreSimEGravacao})
    if (nome == QLatin1String(NomeParada(p))) return p;
  return Parada::Nenhuma;
}
inline bool ParadaDePapel(Parada p) {
  return p == Parada::PapelItem || p == Parada::PapelSubtotal || p == Parada::PapelVinculado;
}

// The station at its step: says so (with its backend's id on PostgreSQL) and waits to be
// killed or let go. False when nobody let it go.
inline bool ParaNoPasso() {
  const QString sinal = qEnvironmentVariable("VESK_ESTACAO_SINAL");
  qint64 pid = 0;
  if (cnnBanco.engine() == db::Engine::PostgreSQL) {
    try {
      QSqlQuery q = cnnBanco.Run("select pg_backend_pid()");
      if (q.next()) pid = q.value(0).toLongLong();
    } catch (const std::exception&) {
    }
  }
  {
    QFile f(sinal + ".tmp");
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(QByteArray::number(pid));
  }
  QFile::rename(sinal + ".tmp", sinal);  // whole when it appears
  const QString segue = qEnvironmentVariable("VESK_ESTACAO_SINAL_SEGUE");
  QElapsedTimer prazo;
  prazo.start();
  while (!QFile::exists(segue) && prazo.elapsed() < 120000) QThread::msleep(5);
  return QFile::exists(segue);
}

// The hook of the station's printer that stops it, or runs its paper out, at the step
// `parada` of the sale being recorded while `armada` is true (disarmed once reached).
inline void ArmaParada(ecf::Emulator& emu, Parada parada, const std::shared_ptr<bool>& armada) {
  emu.setCallHook([parada, armada](ecf::Emulator& e, const ecf::DriverCall& chamada) {
    if (!*armada || chamada.returned) return;
    const ecf::FiscalState& s = e.state();
    bool aqui = false;
    switch (parada) {
      case Parada::CupomAberto:
      case Parada::PapelItem: aqui = s.phase == ecf::Phase::Items && s.coupon.items.size() == 1; break;
      case Parada::PapelSubtotal: aqui = s.phase == ecf::Phase::Items && s.coupon.items.size() == 2; break;
      case Parada::Vinculado:
      case Parada::PapelVinculado: aqui = s.phase == ecf::Phase::Linked; break;
      // At the family's Z command, or (a family whose commands carry no name of their own)
      // the first call after the printer made it.
      case Parada::DuranteZ:
        aqui = chamada.function.contains(QLatin1String("reducao"), Qt::CaseInsensitive) ||
               (!s.memory.isEmpty() && s.lastReduction == ui::clock().today());
        break;
      default: break;
    }
    if (!aqui) return;
    *armada = false;
    if (ParadaDePapel(parada)) e.setPaper(ecf::Paper::Out);
    else ParaNoPasso();
  });
}

// A point of the sweep, enumerated from the work itself: the k-th step (from 1) of one act of
// the station's day, counted as the act runs. The act is the struck sale, the station's own Z
// at the day's end, the cancellation of its last sale at the day's end ("Cancela Último Cupom
// Fiscal" through the utilities window, then the order's reversal), or (after a first strike
// at a sale) the settling at the station's start again. The steps are the printer's driver calls, each before it is carried out and as it
// returns, the database's statements, and the outermost commit, just before and just after it.
enum class Ato { Venda, Z, Acerto, Cancelamento };
enum class Passo { ChamadaAntes, ChamadaDepois, Comando, AntesDeConfirmar, DepoisDeConfirmar };
struct Ponto {
  Ponto() = default;
  Ponto(Ato a, Passo p, int n) : ato(a), passo(p), k(n) {}
  Ato ato = Ato::Venda;
  Passo passo = Passo::ChamadaAntes;
  int k = 0;  // 0: no point
  explicit operator bool() const { return k > 0; }
};
inline const char* NomeAto(Ato a) {
  switch (a) {
    case Ato::Venda: return "venda";
    case Ato::Z: return "z";
    case Ato::Acerto: return "acerto";
    case Ato::Cancelamento: return "cancelamento";
  }
  return "";
}
inline const char* NomePasso(Passo p) {
  switch (p) {
    case Passo::ChamadaAntes: return "chamada-antes";
    case Passo::ChamadaDepois: return "chamada-depois";
    case Passo::Comando: return "comando";
    case Passo::AntesDeConfirmar: return "antes-de-confirmar";
    case Passo::DepoisDeConfirmar: return "depois-de-confirmar";
  }
  return "";
}
// "<ato>:<passo>:<k>", as VESK_ESTACAO_PONTO carries it.
inline QString TextoPonto(const Ponto& p) {
  return p ? QStringLiteral("%1:%2:%3").arg(QLatin1String(NomeAto(p.ato)), QLatin1String(NomePasso(p.passo))).arg(p.k)
           : QString();
}
inline Ponto PontoDe(const QString& texto) {
  const QStringList partes = texto.split(QLatin1Char(':'));
  Ponto p;
  if (partes.size() != 3) return p;
  for (Ato a : {Ato::Venda, Ato::Z, Ato::Acerto, Ato::Cancelamento})
    if (partes[0] == QLatin1String(NomeAto(a))) p.ato = a;
  for (Passo x : {Passo::ChamadaAntes, Passo::ChamadaDepois, Passo::Comando, Passo::AntesDeConfirmar,
                  Passo::DepoisDeConfirmar})
    if (partes[1] == QLatin1String(NomePasso(x))) p.passo = x;
  p.k = partes[2].toInt();
  return p;
}

// The hooks that stop the station at its point while `armada` is true: each step of the point's
// kind counted in `contados`; at the k-th the station stops there (ParaNoPasso) and the hooks
// are disarmed.
struct ArmaPonto {
  std::shared_ptr<bool> armada = std::make_shared<bool>(false);
  std::shared_ptr<int> contados = std::make_shared<int>(0);
  std::shared_ptr<bool> alcancado = std::make_shared<bool>(false);
  void arma() {
    *contados = 0;
    *armada = true;
  }
  ArmaPonto(ecf::Emulator& emu, const Ponto& p) {
    auto passo = [a = armada, c = contados, r = alcancado, p] {
      if (!*a || ++*c < p.k) return;
      *a = false;
      *r = true;
      ParaNoPasso();
    };
    if (p.passo == Passo::ChamadaAntes || p.passo == Passo::ChamadaDepois) {
      const bool depois = p.passo == Passo::ChamadaDepois;
      emu.setCallHook([passo, depois](ecf::Emulator&, const ecf::DriverCall& chamada) {
        if (chamada.returned == depois) passo();
      });
      return;
    }
    const db::Connection::Momento momento = p.passo == Passo::Comando            ? db::Connection::Momento::Comando
                                            : p.passo == Passo::AntesDeConfirmar ? db::Connection::Momento::AntesDeConfirmar
                                                                                 : db::Connection::Momento::DepoisDeConfirmar;
    db::Connection::setAoComando([passo, momento](db::Connection&, db::Connection::Momento m) {
      if (m == momento) passo();
    });
  }
};

struct EstacaoDia {
  QString complemento, modelo, fabricacao, falha;
  bool comanda = false;  // the order-slip station (its profile and printer families)
  bool derrubada = false;  // the server drops its connection once, its coupon open (PostgreSQL)
  // The day's faults are known before it (false: an interrupted day, whose given-up coupons
  // only the tape tells).
  bool previstas = true;
  // The sales given up, their coupons cancelled: at the printer's fault, at the dropped connection.
  int desistidas() const { return (falha.isEmpty() ? 0 : 1) + (derrubada ? 1 : 0); }
};

// The stations of the day on each engine. The paper runs out at the second item of the first
// counter's third sale; on PostgreSQL the second counter's connection is dropped at the second
// item of its second sale.
inline std::vector<EstacaoDia> EstacoesDoDia(bool postgres) {
  std::vector<EstacaoDia> e = {{"E1", "MECAF", "MEC0000001", "VendaItemStr #6 paper=out"},
                               {"E2", postgres ? "MECAF" : "BEMATECH", postgres ? "MEC0000002" : "BEM0000002", "",
                                false, postgres}};
  if (postgres) {
    e.push_back({"E3", "BEMATECH", "BEM0000003", ""});
    e.push_back({"E4", "ELGINFIT", "ELG0000004", "", true});
  }
  return e;
}

// A file of the day's folder.
using ArquivoDia = std::function<QString(const QString& nome)>;

inline QString leArquivo(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A product of the shop, with its price of table 1 for the counter window.
inline void diaProduto(const QString& codigo, double estoque, double cusme, const char* preco, int pc_codigo) {
  cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_tipo, prod_unidade) values (?, ?, 'P', 'UN')",
                   {codigo, "PRODUTO " + codigo});
  cnnBanco.Execute("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_estatual, prod_cusme,"
                   " pc_codigo, prod_situacao, prod_ecf) values (1, 1, ?, ?, ?, ?, 'A', 'FF')",
                   {codigo, estoque, cusme, pc_codigo});
  cnnBanco.Execute("insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor, pre_desconto) "
                   "values (1, 1, ?, 1, ?, 0)",
                   {codigo, Currency::parse(QString::fromLatin1(preco)).toDouble()});
}
inline void diaParametro(int tabela, const QString& posicao, const QString& valor) {
  cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (?, ?, 'GERAL', ?)",
                   {tabela, posicao, valor});
}

// The shop the day runs in, on cnnBanco: products, customers, the card terminal, each user's
// open drawer, each station's printer model and detail-tape settings.
inline void PreparaLoja(const std::vector<EstacaoDia>& estacoes, const ArquivoDia& arquivo) {
  diaProduto("FRAC", 1000, 1, "2.40", 10);
  // The walk-in consumer buys without a credit limit.
  cnnBanco.Execute("insert into clifor (cf_docto, cf_nome, cf_limite) values (?, 'CONSUMIDOR FINAL', 99999999.99)",
                   {kConsumidor});
  cnnBanco.Execute("insert into nat_operacao (emp_codigo, no_codigo, no_comp, no_descr, no_tipo, no_relatorios, "
                   "no_desabilitado) values (1, '5102', '', 'VENDA DE MERCADORIA', 1, 1, 'N')");
  // The slip's nature (6/"73": 5102, complement 1).
  cnnBanco.Execute("insert into nat_operacao (emp_codigo, no_codigo, no_comp, no_descr, no_tipo, no_relatorios, "
                   "no_desabilitado) values (1, '5102', '1', 'VENDA NO BALCÃO', 1, 1, 'N')");
  for (auto [num, nome] : {std::pair{kCondicaoVista, "A VISTA"}, {kCondicaoPrazo, "30/60 DIAS"}, {kCondicaoCartao, "CARTÃO"}})
    cnnBanco.Execute("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_operacao, cpr_valor, cpr_perm_parc, "
                     "cpr_pos, cpr_carencia, cpr_apartir, cpr_dia_mes, cpr_vencto, cpr_desabilitado) "
                     "values (1, ?, ?, '+', 0, 'N', 0, 'T', 'P', 'D', 'S', 'N')",
                     {num, QString::fromUtf8(nome)});
  // What the counter window reads of the shop: the cash condition's one instalment received at
  // the desk, the price table, the species, the drawer's operation, the instalments' kinds.
  cnnBanco.Execute("insert into cond_pagto_prazos (emp_codigo, cpr_num, cpr_parcela, cpr_prazo, cpr_condicao) "
                   "values (1, ?, 1, 0, '000000002')",
                   {kCondicaoVista});
  cnnBanco.Execute("insert into tab_precos (emp_codigo, tab_codigo, tab_descr, tab_desabilitado) values (1, 1, 'BALCÃO', 'N')");
  cnnBanco.Execute("insert into especies (esp_codigo, esp_descricao, esp_desabilitado) values (1, 'DINHEIRO', 'N')");
  cnnBanco.Execute("insert into operacoes_dc (odc_num, odc_descricao, odc_tipo, odc_classe, odc_desabilitado) "
                   "values (1, 'VENDA', 'C', 1, 'N')");
  cnnBanco.Execute("insert into colaboradores (emp_codigo, col_codigo, col_nome, col_status, col_desabilitado) "
                   "values (1, 1, 'JOSÉ ANTÔNIO', 'V', 'N')");
  cnnBanco.Execute("insert into tipo_manutencao (man_codigo, man_descricao, man_desabilitado) values (1, 'TROCA', 'N')");
  cnnBanco.Execute("insert into clifor (cf_docto, cf_nome) values (?, 'ANTÔNIA CONCEIÇÃO')", {kClienteDia});
  cnnBanco.Execute("insert into clifor (cf_docto, cf_nome) values ('12.345.678/0001-95', 'REDE DE CARTÕES')");
  cnnBanco.Execute("insert into pos (emp_codigo, est_codigo, pos_numero, pos_descricao, pos_ultdocto, pos_desabilitado, "
                   "cf_docto) values (1, 1, ?, 'REDE', 45, 'N', '12.345.678/0001-95')",
                   {kTerminal});
  for (const EstacaoDia& e : estacoes) {
    diaProduto("P" + e.complemento.mid(1), 1000, 1, "5.00", 10);
    diaProduto("F" + e.complemento.mid(1), 1000, 1, "2.40", 10);
    cnnBanco.Execute("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status, cx_saldo) "
                     "values (1, ?, ?, 'A', 0)",
                     {"caixa" + e.complemento, ui::clock().today()});
    cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (6, '08', ?, ?)",
                     {e.complemento, e.modelo});
    // The item lines' totaliser setting of the station's printer (the counter window reads it).
    cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (6, '85', ?, 'T99')",
                     {e.complemento});
    // The detail tape's settings of the printer: the fiscal file's stem (its folder), its
    // order number and model.
    auto ecfParametro = [&](const char* posicao, const QString& valor) {
      cnnBanco.Execute("insert into parametros_ecf (par_tabela, par_posicao, par_estacao, par_descricao) "
                       "values (0, ?, ?, ?)",
                       {QString::fromLatin1(posicao), e.fabricacao, valor});
    };
    QDir().mkpath(arquivo("nfp-" + e.complemento));
    ecfParametro("39", arquivo("nfp-" + e.complemento) + "/ABC12345");
    ecfParametro("10", "1");
    ecfParametro("06", "MC-4000");
  }
  for (auto [posicao, valor] : {std::pair{"82", "N"}, {"83", "S"}, {"21", "1"}, {"22", "5"}, {"123", "S"},
                                {"79", "N"}, {"101", "N"}, {"08", "AFRAC"}, {"14", "Prazo;1"},
                                {"15", "Recebido (caixa);2"}, {"16", "Cartão;3"}, {"94", "N"}, {"85", "T99"},
                                {"110", "N"}, {"84", "999.99"}, {"86", "N"}, {"01", "V"}, {"102", "C"}, {"05", "S"},
                                {"17", "Contra-Entrega;4"}, {"03", "P"}, {"73", "5102;1"}, {"76", "1"}, {"70", "1"},
                                {"117", "N"}, {"128", "N"}, {"74", "1"}, {"111", "N"}, {"112", "0"}, {"113", "N"},
                                {"114", "0"}, {"115", "N"}, {"96", "N"}, {"121", "N"}, {"122", "0"}, {"07", "S"},
                                {"126", "S"}, {"116", "9"}, {"97", "N"}, {"135", "N"}, {"136", "0"}, {"9111", "N"},
                                {"88", "N"}, {"32", "1"}, {"411", "41"}})
    diaParametro(6, QString::fromLatin1(posicao), QString::fromLatin1(valor));
  cnnBanco.Execute("insert into parametros_ecf (par_tabela, par_posicao, par_estacao, par_descricao) values "
                   "(0, '13', 'GERAL', '12.345.678/0001-95'), (0, '25', 'GERAL', '98.765.432/0001-10')");
  cnnBanco.Execute("insert into nfp_e00 (sh_cnpj, sh_nome, sh_nome_aplicativo, sh_versao_aplicativo) values "
                   "('12.345.678/0001-95', 'SOFTWARE', 'VESK', '1.0')");
  diaParametro(3, "11", "R$");
  diaParametro(0, "17", "N");
  diaParametro(0, "14", "N");
  // The slip numbers its orders under the company's complement (6/"11" of company 1,
  // establishment 1): the slip station's.
  for (const EstacaoDia& e : estacoes)
    if (e.comanda) diaParametro(6, QStringLiteral("1111"), e.complemento);
  diaParametro(0, "09", "S");
  diaParametro(0, "10", "S");
  // The server ends a dropped station's backend as its printer's fourth mirrored item is written.
  bool derruba = false;
  for (const EstacaoDia& e : estacoes) derruba = derruba || e.derrubada;
  if (!derruba) return;
  cnnBanco.Execute("create table dia_derrubadas (ecf varchar(20) primary key)");
  cnnBanco.Execute("create sequence dia_derruba");
  for (const EstacaoDia& e : estacoes)
    if (e.derrubada) cnnBanco.Execute("insert into dia_derrubadas (ecf) values (?)", {e.fabricacao});
  cnnBanco.Execute("create function dia_derruba() returns trigger as $$ begin "
                   "if exists (select 1 from dia_derrubadas where ecf = new.it_ecf) then "
                   "if nextval('dia_derruba') = 4 then perform pg_terminate_backend(pg_backend_pid()); end if; end if; "
                   "return new; end $$ language plpgsql");
  cnnBanco.Execute("create trigger dia_derruba before insert on nfp_e15 for each row execute function dia_derruba()");
}

// A station's environment for the day (see VendeDia).
inline QProcessEnvironment AmbienteDoDia(const EstacaoDia& e, const QString& conexao, int vendas, const ArquivoDia& arquivo,
                                         const QProcessEnvironment& ambiente) {
  QProcessEnvironment env = ambiente;
  env.insert("VESK_ESTACAO_CONEXAO", conexao);
  env.insert("VESK_ESTACAO_COMPL", e.complemento);
  env.insert("VESK_ESTACAO_PRODUTO", "P" + e.complemento.mid(1));
  env.insert("VESK_ESTACAO_VENDAS", QString::number(vendas));
  env.insert("VESK_ESTACAO_SAIDA", arquivo("dia-" + e.complemento + ".txt"));
  env.insert("VESK_ESTACAO_ECF", arquivo("ecf-" + e.complemento));
  env.insert("VESK_ESTACAO_FABRICACAO", e.fabricacao);
  env.insert("VESK_ESTACAO_FALHA", e.falha);
  env.insert("VESK_ESTACAO_COMANDA", e.comanda ? "1" : "");
  env.insert("VESK_ESTACAO_PRONTA", arquivo("dia-" + e.complemento + ".pronta"));
  env.insert("VESK_ESTACAO_SEGUE", arquivo("dia.segue"));
  // The station's own folder (its program and its user's settings), kept when it starts again.
  env.insert("VESK_ESTACAO_PASTA", arquivo("estacao-" + e.complemento));
  // A coupon takes a moment to close, as a printer's does: the sales of the stations overlap
  // (unless the caller set the moment).
  if (!env.contains("VESK_ECF_ATRASO_CUPOM_MS")) env.insert("VESK_ECF_ATRASO_CUPOM_MS", "60");
  return env;
}

// The day's card and term sales print their linked receipt (6/"79"), on every family: the
// Bematech one on its own port for any form (6/"130" "N", 6/"131" filled).
inline void ComVinculado(const std::vector<EstacaoDia>& estacoes) {
  cnnBanco.Execute("update parametros set par_descricao = 'S' where par_tabela = 6 and par_posicao = '79'");
  for (const EstacaoDia& e : estacoes)
    cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (6, '79', ?, 'S')",
                     {e.complemento});
  diaParametro(6, QStringLiteral("130"), QStringLiteral("N"));
  diaParametro(6, QStringLiteral("131"), QStringLiteral("CARTAO"));
}

// The day: every station started by `inicia` (with `ambiente` and its own variables), and
// opened at once when all are ready; each lists its stored sales. The stations that failed,
// with what they wrote.
inline QStringList CorreDia(const std::vector<EstacaoDia>& estacoes, const QString& conexao, int vendas,
                            const ArquivoDia& arquivo, const QProcessEnvironment& ambiente,
                            const std::function<void(QProcess&)>& inicia) {
  QStringList erros;
  
    std::vector<std::unique_ptr<QProcess>> filhos;
    QStringList registros;
    for (const EstacaoDia& e : estacoes) {
      registros << arquivo("dia-" + e.complemento + ".log");
      filhos.push_back(postingtest::NovaEstacao(AmbienteDoDia(e, conexao, vendas, arquivo, ambiente), registros.last()));
    }
    for (auto& p : filhos) inicia(*p);
    // The day opens when every counter is ready.
    QElapsedTimer prazo;
    prazo.start();
    auto prontas = [&] {
      for (const EstacaoDia& e : estacoes)
        if (!QFile::exists(arquivo("dia-" + e.complemento + ".pronta"))) return false;
      return true;
    };
    while (!prontas() && prazo.elapsed() < 120000) QThread::msleep(10);
    QFile segue(arquivo("dia.segue"));
    if (!segue.open(QIODevice::WriteOnly)) erros << "the day could not be opened";
    segue.close();
    for (size_t i = 0; i < filhos.size(); ++i)
      if (!postingtest::TerminaEstacao(*filhos[i], 240000 + 500 * vendas))
        erros << estacoes[i].complemento + ":\n" + leArquivo(registros[int(i)]);
  return erros;
}

// The Z of the station's printer `emu` through the utilities window (`respostas` readies the
// message service for its questions). Empty, or why no Z was made.
inline QString ReducaoPelaJanela(const std::shared_ptr<ecf::Emulator>& emu, const std::function<void(bool mecaf)>& respostas,
                                 bool mecaf) {
  const auto antes = ecf::setDriverFactory(std::make_shared<ecf::EmulatedDrivers>(emu));
  if (respostas) respostas(mecaf);
  {
    frmvenUtilitarios w;
    w.findChild<QPushButton*>("ctbReducao")->click();
  }
  ecf::setDriverFactory(antes);
  return emu->state().lastReduction == ui::clock().today() ? QString() : QStringLiteral("no Z reduction");
}

// A coupon of a printer's tape: its total when its closing began, whether it was cancelled
// (open, or after it closed) and the value the printer cancelled.
struct CupomDaFita {
  int coo = 0;
  bool fechado = false;        // closed (it may have been cancelled afterwards)
  bool cancelado = false;
  bool cancelouAberto = false;  // given up before it closed
  qint64 total = -1;           // cents; -1: the closing never began
  qint64 valorCancelado = 0;
};

inline qint64 centavosDaFita(const QString& linha) {
  QString v = linha.section(' ', -1);
  v.remove('.').remove(',');
  return v.toLongLong();
}

// The coupons of a tape, by COO, read as a person reads the printed paper.
inline QMap<int, CupomDaFita> CuponsDaFita(const QString& fita) {
  QMap<int, CupomDaFita> cupons;
  static const QRegularExpression cabeca(QStringLiteral("COO:(\\d{6})$"));
  const QStringList linhas = fita.split('\n');
  CupomDaFita* atual = nullptr;
  QString titulo;
  int cancelando = 0;
  for (qsizetype i = 0; i < linhas.size(); ++i) {
    const QString l = linhas[i].trimmed();
    if (const auto m = cabeca.match(l); m.hasMatch()) {
      titulo = i + 1 < linhas.size() ? linhas[i + 1].trimmed() : QString();
      atual = nullptr;
      cancelando = 0;
      if (titulo == QLatin1String("CUPOM FISCAL")) {
        const int coo = m.captured(1).toInt();
        cupons[coo].coo = coo;
        atual = &cupons[coo];
      }
      continue;
    }
    if (atual) {
      if (l.startsWith(QLatin1String("TOTAL R$"))) atual->total = centavosDaFita(l);
      else if (l == QLatin1String("CUPOM FISCAL CANCELADO")) atual->cancelado = atual->cancelouAberto = true;
      else if (l.startsWith(QLatin1String("VALOR CANCELADO R$"))) atual->valorCancelado = centavosDaFita(l);
      else if (l.startsWith(QLatin1String("FAB:")) && !atual->cancelado) atual->fechado = true;
    } else if (titulo == QLatin1String("CANCELAMENTO DE CUPOM FISCAL")) {
      if (l.startsWith(QLatin1String("COO DO CUPOM CANCELADO:"))) cancelando = l.section(' ', -1).toInt();
      else if (l.startsWith(QLatin1String("VALOR CANCELADO R$")) && cupons.contains(cancelando)) {
        cupons[cancelando].cancelado = true;
        cupons[cancelando].valorCancelado = centavosDaFita(l);
      }
    }
  }
  return cupons;
}

// What is done to a station at its step.
enum class Golpe {
  FaltaPapel,        // none from outside: the paper runs out there (the station's own hook)
  MataEstacao,       // its process killed (SIGKILL) and started again where it was
  DerrubaConexao,    // its backend ended from another connection (PostgreSQL)
  ReiniciaServidor,  // the server stopped and started again under it (PostgreSQL)
  ServidorParado,    // the server stopped there and kept down until the sale's undo is done (PostgreSQL)
};

struct Interrupcao {
  Parada parada = Parada::Nenhuma;
  Golpe golpe = Golpe::FaltaPapel;
  int venda = 1;          // the index of the sale of the day it hits
  QString respostaPapel;  // the cashier's answer to the paper's prompt
  Ponto ponto;            // instead of `parada`: a point of the sweep
  Ponto acerto;           // a second point, in the settling of the start after the first strike (killed)
  // Another station of the shop (a process of its own) that sells `vendasOutra` sales of its
  // day from the moment the station is struck, on the same database.
  std::optional<EstacaoDia> outra;
  int vendasOutra = 2;
};

// What the test does to the server: "reinicia", "para", "volta".
using AcaoServidor = std::function<bool(const char* acao)>;

// One station's day with its interruption: the station started by `inicia`, stopped at its
// step (it says so, never a fixed wait), struck there, let go or started again, and waited for
// to the end of its day. `servidor` acts on the server. What went wrong, with the station's
// output. A point past its act's end (the station says so in the file "dia-<station>.sinal.alem")
// strikes nothing.
inline QStringList CorreDiaInterrompido(const EstacaoDia& e, const Interrupcao& x, const QString& conexao, int vendas,
                                        const ArquivoDia& arquivo, const QProcessEnvironment& ambiente,
                                        const std::function<void(QProcess&)>& inicia,
                                        const AcaoServidor& servidor = {},
                                        const std::function<QString(qint64 pid)>& noPasso = {},
                                        const std::function<void()>& depoisDoGolpe = {}) {
  QStringList erros;
  QProcessEnvironment env = AmbienteDoDia(e, conexao, vendas, arquivo, ambiente);
  env.insert("VESK_ECF_ATRASO_CUPOM_MS", "0");  // one station: nothing to overlap
  const QString sinal = arquivo("dia-" + e.complemento + ".sinal"), segue = sinal + ".segue";
  env.insert("VESK_ESTACAO_PARADA", QString::fromLatin1(NomeParada(x.parada)));
  env.insert("VESK_ESTACAO_PARADA_VENDA", QString::number(x.venda));
  env.insert("VESK_ESTACAO_PONTO", TextoPonto(x.ponto));
  env.insert("VESK_ESTACAO_PONTO_ACERTO", TextoPonto(x.acerto));
  // The day ends with its last sale cancelled (again, by the station started after a strike in it).
  if (x.ponto && x.ponto.ato == Ato::Cancelamento) env.insert("VESK_ESTACAO_CANCELA_ULTIMA", "1");
  env.insert("VESK_ESTACAO_SINAL", sinal);
  env.insert("VESK_ESTACAO_SINAL_SEGUE", segue);
  env.insert("VESK_ESTACAO_RESPOSTA_PAPEL", x.respostaPapel);
  // The paper out with another station beside: the prompt stays up while that one sells.
  const bool esperaNoAviso = x.golpe == Golpe::FaltaPapel && x.outra;
  if (esperaNoAviso) env.insert("VESK_ESTACAO_ESPERA_NO_AVISO", "1");
  const QString desfeita = sinal + ".desfeita";
  if (x.golpe == Golpe::ServidorParado) env.insert("VESK_ESTACAO_DESFEITA", desfeita);
  if (x.golpe == Golpe::DerrubaConexao || x.golpe == Golpe::ReiniciaServidor || x.golpe == Golpe::ServidorParado)
    env.insert("VESK_ESTACAO_CONEXAO_CAI", "1");
  env.insert("VESK_ESTACAO_NOTAS", arquivo("dia-" + e.complemento + ".notas"));
  postingtest::DaSinal(arquivo("dia.segue"));
  const QString registro = arquivo("dia-" + e.complemento + ".log");
  const int prazo = 120000 + 500 * vendas;
  // The other station: ready beside this one, it sells once this one is struck (or its point
  // is past its act's end), and is waited for at the end whatever happened.
  std::unique_ptr<QProcess> outra;
  QString registroOutra, segueOutra;
  if (x.outra) {
    QProcessEnvironment envOutra = AmbienteDoDia(*x.outra, conexao, x.vendasOutra, arquivo, ambiente);
    segueOutra = arquivo("dia-" + x.outra->complemento + ".segue");
    envOutra.insert("VESK_ESTACAO_SEGUE", segueOutra);
    registroOutra = arquivo("dia-" + x.outra->complemento + ".log");
    outra = postingtest::NovaEstacao(envOutra, registroOutra);
    inicia(*outra);
  }
  const auto soltaOutra = [&] {
    if (outra) postingtest::DaSinal(segueOutra);
  };
  const auto fim = [&](QStringList falhas) {
    soltaOutra();
    if (outra && !postingtest::TerminaEstacao(*outra, prazo))
      falhas << x.outra->complemento + ", selling meanwhile:\n" + leArquivo(registroOutra);
    return falhas;
  };
  auto p = postingtest::NovaEstacao(env, registro);
  inicia(*p);
  // Until the station stops at its step (true), or ends (false).
  const auto esperaPasso = [&](QProcess& estacao) {
    QElapsedTimer relogio;
    relogio.start();
    while (!QFile::exists(sinal) && estacao.state() != QProcess::NotRunning && relogio.elapsed() < prazo)
      estacao.waitForFinished(5);
    return QFile::exists(sinal);
  };
  const auto alem = [&] { return QFile::exists(sinal + ".alem"); };
  if (x.golpe != Golpe::FaltaPapel) {
    if (!esperaPasso(*p)) {
      if (alem()) {
        soltaOutra();
        if (!postingtest::TerminaEstacao(*p, prazo)) erros << e.complemento + ":\n" + leArquivo(registro);
        return fim(erros);
      }
      postingtest::TerminaEstacao(*p, 1000);
      return fim({e.complemento + " never reached its step:\n" + leArquivo(registro)});
    }
    soltaOutra();
    // What the test does at the step before it strikes (e.g. lets the station on into a wait).
    if (noPasso) {
      if (const QString erro = noPasso(leArquivo(sinal).toLongLong()); !erro.isEmpty()) {
        if (depoisDoGolpe) depoisDoGolpe();
        postingtest::TerminaEstacao(*p, 1000);
        return fim({erro + ":\n" + leArquivo(registro)});
      }
    }
    switch (x.golpe) {
      case Golpe::MataEstacao: {
        p->kill();
        p->waitForFinished();
        if (depoisDoGolpe) depoisDoGolpe();
        QProcessEnvironment outra = env;
        outra.remove("VESK_ESTACAO_PARADA");
        outra.remove("VESK_ESTACAO_PONTO");
        outra.insert("VESK_ESTACAO_RETOMADA", "1");
        QFile::remove(sinal);
        p = postingtest::NovaEstacao(outra, registro + ".2");
        inicia(*p);
        // Struck again inside the settling of its start, and started once more.
        if (x.acerto && esperaPasso(*p)) {
          p->kill();
          p->waitForFinished();
          outra.remove("VESK_ESTACAO_PONTO_ACERTO");
          p = postingtest::NovaEstacao(outra, registro + ".3");
          inicia(*p);
        }
        break;
      }
      case Golpe::DerrubaConexao: {
        const qint64 pid = leArquivo(sinal).toLongLong();
        QSqlQuery q = cnnBanco.Run("select pg_terminate_backend(?)", {pid});
        if (pid == 0 || !q.next() || !q.value(0).toBool()) erros << e.complemento + "'s backend was not ended";
        if (depoisDoGolpe) depoisDoGolpe();
        postingtest::DaSinal(segue);
        break;
      }
      case Golpe::ReiniciaServidor:
        if (!servidor || !servidor("reinicia")) erros << "the server was not restarted";
        postingtest::DaSinal(segue);
        break;
      case Golpe::ServidorParado: {
        if (!servidor || !servidor("para")) erros << "the server was not stopped";
        postingtest::DaSinal(segue);
        QElapsedTimer relogio;
        relogio.start();
        while (!QFile::exists(desfeita) && p->state() != QProcess::NotRunning && relogio.elapsed() < prazo)
          p->waitForFinished(5);
        if (!servidor("volta")) erros << "the server did not start again";
        postingtest::DaSinal(desfeita + ".segue");
        break;
      }
      case Golpe::FaltaPapel: break;
    }
  } else if (esperaNoAviso) {
    // The other station sells its sales, every one stored, while this one's prompt is up.
    if (!esperaPasso(*p)) {
      postingtest::TerminaEstacao(*p, 1000);
      return fim({e.complemento + " never showed the paper's prompt:\n" + leArquivo(registro)});
    }
    soltaOutra();
    if (!postingtest::TerminaEstacao(*outra, prazo))
      erros << x.outra->complemento + " could not sell while " + e.complemento + "'s prompt was up:\n" +
                   leArquivo(registroOutra);
    postingtest::DaSinal(segue);
  }
  if (!postingtest::TerminaEstacao(*p, prazo))
    erros << e.complemento + ":\n" + leArquivo(registro) + leArquivo(registro + ".2") + leArquivo(registro + ".3");
  return fim(erros);
}

// One station of the day (a child process): VESK_ESTACAO_VENDAS sales, each with the number the
// screen proposes and its coupon printed on the station's own printer inside the recording; a
// number another station took meanwhile is proposed again. `antesDaVenda` readies the message
// service for a sale (the buyer's document is not asked). The session is open. Empty, or why
// the station stopped. `pelaJanela`, when given, types the plain cash sales (no discount, no
// exchange: every sixth from the first) into the station's window instead (the counter's, or the
// slip's on the order-slip station): it is handed the number the screen proposes, the station's
// own product and whether it is the slip station, and answers the number the window stored, or
// 0 with `erro` saying why.
// With `convenio`, the sale is the agreement-card one of the interrupted day (see Parada).
using VendaNaJanela =
    std::function<qint64(qint64 numero, const QString& proprio, bool comanda, QString& erro, bool convenio)>;
inline bool VendaDaJanela(int i) { return i % 6 == 0 && i % 5 != 4; }

// The frame that records the sale `v` at a station of the day, as the counter (or the slip,
// `comanda`) does: its number checked again (another station's taking it proposes the next in
// `proposto`), the card terminal's last document read under its lock, `antesDoCupom`, then
// the coupon printed on the station's printer of `modelo` inside the transaction (none when
// `semCupom`), the fiscal mirror with it on MECAF.
inline std::unique_ptr<TransacaoVenda> TransacaoDoDia(const VendaDia& v, const QString& modelo, bool comanda, bool semCupom,
                                                      qint64& proposto,
                                                      const TransacaoVenda::PassoDepois& antesDoCupom = {}) {
  GanchosVenda ganchos;
  ganchos.numeroPedido = [&proposto](db::Connection& cn, VendaDocumento& doc, QString& texto) {
    return ConfereNumeroPedido(cn, doc.chave, texto, proposto);
  };
  auto t = std::make_unique<TransacaoVenda>(cnnBanco, comanda ? PerfilVenda::Comanda() : PerfilVenda::Balcao(), ganchos);
  t->mostraMensagem(false);
  t->depois(PassoUltimoDocumentoPOS());
  if (antesDoCupom) t->depois(antesDoCupom);
  if (!semCupom)
    PassoCupom::Instala(*t, {modelo, comanda ? CupomFiscal::ModelosComanda() : CupomFiscal::ModelosBalcao(), v.difer,
                             v.pagamentos});
  return t;
}
inline QString CancelaUltimaVenda(const QString& complemento, const std::shared_ptr<ecf::Emulator>& emu, bool pelaJanela);
// `aoIniciar` runs as the program's start does, the station's printer in place (what an
// interrupted run left is settled there).
inline QString VendeDia(const std::function<void()>& antesDaVenda, const VendaNaJanela& pelaJanela = {},
                        const std::function<void(bool mecaf)>& respostasDoZ = {},
                        const std::function<void()>& aoIniciar = {}) {
  const QString conexao = qEnvironmentVariable("VESK_ESTACAO_CONEXAO");
  const QString complemento = qEnvironmentVariable("VESK_ESTACAO_COMPL");
  const QString proprio = qEnvironmentVariable("VESK_ESTACAO_PRODUTO");
  const int vendas = qEnvironmentVariableIntValue("VESK_ESTACAO_VENDAS");
  // A station started again where it was killed goes on with the day it listed so far.
  const bool retomada = !qEnvironmentVariable("VESK_ESTACAO_RETOMADA").isEmpty();
  const QString caminhoSaida = qEnvironmentVariable("VESK_ESTACAO_SAIDA");
  int gravadas = retomada ? int(leArquivo(caminhoSaida).split('\n', Qt::SkipEmptyParts).size()) : 0;
  QFile saida(caminhoSaida);
  if (conexao.isEmpty() || !saida.open(QIODevice::WriteOnly | (retomada ? QIODevice::Append : QIODevice::Truncate)))
    return QStringLiteral("no station");
  QTextStream out(&saida);
  // A sale killed just after its commit is stored though the station never listed it: the
  // station started again lists it.
  if (retomada) {
    const QStringList listadas = leArquivo(caminhoSaida).split('\n', Qt::SkipEmptyParts);
    QSqlQuery q = cnnBanco.Run("select ped_numero from pedidos where upper(ped_compl) = ? order by ped_numero",
                               {complemento.toUpper()});
    while (q.next())
      if (const QString venda = complemento + '/' + q.value(0).toString(); !listadas.contains(venda)) {
        out << venda << '\n';
        ++gravadas;
      }
    out.flush();
  }
  // The station's program folder and settings are its own for the day, as a counter's are: what
  // it kept there before it was killed is there when it starts again.
  if (const QString pasta = qEnvironmentVariable("VESK_ESTACAO_PASTA"); !pasta.isEmpty()) {
    QDir().mkpath(pasta + "/bin");
    QDir().mkpath(pasta + "/settings");
    ui::App::setPath(pasta + "/bin");
    settings::setSettingsFolder(pasta + "/settings");
  }
  ecf::FiscalState inicial = ecf::FiscalState::initial();
  inicial.fabrication = qEnvironmentVariable("VESK_ESTACAO_FABRICACAO");
  auto emu = std::make_shared<ecf::Emulator>(qEnvironmentVariable("VESK_ESTACAO_ECF"), inicial);
  if (const QString falha = qEnvironmentVariable("VESK_ESTACAO_FALHA"); !falha.isEmpty()) emu->faults().load(falha);
  ecf::setDriverFactory(std::make_shared<ecf::EmulatedDrivers>(emu));
  auto caixa = std::make_shared<CaixaDoDia>(emu, CaixaDoDia::RespostaDe(qEnvironmentVariable("VESK_ESTACAO_RESPOSTA_PAPEL")));
  const auto anterior = ecf::setErrorPrompt(caixa);
  // The cashier slow to answer the paper's prompt: the station says so and waits for the test.
  const bool esperaNoAviso = !qEnvironmentVariable("VESK_ESTACAO_ESPERA_NO_AVISO").isEmpty();
  if (esperaNoAviso) caixa->antesDeResponder = [] { ParaNoPasso(); };
  CupomFiscal::DefineSubstituto({});
  const QString modelo = Param::LeParametro(Param::ModeloImpressora, false, complemento);
  const bool comanda = !qEnvironmentVariable("VESK_ESTACAO_COMANDA").isEmpty();
  // The benchmark's bare day: the same recordings without their coupons.
  const bool semCupom = !qEnvironmentVariable("VESK_ESTACAO_SEM_CUPOM").isEmpty();
  // The interruption of the day, at the first try of the sale of index `vendaParada`.
  const Parada parada = ParadaDe(qEnvironmentVariable("VESK_ESTACAO_PARADA"));
  const int vendaParada = qEnvironmentVariableIntValue("VESK_ESTACAO_PARADA_VENDA");
  auto armada = std::make_shared<bool>(false);
  const bool conexaoCai = !qEnvironmentVariable("VESK_ESTACAO_CONEXAO_CAI").isEmpty();
  if (parada != Parada::Nenhuma && parada != Parada::AntesDoCupom && parada != Parada::EntreSimEGravacao)
    ArmaParada(*emu, parada, armada);
  // A point of the sweep: at the struck sale, at the day's Z, or (started again after the first
  // strike) at the settling of the start.
  const Ponto ponto = PontoDe(qEnvironmentVariable(retomada ? "VESK_ESTACAO_PONTO_ACERTO" : "VESK_ESTACAO_PONTO"));
  std::optional<ArmaPonto> armaPonto;
  if (ponto && (ponto.ato == Ato::Acerto) == retomada) armaPonto.emplace(*emu, ponto);
  // A point past the act's last step: said in its own file, the day goes on.
  const auto alem = [&] {
    if (!armaPonto || *armaPonto->alcancado) return;
    *armaPonto->armada = false;
    QFile f(qEnvironmentVariable("VESK_ESTACAO_SINAL") + ".alem");
    if (f.open(QIODevice::WriteOnly)) f.write(QByteArray::number(*armaPonto->contados));
  };
  if (armaPonto && ponto.ato == Ato::Acerto) armaPonto->arma();
  if (aoIniciar) aoIniciar();
  if (armaPonto && ponto.ato == Ato::Acerto) alem();
  {
    QFile pronta(qEnvironmentVariable("VESK_ESTACAO_PRONTA"));
    if (!pronta.open(QIODevice::WriteOnly)) return QStringLiteral("the station could not say it is ready");
  }
  QElapsedTimer prazo;
  prazo.start();
  while (!QFile::exists(qEnvironmentVariable("VESK_ESTACAO_SEGUE")) && prazo.elapsed() < 120000) QThread::msleep(5);

  int perdidas = 0;
  bool deixado = false;  // the last sale given up left its coupon open on the printer
  bool primeira = true;  // the first sale of a station started again must go through at once
  bool parou = false;
  const auto falhou = [&](const QString& erro) {
    return retomada && primeira ? QStringLiteral("the first sale after the station started again failed: ") + erro : erro;
  };
  // A sale stored: listed for the test at once.
  const auto lista = [&](qint64 numero) {
    out << complemento << '/' << numero << '\n';
    out.flush();
    ++gravadas;
    primeira = false;
  };
  qint64 proposto = 0;
  for (int i = 0; gravadas < vendas && i < 4 * vendas; ++i) {
    const qint64 numero = proposto > 0 ? proposto
                                       : diaUm("select coalesce(max(ped_numero), 0) + 1 from pedidos where emp_codigo = 1 "
                                               "and est_codigo = 1 and upper(ped_compl) = ?",
                                               {complemento});
    proposto = 0;
    const int vistasAntes = caixa->vistas;
    *armada = parada != Parada::Nenhuma && parada != Parada::DuranteZ && !parou && gravadas == vendaParada;
    const bool pontoNaVenda = armaPonto && ponto.ato == Ato::Venda && !parou && gravadas == vendaParada;
    const bool estaParada = *armada || pontoNaVenda;
    if (estaParada && parada == Parada::EntreSimEGravacao) {
      *armada = false;
      parou = true;
      if (!pelaJanela || !ParaNoPasso()) return QStringLiteral("the agreement-card sale was not let go");
      antesDaVenda();
      QString erro;
      // Back only when the station was not killed: its backend was, and the day goes on.
      if (const qint64 gravado = pelaJanela(numero, proprio, comanda, erro, true); gravado > 0) {
        lista(gravado);
      } else {
        QTextStream(stderr) << "the agreement-card sale was not stored: " << erro << '\n';
      }
      continue;
    }
    if (pelaJanela && !semCupom && VendaDaJanela(gravadas) && !estaParada) {
      antesDaVenda();
      QString erro;
      if (const qint64 gravado = pelaJanela(numero, proprio, comanda, erro, false); gravado > 0) {
        lista(gravado);
        continue;
      }
      if (!erro.contains(QStringLiteral("Já existe um pedido com esse número e complemento!")))
        return falhou(QStringLiteral("the counter window did not store sale %1: ").arg(numero) + erro);
      continue;
    }
    VendaDia v = diaVenda(complemento, numero, proprio, gravadas);
    // The station stops before its coupon when it is to.
    const auto antesDoCupom = [&](db::Connection&, const VendaDocumento&, const RastroVenda&, QString&) {
      if (estaParada && parada == Parada::AntesDoCupom) {
        *armada = false;
        ParaNoPasso();
      }
      return true;
    };
    const auto gravacao = TransacaoDoDia(v, modelo, comanda, semCupom, proposto, antesDoCupom);
    TransacaoVenda& t = *gravacao;
    // The frame's start of the sale after one whose coupon the printer kept (the paper still out
    // at its undo) cancels it: nothing of the harness settles it.
    const bool deixadoAntes = std::exchange(deixado, false);
    antesDaVenda();
    // The sale's own steps are counted from its recording on.
    if (pontoNaVenda) armaPonto->arma();
    const ResultadoGravacao r = t.executa(v.doc);
    // The outcome of the sale whose prompt was left up: stored, or why not.
    if (estaParada && esperaNoAviso) {
      QFile f(qEnvironmentVariable("VESK_ESTACAO_SINAL") + ".desfecho");
      if (f.open(QIODevice::WriteOnly))
        f.write((r.desfecho == Desfecho::Gravada ? QStringLiteral("gravada") : r.mensagem).toUtf8());
    }
    if (pontoNaVenda) {
      alem();
      // The server kept down through the undo: the station says it is done and waits for it.
      if (const QString desfeita = qEnvironmentVariable("VESK_ESTACAO_DESFEITA"); !desfeita.isEmpty() && *armaPonto->alcancado) {
        postingtest::DaSinal(desfeita);
        QElapsedTimer espera;
        espera.start();
        while (!QFile::exists(desfeita + ".segue") && espera.elapsed() < 120000) QThread::msleep(5);
      }
    }
    if (deixadoAntes && r.desfecho != Desfecho::Gravada && caixa->vistas == vistasAntes)
      return QStringLiteral("the coupon the undo left open was not cancelled at the next sale's start: ") + r.mensagem;
    // A step never reached: the day cannot test it.
    if (estaParada && *armada)
      return QStringLiteral("sale %1 never reached the step %2").arg(gravadas).arg(QLatin1String(NomeParada(parada)));
    parou = parou || estaParada;
    if (!caixa->inesperadas.isEmpty())
      return falhou(QStringLiteral("the printer refused: ") + caixa->inesperadas.join(" | ") + " (" + r.mensagem + ")");
    if (r.desfecho == Desfecho::Gravada) {
      lista(r.ped_numero);
      continue;
    }
    // The only refusals of the day: a number another station took, and the sale given up at
    // the paper's end (its coupon cancelled, so the next sale prints at once).
    if (r.desfecho == Desfecho::Recusada) {
      if (r.mensagem != QStringLiteral("Já existe um pedido com esse número e complemento!")) return falhou(r.mensagem);
      continue;
    }
    bool perdida = r.mensagem.contains(QStringLiteral("conexão com o banco de dados foi perdida"));
    // The sale struck by its connection's loss (VESK_ESTACAO_CONEXAO_CAI) fails whatever it
    // says; one that does not name the loss is noted in VESK_ESTACAO_NOTAS for the test.
    if (!perdida && estaParada && conexaoCai) {
      perdida = true;
      QFile notas(qEnvironmentVariable("VESK_ESTACAO_NOTAS"));
      if (notas.open(QIODevice::WriteOnly | QIODevice::Append))
        notas.write((QStringLiteral("sale %1 failed without naming the lost connection: \"%2\"\n")
                         .arg(gravadas)
                         .arg(r.mensagem))
                        .toUtf8());
    }
    if (perdida && ++perdidas > 1) return QStringLiteral("the connection was lost again: ") + r.mensagem;
    // A family that shows no prompt at the paper's end: the cashier puts new paper in after.
    const bool semPapel = emu->state().paper == ecf::Paper::Out;
    if (semPapel) emu->setPaper(ecf::Paper::Ok);
    if (!perdida && !semPapel && caixa->vistas == vistasAntes)
      return falhou(QStringLiteral("a sale failed without a printer fault: ") + r.mensagem);
    // A family that shows no prompt at the paper's end undoes the sale with the paper still out:
    // its coupon stays open, the cashier told so, for the next sale's start.
    deixado = emu->state().phase != ecf::Phase::Idle;
    if (deixado && (!semPapel || !r.mensagem.contains(QStringLiteral("a impressora não cancelou o cupom fiscal"))))
      return QStringLiteral("the given-up coupon was not cancelled: ") + r.mensagem;
    primeira = false;
  }
  // The day's last sale cancelled, on the station, when its point lies there (or the station
  // was struck there: the cashier does what is left of it).
  if (!qEnvironmentVariable("VESK_ESTACAO_CANCELA_ULTIMA").isEmpty() && gravadas == vendas) {
    const bool noAto = armaPonto && ponto.ato == Ato::Cancelamento;
    antesDaVenda();
    if (noAto) armaPonto->arma();
    const QString erro = CancelaUltimaVenda(complemento, emu, true);
    if (noAto) alem();
    if (!erro.isEmpty()) return erro;
  }
  // The day ends with the station's own Z when it is to stop there.
  if (armaPonto && ponto.ato == Ato::Z && gravadas == vendas) {
    armaPonto->arma();
    ReducaoPelaJanela(emu, respostasDoZ, modelo == QLatin1String("MECAF"));
    alem();
  }
  if (parada == Parada::DuranteZ && gravadas == vendas) {
    *armada = true;
    const QString erro = ReducaoPelaJanela(emu, respostasDoZ, modelo == QLatin1String("MECAF"));
    if (*armada) return QStringLiteral("the Z never reached its step") + (erro.isEmpty() ? QString() : ": " + erro);
  }
  ecf::setErrorPrompt(anterior);
  ecf::setDriverFactory(nullptr);
  cnnBanco.Close();
  Sessao::Reinicia();
  return gravadas == vendas ? QString() : QStringLiteral("%1 of %2 sales stored").arg(gravadas).arg(vendas);
}

// The cancellation of a station's last sale, as a shop does it: its coupon, the printer's
// last, cancelled through the utilities routine (`pelaJanela`: the utilities window's "Cancela
// Último Cupom Fiscal"; on MECAF its mirror row marked), then the order through the posting
// module's reversal. What a cancellation struck half-way already did is not done again, as the
// cashier reads it: the coupon printed cancelled, the order cancelled. Empty, or what failed.
inline QString CancelaUltimaVenda(const QString& complemento, const std::shared_ptr<ecf::Emulator>& emu, bool pelaJanela) {
  const qint64 numero = diaUm("select max(ped_numero) from pedidos where ped_compl = ?", {complemento});
  if (diaUm("select ped_status from pedidos where ped_compl = ? and ped_numero = ?", {complemento, numero}) == 3) return {};
  const int coo = int(diaUm("select ped_numcf from pedidos where ped_compl = ? and ped_numero = ?", {complemento, numero}));
  strEstacao = complemento;
  const auto antes = ecf::setDriverFactory(std::make_shared<ecf::EmulatedDrivers>(emu));
  if (!CuponsDaFita(emu->tape()).value(coo).cancelado) {
    if (pelaJanela) {
      frmvenUtilitarios w;
      w.findChild<QPushButton*>("ctbCancela")->click();
    } else {
      qint16 retorno = 0;
      QString resposta(2000, ' ');
      Utilitarios::CancelaUltimoCupom(retorno, resposta);
    }
  }
  ecf::setDriverFactory(antes);
  if (!CuponsDaFita(emu->tape()).value(coo).cancelado)
    return QStringLiteral("the printer did not cancel the last coupon of ") + complemento;
  CancelamentoVenda c;
  c.pedido = {1, 1, numero, complemento};
  c.motivo = QStringLiteral("CLIENTE DESISTIU");
  c.login = QStringLiteral("gerente");
  c.dataAlteracao = ui::clock().today();
  cnnBanco.BeginTrans();
  try {
    const DesfechoCancelamento d = CancelaVenda(cnnBanco, c);
    cnnBanco.CommitTrans();
    return d == DesfechoCancelamento::Feito ? QString() : QStringLiteral("the order was not cancelled");
  } catch (const std::exception& erro) {
    cnnBanco.RollbackTrans();
    return QString::fromUtf8(erro.what());
  }
}
inline QString CancelaUltimaVenda(const EstacaoDia& e, const ArquivoDia& arquivo) {
  const QString erro =
      CancelaUltimaVenda(e.complemento, std::make_shared<ecf::Emulator>(arquivo("ecf-" + e.complemento)), false);
  ecf::setDriverFactory(nullptr);
  return erro;
}

// A cashier of the second counter tries to alter its first sale, whose coupon printed, to
// another value: the recording refuses it before writing anything. Empty, or what went wrong.
inline QString TentaAlterarVendaImpressa(const EstacaoDia& e) {
  const QString antes = strUsuario;
  strUsuario = QStringLiteral("caixa") + e.complemento;
  VendaDia v = diaVenda(e.complemento, 1, QStringLiteral("P") + e.complemento.mid(1), 0);
  v.doc.produtos[0].item_qtde = Currency(3);
  v.doc.produtos[0].item_subtotal = v.doc.produtos[0].item_total = Currency(15);
  v.doc.total += Currency(5);
  v.doc.pagamento.parcelas[0].valor = v.doc.pagamento.valorRecebido = v.doc.pagamento.especies[0].valor = v.doc.total;
  const auto recusa = std::make_shared<AlteracaoVenda::Recusa>();
  TransacaoVenda t(cnnBanco, PerfilVenda::Balcao(), AlteracaoVenda::Ganchos(recusa, v.doc.cf_docto, false, QString()));
  t.mostraMensagem(false);
  const ResultadoGravacao r = t.executa(v.doc);
  strUsuario = antes;
  const qint64 cupom = diaUm("select ped_numcf from pedidos where ped_compl = ? and ped_numero = 1", {e.complemento});
  const QString esperado = QStringLiteral("O cupom fiscal %1 deste pedido já foi impresso: o valor da venda não pode ser "
                                          "alterado. Para desfazê-la, cancele o pedido.")
                               .arg(cupom);
  if (r.desfecho != Desfecho::Recusada || r.mensagem != esperado)
    return QStringLiteral("the alteration of a printed sale was not refused: ") + r.mensagem;
  return {};
}

// The ledgers after the day: each printer's Z through the utilities window (`respostasDoZ`
// readies the message service for its questions: yes to the Z, no to the fiscal file's window
// after a MECAF one), each MECAF fiscal file, and every comparison. The disagreements, each
// naming both ledgers and both figures.
// Compares two ledgers' figures; a disagreement goes to `erros` naming both and both figures.
inline std::function<void(const QString&, qint64, const QString&, qint64)> Conferidor(QStringList& erros) {
  return [&erros](const QString& ledgerA, qint64 a, const QString& ledgerB, qint64 b) {
    if (a != b) erros << QStringLiteral("%1 = %2 against %3 = %4").arg(ledgerA).arg(a).arg(ledgerB).arg(b);
  };
}

// The mirror's values of the cancelled coupons go to `cancelados` when it is given (a caller
// that waits for them to be right), else with the others.
inline QStringList ConfereDia(const std::vector<EstacaoDia>& estacoes, const ArquivoDia& arquivo,
                              const std::function<void(bool mecaf)>& respostasDoZ, QStringList* cancelados = nullptr) {
  QStringList erros;
  const auto confere = Conferidor(erros);
  const auto confereCancelado = Conferidor(cancelados ? *cancelados : erros);
  ecf::setDriverFactory(nullptr);
  for (const EstacaoDia& e : estacoes) {
    const QString pedidosDaEstacao = QStringLiteral(" from pedidos where ped_compl = '") + e.complemento + "'";
    confere("orders stored by " + e.complemento, diaUm("select count(*)" + pedidosDaEstacao), "sales it listed",
            leArquivo(arquivo("dia-" + e.complemento + ".txt")).split('\n', Qt::SkipEmptyParts).size());
    auto emu = std::make_shared<ecf::Emulator>(arquivo("ecf-" + e.complemento));
    const ecf::FiscalState s = emu->state();
    confere("fabrication number of " + e.complemento + "'s printer", s.fabrication == e.fabricacao, "its own", 1);
    confere(e.complemento + "'s printer with a document open", s.phase != ecf::Phase::Idle, "none", 0);
    // What the printer's tape shows, coupon by coupon: every coupon it counts is in the books
    // (an order, not cancelled, of the same total) or cancelled on the printer (with no order
    // standing on it); every order with a coupon has it there, cancelled when the order is.
    const QMap<int, CupomDaFita> fita = CuponsDaFita(emu->tape());
    // The day's totals: the printer's, or its Z's when the station made its own.
    const bool zDaEstacao = s.lastReduction == ui::clock().today() && !s.memory.isEmpty();
    const ecf::DayTotals dia = zDaEstacao ? s.memory.last().totals : s.day;
    int fechados = 0, cancelados = 0, desistidos = 0;
    for (const CupomDaFita& c : fita) {
      fechados += c.fechado ? 1 : 0;
      cancelados += c.cancelado ? 1 : 0;
      desistidos += c.cancelouAberto ? 1 : 0;
      const QString cupom = QStringLiteral("%1's coupon %2").arg(e.complemento).arg(c.coo);
      const qint64 valendo = diaUm("select count(*)" + pedidosDaEstacao + " and ped_numcf = ? and ped_status <> 3", {c.coo});
      if (c.cancelado) {
        confere("orders standing on " + cupom + ", cancelled on the printer", valendo, "none", 0);
      } else {
        confere("orders standing on " + cupom, valendo, "one", 1);
        confere(cupom + " closed", c.fechado, "as its order stands", 1);
        confere(cupom + "'s order total", diaCentavos("select sum(ped_total)" + pedidosDaEstacao + " and ped_numcf = ?", {c.coo}),
                "the tape's total", c.total);
      }
    }
    confere(e.complemento + "'s coupons closed on the tape", fechados, "its printer's coupons", dia.coupons);
    if (e.previstas) confere(e.complemento + "'s coupons given up", desistidos, "the day's faults", e.desistidas());
    QSqlQuery comCupom = cnnBanco.Run("select ped_numero, ped_numcf, ped_status" + pedidosDaEstacao + " and ped_numcf is not null");
    while (comCupom.next()) {
      const int coo = comCupom.value(1).toInt();
      const QString pedido = QStringLiteral("%1's order %2").arg(e.complemento).arg(comCupom.value(0).toLongLong());
      if (!fita.contains(coo)) {
        erros << QStringLiteral("%1's coupon %2 = none on the tape").arg(pedido).arg(coo);
        continue;
      }
      confere(pedido + (comCupom.value(2).toInt() == 3 ? " cancelled" : " standing") + ": its coupon cancelled",
              fita[coo].cancelado, "the order cancelled", comCupom.value(2).toInt() == 3);
    }
    const qint64 vendido =
        diaCentavos("select sum(ped_total)" + pedidosDaEstacao + " and ped_numcf is not null and ped_status <> 3");
    confere(e.complemento + "'s orders with a coupon", vendido, "its printer's day (net)", dia.net() + dia.surcharges);
    confere(e.complemento + "'s orders with a coupon", vendido, "its printer's grand total less cancellations and discounts",
            s.grandTotal - dia.cancelled - dia.discounts + dia.surcharges);
    confere(e.complemento + "'s coupon numbers", diaUm("select count(distinct ped_numcf)" + pedidosDaEstacao),
            "its orders with a coupon", diaUm("select count(*)" + pedidosDaEstacao + " and ped_numcf is not null"));
    const bool mecaf = e.modelo == QLatin1String("MECAF");
    if (mecaf) {
      // The mirror holds every coupon of the tape as the printer counts it: its COO once,
      // cancelled as the tape says, at the value the printer sold or cancelled.
      confere("mirror coupons of " + e.fabricacao, diaUm("select count(*) from nfp_e14 where st_ecf = ?", {e.fabricacao}),
              "the tape's coupons", fita.size());
      confere("mirror cancelled coupons of " + e.fabricacao,
              diaUm("select count(*) from nfp_e14 where st_ecf = ? and st_cancelado = 'S'", {e.fabricacao}),
              "the tape's cancelled coupons", cancelados);
      for (const CupomDaFita& c : fita) {
        const QString espelho = QStringLiteral("mirror of %1's coupon %2").arg(e.fabricacao).arg(c.coo);
        QSqlQuery m = cnnBanco.Run("select st_cancelado, st_vl_liq_cupom, st_subtotal from nfp_e14 where st_ecf = ? and "
                                   "st_contador_doc = ?",
                                   {e.fabricacao, c.coo});
        if (!m.next()) {
          erros << espelho + " = none against the tape's coupon";
          continue;
        }
        confere(espelho + " cancelled", m.value(0).toString() == QLatin1String("S"), "the tape's", c.cancelado);
        if (!c.cancelado)
          confere(espelho + "'s net", m.value(1).toLongLong(), "the tape's total", c.total);
        else if (c.total >= 0)  // cancelled after its closing began: its total
          confereCancelado(espelho + "'s net", m.value(1).toLongLong(), "the value the tape cancelled", c.valorCancelado);
        else  // given up among its items: what they sold
          confereCancelado(espelho + "'s subtotal", m.value(2).toLongLong(), "the value the tape cancelled",
                           c.valorCancelado);
      }
      confere("mirror net of " + e.fabricacao,
              diaUm("select sum(st_vl_liq_cupom) from nfp_e14 where st_ecf = ? and st_cancelado = 'N'", {e.fabricacao}),
              e.complemento + "'s orders with a coupon", vendido);
    }
    // The Z through the utilities window, on this station's printer (unless the station made
    // its own).
    strEstacao = e.complemento;
    if (s.lastReduction != ui::clock().today()) ReducaoPelaJanela(emu, respostasDoZ, mecaf);
    const ecf::FiscalState z = emu->state();
    if (z.memory.isEmpty()) {
      erros << "no Z reduction on " + e.complemento + "'s printer";
      continue;
    }
    confere("Z's day on " + e.complemento + "'s printer", z.memory.last().totals.gross, "the day before it", dia.gross);
    if (mecaf) {
      confere("mirror's Z gross of " + e.fabricacao,
              diaUm("select rz_venda_bruta_diaria from nfp_e12 where rz_ecf = ? and rz_num_crz = ?", {e.fabricacao, z.crz}),
              "printer's Z gross", z.memory.last().totals.gross);
      confere("mirror's Z grand total of " + e.fabricacao,
              diaUm("select ic_gt from nfp_e02 where ic_ecf = ? and ic_crz = ?", {e.fabricacao, z.crz}),
              "printer's grand total", z.grandTotal);
      // The fiscal file of the day: its coupons, in the counter's order, against the mirror.
      const QString nfp =
          ArquivoNfp::GeraArquivoNFP(ArquivoNfp::PedidoNfp{e.fabricacao, ui::clock().today(), z.crz}, [](const QString&) {});
      QFile f(nfp);
      if (!f.open(QIODevice::ReadOnly)) {
        erros << "no fiscal file of " + e.fabricacao;
        continue;
      }
      qint64 liquido = 0, cupons = 0, cooAnterior = 0;
      bool emOrdem = true;
      for (const QByteArray& l : f.readAll().split('\n')) {
        if (!l.startsWith("E14")) continue;
        ++cupons;
        const qint64 coo = l.mid(52, 6).toLongLong();  // the coupon's counter
        emOrdem = emOrdem && coo > cooAnterior;
        cooAnterior = coo;
        if (l.mid(122, 1) != "S") liquido += l.mid(108, 14).toLongLong();  // net value, cancelled mark
      }
      confere("fiscal file's coupons of " + e.fabricacao, cupons, "mirror's", diaUm("select count(*) from nfp_e14 where st_ecf = ?", {e.fabricacao}));
      confere("fiscal file of " + e.fabricacao + " out of the counter's order", !emOrdem, "in order", 0);
      confere("fiscal file's net of " + e.fabricacao, liquido, "mirror's",
              diaUm("select sum(st_vl_liq_cupom) from nfp_e14 where st_ecf = ? and st_cancelado = 'N'", {e.fabricacao}));
    }
  }
  // Receivables against instalments, card documents each once.
  // What the orders not cancelled hold.
  const QString valendo = QStringLiteral(" and exists (select 1 from pedidos p where p.emp_codigo = x.emp_codigo and "
                                         "p.est_codigo = x.est_codigo and p.ped_numero = x.ped_numero and "
                                         "p.ped_compl = x.ped_compl and p.ped_status <> 3)");
  confere("titles", diaCentavos("select sum(rec_valprin) from receber"), "instalments",
          diaCentavos("select sum(parc_valor) from pedidos_parcelas x where 1 = 1" + valendo));
  confere("open balance of the titles", diaCentavos("select sum(rd_saldo) from receber_detalhe"),
          "instalments not paid at the desk",
          diaCentavos("select sum(parc_valor) from pedidos_parcelas x where parc_condicao <> ?" + valendo, {kParcelaCaixa}));
  confere("title instalments", diaCentavos("select sum(rd_valor) from receber_detalhe"), "titles",
          diaCentavos("select sum(rec_valprin) from receber"));
  confere("card titles", diaUm("select count(*) from receber where rec_docto like '00000007/%'"), "card sales",
          diaUm("select count(*) from pedidos p where p.ped_status <> 3 and exists (select 1 from pedidos_parcelas i "
                "where i.ped_numero = p.ped_numero and i.ped_compl = p.ped_compl and i.parc_condicao = ?)",
                {kParcelaCartao}));
  confere("terminal's last document", diaUm("select pos_ultdocto from pos where pos_numero = ?", {kTerminal}),
          "its first plus the card sales, cancelled ones too (their documents stay used)",
          45 + diaUm("select count(*) from pedidos p where exists (select 1 from pedidos_parcelas i where i.ped_numero = "
                     "p.ped_numero and i.ped_compl = p.ped_compl and i.parc_condicao = ?)",
                     {kParcelaCartao}));
  // The drawer against the cash received.
  confere("drawer", diaCentavos("select sum(cx_valor) from mov_caixa"), "cash received",
          diaCentavos("select sum(parc_valor) from pedidos_parcelas x where parc_condicao = ?" + valendo, {kParcelaCaixa}));
  confere("drawer's species", diaCentavos("select sum(esp_valor) from mov_caixa_esp"), "drawer",
          diaCentavos("select sum(cx_valor) from mov_caixa"));
  // Stock against its movements and the lines sold.
  QStringList produtos{QStringLiteral("FRAC")};
  for (const EstacaoDia& e : estacoes) produtos << "P" + e.complemento.mid(1) << "F" + e.complemento.mid(1);
  for (const QString& produto : produtos) {
    confere("stock of " + produto, diaUm("select prod_estatual * 1000 from produtos_detalhe where prod_codigo = ?", {produto}),
            "start less movements",
            1000000 - diaUm("select sum(coalesce(sai_qtde, 0) - coalesce(ent_qtde, 0)) * 1000 from mov_estoque where prod_codigo = ?", {produto}));
    confere("stock movements of " + produto, diaUm("select sum(coalesce(sai_qtde, 0) - coalesce(ent_qtde, 0)) * 1000 from mov_estoque where prod_codigo = ?", {produto}),
            "lines sold less returned",
            diaUm("select sum(item_qtde) * 1000 from pedidos_itens x where prod_codigo = ?" + valendo, {produto}) -
                diaUm("select sum(man_qtde) * 1000 from pedidos_manut_itens x where prod_codigo = ?" + valendo, {produto}));
  }
  return erros;
}

}  // namespace diadaloja
