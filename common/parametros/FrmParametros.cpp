#include "common/parametros/FrmParametros.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/parametros/Catalogo.h"
#include "common/ParamChaves.h"
#include "common/parametros/ParametrosModel.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modals.h"
#include "platform/widgets/Abas.h"
#include "platform/widgets/ColunasAoConteudo.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace FuncoesDiv;
using EdicaoParametros::Abas;

namespace {

constexpr double kTwips = 15.0;  // twips per pixel at 96 dpi
int px(double twips) { return qRound(twips / kTwips); }
int twips(int px) { return qRound(px * kTwips); }

const QString kApp = QStringLiteral("Rezeza");
const QString kSecao = QStringLiteral("FrmParametros");

int tamanhoSalvo(const QString& chave, const QString& padrao) {
  bool ok = false;
  const int t = settings::GetSetting(kApp, kSecao, chave, padrao).trimmed().toInt(&ok);
  return px(ok && t >= 1500 ? t : padrao.toInt());
}

// A value too long for its column loses its start, so that a path shows its file's name.
class FimVisivel : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override {
    QStyledItemDelegate::initStyleOption(opcao, indice);
    opcao->textElideMode = Qt::ElideLeft;
  }
};

}  // namespace

QPointer<FrmParametros> FrmParametros::aberta_;

FrmParametros::FrmParametros(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FrmParametros"));
  setWindowTitle(QStringLiteral("Parametrização do Sistema"));
  setProperty("Tag", QStringLiteral("NNNNNN"));
  setAttribute(Qt::WA_DeleteOnClose);
  tamanho_ = QSize(px(10000), px(8500));
  montaTela();
  montaFrames();
  auto* f1 = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1), this);
  f1->setContext(Qt::WidgetWithChildrenShortcut);
  connect(f1, &QShortcut::activated, this, [] {
    ui::messages().show(QStringLiteral("(FrmParametros) / Geral"), ui::Information, QStringLiteral("Nome do form e Modulo"));
  });
}

FrmParametros::~FrmParametros() = default;

void FrmParametros::montaTela() {
  auto* layout = new QVBoxLayout(this);
  TabParametros = new widgets::Abas(this);
  TabParametros->setObjectName(QStringLiteral("TabParametros"));
  layout->addWidget(TabParametros);
  for (int aba = 0; aba < Abas().size(); ++aba) {
    const auto& a = Abas()[aba];
    auto* pagina = new QWidget(TabParametros);
    pagina->setObjectName(a.container);
    auto* l = new QVBoxLayout(pagina);
    l->setContentsMargins(4, 4, 4, 4);
    Grade g;
    g.view = new QTableView(pagina);
    g.view->setObjectName(a.grade);
    g.modelo = new ParametrosModel(g.view);
    g.proxy = new QSortFilterProxyModel(g.view);
    g.proxy->setSourceModel(g.modelo);
    g.view->setModel(g.proxy);
    g.view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g.view->setSelectionBehavior(QAbstractItemView::SelectRows);
    g.view->setSelectionMode(QAbstractItemView::SingleSelection);
    g.view->verticalHeader()->hide();
    g.view->setWordWrap(false);
    g.view->verticalHeader()->setDefaultSectionSize(g.view->fontMetrics().height() + 6);
    g.view->setSortingEnabled(true);
    g.view->sortByColumn(ParametrosModel::Sequencia, Qt::AscendingOrder);
    const int larguras[] = {495, 900, 1005, 4000, 3900, 825};  // twips
    for (int c = 0; c < 6; ++c) g.view->setColumnWidth(c, px(larguras[c]));
    for (int c : {ParametrosModel::Modulo, ParametrosModel::Sequencia, ParametrosModel::Obs}) g.view->setColumnHidden(c, true);
    // The help column shows its icon only; the comment keeps the design's width as its least.
    g.larguras = std::make_shared<widgets::ColunasAoConteudo>(g.view, [](int c) {
      widgets::ColunasAoConteudo::Coluna col;
      col.semTexto = c == ParametrosModel::Descricao;
      if (c == ParametrosModel::Comentario) col.minimo = px(4000);
      return col;
    });
    g.larguras->setEstica(ParametrosModel::Comentario);
    auto* ajuste = g.larguras.get();
    connect(g.proxy, &QAbstractItemModel::modelReset, g.view, [ajuste, m = g.proxy] { ajuste->ajusta(0, m->rowCount() - 1, true); });
    connect(g.proxy, &QAbstractItemModel::dataChanged, g.view,
            [ajuste](const QModelIndex& de, const QModelIndex& ate) { ajuste->ajusta(de.row(), ate.row(), false); });
    g.view->setItemDelegateForColumn(ParametrosModel::Conteudo, new FimVisivel(g.view));
    g.view->installEventFilter(this);
    g.view->viewport()->installEventFilter(this);
    connect(g.view, &QTableView::clicked, this, [this, aba](const QModelIndex& i) { Grid_Click(aba, i); });
    l->addWidget(g.view);
    TabParametros->addTab(pagina, a.caption);
    grades_.append(g);
  }
  connect(TabParametros, &QTabWidget::tabBarClicked, this, [this](int) { TabParametros_Click(); });
  connect(TabParametros, &QTabWidget::currentChanged, this, [this](int) { TabParametros_Click(); });
}

