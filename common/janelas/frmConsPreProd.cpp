#include "common/janelas/frmConsPreProd.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/ui/Screen.h"
#include "platform/widgets/ListGrid.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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
  colunas.colunas = {{QStringLiteral("prod_codigo"), QStringLiteral("Código"), 130, false},
                     {QStringLiteral("prod_descr"), QStringLiteral("Descrição"), 360, false},
                     {QStringLiteral("pre_valor"), QStringLiteral("Preço"), 100, false}};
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
  c.sql = QStringLiteral(
      "select produtos.prod_codigo, produtos.prod_descr, precos.pre_valor from produtos, precos "
      "where produtos.prod_codigo = precos.prod_codigo");
  const auto contem = [](const QString& texto) { return QString(QLatin1Char('%') + texto.toUpper() + QLatin1Char('%')); };
  if (!nome.isEmpty()) {
    c.sql += QStringLiteral(" and produtos.prod_descr_busca like ?");
    c.valores << contem(FuncoesDiv::TextoBusca(nome));
  }
  if (!codigo.isEmpty()) {
    c.sql += QStringLiteral(" and produtos.prod_codigo like ?");
    c.valores << contem(codigo);
  }
  if (preco > 0) {
    c.sql += QStringLiteral(" and precos.pre_valor between ? and ?");
    c.valores << preco - 1 << preco + 1;
  }
  return c;
}

void frmConsPreProd::procura(bool comPreco) {
  const Consulta c = MontaConsulta(tdbCodigo->text(), tdbnome->text(), comPreco ? tdbPreco->value() : 0);
  strSql = c.sql;
  auto novo = std::make_unique<db::Recordset>();
  if (!FuncoesDiv::abretabela(*novo, strSql, cnnBanco, 0, c.valores)) return;  // told and logged; the grid keeps its rows
  grdVisuLanProd->Vincula(novo.get());
  rs_ = std::move(novo);
}

void frmConsPreProd::tdbCodigo_Change() {
  if (!tdbCodigo->text().isEmpty()) procura(false);
}

void frmConsPreProd::tdbnome_Change() {
  if (!tdbnome->text().isEmpty()) procura(false);
}

void frmConsPreProd::tdbPreco_Change() {
  if (tdbPreco->value() > 0) procura(true);
}

void frmConsPreProd::BtnSair_Click() { close(); }

bool frmConsPreProd::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_F2) {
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
    procura(false);
    return;
  }
  QWidget::keyPressEvent(e);
}
