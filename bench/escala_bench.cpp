// How the system grows with a pharmacy's data: the volume sample at three sizes (1/16, 1/4 and
// the whole year), each built once into the folder $VESK_ESCALA_DIR (default: "escala" beside
// this program) and kept between runs, on SQLite and, when VESK_TEST_PG is set, PostgreSQL (in
// the databases vesk_escala_<n> of that server, kept too). For each measure, the time from the
// user's action to the first rows or page shown and the peak memory while it ran; then the
// growth per unit of work (time at the whole year / time at 1/16, divided by 16 for what reads
// the whole period, by 1 for what reads one row or one month, and for a search of the rows that
// hold a text by how many more hold it at the year) and the closing lines.

#include "bench/BancoBench.h"
#include "bench/JanelaBench.h"
#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/TrabalhoSessao.h"
#include "common/buscas/ConsultaProdutos.h"
#include "common/buscas/RegistroBuscas.h"
#include "common/shell/Formularios.h"
#include "common/buscas/frmvenBuscaProd.h"
#include "common/janelas/frmConsPreProd.h"
#include "common/parametros/Catalogo.h"
#include "common/relatorio/Modal.h"
#include "common/relatorio/frmViewer.h"
#include "db/lib/Amostra.h"
#include "db/lib/Schema.h"
#include "db/lib/Volume.h"
#include "platform/db/Recordset.h"
#include "platform/report/Export.h"
#include "platform/report/Units.h"
#include "platform/widgets/CaixaData.h"
#include "reports/abc/CurvaAbc.h"
#include "reports/abc/JanelasAbc.h"
#include "reports/comissao/frmvenRelComisProd.h"
#include "reports/products/JanelasProdutos.h"
#include "reports/sales/JanelasPagamento.h"
#include "reports/sales/JanelasVendas.h"
#include "reports/sales/acrVendaPeriodo.h"
#include "reports/comissao/frmvenRelComisVend.h"
#include "reports/comissao/frmvenRelComisVendReal.h"
#include "masterdata/atualizacao/CargaAtualizacao.h"
#include "fiscal/frmGeracaoArquivoCAT.h"
#include "platform/crypto/AssinaturaRsa.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/ListGrid.h"
#include "platform/ui/Alocador.h"
#include "platform/ui/App.h"
#include "platform/ui/Modals.h"
#include "platform/ui/Screen.h"
#include "sales/cancelamento/frmvenCancelaNF.h"
#include "sales/counter/LiberacaoVenda.h"
#include "sales/dialogos/frmvenBuscaClient.h"
#include "sales/posting/TransacaoVenda.h"
#include "sales/slip/frmvenVendasComanda.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QSqlQuery>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QRadioButton>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <memory>
#include <vector>

namespace {

const int kTamanhos[] = {16, 4, 1};
const QDate kFimAno(2026, 6, 30);
const QString kAnoIni = QStringLiteral("01/07/2025"), kAnoFin = QStringLiteral("30/06/2026");
const QString kMesIni = QStringLiteral("01/03/2026"), kMesFin = QStringLiteral("31/03/2026");
// The sample of a pharmacy's own shapes: 1/16 with one customer of 50,000 more sales, a product
// on every sale and February 2026 without sales. Its number stands where a size's would.
const int kFormas = -16;
const QDate kMesVazio(2026, 2, 1);
QString nomeAmostra(int fracao) {
  return fracao == kFormas ? QStringLiteral("formas_16") : QString::number(fracao);
}
QString rotuloAmostra(int fracao) {
  return fracao == kFormas ? QStringLiteral("formas") : QStringLiteral("1/%1").arg(fracao);
}

QString pastaEscala() {
  const QString p = qEnvironmentVariableIsEmpty("VESK_ESCALA_DIR")
                        ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("escala"))
                        : qEnvironmentVariable("VESK_ESCALA_DIR");
  QDir().mkpath(p);
  return p;
}

// The PostgreSQL connection text of the size's database, made the first time.
QString textoPostgres(int fracao) {
  return bancobench::TextoPostgres(QStringLiteral("vesk_escala_%1").arg(nomeAmostra(fracao)));
}

// Which database the windows kept between measures were made on: a window of another is
// made again.
int& geracao() {
  static int g = 0;
  return g;
}

// The size of the database open.
int& fracaoAbertaRef() {
  static int f = 0;
  return f;
}
int fracaoAberta() { return fracaoAbertaRef(); }

// What the windows said (text and title), in the order shown: the run's message service.
struct Dito {
  QString texto, titulo;
};
std::vector<Dito>& ditos() {
  static std::vector<Dito> d;
  return d;
}
class MensagensEscala : public ui::MessageService {
 public:
  int show(const QString& text, int, const QString& title) override {
    ditos().push_back({text, title});
    std::fprintf(stderr, "message: %s (%s)\n", qPrintable(text), qPrintable(title));
    return ui::OK;
  }
  void beep() override {}
};

// What went wrong in the measure running: a message shown, a window or routine that found no
// rows where the sample has them. A measure with a fault prints no figure and fails the run.
QStringList& falhasMedida() {
  static QStringList f;
  return f;
}
void falha(const QString& texto) {
  std::fprintf(stderr, "escala: %s\n", qPrintable(texto));
  falhasMedida() << texto;
}

// Opens cnnBanco on the size's database: SQLite's file or PostgreSQL's connection text.
void conecta(const QString& motor, int fracao) {
  strBanco = motor;
  if (cnnBanco.isOpen()) cnnBanco.Close();
  if (motor == QLatin1String("SQLite"))
    cnnBanco.Open(QStringLiteral("Provider=SQLite;Data Source=") + QDir(pastaEscala()).filePath(QStringLiteral("escala_%1.db").arg(nomeAmostra(fracao))));
  else
    cnnBanco.Open(textoPostgres(fracao));
}

// Makes the size's database what an installation has, the same whether it was built now or
// before: the schema, the sample the first time, the printers' fiscal mirror when a sample built
// before lacks it, and then the parameter catalogue merged for every establishment the sample
// holds. Run in a child process (see main), so that what the build took stays out of the
// measures' memory.
int preparaEscala(const QString& motor, int fracao) {
  try {
    conecta(motor, fracao);
    Schema::Aplica(cnnBanco);
    QDir(pastaEscala()).mkpath(QStringLiteral("bin"));
    if (!cnnBanco.Run(QStringLiteral("select 1 from pedidos where ped_numero > 100000")).next()) {
      std::fprintf(stderr, "escala: montando a amostra %s em %s...\n", qPrintable(rotuloAmostra(fracao)), qPrintable(motor));
      Amostra::CarregaAmostra(cnnBanco);
      Amostra::Volume v{std::abs(fracao), kFimAno};
      if (fracao == kFormas) {
        v.vendasCliente = 50000;
        v.produtoEmTodas = true;
        v.mesSemVendas = kMesVazio;
      }
      Amostra::CarregaVolume(cnnBanco, v, [](const QString& e, qint64 feito, qint64 total) {
        std::fprintf(stderr, "  %s: %lld de %lld\n", qPrintable(e), feito, total);
      });
    }
    if (Amostra::CarregaFiscalVolume(cnnBanco, [](const QString& e, qint64 feito, qint64) {
          std::fprintf(stderr, "  %s: %lld\n", qPrintable(e), feito);
        }))
      std::fprintf(stderr, "escala: espelho fiscal incluído na amostra %s em %s\n", qPrintable(rotuloAmostra(fracao)), qPrintable(motor));
    Amostra::MesclaParametros(pastaEscala());  // after the sample, whose establishments it covers
    cnnBanco.Close();
  } catch (const vb::Error& e) {
    std::fprintf(stderr, "escala: the sample %s on %s could not be prepared: %s\n", qPrintable(rotuloAmostra(fracao)), qPrintable(motor),
                 qPrintable(e.description()));
    return 1;
  }
  return ditos().empty() ? 0 : 1;
}

// The parameter rows of the catalogue the session's establishment lacks.
QStringList parametrosAusentes() {
  QSet<QString> tem;
  for (QSqlQuery q = cnnBanco.Run(QStringLiteral("select par_tabela, par_posicao from parametros where par_estacao = 'GERAL'"));
       q.next();)
    tem.insert(q.value(0).toString() + u'/' + q.value(1).toString());
  QStringList faltam;
  for (const Catalogo::Linha& l : Catalogo::Monta(intEmpresa, intEstab))
    if (!tem.contains(QString::number(l.tabela) + u'/' + l.posicao)) faltam << QString::number(l.tabela) + u'/' + l.posicao;
  return faltam;
}

// The time spent opening the databases (the child's preparation included), and how often.
struct Aberturas {
  double ms = 0;
  int vezes = 0;
  int preparadas = 0;  // the openings that ran the child's preparation
};
Aberturas& aberturas() {
  static Aberturas a;
  return a;
}
// Opens cnnBanco on the size's database as the session of company 1, establishment 1, prepared
// first by a child process (preparaEscala). Ends the run when the preparation fails or leaves a
// catalogue parameter missing.
// deNovo: opened again when it is the one open, so that the windows are made again too.
void abreEscala(const QString& motor, int fracao, bool deNovo = false) {
  static QString aberta;
  const QString chave = motor + QString::number(fracao);
  if (aberta == chave && cnnBanco.isOpen() && !deNovo) return;
  QElapsedTimer relogio;
  relogio.start();
  if (cnnBanco.isOpen()) cnnBanco.Close();
  // Once prepared, a database stays so for the run: nothing the measures do touches its schema,
  // its sample or the parameter catalogue, which is checked again below at every opening.
  static QSet<QString> preparadas;
  if (!preparadas.contains(chave)) {
    QProcess filho;
    filho.setProcessChannelMode(QProcess::ForwardedChannels);
    filho.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--escala-prepara"), motor, QString::number(fracao)});
    if (!filho.waitForFinished(-1) || filho.exitStatus() != QProcess::NormalExit || filho.exitCode() != 0) {
      std::fprintf(stderr, "escala: FALHOU: the sample %s on %s was not prepared\n", qPrintable(rotuloAmostra(fracao)), qPrintable(motor));
      std::exit(1);
    }
    preparadas.insert(chave);
    ++aberturas().preparadas;
  }
  conecta(motor, fracao);
  ui::App::setPath(QDir(pastaEscala()).filePath(QStringLiteral("bin")));
  intEmpresa = 1;
  intEstab = 1;
  strEstacao = QStringLiteral("ESCALA");
  strUsuario = QStringLiteral("supervisor");
  // As the program does at its start: this session known as running (held by each connection),
  // and the work rows that earlier runs of the bench left in the sample removed, so that the
  // sample does not grow from one series to the next: once per database and run, as what is left
  // after that is this live session's own.
  TrabalhoSessao::MarcaViva(cnnBanco);
  static QSet<QString> limpas;
  if (!limpas.contains(chave)) {
    TrabalhoSessao::RemoveEncerradas(cnnBanco);
    limpas.insert(chave);
  }
  ++geracao();
  if (const QStringList faltam = parametrosAusentes(); !faltam.isEmpty()) {
    std::fprintf(stderr, "escala: FALHOU: the sample %s on %s lacks %lld parameter(s): %s\n", qPrintable(rotuloAmostra(fracao)), qPrintable(motor),
                 qint64(faltam.size()), qPrintable(faltam.mid(0, 10).join(QStringLiteral(", "))));
    std::exit(1);
  }
  aberta = chave;
  fracaoAbertaRef() = fracao;
  aberturas().ms += relogio.nsecsElapsed() / 1e6;
  ++aberturas().vezes;
}

// Peak memory: the kernel's high-water mark of this process, reset before each measure.
void zeraPico() {
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  if (f.open(QIODevice::WriteOnly)) f.write("5");
}
double statusMb(const char* campo) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& l : f.readAll().split('\n'))
    if (l.startsWith(campo)) return l.mid(int(std::strlen(campo))).trimmed().split(' ').value(0).toDouble() / 1024.0;
  return 0;
}
double picoMb() { return statusMb("VmHWM:"); }
// The memory the process holds now, with what the allocator keeps freed given back first, so
// that a measure's own peak (its high-water mark less this) counts what the measure itself took
// and not the heap an earlier measure freed and it reused.
double residenteMb() {
  malloc_trim(0);
  return statusMb("VmRSS:");
}

// What closes the kept windows, run before the application ends.
std::vector<std::function<void()>>& fechamentos() {
  static std::vector<std::function<void()>> f;
  return f;
}

