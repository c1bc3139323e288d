#include "reports/DesenhoRelatorio.h"

#include "common/Sessao.h"
#include "platform/db/Recordset.h"

using report::cm;

DesenhoRelatorio::DesenhoRelatorio(const QString& titulo, const QString& caption, const QString& arquivo,
                                   const Folha& folha)
    : RelatorioPadrao(titulo, arquivo, folha, Firma::Estab) {
  setCaption(caption);
  setDocumentName(arquivo);
  setUnbound();
  report::Section& ph = PageHeader();
  ph.setHeight(cm(2.60));
  fldTitulo = &ph.addTextBox("fldTitulo", cm(4.23), cm(1.80) - cm(0.45), largura() - cm(3.64) - cm(4.49), cm(0.45));
  fldTitulo->setFont({"Arial", 8.5, true});
  fldTitulo->setAlignment(report::Align::Center);
  // The firm's name one line up, so that the period line fits under it inside the block.
  lblFirma->setTop(cm(0.95));
}

bool DesenhoRelatorio::InicioRelatorio(const relatorios::JanelaPeriodo* janela) {
  InicioPadrao();
  if (!LeEstabelecimento()) return false;
  try {
    if (janela) fldTitulo->setText(relatorios::TextoPeriodo(*janela));
  } catch (...) {
  }
  toc().clear();
  return true;
}

QVariant DesenhoRelatorio::Coluna(const char* nome) { return adoRSRelatorio.value(QString::fromLatin1(nome)); }

report::Label& DesenhoRelatorio::Rotulo(report::Section& s, const char* nome, double left, double top, double width,
                                        const QString& texto, bool negrito, report::Align a) {
  report::Label& l = s.addLabel(QString::fromLatin1(nome), cm(left), cm(top), cm(width), cm(0.45), texto);
  l.setFont({"Arial", 8, negrito});
  l.setAlignment(a);
  return l;
}

report::TextBox& DesenhoRelatorio::Caixa(report::Section& s, const char* nome, double left, double top, double width,
                                         report::Align a, const char* campo) {
  const QString n = QString::fromLatin1(nome);
  report::TextBox& t =
      s.addTextBox(n, cm(left), cm(top), cm(width), cm(0.45), campo ? QString::fromLatin1(campo) : n);
  t.setFont({"Arial", 8});
  t.setAlignment(a);
  t.setWordWrap(false);
  return t;
}

report::TextBox& DesenhoRelatorio::Soma(report::Section& s, const char* nome, double left, double top, double width,
                                        report::SummaryType tipo, report::SummaryFunc f) {
  report::TextBox& t = Caixa(s, nome, left, top, width, report::Align::Right, "fldTotal");
  t.setSummary(tipo, f);
  t.setOutputFormat(QStringLiteral("#,##0.00"));
  t.setBold(true);
  return t;
}

void DesenhoRelatorio::Regua(report::Section& s, const char* nome, double top, double larguraTwips) {
  s.addLine(QString::fromLatin1(nome), 0, cm(top), larguraTwips, cm(top));
}

void DesenhoRelatorio::Campos(std::initializer_list<const char*> nomes) {
  for (const char* n : nomes) fields().add(QString::fromLatin1(n));
}

void DesenhoRelatorio::Grupo(int n, report::Section*& cabecalho, report::Section*& rodape) {
  const report::Group g = addGroup(QStringLiteral("GroupHeader%1").arg(n), QStringLiteral("GroupFooter%1").arg(n));
  cabecalho = g.header;
  rodape = g.footer;
}

