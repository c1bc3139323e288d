#include "platform/widgets/KitJanela.h"

#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace widgets {

QLabel* Rotulo(const char* nome, const QString& texto, QWidget* pai) { return Nomeado(new QLabel(texto, pai), nome); }

QPushButton* Botao(const char* nome, const QString& texto, QWidget* pai, const QString& dica) {
  auto* b = Nomeado(new QPushButton(texto, pai), nome);
  if (!dica.isEmpty()) b->setToolTip(dica);
  return b;
}

QPushButton* BotaoSemPadrao(const char* nome, const QString& texto, QWidget* pai, const QString& dica) {
  auto* b = Botao(nome, texto, pai, dica);
  b->setAutoDefault(false);
  return b;
}

QComboBox* Combo(const char* nome, QWidget* pai, const QString& dica) {
  auto* c = Nomeado(new QComboBox(pai), nome);
  if (!dica.isEmpty()) c->setToolTip(dica);
  return c;
}

QCheckBox* Marca(const char* nome, const QString& texto, QWidget* pai, const QString& dica) {
  auto* c = Nomeado(new QCheckBox(texto, pai), nome);
  if (!dica.isEmpty()) c->setToolTip(dica);
  return c;
}

QRadioButton* Opcao(const char* nome, const QString& texto, QWidget* pai, bool marcada) {
  auto* r = Nomeado(new QRadioButton(texto, pai), nome);
  r->setChecked(marcada);
  return r;
}

QGroupBox* Quadro(const char* nome, const QString& titulo, QWidget* pai) {
  return Nomeado(new QGroupBox(titulo, pai), nome);
}

CaixaMascara* Mascara(const char* nome, const QString& mascara, QWidget* pai) {
  auto* m = Nomeado(new CaixaMascara(pai), nome);
  m->setMascara(mascara);
  return m;
}

QHBoxLayout* LinhaBotoes(std::initializer_list<QWidget*> botoes) {
  auto* l = new QHBoxLayout;
  l->addStretch();
  for (QWidget* b : botoes) l->addWidget(b);
  return l;
}

bool EnterAvanca(QWidget* janela, const QEvent* e) {
  if (e->type() != QEvent::KeyPress) return false;
  const int k = static_cast<const QKeyEvent*>(e)->key();
  if (k != Qt::Key_Return && k != Qt::Key_Enter) return false;
  // The window takes the Tab itself: QWidget moves its focus along its own chain.
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QCoreApplication::sendEvent(janela, &tab);
  return true;
}

void EmDestaque(std::initializer_list<QWidget*> widgets) {
  for (QWidget* w : widgets) {
    if (!w) continue;
    QFont f = w->font();
    f.setPointSizeF(f.pointSizeF() * 1.8);
    f.setBold(true);
    w->setFont(f);
  }
}

void CompactaNaAltura(QWidget* janela, int folga) {
  QList<QLayout*> layouts = janela->findChildren<QLayout*>();
  if (janela->layout() && !layouts.contains(janela->layout())) layouts << janela->layout();
  for (QLayout* l : layouts) {
    const QMargins m = l->contentsMargins();
    l->setContentsMargins(m.left(), qMin(m.top(), folga), m.right(), qMin(m.bottom(), folga));
    // A spacing of -1 is the style's own.
    if (auto* g = qobject_cast<QGridLayout*>(l)) {
      if (g->verticalSpacing() < 0 || g->verticalSpacing() > folga) g->setVerticalSpacing(folga);
    } else if (auto* b = qobject_cast<QBoxLayout*>(l)) {
      const bool vertical = b->direction() == QBoxLayout::TopToBottom || b->direction() == QBoxLayout::BottomToTop;
      if (vertical && (b->spacing() < 0 || b->spacing() > folga)) b->setSpacing(folga);
    }
  }
}

void Foca(QWidget* w) {
  if (w && w->isEnabled()) w->setFocus(Qt::OtherFocusReason);
}

