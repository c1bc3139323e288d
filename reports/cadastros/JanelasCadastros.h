#pragma once
// The report windows of the master-data program and their designs: products by
// fiscal-printer tax code, commissioned products.

#include "platform/report/Report.h"
#include "reports/JanelaRelatorio.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
namespace db { class Recordset; }

// Products with the tax code of each establishment's product data: code, description,
// department, tax code ("SubsTribt" when none). One instance, reading adoRSRelatorio.
class acrProdAliquota : public report::Report {
 public:
  acrProdAliquota();
  static acrProdAliquota& instancia();

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

  report::Label* LBL_Titulo = nullptr;
  report::Label* lblEmpresa = nullptr;
  report::Label* LBL_DataAtual = nullptr;
  report::Label* LBL_HoraAtual = nullptr;
  report::Label* lblSistema = nullptr;
};

class frmRelProdAliquota : public JanelaRelatorio {
  Q_OBJECT
 public:
  frmRelProdAliquota();

  // The query of a run, its text and bound values, from the window's boxes.
  static QString Consulta(const QString& aliquota, bool alfabetica, bool departamento, bool porAliquota,
                          QVariantList& valores);

  QLineEdit* tdbAliquota = nullptr;
  QCheckBox* CBox_OrdAlf = nullptr;
  QCheckBox* CBox_OrdDep = nullptr;
  QCheckBox* CBox_Aliquota = nullptr;
  QPushButton* cmdOK = nullptr;  // "Continua >>>"

 protected:
  void Executa() override;
};

// The commissioned products of the current company and establishment: code, description,
// department, cost and sale prices, commission. One instance, landscape, reading adoRSRelatorio.
class acrProdComissionados : public report::Report {
 public:
  acrProdComissionados();
  static acrProdComissionados& instancia();

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

  report::Label* lblEmpresa = nullptr;
  report::Label* LBL_DataAtual = nullptr;
  report::Label* LBL_HoraAtual = nullptr;
};

class frmRelProdutosComissionados : public JanelaRelatorio {
  Q_OBJECT
 public:
  frmRelProdutosComissionados();

  // The query of a run and its bound values. `codigo` empty: every department.
  static QString Consulta(const QString& codigo, const QString& departamento, bool alfabetica, bool porDepartamento,
                          QVariantList& valores);

  QLineEdit* tdbCodDep = nullptr;
  QComboBox* cmbDepartamento = nullptr;
  QCheckBox* CBox_OrdAlf = nullptr;
  QCheckBox* CBox_Dep = nullptr;
  QPushButton* cmdOK = nullptr;

 public slots:
  void cmbDepartamento_Click();
  void tdbCodDep_Validate();

 protected:
  bool PreencheListas() override;
  void Executa() override;
};

namespace RelatoriosCadastros {
// The factories of the windows, by window name.
void RegistraFormularios();
}  // namespace RelatoriosCadastros
