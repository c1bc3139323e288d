#include "printing/acrPedidos.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/db/EmLista.h"
#include "platform/ui/App.h"
#include "platform/ui/Clock.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

using report::Align;
using report::cm;

namespace {

constexpr char kFmtValor[] = "###,###,##0.00";
constexpr char kFmtQtde[] = "###,###,##0.000";

QString pedDataTexto(const QVariant& v) {
  return vb::IsNull(v) || !v.isValid() ? QString() : vb::Format(v, QStringLiteral("dd/mm/yyyy"));
}

QString pedNumeroTexto(const QVariant& v, const char* formato) {
  return vb::IsNull(v) || !v.isValid() ? QString() : vb::Format(v, QString::fromLatin1(formato));
}

}  // namespace

// ---------------------------------------------------------------- layout

report::Label& acrPedidos::Rotulo(report::Section& s, const char* nome, double left, double top, double width,
                                  const QString& texto, double pontos, bool negrito, Align a) {
  report::Label& l = s.addLabel(QString::fromLatin1(nome), cm(left), cm(top), cm(width), cm(0.5), texto);
  l.setFont({"Arial", pontos, negrito});
  l.setAlignment(a);
  return l;
}

report::TextBox& acrPedidos::Caixa(report::Section& s, const char* nome, double left, double top, double width,
                                   double pontos, bool negrito, Align a) {
  const QString n = QString::fromLatin1(nome);
  report::TextBox& t = s.addTextBox(n, cm(left), cm(top), cm(width), cm(0.5), n);
  t.setFont({"Arial", pontos, negrito});
  t.setAlignment(a);
  return t;
}

report::TextBox& acrPedidos::Tabela(const char* nome, double left, double top, double width, Align a) {
  report::TextBox& t = Caixa(*GroupFooter1, nome, left, top, width, 10, false, a);
  t.setCanGrow(true);
  t.setWordWrap(false);  // one line per row, so that the columns stay aligned
  t.setBackColor(Qt::white);
  return t;
}

acrPedidos::acrPedidos(const QString& titulo, const QString& arquivo)
    : RelatorioPadrao(titulo, arquivo, cm(17.0)) {
  setCaption(titulo);
  setDocumentName(arquivo);
  setUnbound();
  PosicionaCabecalhoPadrao();
  Label2->setCaption(arquivo);

  const report::Group g = addGroup("GroupHeader1", "GroupFooter1");
  GroupHeader1 = g.header;
  GroupFooter1 = g.footer;
  report::Section& gh = *GroupHeader1;
  gh.setHeight(cm(3.81));
  Rotulo(gh, "lblCliente", 0.25, 0.75, 1.5, "Cliente:", 8);
  Caixa(gh, "fldNomeCli", 1.75, 0.75, 10);
  Rotulo(gh, "lblDocto", 12.0, 0.75, 1.25, "Docto:", 8);
  Caixa(gh, "fldDocto", 13.25, 0.75, 3.5);
  Rotulo(gh, "lblEndereco", 0.25, 1.25, 1.75, QStringLiteral("Endereço:"), 8);
  Caixa(gh, "fldCEP", 2.0, 1.75, 2.5);
  Caixa(gh, "fldCidUf", 4.75, 1.75, 12);
  Rotulo(gh, "lblVendedor", 0.25, 2.5, 1.75, "Vendedor:", 8);
  Caixa(gh, "fldVend", 2.0, 2.5, 14.75);
  const struct {
    const char* nome;
    const char* texto;
    double left, width;
    Align a;
  } colunas[] = {{"lblItem", "Item", 0.25, 1, Align::Left},          {"lblDescr", "Descrição", 1.25, 5.75, Align::Left},
                 {"lblVlUnit", "Vl. Unit.", 7.0, 1.75, Align::Right}, {"lblQtde", "Qtde.", 8.75, 1.5, Align::Right},
                 {"lblPeso", "Peso", 10.25, 1.5, Align::Right},       {"lblSubItem", "Subtotal", 11.75, 1.75, Align::Right},
                 {"lblAjItem", "Ajuste", 13.5, 1.5, Align::Right},    {"lblTotItem", "Total", 15.0, 1.75, Align::Right}};
  for (const auto& c : colunas) Rotulo(gh, c.nome, c.left, 3.25, c.width, QString::fromUtf8(c.texto), 8, true, c.a);
  gh.addLine("linColunas", cm(0.25), cm(3.75), cm(16.75), cm(3.75));

  report::Section& d = Detail();
  d.setHeight(cm(0.58));
  const char* campos[] = {"fldItem", "fldDescr", "fldVlUnit", "fldQtde", "fldPeso", "fldSubItem", "fldAjItem", "fldTotItem"};
  for (size_t i = 0; i < std::size(campos); ++i)
    Caixa(d, campos[i], colunas[i].left, 0, colunas[i].width, 8, false, colunas[i].a);

  GroupFooter1->onFormat = [this] { GroupFooter1_Format(); };
  PageHeader().onFormat = [this] { PageHeader_Format(); };
}

