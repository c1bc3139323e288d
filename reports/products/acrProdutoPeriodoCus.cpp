#include "reports/products/acrProdutoPeriodoCus.h"

#include "platform/report/Section.h"
#include "platform/vb/Convert.h"
#include "reports/products/CalculoProdutos.h"

using namespace relatorios;
using ProdutosVendidos::Classificacao;

namespace {

struct ColunaPpc {
  const char *rotulo, *campo;
  double left, width;
};
// The columns of the detail, left to right; the heading of fldTotal is the design's.
const ColunaPpc kColunasPpc[] = {{"Codigo", "fldCodigo", 0.1, 1.6},  {"Produto", "fldProduto", 1.8, 5.7},
                                 {"Qtde", "fldQtde", 7.6, 1.9},      {"Peso", "fldPeso", 9.6, 1.9},
                                 {"Valor", "fldValor", 11.6, 2.1},   {"Custo", "fldCusto", 13.8, 2.1},
                                 {nullptr, "fldTotal", 16.0, 2.1}};

}  // namespace

acrProdutoPeriodoCusBase::acrProdutoPeriodoCusBase(bool classificacao, const QString& arquivo)
    : DesenhoRelatorio(QStringLiteral("Produtos Vendidos  -  Período Por Custo"),
                       QStringLiteral("Relação de produtos por Período Por Custo"), arquivo) {
  // GroupHeader2 opens once around the whole report; GroupHeader1 nests inside it.
  Grupo(2, GroupHeader2, GroupFooter2);
  Grupo(1, GroupHeader1, GroupFooter1);
  GroupHeader2->setHeight(report::cm(1.1));
  Rotulo(*GroupHeader2, "lblTituloPeriodo", 0.1, 0.05, 1.5, QStringLiteral("Período:"), true);
  lblPeriodo = &Rotulo(*GroupHeader2, "lblPeriodo", 1.6, 0.05, 8.0, QString(), true);
  report::Section& d = Detail();
  d.setHeight(report::cm(0.45));
  int i = 0;
  for (const ColunaPpc& c : kColunasPpc) {
    const auto a = i++ < 2 ? report::Align::Left : report::Align::Right;
    const QString titulo = c.rotulo ? QString::fromUtf8(c.rotulo)
                                    : (classificacao ? QStringLiteral("Valor Médio") : QStringLiteral("Pr. Medio"));
    Rotulo(*GroupHeader2, (QByteArray("lbl") + (c.campo + 3)).constData(), c.left, 0.55, c.width, titulo, true, a);
    Caixa(d, c.campo, c.left, 0, c.width, a, c.campo);
  }
  Regua(*GroupHeader2, "LineColunas", 1.02, largura());
}

void acrProdutoPeriodoCusBase::Totais(report::Section& s, const char* rotulo, const char* texto, bool custoSemFormato,
                                      bool precoMedio) {
  s.setHeight(report::cm(0.55));
  Rotulo(s, rotulo, 1.8, 0.05, 5.7, QString::fromUtf8(texto), true, report::Align::Right);
  for (const ColunaPpc& c : kColunasPpc) {
    const QByteArray campo(c.campo);
    if (campo == "fldCodigo" || campo == "fldProduto" || (campo == "fldTotal" && !precoMedio)) continue;
    report::TextBox& t = Caixa(s, QByteArray(s.name().toLatin1() + "_" + campo).constData(), c.left, 0.05, c.width,
                               report::Align::Right, c.campo);
    t.setSummary(report::SummaryType::Group);
    if (!(campo == "fldCusto" && custoSemFormato)) t.setOutputFormat(QStringLiteral("#,##0.00"));
    t.setBold(true);
  }
}

