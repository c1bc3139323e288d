#include "fiscal/frmGeracaoArquivoCAT.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/shell/Janelas.h"
#include "fiscal/GeracaoNfp.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/ui/Messages.h"
#include "platform/widgets/CaixaData.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

using namespace FuncoesDiv;

frmGeracaoArquivoCAT::frmGeracaoArquivoCAT(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmGeracaoArquivoCAT"));
  setWindowTitle(QStringLiteral("Geração do Arquivo Nota Fiscal Paulista"));
  auto* layout = new QVBoxLayout(this);
  auto* campos = new QFormLayout;
  txtDataGeracao = new CaixaData(this);
  txtDataGeracao->setObjectName(QStringLiteral("txtDataGeracao"));
  txtReducao = new QLineEdit(this);
  txtReducao->setObjectName(QStringLiteral("txtReducao"));
  cmbECF = new QComboBox(this);
  cmbECF->setObjectName(QStringLiteral("cmbECF"));
  cmbECF->setEditable(true);
  campos->addRow(QStringLiteral("Data do Movimento"), txtDataGeracao);
  campos->addRow(QStringLiteral("Número Redução Z"), txtReducao);
  campos->addRow(QStringLiteral("Número ECF"), cmbECF);
  layout->addLayout(campos);
  listLog = new QListWidget(this);
  listLog->setObjectName(QStringLiteral("listLog"));
  layout->addWidget(listLog);
  auto* botoes = new QHBoxLayout;
  cmdGerar = new QPushButton(QStringLiteral("&Gerar Arquivo"), this);
  cmdGerar->setObjectName(QStringLiteral("cmdGerar"));
  cmdSair = new QPushButton(QStringLiteral("&Sair"), this);
  cmdSair->setObjectName(QStringLiteral("cmdSair"));
  botoes->addStretch();
  botoes->addWidget(cmdGerar);
  botoes->addWidget(cmdSair);
  layout->addLayout(botoes);
  connect(cmdGerar, &QPushButton::clicked, this, &frmGeracaoArquivoCAT::cmdGerar_Click);
  connect(cmdSair, &QPushButton::clicked, this, &frmGeracaoArquivoCAT::cmdSair_Click);
  for (QWidget* w : {static_cast<QWidget*>(txtDataGeracao), static_cast<QWidget*>(txtReducao), static_cast<QWidget*>(cmbECF)})
    w->installEventFilter(this);
  Janelas::AjustaTela(this);
}

frmGeracaoArquivoCAT::~frmGeracaoArquivoCAT() { descarrega(); }

void frmGeracaoArquivoCAT::descarrega() {
  if (descarregado_) return;
  descarregado_ = true;
  numEcf.clear();
  numReducao = 0;
  Janelas::RetiraJanela(this);
  if (objFormAtivo == this) objFormAtivo = nullptr;
}

bool frmGeracaoArquivoCAT::event(QEvent* e) {
  const bool r = QWidget::event(e);
  // The main window tells its MDI child of an activation inside it as WindowActivate; a
  // window of its own hears ActivationChange as well (a second load changes nothing).
  if (!executando_ && (e->type() == QEvent::WindowActivate || (e->type() == QEvent::ActivationChange && isActiveWindow())))
    Ativa();
  return r;
}

void frmGeracaoArquivoCAT::closeEvent(QCloseEvent* e) {
  if (executando_) {  // the run's file is open
    e->ignore();
    return;
  }
  descarrega();
  QWidget::closeEvent(e);
}

bool frmGeracaoArquivoCAT::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      if (o == txtDataGeracao) txtReducao->setFocus();
      else if (o == txtReducao) cmbECF->setFocus();
      else if (o == cmbECF) cmdGerar->setFocus();
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

