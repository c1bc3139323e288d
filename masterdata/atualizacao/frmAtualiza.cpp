#include "masterdata/atualizacao/frmAtualiza.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/regras/clsFSO.h"
#include "common/Conexao.h"
#include "common/shell/Formularios.h"
#include "common/shell/Instalacao.h"
#include "common/shell/ProtocoloBotoes.h"
#include "common/shell/frmMenu.h"
#include "masterdata/atualizacao/CargaAtualizacao.h"
#include "platform/net/TransferenciaFtp.h"
#include "platform/ui/App.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Convert.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextStream>

using FuncoesDiv::MensagemStatus;

namespace {

const QString kTituloAtualiza = QStringLiteral("Atualiza Preços (ABCFArma)");
const QString kTituloConveniadas = QStringLiteral("Conveniadas");

QString comoDataVersao(const QString& v) { return v.mid(6, 2) + "/" + v.mid(4, 2) + "/" + v.left(4); }

// The status bar while a file loads: its text and the progress bar, from empty for each file
// (its reading the first quarter, its lines the rest), the windows served meanwhile.
void progressoCargaAtualiza(const QString& arquivo, Atualizacao::EtapaCarga etapa, qint64 feito, qint64 total) {
  const double parte = total > 0 ? double(feito) / double(total) : 1.0;
  if (etapa == Atualizacao::EtapaCarga::Leitura) {
    MensagemStatus(QStringLiteral("Carregando o arquivo %1: lendo (%2%)").arg(arquivo).arg(qRound(100 * parte)));
    FuncoesDiv::ProgressoAvanca(25 * parte);
    return;
  }
  MensagemStatus(QStringLiteral("Carregando o arquivo %1: %2 linhas").arg(arquivo).arg(feito));
  FuncoesDiv::ProgressoAvanca(25 + 75 * parte);
}

}  // namespace

namespace Atualizacao {

DefinicaoAtualizacao Conveniadas() {
  DefinicaoAtualizacao d;
  d.janela = QStringLiteral("frmAtualizaEmpConveniadas");
  d.titulo = QStringLiteral("Atualização Empresas Conveniadas");
  d.conjunto = QStringLiteral("conveniadas");
  d.codigo = QStringLiteral("31");
  d.arquivos = {QStringLiteral("conveniadas.csv")};
  d.carga = [](const QString& pasta) {
    CarregaConveniadas(cnnBanco, pasta, &progressoCargaAtualiza);
    MarcaLogAtualizacao(cnnBanco, QStringLiteral("atualizou_conveniadas"), ui::clock().today());
  };
  return d;
}

DefinicaoAtualizacao Produtos() {
  DefinicaoAtualizacao d;
  d.janela = QStringLiteral("frmAtualizaProdutos");
  d.titulo = QStringLiteral("Atualização Produtos");
  d.conjunto = QStringLiteral("produtos");
  d.codigo = QStringLiteral("32");
  d.arquivos = {QStringLiteral("produtos.csv"), QStringLiteral("produtos_detalhe.csv"), QStringLiteral("precos.csv")};
  d.carga = [](const QString& pasta) { CarregaProdutos(cnnBanco, pasta, &progressoCargaAtualiza); };
  return d;
}

DefinicaoAtualizacao Regras() {
  DefinicaoAtualizacao d;
  d.janela = QStringLiteral("frmAtualizaRegras");
  d.titulo = QStringLiteral("Atualização Regras");
  d.conjunto = QStringLiteral("regras");
  d.codigo = QStringLiteral("32");  // the products' version row: the rules have none of their own
  d.arquivos = {QStringLiteral("regras.csv")};
  d.regras = true;
  d.carga = [](const QString& pasta) {
    CarregaRegras(cnnBanco, pasta, &progressoCargaAtualiza);
    MarcaLogAtualizacao(cnnBanco, QStringLiteral("atualizou_regras"), ui::clock().today());
  };
  return d;
}

net::SegurancaFtp SegurancaConfigurada(QString& erro) {
  const QString secao = QStringLiteral("Atualizacao");
  net::SegurancaFtp s;
  const QString tls = Instalacao::Valor(secao, QStringLiteral("TLS")).toLower();
  if (tls.isEmpty() || tls == QLatin1String("quando-oferecido"))
    s.tls = net::SegurancaFtp::Tls::QuandoOferecido;
  else if (tls == QLatin1String("exigido"))
    s.tls = net::SegurancaFtp::Tls::Exigido;
  else if (tls == QLatin1String("nao") || tls == QStringLiteral("não"))
    s.tls = net::SegurancaFtp::Tls::Nenhum;
  else
    erro = QStringLiteral("O valor \"%1\" de TLS na seção [Atualizacao] de instalacao.ini não é válido "
                          "(use quando-oferecido, exigido ou nao).")
               .arg(tls);
  const QString certificado = Instalacao::Valor(secao, QStringLiteral("Certificado"));
  if (!certificado.isEmpty())
    s.certificado = QDir(QFileInfo(Conexao::ArquivoInstalacao()).absolutePath()).absoluteFilePath(certificado);
  s.impressaoDigital = Instalacao::Valor(secao, QStringLiteral("ImpressaoDigital"));
  if (!s.impressaoDigital.isEmpty() && net::NormalizaImpressaoDigital(s.impressaoDigital).isEmpty())
    erro = QStringLiteral("A ImpressaoDigital da seção [Atualizacao] de instalacao.ini não é uma impressão digital "
                          "SHA-256 (64 dígitos hexadecimais).");
  if (erro.isEmpty() && s.tls == net::SegurancaFtp::Tls::Nenhum && s.exigeTls())
    erro = QStringLiteral("A seção [Atualizacao] de instalacao.ini pede TLS=nao e também um certificado confiável.");
  return s;
}

void RegistraFormularios() {
  Formularios::Registra(QStringLiteral("frmAtualizaEmpConveniadas"),
                        []() -> QWidget* { return new frmAtualiza(Conveniadas()); });
  Formularios::Registra(QStringLiteral("frmAtualizaProdutos"), []() -> QWidget* { return new frmAtualiza(Produtos()); });
  Formularios::Registra(QStringLiteral("frmAtualizaRegras"), []() -> QWidget* { return new frmAtualiza(Regras()); });
}

}  // namespace Atualizacao

