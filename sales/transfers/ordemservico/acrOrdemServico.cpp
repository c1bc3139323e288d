#include "sales/transfers/ordemservico/acrOrdemServico.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/db/Recordset.h"
#include "platform/report/Section.h"
#include "printing/acrOrdemServicoApont.h"

using report::Align;
using report::cm;

namespace {

constexpr double kTwOs = 1.0;  // positions below are in twips

report::Label& rotuloOs(report::Section& s, const char* nome, double left, double top, double width, const QString& texto,
                        bool negrito = true, Align a = Align::Left) {
  report::Label& l = s.addLabel(QString::fromLatin1(nome), left * kTwOs, top * kTwOs, width * kTwOs, 240, texto);
  l.setFont({"Arial", 8.5, negrito});
  l.setAlignment(a);
  return l;
}

report::TextBox& caixaOs(report::Section& s, const char* nome, double left, double top, double width, const char* campo,
                         const char* formato = nullptr, Align a = Align::Left) {
  report::TextBox& t =
      s.addTextBox(QString::fromLatin1(nome), left * kTwOs, top * kTwOs, width * kTwOs, 240, QString::fromLatin1(campo));
  t.setFont({"Arial", 8.5});
  t.setAlignment(a);
  t.setWordWrap(false);
  if (formato) t.setOutputFormat(QString::fromLatin1(formato));
  return t;
}

// Joins and conditions shared by the hours and parts queries of one equipment.
QString juncaoOs(const char* tabela) {
  using FuncoesDiv::NomeTabela;
  return " from" + NomeTabela(QString::fromLatin1(tabela)) + "a inner join" + NomeTabela("ordservico") +
         "b on b.os_numero = a.os_numero and b.os_compl = a.os_compl and b.emp_codigo = a.emp_codigo and "
         "b.est_codigo = a.est_codigo inner join" + NomeTabela("colaboradores") +
         "c on c.emp_codigo = a.emp_codigo and c.col_codigo = a.col_codigo inner join" + NomeTabela("produtos") +
         "d on d.prod_codigo = a.prod_codigo inner join" + NomeTabela("precos") +
         "e on e.emp_codigo = a.emp_codigo and e.est_codigo = a.est_codigo and e.tab_codigo = b.tab_codigo and "
         "e.prod_codigo = a.prod_codigo where a.emp_codigo = ? and a.est_codigo = ? and a.os_numero = ? and "
         "a.os_compl = ? and a.os_equipto = ?";
}

}  // namespace

// ================================================================ parts

acrOrdemServicoItens::acrOrdemServicoItens()
    : SubRelatorioOrdemServico(QStringLiteral("Ordem de Serviço - Itens"), QStringLiteral("acrOrdemServicoItens")) {
  struct ColunaOs {
    const char* nome;
    const char* titulo;
    const char* campo;
    double left, width;
    const char* formato;
  };
  static const ColunaOs colunas[] = {{"Col_Nome", "Executor", "col_nome", 0, 2600, nullptr},
                                     {"Prod_Descr", "Produto", "prod_descr", 2650, 4400, nullptr},
                                     {"Os_Qtde", "Qtde.", "os_qtde", 7100, 1200, "#,##0.00"},
                                     {"Pre_Valor", "Valor Unit.", "pre_valor", 8400, 1300, "#,##0.00"},
                                     {"Pre_Total", "Total", "pre_total", 9800, 1100, "#,##0.00"}};
  grphdrExecutor->setHeight(330);
  grphdrExecutor->addLine("linhaCimaItens", 0, 15, cm(19.21), 15);
  grphdrExecutor->addLine("linhaBaixoItens", 0, 300, cm(19.21), 300);
  Detail().setHeight(240);
  for (const ColunaOs& c : colunas) {
    const Align a = c.formato ? Align::Right : Align::Left;
    rotuloOs(*grphdrExecutor, (QByteArray("lbl") + c.nome).constData(), c.left, 45, c.width, QString::fromUtf8(c.titulo),
             true, a);
    caixaOs(Detail(), c.nome, c.left, 0, c.width, c.campo, c.formato, a);
  }
  for (auto [s, rotulo, nome, tipo] :
       {std::tuple{grpftrExecutor, "Total Executor :", "Pre_Total_Executor", report::SummaryType::Group},
        std::tuple{grpftrPrincipal, "Total Equipamento :", "Pre_Total_Equipamento", report::SummaryType::Group}}) {
    s->setHeight(270);
    rotuloOs(*s, (QByteArray("lbl") + nome).constData(), 7100, 15, 2600, QString::fromUtf8(rotulo), true, Align::Right);
    caixaOs(*s, nome, 9800, 15, 1100, "pre_total", "#,##0.00", Align::Right).setSummary(tipo);
  }
}

// ================================================================ equipment

