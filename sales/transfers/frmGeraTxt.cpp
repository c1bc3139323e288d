#include "sales/transfers/frmGeraTxt.h"

#include "platform/widgets/KitJanela.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/relatorio/Modal.h"
#include "platform/db/Recordset.h"
#include "platform/net/TransferenciaFtp.h"
#include "platform/settings/Settings.h"
#include "platform/ui/App.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/Dimensiona.h"
#include "platform/zip/Zip.h"
#include "sales/transfers/ExportacaoMercado.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextStream>
#include <QVBoxLayout>

using namespace FuncoesDiv;
namespace Em = ExportacaoMercado;

namespace {

constexpr auto kTituloGeraTxt = "Gerar Arquivos Texto";

}  // namespace

frmGeraTxt::frmGeraTxt(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmGeraTxt"));
  setWindowTitle(QStringLiteral("Gerar Arquivos Texto [frmGeraTxt]"));
  tdbPed_Data_Ini = new CaixaData(this);
  tdbPed_Data_Ini->setObjectName(QStringLiteral("tdbPed_Data_Ini"));
  tdbPed_Data_Fin = new CaixaData(this);
  tdbPed_Data_Fin->setObjectName(QStringLiteral("tdbPed_Data_Fin"));
  optInestra = new QRadioButton(QStringLiteral("Inestra"), this);
  optInestra->setObjectName(QStringLiteral("optInestra"));
  optCloseUp = new QRadioButton(QStringLiteral("Close-Up"), this);
  optCloseUp->setObjectName(QStringLiteral("optCloseUp"));
  optInestra->setChecked(true);
  tdbCaminho = new QLineEdit(this);
  tdbCaminho->setObjectName(QStringLiteral("tdbCaminho"));
  widgets::CaixaCaminho(tdbCaminho);
  cmdCaminho = new QPushButton(QStringLiteral("..."), this);
  cmdCaminho->setObjectName(QStringLiteral("cmdCaminho"));
  cmdGerar = new QPushButton(QStringLiteral("&Gerar"), this);
  cmdGerar->setObjectName(QStringLiteral("cmdGerar"));
  cmdFechar = new QPushButton(QStringLiteral("&Fechar"), this);
  cmdFechar->setObjectName(QStringLiteral("cmdFechar"));
  MyInet = new net::TransferenciaFtp(this);
  MyInet->setObjectName(QStringLiteral("MyInet"));

  auto* corpo = new QVBoxLayout(this);
  auto* periodo = new QGroupBox(QStringLiteral(" Período p/ Geração "), this);
  periodo->setObjectName(QStringLiteral("fraPeriodo"));
  auto* fp = new QFormLayout(periodo);
  fp->addRow(QStringLiteral("Data Inicial :"), tdbPed_Data_Ini);
  fp->addRow(QStringLiteral("Data Final :"), tdbPed_Data_Fin);
  corpo->addWidget(periodo);
  auto* layout = new QGroupBox(QStringLiteral(" Layout p/ Geração "), this);
  layout->setObjectName(QStringLiteral("fraLayout"));
  auto* fl = new QHBoxLayout(layout);
  fl->addWidget(optInestra);
  fl->addWidget(optCloseUp);
  corpo->addWidget(layout);
  auto* caminho = new QGroupBox(QStringLiteral(" Caminho p/ Geração "), this);
  caminho->setObjectName(QStringLiteral("fraCaminho"));
  auto* fc = new QHBoxLayout(caminho);
  fc->addWidget(tdbCaminho, 1);
  fc->addWidget(cmdCaminho);
  corpo->addWidget(caminho);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  botoes->addWidget(cmdGerar);
  botoes->addWidget(cmdFechar);
  corpo->addLayout(botoes);

  connect(cmdGerar, &QPushButton::clicked, this, &frmGeraTxt::cmdGerar_Click);
  connect(cmdFechar, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdCaminho, &QPushButton::clicked, this, &frmGeraTxt::cmdCaminho_Click);
  for (QRadioButton* o : {optInestra, optCloseUp})
    connect(o, &QRadioButton::clicked, this, [this] { tdbCaminho->setText(CaminhoPadrao()); });
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

  dataExportacao_ = ui::clock().today();
  db::Recordset rs;
  strSql = QStringLiteral("select emp_fantasia from") + NomeTabela("empresa");
  if (abretabela(rs, strSql, cnnBanco, 1, {}) && !rs.Eof()) empresa_ = RetiraEspacos(NuloTexto(rs.value("emp_fantasia")));
  tdbCaminho->setText(CaminhoPadrao());
}

QString frmGeraTxt::CaminhoPadrao() const {
  const Em::Layout l = optInestra->isChecked() ? Em::Layout::Inestra : Em::Layout::CloseUp;
  return QDir::cleanPath(ui::App::Path() + QStringLiteral("/..")) + QLatin1Char('/') +
         Em::NomeArquivo(l, dataExportacao_, empresa_, QStringLiteral(".txt"));
}

bool frmGeraTxt::eventFilter(QObject* o, QEvent* e) {
  if (qobject_cast<QWidget*>(o) && o != cmdGerar && o != cmdFechar && o != cmdCaminho && widgets::EnterAvanca(this, e))
    return true;
  return QDialog::eventFilter(o, e);
}

