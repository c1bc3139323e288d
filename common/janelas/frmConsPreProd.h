#pragma once
// The price lookup: every price row of the products whose code or description contains the
// typed texts, optionally near a typed price (within 1 either way). It only reads; every
// showing starts empty. Shown modally by the toolbar router (btnConsultaPreco, F2) and by
// the slip-sale screen.

#include "platform/db/Recordset.h"

#include <QWidget>
#include <memory>

class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
namespace widgets { class ListGrid; }

class frmConsPreProd : public QWidget {
  Q_OBJECT
 public:
  explicit frmConsPreProd(QWidget* parent = nullptr);

  // The SQL text and values of a search; an empty text adds no condition, a price of 0 or
  // less none either.
  struct Consulta {
    QString sql;
    QVariantList valores;
  };
  static Consulta MontaConsulta(const QString& codigo, const QString& nome, double preco);

  QLineEdit* tdbCodigo;
  QLineEdit* tdbnome;
  QDoubleSpinBox* tdbPreco;
  widgets::ListGrid* grdVisuLanProd;
  QPushButton* BtnSair;

  // The last result; null before the first search.
  const db::Recordset* registros() const { return rs_.get(); }

 public slots:
  void tdbCodigo_Change();
  void tdbnome_Change();
  void tdbPreco_Change();
  void BtnSair_Click();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  // Runs the search from the boxes; with comPreco the price box narrows it too.
  void procura(bool comPreco);

  std::unique_ptr<db::Recordset> rs_;
};
