#include "common/relatorio/RelatorioPadrao.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/db/Recordset.h"
#include "platform/ui/App.h"
#include "platform/ui/Clock.h"
#include "platform/vb/Variant.h"

#include <QGuiApplication>

using report::cm;

namespace {

// The printable width a sheet gives when the design names none.
double larguraDaFolha(const RelatorioPadrao::Folha& f, const report::PageSettings& ps) {
  if (f.largura > 0) return f.largura;
  if (f.orientacao == report::Orientation::Portrait) return cm(19.40);
  return ps.paperSize().width() - 2 * 720.0;
}

}  // namespace

RelatorioPadrao::RelatorioPadrao(const QString& titulo, const QString& arquivo, double largura, Firma firma)
    : RelatorioPadrao(titulo, arquivo, Folha{report::Paper::Letter, report::Orientation::Portrait, largura}, firma) {}

RelatorioPadrao::RelatorioPadrao(const QString& titulo, const QString& arquivo, const Folha& folha, Firma firma)
    : folha_(folha) {
  report::PageSettings& ps = pageSettings();
  ps.paper = folha.papel;
  ps.orientation = folha.orientacao;
  const double largura = folha_.largura = larguraDaFolha(folha, ps);
  setPrintWidth(largura);
  // Centred on the sheet as it lies, at least a quarter of an inch from each edge.
  const double sobra = std::max(720.0, ps.paperSize().width() - largura);
  ps.leftMargin = ps.rightMargin = sobra / 2;
  ps.topMargin = 360;
  ps.bottomMargin = 720;

  const double direita = largura - cm(3.07);  // the date block, anchored to the right edge
  report::Section& ph = PageHeader();
  ph.setHeight(cm(2.43));
  imgLogo = &ph.addPicture("imgLogo", cm(0.25), cm(0.25), cm(3.50), cm(1.50));
  Line3 = &ph.addLine("Line3", cm(4.00), 0, cm(4.00), cm(2.00));
  acrTlo_Titulo = &ph.addLabel("acrTlo_Titulo", cm(4.26), cm(0.05), largura - cm(3.64) - cm(4.54), cm(1.01), titulo);
  acrTlo_Titulo->setFont({"Arial", 14.5, true});
  acrTlo_Titulo->setAlignment(report::Align::Center);
  acrTlo_Titulo->setForeColor(QColor(0, 0, 255));
  lblFirma = &ph.addLabel(firma == Firma::Empresa ? "lblEmpresa" : "lblEstab", cm(4.23), cm(1.30),
                          largura - cm(3.64) - cm(4.49), cm(0.64), firma == Firma::Empresa ? "lblEmpresa" : "lblEstab");
  lblFirma->setFont({"Arial", 8.5, true});
  lblFirma->setAlignment(report::Align::Center);
  Line4 = &ph.addLine("Line4", largura - cm(3.64), 0, largura - cm(3.64), cm(2.00));
  fldData = &ph.addTextBox("fldData", direita, cm(0.25), cm(2.75), cm(0.50));
  fldData->setText("Data Sistema");
  fldHora = &ph.addTextBox("fldHora", direita, cm(0.75), cm(2.75), cm(0.50));
  fldHora->setText("Hora Sistema");
  for (report::TextBox* t : {fldData, fldHora}) {
    t->setFont({"Arial", 8.5, true});
    t->setAlignment(report::Align::Right);
  }
  lblPag_Relat = &ph.addLabel("lblPag_Relat", direita, cm(1.25), cm(1.00), cm(0.50), "Pág.:");
  lblPag_Relat->setFont({"Arial", 8.5, true});
  // Page number, "/" and page count set close together, so that they read "003/012".
  acrPag_Relat = &ph.addTextBox("acrPag_Relat", direita + cm(1.00), cm(1.25), cm(0.80), cm(0.50));
  acrPag_Relat->setPageValue(report::PageValue::Number);
  acrPag_Relat->setAlignment(report::Align::Right);
  Label30 = &ph.addLabel("Label30", direita + cm(1.80), cm(1.25), cm(0.10), cm(0.50), "/");
  Field8 = &ph.addTextBox("Field8", direita + cm(1.90), cm(1.25), cm(0.85), cm(0.50));
  Field8->setPageValue(report::PageValue::Count);
  for (report::TextControl* t : std::initializer_list<report::TextControl*>{acrPag_Relat, Label30, Field8})
    t->setFontSize(8);
  acrPag_Relat->setOutputFormat("000");
  Field8->setOutputFormat("000");
  Line2 = &ph.addLine("Line2", 0, cm(2.00), largura, cm(2.00));

  report::Section& pf = PageFooter();
  pf.setHeight(cm(0.40));
  Line1 = &pf.addLine("Line1", 0, 0, largura, 0);
  Label2 = &pf.addLabel("Label2", cm(0.14), cm(0.02), cm(2.75) + cm(1.5), cm(0.38), arquivo);
  Label2->setFont({"Arial", 8, false, true});
  lblSistema = &pf.addLabel("lblSistema", largura - cm(4.86), cm(0.02), cm(4.75), cm(0.38), "Sistema Tarnel");
  lblSistema->setFont({"Arial", 8, true, true});
  lblSistema->setAlignment(report::Align::Right);
  pf.onFormat = [this] { PageFooter_Format(); };
}

