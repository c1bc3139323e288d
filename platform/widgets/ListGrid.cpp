#include "platform/widgets/ListGrid.h"

#include "platform/vb/Format.h"

#include "platform/db/Recordset.h"
#include "platform/ui/Messages.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/Dimensiona.h"

#include <algorithm>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTimer>

namespace widgets {

// ---- model

void ModeloRecordset::carrega(db::Recordset* rs, const QList<ColunaGrade>& colunas) {
  beginResetModel();
  colunas_ = colunas;
  linhas_.clear();
  rs_ = rs;
  leLinhas(rs);
  endResetModel();
}

void ModeloRecordset::leLinhas(db::Recordset* rs) {
  if (!rs || !rs->isOpen() || rs->RecordCount() <= linhas_.size()) return;
  const bool bof = rs->Bof(), eof = rs->Eof();
  const int pos = rs->AbsolutePosition();
  QVector<int> indices;
  for (const ColunaGrade& c : colunas_) indices << rs->fieldIndex(c.campo);
  for (int r = linhas_.size() + 1; r <= rs->RecordCount(); ++r) {
    rs->setAbsolutePosition(r);
    QVariantList linha;
    for (int i : indices) linha << (i >= 0 ? rs->value(i) : QVariant());
    linhas_ << linha;
  }
  if (pos > 0) {
    rs->setAbsolutePosition(pos);
  } else if (eof) {
    rs->MoveLast();
    rs->MoveNext();
  } else if (bof) {
    rs->MoveFirst();
    rs->MovePrevious();
  }
}

bool ModeloRecordset::canFetchMore(const QModelIndex& parent) const {
  return !parent.isValid() && leMais_ && !lendo_ && rs_ && rs_->isOpen();
}

void ModeloRecordset::fetchMore(const QModelIndex& parent) {
  if (!canFetchMore(parent)) return;
  lendo_ = true;
  const bool mais = leMais_();
  lendo_ = false;
  if (!mais) leMais_ = {};
  const int antes = linhas_.size(), depois = rs_->RecordCount();
  if (depois <= antes) return;
  beginInsertRows({}, antes, depois - 1);
  leLinhas(rs_);
  endInsertRows();
}

int ModeloRecordset::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : linhas_.size() + (linhaNova_ ? 1 : 0);
}
int ModeloRecordset::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : colunas_.size(); }

QVariant ModeloRecordset::valor(int linha, int coluna) const {
  if (linha < 0 || linha >= linhas_.size()) return {};
  return linhas_[linha].value(coluna);
}

QString ModeloRecordset::texto(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return {};
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
      const QDateTime dt = v.toDateTime();
      return dt.time() == QTime(0, 0) ? dt.date().toString(QStringLiteral("dd/MM/yyyy"))
                                      : dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    case QMetaType::Double:
    case QMetaType::Float: return br.toString(v.toDouble(), 'g', 15);
    default: return v.toString();
  }
}

QString ModeloRecordset::textoCelula(int linha, int coluna) const {
  const QVariant v = valor(linha, coluna);
  const ColunaGrade c = colunas_.value(coluna);
  if (!c.lista.isEmpty() && !v.isNull() && v.isValid())
    for (const auto& [mostra, codigo] : c.lista)
      if (codigo.toString() == v.toString()) return mostra;
  if (!c.formato.isEmpty() && v.isValid() && !v.isNull()) return vb::Format(v, c.formato);
  return texto(v);
}

void ModeloRecordset::setLinhaNova(bool mostra) {
  if (mostra == linhaNova_) return;
  if (mostra) {
    beginInsertRows({}, linhas_.size(), linhas_.size());
    linhaNova_ = true;
    endInsertRows();
  } else {
    beginRemoveRows({}, linhas_.size(), linhas_.size());
    linhaNova_ = false;
    endRemoveRows();
  }
}

void ModeloRecordset::trocaLinha(int linha, const QVariantList& valores) {
  if (linha < 0 || linha >= linhas_.size()) return;
  linhas_[linha] = valores;
  emit dataChanged(index(linha, 0), index(linha, qMax(0, colunas_.size() - 1)));
}

