#include "printing/acrOrdemServicoApont.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

#include <cmath>

using report::Align;
using report::cm;

namespace {

constexpr char kFmtPrecoApont[] = "#,##0.00";

struct ColunaApont {
  const char* nome;
  const char* titulo;
  const char* campo;
  double left, width;
  Align a;
};
// The headings and the detail's boxes under them.
const ColunaApont kColunasApont[] = {
    {"col_nome", "Executor", "col_nome", 0, 3.25, Align::Left},
    {"os_data", "Data", "os_data", 3.25, 2, Align::Center},
    {"os_hora_ini", "Início", "os_hora_ini", 5.24, 1.14, Align::Center},
    {"os_hora_fin", "Fim", "os_hora_fin", 6.35, 1.14, Align::Center},
    {"fldOs_Horas", "Total", "os_horas", 7.59, 1.22, Align::Center},
    {"prod_descr", "Serviço", "prod_descr", 8.96, 5.75, Align::Left},
    {"preco_servico", "Preço Serviço", "preco_servico", 14.76, 2.17, Align::Right},
    {"preco_horas", "Preço Horas", "preco_horas", 16.95, 2.17, Align::Right},
};

report::TextBox& caixaApont(report::Section& s, const QString& nome, double left, double width, const QString& campo,
                            Align a, double top = 0) {
  report::TextBox& t = s.addTextBox(nome, cm(left), cm(top), cm(width), cm(0.37), campo);
  t.setFont({"Arial", 8.5});
  t.setAlignment(a);
  return t;
}

}  // namespace

acrOrdemServicoApont::acrOrdemServicoApont()
    : SubRelatorioOrdemServico(QStringLiteral("Ordem de Serviço - Apontamentos"), QStringLiteral("acrOrdemServicoApont")) {
  report::Section& gh = *grphdrExecutor;
  gh.setHeight(cm(0.61));
  report::Section& d = Detail();
  d.setHeight(cm(0.85));
  for (const ColunaApont& c : kColunasApont) {
    report::Label& l = gh.addLabel(QStringLiteral("lbl") + QString::fromLatin1(c.nome), cm(c.left), cm(0.11),
                                   cm(c.width), cm(0.4), QString::fromUtf8(c.titulo));
    l.setFont({"Arial", 8.5, true});
    l.setAlignment(c.a);
    report::TextBox& t = caixaApont(d, QString::fromLatin1(c.nome), c.left, c.width, QString::fromLatin1(c.campo), c.a);
    if (c.a == Align::Right) t.setOutputFormat(kFmtPrecoApont);
  }
  gh.addLine("Line1", 0, cm(0.03), cm(19.21), cm(0.03));
  gh.addLine("Line2", 0, cm(0.56), cm(19.21), cm(0.56));
  d.find<report::TextBox>("os_data")->setOutputFormat(QStringLiteral("dd/mm/yyyy"));
  fldOs_Horas = d.find<report::TextBox>("fldOs_Horas");

  grpftrExecutor->setHeight(cm(0.45));
  fldOs_Horas_Total = &Totais(*grpftrExecutor, "lblTotalExecutor", "Total Executor :", 0, "fldOs_Horas_Total", false);
  grpftrPrincipal->setHeight(cm(0.53));
  fldOs_Horas_Total_Geral =
      &Totais(*grpftrPrincipal, "lblTotalEquipamento", "Total Equipamento :", 0.03, "fldOs_Horas_Total_Geral", true);

  d.onBeforePrint = [this] { Detail_BeforePrint(); };
  grpftrExecutor->onBeforePrint = [this] { grpftrExecutor_BeforePrint(); };
  grpftrPrincipal->onBeforePrint = [this] { grpftrPrincipal_BeforePrint(); };
}

report::TextBox& acrOrdemServicoApont::Totais(report::Section& s, const char* rotulo, const char* texto,
                                              double esquerda, const char* minutos, bool doRelatorio) {
  report::Label& l = s.addLabel(QString::fromLatin1(rotulo), cm(esquerda), 0, cm(3.2), cm(0.4), QString::fromUtf8(texto));
  l.setFont({"Arial", 8.5, true});
  const report::SummaryType tipo = doRelatorio ? report::SummaryType::Report : report::SummaryType::Group;
  report::TextBox& m = caixaApont(s, QString::fromLatin1(minutos), 7.59, 1.22, QStringLiteral("os_horas"), Align::Center);
  m.setSummary(tipo);
  const QString sufixo = QString::fromLatin1(minutos).mid(11);  // "_Total" or "_Total_Geral"
  const struct {
    const char* campo;
    double left;
  } precos[] = {{"preco_servico", 14.76}, {"preco_horas", 16.96}};
  for (const auto& p : precos) {
    report::TextBox& t = caixaApont(s, QString::fromLatin1(p.campo) + sufixo, p.left, 2.17, QString::fromLatin1(p.campo),
                                    Align::Right);
    t.setSummary(tipo);
    t.setOutputFormat(kFmtPrecoApont);
  }
  return m;
}

QString acrOrdemServicoApont::HorasMinutos(const QString& texto) {
  double lido = 0;
  try {
    lido = vb::Val(texto);
  } catch (...) {
  }
  const int v = FuncoesDiv::MinutosHHMMSS(int(std::lround(lido)));
  const QString hhmmss = vb::Format(QVariant(v), QStringLiteral("00:00:00"));
  return hhmmss.left(hhmmss.size() - 3);
}

void acrOrdemServicoApont::Detail_BeforePrint() { fldOs_Horas->setText(HorasMinutos(fldOs_Horas->text())); }

void acrOrdemServicoApont::grpftrExecutor_BeforePrint() {
  fldOs_Horas_Total->setText(HorasMinutos(fldOs_Horas_Total->text()));
}

void acrOrdemServicoApont::grpftrPrincipal_BeforePrint() {
  fldOs_Horas_Total_Geral->setText(HorasMinutos(fldOs_Horas_Total_Geral->text()));
}
