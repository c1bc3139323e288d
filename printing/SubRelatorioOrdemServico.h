#pragma once
// The frame of the lists of one equipment item of a service order (its time entries and its
// parts): sub-reports without page header or footer, a principal group of no height around the
// whole list and a group per executor (col_codigo), their rows read over the program's
// connection from the query their holder gives them.

#include "platform/report/Report.h"

class SubRelatorioOrdemServico : public report::Report {
 public:
  // The data control of the list: the query of its rows and its values, read each time the
  // sub-report runs.
  void DefineFonte(const QString& source, const QVariantList& parametros = {});

  report::Section* grphdrPrincipal = nullptr;
  report::Section* grpftrPrincipal = nullptr;
  report::Section* grphdrExecutor = nullptr;
  report::Section* grpftrExecutor = nullptr;

 protected:
  SubRelatorioOrdemServico(const QString& titulo, const QString& nome);
};
