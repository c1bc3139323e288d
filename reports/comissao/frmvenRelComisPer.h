#pragma once
// The commission movements of a period (mov_comissao, written outside the programs) per
// collaborator of the current company and establishment, with each collaborator's total and the
// period's: the window frmvenRelComisPer and its design acrComissPeriodo.

#include "reports/DesenhoRelatorio.h"
#include "reports/JanelaRelatorio.h"

class acrComissPeriodo : public DesenhoPeriodo {
 public:
  acrComissPeriodo();
  static acrComissPeriodo& instancia();

  report::Section* GroupHeader1 = nullptr;
  report::Section* GroupFooter1 = nullptr;
  report::Section* GroupHeader2 = nullptr;
  report::Section* GroupFooter2 = nullptr;
  report::TextBox* lblPeriodo = nullptr;

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

  // The operation number in at least two digits, "-" and the description.
  static QString Historico(const QVariant& operacao, const QVariant& historico);

 private:
  relatorios::PassoGrupos grupos_;
};

class frmvenRelComisPer : public JanelaRelatorio {
  Q_OBJECT
 public:
  frmvenRelComisPer();

 protected:
  bool ConsisteAntes() override;
  void Executa() override;
};
