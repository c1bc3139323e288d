#include "reports/products/acrProdutoVendedor.h"

#include "platform/report/Section.h"

using namespace relatorios;

namespace {
enum NivelPv { PvVendedor, PvDepto, PvClasse, PvSub, PvColecao };
}  // namespace

acrProdutoVendedor::acrProdutoVendedor()
    : DesenhoProdutos(QStringLiteral("Produtos Vendidos  -  Vendedor"), QStringLiteral("Produtos Vendidos por Vendedor"),
                      QStringLiteral("acrProdutovendedor.rdf")) {
  // Nesting, outermost first: period, seller, department, class, subclass, collection.
  GruposComClassificacao();

  static const ColunaDesenho colunas[] = {{"lblProduto", "Produto", "fldProduto", 0.1, 7.4, false},
                                          {"lblPeso", "Peso", "fldPeso", 7.5, 1.8, true},
                                          {"lblQtde", "Qtde", "fldQtde", 9.3, 1.8, true},
                                          {"lblValor", "Valor", "fldValor", 11.1, 2.2, true},
                                          {"lblPrMedio", "Pr.Médio", "fldPrMedio", 13.3, 1.9, true},
                                          {"lblPercProd", "% Prod", "fldPercProd", 15.2, 2.0, true},
                                          {"lblPercTotal", "% Total", "fldPercTotal", 17.2, 2.1, true}};
  Colunas(PageHeader(), 2.10, colunas, 7);

  GroupHeader5->setHeight(report::cm(0.55));
  Rotulo(*GroupHeader5, "Label1", 0.1, 0.05, 1.5, QStringLiteral("Período:"), true);
  lblPeriodo = &Rotulo(*GroupHeader5, "lblPeriodo", 1.6, 0.05, 6.0, QString(), true);
  const CabecalhoGrupo cabecalhos[] = {{GroupHeader2, "lblVendedor", "Vendedor:", "fldVendedor", 0.1},
                                    {GroupHeader1, "lblDepto", "Departamento:", "fldDepto", 0.4},
                                    {GroupHeader3, "lblClasse", "Classe:", "fldClasse", 0.7},
                                    {GroupHeader4, "lblSub", "Subclasse:", "fldSub", 1.0},
                                    {GroupHeader6, "lblCol", "Coleção:", "fldCol", 1.3}};
  for (const CabecalhoGrupo& c : cabecalhos) Cabecalho(c, 0.55, 0.05, 2.4, 12.0);
  Regua(*GroupHeader1, "LineDepto", 0.52, largura());

  struct RodapePv {
    report::Section* s;
    const char* nome;
    const char* texto;
  };
  const RodapePv rodapes[] = {{GroupFooter6, "lblTotCol", "Total da Coleção:"},
                              {GroupFooter4, "lblTotSub", "Total da Subclasse:"},
                              {GroupFooter3, "lblTotCla", "Total da Classe:"},
                              {GroupFooter1, "lblTotDep", "Total do Departamento:"},
                              {GroupFooter2, "lblTotVend", "Total do vendedor:"},
                              {GroupFooter5, "lblTotPeriodo", "Total do período:"}};
  for (const RodapePv& r : rodapes) {
    r.s->setHeight(report::cm(0.55));
    Rotulo(*r.s, r.nome, 2.5, 0.05, 5.0, QString::fromUtf8(r.texto), true, report::Align::Right);
    const QString base = QString::fromLatin1(r.nome).mid(3);
    for (int i = 1; i <= 3; ++i) {
      const ColunaDesenho& c = colunas[i];
      const QByteArray nome = ("sum" + QByteArray(c.campo).mid(3) + base.toLatin1());
      report::TextBox& t = Caixa(*r.s, nome.constData(), c.left, 0.05, c.width, report::Align::Right, c.campo);
      t.setSummary(report::SummaryType::Group);
      t.setOutputFormat(QStringLiteral("#,##0.00"));
      t.setBold(true);
    }
  }
}

acrProdutoVendedor& acrProdutoVendedor::instancia() {
  static acrProdutoVendedor a;
  return a;
}

void acrProdutoVendedor::ActiveReport_DataInitialize() {
  Campos({"fldProduto", "fldQtde", "fldPeso", "fldValor", "fldPercProd", "fldPercTotal", "fldPrMedio", "fldVendedor",
          "fldDepto", "fldClasse", "fldSub", "fldCol"});
}

void acrProdutoVendedor::ActiveReport_ReportStart() {
  if (!InicioRelatorio(nullptr)) return;
  niveis_.Inicia();
  totalVendedor_ = 0;
  const ProdutosVendidos::JanelaProdVendedor* j = janela_;
  IniciaParticipacao(j, j && j->SoRelatorios());
  base_.vendedorItem = ProdutosVendidos::VendedorPorItem();
  MostraClassificacao(j, {GroupHeader1, GroupHeader3, GroupHeader4, GroupHeader6},
                      {GroupFooter1, GroupFooter3, GroupFooter4, GroupFooter6});
}

bool acrProdutoVendedor::Linha() {
  const ProdutosVendidos::JanelaProdVendedor* j = janela_;
  const QVariant vendedor = Coluna("col_codigo");
  if (niveis_.Passo(PvVendedor, Texto(vendedor))) {
    const QString nome = Texto(Coluna("col_nome"));
    field("fldVendedor") = nome;
    toc().add(nome);
    if (!produtos_.Vendedor(base_, vendedor, totalVendedor_)) return false;
  }
  if (!TitulosClassificacao(j, {{PvDepto, PvClasse, PvSub, PvColecao}, "colCodigo", LeituraClassificacao::Chave::Aparado}))
    return false;
  if (!LinhaParticipacao(totalVendedor_)) return false;
  CaminhoNoSumario(j);
  return true;
}

void acrProdutoVendedor::ActiveReport_FetchData(bool& eof) {
  // A lookup that cannot be opened has told; the run ends here instead of trying again.
  Busca(eof, [this] { return Linha(); });
}
