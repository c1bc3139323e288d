#include "common/janelas/frmConsPreProd.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/db/EmLista.h"
#include "platform/ui/Screen.h"
#include "platform/widgets/ListGrid.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

frmConsPreProd::frmConsPreProd(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmConsPreProd"));
  setWindowTitle(QStringLiteral("Consulta de Preços de Produtos - [frmConsPreProd]"));
  // A plain window without control box; BtnSair closes it.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

  tdbCodigo = new QLineEdit(this);
  tdbCodigo->setObjectName(QStringLiteral("tdbCodigo"));
  tdbnome = new QLineEdit(this);
  tdbnome->setObjectName(QStringLiteral("tdbnome"));
  tdbPreco = new QDoubleSpinBox(this);
  tdbPreco->setObjectName(QStringLiteral("tdbPreco"));
  tdbPreco->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
  tdbPreco->setButtonSymbols(QAbstractSpinBox::NoButtons);
  tdbPreco->setDecimals(2);
  tdbPreco->setRange(0, 99999999.99);
  tdbPreco->setGroupSeparatorShown(true);
  grdVisuLanProd = new widgets::ListGrid(this);
  grdVisuLanProd->setObjectName(QStringLiteral("grdVisuLanProd"));
  widgets::LayoutGrade colunas;
  const auto coluna = [](const char* campo, const char* titulo, int largura) {
    widgets::ColunaGrade c;
    c.campo = QString::fromLatin1(campo);
    c.titulo = QString::fromUtf8(titulo);
    c.largura = largura;
    return c;
  };
  colunas.colunas = {coluna("prod_codigo", "Código", 130), coluna("prod_descr", "Descrição", 360),
                     coluna("pre_valor", "Preço", 100)};
  colunas.colunas[2].formato = QStringLiteral("###,###,##0.00");
  grdVisuLanProd->setLayoutGrade(colunas);
  grdVisuLanProd->setMantemColunas(true);
  BtnSair = new QPushButton(QStringLiteral("Sair"), this);
  BtnSair->setObjectName(QStringLiteral("BtnSair"));

  auto* l = new QGridLayout(this);
  l->addWidget(new QLabel(QStringLiteral("Código :"), this), 0, 0);
  l->addWidget(tdbCodigo, 0, 1);
  l->addWidget(new QLabel(QStringLiteral("Nome :"), this), 0, 2);
  l->addWidget(tdbnome, 0, 3);
  l->addWidget(new QLabel(QStringLiteral("Preço:"), this), 0, 4);
  l->addWidget(tdbPreco, 0, 5);
  l->addWidget(grdVisuLanProd, 1, 0, 1, 6);
  l->addWidget(BtnSair, 2, 5);
  l->setColumnStretch(3, 1);
  resize(760, 420);

  // The boxes search once the typing pauses: a key typed meanwhile (a clerk's, or a scanner's
  // burst) starts the pause again, and the box shows it at once.
  pausa_ = new QTimer(this);
  pausa_->setSingleShot(true);
  pausa_->setInterval(kPausaDigitacao);
  FuncoesDiv::TrabalhoLongo::PermiteNaEspera(pausa_);
  connect(pausa_, &QTimer::timeout, this, &frmConsPreProd::pausaAcabou);
  connect(tdbCodigo, &QLineEdit::textChanged, this, &frmConsPreProd::tdbCodigo_Change);
  connect(tdbnome, &QLineEdit::textChanged, this, &frmConsPreProd::tdbnome_Change);
  connect(tdbPreco, &QDoubleSpinBox::valueChanged, this, &frmConsPreProd::tdbPreco_Change);
  connect(BtnSair, &QPushButton::clicked, this, &frmConsPreProd::BtnSair_Click);
  // The window sees the keys before its controls.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  ui::screen().setMousePointer(ui::vbDefault);
}

