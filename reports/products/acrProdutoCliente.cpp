#include "reports/products/acrProdutoCliente.h"

#include "platform/report/Section.h"

using namespace relatorios;

namespace {
constexpr double twPc(double twips) { return twips / report::TwipsPerCm; }
enum NivelPc { PcCliente, PcDepto, PcClasse, PcSub, PcColecao };
}  // namespace

acrProdutoClienteBase::acrProdutoClienteBase(bool analitico)
    : DesenhoProdutos(analitico ? QStringLiteral("Produtos Vendidos por Cliente - Analítico")
                                : QStringLiteral("Produtos Vendidos por Cliente - Sintético"),
                      QStringLiteral("Relatório de Produtos Vendidos por Cliente"),
                      analitico ? QStringLiteral("acrProdutoCliente.rdf") : QStringLiteral("acrProdClienteSintetico.rdf")),
      analitico_(analitico) {
  setDocumentName(QStringLiteral("ActiveReports Document"));
  // Nesting, outermost first: the report, customer, department, class, subclass, collection.
  GruposComClassificacao();
  GroupHeader5->setHeight(0);

  report::Section& ph = PageHeader();
  ph.setHeight(report::cm(3.0));
  Rotulo(ph, "Label1", 0, 2.04, 1.5, QStringLiteral("Período:"), true);
  lblPeriodo = &Rotulo(ph, "lblPeriodo", 1.5, 2.04, 6.0, QString(), true);
  struct ColunaPc {
    const char* rotulo;
    const char* titulo;
    const char* campo;
    double left, width;
    bool direita;
  };
  static const ColunaPc sintetico[] = {{"lblProduto", "Produto", "fldProduto", 0, 5103, false},
                                       {"lblQtde", "Qtde", "fldQtde", 5102, 1134, true},
                                       {"lblPeso", "Peso", "fldPeso", 6661, 1134, true},
                                       {"lblValor", "Valor", "fldValor", 8220, 1276, true}};
  static const ColunaPc analiticoCols[] = {{"lblData", "DataVenda", "fldData", 0, 850, false},
                                           {"lblDocto", "Docto", "fldDocto", 850, 851, false},
                                           {"lblProduto", "Produto", "fldProduto", 1701, 5862, false},
                                           {"lblQtde", "Qtde", "fldQtde", 7548, 1114, true},
                                           {"lblPeso", "Peso", "fldPeso", 8782, 968, true},
                                           {"lblValor", "Valor", "fldValor", 9795, 1276, true}};
  const ColunaPc* cols = analitico ? analiticoCols : sintetico;
  const int n = analitico ? 6 : 4;
  report::Section& d = Detail();
  d.setHeight(report::cm(0.45));
  for (int i = 0; i < n; ++i) {
    const ColunaPc& c = cols[i];
    const auto a = c.direita ? report::Align::Right : report::Align::Left;
    Rotulo(ph, c.rotulo, twPc(c.left), 2.5, twPc(c.width), QString::fromUtf8(c.titulo), true, a);
    // The detail's date is the row's, apart from the page header's fldData.
    Caixa(d, QByteArrayView(c.campo) == "fldData" ? "fldDataVenda" : c.campo, twPc(c.left), 0, twPc(c.width), a, c.campo);
  }
  Regua(ph, "LineColunas", 2.95, largura());

  const double largo = analitico ? 11476 : 9496;
  // The levels' steps in twips.
  const CabecalhoGrupo cabecalhos[] = {{GroupHeader2, "lblCliente", "Cliente:", "fldCliente", analitico ? 225.0 : 135.0},
                                    {GroupHeader1, "lblDepto", "Departamento:", "fldDepto", 405},
                                    {GroupHeader3, "lblClasse", "Classe:", "fldClasse", 705},
                                    {GroupHeader4, "lblSub", "Subclasse:", "fldSub", 780},
                                    {GroupHeader6, "lblCol", "Coleção:", "fldCol", 915}};
  for (CabecalhoGrupo c : cabecalhos) {
    const double fim = twPc(largo - c.left);
    c.left = twPc(c.left);
    Cabecalho(c, 0.5, 0.02, 2.3, fim - 2.3);
  }
  struct RodapePc {
    report::Section* s;
    const char* nome;
    const char* texto;
    bool formato;
  };
  const RodapePc rodapes[] = {{GroupFooter6, "lblTotCol", "Total da Coleção:", !analitico},
                              {GroupFooter4, "lblTotSub", "Total da Subclasse:", !analitico},
                              {GroupFooter3, "lblTotCla", "Total da Classe:", !analitico},
                              {GroupFooter1, "lblTotDep", "Total do Departamento:", !analitico},
                              {GroupFooter2, "lblTotCli", "Total do período....:", true},
                              {GroupFooter5, "lblTotGeral", "Total Geral....:", true}};
  for (const RodapePc& r : rodapes) {
    r.s->setHeight(report::cm(0.55));
    const ColunaPc& q = cols[n - 3];
    Rotulo(*r.s, r.nome, twPc(q.left) - 4.5, 0.05, 4.4, QString::fromUtf8(r.texto), true, report::Align::Right);
    const QString base = QString::fromLatin1(r.nome).mid(3);
    for (int i = n - 3; i < n; ++i) {
      const ColunaPc& c = cols[i];
      const QByteArray nome = "sum" + QByteArray(c.campo).mid(3) + base.toLatin1();
      report::TextBox& t = Caixa(*r.s, nome.constData(), twPc(c.left), 0.05, twPc(c.width), report::Align::Right, c.campo);
      t.setSummary(report::SummaryType::Group);
      if (r.formato) t.setOutputFormat(QStringLiteral("#,##0.00"));
      t.setBold(true);
    }
  }
}