acrOrdemServicoEquipto::acrOrdemServicoEquipto() {
  setCaption(QStringLiteral("Ordem de Serviço - Equipamentos"));
  setDocumentName(QStringLiteral("acrOrdemServicoEquipto"));
  setPrintWidth(cm(19.21));
  PageHeader().setHeight(0);
  PageFooter().setHeight(0);
  report::Section& d = Detail();
  d.setHeight(700 + 2 * 300);
  d.addShape("Shape1", 0, 15, cm(19.21), 600);
  rotuloOs(d, "lblItem", 60, 60, 1200, QStringLiteral("Equipamento :"));
  caixaOs(d, "Os_Item", 1260, 60, 800, "os_item", "000000");
  rotuloOs(d, "lblProduto", 2200, 60, 1000, QStringLiteral("Descrição :"));
  caixaOs(d, "Os_Produto", 3200, 60, 4200, "os_produto");
  rotuloOs(d, "lblMarca", 7500, 60, 700, QStringLiteral("Marca :"));
  caixaOs(d, "Os_Marca", 8200, 60, 2600, "os_marca");
  rotuloOs(d, "lblDefeito", 60, 330, 1200, QStringLiteral("Defeito :"));
  caixaOs(d, "Os_Defeito", 1260, 330, 9500, "os_defeito");
  caixaOs(d, "Os_Numero", 0, 0, 10, "os_numero").setVisible(false);
  caixaOs(d, "Os_Compl", 0, 0, 10, "os_compl").setVisible(false);
  srOrdemServicoApontamentos = &d.addSubReport("srOrdemServicoApontamentos", 0, 700, cm(19.21), 300);
  srOrdemServicoItens = &d.addSubReport("srOrdemServicoItens", 0, 1000, cm(19.21), 300);
}

void acrOrdemServicoEquipto::DefineFonte(const QString& source, const QVariantList& parametros) {
  setSql(source, parametros, &cnnBanco);
}

QString acrOrdemServicoEquipto::ConsultaHoras() {
  const QString preco = strBanco == QLatin1String("Oracle")
                            ? QStringLiteral("decode(e.pre_valor, 0, a.os_horas / 60.0 * c.col_valor_hora, 0)")
                            : QStringLiteral("iif(e.pre_valor = 0, a.os_horas / 60.0 * c.col_valor_hora, 0)");
  return "select a.col_codigo, c.col_nome, a.os_data, a.os_hora_ini, a.os_hora_fin, a.prod_codigo, d.prod_descr, "
         "c.col_valor_hora, a.os_horas / 60.0 as tempo_hrs, e.pre_valor as preco_servico, " +
         preco + " as preco_horas, a.os_horas" + juncaoOs("ordservico_apontamento") +
         " order by a.col_codigo, a.os_data, a.os_hora_ini";
}

QString acrOrdemServicoEquipto::ConsultaItens() {
  return "select a.col_codigo, c.col_nome, a.prod_codigo, d.prod_descr, a.os_qtde, e.pre_valor, "
         "a.os_qtde * e.pre_valor as pre_total" + juncaoOs("ordservico_itens") + " order by a.col_codigo, a.os_item";
}

void acrOrdemServicoEquipto::ActiveReport_ReportStart() {
  srOrdemServicoApontamentos->setReport(std::make_unique<acrOrdemServicoApont>());
  srOrdemServicoItens->setReport(std::make_unique<acrOrdemServicoItens>());
}

void acrOrdemServicoEquipto::ActiveReport_FetchData(bool& eof) {
  if (eof) return;
  const QVariantList chave{int(intEmpresa), int(intEstab), field("os_numero").value(), field("os_compl").value(),
                           field("os_item").value()};
  auto* horas = static_cast<acrOrdemServicoApont*>(srOrdemServicoApontamentos->report());
  auto* itens = static_cast<acrOrdemServicoItens*>(srOrdemServicoItens->report());
  horas->DefineFonte(ConsultaHoras(), chave);
  itens->DefineFonte(ConsultaItens(), chave);
  // A list without rows prints neither its headings nor its totals.
  auto temLinhas = [&chave](const QString& sql) {
    db::Recordset rs;
    if (!FuncoesDiv::abretabela(rs, sql, cnnBanco, 1, chave)) return true;
    return !rs.Eof();
  };
  const bool comHoras = temLinhas(ConsultaHoras());
  for (report::Section* s : {horas->grphdrPrincipal, horas->grphdrExecutor, horas->grpftrExecutor, horas->grpftrPrincipal})
    s->setVisible(comHoras);
  const bool comItens = temLinhas(ConsultaItens());
  for (report::Section* s : {itens->grphdrPrincipal, itens->grphdrExecutor, itens->grpftrExecutor, itens->grpftrPrincipal})
    s->setVisible(comItens);
}

// ================================================================ orders

