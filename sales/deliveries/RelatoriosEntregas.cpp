#include "sales/deliveries/RelatoriosEntregas.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/relatorio/Relatorio.h"
#include "platform/db/Connection.h"
#include "platform/report/Section.h"
#include "platform/ui/Messages.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"
#include "sales/deliveries/ListasEntregas.h"

using namespace FuncoesDiv;
using report::cm;

namespace {

report::Label& relRotulo(report::Section& s, const QString& nome, double l, double t, double w, const QString& texto,
                         bool negrito = true) {
  report::Label& r = s.addLabel(nome, cm(l), cm(t), cm(w), cm(0.45), texto);
  r.setFont({"Arial", 8, negrito});
  return r;
}

report::TextBox& relCaixa(report::Section& s, const QString& nome, double l, double t, double w,
                          const QString& formato = {}) {
  report::TextBox& b = s.addTextBox(nome, cm(l), cm(t), cm(w), cm(0.45), nome);
  b.setFont({"Arial", 8, false});
  if (!formato.isEmpty()) b.setOutputFormat(formato);
  return b;
}

// The postal code's eight digits, a leading zero kept: "01310-100".
QString relCEP(const QVariant& v) {
  if (vb::IsNull(v) || !v.isValid()) return {};
  const QString d = SoNumeros(v.toString());
  return d.isEmpty() ? QString() : vb::Format(d.toLongLong(), QStringLiteral("00000-000"));
}

const char* const kCamposListagem[][2] = {
    {"fldDt", "ent_data"},         {"fldStatus", "ent_status"}, {"fldNRomaneio", "ent_romaneio"},
    {"fldEntregador", "entregador"}, {"fldPedido", "ped_numero"}, {"fldCompl", "ped_compl"},
    {"fldVendedor", "vendedor"},   {"fldCli", "cliente"},       {"fldEnder", "ent_ender"},
    {"fldBairro", "ent_bairro"},   {"fldCidade", "ent_cidade"},
};

}  // namespace

acrRomListagemMotivos::acrRomListagemMotivos() {
  report::Section& d = Detail();
  d.setHeight(cm(0.45));
  relCaixa(d, QStringLiteral("DATAS"), 0.2, 0, 2.2);
  relCaixa(d, QStringLiteral("HORAS"), 2.6, 0, 2.0);
  relCaixa(d, QStringLiteral("MOTIVOS"), 4.8, 0, 18.0);
}

acrRomListagem::acrRomListagem(db::Recordset& rs)
    : RelatorioPadrao(QStringLiteral("Listagem de Entrega"), QStringLiteral("acrRomListagem.rdf"),
                      Folha{report::Paper::Letter, report::Orientation::Landscape, 0}),
      rs_(rs) {
  setCaption(QStringLiteral("Listagem de Entregas"));
  setUnbound();
  const report::Group g = addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"));
  g.header->setHeight(cm(0.2));
  g.header->addLine(QStringLiteral("Line5"), 0, cm(0.1), largura(), cm(0.1));
  report::Section& d = Detail();
  const struct {
    const char* rotulo;
    const char* campo;
    double l, t, w;
    const char* formato;
  } itens[] = {
      {"Data", "fldDt", 0, 0, 2.2, "dd/mm/yyyy"}, {"Status", "fldStatus", 2.4, 0, 2.6, ""},
      {"Romaneio", "fldNRomaneio", 5.2, 0, 1.8, "000000"}, {"Entregador", "fldEntregador", 7.2, 0, 5.0, ""},
      {"Pedido", "fldPedido", 12.4, 0, 1.8, "000000"}, {"Compl.", "fldCompl", 14.4, 0, 1.6, ""},
      {"Cliente", "fldCli", 0, 0.9, 8.0, ""}, {"Vendedor", "fldVendedor", 16.2, 0, 6.0, ""},
      {"Endereço", "fldEnder", 8.2, 0.9, 7.0, ""}, {"Bairro", "fldBairro", 15.4, 0.9, 3.6, ""},
      {"Cidade", "fldCidade", 19.2, 0.9, 4.0, ""},
  };
  for (const auto& i : itens) {
    relRotulo(d, QStringLiteral("lbl") + QString::fromLatin1(i.campo).mid(3), i.l, i.t, i.w, QString::fromUtf8(i.rotulo));
    relCaixa(d, QString::fromLatin1(i.campo), i.l, i.t + 0.45, i.w, QString::fromLatin1(i.formato));
  }
  d.addLine(QStringLiteral("Line6"), 0, cm(1.9), largura(), cm(1.9));
  relRotulo(d, QStringLiteral("lblDatas"), 0.2, 2.0, 2.2, QStringLiteral("Data"));
  relRotulo(d, QStringLiteral("lblHoras"), 2.6, 2.0, 2.0, QStringLiteral("Hora"));
  relRotulo(d, QStringLiteral("lblMotivos"), 4.8, 2.0, 5.0, QStringLiteral("Motivos"));
  auto filho = std::make_unique<acrRomListagemMotivos>();
  motivos = filho.get();
  d.addSubReport(QStringLiteral("sbrMotivos"), 0, cm(2.5), largura(), cm(0.5)).setReport(std::move(filho));
  d.setHeight(cm(3.1));
}

