#include "reports/sales/acrVendedor.h"

#include "platform/report/Section.h"

#include <tuple>

using report::SummaryType;
using namespace relatorios;

acrVendedorBase::acrVendedorBase(const QString& titulo, const QString& caption, const QString& arquivo)
    : DesenhoRelatorio(titulo, caption, arquivo) {}

bool acrVendedorBase::InicioVendedor() {
  grupos_.Inicia();
  const bool quebra = !janela_ || janela_->QuebraPagina();
  GroupHeader2->setNewPage(quebra ? report::NewPage::Before : report::NewPage::None);
  GroupHeader2->setGroupKeepTogether(quebra ? report::GroupKeepTogether::None : report::GroupKeepTogether::FirstDetail);
  return InicioRelatorio(janela_);
}

void acrVendedorBase::PassosVendedor() {
  if (grupos_.Novo(0, Coluna("col_codigo"))) {
    field("fldVendedor") = TituloVendedor(Coluna("col_codigo"), Coluna("col_nome"));
    toc().add(field("fldVendedor").value().toString());
  }
  if (QuebraMes()) {
    const QVariant data = Coluna("ped_emissao");
    if (grupos_.Novo(1, ChaveMes(data))) {
      field("fldMes") = TextoMes(data);
      toc().add(field("fldVendedor").value().toString() + QStringLiteral("\\") + TextoMes(data));
    }
  }
}

// ---------------------------------------------------------------- summary

acrVendedorSintetico::acrVendedorSintetico()
    : acrVendedorBase(QStringLiteral("Rezeza por Vendedor - Sintético"), QStringLiteral("Rezeza por Vendedor Sintético"),
                      QStringLiteral("acrVendedorSintetico.rdf")) {
  Grupo(2, GroupHeader2, GroupFooter2);
  Grupo(3, GroupHeader3, GroupFooter3);
  grupos_ = PassoGrupos({GroupHeader2, GroupHeader3});

  GroupHeader2->setHeight(report::cm(0.55));
  Rotulo(*GroupHeader2, "lblVendedor", 0.1, 0.05, 1.8, QStringLiteral("Vendedor:"), true);
  Caixa(*GroupHeader2, "fldVendedor", 1.9, 0.05, 12.0).setBold(true);

  report::Section& gm = *GroupHeader3;
  gm.setHeight(report::cm(1.05));
  lblMes = &Rotulo(gm, "lblMes", 0.1, 0.05, 1.0, QStringLiteral("Mês:"), true);
  fldMesCaixa = &Caixa(gm, "fldMes", 1.1, 0.05, 2.5);
  static const ColunaDesenho colunas[] = {{"lblVenda", "Venda", "fldVenda", 0.1, 3.0, false},
                                          {"lblTotalVenda", "Total Venda", "fldTotal", 3.5, 3.5, true},
                                          {"lblAcum", "Acumulado", "fldAcum", 7.5, 3.5, true}};
  Colunas(gm, 0.5, colunas, 3);
  Regua(gm, "Line5", 1.0, largura());

  std::tie(Label36, Field9) = TotalMedia(*GroupFooter3, 0.1, 3.0, "Label36", QStringLiteral("Total :"), "Field9", "lblMedia",
                                         QStringLiteral("Média:"), "Field16");

  GroupFooter2->setHeight(report::cm(0.55));
  Rotulo(*GroupFooter2, "lblTotalGeral", 0.1, 0.05, 3.0, QStringLiteral("Total Geral:"), true);
  Soma(*GroupFooter2, "Field15", 3.5, 0.05, 3.5, SummaryType::Report);
}

acrVendedorSintetico& acrVendedorSintetico::instancia() {
  static acrVendedorSintetico a;
  return a;
}

void acrVendedorSintetico::ActiveReport_DataInitialize() {
  Campos({"fldVendedor", "fldDocto", "fldVenda", "fldTotal", "fldCli", "fldVencimento", "fldMes", "fldAcum"});
}

void acrVendedorSintetico::ActiveReport_ReportStart() {
  acumulado_ = 0;
  InicioVendedor();
}