void acrPedidos::PosicionaCabecalhoPadrao() {
  report::Section& ph = PageHeader();
  ph.setHeight(cm(2.14));
  auto lugar = [](report::Control* c, double left, double top, double width, double height) {
    c->setGeometry(QRectF(cm(left), cm(top), cm(width), cm(height)));
  };
  Line3->setPoints({cm(4.0), 0}, {cm(4.0), cm(2.0)});
  lugar(acrTlo_Titulo, 4.25, 0, 9.25, 1);
  lugar(lblFirma, 4.25, 1.0, 9.25, 0.75);
  lblFirma->setFont({"Arial", 12, true});
  lblFirma->setForeColor(QColor(0, 0, 255));
  lblFirma->setCaption(QString());
  Line4->setPoints({cm(13.75), 0}, {cm(13.75), cm(2.0)});
  lugar(fldData, 14.0, 0.25, 2.75, 0.5);
  lugar(fldHora, 14.0, 0.75, 2.75, 0.5);
  lugar(lblPag_Relat, 14.0, 1.25, 1.0, 0.5);
  lugar(acrPag_Relat, 15.0, 1.25, 0.75, 0.5);
  lugar(Label30, 15.75, 1.25, 0.25, 0.5);
  Label30->setAlignment(Align::Center);
  lugar(Field8, 16.0, 1.25, 0.75, 0.5);
  Line2->setPoints({cm(0.25), cm(2.0)}, {cm(16.75), cm(2.0)});

  // The page footer is fixed text.
  report::Section& pf = PageFooter();
  pf.setHeight(cm(0.53));
  pf.onFormat = nullptr;
  Line1->setPoints({cm(0.25), 0}, {cm(16.75), 0});
  lugar(Label2, 0.25, 0, 3, 0.5);
  Label2->setFont({"Arial", 8});
  lugar(lblSistema, 12.0, 0, 4.75, 0.5);
  lblSistema->setCaption(QStringLiteral("Sistema Tarnel"));
}

acrPedidos::acrPedidos() : acrPedidos(QStringLiteral("Pedido"), QStringLiteral("acrPedido.rdf")) {
  report::Section& gh = *GroupHeader1;
  Rotulo(gh, "lblPedido", 0.25, 0, 1.75, QStringLiteral("Nº Pedido:"));
  Caixa(gh, "fldPedido", 2.0, 0, 2.5, 10, true);
  Rotulo(gh, "lblComp", 4.5, 0, 2.5, "Complemento:");
  Caixa(gh, "fldComp", 7.0, 0, 1.25, 10, true);
  Rotulo(gh, "lblDataPed", 8.5, 0, 1, "Data:");
  Caixa(gh, "fldDataPed", 9.5, 0, 2.25, 10, true, Align::Center);
  Rotulo(gh, "lblDataPrev", 12.0, 0, 2.5, "Prev. Entrega:");
  Caixa(gh, "fldDataPrev", 14.5, 0, 2.25, 10, true, Align::Center);
  Caixa(gh, "fldEnder", 2.0, 1.25, 9);
  Caixa(gh, "fldBairro", 11.25, 1.25, 5.5);

  report::Section& gf = *GroupFooter1;
  gf.setHeight(cm(1.64));
  Rotulo(gf, "lblParcelas", 0.5, 0, 10.5, "Parcelas", 10, true, Align::Center);
  Rotulo(gf, "lblPlano", 0.5, 0.5, 4, "Plano", 10, true);
  Rotulo(gf, "lblParc", 4.5, 0.5, 1.25, "Parc.", 10, true);
  Rotulo(gf, "lblVencto", 5.75, 0.5, 2.25, "Vencimento", 10, true, Align::Center);
  Rotulo(gf, "lblValor", 8.5, 0.5, 2.5, "Valor", 10, true, Align::Right);
  gf.addLine("linParcelas", cm(0.5), cm(1.0), cm(11.0), cm(1.0));
  fldPlano = &Tabela("fldPlano", 0.5, 1.0, 4.5, Align::Left);
  fldParc = &Tabela("fldParc", 4.5, 1.0, 1, Align::Left);
  fldVencto = &Tabela("fldVencto", 5.5, 1.0, 2.75, Align::Center);
  fldValor = &Tabela("fldValor", 8.0, 1.0, 3, Align::Right);
  Rotulo(gf, "lblSubtotal", 12.0, 0, 2.25, "Subtotal:", 10, true, Align::Right);
  fldSubtotal = &Caixa(gf, "fldSubtotal", 14.25, 0, 2.5, 10, false, Align::Right);
  Rotulo(gf, "lblAjuste", 11.75, 0.5, 2.5, "Ajuste:", 10, true, Align::Right);
  fldAjuste = &Caixa(gf, "fldAjuste", 14.25, 0.5, 2.5, 10, false, Align::Right);
  fldAjuste->setBackColor(Qt::white);
  Rotulo(gf, "lblTotal", 12.0, 1.0, 2.0, "Total:", 10, true, Align::Right);
  fldTotal = &Caixa(gf, "fldTotal", 14.0, 1.0, 2.75, 10, false, Align::Right);
  fldTotal->setBackColor(Qt::white);
}

