#include "reports/sales/acrMovtoCertifProd.h"

#include "platform/report/Section.h"

using namespace relatorios;

acrMovtoCertifProd::acrMovtoCertifProd()
    : DesenhoRelatorio(QStringLiteral("Saldos de Certificações por Produto"), QStringLiteral("Movimento de Certificações"),
                       QStringLiteral("acrMovtoCertifProd.rdf")) {
  fldTitulo->setVisible(false);
  Grupo(1, GroupHeader1, GroupFooter1);
  Grupo(2, GroupHeader2, GroupFooter2);
  grupos_ = PassoGrupos({GroupHeader2});
  GroupHeader1->setHeight(report::cm(0.6));
  Rotulo(*GroupHeader1, "lblProduto", 0.1, 0.05, 12.0, QStringLiteral("Produto"), true);
  Rotulo(*GroupHeader1, "lblQtde", 14.0, 0.05, 3.0, QStringLiteral("Quantidade"), true, report::Align::Right);
  Regua(*GroupHeader1, "Line5", 0.55, largura());
  GroupFooter1->setHeight(0);

  report::Section& gh = *GroupHeader2;
  gh.setHeight(report::cm(0.55));
  Rotulo(gh, "lblCertif", 0.1, 0.05, 2.0, QStringLiteral("Certificado:"), true);
  Caixa(gh, "fldCertif", 2.1, 0.05, 4.0).setBold(true);
  Rotulo(gh, "lblData", 6.3, 0.05, 2.8, QStringLiteral("Data Sld. Inicial:"), true);
  Caixa(gh, "fldDataSaldo", 9.1, 0.05, 2.2, report::Align::Left, "fldData");
  Rotulo(gh, "lblSldIni", 11.5, 0.05, 2.4, QStringLiteral("Saldo Inicial"), true);
  Caixa(gh, "fldSldIni", 14.0, 0.05, 3.0, report::Align::Right).setBold(true);

  report::Section& d = Detail();
  d.setHeight(report::cm(0.45));
  Caixa(d, "fldProduto", 0.5, 0, 13.3);
  Caixa(d, "fldQtde", 14.0, 0, 3.0, report::Align::Right);

  report::Section& gf = *GroupFooter2;
  gf.setHeight(report::cm(0.65));
  gf.addLine(QStringLiteral("Line6"), report::cm(11.5), report::cm(0.05), report::cm(17.0), report::cm(0.05));
  Rotulo(gf, "lblSldAtu", 11.5, 0.12, 2.4, QStringLiteral("Saldo Atual:"), true);
  fldSldAtuFim = &Caixa(gf, "fldSldAtu", 14.0, 0.12, 3.0, report::Align::Right);
  fldSldAtuFim->setBold(true);
  // The footer prints after the next certificate's first row was read: it shows the balance
  // left by the group's own last row.
  gf.onFormat = [this] { fldSldAtuFim->setText(DuasCasas(fechado_)); };
}

acrMovtoCertifProd& acrMovtoCertifProd::instancia() {
  static acrMovtoCertifProd a;
  return a;
}

void acrMovtoCertifProd::ActiveReport_DataInitialize() {
  Campos({"fldCertif", "fldData", "fldSldIni", "fldSldAtu", "fldProduto", "fldQtde"});
}

void acrMovtoCertifProd::ActiveReport_ReportStart() {
  saldo_ = 0;
  fechado_ = 0;
  grupos_.Inicia();  // a second preview opens its first certificate again
  InicioRelatorio(nullptr);
}

void acrMovtoCertifProd::ActiveReport_FetchData(bool& eof) {
  fechado_ = saldo_;
  if (Fim(eof)) return;
  const QVariant chave = Coluna("chave");
  if (grupos_.Novo(0, chave)) {
    field("fldCertif") = chave;
    field("fldData") = TextoData(Coluna("dt_saldo"));
    field("fldSldIni") = DuasCasas(Coluna("saldo_ini"));
    saldo_ = Valor(Coluna("saldo_ini"));
    toc().add(field("fldCertif").value().toString());
  }
  field("fldProduto") = Coluna("descricao");
  const double qtde = Valor(Coluna("saldo_atu"));
  field("fldQtde") = DuasCasas(qtde);
  saldo_ -= qtde;
  field("fldSldAtu") = DuasCasas(saldo_);
  Avanca(eof);
}