void acrVendedorSintetico::ActiveReport_FetchData(bool& eof) {
  if (Fim(eof)) return;
  const bool mes = QuebraMes();
  for (report::Control* c : std::initializer_list<report::Control*>{lblMes, fldMesCaixa, Label36, Field9})
    c->setVisible(mes);
  PassosVendedor();
  field("fldVenda") = TextoData(Coluna("ped_emissao"));
  Acumula(acumulado_);
  Avanca(eof);
}

// ---------------------------------------------------------------- detail

acrVendedorAnalitico::acrVendedorAnalitico()
    : acrVendedorBase(QStringLiteral("Rezeza por Vendedor - Analítico"), QStringLiteral("Rezeza por Vendedor Analítico"),
                      QStringLiteral("acrVendedorAnalitico.rdf")) {
  // The nature's 30 characters fit, with a gap before the auxiliary order.
  static const ColunaDesenho colunas[] = {{"lblDocto", "Docto", "fldDocto", 0.1, 1.9, false},
                                          {"lblVenda", "Venda", "fldVenda", 2.1, 1.8, false},
                                          {"lblCli", "Nome Cliente", "fldCli", 4.0, 5.3, false},
                                          {"lblNat", "Nat. Oper.", "fldNatOper", 9.4, 5.8, false},
                                          {"lblPed", "Ped. Auxiliar", "fldPed", 15.4, 2.0, false},
                                          {"lblTotal", "Total Venda", "fldTotal", 17.4, 1.9, true}};
  Colunas(PageHeader(), 2.10, colunas, 6);

  Grupo(1, GroupHeader1, GroupFooter1);
  Grupo(2, GroupHeader2, GroupFooter2);
  Grupo(3, GroupHeader3, GroupFooter3);
  grupos_ = PassoGrupos({GroupHeader2, GroupHeader3});
  GroupHeader1->setHeight(0);

  GroupHeader2->setHeight(report::cm(0.55));
  Rotulo(*GroupHeader2, "lblVendedor", 0.1, 0.05, 1.8, QStringLiteral("Vendedor:"), true);
  Caixa(*GroupHeader2, "fldVendedor", 1.9, 0.05, 12.0).setBold(true);
  GroupHeader3->setHeight(report::cm(0.5));
  Rotulo(*GroupHeader3, "lblMes", 0.5, 0.02, 1.0, QStringLiteral("Mês:"), true);
  Caixa(*GroupHeader3, "fldMes", 1.5, 0.02, 2.5);

  Rodapes({{GroupFooter3, "lblTotalMes", "Total Por Mês:", "fldSomaMes", SummaryType::Group},
           {GroupFooter2, "lblTotalVend", "Total Vendedor:", "fldSomaVend", SummaryType::Group},
           {GroupFooter1, "lblTotalGeral", "Total Geral:", "fldSomaGeral", SummaryType::Report}},
          16.5, 2.8);
}

acrVendedorAnalitico& acrVendedorAnalitico::instancia() {
  static acrVendedorAnalitico a;
  return a;
}

void acrVendedorAnalitico::ActiveReport_DataInitialize() {
  Campos({"fldVendedor", "fldDocto", "fldVenda", "fldTotal", "fldCli", "fldNatOper", "fldPed", "fldMes"});
}

void acrVendedorAnalitico::ActiveReport_ReportStart() {
  if (!InicioVendedor()) return;
  GroupHeader3->setVisible(QuebraMes());
  GroupFooter3->setVisible(QuebraMes());
}

void acrVendedorAnalitico::ActiveReport_FetchData(bool& eof) {
  if (Fim(eof)) return;
  PassosVendedor();
  field("fldDocto") = TextoDocumento(Coluna("ped_numero"), Coluna("ped_compl"));
  field("fldVenda") = TextoData(Coluna("ped_emissao"));
  field("fldCli") = TextoCliente(Coluna("cf_codigo"), Coluna("cf_nome"));
  field("fldNatOper") = Texto(Coluna("no_descr"));
  field("fldTotal") = DuasCasas(Coluna("ped_total"));
  field("fldPed") = Texto(Coluna("ped_auxiliar"));
  Avanca(eof);
}