void acrProdutoClienteBase::ActiveReport_DataInitialize() {
  if (analitico_) Campos({"fldData", "fldDocto"});
  Campos({"fldProduto", "fldQtde", "fldPeso", "fldValor", "fldCliente", "fldDepto", "fldClasse", "fldSub", "fldCol"});
}

void acrProdutoClienteBase::ActiveReport_ReportStart() {
  if (!InicioRelatorio(nullptr)) return;
  const ProdutosVendidos::JanelaProdClientes* j = janela_;
  MostraPeriodo(j);
  niveis_.Inicia();
  MostraClassificacao(j, {GroupHeader1, GroupHeader3, GroupHeader4, GroupHeader6},
                      {GroupFooter1, GroupFooter3, GroupFooter4, GroupFooter6});
  const bool clientes = !(j && j->Grupos() && j->SemQuebras());
  GroupHeader2->setVisible(clientes);
  GroupFooter2->setVisible(clientes);
}

bool acrProdutoClienteBase::Linha() {
  const ProdutosVendidos::JanelaProdClientes* j = janela_;
  if (!(j && j->Grupos() && j->SemQuebras())) {
    const QVariant nome = Coluna("cf_nome");
    // A row without a name joins the group before it.
    if (!nome.isNull() && nome.isValid() && niveis_.Passo(PcCliente, Texto(nome))) {
      const QString codigo = Texto(Coluna("cf_codigo"));
      const QString t = codigo.isEmpty() ? Texto(nome) : codigo + QStringLiteral(" - ") + Texto(nome);
      field("fldCliente") = t;
      toc().add(t);
    }
  }
  if (!TitulosClassificacao(j, {{PcDepto, PcClasse, PcSub, PcColecao}, "col_codigo"})) return false;
  if (analitico_) {
    field("fldData") = TextoData(Coluna("ped_emissao"));
    field("fldDocto") = Texto(Coluna("ped_numero"));
  }
  field("fldProduto") = Texto(Coluna("prod_codigo")) + QStringLiteral(" - ") + Texto(Coluna("prod_descr"));
  field("fldQtde") = DuasCasas(Coluna("qtde"));
  field("fldPeso") = DuasCasas(Coluna("peso"));
  field("fldValor") = DuasCasas(Coluna("total"));
  return true;
}

void acrProdutoClienteBase::ActiveReport_FetchData(bool& eof) {
  // A lookup that cannot be opened has told; the run ends here instead of trying again.
  Busca(eof, [this] { return Linha(); });
}

acrProdClienteSintetico::acrProdClienteSintetico() : acrProdutoClienteBase(false) {}

acrProdClienteSintetico& acrProdClienteSintetico::instancia() {
  static acrProdClienteSintetico a;
  return a;
}

acrProdutoCliente::acrProdutoCliente() : acrProdutoClienteBase(true) {}

acrProdutoCliente& acrProdutoCliente::instancia() {
  static acrProdutoCliente a;
  return a;
}
