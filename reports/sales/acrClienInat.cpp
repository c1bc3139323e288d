#include "reports/sales/acrClienInat.h"

#include "platform/report/Section.h"

using namespace relatorios;

acrClienInatBase::acrClienInatBase(const QString& titulo, const QString& arquivo)
    : DesenhoRelatorio(titulo, titulo, arquivo) {
  fldTitulo->setVisible(false);
  lblSubTit = &Rotulo(PageHeader(), "lblSubTit", fldTitulo->left() / report::cm(1), 1.35,
                      fldTitulo->width() / report::cm(1), QStringLiteral("Clientes Inativos a pelo menos 999 dias"), true,
                      report::Align::Center);
}

void acrClienInatBase::Colunas(report::Section& s, double topo) {
  static const ColunaDesenho colunas[] = {{"lblCNPJ", "CNPJ/CPF", "fldCNPJ", 0.1, 3.6, false},
                                          {"lblCliente", "Cliente", "fldCliente", 3.8, 11.0, false},
                                          {"lblData", "Data Última Compra", "fldData", 15.0, 4.0, false, "fldDataCompra"}};
  DesenhoRelatorio::Colunas(s, topo, colunas, 3);
  Regua(s, "Line5", topo + 0.5, largura());
}

void acrClienInatBase::ActiveReport_DataInitialize() { Campos({"fldCNPJ", "fldCliente", "fldData"}); }

void acrClienInatBase::ActiveReport_ReportStart() {
  InicioPadrao();
  if (!LeEstabelecimento()) return;
  try {
    if (janela_) lblSubTit->setCaption(QStringLiteral("Clientes Inativos a pelos menos ") + janela_->Dias().trimmed() +
                                       QStringLiteral(" dias."));
  } catch (...) {
  }
  toc().clear();
}

void acrClienInatBase::Linha() {
  field("fldCNPJ") = Texto(Coluna("cf_docto"));
  field("fldCliente") = TextoCliente(Coluna("cf_codigo"), Coluna("cf_nome"));
  field("fldData") = TextoData(Coluna("emissao"));
}

// ---------------------------------------------------------------- one list

acrClienInat::acrClienInat()
    : acrClienInatBase(QStringLiteral("Clientes Inativos"), QStringLiteral("acrClienInat.rdf")) {
  PageHeader().setHeight(report::cm(3.15));
  Colunas(PageHeader(), 2.6);
}

acrClienInat& acrClienInat::instancia() {
  static acrClienInat a;
  return a;
}

void acrClienInat::ActiveReport_FetchData(bool& eof) {
  if (Fim(eof)) return;
  Linha();
  Avanca(eof);
}

// ---------------------------------------------------------------- per seller

acrClienInatVend::acrClienInatVend()
    : acrClienInatBase(QStringLiteral("Clientes Inativos por Vendedor"), QStringLiteral("acrClienInatVend.rdf")) {
  Grupo(1, GroupHeader1, GroupFooter1);
  grupos_ = PassoGrupos({GroupHeader1});
  GroupHeader1->setHeight(report::cm(1.1));
  Rotulo(*GroupHeader1, "lblVendedor", 0.1, 0.05, 1.8, QStringLiteral("Vendedor:"), true);
  Caixa(*GroupHeader1, "fldVendedor", 1.9, 0.05, 12.0).setBold(true);
  Colunas(*GroupHeader1, 0.55);
  GroupFooter1->setHeight(0);
}

acrClienInatVend& acrClienInatVend::instancia() {
  static acrClienInatVend a;
  return a;
}

void acrClienInatVend::ActiveReport_DataInitialize() {
  acrClienInatBase::ActiveReport_DataInitialize();
  Campos({"fldVendedor"});
}

void acrClienInatVend::ActiveReport_ReportStart() {
  grupos_.Inicia();  // a second preview opens its first seller's group again
  acrClienInatBase::ActiveReport_ReportStart();
}

void acrClienInatVend::ActiveReport_FetchData(bool& eof) {
  if (Fim(eof)) return;
  const QVariant codigo = Coluna("col_codigo");
  if (grupos_.Novo(0, codigo)) {
    field("fldVendedor") = TituloVendedor(codigo, Coluna("col_nome"));
    toc().add(field("fldVendedor").value().toString());
  }
  Linha();
  Avanca(eof);
}