acrPedidos& acrPedidos::instancia() {
  static acrPedidos a;
  return a;
}

QColor acrPedidos::CinzaClaro() { return QColor(0xE0, 0xE0, 0xE0); }

QList<report::TextBox*> acrPedidos::CaixasAlternadas() const {
  return {fldPlano, fldParc, fldVencto, fldValor, fldAjuste, fldTotal};
}

// ---------------------------------------------------------------- data

bool acrPedidos::AbreItens(db::Recordset& rs, int numero, const QString& complemento) {
  using FuncoesDiv::NomeTabela;
  strSql = "select i.*, pr.prod_descr, p.ped_data, p.ped_previsao, p.cpr_num, p.ped_subtotal, p.ped_difer, p.ped_total, "
           "p.ped_cliente, p.ped_cnpj, p.ped_endereco, p.ped_bairro, p.ped_cep, p.ped_cidade, p.ped_uf, c.cf_codigo, "
           "c.cf_nome, c.cf_docto, c.cf_ender, c.cf_cep, c.cf_cidade, c.cf_uf, c.cf_enderent, c.cf_bairroent, c.cf_cepent, "
           "c.cf_cidadeent, c.cf_ufent, p.col_codigo as colab, v.col_nome from" +
           NomeTabela("pedidos_itens") + "i inner join" + NomeTabela("produtos") + "pr on " +
           db::PelaChave(cnnBanco, NomeTabela("produtos"), "pr", "prod_codigo", "i.prod_codigo") + " inner join" +
           NomeTabela("pedidos") +
           "p on p.emp_codigo = i.emp_codigo and p.est_codigo = i.est_codigo and p.ped_numero = i.ped_numero and "
           "p.ped_compl = i.ped_compl left join" +
           NomeTabela("clifor") + "c on c.cf_docto = p.cf_docto left join" + NomeTabela("colaboradores") +
           "v on v.emp_codigo = p.emp_codigo and v.col_codigo = p.col_codigo where i.emp_codigo = ? and i.est_codigo = ? "
           "and i.ped_numero = ? and i.ped_compl = ? order by i.item_numero";
  return FuncoesDiv::abretabela(rs, strSql, cnnBanco, 1, {int(intEmpresa), int(intEstab), numero, complemento});
}

QVariant acrPedidos::Coluna(const char* nome) { return adoRSRelatorio.Fields(QString::fromLatin1(nome)).Value(); }

QString acrPedidos::Cep(const QVariant& v) {
  return vb::IsNull(v) || !v.isValid() || vb::CStr(v).trimmed().isEmpty() ? QString()
                                                                          : vb::Format(v, QStringLiteral("#####-###"));
}

