#include "reports/sales/acrVendaFormaPagto.h"

#include "platform/report/Section.h"

using report::SummaryType;
using namespace relatorios;

namespace {

constexpr double kTwipFp = 1.0 / 567.0;  // twips to cm

// A sum of one amount field in a footer, "#,##0.00".
void somaFp(report::Section& s, const char* nome, const char* campo, double leftTw, SummaryType tipo) {
  report::TextBox& t = s.addTextBox(QString::fromLatin1(nome), report::cm(leftTw * kTwipFp), report::cm(0.05),
                                    report::cm(1500 * kTwipFp), report::cm(0.45), QString::fromLatin1(campo));
  t.setFont({"Arial", 8, true});
  t.setAlignment(report::Align::Right);
  t.setSummary(tipo);
  t.setOutputFormat(QStringLiteral("#,##0.00"));
}

}  // namespace

acrVendaFormaPagto::acrVendaFormaPagto()
    : DesenhoGrupoTotal(QStringLiteral("Rezeza por Forma de Pagamento"), QStringLiteral("Rezeza por Forma de Pagamento"),
                        QStringLiteral("acrVendaFormaPagto.rdf")) {
  report::Section& gh = *GroupHeader2;
  gh.setHeight(report::cm(1.05));
  lblVendedor = &Rotulo(gh, "lblVendedor", 45 * kTwipFp, 0.05, 915 * kTwipFp, QStringLiteral("Vendedor..:"), true);
  fldVendedorCaixa = &Caixa(gh, "fldVendedor", 960 * kTwipFp, 0.05, 8733 * kTwipFp);
  fldVendedorCaixa->setBold(true);
  static const ColunaDesenho colunas[] = {
      {"lblForma", "Forma Pagamento", "fldFormaPagto", 3040 * kTwipFp, 2500 * kTwipFp, false},
      {"lblVenda", "Valor Recebido", "fldVenda", 5560 * kTwipFp, 1500 * kTwipFp, true},
      {"lblRecebido", "À Receber", "fldRecebido", 7360 * kTwipFp, 1500 * kTwipFp, true},
      {"lblTotalVenda", "Total de Rezeza", "fldTotalVenda", 9150 * kTwipFp, 1500 * kTwipFp, true}};
  Colunas(gh, 0.5, colunas, 4);
  Regua(gh, "Line5", 1.0, largura());

  struct RodapeFp {
    report::Section* s;
    const char* rotulo;
    const char* texto;
    SummaryType tipo;
    const char* prefixo;
  };
  for (const RodapeFp& r : {RodapeFp{GroupFooter2, "lblTotalVend", "Total..:", SummaryType::Group, "Vend"},
                            RodapeFp{GroupFooter1, "lblTotalGeral", "Total Geral:", SummaryType::Report, "Geral"}}) {
    r.s->setHeight(report::cm(0.6));
    Rotulo(*r.s, r.rotulo, 3040 * kTwipFp, 0.05, 2500 * kTwipFp, QString::fromUtf8(r.texto), true);
    const QByteArray p(r.prefixo);
    somaFp(*r.s, "fldSoma" + p + "Venda", "fldVenda", 5560, r.tipo);
    somaFp(*r.s, "fldSoma" + p + "Recebido", "fldRecebido", 7360, r.tipo);
    somaFp(*r.s, "fldSoma" + p + "Total", "fldTotalVenda", 9150, r.tipo);
  }
}

acrVendaFormaPagto& acrVendaFormaPagto::instancia() {
  static acrVendaFormaPagto a;
  return a;
}

void acrVendaFormaPagto::ActiveReport_DataInitialize() {
  Campos({"fldFormaPagto", "fldVendedor", "fldVenda", "fldRecebido", "fldTotalVenda"});
}

void acrVendaFormaPagto::ActiveReport_ReportStart() {
  DesenhoGrupoTotal::ActiveReport_ReportStart();
  porVendedor_ = !pagto_ || pagto_->QuebraVendedor() || pagto_->UmVendedor();
  lblVendedor->setVisible(porVendedor_);
  fldVendedorCaixa->setVisible(porVendedor_);
  GroupFooter2->setVisible(porVendedor_);
}

void acrVendaFormaPagto::ActiveReport_FetchData(bool& eof) {
  if (Fim(eof)) return;
  const QVariant codigo = Coluna("col_codigo");
  if (porVendedor_ && grupos_.Novo(0, codigo)) {
    field("fldVendedor") = TituloVendedor(codigo, Coluna("col_nome"));
    toc().add(field("fldVendedor").value().toString());
  }
  field("fldFormaPagto") = Texto(Coluna("cpr_nome")).toUpper();
  const QVariant vendido = Coluna("valor_vendido");
  const QVariant recebido = Coluna("valor_recebido");
  field("fldVenda") = DuasCasas(vendido);
  field("fldRecebido") = DuasCasas(recebido);
  field("fldTotalVenda") = DuasCasas(Valor(vendido) + Valor(recebido));
  Avanca(eof);
}