// A window kept for the measures of one database, made again on another.
template <class Janela>
Janela& janela() {
  static std::unique_ptr<Janela> w;
  static int feita = 0;
  if (!w) fechamentos().push_back([] { w.reset(); });
  if (!w || feita != geracao()) {
    bancobench::MenuPrincipal();
    w.reset();
    w = std::make_unique<Janela>();
    feita = geracao();
  }
  return *w;
}
frmvenRelPeriodo& janelaPeriodo() { return janela<frmvenRelPeriodo>(); }

// A report window's run from the click to the viewer (and on to the PDF when pdf); the
// pages counted.
struct Relatorio {
  double ateViewer = 0, pdf = 0;
  int paginas = 0;
};
Relatorio rodaJanela(JanelaRelatorio& w, const QString& inicio, const QString& fim, bool pdf, bool vazio = false) {
  w.tdbPeriodoIni->setTexto(inicio);
  w.tdbPeriodoFin->setTexto(fim);
  Relatorio r;
  QElapsedTimer relogio;
  relatorio::setExecutorModal([&](QDialog& d) {
    if (auto* v = dynamic_cast<frmViewer*>(&d)) {
      r.ateViewer = relogio.nsecsElapsed() / 1e6;
      r.paginas = v->pages()->pageCount();
      if (pdf) {
        QElapsedTimer t;
        t.start();
        report::exportPdf(*v->pages(), QDir(pastaEscala()).filePath(QStringLiteral("relatorio.pdf")));
        r.pdf = t.nsecsElapsed() / 1e6;
      }
    }
    return int(QDialog::Accepted);
  });
  relogio.start();
  w.cmdImprime->click();
  const double total = relogio.nsecsElapsed() / 1e6;
  relatorio::setExecutorModal({});
  if (vazio) {
    if (r.paginas) falha(w.objectName() + QStringLiteral(" showed pages of a period without sales"));
    r.ateViewer = total;  // to the window's word that there is nothing
  } else if (r.paginas == 0) {
    falha(w.objectName() + QStringLiteral(" showed no page"));
  }
  return r;
}
Relatorio rodaJanela(JanelaRelatorio& w, bool ano, bool pdf) {
  return rodaJanela(w, ano ? kAnoIni : kMesIni, ano ? kAnoFin : kMesFin, pdf);
}
Relatorio rodaRelatorio(bool ano, bool analitico, bool pdf) {
  frmvenRelPeriodo& w = janelaPeriodo();
  (analitico ? w.optAnalitico : w.optSintetico)->setChecked(true);
  w.chkMes->setChecked(true);
  return rodaJanela(w, ano, pdf);
}
// The sales report of the month without sales, to its word that there is nothing.
double relatorioMesVazio(bool analitico) {
  frmvenRelPeriodo& w = janelaPeriodo();
  (analitico ? w.optAnalitico : w.optSintetico)->setChecked(true);
  w.chkMes->setChecked(true);
  return rodaJanela(w, kMesVazio.toString(QStringLiteral("dd/MM/yyyy")),
                    kMesVazio.addMonths(1).addDays(-1).toString(QStringLiteral("dd/MM/yyyy")), false, true)
      .ateViewer;
}

// The commission of a month, detailed, for every salesperson.
double comissaoMes(const QDate& mes = {}) {
  frmvenRelComisVend& w = janela<frmvenRelComisVend>();
  w.optAnalitico->setChecked(true);
  w.cmbVendedor->setCurrentIndex(0);
  if (!mes.isValid()) return rodaJanela(w, false, false).ateViewer;
  return rodaJanela(w, mes.toString(QStringLiteral("dd/MM/yyyy")), mes.addMonths(1).addDays(-1).toString(QStringLiteral("dd/MM/yyyy")),
                    false, true)
      .ateViewer;
}

// The order-slip sale screen, under which the customer search opens; a product code entered
// with Enter until its line is painted, the line taken away again afterwards.
const QString kProdutoEscala = QStringLiteral("7890000012355");
frmvenVendasComanda& comanda() {
  static int feita = 0;
  frmvenVendasComanda& w = janela<frmvenVendasComanda>();
  if (feita != geracao()) {
    w.resize(1000, 700);
    w.show();
    w.cmbVendedor->setCurrentIndex(0);
    bancobench::Assenta();
    feita = geracao();
  }
  objFormAtivo = &w;
  return w;
}
double itemComanda(const QString& codigo = kProdutoEscala) {
  frmvenVendasComanda& w = comanda();
  QElapsedTimer t;
  t.start();
  w.tdbDescricao->setFocus();
  w.tdbDescricao->setText(codigo);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(w.tdbDescricao, &enter);
  bancobench::Assenta();  // the grid painted
  const double ms = t.nsecsElapsed() / 1e6;
  if (w.venda.Linhas() != 1) falha(QStringLiteral("the slip's line was not added"));
  if (w.venda.Linhas() > 0) w.venda.XAItens.Delete(1, w.venda.XAItens.UpperBound(1));
  w.grdItens->ReBind();
  bancobench::Assenta();
  return ms;
}

// The modal windows a measured action opens: shown until their first rows are painted, the
// time from the action's start to then taken, and closed.
class ModaisMedidos : public ui::ModalService {
 public:
  explicit ModaisMedidos(const QElapsedTimer& relogio) : relogio_(relogio) {}
  int exec(QWidget& w) override {
    w.show();
    bancobench::Assenta();
    ms = relogio_.nsecsElapsed() / 1e6;
    if (auto* g = w.findChild<widgets::ListGrid*>()) linhas = g->RowCount();
    w.hide();
    if (auto* d = qobject_cast<QDialog*>(&w)) d->setResult(QDialog::Rejected);
    return QDialog::Rejected;
  }
  double ms = 0;
  int linhas = -1;

 private:
  const QElapsedTimer& relogio_;
};

// Runs the action under ModaisMedidos: ms to the first rows of the window it opened.
double ateJanela(const char* nome, const std::function<void()>& acao) {
  QElapsedTimer t;
  auto modais = std::make_shared<ModaisMedidos>(t);
  const auto antes = ui::setModalService(modais);
  t.start();
  acao();
  ui::setModalService(antes);
  if (modais->linhas <= 0) falha(QLatin1String(nome) + QStringLiteral(" showed no row"));
  return modais->ms;
}

// A description typed in the slip's product field and Enter: the matches are several, so
// "Busca de Produtos" opens; to its first rows painted.
double buscaProdutoComanda(const QString& descricao) {
  frmvenVendasComanda& w = comanda();
  const double ms = ateJanela("the product search", [&] {
    w.tdbDescricao->setFocus();
    w.tdbDescricao->setText(descricao);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w.tdbDescricao, &enter);
  });
  w.tdbDescricao->clear();
  w.tdbCodigo->clear();
  bancobench::Assenta();
  return ms;
}

// "Busca de Produtos" open over the slip (kept for the database): a filter typed and Filtrar,
// to the first rows painted. Every box empty lists every active product of the establishment.
frmvenBuscaProd& janelaBuscaProduto() {
  static std::unique_ptr<frmvenBuscaProd> w;
  static int feita = 0;
  if (!w) fechamentos().push_back([] { w.reset(); });
  if (!w || feita != geracao()) {
    frmvenVendasComanda& c = comanda();
    objFormAtivo = &c;
    w.reset();
    w = std::make_unique<frmvenBuscaProd>();
    w->show();
    bancobench::Assenta();
    feita = geracao();
  }
  return *w;
}
double filtraProdutos(const QString& codigo) {
  frmvenBuscaProd& w = janelaBuscaProduto();
  w.tdbCodigo->setText(codigo);
  QElapsedTimer t;
  t.start();
  w.cmdAtualizar->click();
  bancobench::Assenta();
  const double ms = t.nsecsElapsed() / 1e6;
  if (w.grdProdutos->RowCount() == 0) falha(QStringLiteral("the product filter found nothing"));
  return ms;
}

// "Busca de Clientes" opened from the slip with part of a name typed in its customer box, to
// the first rows painted.
// How many rows of the sample hold a text, as a plain count: the active products of the
// establishment's catalogue whose description holds it, the enabled customers whose name does.
qint64 contagem(const QString& sql, const QVariantList& valores) {
  QSqlQuery q = cnnBanco.Run(sql, valores);
  return q.next() ? q.value(0).toLongLong() : 0;
}
qint64 produtosCom(const QString& texto) {
  return contagem(QStringLiteral("select count(*) from produtos p inner join produtos_detalhe d on d.prod_codigo = p.prod_codigo "
                                 "where d.emp_codigo = ? and d.est_codigo = ? and d.prod_situacao = 'A' and "
                                 "p.prod_tipo = 'P' and p.prod_descr_busca like ?"),
                  {int(intEmpresa), int(intEstab), QStringLiteral("%") + FuncoesDiv::TextoBusca(texto) + QStringLiteral("%")});
}
qint64 clientesCom(const QString& texto) {
  return contagem(QStringLiteral("select count(*) from clifor where cf_desabilitado = 'N' and cf_status >= 2 and "
                                 "cf_nome_busca like ?"),
                  {QStringLiteral("%") + FuncoesDiv::TextoBusca(texto) + QStringLiteral("%")});
}

double buscaCliente(const QString& nome = QStringLiteral("MARIA SILVA")) {
  frmvenVendasComanda& w = comanda();
  w.tdbCodClient->setText(nome);
  QElapsedTimer t;
  t.start();
  int linhas = 0;
  {
    frmvenBuscaClient b(&w);
    b.show();
    bancobench::Assenta();
    linhas = b.grdClientes->RowCount();
  }
  const double ms = t.nsecsElapsed() / 1e6;
  if (linhas == 0) falha(QStringLiteral("the customer search found nobody"));
  w.tdbCodClient->clear();
  return ms;
}

// A customer's name typed in the slip's customer box and Enter: the names that hold it are
// several, so "Busca de Clientes" opens; to its first rows painted.
double buscaClienteComanda(const QString& nome) {
  frmvenVendasComanda& w = comanda();
  const double ms = ateJanela("the customer search", [&] {
    w.tdbCodClient->setText(nome);
    w.LocalizaCliente();
  });
  for (QLineEdit* e : {w.tdbCodClient, w.tdbDescClient, w.tdbDoctoClien}) e->clear();
  return ms;
}

// The cancellation window's list of a day's confirmed sales (what the user filters by when a
// customer brings a coupon back), from Filtrar to the grid filled.
double consultaCancelamento() {
  frmvenCancelaNF& w = janela<frmvenCancelaNF>();
  w.tdbEmissao->setTexto(QStringLiteral("10/03/2026"));
  QElapsedTimer t;
  t.start();
  w.cmdFiltra->click();
  bancobench::Assenta();
  const double ms = t.nsecsElapsed() / 1e6;
  if (w.grdPedidos->RowCount() == 0) falha(QStringLiteral("the cancellation window listed nothing"));
  return ms;
}

// A counter sale of five of the catalogue's products, paid in cash, recorded through the
// posting module on a day after the sample's year, its drawer open; undone afterwards. For a
// registered customer, his credit judged inside the recording as the counter does: a customer
// with overdue debts is refused there, which is the verdict the counter waits for.
double gravaVenda(const QString& cliente = {}, const QString& produto = {}) {
  using namespace vendas;
  const QDate dia = kFimAno.addDays(1);
  QStringList codigos;
  if (!produto.isEmpty()) codigos << produto;
  for (QSqlQuery q = cnnBanco.Run(QStringLiteral("select prod_codigo from produtos_detalhe where emp_codigo = 1 and "
                                                 "est_codigo = 1 and prod_situacao = 'A' order by prod_codigo"));
       q.next() && codigos.size() < 5;)
    if (!codigos.contains(q.value(0).toString())) codigos << q.value(0).toString();
  VendaDocumento d;
  d.chave = {1, 1, 999001, QStringLiteral("E")};
  d.dataVenda = dia;
  d.login = strUsuario;
  d.cf_docto = cliente.isEmpty() ? kConsumidor : cliente;
  d.tab_codigo = 1;
  const vb::Currency unitario(10);
  d.total = unitario * vb::Currency(double(codigos.size()));
  d.cabecalho = {{"ped_natoper", "5102"}, {"ped_nocomp", ""}, {"ped_data", dia, Escrita::SoSeNulo},
                 {"ped_emissao", dia}, {"login_id", strUsuario}};
  for (const QString& c : codigos) {
    LinhaProduto p;
    p.prod_codigo = c;
    p.item_descr = c;
    p.item_unidade = QStringLiteral("CX");
    p.item_vlunit = p.item_subtotal = p.item_total = unitario;
    p.item_qtde = vb::Currency(1);
    d.produtos << p;
  }
  d.pagamento.valorRecebido = d.total;
  d.pagamento.odc_num = 1;
  d.pagamento.parcelas << Parcela{1, dia, d.total, kParcelaCaixa};
  d.pagamento.especies << Especie{1, QStringLiteral("DINHEIRO"), d.total};
  cnnBanco.BeginTrans();
  cnnBanco.Execute(QStringLiteral("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status, cx_saldo) "
                                  "values (1, ?, ?, 'A', 0)"),
                   {strUsuario, dia.startOfDay()});
  QElapsedTimer t;
  t.start();
  GanchosVenda ganchos;
  if (!cliente.isEmpty()) ganchos.limiteCredito = LiberacaoVenda::RejulgaLimite(cliente);
  TransacaoVenda tv(cnnBanco, PerfilVenda::Balcao(), ganchos);
  const ResultadoGravacao r = tv.executa(d);
  const double ms = t.nsecsElapsed() / 1e6;
  cnnBanco.RollbackTrans();
  const bool veredito = !cliente.isEmpty() && r.desfecho == Desfecho::Recusada &&
                        r.mensagem.startsWith(QLatin1String("Este Cliente possui contas em aberto"));
  if (r.desfecho != Desfecho::Gravada && !veredito) falha(QStringLiteral("recording failed: ") + r.mensagem);
  return ms;
}