void acrRomListagem::ActiveReport_DataInitialize() {
  for (const auto& c : kCamposListagem) fields().add(QString::fromLatin1(c[0]));
}

void acrRomListagem::ActiveReport_ReportStart() {
  InicioPadrao();
  LeEmpresa();
}

void acrRomListagem::ActiveReport_FetchData(bool& eof) {
  if (rs_.Eof()) {
    eof = true;
    return;
  }
  for (const auto& c : kCamposListagem) field(QString::fromLatin1(c[0])) = rs_.value(QString::fromLatin1(c[1]));
  // The reasons of this delivery, by its own company and establishment.
  motivos->setSql(QStringLiteral("select ") + DataTextoSQL(QStringLiteral("ent_st_datahora")) +
                      QStringLiteral(" as DATAS, ") + HoraTextoSQL(QStringLiteral("ent_st_datahora")) +
                      QStringLiteral(" as HORAS, ent_st_observacao as MOTIVOS from") +
                      NomeTabela(QStringLiteral("entregas_status")) +
                      QStringLiteral("where emp_codigo = ? and est_codigo = ? and ped_numero = ? and ped_compl = ? "
                                     "and ent_st_status = 0 and ent_st_observacao is not null "
                                     "order by ent_st_datahora, ent_st_sequencia"),
                  {rs_.value(QStringLiteral("emp_codigo")), rs_.value(QStringLiteral("est_codigo")),
                   rs_.value(QStringLiteral("ped_numero")), rs_.value(QStringLiteral("ped_compl"))},
                  &cnnBanco);
  rs_.MoveNext();
  eof = false;
}

