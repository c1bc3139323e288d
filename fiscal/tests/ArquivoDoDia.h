#pragma once
// A MECAF printer's day closed as a station closes it (the Z reduction from the utilities
// window, the fiscal file written by its window) and the file read back by the public layout:
// every record passes it, and the file reconciles with the Z to the cent. Each coupon's
// subtotal less its discount and with its surcharge is its net, its items' nets add up to its
// subtotal and its payments less the printer's change to its net; a cancelled coupon's items
// are cancelled whole; the day's gross sale (E12) is the items as sold before their discounts
// with the surcharges; the cancellations and discounts (E13) are the cancelled coupons and
// every discount; the tax totalisers add up to the gross less both, which is what the coupons
// that stand took.

#include "common/shell/Formularios.h"
#include "fiscal/frmGeracaoArquivoCAT.h"
#include "fiscal/frmvenUtilitarios.h"
#include "fiscal/tests/LayoutPublicoNfp.h"
#include "tests/support/main/ScriptedMessages.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace nfptest {

// The day's file of printer `ecf`, its folder `pasta` (the printer's parameter 39 names a
// file in it starting with the last four characters of `ecf`); nothing when it was not written.
inline QByteArray ReduzEGeraArquivo(testkit::ScriptedMessages& msgs, const QDate& dia, const QString& ecf, const QString& pasta) {
  Formularios::Registra("frmGeracaoArquivoCAT", []() -> QWidget* { return new frmGeracaoArquivoCAT; });
  msgs.answer(ui::Yes);
  msgs.answer(ui::Yes);
  {
    frmvenUtilitarios u;
    QTest::mouseClick(u.findChild<QPushButton*>("ctbReducao"), Qt::LeftButton);
  }
  auto* w = qobject_cast<frmGeracaoArquivoCAT*>(Formularios::Carregada("frmGeracaoArquivoCAT"));
  EXPECT_NE(w, nullptr);
  if (!w) return {};
  w->Ativa();
  w->txtDataGeracao->setTexto(dia.toString("dd/MM/yyyy"));
  w->cmbECF->setEditText(ecf);
  QTest::mouseClick(w->cmdGerar, Qt::LeftButton);
  EXPECT_GT(w->listLog->count(), 0);
  if (w->listLog->count() > 0) {
    EXPECT_EQ(w->listLog->item(w->listLog->count() - 1)->text(), "Geração executada com sucesso");
  }
  delete w;
  msgs.shown.clear();
  const QStringList nomes = QDir(pasta).entryList({ecf.right(4) + ".*"}, QDir::Files, QDir::Time);
  EXPECT_FALSE(nomes.isEmpty());
  if (nomes.isEmpty()) return {};
  QFile f(pasta + "/" + nomes.first());
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = f.readAll();
  f.remove();
  return bytes;
}

// The checks of the file above: `cupons` coupons of printer `ecf`, `trocos` the change the
// printer gave on those that stand. Gives the day's cancelled total (Can-T).
inline qint64 ConfereArquivoDoDia(const QByteArray& bytes, const QString& ecf, qsizetype cupons, QList<qint64> trocos) {
  EXPECT_EQ(layoutnfp::ConfereArquivo(bytes), QStringList());
  const auto campo = [](const QByteArray& l, int inicio, int largura) { return l.mid(inicio - 1, largura).toLongLong(); };
  struct Cupom {
    qint64 subtotal = 0, desconto = 0, acrescimo = 0, liquido = 0, itens = 0, descontosItens = 0, cancelados = 0, pago = 0;
    bool cancelado = false;
  };
  // A coupon by the two counters its records carry, whichever field holds which.
  using Chave = std::pair<qint64, qint64>;
  const auto chave = [](qint64 a, qint64 b) { return Chave{qMin(a, b), qMax(a, b)}; };
  QMap<Chave, Cupom> lidos;
  qint64 bruta = -1;
  QMap<QByteArray, qint64> totalizadores;
  for (QByteArray l : bytes.split('\n')) {
    if (l.endsWith('\r')) l.chop(1);
    const QByteArray tipo = l.left(3);
    EXPECT_TRUE(tipo == "E00" || tipo == "E01" || tipo == "E02" || tipo == "EAD" || tipo.isEmpty() ||
                l.mid(3, 20).trimmed() == ecf.toLatin1())
        << l.constData();
    if (tipo == "E12") bruta = campo(l, 87, 14);
    if (tipo == "E13") totalizadores[l.mid(52, 7).trimmed()] += campo(l, 60, 13);
    if (tipo == "E14") {
      Cupom& c = lidos[chave(campo(l, 47, 6), campo(l, 53, 6))];
      c.subtotal = campo(l, 67, 14);
      c.desconto = campo(l, 81, 13);
      c.acrescimo = campo(l, 95, 13);
      c.liquido = campo(l, 109, 14);
      c.cancelado = l.mid(122, 1) == "S";
    }
    if (tipo == "E15") {
      Cupom& c = lidos[chave(campo(l, 47, 6), campo(l, 53, 6))];
      c.itens += campo(l, 210, 14);
      c.descontosItens += campo(l, 194, 8);
      c.cancelados += campo(l, 239, 13);
    }
    if (tipo == "E21") lidos[chave(campo(l, 47, 6), campo(l, 53, 6))].pago += campo(l, 80, 13);
  }
  EXPECT_EQ(lidos.size(), cupons);
  qint64 brutaCupons = 0, canceladas = 0, descontos = 0, ficaram = 0;
  QList<qint64> trocosArquivo;  // payments less the net
  for (auto it = lidos.cbegin(); it != lidos.cend(); ++it) {
    SCOPED_TRACE(it.key().second);
    const Cupom& c = it.value();
    EXPECT_EQ(c.subtotal - c.desconto + c.acrescimo, c.liquido);
    EXPECT_EQ(c.itens, c.subtotal);
    if (c.cancelado) {
      EXPECT_EQ(c.cancelados, c.itens);
      canceladas += c.liquido;
    } else {
      EXPECT_EQ(c.cancelados, 0);
      trocosArquivo << c.pago - c.liquido;
      ficaram += c.liquido;
    }
    brutaCupons += c.itens + c.descontosItens + c.acrescimo;
    descontos += c.descontosItens + c.desconto;
  }
  std::sort(trocos.begin(), trocos.end());
  std::sort(trocosArquivo.begin(), trocosArquivo.end());
  EXPECT_EQ(trocosArquivo, trocos);
  EXPECT_EQ(bruta, brutaCupons);
  const qint64 canT = totalizadores.take("Can-T");
  EXPECT_EQ(canT, canceladas);
  EXPECT_EQ(totalizadores.take("DT"), descontos);
  totalizadores.remove("AT");
  qint64 impostos = 0;
  for (qint64 v : std::as_const(totalizadores)) impostos += v;
  EXPECT_EQ(impostos, bruta - canceladas - descontos);
  EXPECT_EQ(impostos, ficaram);
  return canT;
}

}  // namespace nfptest
