#include "reports/sales/acrDescVenda.h"

#include "platform/report/Section.h"
#include "platform/vb/Currency.h"

#include <QLocale>

using report::SummaryType;
using namespace relatorios;

namespace relatorios {

QString NomeMes(const QVariant& mes) {
  static const char* nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
  bool ok = false;
  const int m = mes.toString().trimmed().toInt(&ok);
  return ok && m >= 1 && m <= 12 ? QString::fromUtf8(nomes[m - 1]) : QString();
}

double Participacao(double desconto, double bruto) { return desconto / (bruto == 0 ? 1 : bruto) * 100; }

}  // namespace relatorios

namespace {

const QString kReaisDv = QStringLiteral("R$ #,##0.00");

QString porcentoDv(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }
QString reaisDv(double v) { return QStringLiteral("R$ ") + porcentoDv(v); }
// The amount a box shows ("R$ 1.234,56").
double valorDv(const QString& texto) {
  const auto c = vb::Currency::tryParse(texto);
  return c ? c->toDouble() : 0;
}

}  // namespace

acrDescVenda::acrDescVenda()
    : DesenhoRelatorio(QStringLiteral("Descontos Concedidos na Venda"), QStringLiteral("Descontos Concedidos na Venda"),
                       QStringLiteral("acrDescVenda.rdf")) {
  report::Section& ph = PageHeader();
  ph.setHeight(report::cm(2.65));
  lblFiltroTipo = &Rotulo(ph, "lblFiltroTipo", 0.1, 1.75, 8.0, QStringLiteral("Filtro por Dia"), true);
  // Unbound fields, filled per row; the figures right-aligned.
  static const ColunaDesenho colunas[] = {{"lblFiltro", "Data da Venda", "fldFiltro", 0.1, 6.2, false},
                                          {"lblVlrBruto", "Valor Bruto", "fldVlrBruto", 6.4, 3.1, true},
                                          {"lblDesc", "Descontos (-)", "fldDesc", 9.6, 3.1, true},
                                          {"lblVlrLiq", "Valor Líquido", "fldVlrLiq", 12.8, 3.1, true},
                                          {"lblPorc", "% Desc.", "fldPorc", 16.0, 2.4, true}};
  report::Section& d = Detail();
  d.setHeight(report::cm(0.45));
  for (const ColunaDesenho& c : colunas) {
    report::Label& l = Rotulo(ph, c.rotulo, c.left, 2.15, c.width, QString::fromUtf8(c.titulo), true,
                              c.direita ? report::Align::Right : report::Align::Left);
    if (!c.direita) lblFiltro = &l;
    report::TextBox& t = Caixa(d, c.campo, c.left, 0, c.width, c.direita ? report::Align::Right : report::Align::Left);
    if (c.direita) t.setOutputFormat(QByteArray(c.campo) == "fldPorc" ? QStringLiteral("#,##0.00") : kReaisDv);
  }
  Regua(ph, "Line5", 2.62, largura());

  Grupo(2, GroupHeader2, GroupFooter2);
  const report::Group mes = addGroup(QStringLiteral("ghMes"), QStringLiteral("gfMes"));
  ghMes = mes.header;
  gfMes = mes.footer;
  grupos_ = PassoGrupos({ghMes});
  GroupHeader2->setHeight(0);
  ghMes->setHeight(report::cm(0.5));
  lblMes = &Rotulo(*ghMes, "lblMes", 0.1, 0.02, 5.0, QString(), true);
  Caixa(*ghMes, "fldMes", 6.0, 0.02, 1.0).setVisible(false);

  auto soma = [this](report::Section& s, const char* nome, const char* campo, double left, SummaryType tipo) {
    report::TextBox& t = Caixa(s, nome, left, 0.05, 3.1, report::Align::Right, campo);
    t.setSummary(tipo);
    t.setOutputFormat(kReaisDv);
    t.setBold(true);
    return &t;
  };
  auto texto = [this](report::Section& s, const char* nome, double left, double width) {
    report::TextBox& t = Caixa(s, nome, left, 0.05, width, report::Align::Right);
    t.setBold(true);
    return &t;
  };
  gfMes->setHeight(report::cm(0.6));
  Rotulo(*gfMes, "lblTotalMes", 0.1, 0.05, 4.0, QStringLiteral("Total Mês"), true);
  fldTotVlrBruto = soma(*gfMes, "fldTotVlrBruto", "fldVlrBruto", 6.4, SummaryType::Group);
  fldTotVlrDesc = soma(*gfMes, "fldTotVlrDesc", "fldDesc", 9.6, SummaryType::Group);
  soma(*gfMes, "fldTotVlrLiq", "fldVlrLiq", 12.8, SummaryType::Group);
  lbltotPorc = texto(*gfMes, "lbltotPorc", 16.0, 2.4);
  gfMes->onBeforePrint = [this] {
    lbltotPorc->setText(porcentoDv(Participacao(valorDv(fldTotVlrDesc->text()), valorDv(fldTotVlrBruto->text()))));
  };

  GroupFooter2->setHeight(report::cm(0.6));
  Rotulo(*GroupFooter2, "lblTotalGeral", 0.1, 0.05, 4.0, QStringLiteral("Total Geral"), true);
  lblTotGeralBruto = texto(*GroupFooter2, "lblTotGeralBruto", 6.4, 3.1);
  lblTotGeralDesc = texto(*GroupFooter2, "lblTotGeralDesc", 9.6, 3.1);
  soma(*GroupFooter2, "Field11", "fldVlrLiq", 12.8, SummaryType::Report);
  lblTotGeralPorc = texto(*GroupFooter2, "lblTotGeralPorc", 16.0, 2.4);
  GroupFooter2->onFormat = [this] {
    lblTotGeralBruto->setText(reaisDv(totalBruto_));
    lblTotGeralDesc->setText(reaisDv(totalDesc_));
    lblTotGeralPorc->setText(porcentoDv(Participacao(totalDesc_, totalBruto_)));
  };
}