void ModeloRecordset::acrescenta(const QVariantList& valores) {
  // The new-row line becomes the row, and a new line opens below it: the current cell stays.
  const int n = linhas_.size();
  if (linhaNova_) {
    linhas_ << valores;
    emit dataChanged(index(n, 0), index(n, qMax(0, colunas_.size() - 1)));
    beginInsertRows({}, n + 1, n + 1);
    endInsertRows();
  } else {
    beginInsertRows({}, n, n);
    linhas_ << valores;
    endInsertRows();
  }
}

void ModeloRecordset::remove(int linha) {
  if (linha < 0 || linha >= linhas_.size()) return;
  beginRemoveRows({}, linha, linha);
  linhas_.removeAt(linha);
  endRemoveRows();
}

Qt::ItemFlags ModeloRecordset::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  if (!index.isValid()) return f;
  const bool nova = linhaNova_ && index.row() == linhas_.size();
  const ColunaGrade& c = colunas_.value(index.column());
  if (c.caixa) {
    // A box turns over on a stored row only: it never opens an editor.
    if (editavel_ && !nova && !c.travada) f |= Qt::ItemIsUserCheckable;
    return f;
  }
  if ((editavel_ || nova) && !c.travada) f |= Qt::ItemIsEditable;
  return f;
}

bool ModeloRecordset::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (index.isValid() && role == Qt::CheckStateRole && colunas_.value(index.column()).caixa) {
    if (!alternaCaixa || index.row() >= linhas_.size()) return false;
    return alternaCaixa(index.row(), index.column(), value.toInt() == Qt::Checked);
  }
  if (!index.isValid() || role != Qt::EditRole || !grava) return false;
  return grava(index.row(), index.column(), value);
}

QVariant ModeloRecordset::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const QVariant v = valor(index.row(), index.column());
  if (colunas_.value(index.column()).caixa) {
    if (role == Qt::CheckStateRole && index.row() < linhas_.size())
      return (v.isValid() && !v.isNull() && v.toDouble() != 0) ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::EditRole) return v;
    return {};
  }
  // A cell's text is also its tooltip, so a text cut by the column's width can be read whole.
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return textoCelula(index.row(), index.column());
  if (role == Qt::EditRole) return v;
  if (role == Qt::TextAlignmentRole) {
    const int t = v.typeId();
    if (t == QMetaType::Double || t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Float)
      return int(Qt::AlignRight | Qt::AlignVCenter);
  }
  return {};
}

namespace {

// `texto` on lines of at most `caracteres` characters, each broken after a blank, an underscore
// or a hyphen (a word longer than that keeps its own line whole).
QString EmLinhas(const QString& texto, int caracteres) {
  QStringList linhas;
  QString linha, palavra;
  auto poe = [&] {
    if (!linha.isEmpty() && linha.size() + palavra.size() > caracteres) {
      linhas << linha.trimmed();
      linha.clear();
    }
    linha += palavra;
    palavra.clear();
  };
  for (const QChar c : texto) {
    palavra += c;
    if (c == QLatin1Char(' ') || c == QLatin1Char('_') || c == QLatin1Char('-')) poe();
  }
  poe();
  if (!linha.trimmed().isEmpty()) linhas << linha.trimmed();
  return linhas.join(QLatin1Char('\n'));
}

}  // namespace

void ModeloRecordset::setTitulosEmLinhas(int caracteres) {
  if (caracteres == titulosEmLinhas_) return;
  titulosEmLinhas_ = caracteres;
  if (!colunas_.isEmpty()) emit headerDataChanged(Qt::Horizontal, 0, int(colunas_.size()) - 1);
}

QVariant ModeloRecordset::headerData(int section, Qt::Orientation o, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (o != Qt::Horizontal) return section + 1;
  const QString titulo = colunas_.value(section).titulo;
  if (titulosEmLinhas_ > 0 && titulo.size() > titulosEmLinhas_) return EmLinhas(titulo, titulosEmLinhas_);
  return titulo;
}

// ---- editors

namespace {

// The editor of a cell: the column's list, the date box, or a text box of the column's length.
class DelegadoListGrid : public QStyledItemDelegate {
 public:
  DelegadoListGrid(ListGrid* grade) : QStyledItemDelegate(grade), grade_(grade) {}

  QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex& i) const override {
    const ColunaGrade c = grade_->Coluna(i.column());
    if (!c.lista.isEmpty()) {
      auto* lista = new QComboBox(pai);
      for (const auto& [mostra, codigo] : c.lista) lista->addItem(mostra, codigo);
      return lista;
    }
    if (c.data) {
      auto* caixa = new CaixaData(pai);
      caixa->setRotulo(c.titulo);
      caixa->setMaximumWidth(QWIDGETSIZE_MAX);
      return caixa;
    }
    auto* caixa = new QLineEdit(pai);
    if (c.tamanhoMaximo > 0) caixa->setMaxLength(c.tamanhoMaximo);
    return caixa;
  }

  void setEditorData(QWidget* editor, const QModelIndex& i) const override {
    const QVariant v = i.data(Qt::EditRole);
    if (auto* lista = qobject_cast<QComboBox*>(editor)) {
      lista->setCurrentIndex(v.isNull() ? -1 : lista->findData(v.toString()));
      if (lista->currentIndex() < 0 && !v.isNull())
        for (int k = 0; k < lista->count(); ++k)
          if (lista->itemData(k).toString() == v.toString()) lista->setCurrentIndex(k);
    } else if (auto* data = qobject_cast<CaixaData*>(editor)) {
      data->setData(v);
    } else if (auto* caixa = qobject_cast<QLineEdit*>(editor)) {
      caixa->setText(ModeloRecordset::texto(v));
    }
  }

  void setModelData(QWidget* editor, QAbstractItemModel* m, const QModelIndex& i) const override {
    QVariant v;
    if (auto* lista = qobject_cast<QComboBox*>(editor)) {
      if (lista->currentIndex() >= 0) v = lista->currentData();
    } else if (auto* data = qobject_cast<CaixaData*>(editor)) {
      if (!data->valida()) return;  // the box says why when it is left
      v = data->valorVariant();
    } else if (auto* caixa = qobject_cast<QLineEdit*>(editor)) {
      if (!caixa->text().isEmpty()) v = caixa->text();
    }
    m->setData(i, v, Qt::EditRole);
  }

 private:
  ListGrid* grade_;
};

}  // namespace

// ---- grid

ListGrid::ListGrid(QWidget* parent)
    : QTableView(parent),
      modelo_(new ModeloRecordset(this)),
      larguras_(this, [this](int c) {
        const ColunaGrade col = layout_.colunas.value(c);
        // A design's width is the least its stretching column keeps.
        return ColunasAoConteudo::Coluna{col.largura > 0, col.digitos, col.caixa, col.largura};
      }) {
  setModel(modelo_);
  // Rows read (a rebind, a page) or changed widen the columns that follow their contents.
  connect(modelo_, &QAbstractItemModel::modelReset, this, [this] { larguras_.ajusta(0, modelo_->rowCount() - 1, true); });
  connect(modelo_, &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex&, int primeira, int ultima) { larguras_.ajusta(primeira, ultima, false); });
  connect(modelo_, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& de, const QModelIndex& ate) { larguras_.ajusta(de.row(), ate.row(), false); });
  setItemDelegate(new DelegadoListGrid(this));
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  modelo_->grava = [this](int linha, int coluna, const QVariant& v) {
    if (!gravaCelula(linha, coluna, v)) return false;
    emit celulaEditada(linha + 1, coluna);
    return true;
  };
  modelo_->alternaCaixa = [this](int linha, int coluna, bool marcada) { return alterna(linha, coluna, marcada); };
  connect(qApp, &QApplication::focusChanged, this, &ListGrid::focoMudou);
}

// The application's focus signal reaches the grid no more once the grid itself is gone: the
// base destructor clears the focus and would call focoMudou on a half-destroyed grid.
ListGrid::~ListGrid() { disconnect(qApp, &QApplication::focusChanged, this, &ListGrid::focoMudou); }

void ListGrid::setPermiteAlterar(bool sim) {
  alterar_ = sim;
  aplicaEdicao();
}

void ListGrid::setPermiteIncluir(bool sim) {
  incluir_ = sim;
  aplicaEdicao();
}

void ListGrid::aplicaEdicao() {
  modelo_->setEditavel(alterar_);
  modelo_->setLinhaNova(incluir_ && rs_ && rs_->isOpen());
  setEditTriggers(alterar_ || incluir_ ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                             QAbstractItemView::AnyKeyPressed
                                       : QAbstractItemView::NoEditTriggers);
}

