// Several counters on one PostgreSQL (VESK_TEST_PG): N processes of this program (1, 3, 5)
// each record a mix of 50 sales under their own complement and user: a counter sale with its
// fiscal coupon (the printer emulator takes 0.25 s per coupon), a counter sale with a manual
// invoice of the series all share, an order-slip sale with a controlled medicine (its window
// answered after 0.5 s) and the station's kit, an order, and a transfer. One sale in five
// carries a product every station sells, the rest the station's own. The printer and the
// pharmacist stand for many times a sale's own work on the database (some 10 ms): at half of a
// slower printer's pace the run keeps its shape (the same sales meet on the shared product,
// each wait half as long in a run half as long) and its ratio. Per N: sales per minute and the
// longest wait of a station for its locks (on sales of its own products, and on the shared
// one) as the stations timed the taking of their locks, and the longest wait for any lock,
// row locks included, that PostgreSQL showed (pg_locks, sampled every 10 ms), with and without
// the key of the shared product; then the closing lines, whose wait is PostgreSQL's without
// that key:
//   estações: deadlocks 0, duplicados 0, espera máxima 12 ms (goal: ... abaixo de 100 ms)
//   3 estações: 3 x vazão(1) / vazão(3) = 1.10x (goal 1.25x)
// (duplicates counted over every number the recordings hand out, across all N).
// Then the waits on a person: two slip stations sharing the establishment's complement, each
// with its controlled-medicine window open 1 s in each of its 2 sales, and two counters of one
// invoice series, the first leaving its receipt question unanswered for 3 s: the longest wait
// of a station for its locks, and whether (and after how long) the waiting cashier was told
// who held them:
//   comandas do mesmo complemento (formulário aberto 1 s): espera máxima 3 ms
//   série de nota com a pergunta do comprovante sem resposta: espera máxima 3012 ms, caixa avisado: sim, em 1004 ms

#include "bench/BancoBench.h"

#include "common/ParamChaves.h"
#include "platform/ecf/Emulator.h"
#include "platform/ui/Clock.h"
#include "sales/posting/Numeracao.h"
#include "sales/posting/TransacaoVenda.h"
#include "sales/posting/Travas.h"
#include "sales/slip/IncluirComanda.h"
#include "sales/transfers/RegrasTransferencia.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <QThread>

#include <algorithm>