acrOrdemServico::acrOrdemServico()
    : RelatorioPadrao(QStringLiteral("Ordens de Serviço"), QStringLiteral("acrOrdemServico.rdf"), report::cm(19.40),
                      Firma::Estab) {
  setCaption(QStringLiteral("Ordens de Serviço"));
  setUnbound();
  report::Section& d = Detail();
  d.setHeight(1035 + 300);
  d.addLine("linhaOs", 0, 30, largura(), 30);
  rotuloOs(d, "lblNumero", 0, 105, 1200, QStringLiteral("Número O.S. :"));
  caixaOs(d, "fldOs_Numero", 1200, 105, 700, "fldOs_Numero", "000000");
  rotuloOs(d, "lblBarra", 1900, 105, 120, QStringLiteral("/"));
  caixaOs(d, "fldOs_Compl", 2020, 105, 600, "fldOs_Compl");
  rotuloOs(d, "lblAbertura", 3400, 105, 900, QStringLiteral("Abertura :"));
  caixaOs(d, "fldOs_Abertura", 4300, 105, 1100, "fldOs_Abertura");
  rotuloOs(d, "lblEncerra", 6200, 105, 1300, QStringLiteral("Encerramento :"));
  caixaOs(d, "fldOs_Encerramento", 7500, 105, 1100, "fldOs_Encerramento");
  rotuloOs(d, "lblCliente", 0, 405, 1200, QStringLiteral("Cliente :"));
  caixaOs(d, "fldCf_Docto", 1200, 405, 1700, "fldCf_Docto");
  caixaOs(d, "fldCf_Nome", 3000, 405, 7000, "fldCf_Nome");
  rotuloOs(d, "lblVendedor", 0, 705, 1200, QStringLiteral("Vendedor :"));
  caixaOs(d, "fldCol_Codigo", 1200, 705, 400, "fldCol_Codigo", "000");
  caixaOs(d, "fldCol_Nome", 1650, 705, 3500, "fldCol_Nome");
  rotuloOs(d, "lblTabela", 5400, 705, 1100, QStringLiteral("Tab. Preço :"));
  caixaOs(d, "fldTab_Codigo", 6500, 705, 400, "fldTab_Codigo", "000");
  caixaOs(d, "fldTab_Descr", 6950, 705, 3500, "fldTab_Descr");
  srOrdemServicoEquipto = &d.addSubReport("srOrdemServicoEquipto", 0, 1035, largura(), 300);
}

acrOrdemServico& acrOrdemServico::instancia() {
  static acrOrdemServico a;
  return a;
}

void acrOrdemServico::ActiveReport_DataInitialize() {
  for (const char* n : {"fldOs_Numero", "fldOs_Compl", "fldCf_Docto", "fldCf_Nome", "fldOs_Abertura", "fldOs_Encerramento",
                        "fldCol_Codigo", "fldCol_Nome", "fldTab_Codigo", "fldTab_Descr"})
    if (!fields().contains(QString::fromLatin1(n))) fields().add(QString::fromLatin1(n));
}

void acrOrdemServico::ActiveReport_ReportStart() {
  InicioPadrao();
  try {
    LeEstabelecimento();
  } catch (...) {
  }
  try {
    srOrdemServicoEquipto->setReport(std::make_unique<acrOrdemServicoEquipto>());
  } catch (...) {
  }
}

void acrOrdemServico::ActiveReport_FetchData(bool& eof) {
  eof = adoRSRelatorio.Eof();
  if (eof) return;
  auto col = [](const char* n) { return adoRSRelatorio.value(QString::fromLatin1(n)); };
  auto data = [](const QVariant& v) {
    const QDateTime d = v.toDateTime();
    return d.isValid() ? d.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
  };
  field("fldOs_Numero") = col("os_numero");
  field("fldOs_Compl") = col("os_compl");
  field("fldCf_Docto") = col("cf_docto");
  field("fldCf_Nome") = col("cf_nome");
  field("fldOs_Abertura") = data(col("os_abertura"));
  field("fldOs_Encerramento") = data(col("os_encerra"));
  field("fldCol_Codigo") = col("col_codigo");
  field("fldCol_Nome") = col("col_nome");
  field("fldTab_Codigo") = col("tab_codigo");
  field("fldTab_Descr") = col("tab_descr");
  static_cast<acrOrdemServicoEquipto*>(srOrdemServicoEquipto->report())
      ->DefineFonte("select os_item, os_produto, os_marca, os_defeito, emp_codigo, est_codigo, os_numero, os_compl from" +
                        FuncoesDiv::NomeTabela("ordservico_equipto") +
                        "where emp_codigo = ? and est_codigo = ? and os_numero = ? and os_compl = ? order by os_item",
                    {int(intEmpresa), int(intEstab), col("os_numero"), col("os_compl")});
  adoRSRelatorio.MoveNext();
  eof = false;
}