frmConsPreProd::Consulta frmConsPreProd::MontaConsulta(const QString& codigo, const QString& nome, double preco) {
  Consulta c;
  // Under a price the prices lead, each product then found by its key; else the text's
  // trigrams find the products, and their prices follow by the code.
  c.sql = QStringLiteral("select produtos.prod_codigo, produtos.prod_descr, precos.pre_valor from produtos, precos where ") +
          (preco > 0 ? db::PelaChave(cnnBanco, QStringLiteral("produtos"), QStringLiteral("produtos"),
                                     QStringLiteral("prod_codigo"), QStringLiteral("precos.prod_codigo"))
                     : QStringLiteral("produtos.prod_codigo = precos.prod_codigo"));
  // The folded, indexed search copies the product searches read.
  for (const FuncoesDiv::CondicaoSql& condicao :
       FuncoesDiv::CondicoesContemProduto(QStringLiteral("produtos"), nome, codigo)) {
    c.sql += QStringLiteral(" and ") + condicao.texto;
    c.valores += condicao.valores;
  }
  if (preco > 0) {
    c.sql += QStringLiteral(" and precos.pre_valor between ? and ?");
    c.valores << preco - 1 << preco + 1;
  }
  return c;
}

bool frmConsPreProd::buscaPendente() const { return pausa_->isActive() || buscando_ || pendente_; }

void frmConsPreProd::agenda(bool comPreco) {
  ++versao_;
  comPreco_ = comPreco;
  pausa_->start();
}

void frmConsPreProd::pausaAcabou() {
  if (buscando_) {
    // The boxes changed under a search still running: it is dropped, and the boxes' search
    // runs as soon as it has returned.
    pendente_ = true;
    FuncoesDiv::TrabalhoLongo::Cancela();
    return;
  }
  procura(comPreco_);
}

void frmConsPreProd::procura(bool comPreco) {
  if (buscando_) return;
  pendente_ = false;  // this is the search that was awaited
  const Consulta c = MontaConsulta(tdbCodigo->text(), tdbnome->text(), comPreco ? tdbPreco->value() : 0);
  strSql = c.sql;
  auto novo = std::make_unique<db::Recordset>();
  const quint64 versao = versao_;
  bool aberta = false;
  {
    // The boxes keep taking the typing while the search runs, and the window repaints.
    FuncoesDiv::TrabalhoLongo trabalho(this, {tdbCodigo, tdbnome, tdbPreco});
    buscando_ = true;
    aberta = FuncoesDiv::abretabela(*novo, strSql, cnnBanco, 0, c.valores);
    buscando_ = false;
  }
  if (pendente_) {
    // Still pending (buscaPendente) until it runs, once this one has returned.
    QTimer::singleShot(0, this, [this] {
      if (pendente_) procura(comPreco_);
    });
    return;
  }
  if (!aberta) return;  // told and logged; the grid keeps its rows
  if (versao != versao_ && pausa_->isActive()) return;  // the boxes changed meanwhile: a newer search follows
  grdVisuLanProd->Vincula(novo.get());
  rs_ = std::move(novo);
}

void frmConsPreProd::tdbCodigo_Change() {
  if (!tdbCodigo->text().isEmpty())
    agenda(false);
  else
    esvaziou();
}

void frmConsPreProd::tdbnome_Change() {
  if (!tdbnome->text().isEmpty())
    agenda(false);
  else
    esvaziou();
}

void frmConsPreProd::esvaziou() {
  // Emptied boxes do not search: a search they still awaited is not made either.
  if (!comPreco_ && tdbCodigo->text().isEmpty() && tdbnome->text().isEmpty()) pausa_->stop();
}

void frmConsPreProd::tdbPreco_Change() {
  if (tdbPreco->value() > 0) agenda(true);
}

void frmConsPreProd::BtnSair_Click() { close(); }

bool frmConsPreProd::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_F2) {
      pausa_->stop();
      procura(false);
      return true;
    }
    if (k->key() == Qt::Key_F6 && (o == tdbCodigo || o == tdbnome)) {
      tdbCodigo->clear();
      tdbnome->clear();
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

void frmConsPreProd::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F2) {
    pausa_->stop();
    procura(false);
    return;
  }
  QWidget::keyPressEvent(e);
}