void FrmParametros::montaFrames() {
  fraCont = new QGroupBox(this);
  fraCont->setObjectName(QStringLiteral("fraCont"));
  fraCont->setAutoFillBackground(true);
  auto* lc = new QHBoxLayout(fraCont);
  tdbConteudo = new QLineEdit(fraCont);
  tdbConteudo->setObjectName(QStringLiteral("tdbConteudo"));
  cboEscolhe = new QComboBox(fraCont);
  cboEscolhe->setObjectName(QStringLiteral("cboEscolhe"));
  cboEscolhe->setEditable(true);
  cboEscolhe->setInsertPolicy(QComboBox::NoInsert);
  cboEscolhe->hide();
  cboEscolhe->installEventFilter(this);
  cboEscolhe->lineEdit()->installEventFilter(this);
  imgGeralC = new QToolButton(fraCont);
  imgGeralC->setObjectName(QStringLiteral("imgGeralC"));
  imgGeralC->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  imgGeralC->setToolTip(QStringLiteral("Escolher arquivo"));
  imgGeralG = new QToolButton(fraCont);
  imgGeralG->setObjectName(QStringLiteral("imgGeralG"));
  imgGeralG->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  imgGeralG->setToolTip(QStringLiteral("Gravar"));
  lc->addWidget(tdbConteudo, 1);
  lc->addWidget(cboEscolhe, 1);
  lc->addWidget(imgGeralC);
  lc->addWidget(imgGeralG);
  fraCont->setFixedWidth(px(7000));
  fraCont->hide();
  connect(imgGeralG, &QToolButton::clicked, this, &FrmParametros::imgGeralG_Click);
  connect(imgGeralC, &QToolButton::clicked, this, &FrmParametros::imgGeralC_Click);

  fraTeste = new QFrame(this);
  fraTeste->setObjectName(QStringLiteral("fraTeste"));
  fraTeste->setFrameShape(QFrame::Box);
  fraTeste->setAutoFillBackground(true);
  auto* lt = new QHBoxLayout(fraTeste);
  lt->setContentsMargins(2, 2, 2, 2);
  lblObs = new QPlainTextEdit(fraTeste);
  lblObs->setObjectName(QStringLiteral("lblObs"));
  lblObs->setReadOnly(true);
  imgFechar = new QToolButton(fraTeste);
  imgFechar->setObjectName(QStringLiteral("imgFechar"));
  imgFechar->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  imgFechar->setAutoRaise(true);
  lt->addWidget(lblObs, 1);
  lt->addWidget(imgFechar, 0, Qt::AlignTop);
  fraTeste->setFixedSize(px(4500), px(1500));
  fraTeste->hide();
  connect(imgFechar, &QToolButton::clicked, this, &FrmParametros::imgFechar_Click);
}

