#pragma once
// The customer lists of the register: the full list (five lines per party) and the summary
// (one line per party). Both read the register's recordset from the row it stands on to its
// end, with the party's billing condition and form for the current company and
// establishment. One instance of each design lives for the whole program.

#include "common/relatorio/RelatorioPadrao.h"
#include "customers/Clientes.h"

#include <QHash>

namespace db { class Recordset; }

class acrCliFor : public RelatorioPadrao {
 public:
  explicit acrCliFor(bool resumido);

  // The program's instance of the summary (resumido) or of the full list.
  static acrCliFor& instancia(bool resumido);

  void setRegistros(db::Recordset* rs) { rs_ = rs; }
  bool resumido() const { return resumido_; }

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

 private:
  bool resumido_;
  db::Recordset* rs_ = nullptr;
  QHash<QString, Clientes::Faturamento> faturamento_;  // of the rows to print, read at the start
};