acrRomEntrega::acrRomEntrega(db::Recordset& rs)
    : RelatorioPadrao(QStringLiteral("Romaneio de Entrega"), QStringLiteral("acrRomEntrega.rdf")), rs_(rs) {
  setCaption(QStringLiteral("Romaneio de Entrega"));
  setUnbound();
  const report::Group g = addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"),
                                   QStringLiteral("fldQuebra"));
  report::Section& h = *g.header;
  relRotulo(h, QStringLiteral("lblPedido"), 0, 0.1, 1.8, QStringLiteral("Nº Pedido:"));
  relCaixa(h, QStringLiteral("fldPedido"), 1.9, 0.1, 2.0, QStringLiteral("000000"));
  relRotulo(h, QStringLiteral("lblComp"), 4.2, 0.1, 1.2, QStringLiteral("Compl.:"));
  relCaixa(h, QStringLiteral("fldComp"), 5.4, 0.1, 2.0, QStringLiteral("000000"));
  relRotulo(h, QStringLiteral("lblDataEnt"), 12.0, 0.1, 1.0, QStringLiteral("Data:"));
  relCaixa(h, QStringLiteral("fldDataEnt"), 13.0, 0.1, 2.5, QStringLiteral("dd/mm/yyyy"));
  relRotulo(h, QStringLiteral("lblCliente"), 0, 0.6, 1.8, QStringLiteral("Cliente:"));
  relCaixa(h, QStringLiteral("fldNomeCli"), 1.9, 0.6, 12.0);
  relRotulo(h, QStringLiteral("lblEndereco"), 0, 1.1, 1.8, QStringLiteral("Endereço:"));
  relCaixa(h, QStringLiteral("fldEnder"), 1.9, 1.1, 9.0);
  relRotulo(h, QStringLiteral("lblBairro"), 11.2, 1.1, 1.3, QStringLiteral("Bairro:"));
  relCaixa(h, QStringLiteral("fldBairro"), 12.5, 1.1, 6.0);
  relRotulo(h, QStringLiteral("lblCidade"), 0, 1.6, 1.8, QStringLiteral("Cidade:"));
  relCaixa(h, QStringLiteral("fldCidUf"), 1.9, 1.6, 9.0);
  relRotulo(h, QStringLiteral("lblCEP"), 11.2, 1.6, 1.3, QStringLiteral("CEP:"));
  relCaixa(h, QStringLiteral("fldCEP"), 12.5, 1.6, 3.0);
  relRotulo(h, QStringLiteral("lblTroco"), 0, 2.1, 1.8, QStringLiteral("Troco:"));
  relCaixa(h, QStringLiteral("fldTroco"), 1.9, 2.1, 4.0);
  relRotulo(h, QStringLiteral("lblObs"), 0, 2.6, 1.8, QStringLiteral("Observação:"));
  relCaixa(h, QStringLiteral("fldObs"), 1.9, 2.6, 17.0).setCanGrow(true);
  relRotulo(h, QStringLiteral("lblCodigo"), 0, 3.5, 2.5, QStringLiteral("Codigo"));
  relRotulo(h, QStringLiteral("lblDescr"), 2.8, 3.5, 5.0, QStringLiteral("Descrição"));
  relRotulo(h, QStringLiteral("lblQtde"), 16.0, 3.5, 2.5, QStringLiteral("Qtde."));
  h.addLine(QStringLiteral("Line5"), 0, cm(4.0), largura(), cm(4.0));
  h.setHeight(cm(4.1));
  report::Section& d = Detail();
  relCaixa(d, QStringLiteral("fldProdCod"), 0, 0, 2.5);
  relCaixa(d, QStringLiteral("fldDescr"), 2.8, 0, 13.0);
  relCaixa(d, QStringLiteral("fldQtde"), 16.0, 0, 2.5, QStringLiteral("#,##0.00")).setAlignment(report::Align::Right);
  d.setHeight(cm(0.5));
  g.footer->addLine(QStringLiteral("Line7"), 0, cm(0.1), largura(), cm(0.1));
  g.footer->setHeight(cm(0.3));
}

void acrRomEntrega::ActiveReport_DataInitialize() {
  for (const char* f : {"fldPedido", "fldComp", "fldDataEmi", "fldNomeCli", "fldDocto", "fldEnder", "fldBairro",
                        "fldCEP", "fldCidUf", "fldItem", "fldDescr", "fldQtde", "fldFone", "fldProdCod", "fldDataEnt",
                        "fldValor", "fldObs", "fldQuebra", "fldTroco"})
    fields().add(QString::fromLatin1(f));
}

void acrRomEntrega::ActiveReport_ReportStart() {
  InicioPadrao();
  if (LeEmpresa() && !rs_.Eof())
    acrTlo_Titulo->setCaption(QStringLiteral("Romaneio de Entrega") + QStringLiteral(" -  Nº ") +
                              QString::number(rs_.value(QStringLiteral("ent_romaneio")).toLongLong()));
}

void acrRomEntrega::ActiveReport_FetchData(bool& eof) {
  if (rs_.Eof()) {
    eof = true;
    return;
  }
  const auto v = [this](const char* c) { return rs_.value(QString::fromLatin1(c)); };
  field("fldPedido") = v("ped_numero");
  field("fldComp") = v("ped_compl");
  field("fldNomeCli") = v("cf_nome");
  field("fldEnder") = v("ent_ender");
  field("fldBairro") = v("ent_bairro");
  field("fldCEP") = relCEP(v("ent_cep"));
  field("fldCidUf") = NuloTexto(v("ent_cidade")) + QStringLiteral(" - ") + NuloTexto(v("ent_uf"));
  field("fldItem") = v("item_numero");
  field("fldDescr") = v("descricao");
  field("fldQtde") = v("item_qtde");
  field("fldFone") = v("ent_fone");
  field("fldProdCod") = v("prod_codigo");
  field("fldDataEnt") = v("ent_data");
  field("fldValor") = v("ent_vr_troco");
  field("fldObs") = v("ent_observacao");
  field("fldQuebra") = v("quebra");
  const QVariant troco = v("ent_vr_troco");
  field("fldTroco") = QStringLiteral("R$ ") + vb::Format(vb::IsNull(troco) ? QVariant(0) : troco,
                                                         QStringLiteral("#,##0.00"));
  rs_.MoveNext();
  eof = false;
}

