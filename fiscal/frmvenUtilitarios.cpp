#include "fiscal/frmvenUtilitarios.h"

#include "common/FuncoesDiv.h"
#include "common/ImpressoraFiscal.h"
#include "common/ParamChaves.h"
#include "common/Sessao.h"
#include "common/shell/Formularios.h"
#include "common/shell/Janelas.h"
#include "fiscal/AcertoCupom.h"
#include "fiscal/ArquivoCatDestino.h"
#include "fiscal/EspelhoFiscal.h"
#include "fiscal/LacoEcf.h"
#include "fiscal/LeitoresEcf.h"
#include "platform/ecf/Bemafi32.h"
#include "platform/ecf/BematechDecoder.h"
#include "platform/ecf/Daruma32.h"
#include "platform/ecf/DriverFactory.h"
#include "platform/ecf/Ecf32m.h"
#include "platform/ecf/EcfAfrac.h"
#include "platform/ecf/Elgin.h"
#include "platform/ui/App.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"

#include <QFile>
#include <QFont>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSqlField>
#include <exception>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace FuncoesDiv;
using ecf::Family;

namespace {

// The hourglass while an action talks to the printer; the normal pointer when it ends.
struct PonteiroUtil {
  explicit PonteiroUtil(bool ampulheta) {
    if (ampulheta) ui::screen().setMousePointer(ui::vbHourglass);
  }
  ~PonteiroUtil() { ui::screen().setMousePointer(ui::vbDefault); }
};

// A step that must run when the action ends, whichever way (closing the port or channel
// that the action opened). fecha() runs it in the normal flow, where its errors count.
class FechamentoUtil {
 public:
  explicit FechamentoUtil(std::function<void()> f) : f_(std::move(f)) {}
  ~FechamentoUtil() {
    try {
      fecha();
    } catch (...) {
    }
  }
  void fecha() {
    if (!f_) return;
    auto f = std::move(f_);
    f_ = nullptr;
    f();
  }

 private:
  std::function<void()> f_;
};

// The transaction of a MECAF action: rolled back unless committed.
class TransacaoUtil {
 public:
  TransacaoUtil() { cnnBanco.BeginTrans(); }
  ~TransacaoUtil() {
    if (aberta_) try {
        cnnBanco.RollbackTrans();
      } catch (...) {
      }
  }
  void confirma() {
    cnnBanco.CommitTrans();
    aberta_ = false;
  }

 private:
  bool aberta_ = true;
};

// The mirror row of a MECAF document, in its own transaction.
void documentoMecaf(const QString& denominacao) {
  TransacaoUtil t;
  FuncoesNfp::GravaDocumentoE16(denominacao);
  t.confirma();
}

// The family, its driver and the command loop of one click; each answer is kept in the
// window's (or the caller's) result and MECAF reply.
struct AcaoUtil {
  explicit AcaoUtil(frmvenUtilitarios& janela, std::optional<Family> forca = std::nullopt)
      : AcaoUtil(janela.intRetorno, janela.strRetornoMecaf, forca) {}
  AcaoUtil(qint16& intRetorno, QString& strRetornoMecaf, std::optional<Family> forca = std::nullopt)
      : intRetorno(intRetorno),
        strRetornoMecaf(strRetornoMecaf),
        familia(forca ? *forca : ecf::familyOfModel(FuncoesNfp::ModeloEstacao())),
        driver(ecf::createDriver(familia)),
        laco(familia, driver) {}

  bool envia(const std::function<qint32()>& comando, std::optional<qint32> sucesso = std::nullopt) {
    const bool ok = laco.Envia(comando, sucesso);
    intRetorno = laco.intRetorno;
    if (familia == Family::Mecaf) strRetornoMecaf = laco.strRetornoMecaf();
    return ok;
  }
  // The AFRAC port opened, and closed again when the action ends.
  bool abrePortaAfrac(std::optional<FechamentoUtil>& fechamento) {
    ecf::EcfAfrac& a = driver->afrac();
    if (!envia([&] { return a.AFRAC_AbrirPorta(QString()); })) return false;
    fechamento.emplace([this, &a] { envia([&] { return a.AFRAC_FecharPorta(); }); });
    return true;
  }
  // The MECAF channel opened (its opening judged like a command unless sucesso names a
  // result that goes on at once), and closed again when the action ends.
  bool abreCanalMecaf(std::optional<FechamentoUtil>& fechamento, std::optional<qint32> sucesso = std::nullopt) {
    ecf::Ecf32m& m = driver->mecaf();
    if (!envia([&] { return m.OpenCif(); }, sucesso)) return false;
    fechamento.emplace([&m] { m.CloseCif(); });
    return true;
  }
  // One command on the AFRAC port, opened for it and closed after it.
  bool naPortaAfrac(const std::function<qint32()>& comando) {
    std::optional<FechamentoUtil> porta;
    if (!abrePortaAfrac(porta) || !envia(comando)) return false;
    porta->fecha();
    return true;
  }
  // One command on the MECAF channel, opened for it (`sucessoCanal` as for abreCanalMecaf) and
  // closed after it; the mirror row of the document `documento` when it names one.
  bool noCanalMecaf(const std::function<qint32()>& comando, const QString& documento,
                    std::optional<qint32> sucessoCanal = std::nullopt, std::optional<qint32> sucesso = std::nullopt) {
    std::optional<FechamentoUtil> canal;
    if (!abreCanalMecaf(canal, sucessoCanal) || !envia(comando, sucesso)) return false;
    if (!documento.isEmpty()) documentoMecaf(documento);
    canal->fecha();
    return true;
  }

  qint16& intRetorno;
  QString& strRetornoMecaf;
  Family familia;
  std::shared_ptr<ecf::Driver> driver;
  fiscal::LacoEcf laco;
};

bool perguntaUtil(const QString& texto, const QString& titulo) {
  return ui::MsgBox(texto, ui::YesNo | ui::Question, titulo) == ui::Yes;
}

QPushButton* botaoUtil(QWidget* pai, QLayout* layout, const char* nome, const QString& texto) {
  auto* b = new QPushButton(texto, pai);
  b->setObjectName(QString::fromLatin1(nome));
  layout->addWidget(b);
  return b;
}

QGroupBox* quadroUtil(QWidget* pai, const char* nome, const QString& titulo, const QColor& cor) {
  auto* q = new QGroupBox(titulo, pai);
  q->setObjectName(QString::fromLatin1(nome));
  QFont f = q->font();
  f.setBold(true);
  q->setFont(f);
  q->setStyleSheet(QStringLiteral("QGroupBox { color: %1; }").arg(cor.name()));
  return q;
}

}  // namespace

namespace Utilitarios {
QString DataMecaf(const QString& data) {
  const QStringList partes = data.trimmed().split('/');
  if (partes.size() != 3 || partes[0].size() != 2 || partes[1].size() != 2 ||
      (partes[2].size() != 2 && partes[2].size() != 4))
    return data;
  return partes[0] + partes[1] + partes[2].right(2);
}
}  // namespace Utilitarios

