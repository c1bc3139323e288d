#include "reports/manutencao/acrRelManut.h"

#include "platform/report/Section.h"

#include <QLocale>

using report::SummaryType;
using namespace relatorios;

namespace {
// A quantity or weight with three decimals in the Brazilian format.
QString tresCasasManut(const QVariant& v) {
  return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.isNull() ? 0.0 : v.toString().toDouble(), 'f', 3);
}
}  // namespace

acrRelManut::acrRelManut(const QString& titulo, const QString& nome, bool vendedor, bool analitico)
    : DesenhoPeriodo(titulo, titulo, nome + QStringLiteral(".rdf")), vendedor_(vendedor), analitico_(analitico) {
  Grupo(1, GroupHeader1, GroupFooter1);
  std::vector<report::Section*> niveis;
  if (vendedor) {
    Grupo(2, GroupHeader2, GroupFooter2);
    niveis.push_back(GroupHeader2);
  }
  Grupo(3, GroupHeader3, GroupFooter3);
  niveis.push_back(GroupHeader3);
  if (analitico) {
    Grupo(4, GroupHeader4, GroupFooter4);
    niveis.push_back(GroupHeader4);
  }
  grupos_ = PassoGrupos(niveis);
  GroupHeader1->setHeight(0);
  const double totalLeft = 16.4, totalWidth = 3.0;

  if (vendedor) {
    report::Section& gv = *GroupHeader2;
    gv.setHeight(report::cm(0.55));
    Rotulo(gv, "lblVendedor", 0, 0.05, 1.6, QStringLiteral("Vendedor:"), true);
    Caixa(gv, "fldVendedor", 1.6, 0.05, 12.0).setBold(true);
  }
  report::Section& gd = *GroupHeader3;
  gd.setHeight(report::cm(1.05));
  Rotulo(gd, "lblDataManut", 0, 0.05, 3.4, QStringLiteral("Data da Manutenção:"), true);
  Caixa(gd, "fldDataManut", 3.4, 0.05, 2.5, report::Align::Left, "fldData");
  report::Section& d = Detail();
  d.setHeight(report::cm(0.45));
  if (!analitico) {
    Rotulo(gd, "lblTipo", 0, 0.5, 8.0, QStringLiteral("Tipo da Manutenção"), true);
    Rotulo(gd, "lblTotal", totalLeft, 0.5, totalWidth, QStringLiteral("Total Venda"), true, report::Align::Right);
    Caixa(d, "fldManut", 0, 0, 8.0);
    Caixa(d, "fldTotal", totalLeft, 0, totalWidth, report::Align::Right);
  } else {
    // The sale's headings under the day, its fields in the sale's own header.
    static const ColunaDesenho colunas[] = {{"lblDocto", "Docto.", "fldDocto", 0, 1.8, false},
                                            {"lblDtDoc", "Data Docto.", "fldDtDoc", 1.9, 2.0, false},
                                            {"lblCliente", "Cliente", "fldCliente", 4.0, 6.0, false},
                                            {"lblManut", "Tipo da Manutenção", "fldManut", 10.1, 4.0, false},
                                            {"lblHistorico", "Histórico", "fldHistorico", 14.2, 5.2, false}};
    report::Section& gs = *GroupHeader4;
    gs.setHeight(report::cm(0.5));
    for (const ColunaDesenho& c : colunas) {
      Rotulo(gd, c.rotulo, c.left, 0.5, c.width, QString::fromUtf8(c.titulo), true);
      Caixa(gs, c.campo, c.left, 0.05, c.width);
    }
    Caixa(d, "fldProduto", 0.4, 0, 7.0);
    Rotulo(d, "lblQtde", 7.5, 0, 1.0, QStringLiteral("Qtde:"));
    Caixa(d, "fldQtde", 8.5, 0, 1.6, report::Align::Right);
    Rotulo(d, "lblPeso", 10.3, 0, 1.0, QStringLiteral("Peso:"));
    Caixa(d, "fldPeso", 11.3, 0, 1.6, report::Align::Right);
    Rotulo(d, "lblUnit", 13.1, 0, 1.0, QStringLiteral("Unit:"));
    Caixa(d, "fldUnit", 14.1, 0, 2.0, report::Align::Right);
    Caixa(d, "fldTotal", totalLeft, 0, totalWidth, report::Align::Right);
    Rodape(*GroupFooter4, 0.6, "lblTotalVenda", QStringLiteral("Total:"), 4.0, "fldSomaVenda", totalLeft, totalWidth,
           SummaryType::Group, "LineVenda");
  }
  Regua(gd, "LineData", 1.0, largura());
  Rodape(*GroupFooter3, 0.55, "lblTotalDia", QStringLiteral("Total do Dia:"), 4.0, "fldSomaDia", totalLeft, totalWidth,
         SummaryType::Group);
  if (vendedor)
    Rodape(*GroupFooter2, 0.55, "lblTotalVend", QStringLiteral("Total do Vendedor:"), 4.0, "fldSomaVend", totalLeft,
           totalWidth, SummaryType::Group);
  Rodape(*GroupFooter1, 0.6, "lblTotalGeral", QStringLiteral("Total Geral:"), 4.0, "fldSomaGeral", totalLeft, totalWidth,
         SummaryType::Report);
}

