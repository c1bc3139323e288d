#include "reports/manutencao/acrCancelados.h"

#include "platform/report/Section.h"

using report::SummaryType;
using namespace relatorios;

namespace relatorios {
const Cancelados kNotasCanceladas{"frmvenRelNFCancel", "Relatório de Notas Fiscais Canceladas", "nf_canceladas",
                                  "ped_emissao", "nfc_numero", "NF", "a.nfc_numero", "acrNFCancel",
                                  "Notas Fiscais Canceladas", "Data da Emissão:", false, true, ""};
const Cancelados kPedidosCancelados{"frmvenRelPedidoCancel", "Relatório de Pedidos", "pedidos", "ped_data", "ped_numero",
                                    "Docto", "a.ped_data, a.ped_numero", "acrPedidosCancel", "Pedidos Cancelados",
                                    "Data do Pedido:", true, false, " and a.ped_status = 3"};
}  // namespace relatorios

acrCancelados::acrCancelados(const Cancelados& d)
    : DesenhoPeriodo(QString::fromUtf8(d.titulo), QString::fromUtf8(d.titulo),
                       QString::fromLatin1(d.desenho) + QStringLiteral(".rdf")),
      d_(d) {
  Grupo(1, GroupHeader1, GroupFooter1);
  Grupo(2, GroupHeader2, GroupFooter2);
  grupos_ = PassoGrupos({GroupHeader2});
  GroupHeader1->setHeight(0);
  static const ColunaDesenho colunas[] = {{"lblDocto", "", "fldDocto", 0, 1.6, false},
                                          {"lblMarca", "CNPJ/CPF", "fldMarca", 1.7, 3.0, false},
                                          {"lblCli", "Nome Cliente", "fldCli", 4.8, 6.0, false},
                                          {"lblCondicao", "Condição", "fldCondPagto", 10.9, 2.8, false},
                                          {"lblNatOper", "Nat. Oper.", "fldNatOper", 13.8, 2.8, false},
                                          {"lblTotal", "Total Venda", "fldTotal", 16.7, 2.7, true}};
  report::Section& gd = *GroupHeader2;
  Rotulo(gd, "lblData", 0, 0.05, 3.0, QString::fromUtf8(d.rotuloData), true);
  Caixa(gd, "fldDataGrupo", 3.0, 0.05, 2.5, report::Align::Left, "fldData");
  std::vector<report::Label*> rotulos;
  if (d.captionsNoGrupo) {
    gd.setHeight(report::cm(1.05));
    rotulos = Colunas(gd, 0.5, colunas, 6);
    Regua(gd, "LineGrupo", 1.0, largura());
  } else {
    gd.setHeight(report::cm(0.55));
    report::Section& ph = PageHeader();
    const double topo = ph.height() / report::cm(1);
    ph.setHeight(ph.height() + report::cm(0.5));
    rotulos = Colunas(ph, topo, colunas, 6);
  }
  rotulos[0]->setCaption(QString::fromLatin1(d.rotuloNumero));
  report::Section& det = Detail();
  if (d.motivo) {
    // Two lines under a rule: the fields, then the reason.
    for (const auto& c : det.controls()) c->setTop(c->top() + report::cm(0.1));
    det.setHeight(report::cm(1.05));
    Regua(det, "LineDetalhe", 0.05, largura());
    Rotulo(det, "lblMotivo", 1.7, 0.55, 1.4, QStringLiteral("Motivo:"), true);
    Caixa(det, "fldMotivo", 3.1, 0.55, 16.3);
  }
  Rodape(*GroupFooter2, d.motivo ? 0.65 : 0.55, "lblTotalDia", QStringLiteral("Total do Dia:"), 4.0, "fldSomaDia", 16.7,
         2.7, SummaryType::Group);
  if (d.motivo) {
    for (const auto& c : GroupFooter2->controls()) c->setTop(c->top() + report::cm(0.1));
    Regua(*GroupFooter2, "LineDia", 0.05, largura());
  }
  Rodape(*GroupFooter1, 0.6, "lblTotalGeral", QStringLiteral("Total Geral:"), 4.0, "fldSomaGeral", 16.7, 2.7,
         SummaryType::Report);
}

void acrCancelados::ActiveReport_DataInitialize() {
  Campos({"fldData", "fldDocto", "fldTotal", "fldMarca"});
  if (d_.motivo) Campos({"fldMotivo"});
  Campos({"fldCli", "fldCondPagto", "fldNatOper"});
}

void acrCancelados::ActiveReport_ReportStart() {
  grupos_.Inicia();
  InicioRelatorio(janela_);
}

void acrCancelados::ActiveReport_FetchData(bool& eof) {
  if (Fim(eof)) return;
  const QString data = TextoData(Coluna(d_.colunaData));
  if (grupos_.Novo(0, data)) {
    field("fldData") = data;
    toc().add(data);
  }
  field("fldDocto") = Texto(Coluna(d_.colunaNumero));
  field("fldMarca") = Texto(Coluna("cf_docto"));
  field("fldCli") = TextoCliente(Coluna("cf_codigo"), Coluna("cf_nome"));
  field("fldCondPagto") = Texto(Coluna("cpr_descricao"));
  field("fldNatOper") = Texto(Coluna("no_descr"));
  field("fldTotal") = DuasCasas(Coluna("total"));
  if (d_.motivo) field("fldMotivo") = Texto(Coluna("nfc_motivo"));
  Avanca(eof);
}
