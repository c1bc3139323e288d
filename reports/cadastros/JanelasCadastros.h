#pragma once
// The report windows of the master-data program and their designs: parties by group,
// agreement companies' customers, customers by city, products by fiscal-printer tax code, commissioned products.

#include "common/relatorio/RelatorioPadrao.h"
#include "customers/Clientes.h"
#include "platform/report/Report.h"
#include "reports/JanelaRelatorio.h"

#include <QHash>

class QCheckBox;
class QComboBox;
class QLineEdit;
namespace db { class Recordset; }

// Customers and suppliers under a heading per participant group ("code - description"):
// code, name, city/state, address, neighbourhood. The group band is keyed by the design
// itself on gru_codigo and repeats on every page its group goes on; parties without a group
// form a group with an empty heading. One instance, reading adoRSRelatorio.
class acrCliForGrupos : public RelatorioPadrao {
 public:
  acrCliForGrupos();
  static acrCliForGrupos& instancia();

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

  report::Section* GroupHeader1 = nullptr;

 private:
  // The groups' descriptions by code, read at the start; false when that read failed.
  QHash<QString, QString> descricoes_;
  bool descricoesLidas_ = false;
};

class frmcadRelGrupos : public JanelaRelatorio {
  Q_OBJECT
 public:
  frmcadRelGrupos();

  // The query of a run and its bound values: `status` the list index of cmbStatus (<= 0 all),
  // `grupo` the chosen group's code (<= 0 every group), `ordem` "cf_ender", "cf_Nome",
  // "cf_codigo" or empty.
  static QString Consulta(int status, int grupo, const QString& ordem, QVariantList& valores);

  Q_INVOKABLE void Imprimir() { cmdImprime_Click(); }

  QComboBox* cmbGrupo = nullptr;
  QComboBox* cmbStatus = nullptr;
  QCheckBox* chkEndereco = nullptr;
  QCheckBox* chkNome = nullptr;
  QCheckBox* chkCodigo = nullptr;
  QPushButton* cmdOK = nullptr;

 protected:
  bool PreencheListas() override;
  void Executa() override;
};

// Parties with billing data under a heading per city: code, name, telephone, the payment
// condition and form of their billing row in the current establishment, the salesperson of
// each billing row (of that row's company). One instance, reading adoRSRelatorio.
class acrCliCid : public RelatorioPadrao {
 public:
  acrCliCid();
  static acrCliCid& instancia();

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

  report::Section* GroupHeader1 = nullptr;

 private:
  relatorios::PassoGrupos grupos_;
  QHash<QString, Clientes::Faturamento> faturamento_;  // of the rows to print, read at the start
};

class frmCadRelCidade : public JanelaRelatorio {
  Q_OBJECT
 public:
  frmCadRelCidade();

  // The query of a run and its bound values: `cidade` empty for every city, `vendedor` <= 0
  // for every salesperson.
  static QString Consulta(const QString& cidade, int vendedor, QVariantList& valores);

  Q_INVOKABLE void Imprimir() { cmdImprime_Click(); }

  // Both lists read again, each back on its first entry (every activation).
  void PreencheCidadeVendedor();

  QComboBox* cmbCidade = nullptr;
  QComboBox* cmbVend = nullptr;
  QPushButton* cmdOK = nullptr;

 protected:
  bool PreencheListas() override;
  void Executa() override;
  bool event(QEvent* e) override;
};

// The customers of the "Particular" agreement companies by name, under the heading of the
// chosen company (sEmpresa): code, name, street, neighbourhood, city, state, telephone.
// One instance, landscape, reading adoRSRelatorio.
class frmRelEmpresasConveniadas;
class acrEmpCliConv : public report::Report {
 public:
  acrEmpCliConv();
  static acrEmpCliConv& instancia();
  void setJanela(const frmRelEmpresasConveniadas* janela) { janela_ = janela; }

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

  report::Label* lblEmpresa = nullptr;
  report::Label* lbl_Empresa = nullptr;
  report::TextBox* fldData = nullptr;
  report::TextBox* fldHora = nullptr;

 private:
  const frmRelEmpresasConveniadas* janela_ = nullptr;
};

class frmRelEmpresasConveniadas : public JanelaRelatorio {
  Q_OBJECT
 public:
  frmRelEmpresasConveniadas();

  // The query of a run and its bound values, from the four entries.
  static QString Consulta(const QString& cliente, const QString& empresa, const QString& nome, const QString& nomeEmpresa,
                          QVariantList& valores);

  QString sEmpresa;  // the company heading of the last run

  QLineEdit* tdbCodEmpresa = nullptr;
  QComboBox* cmbEmpresa = nullptr;
  QLineEdit* tdbCodCliente = nullptr;
  QLineEdit* tdbNome = nullptr;
  QPushButton* cmdOK = nullptr;

 public slots:
  void cmbEmpresa_Click();
  void tdbCodEmpresa_Validate();

 protected:
  bool PreencheListas() override;
  void Executa() override;
};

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