QStringList acrPedidos::Campos() const {
  return {"fldPedido", "fldComp",    "fldDataPed", "fldDataPrev", "fldNomeCli", "fldDocto",    "fldEnder",
          "fldBairro", "fldCEP",     "fldCidUf",   "fldVend",     "fldItem",    "fldDescr",    "fldVlUnit",
          "fldQtde",   "fldPeso",    "fldSubItem", "fldAjItem",   "fldTotItem", "fldSubtotal", "fldAjuste",
          "fldTotal",  "fldPlano",   "fldParc",    "fldVencto",   "fldValor"};
}

void acrPedidos::ActiveReport_DataInitialize() {
  try {
    for (const QString& nome : Campos()) fields().add(nome);
  } catch (...) {
  }
}

void acrPedidos::ActiveReport_ReportStart() {
  InicioPadrao();
  blnNovoPedido = true;
  GroupHeader1->setGroupValue(QString());
}

void acrPedidos::ActiveReport_FetchData(bool& eof) {
  if (adoRSRelatorio.Eof()) {
    eof = true;
    return;
  }
  bool fim = false;
  if (NovoCabecalho(fim)) {
    field("fldPedido") = vb::CStr(Coluna("ped_numero"));
    field("fldComp") = FuncoesDiv::NuloTexto(Coluna("ped_compl"));
    field("fldDataPed") = pedDataTexto(Coluna("ped_data"));
    if (fields().contains("fldDataPrev")) field("fldDataPrev") = pedDataTexto(Coluna("ped_previsao"));
    PreencheCliente();
    field("fldVend") = FuncoesDiv::NuloTexto(Coluna("colab")) + " - " + FuncoesDiv::NuloTexto(Coluna("col_nome"));
  }
  if (fim) return;  // the data ends here
  field("fldItem") = FuncoesDiv::NuloTexto(Coluna("item_numero"));
  field("fldDescr") = FuncoesDiv::NuloTexto(Coluna("prod_descr"));
  field("fldVlUnit") = pedNumeroTexto(Coluna("item_vlunit"), kFmtValor);
  field("fldQtde") = pedNumeroTexto(Coluna("item_qtde"), kFmtQtde);
  field("fldPeso") = pedNumeroTexto(Coluna("item_peso"), kFmtQtde);
  field("fldSubItem") = pedNumeroTexto(Coluna("item_subtotal"), kFmtValor);
  field("fldAjItem") = pedNumeroTexto(Coluna("item_difer"), kFmtValor);
  field("fldTotItem") = pedNumeroTexto(Coluna("item_total"), kFmtValor);
  field("fldSubtotal") = pedNumeroTexto(Coluna("ped_subtotal"), kFmtValor);
  PreencheTotais();
  adoRSRelatorio.MoveNext();
  AposAvancar();
  eof = false;
}

bool acrPedidos::NovoCabecalho(bool& fim) {
  const QString chave = vb::CStr(Coluna("ped_numero")) + FuncoesDiv::NuloTexto(Coluna("ped_compl"));
  if (chave != GroupHeader1->groupValue().toString()) {
    blnNovoPedido = true;
    GroupHeader1->setGroupValue(chave);
    FuncoesDiv::MensagemStatus(QStringLiteral("Lendo parcelas..."));
    // An order without a payment condition lists its instalments under an empty plan.
    strSql = "select b.cpr_descricao, a.parc_numero, a.parc_vencto, a.parc_valor from" +
             FuncoesDiv::NomeTabela("pedidos_parcelas") + "a left join" + FuncoesDiv::NomeTabela("cond_pagto") +
             "b on b.emp_codigo = a.emp_codigo and b.cpr_num = ? where a.emp_codigo = ? and a.est_codigo = ? and "
             "a.ped_numero = ? and a.ped_compl = ? order by a.parc_numero";
    if (!FuncoesDiv::abretabela(adoRSAux, strSql, cnnBanco, 1,
                                {Coluna("cpr_num"), Coluna("emp_codigo"), Coluna("est_codigo"), Coluna("ped_numero"),
                                 FuncoesDiv::NuloTexto(Coluna("ped_compl"))})) {
      fim = true;
      return false;
    }
    xaImpressaoPedido.ReDim(1, 0, 0, 3);
    for (; !adoRSAux.Eof(); adoRSAux.MoveNext()) {
      const int r = xaImpressaoPedido.AppendRow();
      xaImpressaoPedido(r, 0) = FuncoesDiv::NuloTexto(adoRSAux.value("cpr_descricao")).toUpper();
      xaImpressaoPedido(r, 1) = FuncoesDiv::NuloTexto(adoRSAux.value("parc_numero"));
      xaImpressaoPedido(r, 2) = pedDataTexto(adoRSAux.value("parc_vencto"));
      xaImpressaoPedido(r, 3) = pedNumeroTexto(adoRSAux.value("parc_valor"), kFmtValor);
    }
  }
  if (!blnNovoPedido) return false;
  PreencheTabela(4);
  blnNovoPedido = false;
  return true;
}

