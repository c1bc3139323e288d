#include "reports/products/acrProdutoCidade.h"

#include "platform/report/Section.h"

using namespace relatorios;

namespace {
constexpr double twPci(double twips) { return twips / report::TwipsPerCm; }
}  // namespace

acrProdutoCidade::acrProdutoCidade()
    : DesenhoProdutos(QStringLiteral("Produtos Vendidos  -  Cidade"), QStringLiteral("Produtos Vendidos por Cidade"),
                      QStringLiteral("acrProdutocidade.rdf")) {
  // The period around the city groups.
  Grupo(2, GroupHeader2, GroupFooter2);
  Grupo(1, GroupHeader1, GroupFooter1);
  niveis_.Adiciona(GroupHeader1);

  GroupHeader2->setHeight(report::cm(0.55));
  Rotulo(*GroupHeader2, "Label1", 0, 0.05, 1.5, QStringLiteral("Período:"), true);
  lblPeriodo = &Rotulo(*GroupHeader2, "lblPeriodo", 1.5, 0.05, 6.0, QString(), true);

  struct ColunaPci {
    const char* rotulo;
    const char* titulo;
    const char* campo;
    double left, width;
    bool direita;
  };
  static const ColunaPci colunas[] = {{"lblProduto", "Produto", "fldProduto", 0, 4335, false},
                                      {"lblPeso", "Peso", "fldPeso", 4347, 1100, true},
                                      {"lblQtde", "Qtde", "fldQtde", 5481, 850, true},
                                      {"lblValor", "Valor", "fldValor", 6370, 1250, true},
                                      {"lblPrMedio", "Pr.Médio", "fldPrMedio", 7665, 850, true},
                                      {"lblPercProd", "% Prod", "fldPercProd", 8565, 680, true},
                                      {"lblPercTotal", "% Total", "fldPercTotal", 9274, 700, true}};
  GroupHeader1->setHeight(report::cm(1.1));
  Rotulo(*GroupHeader1, "lblCidade", 0, 0.05, 1.4, QStringLiteral("Cidade:"), true);
  Caixa(*GroupHeader1, "fldCidade", 1.4, 0.05, 12.0).setBold(true);
  report::Section& d = Detail();
  d.setHeight(report::cm(0.45));
  for (const ColunaPci& c : colunas) {
    const auto a = c.direita ? report::Align::Right : report::Align::Left;
    Rotulo(*GroupHeader1, c.rotulo, twPci(c.left), 0.55, twPci(c.width), QString::fromUtf8(c.titulo), true, a);
    Caixa(d, c.campo, twPci(c.left), 0, twPci(c.width), a);
  }
  Regua(*GroupHeader1, "LineColunas", 1.02, largura());
  struct RodapePci {
    report::Section* s;
    const char* nome;
    const char* texto;
  };
  for (const RodapePci& r : {RodapePci{GroupFooter1, "lblTotCidade", "Total por Cidade:"},
                             RodapePci{GroupFooter2, "lblTotPeriodo", "Total do período:"}}) {
    r.s->setHeight(report::cm(0.55));
    Rotulo(*r.s, r.nome, 3.5, 0.05, 4.0, QString::fromUtf8(r.texto), true, report::Align::Right);
    const QString base = QString::fromLatin1(r.nome).mid(3);
    for (int i = 1; i <= 3; ++i) {
      const ColunaPci& c = colunas[i];
      const QByteArray nome = "sum" + QByteArray(c.campo).mid(3) + base.toLatin1();
      report::TextBox& t = Caixa(*r.s, nome.constData(), twPci(c.left), 0.05, twPci(c.width), report::Align::Right, c.campo);
      t.setSummary(report::SummaryType::Group);
      t.setOutputFormat(QStringLiteral("#,##0.00"));
      t.setBold(true);
    }
  }
}

acrProdutoCidade& acrProdutoCidade::instancia() {
  static acrProdutoCidade a;
  return a;
}

void acrProdutoCidade::ActiveReport_DataInitialize() {
  Campos({"fldProduto", "fldQtde", "fldPeso", "fldValor", "fldPercProd", "fldPercTotal", "fldPrMedio", "fldCidade"});
}

void acrProdutoCidade::ActiveReport_ReportStart() {
  if (!InicioRelatorio(nullptr)) return;
  niveis_.Inicia();
  totalCidade_ = 0;
  IniciaParticipacao(janela_, janela_ && janela_->SoRelatorios());
}

bool acrProdutoCidade::Linha() {
  // A missing city is the empty text.
  const QString cidade = Texto(Coluna("cf_cidade"));
  if (niveis_.Passo(0, cidade)) {
    field("fldCidade") = TituloGrupo(cidade, cidade, QStringLiteral("Sem cidade"));
    toc().add(field("fldCidade").value().toString());
    if (!produtos_.Cidade(base_, cidade, totalCidade_)) return false;
  }
  return LinhaParticipacao(totalCidade_);
}

void acrProdutoCidade::ActiveReport_FetchData(bool& eof) {
  // A lookup that cannot be opened has told; the report ends before this row.
  Busca(eof, [this] { return Linha(); });
}