void acrRelManut::ActiveReport_DataInitialize() {
  if (vendedor_) Campos({"fldVendedor"});
  if (analitico_)
    Campos({"fldData", "fldDocto", "fldDtDoc", "fldCliente", "fldManut", "fldHistorico", "fldProduto", "fldQtde", "fldPeso",
            "fldUnit", "fldTotal"});
  else
    Campos({"fldData", "fldManut", "fldTotal"});
}

void acrRelManut::ActiveReport_ReportStart() {
  grupos_.Inicia();
  notaFiscal_ = false;
  if (!InicioRelatorio(janela_)) return;
  if (analitico_) notaFiscal_ = MostraNotaFiscal();
}

void acrRelManut::ActiveReport_FetchData(bool& eof) {
  if (Fim(eof)) return;
  int nivel = 0;
  if (vendedor_) {
    const QVariant vendedor = Coluna("col_codigo");
    if (grupos_.Novo(nivel, vendedor)) {
      field("fldVendedor") = TituloVendedor(vendedor, Coluna("col_nome"));
      toc().add(field("fldVendedor").value().toString());
    }
    ++nivel;
  }
  const QVariant data = Coluna("man_data");
  if (grupos_.Novo(nivel, TextoData(data))) {
    field("fldData") = TextoData(data);
    if (!vendedor_) toc().add(TextoData(data));
  }
  ++nivel;
  if (analitico_) {
    const QString venda = Texto(Coluna("ped_numero")) + QLatin1Char('/') + Texto(Coluna("ped_compl"));
    if (grupos_.Novo(nivel, venda)) {
      field("fldDocto") = Texto(Coluna(notaFiscal_ ? "ped_nf" : "ped_numero"));
      field("fldDtDoc") = TextoData(Coluna("ped_emissao"));
      field("fldCliente") = Texto(Coluna("cf_codigo")) + QStringLiteral(" - ") + Texto(Coluna("cf_nome"));
      field("fldManut") = Texto(Coluna("man_descricao"));
      field("fldHistorico") = Texto(Coluna("man_historico"));
    }
    field("fldProduto") = Texto(Coluna("prod_codigo")) + QStringLiteral(" - ") + Texto(Coluna("prod_descr"));
    field("fldQtde") = tresCasasManut(Coluna("man_qtde"));
    field("fldPeso") = tresCasasManut(Coluna("man_peso"));
    field("fldUnit") = DuasCasas(Coluna("man_valunit"));
    field("fldTotal") = DuasCasas(Coluna("man_total"));
  } else {
    field("fldManut") = Texto(Coluna("man_descricao"));
    field("fldTotal") = DuasCasas(Coluna("total"));
  }
  Avanca(eof);
}

#define VESK_DESENHO_MANUT(Classe, titulo, vendedor, analitico)                              \
  Classe::Classe() : acrRelManut(QStringLiteral(titulo), QStringLiteral(#Classe), vendedor, analitico) {} \
  Classe& Classe::instancia() {                                                               \
    static Classe a;                                                                          \
    return a;                                                                                 \
  }
VESK_DESENHO_MANUT(acrRelManutVendSint, "Manutenções por Vendedor - Sintético", true, false)
VESK_DESENHO_MANUT(acrRelManutVendAnal, "Manutenções por Vendedor - Analítico", true, true)
VESK_DESENHO_MANUT(acrRelManutSint, "Manutenções por Período - Sintético", false, false)
VESK_DESENHO_MANUT(acrRelManutAnal, "Manutenções por Período - Analítico", false, true)
#undef VESK_DESENHO_MANUT
