#include "reports/sales/acrVendaPeriodo.h"

#include "platform/report/Section.h"

#include <tuple>

using report::Align;
using report::SummaryType;
using namespace relatorios;

// ---------------------------------------------------------------- acrVendaPeriodo

acrVendaPeriodo::acrVendaPeriodo()
    : acrVendaPeriodoBase(QStringLiteral("Rezeza por Período"), QStringLiteral("Rezeza por Período"),
                       QStringLiteral("acrVendaPeriodo.rdf")) {
  Grupo(3, GroupHeader3, GroupFooter3);
  Grupo(2, GroupHeader2, GroupFooter2);
  grupos_ = PassoGrupos({GroupHeader2});
  GroupHeader3->setHeight(0);

  report::Section& gh = *GroupHeader2;
  gh.setHeight(report::cm(1.10));
  lblMes = &Rotulo(gh, "lblMes", 0.2, 0.05, 1.0, QStringLiteral("Mês:"), true);
  fldMes = &Caixa(gh, "fldMes", 1.2, 0.05, 2.5);
  fldMes->setBold(true);
  static const ColunaDesenho colunas[] = {{"Label32", "Data Venda", "fldData", 0.2, 3.0, false, "fldNumero"},
                                          {"lbltotal", "Total", "fldTotal", 3.5, 3.5, true, "fldCepi"},
                                          {"Label40", "Acumulado", "fldAcum", 7.5, 3.5, true},
                                          {"Label41", "Qtde Clientes", "fldClientes", 11.5, 3.0, true, "Field13"}};
  Label32 = Colunas(gh, 0.55, colunas, 4).front();
  Regua(gh, "Line5", 1.05, largura());

  std::tie(Label38, Field11) = TotalMedia(*GroupFooter2, 0.2, 4.0, "Label38", QStringLiteral("Total Geral Por Mês:"), "Field11",
                                          "Label37", QStringLiteral("Média de Venda Diária:"), "Field10");

  report::Section& gt = *GroupFooter3;
  gt.setHeight(report::cm(0.55));
  Rotulo(gt, "Label39", 0.2, 0.05, 3.0, QStringLiteral("Total Geral:"), true);
  Soma(gt, "Field12", 3.5, 0.05, 3.5, SummaryType::Report);
}

acrVendaPeriodo& acrVendaPeriodo::instancia() {
  static acrVendaPeriodo a;
  return a;
}

void acrVendaPeriodo::ActiveReport_DataInitialize() { Campos({"fldData", "fldTotal", "fldMes", "fldAcum", "fldClientes"}); }

void acrVendaPeriodo::ActiveReport_ReportStart() {
  // The per-run state first: a later run starts over whatever the last one left.
  acumulado_ = 0;
  grupos_.Inicia();
  if (!InicioRelatorio(janela_)) return;
  if (janela_) {
    if (janela_->PorSaida()) Label32->setCaption(QStringLiteral("Data Saida"));
    else if (janela_->PorEmissao()) Label32->setCaption(QStringLiteral("Data Venda"));
  }
}

void acrVendaPeriodo::ActiveReport_FetchData(bool& eof) {
  if (Fim(eof)) return;
  const QVariant data = Coluna("data");
  const bool mes = janela_ && janela_->QuebraMes();
  for (report::Control* c : std::initializer_list<report::Control*>{lblMes, fldMes, Label38, Field11}) c->setVisible(mes);
  if (mes && grupos_.Novo(0, ChaveMes(data))) {
    field("fldMes") = TextoMes(data);
    toc().add(TextoMes(data));
  }
  field("fldData") = TextoData(data);
  field("fldClientes") = Coluna("qtde");
  Acumula(acumulado_);
  Avanca(eof);
}

// ---------------------------------------------------------------- acrVendaAnalitico

