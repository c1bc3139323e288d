#include "reports/products/acrProdutoMargem.h"

#include "platform/report/Section.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Variant.h"

using namespace relatorios;

namespace {
constexpr double twPm(double twips) { return twips / report::TwipsPerCm; }

struct ValorPm {
  const char *coluna, *campo;
  double left, width;
};
const ValorPm kValoresPm[] = {{"prod_cusme", "fldCusto", 6893, 1000},    {"item_vlunit", "fldVenda", 7920, 1005},
                              {"item_difer", "fldDesconto", 8940, 1000}, {"comissao", "fldComissao", 9975, 1000},
                              {"venda_liq", "fldLiq", 10995, 1000},      {"contrib", "fldCont", 12020, 1000},
                              {"margreal", "fldReal", 13035, 1000},      {"marglucro", "fldLucro", 14070, 1000}};
}  // namespace

// The columns end inside a landscape Letter sheet less the family's least margins (15120 twips).
acrProdutoMargem::acrProdutoMargem()
    : DesenhoProdutos(QStringLiteral("Margem de Rezeza por Produtos"),
                      QStringLiteral("Relatório de Margem de Rezeza por Produtos"),
                      QStringLiteral("acrProdutoMargem.rdf"),
                      Folha{report::Paper::Letter, report::Orientation::Landscape, 15120}) {
  // Nesting, outermost first: month, day, department, class, subclass, collection.
  Grupo(6, GroupHeader6, GroupFooter6);
  Grupo(2, GroupHeader2, GroupFooter2);
  Grupo(1, GroupHeader1, GroupFooter1);
  Grupo(3, GroupHeader3, GroupFooter3);
  Grupo(4, GroupHeader4, GroupFooter4);
  Grupo(5, GroupHeader5, GroupFooter5);
  GroupHeader6->setGroupField(QStringLiteral("fldMes"));
  GroupHeader2->setGroupField(QStringLiteral("fldData"));
  for (report::Section* s : {GroupHeader1, GroupHeader3, GroupHeader4, GroupHeader5}) niveis_.Adiciona(s);
  for (report::Section* s : {GroupFooter6, GroupFooter2, GroupFooter1, GroupFooter3, GroupFooter4, GroupFooter5})
    s->setHeight(0);

  report::Section& ph = PageHeader();
  ph.setHeight(report::cm(3.4));
  Rotulo(ph, "Label43", 0.1, 2.05, 1.5, QStringLiteral("Período:"), true);
  lblPeriodo = &Rotulo(ph, "lblPeriodo", 1.6, 2.05, 6.0, QString(), true);
  struct TituloPm {
    const char* nome;
    const char* texto;
    double left, width, top;
  };
  static const TituloPm titulos[] = {{"lblProduto", "Produto", 90, 6795, 2.5},
                                     {"lblPrecos", "Preços", 6893, 2032, 2.5},
                                     {"lblResultados", "Resultados", 8940, 3055, 2.5},
                                     {"lblMargem", "Margem", 12020, 3050, 2.5},
                                     {"lblCodigo", "Código", 90, 1500, 2.9},
                                     {"lblDescricao", "Descrição", 1620, 5265, 2.9},
                                     {"lblCustoVenda", "   R$ Custo   |  R$ Venda   ", 6893, 2032, 2.9},
                                     {"lblDesconto", "Desc/Acrésc", 8940, 1000, 2.9},
                                     {"lblComissao", "Comissão", 9975, 1000, 2.9},
                                     {"lblLiq", "Venda Liq.", 10995, 1000, 2.9},
                                     {"lblCont", "Contribuição", 12020, 1000, 2.9},
                                     {"lblReal", "Real", 13035, 1000, 2.9},
                                     {"lblLucro", "Lucro", 14070, 1000, 2.9}};
  for (const TituloPm& t : titulos)
    Rotulo(ph, t.nome, twPm(t.left), t.top, twPm(t.width), QString::fromUtf8(t.texto), true, report::Align::Center);
  Regua(ph, "LineColunas", 3.35, largura());

  report::Section& d = Detail();
  d.setHeight(225);
  Caixa(d, "fldNumero", twPm(90), 0, twPm(1500), report::Align::Left, "fldCodigo");
  Caixa(d, "Field11", twPm(1620), 0, twPm(5265), report::Align::Left, "fldProduto");
  for (const ValorPm& v : kValoresPm) Caixa(d, v.campo, twPm(v.left), 0, twPm(v.width), report::Align::Right, v.campo);

  struct CabecalhoPm {
    report::Section* s;
    const char *rotulo, *texto, *caixa, *campo;
    double left;
  };
  const CabecalhoPm cabecalhos[] = {{GroupHeader6, "Label63", "Mês/Ano:", "fldMes", "fldMes", 0.1},
                                    {GroupHeader2, "Label62", "Data:", "Field35", "fldData", 0.1},
                                    {GroupHeader1, "Label42", "Departamento:", "fldDepto", "fldDepto", 0.1},
                                    {GroupHeader3, "Label46", "Classe:", "fldClasse", "fldClasse", 0.5},
                                    {GroupHeader4, "Label48", "Subclasse:", "fldSub", "fldSub", 0.9},
                                    {GroupHeader5, "Label51", "Coleção:", "fldCol", "fldCol", 1.3}};
  for (const CabecalhoPm& c : cabecalhos) {
    c.s->setHeight(report::cm(0.5));
    Rotulo(*c.s, c.rotulo, c.left, 0.02, 2.4, QString::fromUtf8(c.texto), true);
    Caixa(*c.s, c.caixa, c.left + 2.4, 0.02, 12.0, report::Align::Left, c.campo).setBold(true);
  }
}

