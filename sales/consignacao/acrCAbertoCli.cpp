#include "sales/consignacao/acrCAbertoCli.h"

#include "common/FuncoesDiv.h"
#include "platform/db/Recordset.h"
#include "platform/report/Section.h"
#include "platform/vb/Format.h"

using report::cm;

namespace {

report::Label& rotuloCAberto(report::Section& s, const char* nome, double l, double t, double w, const QString& texto) {
  report::Label& r = s.addLabel(QString::fromLatin1(nome), cm(l), cm(t), cm(w), cm(0.45), texto);
  r.setFont({"Arial", 8, true});
  return r;
}

report::TextBox& caixaCAberto(report::Section& s, const char* nome, double l, double t, double w, const char* campo) {
  report::TextBox& b = s.addTextBox(QString::fromLatin1(nome), cm(l), cm(t), cm(w), cm(0.45), QString::fromLatin1(campo));
  b.setFont({"Arial", 8, false});
  return b;
}

}  // namespace

acrCAbertoCli::acrCAbertoCli(db::Recordset& rs)
    : RelatorioPadrao(QStringLiteral("Consignações por clientes"), QStringLiteral("acrConsAberto.rdf"), cm(19.40),
                      Firma::Estab),
      rs_(rs) {
  setCaption(QStringLiteral("Consignações por clientes"));
  setUnbound();
  // The group breaks on the customer's document, so two customers of the same heading stay apart.
  const report::Group g = addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"),
                                   QStringLiteral("fldDocto"));
  report::Section& h = *g.header;
  caixaCAberto(h, "fldCodigo", 0, 0.1, 18.0, "fldCodigo").setFont({"Arial", 9, true});
  rotuloCAberto(h, "lblData", 0, 0.7, 2.2, QStringLiteral("Data "));
  rotuloCAberto(h, "lblConsig", 2.4, 0.7, 2.6, QStringLiteral("Cód. Consig"));
  rotuloCAberto(h, "lblCodProd", 5.2, 0.7, 3.0, QStringLiteral("Cód Produto"));
  rotuloCAberto(h, "lblDescr", 8.4, 0.7, 7.6, QStringLiteral("Descrição"));
  rotuloCAberto(h, "lblQtde", 16.4, 0.7, 2.4, QStringLiteral("Qtde Prod.")).setAlignment(report::Align::Right);
  h.addLine(QStringLiteral("Line5"), 0, cm(1.2), largura(), cm(1.2));
  h.setHeight(cm(1.3));
  report::Section& d = Detail();
  caixaCAberto(d, "txtData", 0, 0, 2.2, "fldData");
  caixaCAberto(d, "fldcod_cons", 2.4, 0, 2.6, "fldcod_cons");
  caixaCAberto(d, "fldCodProd", 5.2, 0, 3.0, "fldCodProd");
  caixaCAberto(d, "fldDescr", 8.4, 0, 7.8, "fldDescr");
  report::TextBox& q = caixaCAberto(d, "fldQtde", 16.4, 0, 2.4, "fldQtde");
  q.setAlignment(report::Align::Right);
  q.setOutputFormat(QStringLiteral("###,###,##0.000"));
  d.setHeight(cm(0.5));
  report::Section& f = *g.footer;
  rotuloCAberto(f, "lblTotalQtde", 12.0, 0.1, 4.2, QStringLiteral("Quantidade de Itens...:"));
  report::TextBox& t = caixaCAberto(f, "fldqtdes", 16.4, 0.1, 2.4, "fldQtde");
  t.setSummary(report::SummaryType::Group);
  t.setAlignment(report::Align::Right);
  t.setOutputFormat(QStringLiteral("###,###,##0.000"));
  t.setFont({"Arial", 8, true});
  f.setHeight(cm(0.7));
}

void acrCAbertoCli::ActiveReport_DataInitialize() {
  for (const char* c : {"fldCodigo", "fldData", "fldcod_cons", "fldCodProd", "fldDescr", "fldQtde", "fldDocto"})
    fields().add(QString::fromLatin1(c));
}

void acrCAbertoCli::ActiveReport_ReportStart() {
  InicioPadrao();
  LeEstabelecimento();
  toc().clear();
  documento_.clear();
  novoCliente_ = true;
}

void acrCAbertoCli::ActiveReport_FetchData(bool& eof) {
  using FuncoesDiv::NuloTexto;
  if (!rs_.isOpen() || rs_.Eof()) {
    eof = true;
    return;
  }
  const auto v = [this](const char* c) { return rs_.value(QString::fromLatin1(c)); };
  const QString docto = NuloTexto(v("cf_docto"));
  if (docto != documento_) {
    documento_ = docto;
    novoCliente_ = true;
  }
  if (novoCliente_) {
    const QString codigo = NuloTexto(v("cf_codigo")).trimmed();
    const QString cabeca = codigo.isEmpty() ? NuloTexto(v("cf_nome")) : codigo + QStringLiteral(" - ") + NuloTexto(v("cf_nome"));
    field("fldCodigo") = cabeca;
    field("fldDocto") = docto;
    novoCliente_ = false;
    toc().add(cabeca);
  }
  const QVariant data = v("con_data");
  field("fldData") = data.isNull() ? QString() : vb::Format(data, QStringLiteral("dd/mm/yyyy"));
  field("fldcod_cons") = NuloTexto(v("con_numero")) + QStringLiteral("/") + NuloTexto(v("con_compl"));
  field("fldCodProd") = v("prod_codigo");
  field("fldDescr") = v("prod_descr");
  field("fldQtde") = v("con_qtde");
  rs_.MoveNext();
  eof = false;
}