FrmParametros* FrmParametros::Aberta() { return aberta_.data(); }

FrmParametros* FrmParametros::Abre(QWidget* parent, bool* nova) {
  if (nova) *nova = false;
  if (FrmParametros* w = Aberta()) {
    objFormAtivo = w;
    return w;
  }
  auto* w = new FrmParametros(parent);
  if (!w->Form_Load()) {
    delete w;
    return nullptr;
  }
  objFormAtivo = w;
  if (nova) *nova = true;
  return w;
}

QTableView* FrmParametros::grade(int aba) const { return grades_.value(aba).view; }
ParametrosModel* FrmParametros::modelo(int aba) const { return grades_.value(aba).modelo; }

void FrmParametros::restauraTamanho() {
  tamanho_ = QSize(tamanhoSalvo(QStringLiteral("Width"), QStringLiteral("10000")),
                   tamanhoSalvo(QStringLiteral("Height"), QStringLiteral("8500")));
  resize(tamanho_);
}

bool FrmParametros::Form_Load() {
  restauraTamanho();
  if (!Catalogo::Cria_Param()) return false;

  const EdicaoParametros::ListaImpressoras impressoras =
      fonteImpressoras_ ? fonteImpressoras_() : EdicaoParametros::ImpressorasInstaladas();
  cboEscolhe->clear();
  cboEscolhe->addItems(impressoras.nomes);
  cboEscolhe->setEditText(impressoras.padrao);

  bool todas = true;
  for (const QString& modulo : EdicaoParametros::OrdemCarga()) {
    QVector<EdicaoParametros::Linha> linhas;
    if (!EdicaoParametros::LeModulo(modulo, linhas)) {
      todas = false;  // this tab and the ones after it stay empty
      break;
    }
    grades_[EdicaoParametros::IndiceAba(modulo)].modelo->setLinhas(std::move(linhas));
  }
  if (todas) TabParametros->setCurrentIndex(0);
  aberta_ = this;
  return true;
}

void FrmParametros::mostraNaJanela(QWidget* w, int x, int y) {
  w->adjustSize();
  x = qBound(0, x, qMax(0, width() - w->width()));
  y = qBound(0, y, qMax(0, height() - w->height()));
  w->move(x, y);
  w->show();
  w->raise();
}

void FrmParametros::Grid_MouseDown(int aba, const QPoint& pos) {
  const Grade& g = grades_[aba];
  const QModelIndex i = g.view->indexAt(pos);
  const QPoint naJanela = g.view->viewport()->mapTo(this, pos);
  const int abaixo = i.isValid() ? g.view->viewport()->mapTo(this, g.view->visualRect(i).bottomLeft()).y() + 1
                                 : naJanela.y();
  if (i.isValid() && i.column() == ParametrosModel::Descricao) {
    lblObs->setPlainText(g.modelo->linha(g.proxy->mapToSource(i).row()).obs);
    mostraNaJanela(fraTeste, naJanela.x() - fraTeste->width(), abaixo);
  } else {
    fraTeste->hide();
  }
  if (i.isValid() && i.column() == ParametrosModel::Conteudo) yConteudo_ = abaixo;
  fechaEdicao();
}

void FrmParametros::Grid_Click(int aba, const QModelIndex& indice) {
  if (!indice.isValid() || indice.column() != ParametrosModel::Conteudo) return;
  const Grade& g = grades_[aba];
  const EdicaoParametros::Linha& l = g.modelo->linha(g.proxy->mapToSource(indice).row());
  editada_ = l;
  comLista_ = aba == EdicaoParametros::kAbaImpressora;
  fraCont->setTitle("Conteúdo do Parametro " + l.rotulo());
  tdbConteudo->setEchoMode(EdicaoParametros::Secreto(l) ? QLineEdit::Password : QLineEdit::Normal);
  tdbConteudo->setText(EdicaoParametros::TextoParaEditar(l));
  cboEscolhe->setVisible(comLista_);
  tdbConteudo->setVisible(!comLista_);
  if (comLista_) cboEscolhe->setEditText(EdicaoParametros::TextoParaEditar(l));
  mostraNaJanela(fraCont, px(900), yConteudo_);
  if (comLista_) cboEscolhe->setFocus();
  else tdbConteudo->setFocus();
}

