#include "reports/products/acrProdutoNatop.h"

#include "platform/report/Section.h"
#include "reports/products/CalculoProdutos.h"
#include "reports/sales/acrNatOper.h"

using namespace relatorios;

namespace {
constexpr double twNt(double twips) { return twips / report::TwipsPerCm; }

// The levels, outermost first.
enum NivelNt { NtNatureza, NtVendedor, NtCidade, NtCliente, NtDepto, NtClasse, NtSub, NtColecao };
}  // namespace

acrProdutoNatopBase::acrProdutoNatopBase(bool analitico)
    : DesenhoProdutos(analitico ? QStringLiteral("Produtos Vendidos  -  Período Analítico")
                                : QStringLiteral("Produtos Vendidos  -  Período"),
                      QStringLiteral("Produtos Vendidos por Período"), QStringLiteral("acrProdutoNatop.rdf")),
      analitico_(analitico) {
  // Nesting, outermost first: period, nature, seller, city, customer, department, class,
  // subclass, collection.
  Grupo(2, GroupHeader2, GroupFooter2);
  Grupo(5, GroupHeader5, GroupFooter5);
  Grupo(7, GroupHeader7, GroupFooter7);
  Grupo(8, GroupHeader8, GroupFooter8);
  Grupo(6, GroupHeader6, GroupFooter6);
  Grupo(1, GroupHeader1, GroupFooter1);
  Grupo(3, GroupHeader3, GroupFooter3);
  Grupo(4, GroupHeader4, GroupFooter4);
  Grupo(9, GroupHeader9, GroupFooter9);
  for (report::Section* s : {GroupHeader5, GroupHeader7, GroupHeader8, GroupHeader6, GroupHeader1, GroupHeader3,
                             GroupHeader4, GroupHeader9})
    niveis_.Adiciona(s);
  if (analitico) {
    // An outer change leaves the collection heading as it is.
    for (int n = NtNatureza; n <= NtCliente; ++n) {
      std::vector<int> devidos;
      for (int i = n; i < NtColecao; ++i) devidos.push_back(i);
      niveis_.Cascata(n, devidos);
    }
  }

  // The period line and the column captions.
  GroupHeader2->setHeight(report::cm(1.0));
  Rotulo(*GroupHeader2, "Label1", 0, 0.05, twNt(750), QStringLiteral("Período:"), true);
  lblPeriodo = &Rotulo(*GroupHeader2, "lblPeriodo", twNt(735), 0.05, twNt(3060), QString(), true);
  struct ColunaNt {
    const char* rotulo;
    const char* titulo;
    const char* campo;
    double sl, sw, al, aw;  // summary and analytic left and width, twips; sl < 0: analytic only
    bool direita;
  };
  static const ColunaNt colunas[] = {
      {"lblDocto", "Docto", "fldDocto", -1, 0, 45, 825, false},
      {"lblNRom", "Nº Rom.", "fldNRom", -1, 0, 870, 825, false},
      {"lblDataLinha", "Data", "fldData", -1, 0, 1770, 900, false},
      // The code's room holds a 13-digit bar code on one line.
      {"lblCodigo", "Código", "fldCodigo", 90, 1500, 2730, 1250, false},
      {"lblProduto", "Produto", "fldProduto", 1620, 4080, 4020, 2745, false},
      {"lblQtde", "Qtde", "fldQtde", 5960, 1100, 6830, 965, true},
      {"lblPeso", "Peso", "fldPeso", 7190, 1200, 7830, 1080, true},
      {"lblValor", "Valor", "fldValor", 8520, 1350, 8955, 1155, true},
      {"lblPrMedio", "Pr. Medio", "fldTotal", 9965, 950, 10170, 795, true},
  };
  report::Section& d = Detail();
  d.setHeight(report::cm(0.45));
  double esquerda[9], largura[9];
  for (int i = 0; i < 9; ++i) {
    const ColunaNt& c = colunas[i];
    if (!analitico && c.sl < 0) continue;
    const double l = twNt(analitico ? c.al : c.sl), w = twNt(analitico ? c.aw : c.sw);
    esquerda[i] = l;
    largura[i] = w;
    const auto a = c.direita ? report::Align::Right : report::Align::Left;
    Rotulo(*GroupHeader2, c.rotulo, l, 0.5, w, QString::fromUtf8(c.titulo), true, a);
    // The detail's date is the row's, apart from the page header's fldData.
    Caixa(d, c.campo == QByteArrayView("fldData") ? "fldDataLinha" : c.campo, l, 0, w, a, c.campo);
  }

  // The headings, stepping right level by level.
  struct CabecalhoNt {
    report::Section* s;
    const char* rotulo;
    const char* texto;
    double left;
    const char* campo;
    double leftCampo;
  };
  const CabecalhoNt cabecalhos[] = {
      {GroupHeader5, "lblNatOper", "Natureza da Operação", 0, "fldNatOper", 1860},
      {GroupHeader7, "lblVendedor", "Vendedor", 135, "fldVendedor", 2025},
      {GroupHeader8, "lblCidade", "Cidade", 270, "fldCidade", 2160},
      {GroupHeader6, nullptr, nullptr, 0, "fldNomeCli", 405},
      {GroupHeader1, "lblDepto", "Departamento:", 540, "fldDepto", 2085},
      {GroupHeader3, "lblClasse", "Classe:", 645, "fldClasse", 2055},
      {GroupHeader4, "lblSub", "Subclasse:", 780, "fldSub", 2115},
      {GroupHeader9, "lblCol", "Coleção:", 915, "fldCol", 2250},
  };
  for (const CabecalhoNt& c : cabecalhos) {
    c.s->setHeight(report::cm(0.5));
    if (c.rotulo) Rotulo(*c.s, c.rotulo, twNt(c.left), 0.02, twNt(1800), QString::fromUtf8(c.texto), true);
    Caixa(*c.s, c.campo, twNt(c.leftCampo), 0.02, twNt(11000) - twNt(c.leftCampo)).setBold(true);
  }

  // The footers: the caption and the four sums under their columns.
  struct RodapeNt {
    report::Section* s;
    const char* nome;
    const char* texto;
  };
  const RodapeNt rodapes[] = {
      {GroupFooter2, "lblTotPeriodo", "Total do período:"},
      {GroupFooter5, "lblTotNat", "Total por Natureza de  Operação:"},
      {GroupFooter7, "lblTotVend", "Total do Vendedor:"},
      {GroupFooter8, "lblTotCid", "Total da Cidade:"},
      {GroupFooter6, "lblTotCli", "Total do Cliente:"},
      {GroupFooter1, "lblTotDep", "Total do Departamento:"},
      {GroupFooter3, "lblTotCla", "Total da Classe:"},
      {GroupFooter4, "lblTotSub", "Total da Subclasse:"},
      {GroupFooter9, "lblTotCol", "Total da Coleção:"},
  };
  for (const RodapeNt& r : rodapes) {
    r.s->setHeight(report::cm(0.55));
    Rotulo(*r.s, r.nome, twNt(analitico ? 4045 : 3055), 0.05, twNt(2700), QString::fromUtf8(r.texto), true);
    const QString base = QString::fromLatin1(r.nome).mid(3);
    int i = 5;
    for (const char* campo : {"fldQtde", "fldPeso", "fldValor", "fldTotal"}) {
      const QByteArray nome = ("sum" + QByteArray(campo).mid(3) + base).toLatin1();
      report::TextBox& t = Caixa(*r.s, nome.constData(), esquerda[i], 0.05, largura[i], report::Align::Right, campo);
      t.setSummary(report::SummaryType::Group);
      t.setOutputFormat(QStringLiteral("#,##0.00"));
      t.setBold(true);
      ++i;
    }
  }
}