void FaixaCampos::operator()(const QString& rotulo, QWidget* w, int largura) {
  if (col_ + 1 + largura > porLinha_ * 2) quebra();
  if (!rotulo.isEmpty()) {
    auto* l = new QLabel(rotulo);
    l->setBuddy(w);
    g_->addWidget(l, linha_, col_);
  }
  g_->addWidget(w, linha_, col_ + 1, 1, largura);
  col_ += 1 + largura;
}

void FaixaCampos::quebra() {
  if (col_ > 0) ++linha_;
  col_ = 0;
}

void FaixaCampos::inteira(QWidget* w) {
  quebra();
  g_->addWidget(w, linha_++, 0, 1, porLinha_ * 2);
}

QLabel* RotuloECampo(QGridLayout* g, int linha, int col, const char* nome, const QString& texto, QWidget* campo) {
  auto* l = Rotulo(nome, texto);
  l->setBuddy(campo);
  g->addWidget(l, linha, col);
  g->addWidget(campo, linha, col + 1);
  return l;
}

LayoutGrade ColunasDe(std::initializer_list<ColunaTabela> colunas) {
  LayoutGrade l;
  for (const auto& c : colunas) {
    ColunaGrade g;
    g.campo = QString::fromLatin1(c.campo);
    g.titulo = QString::fromUtf8(c.titulo);
    g.largura = c.largura;
    g.oculta = c.oculta;
    l.colunas << g;
  }
  return l;
}

LayoutGrade ColunasDe(const char* const* campos, const char* const* titulos, int n) {
  LayoutGrade l;
  for (int i = 0; i < n; ++i) {
    ColunaGrade c;
    c.campo = QString::fromLatin1(campos[i]);
    c.titulo = QString::fromUtf8(titulos[i]);
    l.colunas << c;
  }
  return l;
}

CaixaNumero* NumerosNomeados::cria(QWidget* pai, const char* nome, const char* formato, double maximo, bool negativos) {
  auto* c = Nomeado(new CaixaNumero(pai, QString::fromLatin1(formato)), nome);
  if (maximo > 0) c->setMaximo(maximo);
  c->setNegativos(negativos);
  caixas_.insert(c->objectName(), c);
  return c;
}

vb::Currency NumerosNomeados::valor(const QString& nome) const {
  CaixaNumero* c = caixas_.value(nome);
  return c ? c->valorOuZero() : vb::Currency();
}

QVariant NumerosNomeados::tag(const QString& nome) const {
  CaixaNumero* c = caixas_.value(nome);
  return c ? c->property("Tag") : QVariant();
}

void NumerosNomeados::aoMudar(QObject* contexto, std::function<void(const QString&)> mudou) {
  for (auto it = caixas_.cbegin(); it != caixas_.cend(); ++it) {
    const QString nome = it.key();
    QObject::connect(it.value(), &CaixaTipada::Change, contexto, [mudou, nome] { mudou(nome); });
  }
}

PaginaRolante::PaginaRolante(QWidget* pagina) {
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  setWidget(pagina);
}

QSize PaginaRolante::sizeHint() const {
  if (!widget()) return QScrollArea::sizeHint();
  return widget()->sizeHint() + QSize(2 * frameWidth() + verticalScrollBar()->sizeHint().width(), 2 * frameWidth());
}

TeclasJanela::TeclasJanela(QWidget* janela, std::function<bool(QKeyEvent*)> tecla)
    : QObject(janela), janela_(janela), tecla_(std::move(tecla)) {
  qApp->installEventFilter(this);
}

TeclasJanela::~TeclasJanela() { qApp->removeEventFilter(this); }

bool TeclasJanela::eventFilter(QObject* o, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return false;
  auto* w = qobject_cast<QWidget*>(o);
  if (!w || !janela_ || (w != janela_ && !janela_->isAncestorOf(w))) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  // The same event climbing the parents of the widget that received it first.
  if (k == ultimo_ && ultimoReceptor_ && w != ultimoReceptor_ && w->isAncestorOf(ultimoReceptor_)) return false;
  ultimo_ = k;
  ultimoReceptor_ = w;
  return tecla_(k);
}

}  // namespace widgets