QVariantList ListGrid::linhaDoRecordset() const {
  QVariantList linha;
  for (const ColunaGrade& c : layout_.colunas) {
    const int i = rs_->fieldIndex(c.campo);
    linha << (i >= 0 ? rs_->value(i) : QVariant());
  }
  return linha;
}

bool ListGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  if (!index.isValid() || emGancho_) return QTableView::edit(index, trigger, event);
  // An editor about to open on a stored row asks the before-edit hook first.
  if (antesDeEditar_ && index.row() < RowCount() && state() != QAbstractItemView::EditingState &&
      (trigger == QAbstractItemView::AllEditTriggers || (editTriggers() & trigger)) &&
      (modelo_->flags(index) & Qt::ItemIsEditable) && !podeEditar(index.row() + 1, index.column()))
    return false;
  if (index.row() == RowCount() && modelo_->linhaNova()) {
    // The new-row line: the row is begun on its first edit.
    if (!(editTriggers() & trigger) || layout_.colunas.value(index.column()).travada) return false;
    if (!iniciaInclusao()) return false;
  }
  return QTableView::edit(index, trigger, event);
}

bool ListGrid::iniciaInclusao() {
  if (!rs_ || !rs_->isOpen() || !GravaLinha()) return false;
  emGancho_ = true;
  try {
    rs_->AddNew();
    if (antesDeIncluir_ && !antesDeIncluir_(*rs_)) {
      rs_->CancelUpdate();
      emGancho_ = false;
      return false;
    }
  } catch (const std::exception& e) {
    emGancho_ = false;
    recusa(QString::fromUtf8(e.what()));
    return false;
  }
  emGancho_ = false;
  pendente_ = modelo_->linhas();
  modelo_->acrescenta(linhaDoRecordset());
  return true;
}

bool ListGrid::podeEditar(int linha, int coluna) {
  if (!antesDeEditar_) return true;
  const bool antes = emGancho_;
  emGancho_ = true;
  const bool pode = antesDeEditar_(linha, coluna);
  emGancho_ = antes;
  return pode;
}

bool ListGrid::alterna(int linha, int coluna, bool marcada) {
  if (!podeEditar(linha + 1, coluna) || !gravaCelula(linha, coluna, marcada ? -1 : 0)) return false;
  emit celulaEditada(linha + 1, coluna);
  return true;
}

bool ListGrid::DefineCelula(int linha, int coluna, const QVariant& valor) {
  if (linha < 1 || linha > RowCount() || coluna < 0 || coluna >= ColumnCount()) return false;
  return gravaCelula(linha - 1, coluna, valor, false);
}

QVariant ListGrid::Celula(int linha, int coluna) const { return modelo_->valor(linha - 1, coluna); }

bool ListGrid::gravaCelula(int linha, int coluna, const QVariant& valorDigitado, bool comGancho) {
  if (!rs_ || !rs_->isOpen() || linha >= modelo_->linhas()) return false;
  const ColunaGrade c = layout_.colunas.value(coluna);
  QVariant v = valorDigitado;
  if (c.tamanhoMaximo > 0 && v.typeId() == QMetaType::QString && v.toString().size() > c.tamanhoMaximo)
    v = v.toString().left(c.tamanhoMaximo);
  if (comGancho && antesDeAtualizar_) {
    emGancho_ = true;
    const bool aceita = antesDeAtualizar_(coluna, v);
    emGancho_ = false;
    if (!aceita) return false;
  }
  try {
    if (pendente_ >= 0 && pendente_ != linha && !GravaLinha()) return false;
    if (rs_->AbsolutePosition() != linha + 1) rs_->setAbsolutePosition(linha + 1);
    rs_->setValue(c.campo, v);
  } catch (const std::exception& e) {
    recusa(QString::fromUtf8(e.what()));
    return false;
  }
  pendente_ = linha;
  modelo_->trocaLinha(linha, linhaDoRecordset());
  return true;
}

bool ListGrid::GravaLinha() {
  if (pendente_ < 0 || !rs_ || !rs_->isOpen() || rs_->EditMode() == db::adEditNone) {
    pendente_ = -1;
    return true;
  }
  const int linha = pendente_;
  emGancho_ = true;
  try {
    rs_->Update();
  } catch (const std::exception& e) {
    emGancho_ = false;
    recusa(QString::fromUtf8(e.what()));
    return false;
  }
  emGancho_ = false;
  pendente_ = -1;
  modelo_->trocaLinha(linha, linhaDoRecordset());
  return true;
}

