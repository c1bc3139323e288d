#pragma once
// "Busca de Clientes": the customer search of the order-slip sale. It lists the enabled
// customers whose name holds the fragment typed in the calling window (objFormAtivo when it
// opens), within that window's agreement company, narrows them by nine contains-filters, and
// writes the chosen customer's code, name and document into the caller's tdbCodClient,
// tdbDescClient and tdbDoctoClien. Closing without a customer name in the caller clears the
// caller's code and document.

#include "platform/db/Recordset.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
namespace widgets { class ListGrid; }

class frmvenBuscaClient : public QDialog {
  Q_OBJECT
 public:
  explicit frmvenBuscaClient(QWidget* pai = nullptr);

  // The first search, from the caller's name fragment.
  void Form_Load();
  // The focus: the grid when it has rows, else the "Fone" filter.
  void Form_Activate();
  // The nine filters (Filtrar <F7>).
  void cmdAtualizar_Click();
  // Hands the current row to the caller and closes.
  void Escolhe();
  // Shows the agreement company of the current row.
  void grdClientes_RowColChange();

  widgets::ListGrid* grdClientes;
  QLabel* lblEmpresa;
  QLineEdit* tdbFone;
  QLineEdit* tdbEndereco;
  QLineEdit* tdbUF;
  QLineEdit* tdbNome;
  QLineEdit* tdbBairro;
  QLineEdit* tdbCodigo;
  QLineEdit* tdbApelido;
  QLineEdit* tdbCidade;
  QLineEdit* tdbDocumento;
  QPushButton* cmdVoltar;
  QPushButton* cmdAtualizar;
  db::Recordset rsClientes;

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void done(int r) override;

 private:
  // Opens the list on the conditions given (joined by AND after the fixed ones) and binds it;
  // `nome`, the name the conditions hold, is also looked up by its trigrams.
  void abre(const QString& condicoes, const QVariantList& valores, const QString& nome = {});
  static bool muitosComONome(const QVariant& busca);
  // The agreement restriction of the caller: " and con_codigo = ?" when its code is not 0.
  QString condicaoConvenio(QVariantList& valores) const;

  QPointer<QWidget> chamador_;
  bool fechada_ = false;
};