// The server update of the whole price table: precos.csv with a third price of every product
// of company 1 in both establishments (the products and details files empty), loaded in one
// transaction that is undone afterwards.
double atualizaPrecos() {
  const QString pasta = QDir(pastaEscala()).filePath(QStringLiteral("atualizacao_%1_%2").arg(strBanco).arg(fracaoAberta()));
  if (!QDir(pasta).exists()) {
    QDir().mkpath(pasta);
    QString precos;
    QSqlQuery q = cnnBanco.Run(QStringLiteral("select est_codigo, prod_codigo from produtos_detalhe where emp_codigo = 1"));
    while (q.next()) {
      QStringList linha;
      for (const Atualizacao::CampoArquivo& c : Atualizacao::CamposPrecos()) {
        if (c.coluna == QLatin1String("emp_codigo")) linha << QStringLiteral("1");
        else if (c.coluna == QLatin1String("est_codigo")) linha << q.value(0).toString();
        else if (c.coluna == QLatin1String("prod_codigo")) linha << q.value(1).toString();
        else if (c.coluna == QLatin1String("tab_codigo")) linha << QStringLiteral("3");
        else if (c.tipo == Atualizacao::TipoCampo::Preco) linha << QStringLiteral("12,34");
        else if (c.tipo == Atualizacao::TipoCampo::Data) linha << QStringLiteral("28/04/2010");
        else if (c.tipo == Atualizacao::TipoCampo::Ausente) continue;
        else if (c.tipo == Atualizacao::TipoCampo::InteiroOuVazio || c.tipo == Atualizacao::TipoCampo::Ignorado) linha << QString();
        else linha << QStringLiteral("0");
      }
      precos += linha.join(u';') + QStringLiteral("\r\n");
    }
    for (const char* nome : {"produtos.csv", "produtos_detalhe.csv", "precos.csv"}) {
      QFile f(QDir(pasta).filePath(QLatin1String(nome)));
      f.open(QIODevice::WriteOnly | QIODevice::Truncate);
      if (QLatin1String(nome) == QLatin1String("precos.csv")) f.write(vb::toCp1252(precos));
    }
  }
  QElapsedTimer t;
  t.start();
  cnnBanco.BeginTrans();
  try {
    Atualizacao::CarregaProdutos(cnnBanco, pasta);
  } catch (const vb::Error& e) {
    falha(QStringLiteral("the price update failed: ") + e.description());
  }
  const double ms = t.nsecsElapsed() / 1e6;
  cnnBanco.RollbackTrans();
  return ms;
}

// The day's cash closing. No routine of the system closes a drawer (the drawers are opened and
// closed outside the programs); what a cashier reads at the end of the day is the day's takings
// by payment condition, split into what was received at the counter and what is to be received:
// the payment report ("Relatório de Vendas por Forma de Pagamento") of one day, per seller, from
// the click to its first page in the viewer. It reads one day's sales, so its time must not grow
// with the year's.
double fechamentoCaixaDia(const QString& dia = QStringLiteral("10/03/2026"), bool vazio = false) {
  frmvenRelPagto& w = janela<frmvenRelPagto>();
  w.cmbVendedor->setCurrentIndex(0);
  w.chkQuebrar->setChecked(true);
  return rodaJanela(w, dia, dia, false, vazio).ateViewer;
}

// A report window's run from the click to the viewer's first page, its statements timed. The
// query is the time of the statements it ran at most twice (its selection, work tables and
// report read); the statements it ran more often are its per-row or per-group look-ups; the
// drawing is what was not the database (the report laid out). The goal is a window within 1.5x
// of its query plus drawing, its look-ups joined or cached. While it runs, the status bar's
// progress bar: its longest pause (from the click, at least every second) and how often it
// emptied or shrank and grew again (once over the whole work).
struct MedidaJanela {
  double janela = 0, consulta = 0, banco = 0, pausa = 0;
  double parada = 0;  // the longest the windows' thread went without an event (a 20 ms timer's gap)
  int recomecos = 0, repetidas = 0;
  double razao() const {
    const double partes = consulta + std::max(0.0, janela - banco);
    return partes > 0 ? janela / partes : 0;
  }
};
// The measure running ("motor/medida/fração"), and the best run of each window measure.
std::string& medidaCorrente() {
  static std::string c;
  return c;
}
std::map<std::string, MedidaJanela>& janelasDe() {
  static std::map<std::string, MedidaJanela> j;
  return j;
}

// The longest stand-still of the windows' thread while it runs: the widest gap between the
// ticks of a 20 ms timer (one of no window, which a long work lets fire).
class ParadaJanelas {
 public:
  ParadaJanelas() {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] { marca(); });
  }
  void comeca() {
    maior_ = 0;
    ultima_.start();
    timer_.start();
  }
  void para() {
    if (!timer_.isActive()) return;
    marca();
    timer_.stop();
  }
  double maior() const { return maior_; }

 private:
  void marca() {
    maior_ = std::max(maior_, ultima_.nsecsElapsed() / 1e6);
    ultima_.start();
  }
  QTimer timer_;
  QElapsedTimer ultima_;
  double maior_ = 0;
};

// The time from a Cancelar pressed 1,5 s into a report window's work over the year to the
// window usable again (its click returned, nothing shown), by window measure: its slowest press,
// as the goal is every press's.
std::map<std::string, double>& cancelamentosDe() {
  static std::map<std::string, double> c;
  return c;
}
double cancelaJanela(JanelaRelatorio& w, const QString& inicio, const QString& fim) {
  QElapsedTimer relogio, desdeCancelar;
  bool mostrou = false;
  relatorio::setExecutorModal([&](QDialog& d) {
    mostrou = mostrou || dynamic_cast<frmViewer*>(&d);
    return int(QDialog::Accepted);
  });
  QTimer cancela;
  cancela.setInterval(20);
  QObject::connect(&cancela, &QTimer::timeout, [&] {
    if (desdeCancelar.isValid() || relogio.elapsed() < 1500) return;
    auto* b = w.findChild<QPushButton*>(QStringLiteral("cmdCancelarTrabalho"));
    if (!b || b->isHidden()) return;
    desdeCancelar.start();
    b->click();
  });
  w.tdbPeriodoIni->setTexto(inicio);
  w.tdbPeriodoFin->setTexto(fim);
  relogio.start();
  cancela.start();
  w.cmdImprime->click();
  cancela.stop();
  relatorio::setExecutorModal({});
  if (!desdeCancelar.isValid()) return -1;  // it ended before Cancelar was due
  const double ms = desdeCancelar.nsecsElapsed() / 1e6;
  if (mostrou) falha(w.objectName() + QStringLiteral(" showed its report after Cancelar"));
  if (ui::screen().panelText(5) != QStringLiteral("Operação cancelada."))
    falha(w.objectName() + QStringLiteral(" did not say the cancellation"));
  auto it = cancelamentosDe().find(medidaCorrente());
  if (it == cancelamentosDe().end() || ms > it->second) cancelamentosDe()[medidaCorrente()] = ms;
  return ms;
}
template <class J>
double cancelaAno() {
  return cancelaJanela(janela<J>(), kAnoIni, kAnoFin);
}

double medeJanela(JanelaRelatorio& w, const QString& inicio, const QString& fim) {
  struct Conta {
    int vezes = 0;
    qint64 ns = 0;
  };
  QHash<QString, Conta> sqls;
  const db::Connection::Medidor antes = db::Connection::setMedidor([&](const QString& sql, qint64 ns) {
    Conta& c = sqls[sql];
    ++c.vezes;
    c.ns += ns;
  });
  QElapsedTimer relogio;
  double ultimaMudanca = 0, pausa = 0;
  int recomecos = 0;
  qsizetype tamanho = 0;
  bool esvaziou = false;
  QObject contexto;
  QObject::connect(&ui::screen(), &ui::Screen::panelChanged, &contexto, [&](int painel, const QString& texto) {
    if (painel != FuncoesDiv::kPainelProgresso || !relogio.isValid()) return;
    const double agora = relogio.nsecsElapsed() / 1e6;
    pausa = std::max(pausa, agora - ultimaMudanca);
    ultimaMudanca = agora;
    if (texto.isEmpty()) {
      esvaziou = tamanho > 0;
      return;
    }
    if (texto.size() < tamanho || esvaziou) ++recomecos;
    esvaziou = false;
    tamanho = texto.size();
  });
  // The windows' thread: a timer of 20 ms from the click to the viewer, its longest gap.
  ParadaJanelas parada;
  // The bar's pauses end where the viewer opens.
  double viewer = 0;
  relatorio::setExecutorModal([&](QDialog& d) {
    if (dynamic_cast<frmViewer*>(&d) && viewer == 0) {
      viewer = relogio.nsecsElapsed() / 1e6;
      pausa = std::max(pausa, viewer - ultimaMudanca);
      parada.para();
    }
    return int(QDialog::Accepted);
  });
  w.tdbPeriodoIni->setTexto(inicio);
  w.tdbPeriodoFin->setTexto(fim);
  relogio.start();
  parada.comeca();
  w.cmdImprime->click();
  parada.para();
  relatorio::setExecutorModal({});
  db::Connection::setMedidor(antes);
  if (viewer == 0) {
    falha(w.objectName() + QStringLiteral(" showed no page"));
    return relogio.nsecsElapsed() / 1e6;
  }
  MedidaJanela m;
  m.janela = viewer;
  m.pausa = pausa;
  m.parada = parada.maior();
  m.recomecos = recomecos;
  for (const Conta& c : std::as_const(sqls)) {
    m.banco += c.ns / 1e6;
    if (c.vezes <= 2) m.consulta += c.ns / 1e6;
    else m.repetidas += c.vezes;
  }
  // The run with the best ratio of the measure (as its time is its best run).
  auto it = janelasDe().find(medidaCorrente());
  if (it == janelasDe().end() || m.razao() < it->second.razao()) janelasDe()[medidaCorrente()] = m;
  return viewer;
}

// The windows of the report families that read a period, over the whole year (the ABC curves
// over its two half-years), each as a user leaves it after opening it, but for the choice of
// the detailed or summary design.
const QString kSemestre1Ini = QStringLiteral("01/07/2025"), kSemestre1Fin = QStringLiteral("31/12/2025");
const QString kSemestre2Ini = QStringLiteral("01/01/2026"), kSemestre2Fin = QStringLiteral("30/06/2026");
template <class J>
double janelaAno(const std::function<void(J&)>& prepara = {}) {
  J& w = janela<J>();
  if (prepara) prepara(w);
  return medeJanela(w, kAnoIni, kAnoFin);
}
template <class J>
double janelaAbc() {
  J& w = janela<J>();
  if (w.tdbPerIni) {
    w.tdbPerIni->setTexto(kSemestre1Ini);
    w.tdbPerFin->setTexto(kSemestre1Fin);
    return medeJanela(w, kSemestre2Ini, kSemestre2Fin);
  }
  return medeJanela(w, kAnoIni, kAnoFin);
}
template <class J>
std::function<void(J&)> sintetico(bool s) {
  return [s](J& w) { (s ? w.optSintetico : w.optAnalitico)->setChecked(true); };
}

