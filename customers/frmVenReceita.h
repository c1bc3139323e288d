#pragma once
// "Pesquisa de CRM": the prescription behind an order-slip sale. Takes the prescriber's
// registration, name, council, the prescription's number and date and, per item, the
// product written on the prescription (columns 28 and 29 of the sale's item array); keeps
// the physicians' register up to date and hands the data back through its public members.
// frmvenBuscaProdReceita lists the reference products when a typed text fits several.

#include "platform/db/Recordset.h"
#include "platform/xarray/XArray.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
namespace widgets { class ArrayGrid; class ListGrid; }

class frmVenReceita : public QDialog {
  Q_OBJECT
 public:
  // Columns of the item array used here.
  static constexpr int ColCodigo = 1, ColDescricao = 2, ColCodigoSec = 28, ColDescricaoSec = 29;

  explicit frmVenReceita(QWidget* pai = nullptr);

  // Binds the item grid to Itens (set by the caller before showing).
  void Form_Load();
  bool tdbCRM_Validate();
  // Resolves the product typed in column 28 of the array row.
  void ResolveProduto(int linha);
  void cmdImportar_Click();
  void cmdVoltar_Click();

  QString wCRM_receita, wCRM_nome, wCRM_data, wCRM_numerorec, wCRM_conselho;
  xarray::XArray* Itens = nullptr;
  short mRowCount = 0;

  QLineEdit* tdbCRM;
  QLineEdit* tdbNome;
  QLineEdit* tdbDataReceita;
  QLineEdit* tdbNumReceita;
  QComboBox* cmbConselhoReceita;
  widgets::ArrayGrid* grdSec;
  QPushButton* cmdImportar;
  QPushButton* cmdVoltar;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void reject() override;

 private:
  bool naoCadastrado_ = false;
  bool carregada_ = false;
};

class frmvenBuscaProdReceita : public QDialog {
  Q_OBJECT
 public:
  // Lists the products whose description contains `texto`; a choice is written into
  // columns 28 and 29 of the array row.
  frmvenBuscaProdReceita(xarray::XArray* itens, int linha, const QString& texto, QWidget* pai = nullptr);

  void cmdAtualizar_Click();
  void Escolhe();
  // Several-rows mode (blnBuscaDireta set on opening): each marked row, in list order, into
  // the active window's tdbCodigo and tdbDescricao, then its leprodutos.
  void cmdIncluir_Click();

  QLineEdit* tdbCodigo;
  QLineEdit* tdbDescr;
  widgets::ListGrid* grdProdutos;
  QPushButton* cmdAtualizar;
  QPushButton* cmdVoltar;
  QPushButton* cmdIncluir;
  db::Recordset rsProdutos;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void done(int r) override;

 private:
  void abre(const QString& sql, const QVariantList& valores);
  xarray::XArray* itens_;
  int linha_;
};