namespace {

using vb::Currency;
using namespace vendas;

constexpr int kVendas = 50;
constexpr int kAtrasoCupomMs = 250;
constexpr int kAtrasoControladoMs = 500;
const QString kSerie = QStringLiteral("1");

struct Totais {
  int deadlocks = 0, duplicados = 0, falhas = 0;
  qint64 esperaPropria = 0, esperaComum = 0, esperaBanco = 0, esperaBancoComum = 0;
  std::map<int, double> vazao;  // sales per minute by N
  qint64 esperaComandas = -1, esperaSerie = -1, avisoSerie = -1;
};
Totais& totais() {
  static Totais t;
  return t;
}

qint64 um(const QString& sql, const QVariantList& p = {}) {
  QSqlQuery q = cnnBanco.Run(sql, p);
  return q.next() && !q.value(0).isNull() ? q.value(0).toLongLong() : 0;
}

// ---- One station (a child process)

LinhaProduto linha(const QString& codigo) {
  LinhaProduto p;
  p.prod_codigo = codigo;
  p.item_descr = QStringLiteral("PRODUTO ") + codigo;
  p.item_unidade = QStringLiteral("UN");
  p.item_vlunit = p.item_subtotal = p.item_total = Currency(5);
  p.item_qtde = Currency(1);
  return p;
}

VendaDocumento documento(const QString& complemento, qint64 numero, const QStringList& produtos) {
  const QDate hoje = ui::clock().today();
  VendaDocumento d;
  d.chave = {1, 1, numero, complemento};
  d.dataVenda = hoje;
  d.login = strUsuario;  // the station's cashier, whatever the complement of the sale
  d.cf_docto = kConsumidor;
  d.tab_codigo = 1;
  d.cabecalho = {{"ped_natoper", "5102"}, {"ped_nocomp", ""}, {"ped_data", hoje, Escrita::SoSeNulo}};
  for (const QString& p : produtos) d.produtos << linha(p);
  d.total = Currency(5) * Currency(int(produtos.size()));
  d.pagamento.valorRecebido = d.total;
  d.pagamento.odc_num = 1;
  d.pagamento.parcelas << Parcela{1, hoje, d.total, kParcelaCaixa};
  d.pagamento.especies << Especie{1, QStringLiteral("DINHEIRO"), d.total};
  return d;
}

// A coupon of the sale on the station's printer emulator.
bool cupom(ecf::Emulator& ecf, const VendaDocumento& d) {
  if (!ecf.openCoupon("", "", "").ok()) return false;
  for (const LinhaProduto& p : d.produtos)
    if (!ecf.sellItem({p.prod_codigo, p.item_descr, "UN", "01", 1, 1000, 5000}).ok()) return false;
  if (!ecf.beginClosing().ok() || !ecf.pay(3, d.total.raw() / 100).ok()) return false;
  return ecf.closeCoupon("").ok();
}

int estacao() {
  const QString conexao = qEnvironmentVariable("VESK_ESTACAO_CONEXAO");
  const int n = qEnvironmentVariableIntValue("VESK_ESTACAO_NUMERO");
  const QString complemento = QStringLiteral("E%1").arg(n);
  const QString proprio = QStringLiteral("P%1").arg(n), controlado = QStringLiteral("M%1").arg(n);
  strBanco = QStringLiteral("PostgreSQL");
  strEstacao = complemento;
  strUsuario = QStringLiteral("caixa") + complemento;
  intEmpresa = 1;
  intEstab = 1;
  cnnBanco.Open(conexao);
  QDir().mkpath(qEnvironmentVariable("VESK_ESTACAO_ECF"));
  ecf::Emulator ecf(qEnvironmentVariable("VESK_ESTACAO_ECF"));
  ecf.setCouponDelayMs(kAtrasoCupomMs);

  qint64 esperaPropria = 0, esperaComum = 0;
  int deadlocks = 0, falhas = 0, gravadas = 0;
  const qint64 inicio = QDateTime::currentMSecsSinceEpoch();
  for (int i = 0; i < kVendas; ++i) {
    const int tipo = i % 5;
    const bool comum = tipo == (i / 5) % 5;  // one sale in five, of every kind in turn
    const QString segundo = comum ? QStringLiteral("Z") : proprio;
    EsperaDasTravas() = {};
    ResultadoGravacao r;
    if (tipo == 4) {
      // A transfer: its two lines, each in its own short transaction, and its header.
      RegrasTransferencia::Chave chave{1, 1, 0, QStringLiteral("T%1").arg(n)};
      RegrasTransferencia::Cabecalho cab{kConsumidor, ui::clock().today(), 1, 1, "5102", "", strUsuario};
      try {
        for (const QString& p : {proprio, segundo}) {
          RegrasTransferencia::Linha l;
          l.prod_codigo = p;
          l.vlunit = Currency(5);
          RegrasTransferencia::GravaLinha(cnnBanco, chave, l, true, &cab);
        }
        r.desfecho = Desfecho::Gravada;
      } catch (const std::exception& e) {
        vb::Err().Set(e);
        r.mensagem = vb::Err().Description;
      }
    } else {
      // The slip's numbers are reserved in their own table before the transaction, under a complement of their own.
      const QString compl_ = tipo == 2 ? complemento + QLatin1Char('C') : complemento;
      const qint64 numero =
          tipo == 2 ? IncluirComanda::ReservaNumero(cnnBanco, 1, 1, compl_)
                    : um("select coalesce(max(ped_numero), 0) + 1 from pedidos where emp_codigo = 1 and est_codigo = 1 "
                         "and upper(ped_compl) = ?",
                         {compl_});
      QStringList produtos{proprio, segundo};
      if (tipo == 2) produtos = {controlado, QStringLiteral("K%1").arg(n), segundo};
      VendaDocumento d = documento(compl_, numero, produtos);
      PerfilVenda perfil = tipo == 2 ? PerfilVenda::Comanda() : tipo == 3 ? PerfilVenda::Pedido() : PerfilVenda::Balcao();
      GanchosVenda g;
      if (tipo != 2)
        g.numeroPedido = [](db::Connection& cn, VendaDocumento& doc, QString& texto) {
          qint64 proximo = 0;
          return ConfereNumeroPedido(cn, doc.chave, texto, proximo);
        };
      if (tipo == 2)
        // The controlled-medicine window, answered after its pause, where the slip shows it.
        g.telaDaLinha = [controlado](db::Connection&, const VendaDocumento&, const LinhaProduto& p, int) {
          if (p.prod_codigo == controlado) QThread::msleep(kAtrasoControladoMs);
        };
      if (tipo == 3) {
        d.pagamento = {};
        d.pagamento.parcelas << Parcela{1, d.dataVenda.addMonths(1), d.total, kParcelaCredito};
      }
      if (tipo == 1) {
        const qint64 ultimo = um("select par_descricao from parametros where par_tabela = 6 and par_posicao = ?",
                                 {Param::UltimaNotaDaSerie(kSerie, 1).codigo()});
        d.notaManual = NotaManual{kSerie, QString::number(ultimo + 1)};
      }
      TransacaoVenda t(cnnBanco, perfil, g);
      t.mostraMensagem(false);
      if (tipo == 0)
        t.depois([&ecf](db::Connection&, const VendaDocumento& doc, const RastroVenda&, QString& erro) {
          if (cupom(ecf, doc)) return true;
          erro = QStringLiteral("cupom recusado");
          return false;
        });
      if (tipo == 1)
        t.depois([](db::Connection&, const VendaDocumento& doc, const RastroVenda&, QString&) {
          Param::GravaParametro(Param::UltimaNotaDaSerie(kSerie, 1), doc.notaManual->numero, QString(), QString(), 29,
                                QStringLiteral("VENDAS"), QString());
          return true;
        });
      r = t.executa(d);
    }
    const qint64 espera = EsperaDasTravas().maximaMs;
    (comum ? esperaComum : esperaPropria) = std::max(comum ? esperaComum : esperaPropria, espera);
    if (r.desfecho == Desfecho::Gravada) {
      ++gravadas;
    } else {
      ++falhas;
      if (r.mensagem.contains(QStringLiteral("deadlock"), Qt::CaseInsensitive)) ++deadlocks;
      std::fprintf(stderr, "station %d, sale %d: %s\n", n, i, qPrintable(r.mensagem));
    }
  }
  const qint64 fim = QDateTime::currentMSecsSinceEpoch();
  std::printf("%d %lld %lld %lld %lld %d %d\n", gravadas, static_cast<long long>(inicio), static_cast<long long>(fim),
              static_cast<long long>(esperaPropria), static_cast<long long>(esperaComum), deadlocks, falhas);
  cnnBanco.Close();
  return 0;
}

// ---- A station of the waits on a person (a child process)

constexpr int kFormularioMs = 1000;
constexpr int kPerguntaMs = 3000;

int estacaoEspera() {
  const QString papel = qEnvironmentVariable("VESK_ESPERA_PAPEL");
  const int n = qEnvironmentVariableIntValue("VESK_ESPERA_NUMERO");
  strBanco = QStringLiteral("PostgreSQL");
  strEstacao = QStringLiteral("CAIXA-%1").arg(n);
  strUsuario = QStringLiteral("caixaE%1").arg(n);  // a drawer open today (prepara)
  intEmpresa = 1;
  intEstab = 1;
  cnnBanco.setIdentificacao(strEstacao + QStringLiteral(" (") + strUsuario + QLatin1Char(')'));
  cnnBanco.Open(qEnvironmentVariable("VESK_ESPERA_CONEXAO"));
  QElapsedTimer relogio;
  qint64 avisadoEm = -1;
  db::Connection::setAoEsperar([&](const QString&) {
    if (avisadoEm < 0) avisadoEm = relogio.elapsed();
    return true;  // the cashier waits on
  });
  qint64 espera = 0;
  int falhas = 0;
  const int vendas = papel == QLatin1String("comanda") ? 2 : 1;
  const QString proprio = QStringLiteral("P%1").arg(n);
  for (int i = 0; i < vendas; ++i) {
    EsperaDasTravas() = {};
    relogio.start();
    GanchosVenda g;
    PerfilVenda perfil = PerfilVenda::Balcao();
    VendaDocumento d;
    if (papel == QLatin1String("comanda")) {
      // The slip: the number reserved before, the controlled-medicine window answered after 1 s.
      d = documento(QStringLiteral("1"), IncluirComanda::ReservaNumero(cnnBanco, 1, 1, QStringLiteral("1")),
                    {QStringLiteral("M%1").arg(n), proprio});
      perfil = PerfilVenda::Comanda();
      const QString controlado = QStringLiteral("M%1").arg(n);
      g.telaDaLinha = [controlado](db::Connection&, const VendaDocumento&, const LinhaProduto& p, int) {
        if (p.prod_codigo == controlado) QThread::msleep(kFormularioMs);
      };
    } else {
      const QString compl_ = QStringLiteral("S%1").arg(n);
      d = documento(compl_, um("select coalesce(max(ped_numero), 0) + 1 from pedidos where upper(ped_compl) = ?", {compl_}),
                    {proprio});
      d.notaManual = NotaManual{kSerie, QString::number(um("select par_descricao from parametros where par_tabela = 6 and "
                                                           "par_posicao = ?",
                                                           {Param::UltimaNotaDaSerie(kSerie, 1).codigo()}) +
                                                        1)};
      g.numeroPedido = [](db::Connection& cn, VendaDocumento& doc, QString& texto) {
        qint64 proximo = 0;
        return ConfereNumeroPedido(cn, doc.chave, texto, proximo);
      };
    }
    TransacaoVenda t(cnnBanco, perfil, g);
    t.mostraMensagem(false);
    if (papel == QLatin1String("pergunta"))
      // "Imprime o Comprovante?" left unanswered, the invoice number already taken.
      t.depois([](db::Connection&, const VendaDocumento&, const RastroVenda&, QString&) {
        QThread::msleep(kPerguntaMs);
        return true;
      });
    const ResultadoGravacao r = t.executa(d);
    if (r.desfecho != Desfecho::Gravada) {
      ++falhas;
      std::fprintf(stderr, "%s %d: %s\n", qPrintable(papel), n, qPrintable(r.mensagem));
    }
    espera = std::max(espera, EsperaDasTravas().maximaMs);
  }
  std::printf("%lld %lld %d\n", static_cast<long long>(espera), static_cast<long long>(avisadoEm), falhas);
  cnnBanco.Close();
  return 0;
}

// ---- The run of N stations

void prepara() {
  // Each station's own product, controlled medicine and kit (K, made of two C), and Z, everyone's.
  auto produto = [](const QString& c, bool controlado, bool kit) {
    cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_controlado, prod_tp_comp) values (?, ?, ?, ?)",
                     {c, "PRODUTO " + c, controlado ? "S" : "N", kit ? QVariant("2") : QVariant()});
    cnnBanco.Execute("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_estatual, prod_cusme, "
                     "pc_codigo) values (1, 1, ?, 100000, 1, 10)",
                     {c});
  };
  for (int i = 1; i <= 5; ++i) {
    const QString n = QString::number(i);
    produto("P" + n, false, false);
    produto("M" + n, true, false);
    produto("K" + n, false, true);
    produto("C" + n, false, false);
    cnnBanco.Execute("insert into produtos_compostos (prod_codigo, pc_codigo, pc_qtde) values (?, ?, 2)", {"K" + n, "C" + n});
  }
  produto("Z", false, false);
  cnnBanco.Execute("insert into clifor (cf_docto, cf_nome) values (?, 'CONSUMIDOR FINAL')", {kConsumidor});
  for (int i = 1; i <= 5; ++i)
    cnnBanco.Execute("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status, cx_saldo) values (1, ?, ?, 'A', 0)",
                     {QStringLiteral("caixaE%1").arg(i), ui::clock().today()});
  auto parametro = [](int t, const QString& p, const QString& v) {
    cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (?, ?, 'GERAL', ?)",
                     {t, p, v});
  };
  for (auto [p, v] : {std::pair{"82", "S"}, {"83", "S"}, {"21", "1"}, {"22", "5"}})
    parametro(6, QString::fromLatin1(p), QString::fromLatin1(v));
  parametro(6, Param::UltimaNotaDaSerie(kSerie, 1).codigo(), QStringLiteral("0"));
}

