#pragma once
// "Consignações por clientes": consigned items grouped by customer (consignment, date,
// product, quantity), the quantities totalled at the foot of each customer. It reads the
// rows of the report recordset it is given (adoRSRelatorio), one consignment item per row,
// the rows of one customer together: cf_docto, cf_codigo, cf_nome, con_data, con_numero,
// con_compl, prod_codigo, prod_descr, con_qtde.

#include "common/relatorio/RelatorioPadrao.h"

namespace db { class Recordset; }

class acrCAbertoCli : public RelatorioPadrao {
 public:
  explicit acrCAbertoCli(db::Recordset& rs);
  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

 private:
  db::Recordset& rs_;
  QString documento_;  // the customer of the previous row
  bool novoCliente_ = true;
};