void acrProdutoMargem::ActiveReport_DataInitialize() {
  Campos({"fldMes", "fldData", "fldDepto", "fldClasse", "fldSub", "fldCol", "fldCodigo", "fldProduto", "fldCusto",
          "fldVenda", "fldDesconto", "fldComissao", "fldLiq", "fldCont", "fldReal", "fldLucro"});
}

void acrProdutoMargem::ActiveReport_ReportStart() {
  niveis_.Inicia();
  if (!InicioRelatorio(nullptr)) return;
  const ProdutosVendidos::JanelaProdMargem* j = janela_;
  if (!j) return;
  MostraPeriodo(j);
  GroupHeader6->setVisible(j->Mes());
  GroupFooter6->setVisible(false);
  GroupHeader2->setVisible(j->Dia());
  GroupFooter2->setVisible(false);
  MostraClassificacao(j, {GroupHeader1, GroupHeader3, GroupHeader4, GroupHeader5}, {});
  for (report::Section* s : {GroupFooter1, GroupFooter3, GroupFooter4, GroupFooter5}) s->setVisible(j->Classificacao());
}

bool acrProdutoMargem::Linha() {
  const ProdutosVendidos::JanelaProdMargem* j = janela_;
  if (!TitulosClassificacao(j, {{0, 1, 2, 3}, "col_codigo", LeituraClassificacao::Chave::Texto, false, true})) return false;
  if (j && (j->Mes() || j->Dia())) {
    const QString dia = TextoData(Coluna("ped_emissao"));
    field("fldMes") = dia.mid(3, 7);
    field("fldData") = dia;
  }
  field("fldCodigo") = Texto(Coluna("prod_codigo"));
  field("fldProduto") = Texto(Coluna("item_descr"));
  for (const ValorPm& v : kValoresPm) {
    const QVariant valor = Coluna(v.coluna);
    const bool vazio = vb::IsNull(valor) || !valor.isValid();
    const double x = vazio ? 0 : vb::CDbl(valor);
    // An empty value (no cost for the establishment) prints empty.
    if (auto* caixa = Detail().find<report::TextBox>(QString::fromLatin1(v.campo)))
      caixa->setForeColor(x < 0 ? QColor(255, 0, 0) : QColor(0, 0, 0));
    field(QString::fromLatin1(v.campo)) = vazio ? QString() : DuasCasas(x);
  }
  return true;
}

void acrProdutoMargem::ActiveReport_FetchData(bool& eof) {
  // A lookup that cannot be opened has told; the data ends here.
  Busca(eof, [this] { return Linha(); });
}

acrProdutoMargem& acrProdutoMargem::instancia() {
  static acrProdutoMargem a;
  return a;
}