frmAtualiza::frmAtualiza(Atualizacao::DefinicaoAtualizacao definicao, QWidget* parent)
    : QWidget(parent), d_(std::move(definicao)) {
  setObjectName(d_.janela);
  setWindowTitle(d_.titulo);
  setAttribute(Qt::WA_DeleteOnClose);
  auto* g = new QGridLayout(this);
  Label1 = new QLabel(QStringLiteral("Última Atualização: "), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  lblUltAtualiza = new QLabel(this);
  lblUltAtualiza->setObjectName(QStringLiteral("lblUltAtualiza"));
  lblMensagem = new QLabel(QStringLiteral("Atualizando, aguarde ..."), this);
  lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
  lblMensagem->setVisible(false);
  cmdVerArqPr = new QPushButton(QStringLiteral("Verificar Nova Atualização"), this);
  cmdVerArqPr->setObjectName(QStringLiteral("cmdVerArqPr"));
  cmdAtuTabPre = new QPushButton(QStringLiteral("Atualizar"), this);
  cmdAtuTabPre->setObjectName(QStringLiteral("cmdAtuTabPre"));
  cmdAtuTabPre->setEnabled(false);
  g->addWidget(Label1, 0, 0);
  g->addWidget(lblUltAtualiza, 0, 1);
  g->addWidget(lblMensagem, 1, 0, 1, 2);
  g->addWidget(cmdVerArqPr, 2, 0);
  g->addWidget(cmdAtuTabPre, 2, 1);
  connect(cmdVerArqPr, &QPushButton::clicked, this, [this] { cmdVerArqPr_Click(); });
  connect(cmdAtuTabPre, &QPushButton::clicked, this, [this] { cmdAtuTabPre_Click(); });

  myInet = new net::TransferenciaFtp(this);
  myInet->setObjectName(QStringLiteral("myInet"));
  myInet->setURL(QStringLiteral("ftp://"));
  fso_ = new clsFSO(this);

  Formularios::MantemDeTopo(this);  // a window of its own, not an MDI child
  ProtocoloBotoes::Participa(this);
  versaoArmazenada_ = FuncoesDiv::LeParametro(9, d_.codigo, false, QString());
  lblUltAtualiza->setText(comoDataVersao(versaoArmazenada_));
  MensagemStatus(QString());
}

frmAtualiza::~frmAtualiza() = default;

QString frmAtualiza::CaminhoCurto(const QString& pasta) const {
  return pasta.endsWith(QLatin1Char('/')) && pasta.size() > 1 ? pasta.chopped(1) : pasta;
}

QString frmAtualiza::arquivoVersao() const {
  return CaminhoCurto(ui::App::Path()) + QLatin1Char('/') + d_.conjunto + QStringLiteral(".version");
}

void frmAtualiza::rodaSozinho(const std::function<void()>& rotina) {
  if (ocupado_) return;
  ocupado_ = true;
  cancelado_ = false;
  rotina();
  ocupado_ = false;
  cancelado_ = false;
  if (fecharAoTerminar_) {
    fecharAoTerminar_ = false;
    Formularios::FechaAoTerminar(this, false);
    close();
  }
}

void frmAtualiza::cmdVerArqPr_Click() {
  rodaSozinho([this] {
    LeArquivoConexao();
    VerificaVersao();
  });
}

void frmAtualiza::cmdAtuTabPre_Click() {
  rodaSozinho([this] { AtualizaTabelas(); });
}

void frmAtualiza::closeEvent(QCloseEvent* e) {
  if (!ocupado_) {
    QWidget::closeEvent(e);
    return;
  }
  // Closing now would destroy the window under the routine that waits for the server.
  e->ignore();
  if (fecharAoTerminar_ || perguntando_) return;
  if (!transferindo_) {
    fecharAoTerminar_ = true;  // the load runs to its commit or its rollback first
    Formularios::FechaAoTerminar(this);
    return;
  }
  perguntando_ = true;
  const int resposta =
      ui::MsgBox(QStringLiteral("Há uma transferência do servidor em andamento. Deseja cancelá-la e fechar a janela?"),
                 ui::Question | ui::YesNo, kTituloAtualiza);
  perguntando_ = false;
  if (resposta != ui::Yes) return;
  fecharAoTerminar_ = true;
  Formularios::FechaAoTerminar(this);
  cancelado_ = true;
  if (transferindo_) myInet->Cancel();
}

bool frmAtualiza::transferenciaCancelada() {
  if (!cancelado_) return false;
  ui::screen().setMousePointer(ui::vbDefault);
  MensagemStatus(QString());
  lblMensagem->setVisible(false);
  // The program's end asked for the cancel: it ends without another question.
  if (frmMenu* m = frmMenu::instancia(); m && m->encerrando()) return true;
  ui::MsgBox(QStringLiteral("Transferência cancelada: nada foi alterado."), ui::Information, kTituloAtualiza);
  return true;
}

bool frmAtualiza::LeArquivoConexao() {
  ui::screen().setMousePointer(ui::vbHourglass);
  MensagemStatus(QStringLiteral("Lendo dados do arquivo CONNECT.DAT. Aguarde... "));
  QFile f(CaminhoCurto(ui::App::Path()) + QStringLiteral("/CONNECT.DAT"));
  QStringList linhas;
  QString erro;
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
    erro = f.errorString();
  } else {
    QTextStream in(&f);
    while (linhas.size() < 3 && !in.atEnd()) linhas << in.readLine();
    if (linhas.size() < 3) erro = QStringLiteral("O arquivo tem menos de três linhas.");
  }
  bool lido = false;
  if (!erro.isEmpty()) {
    ui::screen().setMousePointer(ui::vbDefault);
    MensagemStatus(QString());
    ui::MsgBox(QStringLiteral("Erro ao ler o arquivo CONNECT.DAT") + QChar(10) + erro, ui::Critical, kTituloAtualiza);
    return false;
  }
  if (linhas[0].trimmed().isEmpty() || linhas[1].trimmed().isEmpty() || linhas[2].trimmed().isEmpty()) {
    ui::MsgBox(QStringLiteral("Não foi possível carregar todas as informações do arquivo CONNECT.DAT."), ui::Information,
               kTituloAtualiza);
  } else {
    myInet->setURL(linhas[0]);
    myInet->setUserName(linhas[1]);
    myInet->setPassword(linhas[2]);
    lido = true;
  }
  ui::screen().setMousePointer(ui::vbDefault);
  MensagemStatus(QString());
  return lido;
}