// Every number the recordings hand out, counted twice or more.
int duplicados() {
  const std::pair<const char*, const char*> numeros[] = {
      {"pedidos", "ped_compl || '/' || cast(ped_numero as varchar(20))"},
      {"pedidos", "case when ped_nf is null then null else ped_serienf || '/' || cast(ped_nf as varchar(20)) end"},
      {"pedidos_contador", "ped_compl || '/' || cast(ped_numero as varchar(20))"},
      {"receber", "rec_docto"},
      {"receber_detalhe", "rec_docto || '/' || cast(rd_parcela as varchar(10))"},
      {"mov_estoque", "est_indice"},
      {"pedidos_itens", "est_indice"},
      {"estoque", "est_docto"},
      {"mov_finan", "login_id || '/' || cast(movto_seq as varchar(20))"},
      {"mov_caixa", "login_id || '/' || cast(cx_data as varchar(40))"},
  };
  int n = 0;
  for (auto [tabela, chave] : numeros) {
    const QString t = QString::fromLatin1(tabela), c = QString::fromLatin1(chave);
    n += int(um("select count(" + c + ") from " + t) - um("select count(distinct " + c + ") from " + t));
  }
  return n;
}

void BM_Estacoes(benchmark::State& state) {
  const int n = int(state.range(0));
  for (auto _ : state) {
    bancobench::AbreSessao(QStringLiteral("PostgreSQL"), QStringLiteral("estacoes_n%1").arg(n));
    prepara();
    const QString conexao = qEnvironmentVariable("VESK_TEST_PG") + QStringLiteral(";Schema=bench_estacoes_n%1_%2")
                                                                       .arg(n)
                                                                       .arg(QCoreApplication::applicationPid());
    std::vector<std::unique_ptr<QProcess>> filhos;
    for (int i = 1; i <= n; ++i) {
      auto p = std::make_unique<QProcess>();
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert("VESK_ESTACAO_CONEXAO", conexao);
      env.insert("VESK_ESTACAO_NUMERO", QString::number(i));
      env.insert("VESK_ESTACAO_ECF", bancobench::Pasta().filePath(QStringLiteral("ecf_%1_%2").arg(n).arg(i)));
      p->setProcessEnvironment(env);
      p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
      p->start(QCoreApplication::applicationFilePath(), {});
      filhos.push_back(std::move(p));
    }
    // Meanwhile, what PostgreSQL shows: the longest a station has been waiting for any lock,
    // row locks included, but for the key of the product every station sells.
    const QString esperando = QStringLiteral(
        "select coalesce(max(espera) filter (where not comum), 0), coalesce(max(espera), 0) from (select "
        "extract(epoch from clock_timestamp() - waitstart) * 1000 as espera, locktype = 'advisory' and objsubid = 2 "
        "and objid = cast(hashtext(?)::bigint & 4294967295 as oid) as comum from pg_locks where not granted and "
        "waitstart is not null) w");
    const QString chaveComum = db::Connection::LockKeyText(QStringLiteral("produtos_detalhe"), {1, 1, QStringLiteral("Z")});
    QElapsedTimer limite;
    limite.start();
    for (bool ativos = true; ativos && limite.elapsed() < 600000;) {
      QSqlQuery q = cnnBanco.Run(esperando, {chaveComum});
      if (q.next()) {
        totais().esperaBanco = std::max(totais().esperaBanco, q.value(0).toLongLong());
        totais().esperaBancoComum = std::max(totais().esperaBancoComum, q.value(1).toLongLong());
      }
      QThread::msleep(10);
      ativos = false;
      for (auto& p : filhos) ativos = !p->waitForFinished(0) && p->state() != QProcess::NotRunning ? true : ativos;
    }
    qint64 inicio = std::numeric_limits<qint64>::max(), fim = 0;
    int gravadas = 0;
    for (auto& p : filhos) {
      p->waitForFinished(600000);
      const QStringList f = QString::fromUtf8(p->readAllStandardOutput()).split(' ', Qt::SkipEmptyParts);
      if (f.size() < 7 || p->exitCode() != 0) {
        state.SkipWithError("a station did not finish");
        ++totais().falhas;
        continue;
      }
      gravadas += f[0].toInt();
      inicio = std::min(inicio, f[1].toLongLong());
      fim = std::max(fim, f[2].toLongLong());
      totais().esperaPropria = std::max(totais().esperaPropria, f[3].toLongLong());
      totais().esperaComum = std::max(totais().esperaComum, f[4].toLongLong());
      totais().deadlocks += f[5].toInt();
      totais().falhas += f[6].toInt();
    }
    const double segundos = std::max<qint64>(1, fim - inicio) / 1000.0;
    state.SetIterationTime(segundos);
    const double porMinuto = gravadas * 60.0 / segundos;
    totais().vazao[n] = porMinuto;
    totais().duplicados += duplicados();
    state.counters["vendas_por_minuto"] = porMinuto;
    state.counters["espera_max_propria_ms"] = double(totais().esperaPropria);
    state.counters["espera_max_comum_ms"] = double(totais().esperaComum);
    state.counters["espera_max_pg_ms"] = double(totais().esperaBanco);
    cnnBanco.Close();
  }
}

