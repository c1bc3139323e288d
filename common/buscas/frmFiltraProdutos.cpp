#include "common/buscas/frmFiltraProdutos.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/buscas/ConsultaProdutos.h"
#include "common/shell/Janelas.h"
#include "platform/ui/Messages.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Variant.h"
#include "platform/widgets/ArrayGrid.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace FuncoesDiv;

namespace {
// The mark as a check box without caption, then the code and the description, read-only.
QList<widgets::ColunaArray> colunasFiltro() {
  return {{QString(), 24, false, false, true},
          {QStringLiteral("Código"), 60, true, false, false},
          {QStringLiteral("Descrição"), 200, true, false, false}};
}
}  // namespace

const frmFiltraProdutos::Lista frmFiltraProdutos::kListas[6] = {
    {"Departamentos", "dep_codigo", "dep_descr", "dep_desabilitado", ".dep_codigo in (", false, &frmFiltraProdutos::StrDep,
     &frmFiltraProdutos::xaDep, &frmFiltraProdutos::tdbDepartamento, &frmFiltraProdutos::grdDep},
    {"classes", "clas_codigo", "clas_descr", "clas_desabilitado", ".clas_codigo in (", false, &frmFiltraProdutos::StrCla,
     &frmFiltraProdutos::xaCla, &frmFiltraProdutos::tdbClasse, &frmFiltraProdutos::grdCla},
    {"subclasses", "sub_codigo", "sub_descr", "sub_desabilitado", ".sub_codigo in (", false, &frmFiltraProdutos::StrSub,
     &frmFiltraProdutos::xaSub, &frmFiltraProdutos::tdbSubClasse, &frmFiltraProdutos::grdSub},
    {"colecao", "col_codigo", "col_descr", "cole_desabilitado", ".col_codigo in (", false, &frmFiltraProdutos::StrCol,
     &frmFiltraProdutos::xaCol, &frmFiltraProdutos::tdbColecao, &frmFiltraProdutos::grdCol},
    {"fabricantes", "fab_codigo", "fab_descricao", "fab_desabilitado", ".fab_codigo in (", false, &frmFiltraProdutos::StrFab,
     &frmFiltraProdutos::xaFab, &frmFiltraProdutos::tdbFab, &frmFiltraProdutos::grdFab},
    {"especificacoes", "esp_codigo", "esp_descricao", "esp_desabilitado", ".esp_codigo in (", true,
     &frmFiltraProdutos::StrEsp, &frmFiltraProdutos::xaEsp, &frmFiltraProdutos::tdbEspecif, &frmFiltraProdutos::grdEsp},
};