void acrPedidos::PreencheCliente() {
  using FuncoesDiv::NuloTexto;
  const QVariant codigo = Coluna("cf_codigo");
  const QString prefixo = vb::IsNull(codigo) || !codigo.isValid() ? QString() : vb::CStr(codigo) + " - ";
  const QVariant digitado = Coluna("ped_cliente");
  if (vb::IsNull(digitado) || !digitado.isValid() || vb::CStr(digitado).isEmpty()) {
    field("fldNomeCli") = prefixo + NuloTexto(Coluna("cf_nome"));
    field("fldDocto") = NuloTexto(Coluna("cf_docto"));
    field("fldEnder") = NuloTexto(Coluna("cf_enderent"));
    field("fldBairro") = NuloTexto(Coluna("cf_bairroent"));
    field("fldCEP") = Cep(Coluna("cf_cepent"));
    field("fldCidUf") = NuloTexto(Coluna("cf_cidadeent")) + "/" + NuloTexto(Coluna("cf_ufent"));
  } else {
    field("fldNomeCli") = prefixo + NuloTexto(digitado);
    field("fldDocto") = NuloTexto(Coluna("ped_cnpj"));
    field("fldEnder") = NuloTexto(Coluna("ped_endereco"));
    field("fldBairro") = NuloTexto(Coluna("ped_bairro"));
    field("fldCEP") = Cep(Coluna("ped_cep"));
    field("fldCidUf") = NuloTexto(Coluna("ped_cidade")) + "/" + NuloTexto(Coluna("ped_uf"));
  }
}

void acrPedidos::PreencheTotais() {
  field("fldAjuste") = pedNumeroTexto(Coluna("ped_difer"), kFmtValor);
  field("fldTotal") = pedNumeroTexto(Coluna("ped_total"), kFmtValor);
}

void acrPedidos::PreencheTabela(int colunas) {
  const char* nomes[] = {"fldPlano", "fldParc", "fldVencto", "fldValor", "fldAjuste", "fldTotal"};
  QStringList textos(colunas);
  const xarray::XArray& xa = xaImpressaoPedido;
  for (int r = std::max(1, xa.LowerBound(1)); r <= xa.UpperBound(1); ++r)
    for (int c = 0; c < colunas; ++c) {
      const bool tem = c >= xa.LowerBound(2) && c <= xa.UpperBound(2);  // a table narrower than the design's
      textos[c] += (tem ? FuncoesDiv::NuloTexto(xa(r, c)).trimmed() : QString()) + '\r';
    }
  for (int c = 0; c < colunas; ++c) field(QString::fromLatin1(nomes[c])) = textos[c];
}

// ---------------------------------------------------------------- sections

void acrPedidos::PageHeader_Format() {
  const QDateTime agora = ui::clock().now();
  fldData->setText(agora.toString(QStringLiteral("dd/MM/yyyy")));
  fldHora->setText(agora.toString(QStringLiteral("HH:mm:ss")));
  if (!LeEmpresa()) return;
  try {
    imgLogo->load(ui::App::Relative(QStringLiteral("\\..\\logorel.bmp")));
  } catch (...) {
  }
}

void acrPedidos::GroupFooter1_Format() {
  for (report::TextBox* t : CaixasAlternadas())
    t->setBackColor(t->backColor() == QColor(Qt::white) ? CinzaClaro() : QColor(Qt::white));
}

// ---------------------------------------------------------------- the quote

