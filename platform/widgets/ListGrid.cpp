#include "platform/widgets/ListGrid.h"

#include "platform/db/Recordset.h"

#include <QDate>
#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>

namespace widgets {

// ---- model

void ModeloRecordset::carrega(db::Recordset* rs, const QList<ColunaGrade>& colunas) {
  beginResetModel();
  colunas_ = colunas;
  linhas_.clear();
  if (rs && rs->isOpen() && rs->RecordCount() > 0) {
    const bool bof = rs->Bof(), eof = rs->Eof();
    const int pos = rs->AbsolutePosition();
    QVector<int> indices;
    for (const ColunaGrade& c : colunas_) indices << rs->fieldIndex(c.campo);
    for (int r = 1; r <= rs->RecordCount(); ++r) {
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
  endResetModel();
}

int ModeloRecordset::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : linhas_.size(); }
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

QVariant ModeloRecordset::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const QVariant v = valor(index.row(), index.column());
  if (role == Qt::DisplayRole) return texto(v);
  if (role == Qt::EditRole) return v;
  if (role == Qt::TextAlignmentRole) {
    const int t = v.typeId();
    if (t == QMetaType::Double || t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Float)
      return int(Qt::AlignRight | Qt::AlignVCenter);
  }
  return {};
}

QVariant ModeloRecordset::headerData(int section, Qt::Orientation o, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (o == Qt::Horizontal) return colunas_.value(section).titulo;
  return section + 1;
}

// ---- grid

ListGrid::ListGrid(QWidget* parent) : QTableView(parent), modelo_(new ModeloRecordset(this)) {
  setModel(modelo_);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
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

void ListGrid::Vincula(db::Recordset* rs) {
  pronto_ = false;
  rs_ = rs;
  if (rs_ && rs_->isOpen() && !temLayout_ && !(mantem_ && !layout_.colunas.isEmpty())) {
    layout_.colunas.clear();
    for (int i = 0; i < rs_->fieldCount(); ++i) {
      ColunaGrade c;
      c.campo = c.titulo = rs_->fieldName(i);
      layout_.colunas << c;
    }
  }
  modelo_->carrega(rs_, layout_.colunas);
  for (int i = 0; i < layout_.colunas.size(); ++i) {
    setColumnHidden(i, layout_.colunas[i].oculta);
    if (layout_.colunas[i].largura > 0) setColumnWidth(i, layout_.colunas[i].largura);
  }
  pronto_ = true;
  Sincroniza();
}

int ListGrid::Row() const {
  const QModelIndex i = currentIndex();
  return i.isValid() ? i.row() + 1 : 0;
}

int ListGrid::RowCount() const { return modelo_->rowCount(); }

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
void ListGrid::MoveLast() { vaiPara(RowCount()); }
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
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    emit teclaEnter();
    e->accept();
    return;
  }
  QTableView::keyPressEvent(e);
}

void ListGrid::currentChanged(const QModelIndex& atual, const QModelIndex& anterior) {
  QTableView::currentChanged(atual, anterior);
  if (atual.isValid() && rs_ && rs_->isOpen() && rs_->AbsolutePosition() != atual.row() + 1)
    rs_->setAbsolutePosition(atual.row() + 1);
  if (atual.row() != anterior.row() || atual.isValid() != anterior.isValid()) {
    emit navegadorMudou(TextoNavegador());
    emit linhaMudou(anterior.isValid() ? anterior.row() + 1 : 0);
  }
}

}  // namespace widgets
