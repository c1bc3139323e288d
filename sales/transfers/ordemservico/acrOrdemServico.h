#pragma once
// The service-order report: acrOrdemServico, one block per order of adoRSRelatorio (a
// member of RelatorioPadrao), holding acrOrdemServicoEquipto, one detail per equipment of the
// order, which holds the hours (acrOrdemServicoApont) and the parts (acrOrdemServicoItens) of
// that equipment. Each child reads its rows per parent row over the program's connection.
// Hours and parts come ordered by collaborator, the collaborator matched within the
// company; an equipment without hours or without parts prints neither that list's headings
// nor its totals. No window opens the report.

#include "common/relatorio/RelatorioPadrao.h"
#include "printing/SubRelatorioOrdemServico.h"

class acrOrdemServicoApont;

// The parts, its DefineFonte the data control dcItens.
class acrOrdemServicoItens : public SubRelatorioOrdemServico {
 public:
  acrOrdemServicoItens();
};

class acrOrdemServicoEquipto : public report::Report {
 public:
  acrOrdemServicoEquipto();
  void DefineFonte(const QString& source, const QVariantList& parametros = {});

  report::SubReport* srOrdemServicoApontamentos = nullptr;
  report::SubReport* srOrdemServicoItens = nullptr;

  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

  // The hours and parts queries of one equipment (company, establishment, order and item
  // bound in that order).
  static QString ConsultaHoras();
  static QString ConsultaItens();
};

class acrOrdemServico : public RelatorioPadrao {
 public:
  acrOrdemServico();
  static acrOrdemServico& instancia();

  report::SubReport* srOrdemServicoEquipto = nullptr;

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;
};