frmFiltraProdutos::frmFiltraProdutos(QWidget* pai) : QDialog(pai) {
  setObjectName(QStringLiteral("frmFiltraProdutos"));
  setWindowTitle(QStringLiteral("Filtro de Produtos"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(Buscas::Pixels(9990), Buscas::Pixels(7350));

  const QString estilo = QStringLiteral("font-weight: bold; color: #000080;");
  auto* geral = new QVBoxLayout(this);
  auto* quadro = new QGroupBox(this);
  auto* g = new QGridLayout(quadro);
  const char* rotulos[6] = {"Departamento", "Classe", "SubClasse", "Coleção", "Fabricante", "Especificações"};
  const char* buscas[6] = {"tdbDepartamento", "tdbClasse", "tdbSubClasse", "tdbColecao", "tdbFab", "tdbEspecif"};
  const char* grades[6] = {"grdDep", "grdCla", "grdSub", "grdCol", "grdFab", "grdEsp"};
  for (int i = 0; i < 6; ++i) {
    const Lista& l = kListas[i];
    auto* rotulo = new QLabel(QString::fromUtf8(rotulos[i]), quadro);
    rotulo->setStyleSheet(estilo);
    auto* busca = new QLineEdit(quadro);
    busca->setObjectName(QString::fromLatin1(buscas[i]));
    auto* grade = new widgets::ArrayGrid(quadro);
    grade->setObjectName(QString::fromLatin1(grades[i]));
    grade->setAlternatingRowColors(true);
    grade->verticalHeader()->hide();
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setFixedSize(Buscas::Pixels(4740), Buscas::Pixels(1605));
    this->*l.busca = busca;
    this->*l.grade = grade;
    (this->*l.array).ReDim(1, 0, ColMarca, ColDescricao);
    const int linha = (i / 2) * 2, coluna = (i % 2) * 2;
    g->addWidget(rotulo, linha, coluna);
    g->addWidget(busca, linha, coluna + 1);
    g->addWidget(grade, linha + 1, coluna, 1, 2);
    connect(busca, &QLineEdit::textChanged, this, [this, i] { procura(i); });
    connect(busca, &QLineEdit::editingFinished, this, [this, grade] { colunaCodigo(grade); });
  }
  geral->addWidget(quadro);
  auto* ajuda = new QLabel(QStringLiteral("Marca e Desmarca   F9-Todos     F10-Nenhum     F11-Individual     F12-Todas Planilhas"), this);
  ajuda->setStyleSheet(estilo);
  geral->addWidget(ajuda);
  auto* botoes = new QHBoxLayout;
  cmdCancel = new QPushButton(QStringLiteral("&Cancelar"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel->setToolTip(QStringLiteral("(Esc) - Cancela operação sem filtrar"));
  cmdOK = new QPushButton(QStringLiteral("&Filtrar"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setToolTip(QStringLiteral("(F5) - Efetua Filtro"));
  for (QPushButton* b : {cmdCancel, cmdOK}) b->setAutoDefault(false);
  botoes->addStretch();
  botoes->addWidget(cmdCancel);
  botoes->addWidget(cmdOK);
  geral->addLayout(botoes);
  connect(cmdOK, &QPushButton::clicked, this, &frmFiltraProdutos::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmFiltraProdutos::cmdCancel_Click);

  // The window sees every key first.
  installEventFilter(this);
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

void frmFiltraProdutos::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!e->spontaneous()) Form_Load();
}

void frmFiltraProdutos::Form_Load() {
  Janelas::AjustaTela(this);
  move(x(), Buscas::Pixels(1500));
  for (const Lista& l : kListas) {
    if (!carrega(l, Marcas::Salvas)) return;
    widgets::ArrayGrid* grade = this->*l.grade;
    grade->Vincula(&(this->*l.array), colunasFiltro());
    grade->ReBind();
  }
}

bool frmFiltraProdutos::CodigoNaLista(const QString& codigo, const QString& lista) {
  if (codigo.isEmpty()) return false;
  for (const QString& c : lista.split(QLatin1Char(','), Qt::SkipEmptyParts))
    if (c.trimmed() == codigo) return true;
  return false;
}

bool frmFiltraProdutos::carrega(const Lista& l, Marcas marcas) {
  const QString descricao = QString::fromLatin1(l.descricao);
  strSql = QStringLiteral("select ") + QString::fromLatin1(l.codigo) + QStringLiteral(", ") + descricao +
           QStringLiteral(" from ") + NomeTabela(QString::fromLatin1(l.tabela)) + QStringLiteral(" where emp_codigo = ? and ") +
           QString::fromLatin1(l.desabilitado) + QStringLiteral(" = 'N' order by ") + descricao;
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {int(intEmpresa)})) return false;
  xarray::XArray& a = this->*l.array;
  a.ReDim(1, 0, ColMarca, ColDescricao);
  const QString& salva = this->*l.salva;
  for (; !adoRSAux.Eof(); adoRSAux.MoveNext()) {
    const QVariant v = adoRSAux.value(0);
    const QString codigo = vb::IsNull(v) ? QString() : ZerosEsquerda(v, 3);
    const bool marcada = marcas == Marcas::Todas || (marcas == Marcas::Salvas && CodigoNaLista(codigo, salva));
    const int r = a.AppendRow();
    a.setValue(r, ColMarca, marcada ? QStringLiteral("-1") : QStringLiteral("0"));
    a.setValue(r, ColCodigo, codigo);
    a.setValue(r, ColDescricao, NuloTexto(adoRSAux.value(1)));
  }
  return true;
}

void frmFiltraProdutos::colunaCodigo(widgets::ArrayGrid* g) {
  const QModelIndex atual = g->currentIndex();
  if (atual.isValid()) g->setCurrentIndex(g->model()->index(atual.row(), ColCodigo));
}

void frmFiltraProdutos::recarrega(int i, Marcas marcas) {
  const Lista& l = kListas[i];
  if (!carrega(l, marcas)) return;
  widgets::ArrayGrid* g = this->*l.grade;
  g->Vincula(&(this->*l.array), colunasFiltro());
  g->ReBind();
  g->setLinha(1);
  colunaCodigo(g);
  (this->*l.busca)->setFocus();
}

void frmFiltraProdutos::limpaTodas() {
  for (const Lista& l : kListas) {
    if (!carrega(l, Marcas::Nenhuma)) return;
    widgets::ArrayGrid* g = this->*l.grade;
    g->Vincula(&(this->*l.array), colunasFiltro());
    g->ReBind();
  }
}

void frmFiltraProdutos::inverteMarca(int i) {
  const Lista& l = kListas[i];
  widgets::ArrayGrid* g = this->*l.grade;
  xarray::XArray& a = this->*l.array;
  const int linha = g->Linha();
  if (linha < a.LowerBound(1) || linha > a.UpperBound(1)) return;
  const bool desmarcada = vb::Val(NuloTexto(a.Value(linha, ColMarca))) == 0;
  a.setValue(linha, ColMarca, desmarcada ? QStringLiteral("-1") : QStringLiteral("0"));
  g->ReBind();
  g->setFocus();
  if (a.UpperBound(1) != linha) g->setLinha(linha + 1);
}

void frmFiltraProdutos::procura(int i) {
  const Lista& l = kListas[i];
  const QString texto = (this->*l.busca)->text();
  if (texto.isEmpty()) return;
  const int linha = (this->*l.array).Find(1, ColDescricao, texto, xarray::XArray::XORDER_ASCEND,
                                          xarray::XArray::XCOMP_BEGINSWITH, xarray::XArray::XTYPE_STRINGCASE);
  if (linha >= 1) (this->*l.grade)->setLinha(linha);
}

void frmFiltraProdutos::cmdOK_Click() {
  String_Filtra.clear();
  bool escrita = false;
  for (const Lista& l : kListas) (this->*l.grade)->ReBind();
  for (const Lista& l : kListas) {
    const xarray::XArray& a = this->*l.array;
    QString codigos;
    for (int r = 1; r <= a.UpperBound(1); ++r)
      if (NuloTexto(a.Value(r, ColMarca)) == QLatin1String("-1"))
        codigos += ZerosEsquerda(a.Value(r, ColCodigo), 3) + QStringLiteral(" ,");
    if (!codigos.isEmpty()) {
      codigos = codigos.left(codigos.trimmed().size() - 1);
      String_Filtra += (escrita ? QStringLiteral(" and ") : QStringLiteral(" ")) +
                       (l.doProduto ? Letra_FiltraP : Letra_FiltraPD) + QString::fromLatin1(l.clausula) + codigos +
                       QStringLiteral(")");
      escrita = true;
    }
    this->*l.salva = codigos;
  }
  accept();
}

void frmFiltraProdutos::cmdCancel_Click() {
  String_Filtra.clear();
  reject();
}

int frmFiltraProdutos::listaDe(QObject* o, bool soGrade) const {
  for (int i = 0; i < 6; ++i) {
    const Lista& l = kListas[i];
    if (o == this->*l.grade || (!soGrade && o == this->*l.busca)) return i;
  }
  return -1;
}

bool frmFiltraProdutos::eventFilter(QObject* o, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
  auto* k = static_cast<QKeyEvent*>(e);
  const Qt::KeyboardModifiers mods = k->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  switch (k->key()) {
    case Qt::Key_Escape:
      cmdCancel_Click();
      return true;
    case Qt::Key_F5:
      cmdOK_Click();
      return true;
    case Qt::Key_F9:
    case Qt::Key_F10: {
      const int i = listaDe(o, false);
      if (i >= 0) recarrega(i, k->key() == Qt::Key_F9 ? Marcas::Todas : Marcas::Nenhuma);
      return true;
    }
    case Qt::Key_F11: {
      const int i = listaDe(o, true);
      if (i >= 0) inverteMarca(i);
      return true;
    }
    case Qt::Key_F12:
      limpaTodas();
      return true;
    case Qt::Key_F1:
      if (mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        ui::messages().show(QStringLiteral("(frmFiltraProdutos) / Geral"), ui::Information,
                            QStringLiteral("Nome do form e Modulo"));
        return true;
      }
      break;
    default:
      break;
  }
  return QDialog::eventFilter(o, e);
}
