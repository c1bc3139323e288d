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
class QTimer;
namespace widgets { class ListGrid; }

class frmConsPreProd : public QWidget {
  Q_OBJECT
 public:
  explicit frmConsPreProd(QWidget* parent = nullptr);

  // The pause in the typing after which a box searches (ms).
  static constexpr int kPausaDigitacao = 250;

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

  // A search awaits the pause in the typing, or runs.
  bool buscaPendente() const;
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
  // A change of a box: the search waits for the typing to pause.
  void agenda(bool comPreco);
  void pausaAcabou();
  void esvaziou();

  QTimer* pausa_ = nullptr;
  bool comPreco_ = false;
  bool buscando_ = false;
  bool pendente_ = false;  // a search awaits the end of the one dropped
  quint64 versao_ = 0;  // counts the boxes' changes

  std::unique_ptr<db::Recordset> rs_;
};
