#pragma once
// "Manutenção de consignados": the open consignment items of one customer, each marked
// returned or sold (with the quantity sold) through its check boxes or, for the current
// consignment or all of them, through the four buttons; a double-click prints the slip of
// the current consignment. Marks are written to consig_item as they are made, row by row;
// nothing else is touched (no stock, no money, no header).
//
// The list is the shared adoRSAux8 and stays open after the window closes. The window that
// opens it (an AlvoConsignacao: the target given, or the active window when created by name)
// gives the customer to start from and, as this window closes, gets back strCliConsignado
// and the listed items with their marks:
//
//   frmvendevolucaoVendas w(this);        // this: an AlvoConsignacao; the list loads at once
//   ui::modals().exec(w);                 // RecebeConsignados runs as it closes

#include <QDate>
#include <QDialog>

class AlvoConsignacao;
class QLabel;
class QPushButton;
class QGroupBox;
class ZeltoBrumo;
struct ItemConsignado;
namespace db { class Connection; class Recordset; }
namespace widgets { class ListGrid; }

class frmvendevolucaoVendas : public QDialog {
  Q_OBJECT
 public:
  explicit frmvendevolucaoVendas(AlvoConsignacao* alvo = nullptr, QWidget* pai = nullptr);
  ~frmvendevolucaoVendas() override;

  // The columns of grdItens (0-based), in the grid's order.
  enum Coluna {
    ColNumero = 0, ColData, ColCodigo, ColDescricao, ColQtde, ColDevolvido, ColMovimentacao, ColVendido,
    ColQtdeVend, ColComplemento
  };

  ZeltoBrumo* ucsCliFor;
  QLabel *Label1, *Label2;
  QPushButton *cmdAtualDev, *cmdDevolver, *cmdAtualVen, *cmdVender, *cmdFinaliza;
  QGroupBox* Frame1;
  widgets::ListGrid* grdItens;

  // Handlers.
  void ucsCliFor_Selecionado();  // loads the list of the chosen customer
  void cmdAtualDev_Click();
  void cmdDevolver_Click();
  void cmdAtualVen_Click();
  void cmdVender_Click();
  void cmdFinaliza_Click() { close(); }
  void grdItens_DblClick();  // the slip of the current consignment

  // The listed items as the sale takes them (every row of the list, with its marks).
  static QList<ItemConsignado> ItensDaLista(db::Recordset& lista);
  // The list's query: the open items of the open consignments of a customer (bound: company,
  // establishment, customer).
  static QString SqlDaLista();

  enum class Marca { Devolvido, Vendido };
  // A button's marks, inside the caller's transaction: every listed row (of consignment
  // `numero` only, when valid) whose other mark is not set gets `marca`, written through the
  // list. The listed consignments are locked first, all at once in the one order of the
  // recordings' keys, and the rows' marks are read again under that lock, all at once: a row
  // another station marked otherwise since the list was read raises vb::Error (the caller rolls
  // back). The marks are written together, one batch of the list (Recordset::BeginBatch).
  static void MarcaLinhas(db::Connection& cn, db::Recordset& lista, Marca marca, const QVariant& numero,
                          const QDate& hoje);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void done(int r) override;

 private:
  // The four buttons: every qualifying row of the list (of the current consignment's number
  // only when `atual`) gets the mark, in one transaction.
  void marcaLinhas(Marca marca, bool atual, const char* local, const QString& falha);
  bool antesDeEditar(int linha, int coluna);
  bool antesDeAtualizar(int coluna, QVariant& valor);
  void celulaEditada();
  void habilitaBotoes();
  void descarrega();

  AlvoConsignacao* alvo_;
  bool descarregada_ = false;
};

namespace Consignacao {

// Registers frmvendevolucaoVendas by name (its target: the active window, when that is an
// AlvoConsignacao) and as the consignment window of the counter sale's loads.
void RegistraFormularios();

}  // namespace Consignacao
