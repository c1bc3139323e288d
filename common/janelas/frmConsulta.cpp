#include "common/janelas/frmConsulta.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"
#include "platform/widgets/ListGrid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPointer<frmConsulta>& instancia() {
  static QPointer<frmConsulta> p;
  return p;
}

std::function<void(QWidget*)>& mostrador() {
  static std::function<void(QWidget*)> m;
  return m;
}

const widgets::ListGrid::Operador kOperadores[] = {widgets::ListGrid::Contendo, widgets::ListGrid::Igual,
                                                   widgets::ListGrid::MaiorQue, widgets::ListGrid::MenorQue};

}  // namespace

frmConsulta::frmConsulta(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmConsulta"));
  setWindowTitle(QStringLiteral("Formulário de Consultas"));
  setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

  grdConsulta = new widgets::ListGrid(this);
  grdConsulta->setObjectName(QStringLiteral("grdConsulta"));
  grdConsulta->setToolTip(QStringLiteral("[duplo-clique] para visualizar registro selecionado"));
  lblNavegador = new QLabel(this);
  lblNavegador->setObjectName(QStringLiteral("lblNavegador"));

  auto* quadro = new QGroupBox(QStringLiteral("Pesquisa"), this);
  quadro->setObjectName(QStringLiteral("fraPesquisa"));
  cmbColunas = new QComboBox(quadro);
  cmbColunas->setObjectName(QStringLiteral("cmbColunas"));
  cmbCondicoes = new QComboBox(quadro);
  cmbCondicoes->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cmbCondicoes->setMinimumContentsLength(10);
  cmbCondicoes->setObjectName(QStringLiteral("cmbCondicoes"));
  tdbValor = new QLineEdit(quadro);
  tdbValor->setObjectName(QStringLiteral("tdbValor"));
  cmdProcura = new QPushButton(QStringLiteral("&Localiza"), quadro);
  cmdProcura->setObjectName(QStringLiteral("cmdProcura"));
  cmdProcura->setToolTip(QStringLiteral("Localiza Primeira Ocorrência"));
  cmdProximo = new QPushButton(QStringLiteral("&Próximo"), quadro);
  cmdProximo->setObjectName(QStringLiteral("cmdProximo"));
  cmdProximo->setToolTip(QStringLiteral("Localiza Próximo Registro a partir do último localizado"));

  auto* campos = new QHBoxLayout(quadro);
  for (auto [rotulo, w] : {std::pair{"Coluna", static_cast<QWidget*>(cmbColunas)}, std::pair{"Condições", static_cast<QWidget*>(cmbCondicoes)},
                           std::pair{"Valor", static_cast<QWidget*>(tdbValor)}}) {
    auto* col = new QVBoxLayout;
    auto* l = new QLabel(QString::fromUtf8(rotulo), quadro);
    l->setBuddy(w);
    col->addWidget(l);
    col->addWidget(w);
    campos->addLayout(col, w == tdbValor ? 2 : 1);
  }
  auto* botoes = new QVBoxLayout;
  botoes->addWidget(cmdProcura);
  botoes->addWidget(cmdProximo);
  campos->addLayout(botoes);

  auto* principal = new QVBoxLayout(this);
  principal->addWidget(grdConsulta, 1);
  principal->addWidget(lblNavegador);
  principal->addWidget(quadro);
  resize(640, 460);

  connect(cmdProcura, &QPushButton::clicked, this, &frmConsulta::cmdProcura_Click);
  connect(cmdProximo, &QPushButton::clicked, this, &frmConsulta::cmdProximo_Click);
  connect(grdConsulta, &widgets::ListGrid::doubleClicked, this, &frmConsulta::grdConsulta_DblClick);
  connect(grdConsulta, &widgets::ListGrid::teclaEnter, this, &frmConsulta::grdConsulta_Enter);
  connect(grdConsulta, &widgets::ListGrid::navegadorMudou, lblNavegador, &QLabel::setText);
  cmbColunas->installEventFilter(this);
  cmbCondicoes->installEventFilter(this);
}

frmConsulta* frmConsulta::Instancia() {
  if (!instancia()) {
    auto* janela = new frmConsulta;
    janela->setAttribute(Qt::WA_DeleteOnClose);
    instancia() = janela;
    if (mostrador())
      mostrador()(janela);
    else
      janela->show();
  }
  return instancia();
}

void frmConsulta::setMostrador(std::function<void(QWidget*)> m) { mostrador() = std::move(m); }

