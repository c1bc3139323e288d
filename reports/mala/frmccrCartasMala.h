#pragma once
// The mailing window: customers, suppliers or collaborators selected into this station's rows of
// spool_mala_direta (the station's rows replaced in one transaction, all unmarked), marked in the
// grid (the mark's check box and the RG are the only cells edited, written back to the work row),
// searched in the grid, and printed as letters and labels from the marked rows (CartasMala.h).

#include <QString>
#include <QVariantList>
#include <QWidget>

#include "platform/db/Recordset.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class CaixaMascara;
namespace widgets { class ListGrid; }

class frmccrCartasMala : public QWidget {
  Q_OBJECT
 public:
  enum Tipo { Clientes, Fornecedores, Colaboradores };

  // What the selection reads of the window's boxes.
  struct Filtro {
    Tipo tipo = Clientes;
    QString codInicial, codFinal;  // customer and supplier codes, as typed (compared as text)
    int colabInicial = 0, colabFinal = 0;
    int grupo = 0;                 // 0: every group
    QString nascInicial, nascFinal;  // "dd/mm"; empty: no date
  };

  explicit frmccrCartasMala(QWidget* pai = nullptr);
  ~frmccrCartasMala() override;

  // The source query of a selection, its values bound in order.
  static QString Consulta(const Filtro& f, QVariantList& valores);
  // Replaces this station's rows by the parties of the filter, unmarked, in one transaction;
  // raises the engine's error with the previous rows kept.
  static void Seleciona(const Filtro& f);
  // "mmdd" of a "dd/mm" text; empty when it is not a day and month.
  static QString MesDia(const QString& diaMes);

  Q_INVOKABLE void Procurar();

  QGroupBox* fraPeriodo = nullptr;
  QLineEdit* tdbCodinicial = nullptr;
  QLineEdit* tdbCodFinal = nullptr;
  CaixaMascara* tdbInicial = nullptr;
  CaixaMascara* tdbFinal = nullptr;
  QComboBox* cmbGrupo = nullptr;
  QGroupBox* fraColab = nullptr;
  QLineEdit* tdbInicialColab = nullptr;
  QLineEdit* tdbFinalColab = nullptr;
  QComboBox* cmbColunas = nullptr;
  QComboBox* cmbCondicoes = nullptr;
  QLineEdit* tdbValor = nullptr;
  QPushButton* cmdProcura = nullptr;
  QPushButton* cmdProximo = nullptr;
  QRadioButton* optClientes = nullptr;
  QRadioButton* optFornec = nullptr;
  QRadioButton* optColab = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdSelecionar = nullptr;
  widgets::ListGrid* grdClientes = nullptr;
  QPushButton* cmdPath = nullptr;
  QLineEdit* tdbPath = nullptr;
  QPushButton* cmdImprime = nullptr;
  QPushButton* cmdPathEt = nullptr;
  QLineEdit* tdbPathEt = nullptr;
  QPushButton* cmdImprimeEt = nullptr;

  // The grid's rows (this station's work rows, written back through it).
  db::Recordset& Linhas() { return rsGrade_; }

 public slots:
  void cmdOK_Click();
  void cmdSelecionar_Click();
  void cmdProcura_Click();
  void cmdProximo_Click();
  void optTipo_Click();
  void tdbCodigo_Validate(QLineEdit* caixa);
  void cmdImprime_Click();
  void cmdImprimeEt_Click();
  void cmdPath_Click();
  void cmdPathEt_Click();

 protected:
  bool eventFilter(QObject* alvo, QEvent* e) override;

 private:
  Filtro filtro() const;
  bool abreGrade();
  void procura(int aPartirDe);
  void escolheModelo(bool etiquetas);

  int largura_ = 5;
  db::Recordset rsGrade_;
};

namespace RelatoriosMala {
// The factory of the mailing window.
void RegistraFormularios();
}  // namespace RelatoriosMala