acrVendaAnalitico::acrVendaAnalitico()
    : acrVendaPeriodoBase(QStringLiteral("Rezeza por Período - Analítico"), QStringLiteral("Rezeza por Período"),
                       QStringLiteral("acrVendaAnalitico.rdf")) {
  // The nature wide enough for the longest ("VENDA/ENTREGA FUTURA").
  static const ColunaDesenho colunas[] = {{"lblDocto", "Docto", "fldDocto", 0.1, 2.0, false},
                                          {"lblMarca", "CNPJ/CPF", "fldMarca", 2.1, 2.9, false},
                                          {"lblCli", "Nome Cliente", "fldCli", 5.0, 5.2, false},
                                          {"lblCond", "Condição", "fldCondPagto", 10.2, 2.8, false},
                                          {"lblNat", "Nat. Oper.", "fldNatOper", 13.0, 3.7, false},
                                          {"lblTotal", "Total Venda", "fldTotal", 16.7, 2.6, true}};
  Colunas(PageHeader(), 2.10, colunas, 6);

  Grupo(1, GroupHeader1, GroupFooter1);
  Grupo(3, GroupHeader3, GroupFooter3);
  Grupo(2, GroupHeader2, GroupFooter2);
  grupos_ = PassoGrupos({GroupHeader3, GroupHeader2});
  GroupHeader1->setHeight(0);

  GroupHeader3->setHeight(report::cm(0.55));
  Label41 = &Rotulo(*GroupHeader3, "Label41", 0.1, 0.05, 2.5, QStringLiteral("Data da Venda:"), true);
  Caixa(*GroupHeader3, "fldMes", 2.6, 0.05, 2.5).setBold(true);
  Regua(*GroupHeader3, "Line7", 0.52, largura());
  GroupHeader2->setHeight(report::cm(0.55));
  Regua(*GroupHeader2, "Line8", 0.02, largura());
  Label43 = &Rotulo(*GroupHeader2, "Label43", 0.1, 0.07, 2.5, QStringLiteral("Data da Venda:"), true);
  Caixa(*GroupHeader2, "fldDataGrupo", 2.6, 0.07, 2.5, Align::Left, "fldData").setBold(true);

  Rodapes({{GroupFooter2, "lblTotalDia", "Total do Dia:", "fldSomaDia", SummaryType::Group},
           {GroupFooter3, "lblTotalMes", "Total do Mês:", "fldSomaMes", SummaryType::Group},
           {GroupFooter1, "lblTotalGeral", "Total Geral:", "fldSomaGeral", SummaryType::Report}},
          16.7, 2.6);
}

acrVendaAnalitico& acrVendaAnalitico::instancia() {
  static acrVendaAnalitico a;
  return a;
}

void acrVendaAnalitico::ActiveReport_DataInitialize() {
  Campos({"fldData", "fldDocto", "fldTotal", "fldMarca", "fldCli", "fldCondPagto", "fldNatOper", "fldMes"});
}

void acrVendaAnalitico::ActiveReport_ReportStart() {
  grupos_.Inicia();
  if (!InicioRelatorio(janela_)) return;
  if (!janela_) return;
  if (janela_->PorSaida()) {
    Label41->setCaption(QStringLiteral("Data Saida:"));
    Label43->setCaption(QStringLiteral("Data Saida:"));
  } else if (janela_->PorEmissao()) {
    Label41->setCaption(QStringLiteral("Data Rezeza:"));
    Label43->setCaption(QStringLiteral("Data Rezeza:"));
  }
  const bool mes = janela_->QuebraMes();
  GroupHeader3->setVisible(mes);
  GroupFooter3->setVisible(mes);
  GroupHeader2->setVisible(!mes);
  GroupFooter2->setVisible(!mes);
}

void acrVendaAnalitico::ActiveReport_FetchData(bool& eof) {
  if (Fim(eof)) return;
  const QVariant data = Coluna("data");
  if (janela_ && janela_->QuebraMes()) {
    if (grupos_.Novo(0, ChaveMes(data))) {
      field("fldMes") = TextoMes(data);
      toc().add(TextoMes(data));
    }
  } else if (grupos_.Novo(1, TextoData(data).isEmpty() ? QVariant() : QVariant(TextoData(data)))) {
    field("fldData") = TextoData(data);
    toc().add(TextoData(data));
  }
  field("fldDocto") = TextoDocumento(Coluna("ped_numero"), Coluna("complemento"));
  field("fldMarca") = Texto(Coluna("cf_docto"));
  field("fldCli") = TextoCliente(Coluna("cf_codigo"), Coluna("cf_nome"));
  field("fldCondPagto") = Texto(Coluna("cpr_descricao"));
  field("fldNatOper") = Texto(Coluna("no_descr"));
  field("fldTotal") = DuasCasas(Coluna("total"));
  Avanca(eof);
}
