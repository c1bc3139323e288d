#pragma once
// "Rezeza de Medicamentos": the controlled-medicine sale records for the national register,
// one row of sngpc_vendas per controlled item sold. The order-slip sale's recording opens it
// per controlled item inside its open transaction (its include is a savepoint of that
// transaction and closes the window); the toolbar protocol's record operations work on the
// rows of the current company and establishment. Rows dated up to the interface date
// (parameter 11/"01") are locked.

#include "platform/db/Recordset.h"

#include <QDate>
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class frmSngpcVendas : public QDialog {
  Q_OBJECT
 public:
  explicit frmSngpcVendas(QWidget* pai = nullptr);

  Q_INVOKABLE void Incluir();
  Q_INVOKABLE void Atualiza();
  Q_INVOKABLE void Excluir();
  Q_INVOKABLE void Limpar();
  Q_INVOKABLE void Procurar();
  Q_INVOKABLE void Consultar();
  Q_INVOKABLE void Primeiro();
  Q_INVOKABLE void Anterior();
  Q_INVOKABLE void Proximo();
  Q_INVOKABLE void Ultimo();
  Q_INVOKABLE void Display();
  // The product search's hand-back too: true when the product has a registration number.
  Q_INVOKABLE bool leprodutos();
  bool ConsisteCampos();
  void Defaults();

  QComboBox *cmbTipoDoc, *cmbOrgExp, *cmbUfComp, *cmbConsProf, *cmbUf, *cmbUsoMedicamento, *cmbTipoRec;
  QLineEdit *tdbNumDocto, *tdbNome, *tdbData, *tdbCRM, *tdbMedico, *tdbNumReceita, *tdbDataReceita, *tdbCodigo, *tdbDescricao,
      *tdbMS, *tdbQtde, *tdbLote;
  QRadioButton *optInc, *optFin;
  QLabel* lblStatus;
  db::Recordset rs;
  QString sequencia;  // the ven_seq of the record shown or included last
  // Opened by a sale before its transaction: the include checks the record and hands its
  // values back in valoresAdiados (ven_seq to be taken), writing nothing; the sale writes them
  // with GravaRegistro inside its own transaction, so a sale undone leaves no record.
  bool gravacaoAdiada = false;
  QVariantList valoresAdiados;
  // Writes a record of these values (in the table's column order) inside the open transaction,
  // its ven_seq reserved apart; the ven_seq taken.
  static int GravaRegistro(QVariantList valores);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void done(int r) override;

 private:
  std::optional<QDate> dataInterface();
  void status(const QString& t);
  void abre(const QString& sql, const QVariantList& p);
  void titulo();
  QVariantList valores();
  bool mostrouRegistro_ = false;
  bool defaults_ = false;
};