void frmAtualiza::ExecutaComandoFTP(const QString& comando) {
  if (myInet->StillExecuting()) myInet->Cancel();
  // After a cancel only the closing command still runs.
  if (cancelado_ && !comando.startsWith(QLatin1String("quit"))) return;
  QString configuracao;
  myInet->setSeguranca(Atualizacao::SegurancaConfigurada(configuracao));
  if (!configuracao.isEmpty()) {
    erroFtp_ = configuracao;
    return;
  }
  QEventLoop espera;
  connect(myInet, &net::TransferenciaFtp::terminou, &espera, &QEventLoop::quit);
  myInet->Execute(comando);
  transferindo_ = true;
  ui::screen().setMousePointer(ui::vbHourglass);
  // The client ends every command itself (success, failure or its own time-out). Once the
  // application is quitting an event loop returns at once: the command is cancelled then, or
  // the wait would spin until the server answers.
  while (myInet->StillExecuting()) {
    if (espera.exec() < 0 || QCoreApplication::closingDown()) {
      cancelado_ = true;
      myInet->Cancel();
    }
  }
  transferindo_ = false;
  ui::screen().setMousePointer(ui::vbDefault);
  const QString erro = myInet->ErroAtual();
  if (!erro.isEmpty() && !cancelado_) {
    erroFtp_ = erro;
    if (myInet->FalhaCertificado())
      erroFtp_ += QStringLiteral(" Para confiar no certificado deste servidor, informe em instalacao.ini, seção "
                                 "[Atualizacao], o arquivo do certificado (Certificado=) ou a sua impressão digital "
                                 "SHA-256 (ImpressaoDigital=); TLS=nao transfere sem criptografia.");
  }
}