frmvenUtilitarios::frmvenUtilitarios(QWidget* parent) : QDialog(parent), strRetornoMecaf(2000, ' ') {
  setObjectName(QStringLiteral("frmvenUtilitarios"));
  setWindowTitle(QStringLiteral("Utilitários do ECF"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* linha = new QHBoxLayout(this);
  Frame2 = quadroUtil(this, "Frame2", QStringLiteral("----------- Funções Gerais -----------"), QColor(128, 0, 0));
  auto* gerais = new QVBoxLayout(Frame2);
  ctbLeitura = botaoUtil(Frame2, gerais, "ctbLeitura", QStringLiteral("Leitura X"));
  ctbReducao = botaoUtil(Frame2, gerais, "ctbReducao", QStringLiteral("Redução Z"));
  ctbCancela = botaoUtil(Frame2, gerais, "ctbCancela", QStringLiteral("Cancela Último Cupom Fiscal"));
  Command1 = botaoUtil(Frame2, gerais, "Command1", QStringLiteral("Cancela Último Cupom Vinculado"));
  cmdAbreVinculado = botaoUtil(Frame2, gerais, "cmdAbreVinculado", QStringLiteral("Abre Cupom não Fiscal Vinculado"));
  cmdFechaVinculado = botaoUtil(Frame2, gerais, "cmdFechaVinculado", QStringLiteral("Fecha Cupom não Fiscal Vinculado"));
  cmdLMF_Data = botaoUtil(Frame2, gerais, "cmdLMF_Data", QStringLiteral("Leitura de Memória Fiscal por Data"));
  cmdLMF_Reducao = botaoUtil(Frame2, gerais, "cmdLMF_Reducao", QStringLiteral("Leitura de Memória Fiscal por Redução Z"));
  Frame1 = quadroUtil(this, "Frame1", QStringLiteral(" -- Funções Bematech MFD --"), QColor(0, 0, 128));
  auto* mfd = new QVBoxLayout(Frame1);
  Command2 = botaoUtil(Frame1, mfd, "Command2", QStringLiteral("Verificar Sensor de Papel"));
  Command3 = botaoUtil(Frame1, mfd, "Command3", QStringLiteral("Ativar Sensor de Papel"));
  Command4 = botaoUtil(Frame1, mfd, "Command4", QStringLiteral("Desativar Sensor de Papel"));
  mfd->addStretch();
  linha->addWidget(Frame2);
  linha->addWidget(Frame1, 0, Qt::AlignTop);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  connect(ctbLeitura, &QPushButton::clicked, this, &frmvenUtilitarios::ctbLeitura_Click);
  connect(ctbReducao, &QPushButton::clicked, this, &frmvenUtilitarios::ctbReducao_Click);
  connect(ctbCancela, &QPushButton::clicked, this, &frmvenUtilitarios::ctbCancela_Click);
  connect(Command1, &QPushButton::clicked, this, &frmvenUtilitarios::Command1_Click);
  connect(cmdAbreVinculado, &QPushButton::clicked, this, &frmvenUtilitarios::cmdAbreVinculado_Click);
  connect(cmdFechaVinculado, &QPushButton::clicked, this, &frmvenUtilitarios::cmdFechaVinculado_Click);
  connect(cmdLMF_Data, &QPushButton::clicked, this, &frmvenUtilitarios::cmdLMF_Data_Click);
  connect(cmdLMF_Reducao, &QPushButton::clicked, this, &frmvenUtilitarios::cmdLMF_Reducao_Click);
  connect(Command2, &QPushButton::clicked, this, &frmvenUtilitarios::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &frmvenUtilitarios::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &frmvenUtilitarios::Command4_Click);
  Janelas::AjustaTela(this);
  // A reduction whose rows a lost connection kept on this station is written now.
  Utilitarios::GravaReducoesPendentes();
}

frmvenUtilitarios::~frmvenUtilitarios() {
  Janelas::RetiraJanela(this);
  if (objFormAtivo == this) objFormAtivo = nullptr;
}

qint16 frmvenUtilitarios::VerificaRetornoImpressora(const QString& rotulo, const QString& retornoFuncao,
                                                   const QString& titulo, bool bloqueia) {
  auto driver = ecf::createDriver(Family::Bematech);
  ecf::BematechDecoder decoder(driver->bematech());
  return decoder.VerificaRetornoImpressora(intRetorno, rotulo, retornoFuncao, titulo, bloqueia);
}

void frmvenUtilitarios::executa(const QString& local, const std::function<void()>& acao) {
  try {
    acao();
  } catch (const std::exception& e) {
    // The MECAF transaction has been rolled back on the way out of the action.
    vb::Err().Set(e);
    GravaLogErro(objectName() + local);
    ui::screen().setMousePointer(ui::vbDefault);
    ui::MsgBox(vb::Err().Description, ui::OKOnly | ui::Critical, windowTitle());
  }
}

void frmvenUtilitarios::ctbLeitura_Click() {
  executa(QStringLiteral(".LeituraX"), [&] {
    PonteiroUtil ponteiro(true);
    AcaoUtil a(*this);
    switch (a.familia) {
      case Family::Daruma: a.envia([&] { return a.driver->daruma().Daruma_FI_LeituraX(); }); break;
      case Family::Elgin: a.envia([&] { return a.driver->elgin().Elgin_LeituraX(); }); break;
      case Family::Bematech:
      case Family::BematechMfd: a.envia([&] { return a.driver->bematech().Bematech_FI_LeituraX(); }); break;
      case Family::Mecaf: a.noCanalMecaf([&] { return a.driver->mecaf().LeituraX(0); }, QStringLiteral("LX")); break;
      case Family::Afrac: a.naPortaAfrac([&] { return a.driver->afrac().AFRAC_LeituraX(); }); break;
    }
  });
}

void frmvenUtilitarios::ctbReducao_Click() {
  if (!perguntaUtil(QStringLiteral("Confirma impressão da redução Z"), QStringLiteral("Redução Z"))) return;
  executa(QStringLiteral(".ReducaoZ"), [&] {
    const FuncoesNfp::ModeloGuardado modeloLido;
    PonteiroUtil ponteiro(true);
    AcaoUtil a(*this);
    switch (a.familia) {
      case Family::Daruma:
        a.envia([&] { return a.driver->daruma().Daruma_FI_ReducaoZ(QStringLiteral(" "), QStringLiteral(" ")); });
        return;
      case Family::Elgin: {
        QString data(6, ' '), hora(6, ' ');
        if (!a.envia([&] { return a.driver->elgin().Elgin_DataHoraImpressora(data, hora); })) return;
        const QString d = data.mid(0, 2) + "/" + data.mid(2, 2) + "/" + data.mid(4, 2);
        const QString h = hora.mid(0, 2) + ":" + hora.mid(2, 2) + ":" + hora.mid(4, 2);
        a.envia([&] { return a.driver->elgin().Elgin_ReducaoZ(d, h); });
        return;
      }
      case Family::Bematech:
      case Family::BematechMfd:
        a.envia([&] { return a.driver->bematech().Bematech_FI_ReducaoZ(QString(), QString()); });
        return;
      case Family::Afrac: {
        const QString hoje = ui::clock().today().toString(QStringLiteral("ddMMyyyy"));
        a.naPortaAfrac([&] { return a.driver->afrac().AFRAC_ReducaoZ(hoje); });
        return;
      }
      case Family::Mecaf: break;
    }
    ecf::Ecf32m& m = a.driver->mecaf();
    std::optional<FechamentoUtil> canal;
    if (!a.abreCanalMecaf(canal)) return;
    // The coming reduction as the printer holds it before reducing, and its rows tried (and
    // rolled back) while nothing is reduced yet: a row that cannot be written stops the Z here.
    const FuncoesNfp::ReducaoLida reducao = FuncoesNfp::LeReducao(FuncoesNfp::LeVendaBrutaDiaria());
    {
      TransacaoUtil ensaio;
      FuncoesNfp::GravaReducao(reducao);
    }
    // The reading kept on the station before the printer reduces: a station stopped from here
    // on writes it at its next start, when the printer made the Z.
    try {
      Utilitarios::GuardaReducaoAntesDoZ(reducao);
    } catch (const std::exception& e) {
      vb::Err().Set(e);
      throw vb::Error(vb::Err().Number,
                      QStringLiteral("A Redução Z não foi feita: os registros que ela vai gerar não puderam ser guardados "
                                     "antes nesta estação (%1). Libere o arquivo e tente de novo.")
                          .arg(vb::Err().Description));
    }
    if (!a.envia([&] { return m.ReducaoZ(48); })) {
      Utilitarios::DescartaReducaoAntesDoZ(reducao);  // nothing reduced: nothing stays
      return;
    }
    Utilitarios::GravaReducaoFeita(reducao);
    const QString numEcf = FuncoesNfp::LeNumeroFabricacaoECF();
    const qint64 numReducao = FuncoesNfp::LeContadorReducaoZ();
    canal->fecha();
    ui::screen().setMousePointer(ui::vbDefault);
    if (!perguntaUtil(QStringLiteral("Deseja gerar arquivo da Nota Fiscal Paulista agora?"), QStringLiteral("Redução Z")))
      return;
    QWidget* cat = Formularios::Carregada(QStringLiteral("frmGeracaoArquivoCAT"));
    if (!cat) cat = Formularios::Cria(QStringLiteral("frmGeracaoArquivoCAT"));
    if (!cat) return;  // the fiscal-file window is not part of this program
    objFormAtivo = cat;
    if (auto* destino = dynamic_cast<ArquivoCatDestino*>(cat)) {
      destino->setNumReducao(numReducao);
      destino->setNumEcf(numEcf);
    }
    Formularios::MostraModeless(cat);
  });
}

void frmvenUtilitarios::ctbCancela_Click() {
  executa(QStringLiteral(".CancelaCupom"), [&] {
    PonteiroUtil ponteiro(true);
    const Utilitarios::CancelamentoCupom c = Utilitarios::CancelaCupomComVinculado(intRetorno, strRetornoMecaf);
    if (c.cancelado) return;
    // A refusal is said: the coupon stays on the printer and in its Z.
    ui::screen().setMousePointer(ui::vbDefault);
    ui::MsgBox(c.naoPermitido
                   ? QStringLiteral("A impressora não permite cancelar o último cupom fiscal (outro documento veio "
                                    "depois dele, ou ele já foi cancelado): ele continua valendo na impressora e na "
                                    "Redução Z. Se a venda não vale, cancele o pedido e informe o número do cupom ao "
                                    "responsável pela escrita fiscal.")
                   : QStringLiteral("O último cupom fiscal não foi cancelado: ele continua valendo na impressora. "
                                    "Verifique a impressora (ligada, papel, cabo) e tente de novo."),
               ui::OKOnly | ui::Exclamation, windowTitle());
  });
}

namespace Utilitarios {

namespace {

// A reduction's rows with its document (COO and CRZ as the printer counted them after it
// reduced), in a transaction of their own. The reduction's rows must stay even when the
// document row fails, or that day's fiscal file could never be written: the row goes under a
// savepoint.
void gravaReducao(const FuncoesNfp::ReducaoLida& reducao, qint64 cooRz, qint64 crzRz) {
  TransacaoUtil t;
  FuncoesNfp::GravaReducao(reducao);
  std::exception_ptr falhaRz;
  cnnBanco.BeginTrans();
  try {
    FuncoesNfp::GravaDocumentoE16(QStringLiteral("RZ"), reducao.ecf, cooRz, crzRz, reducao.hoje, reducao.hora);
    cnnBanco.CommitTrans();
  } catch (...) {
    cnnBanco.RollbackTrans();
    falhaRz = std::current_exception();
  }
  t.confirma();
  if (falhaRz) std::rethrow_exception(falhaRz);
}

struct ReducaoPendente {
  FuncoesNfp::ReducaoLida reducao;
  qint64 cooRz = 0, crzRz = 0;
  // Kept before the Z was sent: whether the printer made it is asked when it is written.
  bool antesDoZ = false;
};

QJsonObject pendenteJson(const ReducaoPendente& p) {
  const FuncoesNfp::ReducaoLida& r = p.reducao;
  QJsonArray totais;
  for (const auto& t : r.totalizadores)
    totais.append(QJsonObject{{"nome", t.nome}, {"valor", QString::number(t.valor)}});
  auto n = [](qint64 v) { return QString::number(v); };
  return QJsonObject{{"ecf", r.ecf},           {"crzLido", n(r.crzLido)},   {"crz", n(r.crz)},
                     {"coo", n(r.coo)},         {"cro", n(r.cro)},           {"vendaBruta", n(r.vendaBruta)},
                     {"hoje", r.hoje.toString(Qt::ISODate)}, {"hora", r.hora}, {"issqn", r.issqn},
                     {"grandeTotal", r.grandeTotal}, {"totalizadores", totais}, {"cooRz", n(p.cooRz)},
                     {"crzRz", n(p.crzRz)}, {"antesDoZ", p.antesDoZ}};
}

ReducaoPendente pendenteDeJson(const QJsonObject& o) {
  ReducaoPendente p;
  FuncoesNfp::ReducaoLida& r = p.reducao;
  auto n = [&](const char* c) { return o.value(QLatin1String(c)).toString().toLongLong(); };
  r.ecf = o.value("ecf").toString();
  r.crzLido = n("crzLido"), r.crz = n("crz"), r.coo = n("coo"), r.cro = n("cro"), r.vendaBruta = n("vendaBruta");
  r.hoje = QDateTime::fromString(o.value("hoje").toString(), Qt::ISODate);
  r.hora = o.value("hora").toString();
  r.issqn = o.value("issqn").toString();
  r.grandeTotal = o.value("grandeTotal").toString();
  for (const QJsonValue& t : o.value("totalizadores").toArray())
    r.totalizadores.append({t.toObject().value("nome").toString(),
                            t.toObject().value("valor").toString().toLongLong()});
  p.cooRz = n("cooRz"), p.crzRz = n("crzRz");
  p.antesDoZ = o.value("antesDoZ").toBool();
  return p;
}

// A station's file of what waits for the database: its entries, or none.
QJsonArray leArquivoPendente(const QString& nome) {
  QFile f(nome);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(f.readAll()).array();
}

// The file rewritten whole (owner only); removed when nothing is pending.
void gravaArquivoPendente(const QString& nome, const QJsonArray& a) {
  if (a.isEmpty()) {
    QFile::remove(nome);
    return;
  }
  QSaveFile f(nome);
  if (!f.open(QIODevice::WriteOnly))
    throw vb::Error(vb::ErrPathNotFound, QStringLiteral("Não foi possível gravar %1.").arg(nome));
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  f.write(QJsonDocument(a).toJson());
  if (!f.commit()) throw vb::Error(vb::ErrPathNotFound, QStringLiteral("Não foi possível gravar %1.").arg(nome));
}

QList<ReducaoPendente> lePendentes() {
  QList<ReducaoPendente> lista;
  for (const QJsonValue& v : leArquivoPendente(Utilitarios::ArquivoReducoesPendentes()))
    lista.append(pendenteDeJson(v.toObject()));
  return lista;
}

void gravaPendentes(const QList<ReducaoPendente>& lista) {
  QJsonArray a;
  for (const ReducaoPendente& p : lista) a.append(pendenteJson(p));
  gravaArquivoPendente(Utilitarios::ArquivoReducoesPendentes(), a);
}

// The station's file of the mirror's writes a lost database refused after the printer acted.
QString arquivoEspelhoPendente() {
  return ui::App::Relative(QStringLiteral("espelho_pendente_%1.json").arg(strEstacao.trimmed()));
}

void acrescentaEspelhoPendente(const QJsonObject& o) {
  QJsonArray a = leArquivoPendente(arquivoEspelhoPendente());
  a.append(o);
  gravaArquivoPendente(arquivoEspelhoPendente(), a);
}

QJsonArray linhasJson(const FuncoesNfp::CupomGuardado& linhas) {
  QJsonArray a;
  for (const FuncoesNfp::LinhaGuardada& l : linhas) {
    QJsonArray campos;
    for (int i = 0; i < l.registro.count(); ++i) {
      const QVariant v = l.registro.value(i);
      campos.append(QJsonObject{{"nome", l.registro.fieldName(i)},
                                {"tipo", v.isNull() ? -1 : v.metaType().id()},
                                {"valor", v.isNull() ? QString() : v.toString()}});
    }
    a.append(QJsonObject{{"tabela", l.tabela}, {"coluna", l.coluna}, {"campos", campos}});
  }
  return a;
}

FuncoesNfp::CupomGuardado linhasDeJson(const QJsonArray& a) {
  FuncoesNfp::CupomGuardado linhas;
  for (const QJsonValue& v : a) {
    const QJsonObject o = v.toObject();
    FuncoesNfp::LinhaGuardada l{o.value("tabela").toString(), o.value("coluna").toString(), {}};
    for (const QJsonValue& c : o.value("campos").toArray()) {
      const QJsonObject campo = c.toObject();
      const int tipo = campo.value("tipo").toInt();
      QVariant valor;
      if (tipo >= 0) {
        valor = campo.value("valor").toString();
        valor.convert(QMetaType(tipo));
      }
      QSqlField f(campo.value("nome").toString(), tipo >= 0 ? QMetaType(tipo) : QMetaType());
      f.setValue(valor);
      l.registro.append(f);
    }
    linhas.append(l);
  }
  return linhas;
}

// The list without the entry of that printer's reduction.
QList<ReducaoPendente> semReducao(QList<ReducaoPendente> lista, const FuncoesNfp::ReducaoLida& r) {
  lista.removeIf([&](const ReducaoPendente& p) { return p.reducao.ecf == r.ecf && p.reducao.crz == r.crz; });
  return lista;
}

}  // namespace

std::optional<bool> ReducaoFeitaNaImpressora(const FuncoesNfp::ReducaoLida& reducao) {
  if (ecf::familyOfModel(FuncoesNfp::ModeloEstacao()) != Family::Mecaf) return std::nullopt;
  FuncoesNfp::CanalMecafNfp canal;
  if (!canal.aberto()) return std::nullopt;
  if (FuncoesNfp::LeNumeroFabricacaoECF().trimmed() != reducao.ecf.trimmed()) return std::nullopt;
  const qint64 crz = FuncoesNfp::LeContadorReducaoZ();
  if (crz <= 0) return std::nullopt;
  return crz >= reducao.crz;
}

void GuardaReducaoAntesDoZ(const FuncoesNfp::ReducaoLida& reducao) {
  QList<ReducaoPendente> lista = semReducao(lePendentes(), reducao);
  lista.append({reducao, reducao.coo, reducao.crz, true});
  gravaPendentes(lista);
}

void DescartaReducaoAntesDoZ(const FuncoesNfp::ReducaoLida& reducao) { gravaPendentes(semReducao(lePendentes(), reducao)); }

QString ArquivoReducoesPendentes() {
  return ui::App::Relative(QStringLiteral("reducoes_pendentes_%1.json").arg(strEstacao.trimmed()));
}

QString TextoReducaoPerdida(const FuncoesNfp::ReducaoLida& r, qint64 cooRz, qint64 crzRz, const QString& motivoBanco,
                           const QString& motivoArquivo) {
  const auto valor = [](qint64 centavos) {
    const qint64 a = centavos < 0 ? -centavos : centavos;
    return QStringLiteral("%1%2,%3").arg(centavos < 0 ? "-" : "").arg(a / 100).arg(a % 100, 2, 10, QLatin1Char('0'));
  };
  QStringList totais;
  for (const auto& t : r.totalizadores) totais << t.nome.trimmed() + QStringLiteral(": ") + valor(t.valor);
  return QStringLiteral("Os registros da Redução Z %1 não foram gravados no banco de dados nem no arquivo desta estação "
                        "(%2). Anote-os para gravá-los depois: ECF %3, CRZ %1, COO %4, CRO %5, data %6 %7, venda "
                        "bruta %8, grande total %9, totalizadores %10.")
             .arg(crzRz)
             .arg(motivoArquivo)
             .arg(r.ecf)
             .arg(cooRz)
             .arg(r.cro)
             .arg(r.hoje.date().toString(QStringLiteral("dd/MM/yyyy")), r.hora, valor(r.vendaBruta), r.grandeTotal,
                  totais.join(QStringLiteral("; "))) +
         QChar(13) + motivoBanco;
}

void GravaReducaoFeita(const FuncoesNfp::ReducaoLida& reducao) {
  // After the reduction the printer's COO and CRZ are the Z's own; a printer that does not
  // answer leaves those its reading before the reduction foretold.
  ReducaoPendente pendente{reducao, 0, 0};
  try {
    pendente.cooRz = FuncoesNfp::LeContadorOrdemOperacao();
    pendente.crzRz = FuncoesNfp::LeContadorReducaoZ();
  } catch (const std::exception&) {
  }
  if (pendente.cooRz <= 0) pendente.cooRz = reducao.coo;
  if (pendente.crzRz <= 0) pendente.crzRz = reducao.crz;
  for (int tentativa = 0;; ++tentativa) {
    try {
      gravaReducao(reducao, pendente.cooRz, pendente.crzRz);
      // The reading kept before the Z is written: nothing of it stays pending.
      try {
        gravaPendentes(semReducao(lePendentes(), reducao));
      } catch (const std::exception&) {
      }
      return;
    } catch (const std::exception& e) {
      // A connection lost once the printer has reduced is taken up again by the next
      // transaction, and the rows (each written only when absent) are written once more.
      if (tentativa == 0 && cnnBanco.perdida()) continue;
      // Lost again: the rows read from the printer wait in the station's file.
      vb::Err().Set(e);
      const int numero = vb::Err().Number;
      const QString motivo = vb::Err().Description;
      QList<ReducaoPendente> lista = semReducao(lePendentes(), reducao);
      lista.append(pendente);
      try {
        gravaPendentes(lista);
      } catch (const std::exception& f) {
        // Neither the database nor the station keeps them: the operator is shown what the
        // printer reduced, so that it can be written by hand.
        vb::Err().Set(f);
        throw vb::Error(numero, TextoReducaoPerdida(pendente.reducao, pendente.cooRz, pendente.crzRz, motivo,
                                                    vb::Err().Description));
      }
      throw vb::Error(numero,
                      QStringLiteral("Os registros da Redução Z %1 não foram gravados no banco de dados e ficaram "
                                     "guardados nesta estação: serão gravados ao iniciar de novo o programa ou ao "
                                     "abrir os Utilitários do ECF.")
                              .arg(reducao.crz) +
                          QChar(13) + motivo);
    }
  }
}

bool GravaReducoesPendentes(QString& mensagem) {
  mensagem.clear();
  QList<ReducaoPendente> lista = lePendentes();
  if (lista.isEmpty()) return true;
  QStringList gravadas;
  try {
    while (!lista.isEmpty()) {
      // A reading kept before its Z was sent: written only when the printer made that Z.
      if (lista.first().antesDoZ) {
        const std::optional<bool> feita = ReducaoFeitaNaImpressora(lista.first().reducao);
        if (!feita) throw vb::Error(vb::ErrInvalidCall, QStringLiteral("A impressora fiscal não respondeu."));
        if (!*feita) {
          lista.removeFirst();
          gravaPendentes(lista);
          continue;
        }
      }
      gravaReducao(lista.first().reducao, lista.first().cooRz, lista.first().crzRz);
      gravadas << QString::number(lista.first().reducao.crz);
      lista.removeFirst();
      gravaPendentes(lista);
    }
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    if (!gravadas.isEmpty())
      mensagem = QStringLiteral("Os registros da Redução Z %1 guardados nesta estação foram gravados no banco de dados.")
                     .arg(gravadas.join(QStringLiteral(", "))) +
                 QChar(13);
    // What the database still refuses is said, with what to do.
    QStringList faltam;
    for (const ReducaoPendente& p : lista) faltam << QString::number(p.reducao.crz);
    mensagem += QStringLiteral("Os registros da Redução Z %1 guardados nesta estação ainda não foram gravados no banco de "
                               "dados: serão gravados ao iniciar de novo o programa ou ao abrir os Utilitários do ECF. "
                               "Não gere o arquivo da Nota Fiscal Paulista desse dia antes disso.")
                    .arg(faltam.join(QStringLiteral(", "))) +
                QChar(13) + vb::Err().Description;
    return false;
  }
  mensagem = QStringLiteral("Os registros da Redução Z %1 guardados nesta estação foram gravados no banco de dados.")
                 .arg(gravadas.join(QStringLiteral(", ")));
  return true;
}

bool GravaReducoesPendentes() {
  QString mensagem;
  const bool feito = GravaReducoesPendentes(mensagem);
  if (!mensagem.isEmpty()) ui::MsgBox(mensagem, ui::OKOnly | ui::Information, QStringLiteral("Redução Z"));
  return feito;
}

namespace {

// A command sent once, outside the command loop: no dialog, the printer's answer only. On
// MECAF the reply is waited for and kept in `resposta`.
bool silenciosoUtil(AcaoUtil& a, const std::function<qint32()>& comando, QString* resposta = nullptr) {
  const qint32 r = comando();
  switch (a.familia) {
    case Family::Mecaf: {
      QString texto(2000, ' ');
      const qint32 codigo = a.driver->mecaf().EsperaResposta(texto);
      if (resposta) *resposta = texto.trimmed();
      return codigo == 0 || codigo == 3;
    }
    case Family::Afrac: return r == 0;
    default: return r == 1;
  }
}

// Whether the printer's refusal of the last command says the cancellation is not allowed
// (a later document, a receipt it cannot reverse, the coupon already cancelled): sending it
// again changes nothing.
bool naoPermitidoUtil(AcaoUtil& a, const QString& respostaMecaf) {
  const auto diz = [](const QString& t) { return t.toUpper().contains(QLatin1String("NAO PERMITIDO")); };
  switch (a.familia) {
    case Family::Mecaf: return diz(respostaMecaf);
    case Family::Bematech:
    case Family::BematechMfd: {
      qint16 ack = 0, st1 = 0, st2 = 0;
      a.driver->bematech().Bematech_FI_RetornoImpressora(ack, st1, st2);
      return (st2 & 4) != 0;
    }
    case Family::Daruma: {
      qint16 ack = 0, st1 = 0, st2 = 0;
      a.driver->daruma().Daruma_FI_RetornoImpressora(ack, st1, st2);
      return (st2 & 4) != 0;
    }
    case Family::Elgin: {
      qint16 erro = 0;
      QString mensagem(200, ' ');
      a.driver->elgin().Elgin_RetornoImpressora(erro, mensagem);
      return diz(mensagem);
    }
    case Family::Afrac: {
      QString codigo(4, ' '), mensagem(80, ' '), auxiliar(6, ' ');
      a.driver->afrac().AFRAC_PegarCodigoErro(codigo, mensagem, auxiliar);
      return diz(mensagem);
    }
  }
  return false;
}

// What comes before the coupon's cancellation, sent quietly (a refusal means there was
// nothing to do): the linked receipt still open is closed, and on the families that can
// reverse a receipt, each receipt of the coupon is reversed.
void preparaCancelamentoUtil(AcaoUtil& a, CancelamentoCupom& c) {
  std::function<qint32()> fecha, estorna;
  switch (a.familia) {
    case Family::Daruma: fecha = [&] { return qint32(a.driver->daruma().Daruma_FI_FechaComprovanteNaoFiscalVinculado()); }; break;
    case Family::Elgin:
      fecha = [&] { return qint32(a.driver->elgin().Elgin_FechaComprovanteNaoFiscalVinculado()); };
      estorna = [&] { return qint32(a.driver->elgin().Elgin_EstornoNaoFiscalVinculadoMFD({}, {}, {})); };
      break;
    case Family::Bematech:
    case Family::BematechMfd:
      fecha = [&] { return qint32(a.driver->bematech().Bematech_FI_FechaComprovanteNaoFiscalVinculado()); };
      estorna = [&] { return qint32(a.driver->bematech().Bematech_FI_EstornoNaoFiscalVinculadoMFD({}, {}, {})); };
      break;
    case Family::Afrac: fecha = [&] { return qint32(a.driver->afrac().AFRAC_FecharVinculado()); }; break;
    case Family::Mecaf: fecha = [&] { return a.driver->mecaf().EncerraCupomNaoFiscal(); }; break;
  }
  if (silenciosoUtil(a, fecha)) c.vinculadoEncerrado = true;
  // A coupon holds few receipts; the bound only guards against a printer that never refuses.
  for (int i = 0; estorna && i < 8 && silenciosoUtil(a, estorna); ++i) ++c.estornos;
}

// What the mirror takes of a MECAF cancellation, read from the printer as it cancels: the
// cancellation's document, the coupon (with its items from the totalisers when the sale left
// none) and its cancelled mark at the value the printer cancelled.
struct EspelhoCancelamento {
  QString ecf;
  qint32 coo = 0;
  bool aberto = false;
  qint64 valorCancelado = -1;
  bool itens = false;
  QList<FuncoesNfp::ReducaoLida::Totalizador> parciais;
  qint64 cooNc = 0, crzNc = 0;
  QDateTime dia;
  QString hora;
  // Kept before the cancellation is sent: the coupon it is meant for (the open one, or the
  // last one closed) and whether the printer held it open.
  qint32 alvo = 0;
};

void espelhaCancelamento(const EspelhoCancelamento& e) {
  TransacaoUtil t;
  FuncoesNfp::GravaDocumentoE16(QStringLiteral("NC"), e.ecf, e.cooNc, e.crzNc, e.dia, e.hora);
  // A coupon whose sale was undone before its rows were kept is mirrored here, as it is cancelled.
  FuncoesNfp::GravaCupomSemVendaE14(e.coo);
  if (e.itens && FuncoesNfp::ContaItensE15(e.coo) == 0) FuncoesNfp::GravaItensSemVendaE15(e.coo, e.parciais);
  if (e.valorCancelado >= 0) FuncoesNfp::AcertaCupomCanceladoE14(e.coo, e.valorCancelado);
  FuncoesNfp::MarcaCupomCanceladoE14(e.coo, e.aberto ? QStringLiteral("S") : QStringLiteral("N"));
  t.confirma();
}

QJsonObject espelhoJson(const EspelhoCancelamento& e) {
  QJsonArray parciais;
  for (const auto& p : e.parciais) parciais.append(QJsonObject{{"nome", p.nome}, {"valor", QString::number(p.valor)}});
  return QJsonObject{{"tipo", "cancelamento"}, {"ecf", e.ecf}, {"coo", e.coo}, {"aberto", e.aberto},
                     {"valorCancelado", QString::number(e.valorCancelado)}, {"itens", e.itens}, {"parciais", parciais},
                     {"cooNc", QString::number(e.cooNc)}, {"crzNc", QString::number(e.crzNc)},
                     {"dia", e.dia.toString(Qt::ISODate)}, {"hora", e.hora}, {"alvo", e.alvo}};
}

// The printer's readings before a MECAF cancellation is sent (what it had cancelled, its
// partial totalisers), kept on the station until the cancellation is mirrored: a station
// stopped between the cancellation and its mirror takes what the printer cancelled from them.
QString arquivoCancelamentoEmCurso() {
  return ui::App::Relative(QStringLiteral("cancelamento_em_curso_%1.json").arg(strEstacao.trimmed()));
}

EspelhoCancelamento espelhoDeJson(const QJsonObject& o);
QJsonObject espelhoJson(const EspelhoCancelamento& e);

EspelhoCancelamento espelhoDeJson(const QJsonObject& o) {
  EspelhoCancelamento e;
  e.ecf = o.value("ecf").toString();
  e.coo = o.value("coo").toInt();
  e.aberto = o.value("aberto").toBool();
  e.valorCancelado = o.value("valorCancelado").toString().toLongLong();
  e.itens = o.value("itens").toBool();
  for (const QJsonValue& v : o.value("parciais").toArray())
    e.parciais.append({v.toObject().value("nome").toString(), v.toObject().value("valor").toString().toLongLong()});
  e.cooNc = o.value("cooNc").toString().toLongLong();
  e.crzNc = o.value("crzNc").toString().toLongLong();
  e.dia = QDateTime::fromString(o.value("dia").toString(), Qt::ISODate);
  e.hora = o.value("hora").toString();
  e.alvo = o.value("alvo").toInt();
  return e;
}

// The cancellation the printer carried out, mirrored with its counters read now; what the
// database refuses waits on the station for its next start. The readings kept before it go.
void concluiCancelamento(EspelhoCancelamento& e, const char* origem) {
  e.cooNc = FuncoesNfp::LeContadorOrdemOperacao();
  e.crzNc = FuncoesNfp::LeContadorReducaoZ() + 1;
  e.dia = ui::clock().today().startOfDay();
  e.hora = ui::clock().now().time().toString(QStringLiteral("HH:mm:ss"));
  try {
    espelhaCancelamento(e);
  } catch (const std::exception& falha) {
    vb::Err().Set(falha);
    GravaLogErro(QString::fromLatin1(origem));
    acrescentaEspelhoPendente(espelhoJson(e));
  }
  QFile::remove(arquivoCancelamentoEmCurso());
}

qint32 comandoCancelaUtil(AcaoUtil& a) {
  switch (a.familia) {
    case Family::Daruma: return a.driver->daruma().Daruma_FI_CancelaCupom();
    case Family::Elgin: return a.driver->elgin().Elgin_CancelaCupom();
    case Family::Bematech: return a.driver->bematech().Bematech_FI_CancelaCupom();
    case Family::BematechMfd: return a.driver->bematech().Bematech_FI_CancelaCupomMFD({}, {}, {});
    case Family::Afrac: return a.driver->afrac().AFRAC_CancelarCupom();
    case Family::Mecaf: return a.driver->mecaf().CancelaCupomFiscal();
  }
  return 0;
}

// The cancellation itself: tried once quietly after what must come first; a refusal that says
// it is not allowed ends it with no dialog, any other goes to the family's judge, whose retry
// sends the whole sequence again.
void cancelaUtil(AcaoUtil& a, CancelamentoCupom& c, bool quieto) {
  // Written ahead: a station killed from here on finds its cancellation sent.
  CupomFiscal::MarcaCancelando();
  preparaCancelamentoUtil(a, c);
  QString resposta;
  if (silenciosoUtil(a, [&] { return comandoCancelaUtil(a); }, &resposta)) {
    c.cancelado = true;
    return;
  }
  if (naoPermitidoUtil(a, resposta)) {
    c.naoPermitido = true;
    return;
  }
  // Quiet: the caller says what the refusal means, in its own message.
  if (quieto) return;
  bool primeira = true;
  c.cancelado = a.envia([&] {
    if (!primeira) preparaCancelamentoUtil(a, c);
    primeira = false;
    return comandoCancelaUtil(a);
  });
  if (!c.cancelado) c.naoPermitido = naoPermitidoUtil(a, a.strRetornoMecaf);
}

CancelamentoCupom cancelaCupomUtil(qint16& intRetorno, QString& strRetornoMecaf, qint32 cooConhecido, bool quieto,
                                   std::optional<Family> familia);

// The MECAF coupon's number: the one the caller knows, the open coupon's, or the last
// coupon the mirror holds of this printer up to the printer's counter (a receipt or a
// cancellation may have followed it); without one, the counter less the receipt just closed.
qint32 cooMecafUtil(qint32 conhecido, qint32 contador, bool aberto, bool vinculado) {
  if (conhecido > 0) return conhecido;
  if (aberto) return contador;
  const QString ecf = FuncoesNfp::LeNumeroFabricacaoECF();
  qint64 espelhado = 0;
  try {
    QSqlQuery q = cnnBanco.Run(" select max(st_contador_doc) from " + FuncoesDiv::NomeTabela(QStringLiteral("nfp_e14")) +
                                   " where st_ecf = ? and st_contador_doc <= ? and st_cancelado = 'N' ",
                               {ecf, contador});
    espelhado = q.next() ? q.value(0).toLongLong() : 0;
  } catch (const std::exception&) {
    // A lost database: the printer's own count tells it.
  }
  if (espelhado > 0 && espelhado >= contador - 2) return qint32(espelhado);
  return vinculado ? contador - 1 : contador;
}

}  // namespace

CancelamentoCupom CancelaCupomComVinculado(qint16& intRetorno, QString& strRetornoMecaf, qint32 cooConhecido,
                                           bool quieto, std::optional<Family> familia) {
  CancelamentoCupom c = cancelaCupomUtil(intRetorno, strRetornoMecaf, cooConhecido, quieto, familia);
  // The printer's last coupon is cancelled: no interrupted sale's coupon is left to settle.
  if (c.cancelado) CupomFiscal::LimpaMarcaCupom();
  return c;
}

namespace {
CancelamentoCupom cancelaCupomUtil(qint16& intRetorno, QString& strRetornoMecaf, qint32 cooConhecido, bool quieto,
                                   std::optional<Family> familia) {
  CancelamentoCupom c;
  AcaoUtil a(intRetorno, strRetornoMecaf, familia);
  if (a.familia == Family::Afrac) {
    ecf::EcfAfrac& f = a.driver->afrac();
    std::optional<FechamentoUtil> porta;
    if (!a.abrePortaAfrac(porta)) return c;
    for (const char* codigo : {"015", "023"}) {
      if (!a.envia([&] {
            strEcfRetorno = QString(300, ' ');
            return f.AFRAC_LerInformacaoImpressora(QString::fromLatin1(codigo), strEcfRetorno);
          }))
        return c;
    }
    cancelaUtil(a, c, quieto);
    porta->fecha();
    return c;
  }
  if (a.familia != Family::Mecaf) {
    cancelaUtil(a, c, quieto);
    return c;
  }
  ecf::Ecf32m& m = a.driver->mecaf();
  std::optional<FechamentoUtil> canal;
  if (!a.abreCanalMecaf(canal)) return c;
  if (!a.envia([&] { return m.EcfPar(QStringLiteral("41")); })) return c;
  const QString campo = strRetornoMecaf.trimmed().mid(5, 6).trimmed();
  bool ok = false;
  const qint32 contador = campo.toInt(&ok);
  if (!ok) throw vb::Error(vb::ErrTypeMismatch, QStringLiteral("Tipos incompatíveis"));
  QString status(8, ' ');
  if (!a.envia([&] { return m.TransStatus(7, status); }, 0)) return c;
  const bool aberto = status.trimmed() == QLatin1String("1");
  // What the printer counts as cancelled grows by the coupon's value as the printer holds it;
  // a coupon whose sale left no item rows takes its items from the totalisers the
  // cancellation took them from.
  qint64 antes = FuncoesNfp::LeTotalizadorCancelamentos();
  const qint32 previsto = cooConhecido > 0 ? cooConhecido : aberto ? contador : 0;
  // A lost database cannot say whether the sale left item rows: the totalisers are read all
  // the same, and the rows written later only when none are there.
  bool semItens = previsto > 0;
  try {
    semItens = semItens && FuncoesNfp::ContaItensE15(previsto) == 0;
  } catch (const std::exception&) {
  }
  QList<FuncoesNfp::ReducaoLida::Totalizador> parciais;
  if (semItens) parciais = FuncoesNfp::LeTotalizadoresParciais();
  // The readings of an earlier try at this coupon's cancellation (a station stopped in it)
  // stand: the printer may have cancelled since.
  const QJsonArray anterior = leArquivoPendente(arquivoCancelamentoEmCurso());
  if (const EspelhoCancelamento a0 = anterior.isEmpty() ? EspelhoCancelamento{} : espelhoDeJson(anterior.first().toObject());
      previsto > 0 && a0.coo == previsto) {
    antes = a0.valorCancelado;
    semItens = a0.itens;
    parciais = a0.parciais;
  } else {
    EspelhoCancelamento antesDoCancelamento;
    antesDoCancelamento.coo = previsto;
    antesDoCancelamento.aberto = aberto;
    antesDoCancelamento.valorCancelado = antes;
    antesDoCancelamento.itens = semItens;
    antesDoCancelamento.parciais = parciais;
    antesDoCancelamento.alvo = cooMecafUtil(cooConhecido, contador, aberto, false);
    gravaArquivoPendente(arquivoCancelamentoEmCurso(), QJsonArray{espelhoJson(antesDoCancelamento)});
  }
  cancelaUtil(a, c, quieto);
  if (!c.cancelado) {
    // Refused as not allowed, it may have been cancelled already: its readings stay for that.
    if (!c.naoPermitido) QFile::remove(arquivoCancelamentoEmCurso());
    return c;
  }
  const qint64 depois = FuncoesNfp::LeTotalizadorCancelamentos();
  c.coo = cooMecafUtil(cooConhecido, contador, aberto, c.vinculadoEncerrado);
  c.valorCancelado = depois >= antes ? depois - antes : -1;
  if (semItens) {
    const QList<FuncoesNfp::ReducaoLida::Totalizador> agora = FuncoesNfp::LeTotalizadoresParciais();
    for (qsizetype i = 0; i < parciais.size() && i < agora.size(); ++i) parciais[i].valor -= agora[i].valor;
  }
  EspelhoCancelamento e;
  e.ecf = FuncoesNfp::LeNumeroFabricacaoECF();
  e.coo = c.coo;
  e.aberto = aberto;
  e.valorCancelado = c.valorCancelado;
  e.itens = semItens && c.coo == previsto;
  e.parciais = parciais;
  concluiCancelamento(e, "frmvenUtilitarios.CancelaCupom");
  canal->fecha();
  return c;
}

}  // namespace

void GuardaEspelhoPendente(const FuncoesNfp::CupomGuardado& linhas) {
  if (!linhas.isEmpty()) acrescentaEspelhoPendente(QJsonObject{{"tipo", "linhas"}, {"linhas", linhasJson(linhas)}});
}

bool GravaEspelhoPendente() {
  QJsonArray a = leArquivoPendente(arquivoEspelhoPendente());
  if (a.isEmpty()) return true;
  // The cancellations' rows read the printer's numbers on its channel.
  std::optional<FuncoesNfp::CanalMecafNfp> canal;
  if (ecf::familyOfModel(FuncoesNfp::ModeloEstacao()) == Family::Mecaf) canal.emplace();
  try {
    while (!a.isEmpty()) {
      const QJsonObject o = a.first().toObject();
      if (o.value("tipo").toString() == QLatin1String("linhas")) {
        TransacaoUtil t;
        FuncoesNfp::RegravaCupom(linhasDeJson(o.value("linhas").toArray()));
        t.confirma();
      } else {
        espelhaCancelamento(espelhoDeJson(o));
      }
      a.removeFirst();
      gravaArquivoPendente(arquivoEspelhoPendente(), a);
    }
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    GravaLogErro(QStringLiteral("frmvenUtilitarios.GravaEspelhoPendente"));
    return false;
  }
  return true;
}

void EspelhaCupomJaCancelado(qint32 coo) {
  if (coo <= 0 || ecf::familyOfModel(FuncoesNfp::ModeloEstacao()) != Family::Mecaf) return;
  FuncoesNfp::CanalMecafNfp canal;
  if (!canal.aberto()) return;
  // What the printer cancelled since the readings kept before the cancellation was sent.
  const QJsonArray emCurso = leArquivoPendente(arquivoCancelamentoEmCurso());
  EspelhoCancelamento e = emCurso.isEmpty() ? EspelhoCancelamento{} : espelhoDeJson(emCurso.first().toObject());
  const bool leituras = !emCurso.isEmpty() && (e.coo > 0 ? e.coo : e.alvo) == coo;
  const qint64 antes = e.valorCancelado;
  e.coo = coo;
  e.ecf = FuncoesNfp::LeNumeroFabricacaoECF();
  if (leituras) {
    const qint64 depois = FuncoesNfp::LeTotalizadorCancelamentos();
    e.valorCancelado = depois >= antes ? depois - antes : -1;
    if (e.itens) {
      const QList<FuncoesNfp::ReducaoLida::Totalizador> agora = FuncoesNfp::LeTotalizadoresParciais();
      for (qsizetype i = 0; i < e.parciais.size() && i < agora.size(); ++i) e.parciais[i].valor -= agora[i].valor;
    }
  } else {
    e.valorCancelado = -1;
    e.itens = false;
  }
  concluiCancelamento(e, "frmvenUtilitarios.EspelhaCupomJaCancelado");
}

QString ConcluiCancelamentoInterrompido() {
  const QJsonArray emCurso = leArquivoPendente(arquivoCancelamentoEmCurso());
  if (emCurso.isEmpty()) return {};
  const EspelhoCancelamento e = espelhoDeJson(emCurso.first().toObject());
  const qint32 coo = e.coo > 0 ? e.coo : e.alvo;
  if (coo <= 0 || ecf::familyOfModel(FuncoesNfp::ModeloEstacao()) != Family::Mecaf) {
    QFile::remove(arquivoCancelamentoEmCurso());
    return {};
  }
  // The printer says whether it carried the cancellation out: what it counts as cancelled
  // grew, or the coupon it held open is open no more. A printer that does not answer leaves
  // the readings for the next start.
  const bool abertoAgora = FuncoesNfp::CupomAbertoMecaf();
  qint64 depois = 0;
  {
    FuncoesNfp::CanalMecafNfp canal;
    if (!canal.aberto()) return {};
    depois = FuncoesNfp::LeTotalizadorCancelamentos();
  }
  if (depois <= e.valorCancelado && !(e.aberto && !abertoAgora)) {
    QFile::remove(arquivoCancelamentoEmCurso());
    return {};
  }
  EspelhaCupomJaCancelado(coo);
  return QStringLiteral("O cancelamento do cupom fiscal %1 foi interrompido depois de a impressora cancelá-lo: o cupom "
                        "está cancelado e foi registrado assim. Se o pedido desse cupom ainda vale, cancele-o também.")
      .arg(coo);
}

bool CancelaUltimoCupom(qint16& intRetorno, QString& strRetornoMecaf) {
  return CancelaCupomComVinculado(intRetorno, strRetornoMecaf).cancelado;
}

}  // namespace Utilitarios

void frmvenUtilitarios::Command1_Click() {
  executa(QStringLiteral(".CancelaCupom"), [&] {
    PonteiroUtil ponteiro(true);
    AcaoUtil a(*this);
    // Only these two families can reverse a linked receipt; the others are sent nothing.
    if (a.familia == Family::Elgin)
      a.envia([&] { return a.driver->elgin().Elgin_EstornoNaoFiscalVinculadoMFD({}, {}, {}); });
    else if (a.familia == Family::Bematech)
      a.envia([&] { return a.driver->bematech().Bematech_FI_EstornoNaoFiscalVinculadoMFD({}, {}, {}); });
  });
}

void frmvenUtilitarios::cmdAbreVinculado_Click() {
  if (!perguntaUtil(QStringLiteral("Confirma abertura do cupom não fiscal vinculado"), QStringLiteral("Vinculado"))) return;
  executa(QStringLiteral(".AbreVinculado"), [&] {
    PonteiroUtil ponteiro(true);
    AcaoUtil a(*this);
    QString cupom, forma, valor;
    if (a.familia != Family::Mecaf) {
      const QString titulo = QStringLiteral("Vinculado");
      cupom = ui::InputBox(QStringLiteral("Digite o número do Cupom Fiscal referente:"), titulo);
      forma = ui::InputBox(QStringLiteral("Digite a modalidade de pagamento referente:"), titulo);
      valor = ui::InputBox(QStringLiteral("Digite o valor do Cupom Fiscal Vinculado:"), titulo);
    }
    switch (a.familia) {
      case Family::Daruma:
        a.envia([&] { return a.driver->daruma().Daruma_FI_AbreComprovanteNaoFiscalVinculado(forma, valor, cupom); });
        return;
      case Family::Elgin:
        a.envia([&] { return a.driver->elgin().Elgin_AbreComprovanteNaoFiscalVinculado(forma, valor, cupom); });
        return;
      case Family::Bematech:
      case Family::BematechMfd:
        a.envia([&] { return a.driver->bematech().Bematech_FI_AbreComprovanteNaoFiscalVinculado(forma, {}, {}); });
        return;
      case Family::Afrac:
        a.naPortaAfrac([&] { return a.driver->afrac().AFRAC_AbrirVinculado(cupom, forma, valor); });
        return;
      case Family::Mecaf:
        a.noCanalMecaf([&] { return a.driver->mecaf().AbreCupomVinculado(); }, QStringLiteral("CN"));
        return;
    }
  });
}

void frmvenUtilitarios::cmdFechaVinculado_Click() {
  if (!perguntaUtil(QStringLiteral("Confirma fechamento do cupom não fiscal vinculado"), QStringLiteral("Vinculado"))) return;
  executa(QStringLiteral(".FechaVinculado"), [&] {
    PonteiroUtil ponteiro(true);
    AcaoUtil a(*this);
    switch (a.familia) {
      case Family::Daruma:
        a.envia([&] { return a.driver->daruma().Daruma_FI_FechaComprovanteNaoFiscalVinculado(); });
        return;
      case Family::Elgin: a.envia([&] { return a.driver->elgin().Elgin_FechaComprovanteNaoFiscalVinculado(); }); return;
      case Family::Bematech:
      case Family::BematechMfd:
        a.envia([&] { return a.driver->bematech().Bematech_FI_FechaComprovanteNaoFiscalVinculado(); });
        return;
      case Family::Afrac: a.naPortaAfrac([&] { return a.driver->afrac().AFRAC_FecharVinculado(); }); return;
      case Family::Mecaf:
        a.noCanalMecaf([&] { return a.driver->mecaf().EncerraCupomNaoFiscal(); }, {}, std::nullopt, 0);
        return;
    }
  });
}

void frmvenUtilitarios::cmdLMF_Data_Click() { leituraMemoria(true); }
void frmvenUtilitarios::cmdLMF_Reducao_Click() { leituraMemoria(false); }

void frmvenUtilitarios::leituraMemoria(bool porData) {
  const QString titulo = QStringLiteral("Vinculado");
  const QString inicio = ui::InputBox(porData ? QStringLiteral("Digite a Data Incial do Período (dd/mm/aa):")
                                              : QStringLiteral("Digite a Redução Incial:"),
                                      titulo);
  const QString fim = ui::InputBox(porData ? QStringLiteral("Digite a Data Final do Período (dd/mm/aa):")
                                           : QStringLiteral("Digite a Redução Final:"),
                                   titulo);
  executa(QStringLiteral(".LeituraMemoriaFiscal"), [&] {
    PonteiroUtil ponteiro(false);
    AcaoUtil a(*this);
    switch (a.familia) {
      case Family::Daruma:
        a.envia([&] {
          auto& d = a.driver->daruma();
          return porData ? d.Daruma_FI_LeituraMemoriaFiscalData(inicio, fim) : d.Daruma_FI_LeituraMemoriaFiscalReducao(inicio, fim);
        });
        return;
      case Family::Elgin: {
        ui::screen().setMousePointer(ui::vbHourglass);
        auto& e = a.driver->elgin();
        const QString c = QStringLiteral("c");
        a.envia([&] {
          return porData ? e.Elgin_LeituraMemoriaFiscalData(inicio, fim, c) : e.Elgin_LeituraMemoriaFiscalReducao(inicio, fim, c);
        });
        return;
      }
      case Family::Bematech:
        a.envia(
            [&] {
              auto& b = a.driver->bematech();
              return porData ? b.Bematech_FI_LeituraMemoriaFiscalData(inicio, fim)
                             : b.Bematech_FI_LeituraMemoriaFiscalReducao(inicio, fim);
            },
            1);
        return;
      case Family::BematechMfd: {
        const QString c = QStringLiteral("C");
        a.envia(
            [&] {
              auto& b = a.driver->bematech();
              return porData ? b.Bematech_FI_LeituraMemoriaFiscalDataMFD(inicio, fim, c)
                             : b.Bematech_FI_LeituraMemoriaFiscalReducaoMFD(inicio, fim, c);
            },
            1);
        return;
      }
      case Family::Afrac: {
        const QString tipo = porData ? QStringLiteral("1") : QStringLiteral("2");
        a.naPortaAfrac([&] { return a.driver->afrac().AFRAC_EmitirLeituraMemoriaFiscal(tipo, inicio, fim); });
        return;
      }
      case Family::Mecaf: {
        ecf::Ecf32m& m = a.driver->mecaf();
        a.noCanalMecaf(
            [&] {
              return porData ? m.LeMemFiscalData(Utilitarios::DataMecaf(inicio), Utilitarios::DataMecaf(fim), 0)
                             : m.LeMemFiscalReducao(inicio, fim, 0);
            },
            QStringLiteral("MF"), 0, 1);
        return;
      }
    }
  });
}

void frmvenUtilitarios::Command2_Click() {
  executa(QStringLiteral(".Sensor"), [&] {
    PonteiroUtil ponteiro(false);
    AcaoUtil a(*this, Family::Bematech);
    QString flag(1, ' ');
    if (!a.envia([&] { return a.driver->bematech().Bematech_FI_VerificaSensorPoucoPapelMFD(flag); })) return;
    bool numero = false;
    const int valor = flag.trimmed().toInt(&numero);
    if (!numero) {
      ui::MsgBox(QStringLiteral("Não foi possível ler o estado do Sensor de Pouco Papel."), ui::Exclamation);
      return;
    }
    ui::MsgBox(valor == 0 ? QStringLiteral("O Sensor de Pouco Papel está DESABILITADO.")
                          : QStringLiteral("O Sensor de Pouco Papel está HABILITADO."),
               ui::Information);
  });
}

void frmvenUtilitarios::Command3_Click() { sensor(true); }
void frmvenUtilitarios::Command4_Click() { sensor(false); }

void frmvenUtilitarios::sensor(bool ligar) {
  if (!perguntaUtil(QStringLiteral("ATENÇÃO: Para que este comando funcione corretamente, não pode haver nenhuma venda "
                               "feita após a última redução Z. Deseja Continuar ?"),
                QStringLiteral("Bematech")))
    return;
  executa(QStringLiteral(".Sensor"), [&] {
    PonteiroUtil ponteiro(false);
    AcaoUtil a(*this, Family::Bematech);
    if (!a.envia([&] { return a.driver->bematech().Bematech_FI_AtivaDesativaSensorPoucoPapelMFD(ligar ? 1 : 0); }))
      return;
    ui::MsgBox(ligar ? QStringLiteral("Sensor de Pouco Papel Ativado") : QStringLiteral("Sensor de Pouco Papel Desativado"),
               ui::Information);
  });
}