acrOrcamento::acrOrcamento() : acrPedidos(QStringLiteral("Orçamento"), QStringLiteral("acrOrcamento.rdf")) {
  PageFooter().setHeight(cm(0.4));
  lblSistema->setGeometry(QRectF(cm(12.25), 0, cm(4.5), cm(0.4)));
  Label2->setHeight(cm(0.4));

  report::Section& gh = *GroupHeader1;
  Rotulo(gh, "lblPedido", 0.25, 0, 1.75, QStringLiteral("Nº Pedido:"));
  Caixa(gh, "fldPedido", 2.0, 0, 3, 10, true);
  Rotulo(gh, "lblComp", 5.25, 0, 2.75, "Complemento:");
  Caixa(gh, "fldComp", 8.0, 0, 2, 10, true);
  Rotulo(gh, "lblDataPed", 10.75, 0, 1.25, "Data:");
  Caixa(gh, "fldDataPed", 12.0, 0, 2.25, 10, true, Align::Center);
  Caixa(gh, "fldEnder", 2.0, 1.25, 14.75);

  report::Section& gf = *GroupFooter1;
  gf.setHeight(cm(2.49));
  Rotulo(gf, "lblSubtotal", 12.0, 0, 1.75, "Subtotal:", 10, true, Align::Right);
  fldSubtotal = &Caixa(gf, "fldSubtotal", 14.25, 0, 2.5, 10, false, Align::Right);
  gf.addLine("linSubtotal", cm(0.5), cm(0.5), cm(16.75), cm(0.5));
  Rotulo(gf, "lblFormas", 0.5, 0.75, 16.25, "Formas de Pagamento", 10, true, Align::Center);
  Rotulo(gf, "lblPlano", 0.5, 1.5, 4.5, "Plano", 10, true);
  Rotulo(gf, "lblParc", 5.0, 1.5, 1.25, "Parc.", 10, true);
  Rotulo(gf, "lblVencto", 6.25, 1.5, 2.25, "Vencimento", 10, true, Align::Center);
  Rotulo(gf, "lblValor", 9.25, 1.5, 2.5, "Valor", 10, true, Align::Right);
  Rotulo(gf, "lblAjuste", 12.0, 1.5, 2, "Ajuste", 10, true, Align::Right);
  Rotulo(gf, "lblTotal", 15.0, 1.5, 1.75, "Total", 10, true, Align::Right);
  gf.addLine("linFormas", cm(0.5), cm(2.0), cm(16.75), cm(2.0));
  fldPlano = &Tabela("fldPlano", 0.5, 2.0, 4.5, Align::Left);
  fldParc = &Tabela("fldParc", 5.0, 2.0, 1, Align::Left);
  fldVencto = &Tabela("fldVencto", 6.0, 2.0, 2.75, Align::Center);
  fldValor = &Tabela("fldValor", 8.75, 2.0, 3, Align::Right);
  fldAjuste = &Tabela("fldAjuste", 11.75, 2.0, 2.25, Align::Right);
  fldTotal = &Tabela("fldTotal", 14.0, 2.0, 2.75, Align::Right);
}

acrOrcamento& acrOrcamento::instancia() {
  static acrOrcamento a;
  return a;
}

QStringList acrOrcamento::Campos() const {
  QStringList c = acrPedidos::Campos();
  c.removeAll(QStringLiteral("fldDataPrev"));
  c.removeAll(QStringLiteral("fldBairro"));
  return c;
}

void acrOrcamento::ActiveReport_ReportStart() { InicioPadrao(); }

bool acrOrcamento::NovoCabecalho(bool&) { return adoRSRelatorio.AbsolutePosition() == 1; }

void acrOrcamento::PreencheCliente() {
  using FuncoesDiv::NuloTexto;
  const QVariant digitado = Coluna("ped_cliente");
  if (vb::IsNull(digitado) || !digitado.isValid() || vb::CStr(digitado).isEmpty()) {
    field("fldNomeCli") = NuloTexto(Coluna("cf_nome"));
    field("fldDocto") = NuloTexto(Coluna("cf_docto"));
    field("fldEnder") = NuloTexto(Coluna("cf_ender"));
    field("fldCEP") = Cep(Coluna("cf_cep"));
    field("fldCidUf") = NuloTexto(Coluna("cf_cidade")) + "/" + NuloTexto(Coluna("cf_uf"));
  } else {
    field("fldNomeCli") = NuloTexto(digitado);
    field("fldDocto") = NuloTexto(Coluna("ped_cnpj"));
    field("fldEnder") = NuloTexto(Coluna("ped_endereco"));
    field("fldCEP") = Cep(Coluna("ped_cep"));
    field("fldCidUf") = NuloTexto(Coluna("ped_cidade")) + "/" + NuloTexto(Coluna("ped_uf"));
  }
}

void acrOrcamento::AposAvancar() {
  if (adoRSRelatorio.Eof()) PreencheTabela(6);
}