void acrProdutoNatopBase::ActiveReport_DataInitialize() {
  if (analitico_)
    Campos({"fldCodigo", "fldProduto", "fldQtde", "fldPeso", "fldValor", "fldTotal", "fldNatOper", "fldSub", "fldDepto",
            "fldClasse", "fldCol", "fldNomeCli", "fldDocto", "fldData", "fldVendedor", "fldCidade", "fldNRom"});
  else
    Campos({"fldCodigo", "fldProduto", "fldQtde", "fldPeso", "fldValor", "fldTotal", "fldNatOper", "fldSub", "fldDepto",
            "fldClasse", "fldCol", "fldNomeCli", "fldVendedor", "fldCidade"});
}

void acrProdutoNatopBase::ActiveReport_ReportStart() {
  if (!InicioRelatorio(nullptr)) return;
  const ProdutosVendidos::JanelaProdNatop* j = janela_;
  MostraPeriodo(j);
  niveis_.Inicia(analitico_ ? std::vector<int>{NtColecao} : std::vector<int>{});
  // Each heading starts empty in a run.
  for (const char* f : {"fldNatOper", "fldVendedor", "fldCidade", "fldNomeCli", "fldDepto", "fldClasse", "fldSub", "fldCol"})
    field(QString::fromLatin1(f)) = QString();
  MostraClassificacao(j, {GroupHeader1, GroupHeader3, GroupHeader4, GroupHeader9},
                      {GroupFooter1, GroupFooter3, GroupFooter4, GroupFooter9});
  GroupHeader6->setVisible(j && j->QuebraCliente());
  GroupFooter6->setVisible(j && j->QuebraCliente());
  GroupHeader7->setVisible(j && j->QuebraVendedor());
  GroupFooter7->setVisible(j && j->QuebraVendedor());
  GroupHeader8->setVisible(j && j->QuebraCidade());
  GroupFooter8->setVisible(j && j->QuebraCidade());
}