void frmGeracaoArquivoCAT::Ativa() {
  objFormAtivo = this;
  db::Recordset rs;
  if (!abretabela(rs, " select distinct rz_ecf from " + NomeTabela(QStringLiteral("nfp_e12")), cnnBanco, 1)) return;
  // An editable combo makes its first item current when it is added: a list with no printer
  // chosen keeps none chosen, and what the clerk typed.
  const bool nenhuma = cmbECF->currentIndex() < 0;
  const QString digitada = cmbECF->currentText();
  for (; !rs.Eof(); rs.MoveNext()) {
    const QString ecf = NuloTexto(rs.value(0));
    if (cmbECF->findText(ecf, Qt::MatchExactly) < 0) cmbECF->addItem(ecf);
  }
  const int i = numEcf.isEmpty() ? -1 : cmbECF->findText(numEcf, Qt::MatchExactly);
  if (i >= 0) {
    cmbECF->setCurrentIndex(i);
  } else if (nenhuma) {
    cmbECF->setCurrentIndex(-1);
    cmbECF->setEditText(digitada);
  }
  txtReducao->setText(QString::number(numReducao));
  txtDataGeracao->setFocus();
}

bool frmGeracaoArquivoCAT::ConsisteGeracao() {
  const QString titulo = QStringLiteral("Geração NFP");
  bool ok = true;
  auto falha = [&](const QString& texto, QWidget* campo) {
    ui::MsgBox(texto, ui::OKOnly | ui::Critical, titulo);
    campo->setFocus();
    ok = false;
  };
  if (txtDataGeracao->vazia()) falha(QStringLiteral("Preencha o campo Data do Movimento."), txtDataGeracao);
  else if (!txtDataGeracao->data()) falha(QStringLiteral("A Data do Movimento não é uma data válida."), txtDataGeracao);
  bool numero = false;
  const QString reducao = txtReducao->text().trimmed();
  reducao.toLongLong(&numero);
  if (reducao.isEmpty()) falha(QStringLiteral("Preencha o campo Número Redução Z."), txtReducao);
  else if (!numero || reducao.toLongLong() < 0)
    falha(QStringLiteral("O campo Número Redução Z deve ser um número."), txtReducao);
  if (cmbECF->currentText().trimmed().isEmpty()) falha(QStringLiteral("Escolha uma ECF."), cmbECF);
  return ok;
}

void frmGeracaoArquivoCAT::lista(const QString& linha) {
  listLog->addItem(linha);
  listLog->setCurrentRow(listLog->count() - 1);
  listLog->scrollToBottom();
  // The run's events go as its work lets them (its Cancelar raises here).
  if (TrabalhoLongo::Ativo()) {
    TrabalhoLongo::Vez(true);
  } else {
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
}

void frmGeracaoArquivoCAT::GeraArquivoNFP() {
  listLog->clear();
  ArquivoNfp::PedidoNfp p;
  p.ecf = cmbECF->currentText().trimmed();
  p.data = *txtDataGeracao->data();
  p.reducao = txtReducao->text().trimmed().toLongLong();
  ArquivoNfp::GeraArquivoNFP(p, [this](const QString& l) { lista(l); });
}

void frmGeracaoArquivoCAT::cmdGerar_Click() {
  if (executando_ || !ConsisteGeracao()) return;
  executando_ = true;
  cmdGerar->setEnabled(false);
  cmdSair->setEnabled(false);
  const auto libera = [this] {
    executando_ = false;
    cmdGerar->setEnabled(true);
    cmdSair->setEnabled(true);
  };
  try {
    // Modal to the window with its Cancelar: a cancelled run leaves no file under the
    // official name (it is written under a temporary one, removed on the way out).
    TrabalhoLongo trabalho(this);
    GeraArquivoNFP();
    if (TrabalhoLongo::Cancelado()) throw vb::Error(vb::ErrCancelado, db::Connection::textoCancelado());
  } catch (const std::exception& e) {
    libera();
    if (!Cancelado(e)) throw;
    lista(db::Connection::textoCancelado());
    return;
  } catch (...) {
    libera();
    throw;
  }
  libera();
}

void frmGeracaoArquivoCAT::cmdSair_Click() { close(); }