void ListGrid::CancelaLinha() {
  if (pendente_ < 0 || !rs_ || !rs_->isOpen()) return;
  const int linha = pendente_;
  const bool inclusao = rs_->EditMode() == db::adEditAdd;
  pendente_ = -1;
  rs_->CancelUpdate();
  if (inclusao) {
    modelo_->remove(linha);
  } else if (rs_->AbsolutePosition() == linha + 1) {
    modelo_->trocaLinha(linha, linhaDoRecordset());
  }
  Sincroniza();
}

bool ListGrid::ExcluiLinha() {
  const int linha = Row();
  if (!excluir_ || !rs_ || !rs_->isOpen() || linha < 1 || linha > RowCount()) return false;
  if (antesDeExcluir_) {
    emGancho_ = true;
    const bool exclui = antesDeExcluir_();
    emGancho_ = false;
    if (!exclui) return false;
  }
  if (pendente_ == linha - 1 && rs_->EditMode() == db::adEditAdd) {
    CancelaLinha();
    return true;
  }
  if (!GravaLinha()) return false;
  emGancho_ = true;
  try {
    if (rs_->AbsolutePosition() != linha) rs_->setAbsolutePosition(linha);
    rs_->Delete();
  } catch (const std::exception& e) {
    emGancho_ = false;
    recusa(QString::fromUtf8(e.what()));
    return false;
  }
  emGancho_ = false;
  {
    QSignalBlocker b(selectionModel());
    modelo_->remove(linha - 1);
  }
  const int destino = qMin(linha, RowCount());
  if (destino >= 1) {
    rs_->setAbsolutePosition(destino);
    vaiPara(destino);
    setCurrentIndex(modelo_->index(destino - 1, currentIndex().isValid() ? currentIndex().column() : 0));
  }
  emit navegadorMudou(TextoNavegador());
  return true;
}

void ListGrid::recusa(const QString& erro) {
  const int linha = qMax(1, pendente_ >= 0 ? pendente_ + 1 : Row());
  pendente_ = -1;
  try {
    if (rs_ && rs_->isOpen() && rs_->EditMode() != db::adEditNone) rs_->CancelUpdate();
  } catch (const std::exception&) {
  }
  emGancho_ = true;
  if (aoRecusar_)
    aoRecusar_(erro);
  else
    ui::MsgBox(erro, ui::Critical, tituloErro_);
  emGancho_ = false;
  recarrega(linha);
}

void ListGrid::recarrega(int linha) {
  // What is stored, read again.
  try {
    if (rs_ && rs_->isOpen()) rs_->Requery();
  } catch (const std::exception&) {
  }
  modelo_->setLeMais({});  // a paged read starts again from its first page
  modelo_->carrega(rs_, layout_.colunas);
  modelo_->setLinhaNova(false);
  modelo_->setLinhaNova(incluir_ && rs_ && rs_->isOpen());
  if (RowCount() > 0) {
    const int destino = qBound(1, linha, RowCount());
    if (rs_->AbsolutePosition() != destino) rs_->setAbsolutePosition(destino);
    vaiPara(destino);
  }
  emit navegadorMudou(TextoNavegador());
}

void ListGrid::focoMudou(QWidget* antes, QWidget* agora) {
  // The focus leaving the grid (for another control of its window) leaves its row.
  if (pendente_ < 0 || emGancho_ || !antes || !agora) return;
  if (antes != this && !isAncestorOf(antes)) return;
  if (agora == this || isAncestorOf(agora) || agora->window() != window()) return;
  QPointer<ListGrid> eu(this);
  QMetaObject::invokeMethod(this, [eu] {
    if (eu && eu->state() != QAbstractItemView::EditingState) eu->GravaLinha();
  }, Qt::QueuedConnection);
}

bool ListGrid::CarregaLayout(const QString& arquivo) {
  LayoutGrade l;
  const bool ok = l.carrega(arquivo);
  setLayoutGrade(l);
  temLayout_ = ok;
  return ok;
}

void ListGrid::setLayoutGrade(const LayoutGrade& layout) {
  layout_ = layout;
  temLayout_ = true;
}