void FrmParametros::fechaEdicao() {
  fraCont->hide();
  editada_.reset();
}

void FrmParametros::imgGeralG_Click() {
  // Saves the row the frame was opened on, whatever tab is shown now.
  if (!editada_) return;
  const QString texto = comLista_ ? cboEscolhe->currentText() : tdbConteudo->text();
  if (!EdicaoParametros::GravaValor(*editada_, texto)) return;  // the frame keeps the edit
  EdicaoParametros::Linha nova;
  if (EdicaoParametros::LeLinha(editada_->tabela, editada_->posicao, editada_->estacao, nova))
    for (const Grade& g : grades_) g.modelo->atualiza(nova);
  fechaEdicao();
  comLista_ = false;
  cboEscolhe->hide();
  tdbConteudo->show();
}

void FrmParametros::imgGeralC_Click() {
  const QString pasta = Param::LeParametro(Param::PastaCartasCobranca);
  const QString filtro = QStringLiteral("Arquivos texto (*.sc$);;Arquivos retorno (*.dat);;Todos os arquivos (*.*)");
  QFileDialog dialogo(this, QString(), pasta, filtro);
  dialogo.setObjectName(QStringLiteral("cdConfig_impres"));
  dialogo.setAcceptMode(QFileDialog::AcceptOpen);
  dialogo.setFileMode(QFileDialog::ExistingFile);
  if (ui::modals().exec(dialogo) != QDialog::Accepted) return;
  const QStringList nomes = dialogo.selectedFiles();
  if (!nomes.isEmpty() && !nomes.first().isEmpty()) tdbConteudo->setText(nomes.first());
}

void FrmParametros::imgFechar_Click() { fraTeste->hide(); }

void FrmParametros::TabParametros_Click() { fraTeste->hide(); }

bool FrmParametros::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) objFormAtivo = this;
  return QWidget::event(e);
}

bool FrmParametros::eventFilter(QObject* alvo, QEvent* e) {
  if (e->type() == QEvent::Show) {
    // The window widened for the columns once its layout has given the grid its width.
    for (const Grade& g : grades_)
      if (alvo == g.view) QTimer::singleShot(0, g.view, [l = g.larguras] { l->cresceJanela(); });
  } else if (e->type() == QEvent::Resize) {
    for (const Grade& g : grades_)
      if (alvo == g.view->viewport()) g.larguras->esticaColuna();
  } else if (e->type() == QEvent::MouseButtonPress) {
    for (int aba = 0; aba < grades_.size(); ++aba)
      if (alvo == grades_[aba].view->viewport()) Grid_MouseDown(aba, static_cast<QMouseEvent*>(e)->position().toPoint());
  } else if (e->type() == QEvent::KeyPress && (alvo == cboEscolhe || alvo == cboEscolhe->lineEdit())) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      imgGeralG->setFocus();
      return true;
    }
  }
  return QWidget::eventFilter(alvo, e);
}

void FrmParametros::closeEvent(QCloseEvent* e) {
  MensagemStatus(QStringLiteral("Fechando tabela..."));
  MensagemStatus(QString());
  if (objFormAtivo == this) objFormAtivo = nullptr;
  if (aberta_ == this) aberta_ = nullptr;
  settings::SaveSetting(kApp, kSecao, QStringLiteral("Height"), QString::number(twips(height())));
  settings::SaveSetting(kApp, kSecao, QStringLiteral("Width"), QString::number(twips(width())));
  e->accept();
}
