#include "reports/sales/acrVendasSemestrais.h"

#include "platform/report/Section.h"
#include "platform/vb/Convert.h"

using report::SummaryType;
using namespace relatorios;

namespace relatorios {

std::vector<std::pair<int, int>> SeisMeses(const QString& mesAno) {
  bool okM = false, okA = false;
  int m = mesAno.mid(0, 2).toInt(&okM);
  int a = mesAno.mid(3, 4).toInt(&okA);
  if (!okM || !okA || m < 1 || m > 12 || a < 1) return {};
  std::vector<std::pair<int, int>> meses;
  for (int k = 0; k < 6; ++k) {
    meses.emplace_back(m, a);
    if (++m > 12) {
      m = 1;
      ++a;
    }
  }
  return meses;
}

}  // namespace relatorios

namespace {

// The month columns in twips (width 900 each); the layout is narrowed to fit the sheet.
constexpr double kMesesSm[] = {5835, 6755, 7665, 8585, 9515, 10425};
constexpr double kFimSm = 10425 + 900;
// The month figures a point smaller than the family's text, so that a month of 9.999.999,99
// fits its narrowed column.
constexpr double kFonteMesesSm = 7;

}  // namespace

acrVendasSemestrais::acrVendasSemestrais()
    : DesenhoRelatorio(QStringLiteral("Relatório de vendas de clientes por Valor"),
                       QStringLiteral("Rezeza Semestrais por Clientes"), QStringLiteral("acrVendasSemestrais.rdf")) {
  const double escala = std::min(1.0, largura() / kFimSm);
  auto cm = [escala](double twips) { return twips * escala / 567.0; };
  fldTitulo->setVisible(false);
  report::Section& ph = PageHeader();
  Rotulo(ph, "lblCodigo", 0, 2.10, cm(850), QStringLiteral("Código"), true);
  Rotulo(ph, "lblCidade", cm(4230), 2.10, cm(1587), QStringLiteral("Cidade"), true);
  for (int k = 0; k < 6; ++k)
    lblMeses[k] = &Rotulo(ph, QByteArray("lbl0" + QByteArray::number(k + 1)).constData(), cm(kMesesSm[k]), 2.10, cm(900),
                          QStringLiteral("Docto"), true, report::Align::Right);

  Grupo(1, GroupHeader1, GroupFooter1);
  Grupo(2, GroupHeader2, GroupFooter2);
  grupos_ = PassoGrupos({GroupHeader2});
  GroupHeader1->setHeight(0);

  report::Section& gh = *GroupHeader2;
  gh.setHeight(report::cm(1.0));
  lblGrupo = &Rotulo(gh, "lblGrupo", 0.1, 0.02, 1.5, QStringLiteral("Grupo:"), true);
  lblGruposNome = &Rotulo(gh, "lblGruposNome", 1.6, 0.02, 10.0, QString());
  Rotulo(gh, "lblVendedor", 0.1, 0.5, 1.5, QStringLiteral("Vendedor:"), true);
  Caixa(gh, "fldVendedor", 1.6, 0.5, 12.0).setBold(true);

  report::Section& d = Detail();
  d.setHeight(report::cm(0.45));
  Caixa(d, "fldDocto", 0, 0, cm(850));
  Caixa(d, "fldClientes", cm(880), 0, cm(3324));
  Caixa(d, "FldCidade", cm(4230), 0, cm(1587), report::Align::Left, "fldCidade");
  for (int k = 0; k < 6; ++k) {
    const QByteArray n = "fld0" + QByteArray::number(k + 1);
    report::TextBox& t = Caixa(d, n.constData(), cm(kMesesSm[k]), 0, cm(900), report::Align::Right);
    t.setOutputFormat(QStringLiteral("#,##0.00"));
    t.setFont({"Arial", kFonteMesesSm});
    figuras_.push_back(&t);
  }
  struct RodapeSm {
    report::Section* s;
    const char* nome;
    const char* texto;
    SummaryType tipo;
  };
  for (const RodapeSm& r : {RodapeSm{GroupFooter2, "lblTotalVend", "&Total do Vendedor:", SummaryType::Group},
                            RodapeSm{GroupFooter1, "lblTotalGeral", "Total Geral:", SummaryType::Report}}) {
    r.s->setHeight(report::cm(0.55));
    Rotulo(*r.s, r.nome, cm(4165) - 0.5, 0.05, cm(5835 - 4165) + 0.4, QString::fromUtf8(r.texto), true);
    for (int k = 0; k < 6; ++k) {
      const QByteArray campo = "fld0" + QByteArray::number(k + 1);
      const QByteArray n = QByteArray(r.tipo == SummaryType::Group ? "fldVend0" : "fldGeral0") + QByteArray::number(k + 1);
      report::TextBox& t = Caixa(*r.s, n.constData(), cm(kMesesSm[k]), 0.05, cm(900), report::Align::Right, campo.constData());
      t.setSummary(r.tipo);
      t.setOutputFormat(QStringLiteral("#,##0.00"));
      t.setFont({"Arial", kFonteMesesSm, true});
      figuras_.push_back(&t);
    }
  }
}