void acrProdutoPeriodoCusBase::Linha() {
  field("fldCodigo") = Texto(Coluna("prod_codigo"));
  field("fldProduto") = Texto(Coluna("prod_descr"));
  field("fldQtde") = DuasCasas(Coluna("qtde"));
  field("fldPeso") = DuasCasas(Coluna("peso"));
  field("fldValor") = DuasCasas(Coluna("total"));
  field("fldTotal") =
      ProdutosVendidos::TextoPrecoMedio(Coluna("prod_calcpeso"), Coluna("total"), Coluna("peso"), Coluna("qtde"));
  field("fldCusto") = DuasCasas(Coluna("custo"));
}

// ================================================================ without break

acrProdutoPeriodoCus::acrProdutoPeriodoCus() : acrProdutoPeriodoCusBase(false, QStringLiteral("acrProdutoPeriodoCus.rdf")) {
  niveis_.Adiciona(GroupHeader1);
  GroupHeader1->setHeight(report::cm(0.5));
  Rotulo(*GroupHeader1, "lblData", 0.1, 0.02, 1.2, QStringLiteral("Data:"), true);
  Caixa(*GroupHeader1, "txtDatas", 1.3, 0.02, 3.0, report::Align::Left, "fldDatas").setBold(true);
  Totais(*GroupFooter1, "lblTotalData", "Total da Data:", true, true);
  Totais(*GroupFooter2, "lblTotalPeriodo", "Total do período:", true, true);
}

void acrProdutoPeriodoCus::ActiveReport_DataInitialize() {
  Campos({"fldCodigo", "fldProduto", "fldQtde", "fldPeso", "fldValor", "fldTotal", "fldCusto", "fldDatas"});
}

void acrProdutoPeriodoCus::ActiveReport_ReportStart() {
  // Every run opens its first day, also the last day of the run before.
  niveis_.Inicia();
  if (!InicioRelatorio(nullptr)) return;
  if (!janela_) return;
  lblPeriodo->setCaption(janela_->PeriodoIni() + QStringLiteral(" à ") + janela_->PeriodoFin());
  GroupHeader1->setVisible(janela_->Dia());
  GroupFooter1->setVisible(janela_->Dia());
}

void acrProdutoPeriodoCus::ActiveReport_FetchData(bool& eof) {
  if (Fim(eof)) return;
  if (janela_ && janela_->Dia()) {
    const QString dia = TextoData(Coluna("ped_emissao"));
    if (niveis_.Passo(0, dia)) {
      field("fldDatas") = dia;
      toc().add(dia);
    }
  }
  Linha();
  Avanca(eof);
}

acrProdutoPeriodoCus& acrProdutoPeriodoCus::instancia() {
  static acrProdutoPeriodoCus a;
  return a;
}

// ================================================================ classification break

acrProdutoPeriodoDepCus::acrProdutoPeriodoDepCus()
    : acrProdutoPeriodoCusBase(true, QStringLiteral("acrProdutoPeriodoDepCus.rdf")) {
  // Nesting, outermost first: the report, department, class, subclass, collection.
  Grupo(3, GroupHeader3, GroupFooter3);
  Grupo(4, GroupHeader4, GroupFooter4);
  Grupo(5, GroupHeader5, GroupFooter5);
  for (report::Section* s : {GroupHeader1, GroupHeader3, GroupHeader4, GroupHeader5}) niveis_.Adiciona(s);
  struct CabecalhoPpc {
    report::Section* s;
    const char *rotulo, *texto, *campo;
    double left;
  };
  const CabecalhoPpc cabecalhos[] = {{GroupHeader1, "lblDepto", "Departamento:", "fldDepto", 0.1},
                                     {GroupHeader3, "lblClasse", "Classe:", "fldClasse", 0.5},
                                     {GroupHeader4, "lblSub", "Subclasse:", "fldSub", 0.9},
                                     {GroupHeader5, "lblCol", "Coleção:", "fldCol", 1.3}};
  for (const CabecalhoPpc& c : cabecalhos) {
    c.s->setHeight(report::cm(0.5));
    Rotulo(*c.s, c.rotulo, c.left, 0.02, 2.4, QString::fromUtf8(c.texto), true);
    Caixa(*c.s, (QByteArray("txt") + (c.campo + 3)).constData(), c.left + 2.4, 0.02, 12.0, report::Align::Left, c.campo).setBold(true);
  }
  Totais(*GroupFooter5, "lblTotalCol", "Total da Coleção:", false, false);
  Totais(*GroupFooter4, "lblTotalSub", "Total da Subclasse:", false, false);
  Totais(*GroupFooter3, "lblTotalClasse", "Total da Classe:", false, false);
  Totais(*GroupFooter1, "lblTotalDepto", "Total do Departamento:", false, false);
  Totais(*GroupFooter2, "lblTotalPeriodo", "Total do período:", false, false);
}