void ListGrid::Vincula(db::Recordset* rs) { Vincula(rs, {}); }

void ListGrid::LeTudo() {
  while (modelo_->canFetchMore({})) modelo_->fetchMore({});
}

void ListGrid::Vincula(db::Recordset* rs, std::function<bool()> leMais) {
  pronto_ = false;
  modelo_->setLeMais(std::move(leMais));
  rs_ = rs;
  if (rs_ && rs_->isOpen() && !temLayout_ && !(mantem_ && !layout_.colunas.isEmpty())) {
    layout_.colunas.clear();
    for (int i = 0; i < rs_->fieldCount(); ++i) {
      ColunaGrade c;
      c.campo = c.titulo = rs_->fieldName(i);
      layout_.colunas << c;
    }
  }
  pendente_ = -1;
  modelo_->carrega(rs_, layout_.colunas);
  colunaOrdem_ = -1;
  if (ordenaTitulo_) horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  aplicaEdicao();
  for (int i = 0; i < layout_.colunas.size(); ++i) {
    setColumnHidden(i, layout_.colunas[i].oculta);
    // A width of the layout, never narrower than the column's heading.
    const int cabecalho = horizontalHeader()->sectionSizeHint(i);
    if (layout_.colunas[i].largura > 0) setColumnWidth(i, std::max(layout_.colunas[i].largura, cabecalho));
    else if (columnWidth(i) < cabecalho) setColumnWidth(i, cabecalho);
  }
  larguras_.ajusta(0, modelo_->rowCount() - 1, true);  // the columns shown now
  pronto_ = true;
  Sincroniza();
}

void ListGrid::AjustaColunasAoConteudo(int maximo) {
  const int teto = LarguraCaracteres(this, maximo);  // capitals and digits, as a register's texts are
  for (int i = 0; i < layout_.colunas.size() && i < model()->columnCount(); ++i) {
    if (isColumnHidden(i) || layout_.colunas[i].largura > 0) continue;
    resizeColumnToContents(i);
    // Capped for long texts, never narrower than the column's heading.
    if (columnWidth(i) > teto) setColumnWidth(i, std::max(teto, horizontalHeader()->sectionSizeHint(i)));
  }
}

void ListGrid::setColunasAoConteudo(int colunaEstica) {
  larguras_.setEstica(colunaEstica);
  larguras_.ajusta(0, modelo_->rowCount() - 1, true);
}

void ListGrid::setTitulosEmLinhas(int caracteres) {
  modelo_->setTitulosEmLinhas(caracteres);
  larguras_.ajusta(0, modelo_->rowCount() - 1, true);
}

QSize ListGrid::sizeHint() const { return larguras_.sizeHint(QTableView::sizeHint()); }

void ListGrid::showEvent(QShowEvent* e) {
  QTableView::showEvent(e);
  larguras_.cresceJanela();
  // Again once the window's layout has given the grid its width.
  QTimer::singleShot(0, this, [this] { larguras_.cresceJanela(); });
}

void ListGrid::resizeEvent(QResizeEvent* e) {
  QTableView::resizeEvent(e);
  larguras_.esticaColuna();
}

int ListGrid::Row() const {
  const QModelIndex i = currentIndex();
  return i.isValid() ? i.row() + 1 : 0;
}

int ListGrid::RowCount() const { return modelo_->linhas(); }

double ListGrid::RowBookmark(int linha) const { return linha >= 1 && linha <= RowCount() ? linha : 0; }

void ListGrid::vaiPara(int linha) {
  if (linha < 1 || linha > RowCount()) return;
  int coluna = currentIndex().isValid() ? currentIndex().column() : 0;
  while (coluna < ColumnCount() && isColumnHidden(coluna)) ++coluna;
  if (coluna >= ColumnCount()) coluna = 0;
  const QModelIndex i = modelo_->index(linha - 1, coluna);
  if (i == currentIndex()) {
    // Same row: the recordset still follows it.
    if (rs_ && rs_->isOpen() && rs_->AbsolutePosition() != linha) rs_->setAbsolutePosition(linha);
    return;
  }
  setCurrentIndex(i);
  scrollTo(i);
}

bool ListGrid::MoveToBookmark(double bookmark) {
  const int linha = static_cast<int>(bookmark);
  if (linha < 1 || linha > RowCount()) return false;
  vaiPara(linha);
  return true;
}

