#pragma once
// The designs of the commission on sales over the rows the window selected: detailed
// (acrComissaoVendAnal: each order and rate, the salesperson's adjustments and summary by rate in
// sub-reports), per day (acrComissaoVendSint: the adjustments by kind in a sub-report) and per
// salesperson (acrComissaoVendResu). Each salesperson closes with the commission on the lines
// returned in the period ("Dedução") and the commission to pay, the commission less that deduction.
// The sub-designs read their rows over the program's connection from the query set for the
// salesperson whose closing section prints next.

#include <vector>

#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "reports/DesenhoRelatorio.h"
#include "reports/comissao/ComissaoVendas.h"

#include <QHash>

namespace report {
class SubReport;
}

// A sub-design of these reports: one detail line per row of its query, its boxes bound to the
// query's columns (amounts "#,##0.00", dates "dd/mm/yyyy").
class acrComissaoVendSub : public report::Report {
 public:
  struct Coluna {
    const char* campo;
    double left, width;  // cm
    enum Tipo { Texto, Valor, Data } tipo = Texto;
  };
  acrComissaoVendSub(const QString& nome, const std::vector<Coluna>& colunas, double largura);
  void DefineFonte(const QString& sql, const QVariantList& valores);
  // The rows of every salesperson at once, from a query whose first column is the salesperson
  // and whose rows come salesperson after salesperson; false when it could not be opened (told).
  bool LeTodos(const QString& sql, const QVariantList& valores);
  // The rows LeTodos read of one salesperson (its code as the query gives it, as text) as the
  // design's rows; none when it has none or the read failed.
  void DoVendedor(const QString& vendedor);

 private:
  std::vector<Coluna> colunas_;
  db::Recordset todos_;
  QHash<QString, std::pair<int, int>> faixas_;  // salesperson -> first and last row
};

// What the salesperson designs share: the salesperson group (GroupHeader2/GroupFooter2 inside
// GroupHeader1/GroupFooter1), the running commission and the closing figures.
class acrComissaoVendBase : public DesenhoPeriodo {
 public:

  report::Section* GroupHeader1 = nullptr;
  report::Section* GroupFooter1 = nullptr;
  report::Section* GroupHeader2 = nullptr;
  report::Section* GroupFooter2 = nullptr;
  // The sub-report of the salesperson's commission movements.
  report::SubReport* sbrMovComissao = nullptr;

  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override { Passo(eof); }

 protected:
  acrComissaoVendBase(const QString& titulo, const QString& arquivo);
  // Per row: the salesperson's heading at a new salesperson (then Pendente with the salesperson
  // whose footer prints next), the row's fields (Linha), the running sum of the column `coluna_`,
  // and at the salesperson's last row Ultima. The engine prints a footer after the next fetch, so
  // Ultima's closing texts (Fecha) reach their fields and labels at that fetch (a salesperson of
  // one row would otherwise overwrite the previous one's). Moves to the next row.
  void Passo(bool& eof);
  virtual void Linha() = 0;
  // The sub-reports' sources for the salesperson whose closing section prints next.
  virtual void Pendente(int /*vendedor*/) {}
  // The sub-reports' rows of every salesperson, read once a run before the first Pendente.
  virtual void LeFontes() {}
  // The salesperson's code as the sub-reports' queries give it.
  static QString CodigoFonte(int vendedor) { return QString::number(vendedor); }
  // The salesperson's closing: the deduction and the commission to pay.
  virtual void Ultima(int vendedor);
  // A closing text: an unbound field, or a label of GroupFooter2 by that name.
  void Fecha(const char* nome, const QString& texto);
  const char* coluna_ = "comissao";
  QVariant chave_;
  int pendente_ = 0;
  double corrente_ = 0;
  QList<QPair<QString, QString>> fechamento_;

 private:
  void pendente(int vendedor);
  bool fontesLidas_ = false;
  // Every salesperson's deduction, read at the first closing of a run; false when that failed.
  QHash<int, Comissao::Deducao> deducoes_;
  bool deducoesLidas_ = false, deducoesOk_ = false;
};

class acrComissaoVendSint : public acrComissaoVendBase {
 public:
  acrComissaoVendSint();
  static acrComissaoVendSint& instancia();
  void ActiveReport_DataInitialize() override;

 protected:
  void Linha() override;
  void Pendente(int vendedor) override;
  void LeFontes() override;
};

class acrComissaoVendAnal : public acrComissaoVendBase {
 public:
  acrComissaoVendAnal();
  static acrComissaoVendAnal& instancia();
  report::SubReport* sbrMovResumo = nullptr;
  void ActiveReport_DataInitialize() override;

 protected:
  void Linha() override;
  void Pendente(int vendedor) override;
  void LeFontes() override;
};

// The flat-rate commission per salesperson: the sales of the period by day, the adjustments of the
// salesperson's orders by kind deducted, the rate of the salesperson's first comissoes row applied
// to the rest. No window opens it; a caller hands it col_codigo, col_nome, ped_emissao and total
// grouped by salesperson, with frmvenRelComisVend's period.
class acrComissaoVendedor : public acrComissaoVendBase {
 public:
  acrComissaoVendedor();
  static acrComissaoVendedor& instancia();
  void ActiveReport_DataInitialize() override;

 protected:
  void Linha() override;
  void Pendente(int vendedor) override;
  void LeFontes() override;
  void Ultima(int vendedor) override;

 private:
  // Every salesperson's adjustments in total and first commission rate, read with the
  // sub-report's rows; false when a read failed (told).
  QHash<int, QVariant> ajustes_, taxas_;
  bool lidos_ = false;
};

class acrComissaoVendResu : public DesenhoPeriodo {
 public:
  acrComissaoVendResu();
  static acrComissaoVendResu& instancia();
  report::Section* GroupHeader2 = nullptr;
  report::Section* GroupFooter2 = nullptr;
  report::Section* GroupHeader3 = nullptr;
  report::Section* GroupFooter3 = nullptr;
  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

 private:
  // Every salesperson's deduction over the period, read at the start; false when that failed.
  QHash<int, Comissao::Deducao> deducoes_;
  bool deducoesLidas_ = false;
};

namespace Comissao {
// The queries of the sub-designs over the window's period, of every salesperson at once (the
// salesperson first, as vendedor_sub, the rows by salesperson): the adjustment lines (detailed
// design), the adjustments by kind (per-day design), the summary by commission rate of this
// station's rows.
QString AjustesAnaliticos(const QString& ini, const QString& fin, QVariantList& valores);
QString AjustesPorTipo(const QString& ini, const QString& fin, QVariantList& valores);
QString ResumoPorTaxa(QVariantList& valores);
}  // namespace Comissao