void acrProdutoPeriodoDepCus::ActiveReport_DataInitialize() {
  Campos({"fldCodigo", "fldProduto", "fldQtde", "fldPeso", "fldValor", "fldTotal", "fldCusto", "fldDepto", "fldClasse",
          "fldSub", "fldCol"});
}

void acrProdutoPeriodoDepCus::ActiveReport_ReportStart() {
  niveis_.Inicia();
  if (!InicioRelatorio(nullptr)) return;
  if (!janela_) return;
  lblPeriodo->setCaption(janela_->PeriodoIni() + QStringLiteral(" à ") + janela_->PeriodoFin());
  const bool k = janela_->Classificacao();
  const bool niveis[] = {janela_->Departamento(), janela_->Classe(), janela_->Subclasse(), janela_->Colecao()};
  report::Section* secoes[][2] = {{GroupHeader1, GroupFooter1},
                                  {GroupHeader3, GroupFooter3},
                                  {GroupHeader4, GroupFooter4},
                                  {GroupHeader5, GroupFooter5}};
  for (int i = 0; i < 4; ++i)
    for (report::Section* s : secoes[i]) s->setVisible(k && niveis[i]);
}

bool acrProdutoPeriodoDepCus::Niveis() {
  const ProdutosVendidos::JanelaProdPeriodo* j = janela_;
  if (!j || !j->Classificacao()) return true;
  struct NivelPpc {
    bool ativo;
    Classificacao c;
    const char *coluna, *campo, *nenhum;
  };
  const NivelPpc niveis[] = {{j->Departamento(), Classificacao::Departamento, "dep_codigo", "fldDepto", "Nenhum"},
                             {j->Classe(), Classificacao::Classe, "clas_codigo", "fldClasse", "Nenhuma"},
                             {j->Subclasse(), Classificacao::Subclasse, "sub_codigo", "fldSub", "Nenhuma"},
                             {j->Colecao(), Classificacao::Colecao, "colCodigo", "fldCol", "Nenhuma"}};
  for (int i = 0; i < 4; ++i) {
    const NivelPpc& n = niveis[i];
    if (!n.ativo) continue;
    const QVariant codigo = Coluna(n.coluna);
    if (!niveis_.Passo(i, Texto(codigo))) continue;
    // No code (for the subclass also 0) has no lookup.
    const QString texto = Texto(codigo).trimmed();
    const bool nenhum = texto.isEmpty() || (n.c == Classificacao::Subclasse && Valor(texto) == 0);
    QString titulo;
    if (!nenhum && !ProdutosVendidos::TituloClassificacao(n.c, codigo, titulo)) return false;
    field(QString::fromLatin1(n.campo)) = nenhum ? QString::fromLatin1(n.nenhum) : titulo;
  }
  return true;
}

void acrProdutoPeriodoDepCus::ActiveReport_FetchData(bool& eof) {
  if (Fim(eof)) return;
  // A lookup that cannot be opened has told; the data ends here.
  if (!Niveis()) {
    eof = true;
    return;
  }
  Linha();
  Avanca(eof);
}

acrProdutoPeriodoDepCus& acrProdutoPeriodoDepCus::instancia() {
  static acrProdutoPeriodoDepCus a;
  return a;
}
