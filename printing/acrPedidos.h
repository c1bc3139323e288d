#pragma once
// The printed order and its twin, the printed quote: a page header with logo, title, company,
// date, time and "Pág.: 001/002"; a group header with the order and its customer and seller;
// one line per item of adoRSRelatorio (the order's item lines, AbreItens); a footer with the
// payment table (xaImpressaoPedido) and the totals. Each design has one program-wide instance;
// its report start resets it for every print.
//
// The order loads its instalments into xaImpressaoPedido (four columns: plan in capitals,
// number, due date, value) when the order key changes and fills the header with them; the
// quote copies the six columns the plan simulation left there (plan, number, due date, value,
// adjustment, total) while its last row is delivered. Each layout of the footer switches its
// six table boxes between white and light grey.

#include "common/relatorio/RelatorioPadrao.h"

namespace db {
class Recordset;
}

class acrPedidos : public RelatorioPadrao {
 public:
  acrPedidos();

  // The program's one instance.
  static acrPedidos& instancia();

  // Opens `rs` read-only on the item lines of the order of the current company and
  // establishment, in item order, with the columns both designs read; false when the query
  // could not be opened (the opening routine has told the user).
  static bool AbreItens(db::Recordset& rs, int numero, const QString& complemento);

  report::Section* GroupHeader1 = nullptr;
  report::Section* GroupFooter1 = nullptr;
  // The footer's table boxes, in the order the footer handler switches their colours.
  report::TextBox* fldPlano = nullptr;
  report::TextBox* fldParc = nullptr;
  report::TextBox* fldVencto = nullptr;
  report::TextBox* fldValor = nullptr;
  report::TextBox* fldAjuste = nullptr;
  report::TextBox* fldTotal = nullptr;
  report::TextBox* fldSubtotal = nullptr;

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;
  void PageHeader_Format();
  void GroupFooter1_Format();

  // The light grey of the footer's alternate layouts.
  static QColor CinzaClaro();

 protected:
  // The parts both designs share: page header and footer, the detail, the group pair with
  // the customer, postal code and seller rows and the column headings. The first row of the
  // group header, its address row and the group footer are each design's own.
  acrPedidos(const QString& titulo, const QString& arquivo);

  // Layout helpers: a label or a bound box of the section, 0.5 cm high, Arial 10 unless set.
  static report::Label& Rotulo(report::Section& s, const char* nome, double left, double top, double width,
                               const QString& texto, double pontos = 10, bool negrito = false,
                               report::Align a = report::Align::Left);
  static report::TextBox& Caixa(report::Section& s, const char* nome, double left, double top, double width,
                                double pontos = 10, bool negrito = false, report::Align a = report::Align::Left);
  // A table box of the footer: grows to show all its lines, one per row of the table.
  report::TextBox& Tabela(const char* nome, double left, double top, double width, report::Align a);

  // The fields the set-up adds, in order.
  virtual QStringList Campos() const;
  // Whether the current row starts the header (and, for the order, loads the instalments);
  // false also ends the data, with `fim` set.
  virtual bool NovoCabecalho(bool& fim);
  // The customer fields of the header.
  virtual void PreencheCliente();
  // The total fields of the current row.
  virtual void PreencheTotais();
  // After the move to the next row.
  virtual void AposAvancar() {}

  // Each row of xaImpressaoPedido, columns 0 to `colunas` - 1, into the table boxes' fields,
  // one line per row.
  void PreencheTabela(int colunas);
  // A column of the current row of adoRSRelatorio.
  static QVariant Coluna(const char* nome);
  // A postal code as "#####-###", nothing for Null.
  static QString Cep(const QVariant& v);

  // The table boxes whose colour the footer switches.
  QList<report::TextBox*> CaixasAlternadas() const;

 private:
  void PosicionaCabecalhoPadrao();
  bool blnNovoPedido = true;
};

class acrOrcamento : public acrPedidos {
 public:
  acrOrcamento();
  static acrOrcamento& instancia();

  void ActiveReport_ReportStart() override;

 protected:
  QStringList Campos() const override;
  bool NovoCabecalho(bool& fim) override;
  void PreencheCliente() override;
  void PreencheTotais() override {}
  void AposAvancar() override;
};
