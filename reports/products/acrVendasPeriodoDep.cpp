#include "reports/products/acrVendasPeriodoDep.h"

#include "common/Sessao.h"
#include "platform/db/Recordset.h"
#include "platform/report/Section.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

#include <algorithm>
#include <tuple>

using namespace relatorios;

namespace {

const char* const kNomesNivelVd[] = {"Departamento", "Classe", "SubClasse", "Coleção"};
struct ColunasNivelVd {
  const char *codigo, *descricao;
};
const ColunasNivelVd kColunasVd[] = {
    {"dep_codigo", "dep_descr"}, {"clas_codigo", "clas_descr"}, {"sub_codigo", "sub_descr"}, {"col_codigo", "col_descr"}};

// The share's printed text: two decimals and "%".
void porcentoVd(report::TextBox* t) {
  t->setText(vb::Format(t->dataValue(), QStringLiteral("#,##0.00")) + QStringLiteral("%"));
}

QString tituloVd(int nivel) {
  const ColunasNivelVd& c = kColunasVd[nivel];
  return Texto(::adoRSRelatorio.value(QString::fromLatin1(c.codigo))) + QStringLiteral(" - ") +
         Texto(::adoRSRelatorio.value(QString::fromLatin1(c.descricao)));
}

}  // namespace

acrVendasPeriodoDep::acrVendasPeriodoDep()
    : DesenhoRelatorio(QStringLiteral("Produtos por Período - Sintético"), QStringLiteral("Relação de produtos por Período"),
                       QStringLiteral("acrVendasPeriodoDep.rdf")) {
  // Nesting, outermost first: the period, department, class, subclass.
  Grupo(2, GroupHeader2, GroupFooter2);
  Grupo(1, GroupHeader1, GroupFooter1);
  Grupo(3, GroupHeader3, GroupFooter3);
  Grupo(4, GroupHeader4, GroupFooter4);
  GroupHeader1->setGroupField(QStringLiteral("fldDepto"));
  GroupHeader3->setGroupField(QStringLiteral("fldClasse"));
  GroupHeader4->setGroupField(QStringLiteral("fldSub"));

  GroupHeader2->setHeight(report::cm(1.1));
  lblPeriodo = &Rotulo(*GroupHeader2, "lblPeriodo", 0.1, 0.05, 12.0, QString(), true);
  lblQuebra = &Rotulo(*GroupHeader2, "lblQuebra", 2.1, 0.55, 8.0, QStringLiteral("Departamento"), true);
  Rotulo(*GroupHeader2, "Label39", 10.2, 0.55, 3.0, QStringLiteral("Valor"), true, report::Align::Right);
  Rotulo(*GroupHeader2, "Label35", 13.4, 0.55, 3.0, QStringLiteral("Porcentagem"), true, report::Align::Right);
  Regua(*GroupHeader2, "Line5", 1.05, largura());

  const CabecalhoGrupo cabecalhos[] = {{GroupHeader1, "Label42", "Departamento:", "fldDepto", 0.1},
                                    {GroupHeader3, "Label46", "Classe:", "fldClasse", 0.5},
                                    {GroupHeader4, "Label48", "Subclasse:", "fldSub", 0.9}};
  for (const CabecalhoGrupo& c : cabecalhos) Cabecalho(c, 0.5, 0.02, 2.4, 12.0);

  report::Section& d = Detail();
  d.setHeight(report::cm(0.45));
  Caixa(d, "fldNumero", 0.1, 0, 1.9, report::Align::Left, "fldCodigo");
  Caixa(d, "Field11", 2.1, 0, 8.0, report::Align::Left, "fldProduto");
  Caixa(d, "Field12", 10.2, 0, 3.0, report::Align::Right, "fldValor").setOutputFormat(QStringLiteral("#,##0.00"));
  report::TextBox* linha = &Caixa(d, "fldPorcentagem", 13.4, 0, 3.0, report::Align::Right, "fldPorcentagem");
  linha->setOutputFormat(QStringLiteral("#,##0.00"));
  d.onFormat = [linha] { porcentoVd(linha); };

  struct RodapeVd {
    report::Section* s;
    const char *rotulo, *texto, *valor, *parte;
  };
  const RodapeVd rodapes[] = {{GroupFooter4, "Label50", "Total da Subclasse:", "Field28", "fldTotalSubPorcentagem"},
                              {GroupFooter3, "Label49", "Total da Classe:", "Field24", "fldTotalClaPorcentagem"},
                              {GroupFooter1, "Label36", "Total do Departamento:", "Field16", "fldTotalDepPorcentagem"},
                              {GroupFooter2, "Label45", "Total do período:", "Field20", "fldTotalPorcentagem"}};
  for (const RodapeVd& r : rodapes) {
    r.s->setHeight(report::cm(0.55));
    Rotulo(*r.s, r.rotulo, 4.0, 0.05, 6.1, QString::fromUtf8(r.texto), true, report::Align::Right);
    report::TextBox* parte = nullptr;
    for (auto [nome, campo, left] : {std::tuple{r.valor, "fldValor", 10.2}, std::tuple{r.parte, "fldPorcentagem", 13.4}}) {
      report::TextBox& t = Caixa(*r.s, nome, left, 0.05, 3.0, report::Align::Right, campo);
      t.setSummary(report::SummaryType::Group);
      t.setOutputFormat(QStringLiteral("#,##0.00"));
      t.setBold(true);
      parte = &t;
    }
    r.s->onFormat = [parte] { porcentoVd(parte); };
  }
}

void acrVendasPeriodoDep::ActiveReport_DataInitialize() {
  Campos({"fldCodigo", "fldProduto", "fldValor", "fldPorcentagem", "fldDepto", "fldClasse", "fldSub"});
}

void acrVendasPeriodoDep::ActiveReport_ReportStart() {
  nivel_ = janela_ ? std::clamp(janela_->Nivel(), 1, 4) : 4;
  for (report::Section* s : {GroupHeader1, GroupFooter1, GroupHeader3, GroupFooter3, GroupHeader4, GroupFooter4})
    s->setVisible(true);
  if (!InicioRelatorio(nullptr)) return;
  if (janela_)
    lblPeriodo->setCaption(QStringLiteral("Período ") + janela_->PeriodoIni() + QStringLiteral(" até ") +
                           janela_->PeriodoFin());
  GroupHeader1->setVisible(nivel_ >= 2);
  GroupFooter1->setVisible(nivel_ >= 2);
  GroupHeader3->setVisible(nivel_ >= 3);
  GroupFooter3->setVisible(nivel_ >= 3);
  GroupHeader4->setVisible(nivel_ >= 4);
  GroupFooter4->setVisible(nivel_ >= 4);
}

void acrVendasPeriodoDep::ActiveReport_FetchData(bool& eof) {
  if (Fim(eof)) return;
  const int n = nivel_ - 1;
  lblQuebra->setCaption(QString::fromUtf8(kNomesNivelVd[n]));
  field("fldDepto") = n >= 1 ? tituloVd(0) : QString();
  field("fldClasse") = n >= 2 ? tituloVd(1) : QString();
  field("fldSub") = n >= 3 ? tituloVd(2) : QString();
  field("fldCodigo") = Texto(Coluna(kColunasVd[n].codigo));
  field("fldProduto") = Texto(Coluna(kColunasVd[n].descricao));
  field("fldValor") = vb::CDbl(Coluna("soma"));
  field("fldPorcentagem") = vb::CDbl(Coluna("porcentagem"));
  Avanca(eof);
}

acrVendasPeriodoDep& acrVendasPeriodoDep::instancia() {
  static acrVendasPeriodoDep a;
  return a;
}