QString RelatorioPadrao::NomeProduto() {
  const QString nome = QGuiApplication::applicationDisplayName();
  return nome.isEmpty() ? ui::App::EXEName() : nome;
}

void RelatorioPadrao::InicioPadrao() {
  try {
    pageSettings().paper = folha_.papel;
    pageSettings().orientation = folha_.orientacao;
  } catch (...) {
  }
  try {
    imgLogo->load(ui::App::Relative(QStringLiteral("\\..\\logorel.bmp")));
  } catch (...) {
  }
  try {
    const QDateTime agora = ui::clock().now();
    fldData->setText(agora.toString(QStringLiteral("dd/MM/yyyy")));
    fldHora->setText(agora.toString(QStringLiteral("HH:mm:ss")));
  } catch (...) {
  }
  CabeNoPapel();
}

void RelatorioPadrao::CabeNoPapel() {
  // The right edge a printer still prints: the sheet as it lies less a quarter of an inch.
  const double limite = pageSettings().paperSize().width() - pageSettings().leftMargin - 360;
  std::vector<report::Section*> secoes = {&ReportHeader(), &PageHeader(), &Detail(), &PageFooter(), &ReportFooter()};
  for (const report::Group& g : groups()) secoes.insert(secoes.end(), {g.header, g.footer});
  for (report::Section* s : secoes) {
    if (!s) continue;
    const bool linhas = s->kind() == report::SectionKind::Detail || s->kind() == report::SectionKind::GroupHeader ||
                        s->kind() == report::SectionKind::GroupFooter;
    for (const auto& c : s->controls()) {
      if (c->kind() != report::Control::Kind::Label && c->kind() != report::Control::Kind::TextBox) continue;
      if (c->left() + c->width() > limite) c->setWidth(std::max(0.0, limite - c->left()));
      auto* t = dynamic_cast<report::TextBox*>(c.get());
      if (linhas && t && t->alignment() != report::Align::Right) {
        t->setWordWrap(true);
        t->setCanGrow(true);
      }
    }
  }
}

bool RelatorioPadrao::LeEmpresa() {
  try {
    strSql = "select * from " + FuncoesDiv::NomeTabela(QStringLiteral("empresa")) + " where emp_codigo = " +
             QString::number(intEmpresa);
    if (!FuncoesDiv::abretabela(adoRSAux, strSql, cnnBanco, 1)) return false;
    if (!adoRSAux.Eof()) {
      const QVariant razao = adoRSAux.value(QStringLiteral("emp_razao"));
      if (!vb::IsNull(razao)) firmaNumaLinha(razao.toString());
    }
    return true;
  } catch (...) {
    return false;
  }
}

bool RelatorioPadrao::LeEstabelecimento() {
  try {
    strSql = "select * from " + FuncoesDiv::NomeTabela(QStringLiteral("estabelecimentos")) + " where emp_codigo = " +
             QString::number(intEmpresa) + " and est_codigo = " + QString::number(intEstab);
    if (!FuncoesDiv::abretabela(adoRSAux, strSql, cnnBanco, 1)) return false;
    if (!adoRSAux.Eof()) {
      const QVariant razao = adoRSAux.value(QStringLiteral("est_razao"));
      if (!vb::IsNull(razao)) firmaNumaLinha(razao.toString());
    }
    return true;
  } catch (...) {
    return false;
  }
}

void RelatorioPadrao::firmaNumaLinha(const QString& razao) {
  // A name as long as the registers keep it (60 characters) stays on its line, above the
  // period line: its font made smaller by half points, down to 6, until it fits.
  lblFirma->setCaption(razao);
  lblFirma->setWordWrap(false);
  report::FontSpec f{"Arial", 8.5, true};
  while (f.size > 6 && report::TextWidth(f, razao) > lblFirma->width()) f.size -= 0.5;
  lblFirma->setFont(f);
}

void RelatorioPadrao::TituloNumaLinha() {
  acrTlo_Titulo->setWordWrap(false);
  report::FontSpec f = acrTlo_Titulo->font();
  while (f.size > 8 && report::TextWidth(f, acrTlo_Titulo->caption()) > acrTlo_Titulo->width()) f.size -= 0.5;
  acrTlo_Titulo->setFont(f);
}

void RelatorioPadrao::PageFooter_Format() { lblSistema->setCaption(NomeProduto()); }

bool RelatorioPadrao::Fim(bool& eof) {
  eof = adoRSRelatorio.Eof();
  return eof;
}

void RelatorioPadrao::Avanca(bool& eof) {
  adoRSRelatorio.MoveNext();
  eof = false;
}

void RelatorioPadrao::Busca(bool& eof, const std::function<bool()>& linha) {
  if (Fim(eof)) return;
  if (!linha()) {
    eof = true;
    return;
  }
  Avanca(eof);
}
