#pragma once
// The desk's two reports on the report engine: the list of marked deliveries with the reasons
// of each return (acrRomListagem, landscape, with its reasons sub-report acrRomListagemMotivos)
// and the courier's run manifest (acrRomEntrega), one group per order with its items.

#include "common/relatorio/RelatorioPadrao.h"
#include "platform/db/Recordset.h"
#include "sales/deliveries/EstadoEntrega.h"

class acrRomListagemMotivos : public report::Report {
 public:
  acrRomListagemMotivos();
};

class acrRomListagem : public RelatorioPadrao {
 public:
  explicit acrRomListagem(db::Recordset& rs);
  acrRomListagemMotivos* motivos = nullptr;
  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

 private:
  db::Recordset& rs_;
};

class acrRomEntrega : public RelatorioPadrao {
 public:
  explicit acrRomEntrega(db::Recordset& rs);
  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

 private:
  db::Recordset& rs_;
};

namespace entregas {

// The list query of the marked deliveries (of the current company, dated between the two
// dates, pending or in transit) into rs; false when it could not be opened.
bool AbreListagem(db::Recordset& rs, const QVector<ChaveEntrega>& marcadas, const QDate& inicio, const QDate& fim);
// The manifest rows of a run into rs, by customer document, order and item.
bool AbreRomaneio(db::Recordset& rs, qint64 romaneio);
// Preview them ("Não existe linhas para esta condição!" for an empty list).
void ImprimeListagem(const QVector<ChaveEntrega>& marcadas, const QDate& inicio, const QDate& fim);
void ImprimeRomaneio(qint64 romaneio);

}  // namespace entregas