void frmGeraTxt::mensagem(const QString& texto, int estilo) {
  ui::MsgBox(texto, estilo, QString::fromUtf8(kTituloGeraTxt));
}

void frmGeraTxt::cmdCaminho_Click() {
  relatorio::PedidoArquivo p;
  p.salvar = true;
  p.titulo = QString::fromUtf8(kTituloGeraTxt);
  p.pasta = ui::App::Path();
  p.nome = QFileInfo(tdbCaminho->text()).fileName();
  const QString escolhido = relatorio::EscolheArquivo(p);
  if (!escolhido.isEmpty()) tdbCaminho->setText(escolhido.toUpper());
}

bool frmGeraTxt::enderecoFtp(QString& url, QString& usuario, QString& senha, QString& erro) const {
  const QString app = QStringLiteral("Vesk"), secao = QStringLiteral("MercadoFtp");
  url = settings::GetSetting(app, secao, QStringLiteral("Endereco"));
  if (!url.trimmed().isEmpty()) {
    usuario = settings::GetSetting(app, secao, QStringLiteral("Usuario"));
    senha = settings::Unprotect(settings::GetSetting(app, secao, QStringLiteral("Senha")));
    return true;
  }
  QFile f(ui::App::Path() + QStringLiteral("/CONNECT.DAT"));
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
    erro = QStringLiteral("O endereço FTP não está configurado e o arquivo CONNECT.DAT não foi encontrado.");
    return false;
  }
  QTextStream t(&f);
  url = t.readLine().trimmed();
  usuario = t.readLine().trimmed();
  senha = t.readLine().trimmed();
  if (url.isEmpty()) {
    erro = QStringLiteral("O arquivo CONNECT.DAT não traz o endereço FTP.");
    return false;
  }
  return true;
}

bool frmGeraTxt::envia(const QString& arquivo, const QString& remoto, QString& erro) {
  QString url, usuario, senha;
  if (!enderecoFtp(url, usuario, senha, erro)) return false;
  MyInet->setURL(url);
  MyInet->setUserName(usuario);
  MyInet->setPassword(senha);
  QEventLoop espera;
  connect(MyInet, &net::TransferenciaFtp::terminou, &espera, &QEventLoop::quit);
  // The window keeps answering while a command runs; the end of an earlier command may still
  // be on its way, so the command's own end is what is waited for.
  const auto executa = [&](const QString& comando) {
    MyInet->Execute(comando);
    while (MyInet->StillExecuting()) espera.exec();
    return MyInet->ErroAtual();
  };
  erro = executa(QStringLiteral("put ") + arquivo + QStringLiteral(" ") + remoto);
  executa(QStringLiteral("quit"));
  return erro.isEmpty();
}

void frmGeraTxt::cmdGerar_Click() {
  const auto ini = tdbPed_Data_Ini->data(), fin = tdbPed_Data_Fin->data();
  if (!ini || !fin) {
    mensagem(QStringLiteral("Informe o período para a geração."), ui::Information);
    tdbPed_Data_Ini->setFocus();
    return;
  }
  if (*ini > *fin) {
    mensagem(QStringLiteral("A Data Inicial não pode ser maior do que a Data Final."), ui::Information);
    tdbPed_Data_Ini->setFocus();
    return;
  }
  const QString texto = tdbCaminho->text().trimmed();
  if (texto.isEmpty()) {
    mensagem(QStringLiteral("Informe o caminho para a geração do arquivo texto."), ui::Information);
    tdbCaminho->setFocus();
    return;
  }
  const Em::Layout l = optInestra->isChecked() ? Em::Layout::Inestra : Em::Layout::CloseUp;
  const QFileInfo info(texto);
  const QString arquivoZip = info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral(".zip"));
  const QString remoto = Em::NomeArquivo(l, dataExportacao_, empresa_, QStringLiteral(".zip"));
  QString erro;
  ui::screen().setMousePointer(ui::vbHourglass);
  try {
    MensagemStatus(QStringLiteral("Lendo as vendas do período..."));
    const QList<Em::Linha> linhas = Em::LeLinhas(cnnBanco, l, *ini, *fin);
    MensagemStatus(QStringLiteral("Gravando o arquivo texto..."));
    Em::GravaArquivo(texto, l, linhas);
    MensagemStatus(QStringLiteral("Compactando o arquivo..."));
    if (zip::Compacta(arquivoZip, {texto}, erro)) {
      MensagemStatus(QStringLiteral("Enviando o arquivo por FTP..."));
      envia(arquivoZip, remoto, erro);
    }
  } catch (const vb::Error& e) {
    erro = e.description();
  }
  MensagemStatus(QString());
  ui::screen().setMousePointer(ui::vbDefault);
  if (!erro.isEmpty()) {
    mensagem(QStringLiteral("Ocorreram erros na geração do arquivo.\n") + erro, ui::Exclamation);
    return;
  }
  mensagem(QStringLiteral("Geração de arquivo concluída com sucesso."), ui::Information);
}