namespace entregas {

namespace {
db::Recordset relListagem, relRomaneio;
}

bool AbreListagem(db::Recordset& rs, const QVector<ChaveEntrega>& marcadas, const QDate& inicio, const QDate& fim) {
  QString cond = QStringLiteral(" and a.ent_data >= ? and a.ent_data < ? and a.ent_status in (0, 1) and (1 = 0");
  QVariantList p{int(intEmpresa), inicio, fim.addDays(1)};
  for (const ChaveEntrega& k : marcadas) {
    cond += QStringLiteral(" or (a.ped_numero = ? and a.ped_compl = ?)");
    p << k.ped_numero << k.ped_compl;
  }
  return abretabela(rs, SqlListaEntregas(true, cond + QStringLiteral(")")), cnnBanco, 1, p);
}

bool AbreRomaneio(db::Recordset& rs, qint64 romaneio) {
  const bool oracle = strBanco == QLatin1String("Oracle");
  const QString quebra = QStringLiteral("cast(a.ped_numero as varchar(20)) ") + ConcatSQL() +
                         QStringLiteral(" a.ped_compl");
  const QString descr = oracle ? QStringLiteral("nvl(c.item_descr, d.prod_descr)")
                               : QStringLiteral("iif(c.item_descr is null, d.prod_descr, c.item_descr)");
  const QString sql =
      QStringLiteral("select a.ped_numero, a.ped_compl, a.ent_romaneio, c.item_numero, ") + quebra +
      QStringLiteral(" as quebra, a.ent_data, a.ent_ender, a.ent_bairro, a.ent_cep, a.ent_cidade, a.ent_uf, "
                     "a.ent_fone, a.ent_vr_troco, a.ent_observacao, c.prod_codigo, c.item_qtde, ") +
      descr + QStringLiteral(" as descricao, e.cf_nome from") + NomeTabela(QStringLiteral("entregas")) +
      QStringLiteral("a inner join") + NomeTabela(QStringLiteral("pedidos")) +
      QStringLiteral("b on b.emp_codigo = a.emp_codigo and b.est_codigo = a.est_codigo and b.ped_numero = a.ped_numero "
                     "and b.ped_compl = a.ped_compl inner join") +
      NomeTabela(QStringLiteral("pedidos_itens")) +
      QStringLiteral("c on c.emp_codigo = a.emp_codigo and c.est_codigo = a.est_codigo and c.ped_numero = a.ped_numero "
                     "and c.ped_compl = a.ped_compl inner join") +
      NomeTabela(QStringLiteral("produtos")) + QStringLiteral("d on d.prod_codigo = c.prod_codigo inner join") +
      NomeTabela(QStringLiteral("clifor")) +
      QStringLiteral("e on e.cf_docto = b.cf_docto where a.ent_romaneio = ? "
                     "order by b.cf_docto, a.emp_codigo, a.est_codigo, a.ped_numero, a.ped_compl, c.item_numero");
  return abretabela(rs, sql, cnnBanco, 1, {romaneio});
}

void ImprimeListagem(const QVector<ChaveEntrega>& marcadas, const QDate& inicio, const QDate& fim) {
  if (!AbreListagem(relListagem, marcadas, inicio, fim)) return;
  if (relListagem.Eof() && relListagem.Bof()) {
    strMensagem = QStringLiteral("Não existe linhas para esta condição!");
    strBotoes = QStringLiteral("64");
    strTitulo = kTituloControle;
    Mensagem();
    return;
  }
  acrRomListagem r(relListagem);
  AbreRelatorio(relListagem, r);
}

void ImprimeRomaneio(qint64 romaneio) {
  if (!AbreRomaneio(relRomaneio, romaneio)) return;
  acrRomEntrega r(relRomaneio);
  AbreRelatorio(relRomaneio, r);
}

}  // namespace entregas