acrVendasSemestrais& acrVendasSemestrais::instancia() {
  static acrVendasSemestrais a;
  return a;
}

void acrVendasSemestrais::ActiveReport_DataInitialize() {
  Campos({"fldCidade", "fldDocto", "fldClientes", "fldVendedor", "fld01", "fld02", "fld03", "fld04", "fld05", "fld06"});
}

void acrVendasSemestrais::ActiveReport_ReportStart() {
  grupos_.Inicia();
  InicioPadrao();
  if (!LeEstabelecimento()) return;
  toc().clear();
  if (!janela_) return;
  const auto passo = [](auto&& f) {
    try {
      f();
    } catch (...) {
    }
  };
  passo([&] {
    QString formato;
    if (janela_->PorValor()) {
      acrTlo_Titulo->setCaption(QStringLiteral("Rezeza Semestrais por Clientes/Valor"));
      formato = QStringLiteral("#,##0.00");
    } else if (janela_->PorQuantidade()) {
      acrTlo_Titulo->setCaption(QStringLiteral("Rezeza Semestrais por Clientes/Quantidade"));
    } else {
      return;
    }
    for (report::TextBox* t : figuras_) t->setOutputFormat(formato);
  });
  passo([&] {
    const QString grupo = janela_->Grupo();
    lblGrupo->setVisible(!grupo.isEmpty());
    lblGruposNome->setVisible(!grupo.isEmpty());
    lblGruposNome->setCaption(grupo);
  });
  passo([&] {
    const auto meses = SeisMeses(janela_->MesInicial());
    for (size_t k = 0; k < meses.size() && k < 6; ++k)
      lblMeses[k]->setCaption(QStringLiteral("%1/%2").arg(meses[k].first, 2, 10, QLatin1Char('0')).arg(meses[k].second));
  });
}

void acrVendasSemestrais::ActiveReport_FetchData(bool& eof) {
  if (Fim(eof)) return;
  if (grupos_.Novo(0, Coluna("col_codigo"))) {
    field("fldVendedor") = TituloVendedor(Coluna("col_codigo"), Coluna("col_nome"));
    toc().add(field("fldVendedor").value().toString());
  }
  field("fldDocto") = Texto(Coluna("cf_codigo"));
  field("fldClientes") = Texto(Coluna("cf_nome"));
  field("fldCidade") = Texto(Coluna("cf_cidade"));
  for (int k = 1; k <= 6; ++k) {
    const QVariant v = Coluna(QByteArray("mes0" + QByteArray::number(k)).constData());
    field(QStringLiteral("fld0%1").arg(k)) = Valor(v);
  }
  Avanca(eof);
}