// The fiscal file of March: the window "Geração do Arquivo Nota Fiscal Paulista" run, as after
// each Z reduction, for every printer and day of the month with its reduction number, to the
// files written and signed (the keys made beforehand, as after the first run). At 1/16 the files
// are read once: their record counts must be the month's sales, lines and reductions.
struct ReducaoMes {
  QString ecf;
  QDate dia;
  qint64 crz;
};
void confereArquivosFiscais(const QString& pasta, const QList<ReducaoMes>& reducoes) {
  std::map<std::string, qint64> linhas;
  for (const QFileInfo& f : QDir(pasta).entryInfoList(QDir::Files))
    if (f.fileName().startsWith(QLatin1String("VESKECF")) && f.fileName().contains(u'.')) {
      QFile a(f.filePath());
      a.open(QIODevice::ReadOnly);
      for (const QByteArray& l : a.readAll().split('\n'))
        if (l.size() >= 3) ++linhas[l.left(3).toStdString()];
    }
  auto conta = [](const QString& sql) {
    QSqlQuery q = cnnBanco.Run(sql, {QDate(2026, 3, 1).startOfDay(), QDate(2026, 4, 1).startOfDay()});
    return q.next() ? q.value(0).toLongLong() : -1;
  };
  const QString vendas = QStringLiteral(" from pedidos p where p.ped_numero > 100000 and p.ped_tipo = 'S' and "
                                        "p.ped_emissao >= ? and p.ped_emissao < ?");
  const std::map<std::string, qint64> esperado = {
      {"E14", conta("select count(*)" + vendas)},
      {"E15", conta("select count(*) from pedidos_itens i where exists (select 1" + vendas +
                    " and p.emp_codigo = i.emp_codigo and p.est_codigo = i.est_codigo and p.ped_numero = i.ped_numero and "
                    "p.ped_compl = i.ped_compl)")},
      {"E21", conta("select count(*)" + vendas)},
      {"E12", qint64(reducoes.size())},
      {"E13", 4 * qint64(reducoes.size())},
      {"E16", qint64(reducoes.size())},
      {"EAD", qint64(reducoes.size())}};
  bool igual = true;
  for (const auto& [tipo, n] : esperado) {
    std::printf("escala: arquivo fiscal do mês: %s %lld linhas (amostra: %lld)\n", tipo.c_str(), linhas[tipo], n);
    igual = igual && linhas[tipo] == n;
  }
  if (!igual) falha(QStringLiteral("the month's fiscal files do not hold the month's records"));
}
// The month's files, as the sample's reductions give them; in a month without sales, every
// printer and day with a reduction number, each run to the window's error lines.
double arquivoFiscalMes(int fracao, const QDate& mes = QDate(2026, 3, 1)) {
  static int preparada = 0;
  static QDate preparado;
  static QList<ReducaoMes> reducoes;
  const bool vazio = mes == kMesVazio && fracao == kFormas;
  const QString pasta = QDir(pastaEscala()).filePath(QStringLiteral("nfp_%1_%2").arg(strBanco, nomeAmostra(fracao)));
  if (preparada != geracao() || preparado != mes) {
    QDir(pasta).removeRecursively();
    QDir().mkpath(pasta);
    QString erro;
    if (!crypto::CriaChavePrivadaRsa(pasta + QStringLiteral("/mykey.pem"), 1024, &erro) ||
        !crypto::CriaChavePublicaRsa(pasta + QStringLiteral("/mykey.pem"), pasta + QStringLiteral("/pubkey.pem"), &erro))
      falha(QStringLiteral("keys: ") + erro);
    for (int b = 0; b < 4; ++b) {
      const QString ecf = Amostra::EcfVolume(b);
      cnnBanco.Execute(QStringLiteral("delete from parametros_ecf where par_tabela = 0 and par_posicao = '39' and par_estacao = ?"),
                       {ecf});
      cnnBanco.Execute(QStringLiteral("insert into parametros_ecf (par_tabela, par_posicao, par_estacao, par_descricao) "
                                      "values (0, '39', ?, ?)"),
                       {ecf, pasta + QStringLiteral("/VESKECF%1").arg(b + 1)});
    }
    reducoes.clear();
    for (QSqlQuery q = cnnBanco.Run(QStringLiteral("select rz_ecf, rz_dt_movimento, rz_num_crz from nfp_e12 where "
                                                   "rz_dt_movimento >= ? and rz_dt_movimento < ? order by rz_ecf, rz_num_crz"),
                                    {mes.startOfDay(), mes.addMonths(1).startOfDay()});
         q.next();)
      reducoes << ReducaoMes{q.value(0).toString(), vb::CDate(q.value(1)).date(), q.value(2).toLongLong()};
    if (vazio) {
      if (!reducoes.isEmpty()) falha(QStringLiteral("the month without sales has reductions"));
      for (int b = 0; b < 4; ++b)
        for (QDate d = mes; d < mes.addMonths(1); d = d.addDays(1)) reducoes << ReducaoMes{Amostra::EcfVolume(b), d, 1};
    }
    preparada = geracao();
    preparado = mes;
  }
  frmGeracaoArquivoCAT& w = janela<frmGeracaoArquivoCAT>();
  w.Ativa();
  const QString fim = vazio ? QStringLiteral("Verifique a data de movimento, número da Redução Z e o ECf.")
                            : QStringLiteral("Geração executada com sucesso");
  QElapsedTimer t;
  t.start();
  int falhas = 0;
  for (const ReducaoMes& r : reducoes) {
    w.txtDataGeracao->setTexto(r.dia.toString(QStringLiteral("dd/MM/yyyy")));
    w.txtReducao->setText(QString::number(r.crz));
    w.cmbECF->setEditText(r.ecf);
    w.cmdGerar->click();
    if (w.listLog->count() == 0 || w.listLog->item(w.listLog->count() - 1)->text() != fim) {
      if (!falhas++)
        for (int i = 0; i < w.listLog->count(); ++i) std::fprintf(stderr, "  %s\n", qPrintable(w.listLog->item(i)->text()));
    }
  }
  const double ms = t.nsecsElapsed() / 1e6;
  if (falhas || reducoes.isEmpty())
    falha(QStringLiteral("%1 of %2 fiscal files did not end with \"%3\"").arg(falhas).arg(reducoes.size()).arg(fim));
  static bool conferido = false;
  if (fracao == 16 && !conferido) {
    conferido = true;
    confereArquivosFiscais(pasta, reducoes);
  }
  return ms;
}

// The price query typed as a clerk types: a key every 40 ms into the description box of the
// price window, on the windows' thread, as the keyboard sends them. Of each run: how late the
// box showed a key (against the 40 ms pace), the windows' longest stand-still from the first key
// to the list, the time from the last key to the list shown (the window's pause after the typing
// included) and the lookup's own time, from its statement sent to the list shown. The measure's
// time is the lookup's own (the pause is the window's wait for the typing to stop, not a query);
// the best run of each size is kept.
struct MedidaDigitacao {
  double atraso = 0, parada = 0, lista = 0, busca = 0;
  qint64 linhas = 0;
};
std::map<std::string, MedidaDigitacao>& digitacoesDe() {
  static std::map<std::string, MedidaDigitacao> d;
  return d;
}
const QString kPalavraDigitada = QStringLiteral("sodica");
qint64 precosCom(const QString& texto) {
  return contagem(QStringLiteral("select count(*) from precos pr inner join produtos p on p.prod_codigo = pr.prod_codigo "
                                 "where p.prod_descr_busca like ?"),
                  {QStringLiteral("%") + FuncoesDiv::TextoBusca(texto) + QStringLiteral("%")});
}
double consultaPrecosDigitada() {
  frmConsPreProd& w = janela<frmConsPreProd>();
  if (!w.isVisible()) w.show();
  w.tdbCodigo->clear();
  w.tdbnome->clear();
  w.tdbnome->setFocus();
  QElapsedTimer espera;
  for (espera.start(); w.buscaPendente() && espera.elapsed() < 60000;)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  int buscas = 0;
  double inicioBusca = 0;
  QElapsedTimer relogio;
  const db::Connection::Observer antes =
      db::Connection::setObserver([&](const db::Connection&, const QString& sql, const QVariantList&) {
        if (!sql.contains(QLatin1String("pre_valor"))) return;
        if (!buscas++) inicioBusca = relogio.nsecsElapsed() / 1e6;
      });
  MedidaDigitacao m;
  ParadaJanelas parada;
  QTimer teclado;
  teclado.setTimerType(Qt::PreciseTimer);
  teclado.setInterval(40);
  qsizetype enviadas = 0;
  double ultima = 0;
  QObject::connect(&teclado, &QTimer::timeout, [&] {
    const double agora = relogio.nsecsElapsed() / 1e6;
    QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(kPalavraDigitada[enviadas]));
    QApplication::sendEvent(w.tdbnome, &tecla);
    ++enviadas;
    m.atraso = std::max(m.atraso, agora - 40.0 * double(enviadas));
    if (w.tdbnome->text() != kPalavraDigitada.left(enviadas)) falha(QStringLiteral("the price box lost a key"));
    if (enviadas == kPalavraDigitada.size()) {
      ultima = relogio.nsecsElapsed() / 1e6;
      teclado.stop();
    }
  });
  relogio.start();
  parada.comeca();
  teclado.start();
  for (espera.start(); (teclado.isActive() || buscas == 0 || w.buscaPendente()) && espera.elapsed() < 120000;)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  parada.para();
  const double fim = relogio.nsecsElapsed() / 1e6;
  m.lista = fim - ultima;
  m.busca = fim - inicioBusca;
  m.parada = parada.maior();
  db::Connection::setObserver(antes);
  m.linhas = w.registros() && w.registros()->isOpen() ? w.registros()->RecordCount() : 0;
  if (buscas != 1) falha(QStringLiteral("the typed word made %1 searches, not one").arg(buscas));
  if (m.linhas == 0) falha(QStringLiteral("the price query listed nothing for ") + kPalavraDigitada);
  auto it = digitacoesDe().find(medidaCorrente());
  if (it == digitacoesDe().end() || m.busca < it->second.busca) digitacoesDe()[medidaCorrente()] = m;
  return m.busca;
}

// What a measure reports: its time in ms; what it does, run once per iteration.
// A sales period grows with the data at each size (a month of the whole year holds 16 times the
// sales of a month of 1/16), and so do one day's sales and the whole catalogue; a look-up of one
// row must not grow. A search of the rows that hold a text, listed in the text's order, reads
// every row that holds it (any of them may sort first): its unit is one such row, counted on
// the sample as the world would, apart from the window's own statement.
enum class Alcance { Periodo, Linha, Correspondencias };
struct Medida {
  const char* nome;
  Alcance alcance;
  bool consulta;  // a search, entry, look-up or recording (the "slowest query" line)
  std::function<double()> roda;  // ms from the action to what is shown
  // The message the measure must show each time (a period without rows), if any; and whether
  // the customer's warnings (overdue, limit) may show. A parameter message always fails it.
  QString esperada = {};
  bool avisos = false;
  std::function<qint64()> correspondencias = {};  // the rows that hold the text (Correspondencias)
};

// Each run of BM_Escala, counted: what a measure prepares untimed once is kept for its runs.
int& execucao() {
  static int n = 0;
  return n;
}
// The year's detailed report run through its window (its query kept, its rows left in
// adoRSRelatorio), once per measure: its runs after the first find them there, as nothing
// between them opens another report.
void relatorioDoAnoPronto() {
  static int pronto = 0;
  if (pronto == execucao()) return;
  rodaRelatorio(true, true, false);
  pronto = execucao();
}

