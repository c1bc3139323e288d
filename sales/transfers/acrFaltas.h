#pragma once
// "Lista do Clientes e seus respectivos Produtos": one line per shortage row of the window's
// recordset (adoRSFaltas), in its order: document, seller code, product, dates, quantity,
// remark.

#include "common/relatorio/RelatorioPadrao.h"

namespace db { class Recordset; }

class acrFaltas : public RelatorioPadrao {
 public:
  explicit acrFaltas(db::Recordset& rs);
  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

 private:
  db::Recordset& rs_;
};
