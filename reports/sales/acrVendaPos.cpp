#include "reports/sales/acrVendaPos.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/db/Recordset.h"
#include "platform/report/Section.h"

using report::SummaryType;
using namespace relatorios;

namespace {
constexpr double kTwipVp = 1.0 / 567.0;
}  // namespace

acrVendaPos::acrVendaPos()
    : DesenhoPeriodo(QStringLiteral("Rezeza por Pos"), QStringLiteral("Rezeza por Pos"), QStringLiteral("acrVendaPos.rdf")) {
  Grupo(1, GroupHeader1, GroupFooter1);
  Grupo(2, GroupHeader2, GroupFooter2);
  Grupo(3, GroupHeader3, GroupFooter3);
  grupos_ = PassoGrupos({GroupHeader2, GroupHeader3});
  GroupHeader1->setHeight(0);
  GroupHeader3->setHeight(0);

  report::Section& gh = *GroupHeader2;
  gh.setHeight(report::cm(1.05));
  Caixa(gh, "fldPos", 0, 0.05, 12.0).setBold(true);
  static const ColunaDesenho colunas[] = {
      {"lblDocto", "Docto", "fldDocto", 0, 709 * kTwipVp, false},
      {"lblParc", "Parc.", "fldParc", 750 * kTwipVp, 430 * kTwipVp, false},
      {"lblMarca", "CNPJ/CPF", "fldMarca", 1220 * kTwipVp, 1559 * kTwipVp, false},
      {"lblCli", "Nome Cliente", "fldCli", 2820 * kTwipVp, 4695 * kTwipVp, false},
      {"lblVenda", "Data Venda:", "fldVenda", 7525 * kTwipVp, 1020 * kTwipVp, false},
      {"lblVencto", "Data Vencto:", "fldVencto", 8585 * kTwipVp, 1020 * kTwipVp, false},
      {"lblTotal", "Total Venda", "fldTotal", 9624 * kTwipVp, 1147 * kTwipVp, true}};
  Colunas(gh, 0.5, colunas, 7);
  Regua(gh, "Line5", 1.0, largura());
  const double left = 9624 * kTwipVp, width = 1147 * kTwipVp;
  Rodape(*GroupFooter3, 0.55, "lblTotalCli", QStringLiteral("Total do Cliente:"), 4.0, "fldSomaCli", left, width,
         SummaryType::Group);
  Rodape(*GroupFooter2, 0.6, "lblTotalPos", QStringLiteral("Total do P.O.S:"), 4.0, "fldSomaPos", left, width,
         SummaryType::Group, "fldSomaPosLinha");
  Rodape(*GroupFooter1, 0.55, "lblTotalGeral", QStringLiteral("Total Geral:"), 4.0, "fldSomaGeral", left, width,
         SummaryType::Report);
}

acrVendaPos& acrVendaPos::instancia() {
  static acrVendaPos a;
  return a;
}

void acrVendaPos::ActiveReport_DataInitialize() {
  Campos({"fldVenda", "fldDocto", "fldTotal", "fldMarca", "fldCli", "fldPos", "fldParc", "fldVencto"});
}

void acrVendaPos::ActiveReport_ReportStart() {
  grupos_.Inicia();
  InicioRelatorio(janela_);
  // Every terminal's description in one read, not one a heading.
  descricoes_.clear();
  QSqlQuery q = cnnBanco.Run("select pos_numero, pos_descricao from" + FuncoesDiv::NomeTabela("pos") +
                                 "where emp_codigo = ? and est_codigo = ?",
                             {int(intEmpresa), int(intEstab)});
  while (q.next()) descricoes_.insert(q.value(0).toInt(), Texto(q.value(1)));
}

void acrVendaPos::ActiveReport_FetchData(bool& eof) {
  if (Fim(eof)) return;
  const QVariant docto = Coluna("rec_docto");
  const QVariant chave = docto.isNull() ? QVariant() : QVariant(Texto(docto).left(8));
  if (grupos_.Novo(0, chave)) {
    QString titulo = QStringLiteral("Sem P.O.S");
    if (!SemChave(chave)) {
      bool numero = false;
      const int pos = chave.toString().toInt(&numero);
      titulo = chave.toString() + QStringLiteral(" - ") + (numero ? descricoes_.value(pos) : QString());
    }
    field("fldPos") = titulo;
    toc().add(titulo);
  }
  grupos_.Novo(1, Coluna("cf_docto"));
  field("fldDocto") = Texto(Coluna("ped_numero"));
  field("fldMarca") = Texto(Coluna("cf_docto"));
  field("fldCli") = TextoCliente(Coluna("cf_codigo"), Coluna("cf_nome"));
  field("fldParc") = Texto(Coluna("parc_numero"));
  field("fldTotal") = DuasCasas(Coluna("parc_valor"));
  field("fldVenda") = TextoData(Coluna("ped_emissao"));
  field("fldVencto") = TextoData(Coluna("parc_vencto"));
  Avanca(eof);
}