const std::vector<Medida>& medidas() {
  static const std::vector<Medida> m = {
      {"busca_produto_prefixo", Alcance::Correspondencias, true,
       [] { return buscaProdutoComanda(QStringLiteral("DIPIRONA SODICA 500MG")); }, {}, false,
       [] { return produtosCom(QStringLiteral("DIPIRONA SODICA 500MG")); }},
      {"busca_produto_trecho", Alcance::Correspondencias, true, [] { return buscaProdutoComanda(QStringLiteral("DIPIRONA")); },
       {}, false, [] { return produtosCom(QStringLiteral("DIPIRONA")); }},
      {"busca_produto_codigo", Alcance::Linha, true, [] { return filtraProdutos(QStringLiteral("7890000012355")); }},
      {"consulta_precos_digitada", Alcance::Correspondencias, true, consultaPrecosDigitada, {}, false,
       [] { return precosCom(kPalavraDigitada); }},
      {"busca_produto_todos", Alcance::Linha, true, [] { return filtraProdutos({}); }},
      {"busca_cliente_nome", Alcance::Correspondencias, true, [] { return buscaCliente(); }, {}, false,
       [] { return clientesCom(QStringLiteral("MARIA SILVA")); }},
      // Typed as cashiers type: in small letters, an accent the register's name has not.
      {"busca_produto_minusculas", Alcance::Correspondencias, true,
       [] { return buscaProdutoComanda(QStringLiteral("dipirona sódica")); }, {}, false,
       [] { return produtosCom(QStringLiteral("dipirona sódica")); }},
      {"busca_cliente_acento", Alcance::Correspondencias, true, [] { return buscaCliente(QStringLiteral("josé lima")); }, {},
       false, [] { return clientesCom(QStringLiteral("josé lima")); }},
      {"busca_cliente_comanda", Alcance::Correspondencias, true, [] { return buscaClienteComanda(QStringLiteral("SILVA")); },
       {}, false, [] { return clientesCom(QStringLiteral("SILVA")); }},
      {"comanda_item", Alcance::Linha, true, [] { return itemComanda(); }},
      {"gravacao_venda", Alcance::Linha, true, [] { return gravaVenda(); }},
      {"cancelamento_consulta_dia", Alcance::Periodo, true, consultaCancelamento},
      {"relatorio_mes_analitico", Alcance::Periodo, false, [] { return rodaRelatorio(false, true, false).ateViewer; }},
      {"relatorio_mes_sintetico", Alcance::Periodo, false, [] { return rodaRelatorio(false, false, false).ateViewer; }},
      {"relatorio_ano_sintetico", Alcance::Periodo, false, [] { return rodaRelatorio(true, false, false).ateViewer; }},
      {"relatorio_ano_analitico", Alcance::Periodo, false, [] { return rodaRelatorio(true, true, false).ateViewer; }},
      {"relatorio_ano_sintetico_pdf", Alcance::Periodo, false,
       [] {
         const Relatorio r = rodaRelatorio(true, false, true);
         return r.ateViewer + r.pdf;
       }},
      {"comissao_mes", Alcance::Periodo, false, [] { return comissaoMes(); }},
      {"atualizacao_precos", Alcance::Periodo, false, atualizaPrecos},
      {"fechamento_caixa_dia", Alcance::Periodo, false, [] { return fechamentoCaixaDia(); }},
      {"arquivo_fiscal_mes", Alcance::Periodo, false, [] { return arquivoFiscalMes(fracaoAberta()); }},
      {"relatorio_ano_analitico_pdf", Alcance::Periodo, false,
       [] {
         const Relatorio r = rodaRelatorio(true, true, true);
         return r.ateViewer + r.pdf;
       }},
      {"curva_abc_ano", Alcance::Periodo, false,
       [] {
         QElapsedTimer t;
         t.start();
         CurvaAbc::CurvaProdutos(QStringLiteral("01/07/2024"), QStringLiteral("30/06/2025"), kAnoIni, kAnoFin);
         FuncoesDiv::abretabela(adoRSRelatorio,
                                "select * from" + FuncoesDiv::NomeTabela("spool_curvabc_produto") +
                                    "where estacao = ? order by atual_class",
                                cnnBanco, 1, {Sessao::EstacaoRelatorio()});
         return t.nsecsElapsed() / 1e6;
       }},
      // Every report window that reads a period, over the year, from the click to its first page.
      // Left out: the windows whose rows the volume sample has none of (returns and adjustments,
      // cancellations, deliveries, open slips, commission movements, card terminals), the
      // customer-and-nature window (a customer to type) and the discounts window (no page).
      {"janela_periodo_sintetico", Alcance::Periodo, false, [] { return janelaAno<frmvenRelPeriodo>(sintetico<frmvenRelPeriodo>(true)); }},
      {"janela_periodo_analitico", Alcance::Periodo, false, [] { return janelaAno<frmvenRelPeriodo>(sintetico<frmvenRelPeriodo>(false)); }},
      {"janela_vendedor_sintetico", Alcance::Periodo, false, [] { return janelaAno<frmvenRelVendedor>(sintetico<frmvenRelVendedor>(true)); }},
      {"janela_vendedor_analitico", Alcance::Periodo, false, [] { return janelaAno<frmvenRelVendedor>(sintetico<frmvenRelVendedor>(false)); }},
      {"janela_cidade_sintetico", Alcance::Periodo, false, [] { return janelaAno<frmvenRelCidade>(sintetico<frmvenRelCidade>(true)); }},
      {"janela_cidade_analitico", Alcance::Periodo, false, [] { return janelaAno<frmvenRelCidade>(sintetico<frmvenRelCidade>(false)); }},
      {"janela_natureza", Alcance::Periodo, false, [] { return janelaAno<frmvenRelVendaNatOp>(); }},
      {"janela_pagamento", Alcance::Periodo, false, [] { return janelaAno<frmvenRelPagto>(); }},
      // The half-year by seller and customer: its own month box, the year's second half.
      {"janela_semestrais", Alcance::Periodo, false,
       [] {
         return janelaAno<frmvenRelSemestrais>([](frmvenRelSemestrais& w) { w.tdbMes->setTexto(QStringLiteral("01/2026")); });
       }},
      {"janela_produtos_natureza", Alcance::Periodo, false, [] { return janelaAno<frmvenRelProdPeriodoNtop>(); }},
      {"janela_produtos_vendedor", Alcance::Periodo, false, [] { return janelaAno<frmvenRelProdVendedor>(); }},
      {"janela_produtos_cidade", Alcance::Periodo, false, [] { return janelaAno<frmvenRelProdcidade>(); }},
      {"janela_produtos_classificacao", Alcance::Periodo, false, [] { return janelaAno<frmvenRelDeptoCla>(); }},
      {"janela_produtos_periodo", Alcance::Periodo, false, [] { return janelaAno<frmvenRelProdPeriodo>(); }},
      {"janela_produtos_custo", Alcance::Periodo, false, [] { return janelaAno<frmvenRelProdPeriodoCusto>(); }},
      {"janela_produtos_margem", Alcance::Periodo, false, [] { return janelaAno<frmvenRelProdMargem>(); }},
      {"janela_abc_geral", Alcance::Periodo, false, [] { return janelaAbc<frmvenRelAbcGeral>(); }},
      {"janela_abc_vendedor", Alcance::Periodo, false, [] { return janelaAbc<frmvenRelAbcGeralVend>(); }},
      {"janela_abc_mes", Alcance::Periodo, false, [] { return janelaAbc<frmvenRelAbcMes>(); }},
      {"janela_abc_produtos", Alcance::Periodo, false, [] { return janelaAbc<frmvenRelAbcGeralProd>(); }},
      {"janela_comissao_vendedor", Alcance::Periodo, false, [] { return janelaAno<frmvenRelComisVend>(); }},
      {"janela_comissao_produto", Alcance::Periodo, false, [] { return janelaAno<frmvenRelComisProd>(); }},
      {"janela_comissao_recebida", Alcance::Periodo, false, [] { return janelaAno<frmvenRelComisVendReal>(); }},
      // The year's detailed report in its parts: its query read bare, its design laid out from
      // the rows in memory and written to PDF.
      {"relatorio_ano_consulta", Alcance::Periodo, false,
       [] {
         relatorioDoAnoPronto();
         frmvenRelPeriodo& w = janelaPeriodo();
         QElapsedTimer t;
         t.start();
         bancobench::LeTudo(w.UltimaConsulta(), w.UltimosValores());
         return t.nsecsElapsed() / 1e6;
       }},
      {"relatorio_ano_desenho", Alcance::Periodo, false,
       [] {
         relatorioDoAnoPronto();
         acrVendaAnalitico& d = acrVendaAnalitico::instancia();
         d.setJanela(&janelaPeriodo());
         report::ForgetTexts();  // as the window's run starts: its preview let them go
         QElapsedTimer t;
         t.start();
         adoRSRelatorio.MoveFirst();
         d.restart();
         d.run();
         report::exportPdf(d.document(), QDir(pastaEscala()).filePath(QStringLiteral("desenho.pdf")));
         const double ms = t.nsecsElapsed() / 1e6;
         d.restart();  // its pages go, as the window's preview lets them go when it closes
         return ms;
       }},
  };
  return m;
}

// Cancelar during the year's work of report windows of each kind: a selection read whole, one
// over the sales' lines, a work table written in a transaction (the commission on receipts).
const std::vector<Medida>& medidasCancelamento() {
  static const std::vector<Medida> m = {
      {"cancela_periodo_analitico", Alcance::Periodo, false,
       [] {
         auto& w = janela<frmvenRelPeriodo>();
         w.optAnalitico->setChecked(true);
         return std::max(0.0, cancelaAno<frmvenRelPeriodo>());
       }},
      {"cancela_produtos_periodo", Alcance::Periodo, false, [] { return std::max(0.0, cancelaAno<frmvenRelProdPeriodo>()); }},
      {"cancela_comissao_recebida", Alcance::Periodo, false,
       [] { return std::max(0.0, cancelaAno<frmvenRelComisVendReal>()); }},
  };
  return m;
}

// The shapes' measures, on the 1/16 sample and on the shapes' one: what touches the customer of
// 50,000 sales, the product on every sale and the month without sales. Each is set against its
// counterpart on the plain 1/16 sample (itself, or the month's measure for the empty month): a
// ratio near 1 or below says nothing grew where it should not.
QString valorSql(const QString& sql, const QVariantList& valores) {
  QSqlQuery q = cnnBanco.Run(sql, valores);
  return q.next() ? q.value(0).toString() : QString();
}

// The credit check on while a measure runs (parameters 0/"09" and 0/"10" at "S", as a pharmacy
// that sells on term has them), the values before put back afterwards. With a customer, his
// limit raised meanwhile, so that the sale is judged whole and recorded.
class ComLimite {
 public:
  explicit ComLimite(const QString& cliente = {}) : cliente_(cliente) {
    if (!cliente_.isEmpty()) {
      limite_ = valorSql(QStringLiteral("select cf_limite from clifor where cf_docto = ?"), {cliente_});
      cnnBanco.Execute(QStringLiteral("update clifor set cf_limite = 99999999 where cf_docto = ?"), {cliente_});
    }
    for (const char* p : {"09", "10"}) {
      antes_ << valorSql(QStringLiteral("select par_descricao from parametros where par_tabela = 0 and par_posicao = ? and "
                                        "par_estacao = 'GERAL'"),
                         {QLatin1String(p)});
      grava(QLatin1String(p), QStringLiteral("S"));
    }
  }
  ~ComLimite() {
    grava(QStringLiteral("09"), antes_.value(0));
    grava(QStringLiteral("10"), antes_.value(1));
    if (!cliente_.isEmpty())
      cnnBanco.Execute(QStringLiteral("update clifor set cf_limite = ? where cf_docto = ?"), {limite_, cliente_});
  }

 private:
  static void grava(const QString& posicao, const QString& valor) {
    cnnBanco.Execute(QStringLiteral("update parametros set par_descricao = ? where par_tabela = 0 and par_posicao = ? and "
                                    "par_estacao = 'GERAL'"),
                     {valor, posicao});
  }
  QString cliente_, limite_;
  QStringList antes_;
};

// The shapes' customer's code typed in the slip's customer box and Enter: found by his code,
// his register read and his credit checked (the overdue and limit warnings may show).
double clienteComanda() {
  frmvenVendasComanda& w = comanda();
  const QString docto = Amostra::ClienteFormas();
  const QString codigo = valorSql(QStringLiteral("select cf_codigo from clifor where cf_docto = ?"), {docto});
  ComLimite limite;
  QElapsedTimer t;
  t.start();
  w.tdbCodClient->setText(codigo);
  w.LocalizaCliente();
  bancobench::Assenta();
  const double ms = t.nsecsElapsed() / 1e6;
  if (w.tdbDoctoClien->text() != docto) falha(QStringLiteral("the slip did not find the customer by his code"));
  for (QLineEdit* e : {w.tdbCodClient, w.tdbDescClient, w.tdbDoctoClien}) e->clear();
  return ms;
}