acrDescVenda& acrDescVenda::instancia() {
  static acrDescVenda a;
  return a;
}

void acrDescVenda::ActiveReport_DataInitialize() {
  Campos({"fldFiltro", "fldVlrBruto", "fldDesc", "fldVlrLiq", "fldPorc", "fldMes"});
}

void acrDescVenda::ActiveReport_ReportStart() {
  InicioPadrao();
  LeEstabelecimento();  // the steps below run whether or not the establishment was read
  if (janela_) fldTitulo->setText(TextoPeriodo(*janela_));
  toc().clear();
  lblMes->setCaption(QString());
  totalBruto_ = 0;
  totalDesc_ = 0;
  grupos_.Inicia();
  ghMes->setVisible(false);
  gfMes->setVisible(false);
  switch (janela_ ? janela_->Filtragem() : JanelaDescontos::Dia) {
    case JanelaDescontos::FormaPagamento:
      lblFiltroTipo->setCaption(QStringLiteral("Filtro por Forma de Pagamento"));
      lblFiltro->setCaption(QStringLiteral("Forma de Pgto."));
      break;
    case JanelaDescontos::Departamento:
      lblFiltroTipo->setCaption(QStringLiteral("Filtro por Departamento"));
      lblFiltro->setCaption(QStringLiteral("Departamento"));
      break;
    default:
      lblFiltroTipo->setCaption(QStringLiteral("Filtro por Dia"));
      lblFiltro->setCaption(QStringLiteral("Data da Venda"));
  }
}

void acrDescVenda::ActiveReport_FetchData(bool& eof) {
  if (Fim(eof)) return;
  const JanelaDescontos::Filtro f = janela_ ? janela_->Filtragem() : JanelaDescontos::Dia;
  if (f == JanelaDescontos::Dia) {
    field("fldFiltro") = TextoData(Coluna("data"));
  } else {
    const QVariant rotulo = Coluna(f == JanelaDescontos::FormaPagamento ? "fpgtodesc" : "descdpto");
    field("fldFiltro") = rotulo.isNull() ? QStringLiteral("NENHUM") : Texto(rotulo);
  }
  if (janela_ && janela_->QuebraMes()) {
    ghMes->setVisible(true);
    gfMes->setVisible(true);
    const QVariant mes = Coluna("mes");
    field("fldMes") = Texto(mes);
    grupos_.Novo(0, Texto(mes));
    const QString nome = NomeMes(mes);
    if (!nome.isEmpty()) lblMes->setCaption(nome);
  }
  const double bruto = Valor(Coluna("vlrbruto"));
  const double desconto = -Valor(Coluna("desconto"));
  field("fldVlrBruto") = bruto;
  field("fldDesc") = desconto;
  field("fldVlrLiq") = Valor(Coluna("vlrliq"));
  field("fldPorc") = Valor(Coluna("porc"));
  totalBruto_ += bruto;
  totalDesc_ += desconto;
  Avanca(eof);
}
