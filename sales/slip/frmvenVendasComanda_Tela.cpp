// The order-slip sale screen's look (colours and caption per company) and the scrolling
// promotional message.

#include "sales/slip/frmvenVendasComanda.h"

#include "common/Sessao.h"
#include "platform/settings/Settings.h"
#include "sales/slip/RegrasComanda.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

namespace {

void comandaPintaFundo(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  p.setColor(QPalette::Base, c);
  p.setColor(QPalette::Button, c);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

void comandaPintaTexto(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, c);
  p.setColor(QPalette::Text, c);
  p.setColor(QPalette::ButtonText, c);
  w->setPalette(p);
}

}  // namespace

void frmvenVendasComanda::MontarTela() {
  using namespace RegrasComanda;
  const auto secao = settings::GetAllSettings(QStringLiteral("Rezeza"), QString::number(intEmpresa));
  const auto cor = [&](const QString& nome, int padrao) {
    return CorDoTexto(Configuracao(secao, nome, QString::number(padrao)));
  };
  for (const ElementoCor& e : ElementosCor()) {
    auto* w = findChild<QWidget*>(QString::fromLatin1(e.nome));
    if (!w) continue;
    const QString nome = QString::fromLatin1(e.nome);
    if (e.fundo)
      if (const auto c = cor(nome + QStringLiteral("Back"), kCorFundo)) comandaPintaFundo(w, *c);
    if (e.texto)
      if (const auto c = cor(nome + QStringLiteral("Fore"), e.especial ? kCorEspecial : kCorTexto)) comandaPintaTexto(w, *c);
  }
  if (const auto c = cor(QStringLiteral("frmvenVendasComandaBack"), kCorFundo)) comandaPintaFundo(this, *c);
  for (QWidget* w : {static_cast<QWidget*>(pctCheio), static_cast<QWidget*>(pctVazio)})
    if (const auto c = cor(w->objectName(), kCorFundo)) comandaPintaFundo(w, *c);
  // The quote/order frame defaults to the window's background and the sellers' label's text.
  const QColor fundo = palette().color(QPalette::Window);
  const QColor texto = lblVend->palette().color(QPalette::WindowText);
  const auto rgb = [](const QColor& c) { return c.red() + 256 * c.green() + 65536 * c.blue(); };
  for (QWidget* w : std::initializer_list<QWidget*>{fraOrcamento, lblPed, optOrcamento, optVendas}) {
    if (const auto c = cor(w->objectName() + QStringLiteral("Back"), rgb(fundo))) comandaPintaFundo(w, *c);
    if (const auto c = cor(w->objectName() + QStringLiteral("Fore"), rgb(texto))) comandaPintaTexto(w, *c);
  }
  setWindowTitle(TituloTela(venda.Cupom_NF, secao));
  const bool transferencia = venda.Cupom_NF == QLatin1String("T");
  if (transferencia) tdbTransfe->setText(kFaixaTransferencia);
  tdbTransfe->setVisible(transferencia);
}

void frmvenVendasComanda::Timer1_Timer() {
  // (Setting the interval of a running timer starts it again: only when the speed changed.)
  if (Timer1->interval() != lngVelMsgPromocional) Timer1->setInterval(lngVelMsgPromocional);
  if (lngVelMsgPromocional <= 0) Timer1->stop();
  const QColor c(lngCorMsgPromocional & 0xFF, (lngCorMsgPromocional >> 8) & 0xFF, (lngCorMsgPromocional >> 16) & 0xFF);
  for (QLabel* l : {lblMensagem1, lblMensagem2}) {
    if (l->text() != strMsgPromocional) l->setText(strMsgPromocional);
    // As wide as its text in the font the look gave it: the marquee spaces the copies by it.
    if (l->size() != l->sizeHint()) l->adjustSize();
    if (l->palette().color(QPalette::WindowText) != c) {
      QPalette p = l->palette();
      p.setColor(QPalette::WindowText, c);
      l->setPalette(p);
    }
  }
  lblMensagem1->move(venda.lngPosMensagem1 / 15, lblMensagem1->y());
  lblMensagem2->move(venda.lngPosMensagem2 / 15, lblMensagem2->y());
  RegrasComanda::PassoMarquee(venda.lngPosMensagem1, venda.lngPosMensagem2, lblMensagem1->width() * 15, width() * 15);
}