void frmConsulta::PreencheGrid(db::Recordset& adoTabela, const QString& nome, const QString& Layout, const QString& Mostra) {
  titulo_ = nome;
  const QString arquivo = strPastaLayouts + Layout + QStringLiteral(".lyt");
  if (!QFileInfo(arquivo).isFile()) {
    strMensagem = QStringLiteral("Arquivo de parâmetro da Consulta não foi encontrado.");
    strBotoes = QStringLiteral("64");
    strTitulo = QString();
    FuncoesDiv::Mensagem();
    // Nothing of an earlier call stays shown.
    disconnect(saida_);
    grdConsulta->Vincula(nullptr);
    rs_ = nullptr;
    return;
  }
  rs_ = &adoTabela;
  ui::screen().setMousePointer(ui::vbHourglass);
  mostra_ = Mostra;
  chamador_ = objFormAtivo.data();
  tinhaChamador_ = !chamador_.isNull();
  // The caller's recordset goes with the caller: the grid lets go of it at once, and the
  // next activation tells the user and closes.
  disconnect(saida_);
  if (chamador_) saida_ = connect(chamador_, &QObject::destroyed, this, [this] { grdConsulta->Vincula(nullptr); });

  const bool semLinha = adoTabela.Eof() || adoTabela.Bof();
  bookmark_ = 0;
  if (semLinha) {
    FuncoesDiv::MensagemStatus(QStringLiteral("Não há registros a serem exibidos!"));
  } else {
    FuncoesDiv::MensagemStatus(QStringLiteral("Aguarde, montando janela..."));
    bookmark_ = adoTabela.Bookmark();
  }

  grdConsulta->CarregaLayout(arquivo);
  grdConsulta->Vincula(rs_);
  grdConsulta->setTextoNavegador(nome + QStringLiteral(": | de"));

  if (!semLinha) {
    grdConsulta->MoveToBookmark(bookmark_);
    adoTabela.setBookmark(bookmark_);
    // The grid loads while binding; pending window events run once.
    QCoreApplication::processEvents();
    FuncoesDiv::MensagemStatus(QString());
  }

  cmbColunas->clear();
  for (int i = 0; i < grdConsulta->ColumnCount(); ++i) {
    const widgets::ColunaGrade c = grdConsulta->Coluna(i);
    if (!c.titulo.isEmpty() && !c.oculta) cmbColunas->addItem(c.titulo.toUpper(), i);
  }
  cmbColunas->setCurrentIndex(cmbColunas->count() ? 0 : -1);
  cmbCondicoes->clear();
  cmbCondicoes->addItems({QStringLiteral("CONTENDO"), QStringLiteral("IGUAL"), QStringLiteral("MAIOR QUE"),
                          QStringLiteral("MENOR QUE")});
  cmbCondicoes->setCurrentIndex(0);
  ui::screen().setMousePointer(ui::vbDefault);
}

bool frmConsulta::recordsetAberto() const {
  if (!rs_) return false;
  // A caller that has been closed took its recordset with it.
  if (tinhaChamador_ && chamador_.isNull()) return false;
  return rs_->isOpen();
}

void frmConsulta::procura(bool proximo) {
  if (!recordsetAberto() || cmbColunas->currentIndex() < 0) return;
  const int coluna = cmbColunas->currentData().toInt();
  const int cond = qBound(0, cmbCondicoes->currentIndex(), 3);
  const int inicio = proximo ? grdConsulta->Row() : 0;
  if (!grdConsulta->Find(coluna, kOperadores[cond], tdbValor->text(), inicio)) {
    strMensagem = QStringLiteral("Valor não encontrado");
    strBotoes = QStringLiteral("64");
    strTitulo = QStringLiteral("Consulta");
    FuncoesDiv::Mensagem();
  }
  grdConsulta->setFocus();
}

void frmConsulta::cmdProcura_Click() { procura(false); }
void frmConsulta::cmdProximo_Click() { procura(true); }

void frmConsulta::escolhe() {
  const int linha = grdConsulta->Row();
  const double bm = grdConsulta->RowBookmark(linha);
  if (ui::screen().MousePointer() == ui::vbHourglass) return;  // still filling
  if (bm != 0 && recordsetAberto()) {
    rs_->setBookmark(bm);
    if (chamador_ && mostra_.toUpper() == chamador_->objectName().toUpper() && grdConsulta->Pronto()) {
      try {
        QMetaObject::invokeMethod(chamador_.data(), "Display", Qt::DirectConnection);
      } catch (const vb::Error& e) {
        strMensagem = e.description();
        strBotoes = QStringLiteral("16");
        strTitulo = QStringLiteral("Consulta");
        FuncoesDiv::Mensagem();
      }
    }
  }
  fecha();
}

void frmConsulta::grdConsulta_DblClick() { escolhe(); }

// The grid does not move its row on Enter, so Enter chooses the row as a double-click does.
void frmConsulta::grdConsulta_Enter() { escolhe(); }

void frmConsulta::Form_Activate() {
  if (!rs_) return;  // nothing filled yet
  if (recordsetAberto()) {
    grdConsulta->Sincroniza();
    return;
  }
  rs_ = nullptr;
  strMensagem = QStringLiteral("A janela principal foi fechada, esta será fechada.");
  strBotoes = QStringLiteral("64");
  strTitulo = QStringLiteral("Consulta");
  FuncoesDiv::Mensagem();
  fecha();
}

void frmConsulta::fecha() {
  grdConsulta->Vincula(nullptr);
  rs_ = nullptr;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    sub->close();
  else
    close();
}

bool frmConsulta::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) Form_Activate();
  // As an MDI child the window hears of its activation from its frame.
  if (e->type() == QEvent::Show)
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && sub != moldura_) {
      moldura_ = sub;
      // No minimise or maximise in its MDI frame either (changing the flags hides the
      // frame, so it is shown again).
      QMetaObject::invokeMethod(
          sub,
          [sub] {
            sub->setWindowFlags(sub->windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
            sub->show();
          },
          Qt::QueuedConnection);
      connect(sub, &QMdiSubWindow::aboutToActivate, this,
              [this] { QMetaObject::invokeMethod(this, &frmConsulta::Form_Activate, Qt::QueuedConnection); });
    }
  return QWidget::event(e);
}

bool frmConsulta::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      if (o == cmbColunas) { cmbCondicoes->setFocus(); return true; }
      if (o == cmbCondicoes) { tdbValor->setFocus(); return true; }
    }
  }
  return QWidget::eventFilter(o, e);
}
