#include "platform/widgets/ColunasAoConteudo.h"

#include "platform/widgets/Dimensiona.h"

#include <QHash>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <utility>

namespace widgets {

namespace {
constexpr char kCresceu[] = "vesk_cresceuParaColunas";
}  // namespace

ColunasAoConteudo::ColunasAoConteudo(QTableView* grade, std::function<Coluna(int)> coluna)
    : grade_(grade), coluna_(std::move(coluna)) {}

void ColunasAoConteudo::setEstica(int colunaModelo) {
  if (colunaModelo < 0) estica_.reset();
  else estica_ = colunaModelo;
}

void ColunasAoConteudo::ajusta(int primeira, int ultima, bool todas) {
  if (!estica_ || !grade_->model()) return;
  QAbstractItemModel* modelo = grade_->model();
  QHeaderView* h = grade_->horizontalHeader();
  const QFontMetrics fm(grade_->font());
  const int margem = 2 * grade_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grade_) + 8;
  primeira = qMax(primeira, 0);
  ultima = qMin(ultima, modelo->rowCount() - 1);
  // Rows repeat their texts (quantities, rates, units, zeros): each distinct text is laid out
  // once per call.
  QHash<QString, int> medidas;
  const auto mede = [&](const QString& texto) {
    const auto it = medidas.constFind(texto);
    return it != medidas.constEnd() ? *it : *medidas.insert(texto, fm.horizontalAdvance(texto));
  };
  for (int c = 0; c < modelo->columnCount() && c < h->count(); ++c) {
    if (grade_->isColumnHidden(c)) continue;
    const Coluna col = coluna_ ? coluna_(c) : Coluna{};
    if (col.larguraPropria && c != *estica_) continue;
    int largura = todas ? h->sectionSizeHint(c) : c == *estica_ ? conteudoEstica_ : grade_->columnWidth(c);
    if (col.digitos > 0) largura = qMax(largura, fm.horizontalAdvance(QString(col.digitos, QLatin1Char('0'))) + margem);
    if (!col.semTexto)
      for (int r = primeira; r <= ultima; ++r) {
        const QModelIndex i = modelo->index(r, c);
        const QVariant medido = modelo->data(i, TextoMedido);
        largura = qMax(largura, mede(medido.isValid() ? medido.toString() : modelo->data(i).toString()) + margem);
      }
    if (c == *estica_) conteudoEstica_ = largura;
    else if (largura != grade_->columnWidth(c)) grade_->setColumnWidth(c, largura);
  }
  const int antes = larguraPedida_;
  larguraPedida_ = larguraColunas();
  if (larguraPedida_ != antes) grade_->updateGeometry();
  if (larguraPedida_ > antes) cresceJanela();
  esticaColuna();
}

int ColunasAoConteudo::larguraInteira() const {
  // The rows' width beside the row numbers, inside the frame, with room for the vertical bar.
  const QHeaderView* v = grade_->verticalHeader();
  const int cabeca = v->isVisible() ? v->sizeHint().width() : 0;
  return larguraPedida_ + cabeca + 2 * grade_->frameWidth() +
         grade_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grade_);
}

void ColunasAoConteudo::cresceJanela() {
  if (!estica_ || !grade_->isVisible()) return;
  const int falta = larguraInteira() - grade_->width();
  if (falta <= 0) return;
  // The window grows by what the columns lack, within its area (an MDI child's, the screen's).
  QWidget* alvo = grade_->window();
  int area = 0, esquerda = 0;
  bool mdi = false;
  for (QWidget* p = grade_->parentWidget(); p; p = p->parentWidget())
    if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) {
      alvo = sub;
      mdi = true;
      if (sub->mdiArea()) area = sub->mdiArea()->viewport()->width();
      break;
    }
  const int moldura = mdi ? 0 : alvo->frameGeometry().width() - alvo->width();
  if (area == 0 && alvo->screen()) {
    area = alvo->screen()->availableGeometry().width() - moldura;
    esquerda = alvo->screen()->availableGeometry().left();
  }
  if (alvo->isMaximized() || alvo->isFullScreen()) return;
  const int largura = qMin(area, alvo->width() + falta);
  if (largura > alvo->width()) {
    alvo->resize(largura, alvo->height());
    alvo->setProperty(kCresceu, true);
    // Moved left as far as its right edge (its frame's) would leave the area.
    const int x = mdi ? alvo->x() : alvo->frameGeometry().x();
    const int excesso = x + largura - (esquerda + area);
    if (excesso > 0) alvo->move(alvo->pos() - QPoint(qMin(excesso, x - esquerda), 0));
  }
  // A window widened here keeps its frame on the screen too, the window manager drawing it after
  // the window shows (a window the program sized wider than the screen is left as it is).
  if (!mdi && alvo->property(kCresceu).toBool()) MantemNaTela(alvo);
}

int ColunasAoConteudo::minimoEstica() const {
  const int proprio = coluna_ && estica_ ? coluna_(*estica_).minimo : 0;
  if (proprio > 0) return proprio;
  return qMin(conteudoEstica_, 20 * grade_->fontMetrics().averageCharWidth() + 12);
}

int ColunasAoConteudo::larguraColunas() const {
  if (!estica_) return 0;
  int largura = 0;
  for (int c = 0; c < grade_->horizontalHeader()->count(); ++c)
    if (!grade_->isColumnHidden(c)) largura += c == *estica_ ? qMax(minimoEstica(), conteudoEstica_) : grade_->columnWidth(c);
  return largura;
}

QSize ColunasAoConteudo::sizeHint(QSize doQt) const {
  if (estica_) doQt.setWidth(qMax(doQt.width(), larguraInteira()));
  return doQt;
}

void ColunasAoConteudo::esticaColuna() {
  if (!estica_ || *estica_ >= grade_->horizontalHeader()->count() || grade_->isColumnHidden(*estica_)) return;
  // What the other columns leave of the rows' width: the whole text when it fits, else the
  // room left (the others stay in sight), never under 20 characters or the text when shorter.
  int outras = 0;
  for (int c = 0; c < grade_->horizontalHeader()->count(); ++c)
    if (c != *estica_ && !grade_->isColumnHidden(c)) outras += grade_->columnWidth(c);
  const int largura = qMax(minimoEstica(), grade_->viewport()->width() - outras);
  if (largura != grade_->columnWidth(*estica_)) grade_->setColumnWidth(*estica_, largura);
}

}  // namespace widgets
