#pragma once
// The commission on amounts received: the window frmvenRelComisVendReal (a period and one
// salesperson or all) fills this station's rows of spool_comissao_rec (ComissaoRecebida), previews
// them grouped with acrComissaoVendReal and deletes them again.

#include "reports/DesenhoRelatorio.h"
#include "reports/comissao/JanelaComissaoVendedor.h"

class QComboBox;
namespace relatorios {
class ListaVendedores;
}

// Per salesperson, one line per day, order reference, customer and rate with the amount received
// and its commission, and the salesperson's two totals.
class acrComissaoVendReal : public DesenhoPeriodo {
 public:
  acrComissaoVendReal();
  static acrComissaoVendReal& instancia();

  report::Section* GroupHeader2 = nullptr;
  report::Section* GroupFooter2 = nullptr;

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

 private:
  QVariant chave_;
};

class frmvenRelComisVendReal : public JanelaComissaoVendedor {
  Q_OBJECT
 public:
  frmvenRelComisVendReal();

 protected:
  void Executa() override;
};
