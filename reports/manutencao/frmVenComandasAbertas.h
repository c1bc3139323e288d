#pragma once
// The clearing of an open order slip: a slip number looked up (Enter) shows the open order
// of the establishment that carries it, with its lines in a read-only grid; "Limpar
// Comanda" takes the number off the open orders that carry it (one bound UPDATE), leaving
// the orders otherwise as they are. The clear acts on the slip on display: a number typed
// since is looked up and shown first, and the question is asked about it. A clear that
// changes no row, or that fails, says so and leaves the window as it was.

#include <QWidget>

class CaixaNumero;
class QLineEdit;
class QPushButton;
namespace widgets {
class ListGrid;
}

class frmVenComandasAbertas : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString Tag READ Tag)

 public:
  frmVenComandasAbertas();
  QString Tag() const { return {}; }

  CaixaNumero* tdbComanda;
  QLineEdit* tdbData;
  QLineEdit* tdbPedido;
  QLineEdit* tdbVend;
  QLineEdit* tdbValor;
  widgets::ListGrid* grdItens;
  QPushButton* cmdImprime;
  QPushButton* Command1;

  // The slip number on display (0 when none).
  int ComandaMostrada() const { return mostrada_; }
  // Looks the number up and shows it; false when it is not an open slip (told) or the
  // lookup could not be opened.
  bool Consulta(int comanda);

 public slots:
  void cmdImprime_Click();
  void Command1_Click();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  int numeroDigitado() const;
  int mostrada_ = 0;
};
