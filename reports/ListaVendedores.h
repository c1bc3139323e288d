#pragma once
// The salesperson list of the report windows: a frame "Vendedor" holding the sorted list
// cmbVendedor of the company's active salespeople ("<todos os vendedores>" with code 0 first, then
// one entry per name with its code as item data). Leaving the list is refused while its text is not
// blank and matches no entry.

#include <QObject>

class QComboBox;
class QString;
class QGroupBox;
class QWidget;

namespace relatorios {

class ListaVendedores : public QObject {
  Q_OBJECT
 public:
  // Builds the frame `fraVendedor` in `pai`; `editavel` lets the user type in the list.
  explicit ListaVendedores(QWidget* pai, bool editavel = true);

  QGroupBox* quadro() const { return quadro_; }
  QComboBox* lista() const { return lista_; }

  // Fills the list (RelatoriosVendas::PreencheVendedores); false when it could not be read.
  bool Preenche();
  // An entry is chosen.
  bool Selecionado() const;
  // "<todos os vendedores>" is chosen.
  bool Todos() const;
  // The chosen salesperson's code; 0 for all or none.
  int Codigo() const;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QGroupBox* quadro_;
  QComboBox* lista_;
};

}  // namespace relatorios

namespace RelatoriosVendas {
// The enabled sellers of the current company and "<todos os vendedores>" (item data 0): in
// the order of a sorted list, or that entry first and then by name; the first entry
// chosen. False when the sellers could not be read.
bool PreencheVendedores(QComboBox& lista, bool ordenada = true);
// The order of a sorted list: the empty entry, the "<all>" entry, then the names.
bool AntesNaLista(const QString& a, const QString& b);
}  // namespace RelatoriosVendas