struct MedidaForma {
  Medida medida;
  const char* contraparte;  // the measure on the plain 1/16 sample it is set against
  bool soFormas;             // run on the shapes' sample only (the empty month)
  // Why it is left out of the worst ratio, if it is: what it reads is his own (his sales of the
  // day, his open instalments).
  const char* foraDaRazao = nullptr;
};
// The credit check sums his open instalments (thousands in the shapes' sample), which nothing
// but his paying them makes fewer.
constexpr const char* kSuasParcelas = "soma as parcelas abertas dele";
const std::vector<MedidaForma>& medidasFormas() {
  static const QString nada = QStringLiteral("Não há nenhum registro atualmente! Refaça a pesquisa ou inclua algum registro.");
  static const std::vector<MedidaForma> m = {
      {{"forma_cliente_comanda", Alcance::Linha, true, clienteComanda, {}, true}, "forma_cliente_comanda", false, kSuasParcelas},
      {{"forma_busca_cliente", Alcance::Linha, true,
        [] { return buscaCliente(valorSql(QStringLiteral("select cf_nome from clifor where cf_docto = ?"), {Amostra::ClienteFormas()})); }},
       "forma_busca_cliente", false},
      {{"forma_gravacao_venda", Alcance::Linha, true, [] { return gravaVenda({}, Amostra::ProdutoFormas()); }},
       "forma_gravacao_venda", false},
      {{"forma_credito_venda", Alcance::Linha, true,
        [] {
          ComLimite limite(Amostra::ClienteFormas());
          return gravaVenda(Amostra::ClienteFormas(), Amostra::ProdutoFormas());
        },
        {}, true},
       "forma_credito_venda", false, kSuasParcelas},
      {{"forma_comanda_item", Alcance::Linha, true, [] { return itemComanda(Amostra::ProdutoFormas()); }},
       "forma_comanda_item", false},
      {{"forma_cancelamento_dia", Alcance::Periodo, true, consultaCancelamento}, "forma_cancelamento_dia", false,
       "a lista do dia tem as vendas dele"},
      {{"forma_relatorio_mes_vazio_analitico", Alcance::Periodo, false, [] { return relatorioMesVazio(true); }, nada},
       "relatorio_mes_analitico", true},
      {{"forma_relatorio_mes_vazio_sintetico", Alcance::Periodo, false, [] { return relatorioMesVazio(false); }, nada},
       "relatorio_mes_sintetico", true},
      {{"forma_comissao_mes_vazio", Alcance::Periodo, false, [] { return comissaoMes(kMesVazio); },
        QStringLiteral("Não existem registro para esta condições.")},
       "comissao_mes", true},
      {{"forma_fechamento_caixa_vazio", Alcance::Periodo, false,
        [] { return fechamentoCaixaDia(QStringLiteral("10/02/2026"), true); },
        QStringLiteral("Não exitem linha para esta condição.")},
       "fechamento_caixa_dia", true},
      {{"forma_arquivo_fiscal_mes_vazio", Alcance::Periodo, false, [] { return arquivoFiscalMes(fracaoAberta(), kMesVazio); }},
       "arquivo_fiscal_mes", true},
  };
  return m;
}

// What a shape's measure runs on the plain 1/16 sample: itself, or (for what the shapes' sample
// alone has, the empty month) its counterpart's run under the shape's name, so that the two are
// measured in the same rounds.
const Medida* naAmostra16(const MedidaForma& f) {
  static std::map<const MedidaForma*, Medida> contrapartes;
  if (!f.soFormas) return &f.medida;
  auto it = contrapartes.find(&f);
  if (it == contrapartes.end()) {
    for (const Medida& m : medidas())
      if (std::strcmp(m.nome, f.contraparte) == 0) {
        Medida c = m;
        c.nome = f.medida.nome;
        it = contrapartes.emplace(&f, c).first;
      }
  }
  return it == contrapartes.end() ? nullptr : &it->second;
}

struct Resultado {
  double ms = 0, mb = 0;
  double proprio = 0;  // the measure's own peak: its high-water mark less what the process held before it
  qint64 linhas = 0;  // the rows that hold the searched text (Correspondencias)
};
std::map<std::string, Resultado>& resultados() {
  static std::map<std::string, Resultado> r;
  return r;
}

// The CPU time and the page faults of this process so far: on a shared machine the CPU time
// tells work from waiting, and the faults count the memory taken fresh from the system.
struct Uso {
  double cpuMs = 0;
  long faltas = 0;
};
Uso uso() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return {ms(u.ru_utime) + ms(u.ru_stime), u.ru_minflt + u.ru_majflt};
}

// The measures that failed ("motor/medida/fração": what went wrong).
std::map<std::string, QString>& falhasRun() {
  static std::map<std::string, QString> f;
  return f;
}

// A search, entry or look-up takes a few milliseconds, where another process's burst weighs as
// much as what grows: the searches are run kRepeticoesConsulta times at each size in each of
// kRodadas rounds, a round going over the three sizes one after the other (and back the other
// way in the next), so that the sizes' runs are spread over the same stretch of the series.
// The median of all its runs is its time at a size, and its growth the year's over 1/16's.
// The longer measures run in blocks of kMedidasPorBloco, each block over the sizes 1/16, 1/4,
// year and back year, 1/4, 1/16, so that a block's two visits of a size are a mirror of each
// other and a steady drift of the machine over the block weighs the same on both sides of its
// pairs; every visit opens its database afresh, so that each starts alike. A measure's growth is the mean of its two pairs' ratios (the year's first run at each
// visit over 1/16's at the visit that mirrors it), the two runs of a pair tens of seconds
// apart. Its figure at a size, for the other lines, is still the best of its runs: two at the
// first visit, one at the second and a second one there when that run does not come within 5%
// of the best so far (a burst spoilt one of them): the same rule at every size. The shapes are set against the plain
// 1/16 sample in kRodadas rounds over the two, back and forth: a search by the medians of all its
// runs, a longer measure once a round, the median of the pairs' ratios.
constexpr int kRepeticoesConsulta = 5;
constexpr int kRodadas = 5;
constexpr int kMedidasPorBloco = 4;
int iteracoesLongas(int visita) { return visita == 1 ? 2 : 1; }

// The processor's speed at a moment. This shared machine's cores each go half again as slow for
// seconds on end, and back, as the host's other work comes and goes: a run at 1/16 (tens of
// milliseconds) can sit wholly in one state, the year's (seconds) spans both. So each run is
// also read in units of a fixed piece of work of the measures' own kind (strings made and
// hashed, numbers sorted), timed just before and just after it on the same thread: the best of
// three tries of about a millisecond each, the mean of the two sides.
double sondaVelocidade() {
  double melhor = 0;
  for (int tentativa = 0; tentativa < 3; ++tentativa) {
    QElapsedTimer t;
    t.start();
    QHash<QString, int> h;
    for (int i = 0; i < 1500; ++i) h.insert(QString::number(i * 7919), i);
    std::vector<quint32> v(8000);
    quint32 x = 12345;
    for (quint32& e : v) e = x = x * 1664525u + 1013904223u;
    std::sort(v.begin(), v.end());
    qint64 soma = v[100];
    for (auto it = h.cbegin(); it != h.cend(); ++it) soma += it.value() + it.key().size();
    benchmark::DoNotOptimize(soma);
    const double ms = t.nsecsElapsed() / 1e6;
    if (tentativa == 0 || ms < melhor) melhor = ms;
  }
  return melhor;
}

