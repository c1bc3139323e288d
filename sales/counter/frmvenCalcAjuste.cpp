#include "sales/counter/frmvenCalcAjuste.h"

#include "common/Sessao.h"
#include "common/janelas/RetornoFormAtivo.h"
#include "sales/counter/AlvosEntrada.h"
#include "platform/widgets/CaixaNumero.h"
#include "sales/posting/RegrasVenda.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

namespace {
CaixaNumero* numeroDoChamador(const char* nome) {
  return qobject_cast<CaixaNumero*>(RetornoFormAtivo::Controle(objFormAtivo, QString::fromLatin1(nome)));
}
}  // namespace

frmvenCalcAjuste::frmvenCalcAjuste(QWidget* parent, AlvoAjuste* alvo)
    : QDialog(parent), alvo_(alvo ? alvo : dynamic_cast<AlvoAjuste*>(objFormAtivo.data())) {
  setObjectName(QStringLiteral("frmvenCalcAjuste"));
  setWindowTitle(QStringLiteral("Cálculo do Ajuste"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
  auto* g = new QGridLayout(this);
  tdbSubtotal = new CaixaNumero(this);
  tdbSubtotal->setObjectName(QStringLiteral("tdbSubtotal"));
  tdbSubtotal->setReadOnly(true);
  g->addWidget(new QLabel(QStringLiteral("Subtotal:")), 0, 0);
  g->addWidget(tdbSubtotal, 0, 1);
  for (int i = 0; i < 6; ++i) {
    tdbAjuste[i] = new CaixaNumero(this);
    tdbAjuste[i]->setObjectName(QStringLiteral("tdbAjuste"));
    tdbAjuste[i]->setProperty("Index", i);
    tdbAjuste[i]->setDinheiro(vb::Currency());
    g->addWidget(new QLabel(QStringLiteral("Ajuste %1:").arg(i + 1)), i + 1, 0);
    g->addWidget(tdbAjuste[i], i + 1, 1);
    connect(tdbAjuste[i], &CaixaTipada::Change, this, &frmvenCalcAjuste::tdbAjuste_Change);
  }
  auto* linha = new QFrame(this);
  linha->setFrameShape(QFrame::HLine);
  g->addWidget(linha, 7, 0, 1, 2);
  tdbTotal = new CaixaNumero(this);
  tdbTotal->setObjectName(QStringLiteral("tdbTotal"));
  tdbTotal->setReadOnly(true);
  QFont f = tdbTotal->font();
  f.setPointSize(f.pointSize() + 4);
  tdbTotal->setFont(f);
  g->addWidget(new QLabel(QStringLiteral("Total:")), 8, 0);
  g->addWidget(tdbTotal, 8, 1);
  if (alvo_) tdbSubtotal->setDinheiro(alvo_->subtotalAjuste());
  else if (CaixaNumero* s = numeroDoChamador("tdbSubtotal")) tdbSubtotal->setDinheiro(s->valorOuZero());
  else tdbSubtotal->setDinheiro(vb::Currency());
  tdbTotal->setDinheiro(tdbSubtotal->valorOuZero());
}

void frmvenCalcAjuste::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  tdbAjuste[1]->setFocus();
}

void frmvenCalcAjuste::tdbAjuste_Change() {
  QList<vb::Currency> p;
  for (CaixaNumero* c : tdbAjuste) p << c->valorOuZero();
  tdbTotal->setDinheiro(RegrasVenda::AjusteComposto(tdbSubtotal->valorOuZero(), p));
}

void frmvenCalcAjuste::done(int r) {
  // Every way out writes the adjustment back, to the cent as the total shows it (halves away
  // from zero): the sale stores and the coupon sells that amount.
  const vb::Currency ajuste =
      (tdbTotal->valorOuZero() - tdbSubtotal->valorOuZero()).round(2, vb::Rounding::HalfAwayFromZero);
  if (alvo_) alvo_->recebeAjuste(ajuste);
  else if (CaixaNumero* a = numeroDoChamador("tdbAjuste")) a->setDinheiro(ajuste);
  QDialog::done(r);
}