// Two stations of one part each ("comanda" twice; "pergunta" then, 300 ms later, "balcao"),
// with a lock time-out of 1 s: the longest wait of each and when the second was told.
void BM_EsperaPessoa(benchmark::State& state) {
  const bool serie = state.range(0) == 1;
  for (auto _ : state) {
    bancobench::AbreSessao(QStringLiteral("PostgreSQL"), QStringLiteral("espera_%1").arg(serie ? "serie" : "comandas"));
    prepara();
    const QString conexao = qEnvironmentVariable("VESK_TEST_PG") +
                            QStringLiteral(";Lock Timeout=1000;Schema=bench_espera_%1_%2")
                                .arg(serie ? "serie" : "comandas")
                                .arg(QCoreApplication::applicationPid());
    QElapsedTimer relogio;
    relogio.start();
    std::vector<std::unique_ptr<QProcess>> filhos;
    for (int i = 1; i <= 2; ++i) {
      if (serie && i == 2) QThread::msleep(300);
      auto p = std::make_unique<QProcess>();
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert("VESK_ESPERA_CONEXAO", conexao);
      env.insert("VESK_ESPERA_NUMERO", QString::number(i));
      env.insert("VESK_ESPERA_PAPEL", !serie ? QStringLiteral("comanda") : i == 1 ? QStringLiteral("pergunta")
                                                                                 : QStringLiteral("balcao"));
      p->setProcessEnvironment(env);
      p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
      p->start(QCoreApplication::applicationFilePath(), {});
      filhos.push_back(std::move(p));
    }
    qint64 espera = 0, aviso = -1;
    for (size_t i = 0; i < filhos.size(); ++i) {
      filhos[i]->waitForFinished(120000);
      const QStringList f = QString::fromUtf8(filhos[i]->readAllStandardOutput()).split(' ', Qt::SkipEmptyParts);
      if (f.size() < 3 || filhos[i]->exitCode() != 0 || f[2].toInt() != 0) {
        state.SkipWithError("a station failed");
        ++totais().falhas;
        continue;
      }
      espera = std::max(espera, f[0].toLongLong());
      if (i == 1) aviso = f[1].toLongLong();
    }
    state.SetIterationTime(relogio.elapsed() / 1000.0);
    (serie ? totais().esperaSerie : totais().esperaComandas) = espera;
    if (serie) totais().avisoSerie = aviso;
    state.counters["espera_max_ms"] = double(espera);
    cnnBanco.Close();
  }
}

