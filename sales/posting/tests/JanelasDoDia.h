#pragma once
// The cash payment a cashier types into the real counter or slip window for a sale on the
// screen: the day's cash condition and 20,00 of cash handed over (the change given back).

#include "sales/counter/frmvenVendas.h"
#include "sales/posting/tests/DiaDaLoja.h"
#include "sales/slip/frmvenVendasComanda.h"

#include "platform/widgets/CaixaNumero.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

namespace diadaloja {

// The counter: the condition chosen in the list and its plan built, the cash species and
// amount, the drawer's operation; left on the payment page.
inline void PagaEmDinheiro(frmvenVendas* w) {
  for (int i = 0; i < w->lstCondicoes->count(); ++i)
    if (w->lstCondicoes->item(i)->data(Qt::UserRole).toInt() == kCondicaoVista) w->lstCondicoes->setCurrentRow(i);
  w->cmdCalcPar_Click();
  w->cmbEspecie->setCurrentIndex(w->cmbEspecie->findText(QStringLiteral("DINHEIRO")));
  w->tdbValEsp->setDinheiro(Currency(20));
  w->tdbValEsp_KeyEnter();
  w->cmbOperDC->setCurrentIndex(0);
  w->tabDados->setCurrentIndex(3);
}

// The slip: the condition typed, species 1 and the amount; the focus back on the entry line.
inline void PagaEmDinheiro(frmvenVendasComanda* w) {
  w->tdbCP->setText(QString::number(kCondicaoVista));
  w->tdbCP_Validate();
  w->tdbEspecie->setText(QStringLiteral("1"));
  w->tdbEspecie_Validate();
  w->tdbValEsp_GotFocus();
  w->tdbValEsp->setDinheiro(Currency(20));
  w->tdbValEsp_KeyEnter();
  w->tdbDescricao->setFocus();
}

}  // namespace diadaloja
