#pragma once
// The product filter of the product reports ("Filtro de Produtos"): six lists of the
// company's enabled departments, classes, subclasses, collections, manufacturers and
// especificações, each with a mark column, turned by Filtrar into one SQL condition over the
// caller's aliases of produtos_detalhe (Letra_FiltraPD) and produtos (Letra_FiltraP). One
// window serves the whole run of the program (Janelas::FiltraProdutos): its members and lists
// outlive each closing, and every showing reads the lists again and marks the codes of the
// last Filtrar.

#include "platform/xarray/XArray.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
namespace widgets { class ArrayGrid; }

class frmFiltraProdutos : public QDialog {
  Q_OBJECT
  Q_PROPERTY(QString Letra_FiltraPD MEMBER Letra_FiltraPD)
  Q_PROPERTY(QString Letra_FiltraP MEMBER Letra_FiltraP)
  Q_PROPERTY(QString String_Filtra MEMBER String_Filtra)
 public:
  explicit frmFiltraProdutos(QWidget* pai = nullptr);

  // The columns of each list's array: the mark ("-1" chosen, "0" not), the code as three
  // digits at least, the description.
  enum { ColMarca = 0, ColCodigo = 1, ColDescricao = 2 };

  QString Letra_FiltraPD;
  QString Letra_FiltraP;
  QString String_Filtra;
  // The code list the last Filtrar wrote into each clause ("" when nothing was marked).
  QString StrDep, StrCla, StrSub, StrCol, StrFab, StrEsp;

  QLineEdit *tdbDepartamento, *tdbClasse, *tdbSubClasse, *tdbColecao, *tdbFab, *tdbEspecif;
  widgets::ArrayGrid *grdDep, *grdCla, *grdSub, *grdCol, *grdFab, *grdEsp;
  xarray::XArray xaDep, xaCla, xaSub, xaCol, xaFab, xaEsp;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;

  // The load of each showing: places the window and reads the six lists, marking the codes of
  // the saved lists; a list that cannot be read stops the loading there.
  void Form_Load();
  // Builds String_Filtra from the marks, keeps each list's codes and closes.
  void cmdOK_Click();
  // Empties String_Filtra and closes; the saved lists stay.
  void cmdCancel_Click();

  // The clause list of a saved code list: whether the three-digit code is one of its codes.
  static bool CodigoNaLista(const QString& codigo, const QString& lista);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  struct Lista {
    const char* tabela;
    const char* codigo;
    const char* descricao;
    const char* desabilitado;
    const char* clausula;
    bool doProduto;  // the clause starts with Letra_FiltraP
    QString frmFiltraProdutos::*salva;
    xarray::XArray frmFiltraProdutos::*array;
    QLineEdit* frmFiltraProdutos::*busca;
    widgets::ArrayGrid* frmFiltraProdutos::*grade;
  };
  static const Lista kListas[6];

  enum class Marcas { Salvas, Todas, Nenhuma };
  // Reads one list into its array; false (the array untouched) when it cannot be read.
  bool carrega(const Lista& l, Marcas marcas);
  // F9 and F10 on the list whose search box or grid received the key.
  void recarrega(int indice, Marcas marcas);
  void limpaTodas();
  void inverteMarca(int indice);
  void procura(int indice);
  void colunaCodigo(widgets::ArrayGrid* g);
  int listaDe(QObject* o, bool soGrade) const;
};