class Fechamento : public bancobench::RatioReporter {
 public:
  Fechamento() : RatioReporter("-", QString(), "") {}
  void Finalize() override {
    RatioReporter::Finalize();
    const Totais& t = totais();
    std::printf("  (tempo de tomar as travas, medido nas estações: vendas dos próprios produtos %lld ms, "
                "do produto comum %lld ms; outras falhas %d)\n",
                static_cast<long long>(t.esperaPropria), static_cast<long long>(t.esperaComum), t.falhas - t.deadlocks);
    std::printf("  (PostgreSQL: espera máxima por uma trava %lld ms, pela do produto comum incluída)\n",
                static_cast<long long>(t.esperaBancoComum));
    std::printf("estações: deadlocks %d, duplicados %d, espera máxima %lld ms (goal: deadlocks 0, duplicados 0, "
                "espera máxima abaixo de 100 ms)\n",
                t.deadlocks, t.duplicados, static_cast<long long>(t.esperaBanco));
    if (t.esperaComandas >= 0)
      std::printf("comandas do mesmo complemento (formulário aberto %d s): espera máxima %lld ms\n", kFormularioMs / 1000,
                  static_cast<long long>(t.esperaComandas));
    if (t.esperaSerie >= 0)
      std::printf("série de nota com a pergunta do comprovante sem resposta: espera máxima %lld ms, caixa avisado: %s\n",
                  static_cast<long long>(t.esperaSerie),
                  t.avisoSerie >= 0 ? qPrintable(QStringLiteral("sim, em %1 ms").arg(t.avisoSerie)) : "não");
    if (t.vazao.count(1) && t.vazao.count(3) && t.vazao.at(3) > 0)
      std::printf("3 estações: 3 x vazão(1) / vazão(3) = %.2fx (goal 1.25x)\n", 3 * t.vazao.at(1) / t.vazao.at(3));
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsEmpty("VESK_ESPERA_CONEXAO")) {
    QCoreApplication app(argc, argv);
    ui::setMessageService(std::make_shared<bancobench::SemMensagens>());
    return estacaoEspera();
  }
  if (!qEnvironmentVariableIsEmpty("VESK_ESTACAO_CONEXAO")) {
    QCoreApplication app(argc, argv);
    ui::setMessageService(std::make_shared<bancobench::SemMensagens>());
    return estacao();
  }
  if (qEnvironmentVariableIsEmpty("VESK_TEST_PG")) {
    std::printf("estacoes_bench: VESK_TEST_PG is not set; several stations need a PostgreSQL server.\n");
    return 0;
  }
  Fechamento relator;
  return bancobench::Executa(
      argc, argv, false,
      [](const QString& motor) {
        if (motor != QLatin1String("PostgreSQL")) return;
        for (int n : {1, 3, 5})
          benchmark::RegisterBenchmark("Estacoes", BM_Estacoes)->Arg(n)->Iterations(1)->UseManualTime()->Unit(
              benchmark::kSecond);
        for (int serie : {0, 1})
          benchmark::RegisterBenchmark("EsperaPessoa", BM_EsperaPessoa)->Arg(serie)->Iterations(1)->UseManualTime()->Unit(
              benchmark::kSecond);
      },
      relator);
}