void ListGrid::MoveFirst() { vaiPara(1); }
QItemSelectionModel::SelectionFlags ListGrid::selectionCommand(const QModelIndex& index, const QEvent* event) const {
  if (selectionMode() != QAbstractItemView::MultiSelection) return QTableView::selectionCommand(index, event);
  if (!event) return QItemSelectionModel::NoUpdate;
  if (event->type() == QEvent::KeyPress) {
    const int k = static_cast<const QKeyEvent*>(event)->key();
    if (k != Qt::Key_Space && k != Qt::Key_Select) return QItemSelectionModel::NoUpdate;
  }
  return QTableView::selectionCommand(index, event);
}

void ListGrid::setMarcaVarias(bool sim) {
  setSelectionMode(sim ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
  if (!sim) clearSelection();
}

QList<int> ListGrid::LinhasMarcadas() const {
  QList<int> r;
  if (selectionMode() != QAbstractItemView::MultiSelection || !selectionModel()) return r;
  for (const QModelIndex& i : selectionModel()->selectedRows()) r << i.row() + 1;
  std::sort(r.begin(), r.end());
  return r;
}

bool ListGrid::Marcada(int linha) const {
  return selectionMode() == QAbstractItemView::MultiSelection && selectionModel() && linha >= 1 &&
         linha <= RowCount() && selectionModel()->isRowSelected(linha - 1, {});
}

void ListGrid::Marca(int linha, bool sim) {
  if (selectionMode() != QAbstractItemView::MultiSelection || linha < 1 || linha > RowCount()) return;
  selectionModel()->select(modelo_->index(linha - 1, 0), (sim ? QItemSelectionModel::Select
                                                               : QItemSelectionModel::Deselect) |
                                                             QItemSelectionModel::Rows);
}

void ListGrid::MarcaTodas() {
  LeTudo();
  for (int i = 1; i <= RowCount(); ++i) Marca(i, true);
}

void ListGrid::DesmarcaTodas() {
  if (selectionMode() == QAbstractItemView::MultiSelection) selectionModel()->clearSelection();
}

void ListGrid::InverteMarcas() {
  LeTudo();
  for (int i = 1; i <= RowCount(); ++i) Marca(i, !Marcada(i));
}

void ListGrid::MoveLast() {
  LeTudo();
  vaiPara(RowCount());
}
void ListGrid::MovePrevious() { vaiPara(Row() > 1 ? Row() - 1 : 1); }
void ListGrid::MoveNext() { vaiPara(Row() == 0 ? 1 : qMin(Row() + 1, RowCount())); }

void ListGrid::Sincroniza() {
  if (!rs_ || !rs_->isOpen()) return;
  const int pos = rs_->AbsolutePosition();
  if (pos >= 1) {
    vaiPara(pos);
  } else {
    // Off the rows: the grid shows no current row, and the recordset stays where it is.
    QSignalBlocker b(selectionModel());
    selectionModel()->clearCurrentIndex();
    clearSelection();
    viewport()->update();
    emit navegadorMudou(TextoNavegador());
  }
}

bool ListGrid::satisfaz(const QVariant& celula, Operador op, const QVariant& valor) {
  const QString alvo = valor.toString().trimmed();
  if (op == Contendo) return ModeloRecordset::texto(celula).contains(alvo, Qt::CaseInsensitive);
  int cmp = 0;
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  const int t = celula.isNull() ? QMetaType::UnknownType : celula.typeId();
  bool ok = false;
  if (t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Double || t == QMetaType::Float ||
      t == QMetaType::UInt || t == QMetaType::ULongLong) {
    double v = br.toDouble(alvo, &ok);
    if (!ok) v = alvo.toDouble(&ok);
    if (ok) {
      const double c = celula.toDouble();
      cmp = c < v ? -1 : (c > v ? 1 : 0);
    }
  } else if (t == QMetaType::QDate || t == QMetaType::QDateTime) {
    const QDate v = QDate::fromString(alvo, QStringLiteral("dd/MM/yyyy"));
    if (v.isValid()) {
      ok = true;
      const QDate c = t == QMetaType::QDate ? celula.toDate() : celula.toDateTime().date();
      cmp = c < v ? -1 : (c > v ? 1 : 0);
    }
  }
  if (!ok) cmp = QString::compare(ModeloRecordset::texto(celula), alvo, Qt::CaseInsensitive);
  switch (op) {
    case Igual: return cmp == 0;
    case MaiorQue: return cmp > 0;
    case MenorQue: return cmp < 0;
    default: return false;
  }
}

bool ListGrid::Find(int coluna, Operador op, const QVariant& valor, int aPartirDe) {
  if (coluna < 0 || coluna >= ColumnCount()) return false;
  LeTudo();
  for (int r = qMax(0, aPartirDe); r < RowCount(); ++r) {
    if (satisfaz(modelo_->valor(r, coluna), op, valor)) {
      vaiPara(r + 1);
      return true;
    }
  }
  return false;
}

void ListGrid::setTextoNavegador(const QString& texto) {
  navegador_ = texto;
  emit navegadorMudou(TextoNavegador());
}

QString ListGrid::TextoNavegador() const {
  const int barra = navegador_.indexOf(QLatin1Char('|'));
  if (barra < 0) return navegador_;
  return navegador_.left(barra) + QString::number(Row()) + navegador_.mid(barra + 1) + QLatin1Char(' ') +
         QString::number(RowCount());
}

void ListGrid::keyPressEvent(QKeyEvent* e) {
  if (state() != QAbstractItemView::EditingState) {
    if (e->key() == Qt::Key_Delete && excluir_ && e->modifiers() == Qt::NoModifier) {
      ExcluiLinha();
      e->accept();
      return;
    }
    if (e->key() == Qt::Key_Escape && pendente_ >= 0) {
      CancelaLinha();
      e->accept();
      return;
    }
  }
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    emit teclaEnter();
    e->accept();
    return;
  }
  QTableView::keyPressEvent(e);
}