double mediana(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Every run of a measure so far, by "motor/medida/fração", over the rounds.
struct Rodada {
  double ms, cpu, faltas;
  double sonda;  // sondaVelocidade's time around the run
};
std::map<std::string, std::vector<Rodada>>& rodadasDe() {
  static std::map<std::string, std::vector<Rodada>> r;
  return r;
}
// Each round's figure of a measure (the median of its runs for a search, else the round's
// first run: the one its pair is read from), in the order of the rounds.
std::map<std::string, std::vector<double>>& porRodadaDe() {
  static std::map<std::string, std::vector<double>> r;
  return r;
}
// Every run in units of the probe (ms / sondaVelocidade), the confirmations' included; and,
// visit by visit, the visit's first run so (a longer measure's pairs are read from it).
std::map<std::string, std::vector<double>>& sondadasDe() {
  static std::map<std::string, std::vector<double>> r;
  return r;
}
std::map<std::string, std::vector<double>>& porRodadaSondadaDe() {
  static std::map<std::string, std::vector<double>> r;
  return r;
}
// The wall time of the measures (their untimed work included), by "motor/fração".
std::map<std::string, double>& paredeDe() {
  static std::map<std::string, double> p;
  return p;
}
std::map<std::string, double>& picoDe() {
  static std::map<std::string, double> r;
  return r;
}
std::map<std::string, double>& proprioDe() {
  static std::map<std::string, double> r;
  return r;
}

// The messages the measure's runs showed since `mensagens`: what it expects at each run, a
// parameter error never, another only where it allows warnings. False, the run marked failed,
// where they do not hold.
bool mensagensValem(benchmark::State& state, const Medida& m, size_t mensagens, const std::string& chave) {
  qint64 esperadas = 0;
  for (size_t i = mensagens; i < ditos().size(); ++i) {
    const Dito& d = ditos()[i];
    if (!m.esperada.isEmpty() && d.texto == m.esperada) ++esperadas;
    else if (d.titulo == QLatin1String("Erro de parametrização") || !m.avisos)
      falhasMedida() << QStringLiteral("message shown: ") + d.texto;
  }
  if (!m.esperada.isEmpty() && esperadas < qint64(state.iterations()))
    falhasMedida() << QStringLiteral("did not say \"%1\"").arg(m.esperada);
  if (falhasMedida().isEmpty()) return true;
  falhasMedida().removeDuplicates();
  falhasRun()[chave] = falhasMedida().join(QStringLiteral("; "));
  state.SkipWithError(qPrintable(falhasRun()[chave]));
  return false;
}

// The wall time of the confirmations.
double& paredeConfirmacao() {
  static double p = 0;
  return p;
}

// confirma: a long measure's later round, one run, run again when it is not within 5% of the
// measure's best run so far. abre: the database opened again first (the first measure of a
// block's visit of a size), so that every visit starts alike: a fresh connection, the windows
// made again.
void BM_Escala(benchmark::State& state, const QString& motor, int fracao, const Medida* m, bool confirma, bool abre);

// A measure whose growth read over kConfirmaAcima is measured again once the series is through:
// kParesConfirmacao more pairs (a long measure over 1/16, year, year, 1/16, each visit on a
// fresh opening; a search in as many more rounds), its growth then the median over all of them.
// It leaves the figures of the other lines as they were: only the growth reads these runs.
constexpr double kConfirmaAcima = 1.15;
constexpr int kParesConfirmacao = 4;
// The year's keys ("motor/medida/1") of the measures measured again.
std::set<std::string>& confirmadas() {
  static std::set<std::string> c;
  return c;
}
void BM_Confirmacao(benchmark::State& state, const QString& motor, int fracao, const Medida* m) {
  QElapsedTimer parede;
  parede.start();
  ++execucao();
  abreEscala(motor, fracao, true);
  const std::string chave = (motor + QStringLiteral("/%1/%2").arg(QLatin1String(m->nome)).arg(fracao)).toStdString();
  medidaCorrente().clear();  // the windows' own lines keep the series' runs
  falhasMedida().clear();
  const size_t mensagens = ditos().size();
  std::vector<double> desta;
  for (auto _ : state) {
    const double antes = sondaVelocidade();
    const double t = m->roda();
    const double sonda = (antes + sondaVelocidade()) / 2;
    desta.push_back(t / sonda);
    state.SetIterationTime(t / 1000.0);
  }
  janelasDe().erase(std::string());
  digitacoesDe().erase(std::string());
  if (!mensagensValem(state, *m, mensagens, chave)) return;
  std::vector<double>& todas = sondadasDe()[chave];
  todas.insert(todas.end(), desta.begin(), desta.end());
  if (!m->consulta && !desta.empty()) porRodadaSondadaDe()[chave].push_back(desta.front());
  paredeDe()[(motor + u'/' + rotuloAmostra(fracao)).toStdString()] += parede.nsecsElapsed() / 1e6;
  paredeConfirmacao() += parede.nsecsElapsed() / 1e6;
}

void BM_Escala(benchmark::State& state, const QString& motor, int fracao, const Medida* m, bool confirma, bool abre) {
  QElapsedTimer parede;
  parede.start();
  ++execucao();
  abreEscala(motor, fracao, abre);
  const std::string chave = (motor + QStringLiteral("/%1/%2").arg(QLatin1String(m->nome)).arg(fracao)).toStdString();
  medidaCorrente() = chave;
  double& mb = picoDe()[chave];
  double& proprio = proprioDe()[chave];
  double antesMb = 0;  // what the process held before the measure's first run (after trimming)
  std::vector<Rodada>& rodadas = rodadasDe()[chave];
  const size_t antesDaRodada = rodadas.size();
  falhasMedida().clear();
  const size_t mensagens = ditos().size();
  auto corre = [&] {
    const double base = residenteMb();
    if (antesMb == 0) antesMb = base;
    const double sondaAntes = sondaVelocidade();
    zeraPico();
    const Uso antes = uso();
    const double t = m->roda();
    const Uso depois = uso();
    const double sonda = (sondaAntes + sondaVelocidade()) / 2;
    rodadas.push_back({t, depois.cpuMs - antes.cpuMs, double(depois.faltas - antes.faltas), sonda});
    const double pico = picoMb();
    mb = std::max(mb, pico);
    proprio = std::max(proprio, pico - base);
    return t;
  };
  double melhorAntes = 0;
  for (size_t i = 0; i < antesDaRodada; ++i)
    if (melhorAntes == 0 || rodadas[i].ms < melhorAntes) melhorAntes = rodadas[i].ms;
  for (auto _ : state) {
    double t = corre();
    // A run that does not come within 5% of the best so far is run once more.
    if (confirma && melhorAntes > 0 && t > 1.05 * melhorAntes) t = std::min(t, corre());
    state.SetIterationTime(t / 1000.0);
  }
  if (!mensagensValem(state, *m, mensagens, chave)) return;
  std::vector<double> desta;
  for (size_t i = antesDaRodada; i < rodadas.size(); ++i) desta.push_back(rodadas[i].ms);
  if (!desta.empty()) {
    porRodadaDe()[chave].push_back(m->consulta ? mediana(desta) : desta.front());
    porRodadaSondadaDe()[chave].push_back(rodadas[antesDaRodada].ms / rodadas[antesDaRodada].sonda);
    for (size_t i = antesDaRodada; i < rodadas.size(); ++i) sondadasDe()[chave].push_back(rodadas[i].ms / rodadas[i].sonda);
  }
  std::vector<Rodada> ordem = rodadas;
  std::sort(ordem.begin(), ordem.end(), [](const Rodada& x, const Rodada& y) { return x.ms < y.ms; });
  const Rodada escolhida = ordem.empty() ? Rodada{0, 0, 0, 0} : m->consulta ? ordem[ordem.size() / 2] : ordem.front();
  const double ms = escolhida.ms, cpu = escolhida.cpu, faltas = escolhida.faltas;
  state.counters["pico_mb"] = mb;
  state.counters["proprio_mb"] = proprio;
  state.counters["antes_mb"] = antesMb;
  state.counters["cpu_ms"] = cpu;
  state.counters["faltas_pagina"] = faltas;
  const qint64 linhas = m->correspondencias ? m->correspondencias() : 0;
  if (m->correspondencias) state.counters["correspondencias"] = double(linhas);
  resultados()[chave] = {ms, mb, proprio, linhas};
  paredeDe()[(motor + u'/' + rotuloAmostra(fracao)).toStdString()] += parede.nsecsElapsed() / 1e6;
}

// A measure's figure at one sample set against another's, round by round: the median of the
// rounds' ratios, over the rounds both have (0 where they have none).
double razaoPorRodada(const std::string& de, const std::string& contra, double unidades = 1,
                      const std::map<std::string, std::vector<double>>& rodadas = porRodadaDe()) {
  const auto a = rodadas.find(de), b = rodadas.find(contra);
  if (a == rodadas.end() || b == rodadas.end()) return 0;
  std::vector<double> razoes;
  for (size_t i = 0; i < std::min(a->second.size(), b->second.size()); ++i)
    if (b->second[i] > 0) razoes.push_back(a->second[i] / b->second[i] / unidades);
  return mediana(razoes);
}

// A measure's growth from 1/16 to the year in units of the probe: a search by the medians of all
// its runs, a longer measure by the median of its pairs' ratios.
double crescimentoSondado(const Medida& m, const std::string& ano, const std::string& dezesseis, double unidades) {
  if (!m.consulta) return razaoPorRodada(ano, dezesseis, unidades, porRodadaSondadaDe());
  const auto a = sondadasDe().find(ano), b = sondadasDe().find(dezesseis);
  if (a == sondadasDe().end() || b == sondadasDe().end()) return 0;
  const double base = mediana(b->second);
  return base > 0 ? mediana(a->second) / base / unidades : 0;
}

double unidadesDe(const Medida& m, const Resultado& dezesseis, const Resultado& ano) {
  return m.alcance == Alcance::Periodo                                       ? 16.0
         : m.alcance == Alcance::Correspondencias && dezesseis.linhas > 0 ? double(ano.linhas) / dezesseis.linhas
                                                                            : 1.0;
}

// The closing lines; false, with the failed measures listed and no figure, when a measure failed.
bool imprimeFim() {
  if (!falhasRun().empty()) {
    std::printf("\n");
    for (const auto& [chave, texto] : falhasRun()) std::printf("escala: FALHOU %s: %s\n", chave.c_str(), qPrintable(texto));
    std::printf("escala: FALHOU: %lld medida(s) com falha; nenhum número vale\n", qint64(falhasRun().size()));
    std::fflush(stdout);
    return false;
  }
  const auto& r = resultados();
  double piorCrescimento = 0, maisLenta = 0, memoria = 0, razaoAno = 0;
  std::string qualCrescimento, qualLenta;
  double piorPropria = 0;
  std::string qualPropria;
  // A search's growth read round by round as well (the median of the rounds' growths): the
  // rounds' medians are of five runs each, so this reading is the noisier one.
  double piorRodada = 0;
  std::string qualRodada;
  // A longer measure's growth read as before as well: the best run at the year over the best at
  // 1/16, minutes apart (column "melhores").
  double piorMelhores = 0;
  std::string qualMelhores;
  // The growth as it read before the probe and the confirmations (column "sem sonda"): the
  // medians of a search's runs, a longer measure's two pairs.
  double piorSemSonda = 0;
  std::string qualSemSonda;
  std::printf("\n%-12s %-30s %10s %10s %10s %10s %9s %9s %9s %9s %28s\n", "motor", "medida", "1/16 ms", "1/4 ms", "ano ms",
              "pico MB", "cresc.", "sem sonda", "rodadas", "melhores", "própria MB 1/16 / 1/4 / ano");
  for (const QString& motor : bancobench::Motores()) {
    for (const Medida& m : medidas()) {
      auto chave = [&](int f) { return (motor + QStringLiteral("/%1/%2").arg(QLatin1String(m.nome)).arg(f)).toStdString(); };
      if (!r.count(chave(16)) || !r.count(chave(1))) continue;
      const Resultado a = r.at(chave(16)), b = r.count(chave(4)) ? r.at(chave(4)) : Resultado{}, c = r.at(chave(1));
      const double unidades = unidadesDe(m, a, c);
      // A search's runs at the three sizes are spread over the same rounds: the medians of all of
      // them are read against each other. A longer measure's by its pairs within its block.
      const double melhores = a.ms > 0 ? c.ms / a.ms / unidades : 0;
      const double porRodada = razaoPorRodada(chave(1), chave(16), unidades);
      const double semSonda = m.consulta ? melhores : porRodada;
      const double crescimento = crescimentoSondado(m, chave(1), chave(16), unidades);
      std::printf("%-12s %-30s %10.1f %10.1f %10.1f %10.0f %8.2fx %8.2fx %8.2fx", qPrintable(motor), m.nome, a.ms, b.ms, c.ms,
                  std::max({a.mb, b.mb, c.mb}), crescimento, semSonda, porRodada);
      if (m.consulta) std::printf(" %9s", "-");
      else std::printf(" %8.2fx", melhores);
      std::printf(" %10.0f / %5.0f / %6.0f", a.proprio, b.proprio, c.proprio);
      if (!m.consulta && melhores > piorMelhores) {
        piorMelhores = melhores;
        qualMelhores = (motor + u'/' + QLatin1String(m.nome)).toStdString();
      }
      if (semSonda > piorSemSonda) {
        piorSemSonda = semSonda;
        qualSemSonda = (motor + u'/' + QLatin1String(m.nome)).toStdString();
      }
      if (confirmadas().count(chave(1)))
        std::printf("  (medida de novo: %d pares a mais)", kParesConfirmacao);
      if (porRodada > piorRodada) {
        piorRodada = porRodada;
        qualRodada = (motor + u'/' + QLatin1String(m.nome)).toStdString();
      }
      if (c.proprio > piorPropria) {
        piorPropria = c.proprio;
        qualPropria = (motor + u'/' + QLatin1String(m.nome)).toStdString();
      }
      if (m.alcance == Alcance::Correspondencias)
        std::printf("  (%lld / %lld / %lld linhas com o texto; tempo do ano / 1/16 %.2fx)", a.linhas, b.linhas, c.linhas,
                    a.ms > 0 ? c.ms / a.ms : 0);
      std::printf("\n");
      if (crescimento > piorCrescimento) {
        piorCrescimento = crescimento;
        qualCrescimento = (motor + u'/' + QLatin1String(m.nome)).toStdString();
      }
      if (m.consulta && c.ms > maisLenta) {
        maisLenta = c.ms;
        qualLenta = (motor + u'/' + QLatin1String(m.nome)).toStdString();
      }
      memoria = std::max({memoria, a.mb, b.mb, c.mb});
    }
    auto ano = [&](const char* nome) {
      const auto it = r.find((motor + QStringLiteral("/%1/1").arg(QLatin1String(nome))).toStdString());
      return it == r.end() ? 0.0 : it->second.ms;
    };
    const double partes = ano("relatorio_ano_consulta") + ano("relatorio_ano_desenho");
    if (partes > 0) razaoAno = std::max(razaoAno, ano("relatorio_ano_analitico_pdf") / partes);
  }
  // The shapes against the plain 1/16 sample.
  // Each shape's measure and its counterpart on the plain 1/16 sample ran in the same rounds
  // (under the shape's name). Before, the counterpart of the
  // empty month was the month's measure of the sizes' series, from another moment: that ratio is
  // printed beside ("antes").
  double piorForma = 0, piorFormaAntes = 0;
  std::string qualForma, qualFormaAntes;
  bool cabecalho = false;
  for (const QString& motor : bancobench::Motores())
    for (const MedidaForma& f : medidasFormas()) {
      auto chave = [&](const char* nome, int fracao) {
        return (motor + QStringLiteral("/%1/%2").arg(QLatin1String(nome)).arg(fracao)).toStdString();
      };
      const auto a = r.find(chave(f.medida.nome, 16));
      const auto b = r.find(chave(f.medida.nome, kFormas));
      if (a == r.end() || b == r.end()) continue;
      const auto velha = r.find(chave(f.contraparte, 16));
      if (!cabecalho) {
        std::printf("\n%-12s %-36s %10s %10s %10s %9s %9s\n", "motor", "formas", "1/16 ms", "formas ms", "pico MB", "razão",
                    "antes");
        cabecalho = true;
      }
      // A search's runs on the two samples are spread over the same rounds (the medians of all of
      // them); a longer measure runs once a round: the median of its pairs' ratios.
      const double razao = f.medida.consulta ? (a->second.ms > 0 ? b->second.ms / a->second.ms : 0)
                                             : razaoPorRodada(chave(f.medida.nome, kFormas), chave(f.medida.nome, 16));
      const double antes = velha != r.end() && velha->second.ms > 0 ? b->second.ms / velha->second.ms : 0;
      std::printf("%-12s %-36s %10.1f %10.1f %10.0f %8.2fx %8.2fx%s%s%s\n", qPrintable(motor), f.medida.nome, a->second.ms,
                  b->second.ms, std::max(a->second.mb, b->second.mb), razao, antes, f.foraDaRazao ? " (" : "",
                  f.foraDaRazao ? f.foraDaRazao : "", f.foraDaRazao ? ")" : "");
      if (!f.foraDaRazao && razao > piorForma) {
        piorForma = razao;
        qualForma = (motor + u'/' + QLatin1String(f.medida.nome)).toStdString();
      }
      if (!f.foraDaRazao && antes > piorFormaAntes) {
        piorFormaAntes = antes;
        qualFormaAntes = (motor + u'/' + QLatin1String(f.medida.nome)).toStdString();
      }
      memoria = std::max({memoria, a->second.mb, b->second.mb});
    }
  std::printf("escala: pior crescimento em %s; consulta mais lenta em %s\n", qualCrescimento.c_str(), qualLenta.c_str());
  std::printf("escala: crescimento pior %.2fx (goal 1.3x); cada rodada agora também em unidades de uma sonda da "
              "velocidade do processador tomada logo antes e logo depois dela, e as medidas acima de %.2fx medidas de novo "
              "em %d pares (ou rodadas) a mais, a mediana de todos: %lld medida(s), %.0f s; sem a sonda nem a confirmação, "
              "como antes: %.2fx em %s\n",
              piorCrescimento, kConfirmaAcima, kParesConfirmacao, qint64(confirmadas().size()), paredeConfirmacao() / 1000,
              piorSemSonda, qualSemSonda.c_str());
  std::printf("escala: crescimento sem sonda: as buscas em rodadas sobre os tamanhos, as medianas de "
              "todas elas (antes tamanho por tamanho: 1.71x em SQLite/busca_produto_codigo na série de main de 27/12); "
              "as longas em pares, em blocos de %d medidas sobre 1/16, 1/4, ano e de volta ano, 1/4, 1/16, a média "
              "das razões dos seus dois pares (antes o melhor do ano / o melhor de 1/16, minutos entre eles: %.2fx em %s); "
              "lido rodada a rodada, mediana: %.2fx em %s\n",
              kMedidasPorBloco, piorMelhores, qualMelhores.c_str(), piorRodada, qualRodada.c_str());
  std::printf("escala: consulta mais lenta %.0f ms (goal 100 ms)\n", maisLenta);
  std::printf("escala: memória máxima %.0f MB (goal 1024 MB)\n", memoria);
  if (!qualPropria.empty())
    std::printf("escala: memória própria de uma medida ao ano pior %.0f MB em %s (goal 300 MB)\n", piorPropria, qualPropria.c_str());
  std::printf("escala: relatório do ano / (consulta + desenho) %.2fx (goal 1.2x)\n", razaoAno);
  // The windows: each one's worst ratio over the sizes, its look-ups and its progress bar.
  double piorJanela = 0, piorJanelaAno = 0, piorPausa = 0, piorParada = 0;
  int recomecos = 0;
  std::string qualJanela, qualJanelaAno, qualPausa, qualRecomeco, qualParada;
  if (!janelasDe().empty())
    std::printf("\n%-12s %-30s %6s %8s %12s %12s %12s %10s %9s %9s %10s\n", "motor", "janela", "fração", "razão",
                "janela ms", "consulta ms", "banco ms", "repetidas", "pausa ms", "recomeços", "parada ms");
  for (const auto& [chave, j] : janelasDe()) {
    const QString c = QString::fromStdString(chave);
    std::printf("%-12s %-30s %6s %7.2fx %12.1f %12.1f %12.1f %10d %9.0f %9d %10.0f\n", qPrintable(c.section(u'/', 0, 0)),
                qPrintable(c.section(u'/', 1, 1)), qPrintable(QStringLiteral("1/") + c.section(u'/', 2, 2)), j.razao(),
                j.janela, j.consulta, j.banco, j.repetidas, j.pausa, j.recomecos, j.parada);
    // The stand-still is judged at the whole year, on each engine.
    if (c.section(u'/', 2, 2) == QLatin1String("1") && j.parada > piorParada) {
      piorParada = j.parada;
      qualParada = chave;
    }
    if (j.razao() > piorJanela) {
      piorJanela = j.razao();
      qualJanela = chave;
    }
    if (c.section(u'/', 2, 2) == QLatin1String("1") && j.razao() > piorJanelaAno) {
      piorJanelaAno = j.razao();
      qualJanelaAno = chave;
    }
    if (j.pausa > piorPausa) {
      piorPausa = j.pausa;
      qualPausa = chave;
    }
    if (j.recomecos > recomecos) {
      recomecos = j.recomecos;
      qualRecomeco = chave;
    }
  }
  if (!janelasDe().empty()) {
    std::printf("escala: janela mais longe da sua consulta + desenho: %s\n", qualJanela.c_str());
    std::printf("escala: janela / (consulta + desenho) pior %.2fx (goal 1.5x)\n", piorJanela);
    // At the year's size, on each engine, the closer goal.
    if (!qualJanelaAno.empty())
      std::printf("escala: janela / (consulta + desenho) ao ano pior %.2fx em %s (goal 1.3x)\n", piorJanelaAno,
                  qualJanelaAno.c_str());
    std::printf("escala: barra de progresso: maior pausa %.0f ms em %s (goal 1000 ms); recomeços %d em %s (goal 0)\n",
                piorPausa, qualPausa.c_str(), recomecos, qualRecomeco.empty() ? "-" : qualRecomeco.c_str());
    if (!qualParada.empty())
      std::printf("escala: janela parada ao ano: maior %.0f ms em %s (goal 250 ms)\n", piorParada, qualParada.c_str());
  }
  for (const auto& [chave, d] : digitacoesDe())
    std::printf("escala: preços digitados a 40 ms por tecla: %-40s tecla atrasada %4.0f ms, parada %4.0f ms, lista %5.0f ms "
                "após a última tecla (%lld linhas; pausa %d ms), busca %5.0f ms\n",
                chave.c_str(), d.atraso, d.parada, d.lista, d.linhas, frmConsPreProd::kPausaDigitacao, d.busca);
  double piorCancelar = 0;
  std::string qualCancelar;
  for (const auto& [chave, ms] : cancelamentosDe()) {
    std::printf("escala: Cancelar até a janela usável: %-40s %6.0f ms\n", chave.c_str(), ms);
    if (ms > piorCancelar) {
      piorCancelar = ms;
      qualCancelar = chave;
    }
  }
  if (!qualCancelar.empty())
    std::printf("escala: Cancelar até a janela usável: pior %.0f ms em %s (goal 500 ms)\n", piorCancelar,
                qualCancelar.c_str());
  if (cabecalho)
    std::printf("escala: formas / amostra 1/16 pior %.2fx em %s (goal 1.3x); medido agora com a contraparte nas mesmas "
                "rodadas (as longas em pares, mediana), antes contra a medida da série dos tamanhos: %.2fx em %s\n",
                piorForma, qualForma.c_str(), piorFormaAntes, qualFormaAntes.c_str());
  // Where the series' time went.
  double medido = 0, parede = 0;
  for (const auto& [chave, rodadas] : rodadasDe())
    for (const Rodada& x : rodadas) medido += x.ms;
  for (const auto& [chave, ms] : paredeDe()) {
    std::printf("escala: tempo em %-20s %7.1f s\n", chave.c_str(), ms / 1000);
    parede += ms;
  }
  std::printf("escala: tempo das medidas %.0f s (medido %.0f s, o resto fora do relógio delas); aberturas das amostras "
              "%.0f s em %d vezes (%d com a preparação num processo filho, %.0f ms em média cada troca)\n",
              parede / 1000, medido / 1000, aberturas().ms / 1000, aberturas().vezes, aberturas().preparadas,
              aberturas().vezes ? aberturas().ms / aberturas().vezes : 0.0);
  std::fflush(stdout);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  ui::AjustaAlocador();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  widgets::InstalaEstilo();
  ui::setMessageService(std::make_shared<MensagensEscala>());
  if (argc == 4 && QByteArray(argv[1]) == "--escala-prepara")
    return preparaEscala(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
  Buscas::RegistraFormularios(true);
  Formularios::Registra(QStringLiteral("frmvenBuscaClient"), []() -> QWidget* { return new frmvenBuscaClient; });
  benchmark::Initialize(&argc, argv);
  auto registra = [](const QString& nome, const QString& motor, int fracao, const Medida* m, int iteracoes,
                     bool confirma = false, bool abre = false) {
    benchmark::RegisterBenchmark(nome.toStdString().c_str(), BM_Escala, motor, fracao, m, confirma, abre)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(iteracoes);
  };
  auto rotulo = [](const QString& motor, const Medida& m, const QString& amostra, int rodada) {
    return QStringLiteral("Escala/%1/%2/%3%4")
        .arg(motor, QLatin1String(m.nome), amostra, rodada > 1 ? QStringLiteral("/rodada%1").arg(rodada) : QString());
  };
  // The searches in rounds over the sizes, back and forth (the database left open between two
  // rounds is the same); then the longer measures in blocks, each over the sizes and back.
  for (const QString& motor : bancobench::Motores())
    for (int rodada = 1; rodada <= kRodadas; ++rodada)
      for (int i = 0; i < 3; ++i) {
        const int fracao = kTamanhos[rodada % 2 ? i : 2 - i];
        for (const Medida& m : medidas())
          if (m.consulta) registra(rotulo(motor, m, QString::number(fracao), rodada), motor, fracao, &m, kRepeticoesConsulta);
      }
  for (const QString& motor : bancobench::Motores()) {
    std::vector<const Medida*> longas;
    for (const Medida& m : medidas())
      if (!m.consulta) longas.push_back(&m);
    for (size_t inicio = 0; inicio < longas.size(); inicio += kMedidasPorBloco)
      for (int passo = 0; passo < 6; ++passo) {
        const int visita = passo < 3 ? 1 : 2;
        const int fracao = kTamanhos[passo < 3 ? passo : 5 - passo];
        for (size_t i = inicio; i < std::min(longas.size(), inicio + kMedidasPorBloco); ++i)
          registra(rotulo(motor, *longas[i], QString::number(fracao), visita), motor, fracao, longas[i], iteracoesLongas(visita),
                   visita > 1, i == inicio);
      }
  }
  // Cancelar 1,5 s into a report window's work, at the whole year (where the work outlasts it).
  for (const QString& motor : bancobench::Motores())
    for (const Medida& m : medidasCancelamento())
      benchmark::RegisterBenchmark(QStringLiteral("Escala/%1/%2/1").arg(motor, QLatin1String(m.nome)).toStdString().c_str(),
                                   BM_Escala, motor, 1, &m, false, false)
          ->Unit(benchmark::kMillisecond)
          ->UseManualTime()
          ->Iterations(2);
  // The shapes against the plain 1/16 sample, in rounds over the two, back and forth, each
  // measure and its counterpart in the same round: a pair of moments seconds apart.
  for (const QString& motor : bancobench::Motores())
    for (int rodada = 1; rodada <= kRodadas; ++rodada)
      for (int fracao : rodada % 2 ? std::vector<int>{16, kFormas} : std::vector<int>{kFormas, 16})
        for (const MedidaForma& f : medidasFormas()) {
          const Medida* m = fracao == kFormas ? &f.medida : naAmostra16(f);
          if (!m) continue;
          registra(rotulo(motor, *m, fracao == kFormas ? QStringLiteral("formas") : QString::number(fracao), rodada), motor,
                   fracao, m, f.medida.consulta ? kRepeticoesConsulta : 1);
        }
  benchmark::ConsoleReporter relator;
  benchmark::RunSpecifiedBenchmarks(&relator);
  // The measures whose growth read over kConfirmaAcima, measured again (a failed run ends the
  // series as it is).
  benchmark::ClearRegisteredBenchmarks();
  int confirmacoes = 0;
  if (falhasRun().empty())
    for (const QString& motor : bancobench::Motores())
      for (const Medida& m : medidas()) {
        auto chave = [&](int f) { return (motor + QStringLiteral("/%1/%2").arg(QLatin1String(m.nome)).arg(f)).toStdString(); };
        const auto a = resultados().find(chave(16)), c = resultados().find(chave(1));
        if (a == resultados().end() || c == resultados().end() ||
            crescimentoSondado(m, chave(1), chave(16), unidadesDe(m, a->second, c->second)) <= kConfirmaAcima)
          continue;
        confirmadas().insert(chave(1));
        for (int par = 0; par < kParesConfirmacao; ++par) {
          // A long measure's pairs mirrored two by two (1/16, year, year, 1/16); a search's rounds likewise.
          const int primeira = par % 2 ? 1 : 16;
          for (int fracao : {primeira, primeira == 16 ? 1 : 16})
            benchmark::RegisterBenchmark(QStringLiteral("Escala/%1/%2/%3/confirmacao%4")
                                             .arg(motor, QLatin1String(m.nome), QString::number(fracao), QString::number(par + 1))
                                             .toStdString()
                                             .c_str(),
                                         BM_Confirmacao, motor, fracao, &m)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(m.consulta ? kRepeticoesConsulta : 1);
          ++confirmacoes;
        }
      }
  if (confirmacoes > 0) {
    benchmark::ConsoleReporter relatorConfirmacao;
    benchmark::RunSpecifiedBenchmarks(&relatorConfirmacao);
  }
  benchmark::Shutdown();
  const bool valeu = imprimeFim();
  objFormAtivo = nullptr;
  for (const auto& f : fechamentos()) f();
  cnnBanco.Close();
  return valeu ? 0 : 1;
}