void frmAtualiza::VerificaVersao() {
  ui::screen().setMousePointer(ui::vbHourglass);
  MensagemStatus(QStringLiteral("Conectando-se ao host e verificando última versão. Aguarde... "));
  const QString arquivo = arquivoVersao();
  if (QFile::exists(arquivo)) QFile::remove(arquivo);
  erroFtp_.clear();
  ExecutaComandoFTP(QStringLiteral("cd atualiza"));
  ExecutaComandoFTP(QStringLiteral("get ") + d_.conjunto + QStringLiteral(".version ") + arquivo);
  ExecutaComandoFTP(QStringLiteral("quit"));
  if (transferenciaCancelada()) {
    QFile::remove(arquivo);
    return;
  }
  auto falha = [&](const QString& erro) {
    ui::screen().setMousePointer(ui::vbDefault);
    MensagemStatus(QString());
    ui::MsgBox(QStringLiteral("Erro ao conectar-se ao host informado. ") + erro, ui::Exclamation, kTituloAtualiza);
  };
  if (!QFile::exists(arquivo)) return falha(erroFtp_);
  qint64 disponivel = 0, armazenada = 0;
  try {
    QFile f(arquivo);
    QString primeira;
    if (f.open(QIODevice::ReadOnly | QIODevice::Text)) primeira = QTextStream(&f).readLine();
    disponivel = vb::CLng(primeira.trimmed());
    armazenada = vb::CLng(versaoArmazenada_);
  } catch (const vb::Error& e) {
    return falha(e.description());
  }
  versaoDisponivel_ = disponivel;
  ui::screen().setMousePointer(ui::vbDefault);
  MensagemStatus(QString());
  const QString textoDisponivel = comoDataVersao(QString::number(disponivel));
  if (armazenada > disponivel) {
    if (!d_.regras) {
      ui::MsgBox(QStringLiteral("Não há nova versão disponível!"), ui::Information, kTituloAtualiza);
      QFile::remove(arquivo);
      return;
    }
  } else {
    const QString inicio = armazenada < disponivel ? QStringLiteral("Existe uma nova versão disponível!")
                                                   : QStringLiteral("A versão disponível é a mesma versão que está no sistema!");
    ui::MsgBox(inicio + QChar(10) + QStringLiteral("Sua Versão: << ") + comoDataVersao(versaoArmazenada_) +
                   QStringLiteral(" >>") + QChar(10) + QStringLiteral("Versão Disponível: << ") + textoDisponivel +
                   QStringLiteral(" >>"),
               ui::Information, kTituloAtualiza);
  }
  cmdAtuTabPre->setEnabled(true);
  cmdAtuTabPre->setFocus();
}

void frmAtualiza::falhaAtualizacao(const QString& descricao) {
  // The failure told is the one that stopped the update, not a rollback's after it.
  try {
    while (cnnBanco.transactionLevel() > 0) cnnBanco.RollbackTrans();
  } catch (const std::exception&) {
  }
  FuncoesDiv::Progresso(101);
  ui::screen().setMousePointer(ui::vbDefault);
  MensagemStatus(QString());
  lblMensagem->setVisible(false);
  ui::MsgBox(QStringLiteral("Erro ao tentar atualizar a tabela de preços.  0->") + descricao, ui::Exclamation,
             kTituloAtualiza);
  cmdAtuTabPre->setEnabled(false);
}

// A load cancelled by its Cancelar: undone, said on the status bar; the files stay in hand
// and the window can update again.
void frmAtualiza::cancelaAtualizacao() {
  try {
    while (cnnBanco.transactionLevel() > 0) cnnBanco.RollbackTrans();
  } catch (const std::exception&) {
  }
  FuncoesDiv::Progresso(101);
  ui::screen().setMousePointer(ui::vbDefault);
  lblMensagem->setVisible(false);
}