void ListGrid::currentChanged(const QModelIndex& atual, const QModelIndex& anterior) {
  QTableView::currentChanged(atual, anterior);  // an open editor writes its cell first
  if (pendente_ >= 0 && !emGancho_ && (!atual.isValid() || atual.row() != pendente_)) {
    if (!GravaLinha()) return;  // reported, and the rows read again
  }
  if (atual.isValid() && atual.row() < RowCount() && rs_ && rs_->isOpen() && rs_->AbsolutePosition() != atual.row() + 1)
    rs_->setAbsolutePosition(atual.row() + 1);
  if (atual.row() != anterior.row() || atual.isValid() != anterior.isValid()) {
    emit navegadorMudou(TextoNavegador());
    emit linhaMudou(anterior.isValid() ? anterior.row() + 1 : 0);
  }
}

void ListGrid::setOrdenaPorTitulo(bool sim) {
  ordenaTitulo_ = sim;
  horizontalHeader()->setSectionsClickable(true);
  horizontalHeader()->setSortIndicatorShown(sim);
  if (sim) {
    horizontalHeader()->setSortIndicator(colunaOrdem_, ordem_);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &ListGrid::tituloClicado, Qt::UniqueConnection);
  }
}

void ListGrid::tituloClicado(int coluna) {
  if (!ordenaTitulo_) return;
  const Qt::SortOrder ordem =
      coluna == colunaOrdem_ && ordem_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
  if (!Ordena(coluna, ordem) && ordenaTitulo_) horizontalHeader()->setSortIndicator(colunaOrdem_, ordem_);
}

bool ListGrid::Ordena(int coluna, Qt::SortOrder ordem) {
  if (!rs_ || !rs_->isOpen() || coluna < 0 || coluna >= ColumnCount()) return false;
  const QString campo = layout_.colunas[coluna].campo;
  if (campo.isEmpty() || !rs_->hasField(campo)) return false;
  if (LinhaPendente() && !GravaLinha()) return false;
  LeTudo();
  const QList<int> marcadas = LinhasMarcadas();
  const QVector<int> origem = rs_->Sort(campo, ordem == Qt::AscendingOrder);
  modelo_->carrega(rs_, layout_.colunas);
  colunaOrdem_ = coluna;
  ordem_ = ordem;
  if (ordenaTitulo_) horizontalHeader()->setSortIndicator(coluna, ordem);
  Sincroniza();
  for (int i = 0; i < origem.size(); ++i)
    if (marcadas.contains(origem[i])) Marca(i + 1, true);
  return true;
}

}  // namespace widgets