bool acrProdutoNatopBase::Niveis() {
  const ProdutosVendidos::JanelaProdNatop* j = janela_;
  if (niveis_.Passo(NtNatureza, acrNatOperBase::ChaveNatureza(Coluna("ped_natoper"), Coluna("ped_nocomp")))) {
    const QString t = Texto(Coluna("ped_natoper")) + QStringLiteral("/") + Texto(Coluna("ped_nocomp")) +
                      QStringLiteral(" - ") + Texto(Coluna("no_descr"));
    field("fldNatOper") = t;
    toc().add(t);
  }
  if (!j) return true;
  if (j->QuebraVendedor()) {
    const QVariant codigo = Coluna("col_codigo");
    const QString texto = Texto(codigo).trimmed();
    if (niveis_.Passo(NtVendedor, texto)) {
      // A row without a seller is headed as such, without a lookup.
      QString nome;
      if (!texto.isEmpty() && !niveis_.Vendedor(codigo, nome)) return false;
      field("fldVendedor") = texto.isEmpty() ? QStringLiteral("Sem vendedor") : nome + QStringLiteral(" - ") + texto;
    }
  }
  if (j->QuebraCidade() && niveis_.Passo(NtCidade, Texto(Coluna("cf_cidade"))))
    field("fldCidade") = TituloGrupo(Coluna("cf_cidade"), Texto(Coluna("cf_cidade")), QStringLiteral("Sem cidade"));
  if (j->QuebraCliente() && niveis_.Passo(NtCliente, Texto(Coluna("cf_docto")))) {
    const QString codigo = Texto(Coluna("cf_codigo")).trimmed();
    field("fldNomeCli") = Texto(Coluna("cf_nome")) + (codigo.isEmpty() ? QString() : QStringLiteral(" - ") + codigo);
  }
  return TitulosClassificacao(j, {{NtDepto, NtClasse, NtSub, NtColecao}, "colCodigo", LeituraClassificacao::Chave::Codigo, true});
}

void acrProdutoNatopBase::ActiveReport_FetchData(bool& eof) {
  if (Fim(eof)) return;
  // A lookup that cannot be opened has told; the report ends here.
  if (!Niveis()) {
    eof = true;
    return;
  }
  if (analitico_) {
    field("fldDocto") = Texto(Coluna("rec_docto"));
    field("fldNRom") = Texto(Coluna("ped_rom_ent"));
    field("fldData") = TextoData(Coluna("ped_emissao"));
  }
  field("fldCodigo") = Texto(Coluna("prod_codigo"));
  field("fldProduto") = Texto(Coluna("prod_descr"));
  field("fldQtde") = DuasCasas(Coluna("qtde"));
  field("fldPeso") = DuasCasas(Coluna("peso"));
  field("fldValor") = DuasCasas(Coluna("total"));
  field("fldTotal") = ProdutosVendidos::TextoPrecoMedio(Coluna("prod_calcpeso"), Coluna("total"), Coluna("peso"),
                                                        Coluna("qtde"));
  CaminhoNoSumario(janela_);
  Avanca(eof);
}

acrProdutoNatop::acrProdutoNatop() : acrProdutoNatopBase(false) {}

acrProdutoNatop& acrProdutoNatop::instancia() {
  static acrProdutoNatop a;
  return a;
}

acrProdutoNatopAnal::acrProdutoNatopAnal() : acrProdutoNatopBase(true) {}

acrProdutoNatopAnal& acrProdutoNatopAnal::instancia() {
  static acrProdutoNatopAnal a;
  return a;
}