bool frmAtualiza::AtualizaTabelas() {
  if (ui::MsgBox(QStringLiteral("Iniciar processo de atualização?"), ui::Question | ui::YesNo, kTituloConveniadas) !=
      ui::Yes)
    return false;
  ui::screen().setMousePointer(ui::vbHourglass);
  if (d_.regras) lblMensagem->setVisible(true);
  pastaTemp_ = CaminhoCurto(ui::App::Path()) + QStringLiteral("/TEMP");
  if ((fso_->Folder_Exist(pastaTemp_) && !fso_->DelTree32(pastaTemp_)) || !fso_->Create_Dir_Struct(pastaTemp_)) {
    ui::screen().setMousePointer(ui::vbDefault);
    MensagemStatus(QString());
    ui::MsgBox(QStringLiteral("Não foi possível criar o diretório temporário. Atualização abortada."), ui::Information,
               kTituloAtualiza);
    ui::MsgBox(QStringLiteral("Erro ao tentar atualizar a tabela de preços.  0->") +
                   QStringLiteral("Não foi possível criar o diretório ") + pastaTemp_,
               ui::Exclamation, kTituloAtualiza);
    cmdAtuTabPre->setEnabled(false);
    return false;
  }
  lblMensagem->setVisible(true);
  // The transfers run before the transaction: nothing is locked while the files come.
  erroFtp_.clear();
  MensagemStatus(QStringLiteral("Conectando-se ao host. Aguarde... "));
  ExecutaComandoFTP(QStringLiteral("cd atualiza"));
  for (const QString& arquivo : d_.arquivos) {
    MensagemStatus(QStringLiteral("Transferindo o arquivo ") + arquivo + QStringLiteral(", Aguarde... "));
    const QString local = pastaTemp_ + QLatin1Char('/') + arquivo;
    ExecutaComandoFTP(QStringLiteral("get ") + arquivo + QLatin1Char(' ') + local);
    if (cancelado_) {
      ExecutaComandoFTP(QStringLiteral("quit"));
      transferenciaCancelada();
      return false;
    }
    QString falta;
    if (!QFile::exists(local))
      falta = QStringLiteral("O arquivo ") + arquivo + QStringLiteral(" não foi recebido do servidor. ") + erroFtp_;
    else if (QFileInfo(local).size() == 0 && myInet->TamanhoInformado() != 0)
      // An empty file empties its register: only when the server said it is empty.
      falta = QStringLiteral("O arquivo ") + arquivo +
              QStringLiteral(" veio vazio e o servidor não informou que ele está vazio.");
    if (!falta.isEmpty()) {
      ExecutaComandoFTP(QStringLiteral("quit"));
      falhaAtualizacao(falta);
      return false;
    }
  }
  MensagemStatus(QStringLiteral("Desconectando-se do host. Aguarde... "));
  ExecutaComandoFTP(QStringLiteral("quit"));
  if (transferenciaCancelada()) return false;
  try {
    // Modal to the window with its Cancelar: a cancelled load is undone whole.
    FuncoesDiv::TrabalhoLongo trabalho(this);
    cnnBanco.BeginTrans();
    // Another station updating the same register is waited for (and the wait told) before
    // anything is written: its rows are replaced, never doubled.
    Atualizacao::TravaAtualizacao(cnnBanco, d_.conjunto);
    MensagemStatus(QStringLiteral("Atualizando versão. Aguarde... "));
    const QString versao = QString::number(versaoDisponivel_);
    const QString parametros = FuncoesDiv::NomeTabela(QStringLiteral("parametros"));
    // Every station's row takes the file's version; the rule window shares the products' row
    // and sets it to the rule file's version, older or newer.
    cnnBanco.Execute("update" + parametros + "set par_descricao = ? where par_tabela = 9 and par_posicao = ?",
                     {versao, d_.codigo});
    QFile::remove(arquivoVersao());
    ui::screen().setMousePointer(ui::vbDefault);
    MensagemStatus(QString());
    d_.carga(pastaTemp_);
    cnnBanco.CommitTrans();
  } catch (const vb::Error& e) {
    if (e.number() == vb::ErrCancelado) {
      cancelaAtualizacao();
      FuncoesDiv::Cancelado(e);
      return false;
    }
    falhaAtualizacao(Atualizacao::TextoFalhaCarga(e.description(), e.detail()));
    return false;
  } catch (const std::exception& e) {
    falhaAtualizacao(QString::fromUtf8(e.what()));
    return false;
  }
  FuncoesDiv::Progresso(101);
  ui::screen().setMousePointer(ui::vbDefault);
  MensagemStatus(QString());
  ui::MsgBox(QStringLiteral("Atualização concluída!"), ui::Information, kTituloConveniadas);
  lblMensagem->setVisible(false);
  return true;
}
