#include "reports/products/acrProdutoVeiculo.h"

#include "platform/report/Section.h"

using namespace relatorios;

namespace {
constexpr double twPve(double twips) { return twips / report::TwipsPerCm; }
}  // namespace

acrProdutoVeiculoBase::acrProdutoVeiculoBase(bool analitico)
    : DesenhoProdutos(analitico ? QStringLiteral("           Produtos carregados por veículo            ( Analítico )")
                                : QStringLiteral("           Produtos carregados por veículo            ( Sintético )"),
                      QStringLiteral("Produtos Carregados por Veículo"),
                      analitico ? QStringLiteral("acrVendaAnalitico.rdf") : QStringLiteral("acrProdutoVeiculoSin")),
      analitico_(analitico) {
  TituloNumaLinha();  // its blanks make it wider than the family's title
  Grupo(1, GroupHeader1, GroupFooter1);
  niveis_.Adiciona(GroupHeader1);
  struct ColunaPve {
    const char* rotulo;
    const char* titulo;
    const char* campo;
    double left, width;
    bool direita;
  };
  static const ColunaPve sintetico[] = {{"lblProd", "Produto", "fldProd", 1417, 4252, false},
                                        {"lblQtde", "Qtde", "fldQtde", 5811, 1000, true},
                                        {"lblPeso", "Peso", "fldPeso", 6945, 1000, true},
                                        {"lblTotal", "Total Prod.", "fldTotal", 8362, 1300, true}};
  // The quantity's box runs under the total's left part, so that "9.999,00" prints whole; the
  // total's figures stay right-aligned at its end.
  static const ColunaPve analiticoCols[] = {{"lblVeic", "Veículo", "fldVeic", 0, 2126, false},
                                            {"lblData", "Data", "fldData", 2126, 850, false},
                                            {"lblDocto", "Docto", "fldDocto", 2976, 709, false},
                                            {"lblProd", "Produto", "fldProd", 3685, 3118, false},
                                            {"lblPeso", "Peso", "fldPeso", 6803, 700, true},
                                            {"lblQtde", "Qtde", "fldQtde", 7512, 760, true},
                                            {"lblTotal", "Total Prod.", "fldTotal", 8079, 1300, true}};
  const ColunaPve* cols = analitico ? analiticoCols : sintetico;
  const int n = analitico ? 7 : 4;
  report::Section& ph = PageHeader();
  double topo = 0.55;
  if (analitico) {
    GroupHeader1->setHeight(report::cm(1.1));
    Rotulo(*GroupHeader1, "Label1", 0, 0.05, 1.5, QStringLiteral("Período:"), true);
    lblPeriodo = &Rotulo(*GroupHeader1, "lblPeriodo", 1.5, 0.05, 6.0, QString(), true);
  } else {
    ph.setHeight(report::cm(3.1));
    Rotulo(ph, "Label1", 0, 2.55, 1.5, QStringLiteral("Período:"), true);
    lblPeriodo = &Rotulo(ph, "lblPeriodo", 1.5, 2.55, 6.0, QString(), true);
    GroupHeader1->setHeight(report::cm(1.1));
    Rotulo(*GroupHeader1, "lblVeiculo", 0, 0.05, 1.4, QStringLiteral("Veículo"), true);
    Caixa(*GroupHeader1, "fldVeiculo", 1.4, 0.05, 12.0).setBold(true);
  }
  report::Section& d = Detail();
  d.setHeight(report::cm(0.45));
  for (int i = 0; i < n; ++i) {
    const ColunaPve& c = cols[i];
    const auto a = c.direita ? report::Align::Right : report::Align::Left;
    Rotulo(*GroupHeader1, c.rotulo, twPve(c.left), topo, twPve(c.width), QString::fromUtf8(c.titulo), true, a);
    // The detail's date is the order's, apart from the page header's fldData.
    Caixa(d, QByteArrayView(c.campo) == "fldData" ? "fldDataPedido" : c.campo, twPve(c.left), 0, twPve(c.width), a, c.campo);
  }
  Regua(*GroupHeader1, "LineColunas", 1.02, largura());
  GroupFooter1->setHeight(report::cm(0.55));
  const ColunaPve& t = cols[n - 1];
  Rotulo(*GroupFooter1, "lblTotGeral", twPve(t.left) - 3.0, 0.05, 2.9, QStringLiteral("Total Geral:"), true,
         report::Align::Right);
  report::TextBox& soma =
      Caixa(*GroupFooter1, "sumTotal", twPve(t.left), 0.05, twPve(t.width), report::Align::Right, "fldTotal");
  soma.setSummary(report::SummaryType::Group);
  soma.setOutputFormat(QStringLiteral("#,##0.00"));
  soma.setBold(true);
}

void acrProdutoVeiculoBase::ActiveReport_DataInitialize() {
  if (analitico_) Campos({"fldVeic", "fldData", "fldDocto", "fldProd", "fldPeso", "fldQtde", "fldTotal"});
  else Campos({"fldProd", "fldPeso", "fldQtde", "fldTotal", "fldVeiculo"});
}

void acrProdutoVeiculoBase::ActiveReport_ReportStart() {
  if (!InicioRelatorio(nullptr)) return;
  MostraPeriodo(janela_);
  // The first row opens a vehicle group whatever its code.
  niveis_.Inicia();
  GroupHeader1->setGroupValue(QVariant());
}

void acrProdutoVeiculoBase::ActiveReport_FetchData(bool& eof) {
  if (Fim(eof)) return;
  if (analitico_) {
    field("fldVeic") = Texto(Coluna("veic_modelo"));
    field("fldData") = TextoData(Coluna("ped_emissao"));
    field("fldDocto") = Texto(Coluna("ped_numero"));
  } else if (niveis_.Passo(0, QStringLiteral("#") + Texto(Coluna("veic_codigo")))) {
    field("fldVeiculo") = Texto(Coluna("veic_modelo"));
  }
  field("fldProd") = Texto(Coluna("prod_codigo")) + QStringLiteral(" - ") + Texto(Coluna("prod_descr"));
  field("fldQtde") = DuasCasas(Coluna("qtde"));
  field("fldPeso") = DuasCasas(Coluna("peso"));
  field("fldTotal") = DuasCasas(Coluna("total"));
  Avanca(eof);
}

acrProdutoVeiculoSin::acrProdutoVeiculoSin() : acrProdutoVeiculoBase(false) {}

acrProdutoVeiculoSin& acrProdutoVeiculoSin::instancia() {
  static acrProdutoVeiculoSin a;
  return a;
}

acrProdutoVeiculo::acrProdutoVeiculo() : acrProdutoVeiculoBase(true) {}

acrProdutoVeiculo& acrProdutoVeiculo::instancia() {
  static acrProdutoVeiculo a;
  return a;
}