std::vector<report::Label*> DesenhoRelatorio::Colunas(report::Section& cabecalho, double topo, const ColunaDesenho* cols,
                                                      int n) {
  std::vector<report::Label*> rotulos;
  report::Section& d = Detail();
  d.setHeight(cm(0.45));
  for (int i = 0; i < n; ++i) {
    const ColunaDesenho& c = cols[i];
    const report::Align a = c.direita ? report::Align::Right : report::Align::Left;
    rotulos.push_back(&Rotulo(cabecalho, c.rotulo, c.left, topo, c.width, QString::fromUtf8(c.titulo), true, a));
    report::TextBox& t = Caixa(d, c.caixa ? c.caixa : c.campo, c.left, 0, c.width, a, c.campo);
    // A text column (names, conditions, natures) breaks a value longer than its width onto
    // more lines of the row instead of cutting it; amounts stay on one line.
    if (!c.direita) {
      t.setWordWrap(true);
      t.setCanGrow(true);
    }
  }
  return rotulos;
}

report::TextBox& DesenhoRelatorio::Cabecalho(const CabecalhoGrupo& c, double altura, double topo, double larguraRotulo,
                                            double larguraCaixa, const char* caixa) {
  c.s->setHeight(cm(altura));
  Rotulo(*c.s, c.rotulo, c.left, topo, larguraRotulo, QString::fromUtf8(c.texto), true);
  report::TextBox& t = Caixa(*c.s, caixa ? caixa : c.campo, c.left + larguraRotulo, topo, larguraCaixa,
                             report::Align::Left, c.campo);
  t.setBold(true);
  return t;
}

void DesenhoRelatorio::Rodape(report::Section& s, double altura, const char* rotulo, const QString& texto,
                              double larguraRotulo, const char* soma, double left, double width, report::SummaryType tipo,
                              const char* regua) {
  s.setHeight(cm(altura));
  Rotulo(s, rotulo, left - larguraRotulo, 0.05, larguraRotulo, texto, true, report::Align::Right);
  Soma(s, soma, left, 0.05, width, tipo);
  if (regua) Regua(s, regua, 0.55, largura());
}

void DesenhoRelatorio::Rodapes(std::initializer_list<RodapeDesenho> rodapes, double left, double width) {
  for (const RodapeDesenho& r : rodapes)
    Rodape(*r.s, 0.6, r.rotulo, QString::fromUtf8(r.texto), 4.0, r.soma, left, width, r.tipo,
           (QByteArray(r.soma) + "Linha").constData());
}

std::pair<report::Label*, report::TextBox*> DesenhoRelatorio::TotalMedia(report::Section& s, double left,
                                                                         double larguraRotulo, const char* rotuloTotal,
                                                                         const QString& total, const char* somaTotal,
                                                                         const char* rotuloMedia, const QString& media,
                                                                         const char* somaMedia) {
  s.setHeight(cm(1.05));
  report::Label* l = &Rotulo(s, rotuloTotal, left, 0.05, larguraRotulo, total, true);
  report::TextBox* t = &Soma(s, somaTotal, 3.5, 0.05, 3.5, report::SummaryType::Group);
  Rotulo(s, rotuloMedia, left, 0.5, larguraRotulo, media, true);
  Soma(s, somaMedia, 3.5, 0.5, 3.5, report::SummaryType::Group, report::SummaryFunc::Avg);
  Regua(s, "Line6", 1.0, largura());
  return {l, t};
}

void DesenhoRelatorio::Acumula(double& acumulado) {
  const QVariant total = Coluna("total");
  field("fldTotal") = relatorios::DuasCasas(total);
  acumulado += relatorios::Valor(total);
  field("fldAcum") = relatorios::DuasCasas(acumulado);
}

DesenhoGrupoTotal::DesenhoGrupoTotal(const QString& titulo, const QString& caption, const QString& arquivo)
    : DesenhoPeriodo(titulo, caption, arquivo) {
  Grupo(1, GroupHeader1, GroupFooter1);
  Grupo(2, GroupHeader2, GroupFooter2);
  grupos_ = relatorios::PassoGrupos({GroupHeader2});
  GroupHeader1->setHeight(0);
}

void DesenhoGrupoTotal::ActiveReport_ReportStart() {
  grupos_.Inicia();
  InicioRelatorio(janela_);
}
