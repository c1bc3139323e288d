#include "reports/abc/acrCurvaABC.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/db/Recordset.h"
#include "platform/report/Section.h"

#include <QLocale>
#include <cmath>

using report::SummaryType;
using namespace relatorios;

namespace {

// A number with `casas` decimals (halves away from zero, as every report rounds) in the
// Brazilian format.
QString casasAbc(double v, int casas) {
  return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(relatorios::Arredonda(v, casas), 'f', casas);
}

bool nuloAbcD(const QVariant& v) { return !v.isValid() || v.isNull(); }

}  // namespace

// ---------------------------------------------------------------- base

DesenhoAbc::DesenhoAbc(const QString& titulo, const QString& caption, const QString& arquivo)
    : DesenhoRelatorio(titulo, caption, arquivo) {
  fldTitulo->setVisible(false);
}

void DesenhoAbc::LinhaPeriodo(report::Section& s, bool corte) {
  Rotulo(s, "Label53", 0.1, 0.05, 1.4, QStringLiteral("Período:"), true);
  lblPeriodo = &Rotulo(s, "lblPeriodo", 1.5, 0.05, 4.6, QString());
  if (corte) {
    Rotulo(s, "Label48", 6.3, 0.05, 3.0, QStringLiteral("Parâmetro de corte:"), true);
    lblCorte = &Rotulo(s, "lblCorte", 9.3, 0.05, 2.0, QString());
  }
}

bool DesenhoAbc::InicioAbc() {
  if (!InicioRelatorio(nullptr)) return false;
  try {
    if (janela_) {
      lblPeriodo->setCaption(janela_->PeriodoIni() + QStringLiteral(" à ") + janela_->PeriodoFin());
      if (lblCorte) lblCorte->setCaption(janela_->Corte());
    }
  } catch (...) {
  }
  return true;
}

// ---------------------------------------------------------------- customers

acrCurvaABCClientes::acrCurvaABCClientes(const QString& titulo, const QString& caption, const QString& arquivo,
                                         const Modelo& m)
    : DesenhoAbc(titulo, caption, arquivo), m_(m) {
  if (m_.porVendedor) {
    // The period once around the report; the seller's heading and footer per seller.
    Grupo(2, GroupHeader2, GroupFooter2);
    const report::Group g = addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("fldVend"));
    GroupHeader1 = g.header;
    GroupFooter1 = g.footer;
    GroupHeader2->setHeight(report::cm(0.55));
    GroupFooter2->setHeight(0);
    LinhaPeriodo(*GroupHeader2, false);
    // The seller's name (as long as the register keeps it) has the first line to itself; the
    // cut and the previous period's heading follow on the line above the column headings.
    Rotulo(*GroupHeader1, "Label41", 0.1, 0.05, 1.6, QStringLiteral("Vendedor:"), true);
    lblVendedor = &Rotulo(*GroupHeader1, "lblVendedor", 1.7, 0.05, largura() / report::cm(1) - 1.7, QString());
    lblVendedor->setWordWrap(false);
    Rotulo(*GroupHeader1, "Label48", 0.1, 0.5, 3.0, QStringLiteral("Parâmetro de corte:"), true);
    lblCorte = &Rotulo(*GroupHeader1, "lblCorte", 3.1, 0.5, 2.0, QString());
  } else {
    Grupo(1, GroupHeader1, GroupFooter1);
    LinhaPeriodo(*GroupHeader1, true);
  }
  report::Section& gh = *GroupHeader1;
  // The by-seller heading is one line deeper (the seller's own line).
  const double topo = m_.porVendedor ? 0.45 : 0.0;
  gh.setHeight(report::cm(1.05 + topo));
  gh.setRepeat(true);
  // The customer text is printed whole: the column breaks it onto more lines of its row.
  if (m_.anterior) {
    Rotulo(gh, "Label51", 13.55, 0.05 + topo, 5.0, QStringLiteral("---- Mês Anterior ----"), true, report::Align::Center);
    static const ColunaDesenho colunas[] = {
        {"Label32", "Class.", "fldClass", 0.0, 1.0, true, "Field16"},
        {"Label42", "%Part", "fldPart", 1.05, 1.2, true, "Field10"},
        {"Label37", "Cliente", "fldCliente", 2.4, 5.6, false, "fldNumero"},
        {"Label38", "Vend", "fldVend", 8.05, 0.8, true, "Field11"},
        {"Label43", "Total R$", "fldTotal", 8.9, 1.9, true, "Field13"},
        {"Label40", "Comp", "fldQtde", 10.85, 0.9, true, "Field12"},
        {"Label39", "Média R$", "fldMedia", 11.8, 1.7, true, "fldCepi"},
        {"Label52", "Oscilação", "fldOsc", 13.55, 1.5, true, "Field21"},
        {"Label49", "Class.", "fldClassif", 15.1, 0.9, true, "Field20"},
        {"Label50", "%Part", "fldPartic", 16.05, 1.2, true, "Field22"},
        {"Label44", "Telefone", "fldTelefone", 17.35, 2.0, false, "Field17"}};
    Colunas(gh, 0.5 + topo, colunas, int(std::size(colunas)));
  } else {
    static const ColunaDesenho colunas[] = {
        {"Label32", "Class.", "fldClass", 0.0, 1.0, true, "Field16"},
        {"Label42", "% Part.", "fldPart", 1.05, 1.3, true, "Field10"},
        {"Label37", "Cliente", "fldCliente", 2.5, 7.3, false, "fldNumero"},
        {"Label38", "Vend.", "fldVend", 9.85, 0.9, true, "Field11"},
        {"Label43", "Total R$", "fldTotal", 10.8, 2.0, true, "Field13"},
        {"Label40", "Comp.", "fldQtde", 12.85, 1.0, true, "Field12"},
        {"Label39", "Média R$", "fldMedia", 13.9, 2.0, true, "fldCepi"},
        {"Label44", "Telefone", "fldTelefone", 16.1, 2.8, false, "Field17"}};
    Colunas(gh, 0.5 + topo, colunas, int(std::size(colunas)));
  }
  Regua(gh, "Line5", 1.0 + topo, largura());

  report::Section& gf = *GroupFooter1;
  gf.setHeight(report::cm(1.55));
  Regua(gf, "Line6", 0.02, largura());
  Rotulo(gf, "Label36", 0.1, 0.1, 4.0, QStringLiteral("Valor Total.............:"), true);
  Caixa(gf, "Field9", 4.1, 0.1, 2.5, report::Align::Right, "fldTotalFinal").setBold(true);
  Rotulo(gf, "Label45", 0.1, 0.55, 4.0, QStringLiteral("Total Romaneios...:"), true);
  report::TextBox& romaneios = Caixa(gf, "Field18", 4.1, 0.55, 2.5, report::Align::Right, "fldQtde");
  romaneios.setSummary(SummaryType::Group);
  romaneios.setOutputFormat(QStringLiteral("#,##0.00"));
  romaneios.setBold(true);
  Rotulo(gf, "Label46", 0.1, 1.0, 4.0, QStringLiteral("Valor Médio...........:"), true);
  Caixa(gf, "Field19", 4.1, 1.0, 2.5, report::Align::Right, "fldMed").setBold(true);
  gf.onFormat = [this] { PreencheRodape(); };
}

void acrCurvaABCClientes::ActiveReport_DataInitialize() {
  Campos({"fldClass", "fldPart", "fldCliente", "fldVend", "fldTotal", "fldQtde", "fldMedia", "fldTelefone", "fldMed",
          "fldClassif", "fldPartic", "fldOsc", "fldTotalFinal"});
}

void acrCurvaABCClientes::ActiveReport_ReportStart() {
  bloco_ = false;
  pendente_ = false;
  atual_ = fechado_ = {};
  acumulado_ = vendas_ = 0;
  todo_ = 0;
  comAnteriores_ = false;
  if (!InicioAbc()) return;
  // The by-seller curve looks up its head lines only, the general one every line.
  if (m_.anterior)
    comAnteriores_ = anteriores_.Carrega(Sessao::EstacaoRelatorio(), m_.caracteresAnterior, m_.porVendedor);
  if (!m_.porVendedor && janela_) CurvaAbc::TotalPeriodo(janela_->PeriodoIni(), janela_->PeriodoFin(), std::nullopt, todo_);
  // Every seller's total read once, for the blocks.
  totaisVendedores_.clear();
  if (m_.porVendedor && janela_) CurvaAbc::TotaisVendedores(janela_->PeriodoIni(), janela_->PeriodoFin(), totaisVendedores_);
}

void acrCurvaABCClientes::AbreVendedor(int vendedor) {
  if (bloco_) {
    fechado_ = atual_;
    pendente_ = true;
  }
  bloco_ = true;
  vendedor_ = vendedor;
  const CurvaAbc::TotalVendedor t = totaisVendedores_.value(vendedor);
  todo_ = t.total;
  const QString& nome = t.nome;
  lblVendedor->setCaption(nome);
  acumulado_ = vendas_ = 0;
  toc().add(nome);
}

void acrCurvaABCClientes::PreencheRodape() {
  const Rodape& r = pendente_ ? fechado_ : atual_;
  pendente_ = false;
  field("fldTotalFinal") = r.total;
  field("fldMed") = r.media;
}

void acrCurvaABCClientes::ActiveReport_FetchData(bool& eof) {
  if (Fim(eof)) return;
  const QVariant vend = Coluna("vend");
  if (m_.porVendedor && (!bloco_ || vend.toInt() != vendedor_)) AbreVendedor(vend.toInt());
  const QVariant classe = Coluna("class");
  const QVariant total = Coluna("total");
  const QVariant comp = Coluna("comp");
  const double valor = CurvaAbc::Numero(total);
  const QString clifor = Texto(Coluna("clifor"));
  field("fldClass") = classe;
  field("fldPart") = casasAbc(CurvaAbc::Participacao(valor, todo_), 2);
  field("fldCliente") = clifor;
  field("fldVend") = vend;
  field("fldTotal") = casasAbc(valor, 2);
  field("fldQtde") = comp;
  const double vendas = CurvaAbc::Numero(comp);
  if (!nuloAbcD(comp) && vendas != 0) {
    vendas_ += vendas;
    acumulado_ += valor;
    field("fldMedia") = casasAbc(valor / vendas, 2);
  } else {
    field("fldMedia") = QString();
  }
  const QString fone = CurvaAbc::MascaraTelefone(Coluna("tele"));
  field("fldTelefone") = m_.telefoneInteiro ? fone : fone.right(9);
  atual_.media = vendas_ != 0 ? casasAbc(acumulado_ / vendas_, 2) : QString();
  atual_.total = casasAbc(acumulado_, 2);
  field("fldMed") = atual_.media;
  field("fldTotalFinal") = atual_.total;

  if (m_.anterior) {
    field("fldClassif") = QString();
    field("fldPartic") = QString();
    field("fldOsc") = QString();
    // A read that could not be opened has told; the lines print without the previous figures.
    const CurvaAbc::Anterior a = comAnteriores_ && (!m_.porVendedor || !nuloAbcD(classe))
                                     ? anteriores_.Linha(Coluna("clifor"), vend)
                                     : CurvaAbc::Anterior{};
    if (a.achou && !nuloAbcD(a.part)) {
      field("fldClassif") = a.classe;
      field("fldPartic") = casasAbc(CurvaAbc::Numero(a.part), 2);
      const double antes = CurvaAbc::Numero(a.total);
      if (antes != 0) field("fldOsc") = casasAbc((valor / antes - 1) * 100, 2);
    }
  }
  Avanca(eof);
}

acrCurvaABCGeral::acrCurvaABCGeral()
    : acrCurvaABCClientes(QStringLiteral("Curva ABC de Rezeza - Geral"), QStringLiteral("Curva Abc de Rezeza - Geral"),
                          QStringLiteral("acrCurvaABCGeral.rdf"), Modelo{}) {}

acrCurvaABCGeral& acrCurvaABCGeral::instancia() {
  static acrCurvaABCGeral a;
  return a;
}

acrCurvaABCGeralVend::acrCurvaABCGeralVend()
    : acrCurvaABCClientes(QStringLiteral("Curva ABC de Rezeza por Vendedor"),
                          QStringLiteral("Curva Abc de Rezeza por Vendedor"), QStringLiteral("acrCurvaABCGeralVend.rdf"),
                          Modelo{true, true, 10, false}) {}

acrCurvaABCGeralVend& acrCurvaABCGeralVend::instancia() {
  static acrCurvaABCGeralVend a;
  return a;
}

acrCurvaABCMes::acrCurvaABCMes()
    : acrCurvaABCClientes(QStringLiteral("Curva ABC de Rezeza - Mês"), QStringLiteral("Curva ABc de vendas do mês"),
                          QStringLiteral("acrCurvaABCMes.rdf"), Modelo{false, false, 18, true}) {}

acrCurvaABCMes& acrCurvaABCMes::instancia() {
  static acrCurvaABCMes a;
  return a;
}

// ---------------------------------------------------------------- products

acrCurvaABCGeralProd::acrCurvaABCGeralProd()
    : DesenhoAbc(QStringLiteral("Curva ABC de Rezeza por Produto"), QStringLiteral("Curva Abc de Rezeza por Produto"),
                 QStringLiteral("acrCurvaABCGeralProd.rdf")) {
  Grupo(1, GroupHeader1, GroupFooter1);
  report::Section& gh = *GroupHeader1;
  gh.setHeight(report::cm(1.5));
  gh.setRepeat(true);
  LinhaPeriodo(gh, false);
  Rotulo(gh, "lblAtual", 4.65, 0.5, 6.2,
         QStringLiteral("------------------------- Mês Atual -------------------------"), false, report::Align::Center)
      .setFont({"Arial", 6});
  Rotulo(gh, "lblAnterior", 10.95, 0.5, 6.2,
         QStringLiteral("----------------------- Mês Anterior -----------------------"), false, report::Align::Center)
      .setFont({"Arial", 6});
  static const ColunaDesenho colunas[] = {{"lblProduto", "Produto", "fldProduto", 0.0, 4.6, false},
                                          {"lblClass", "Class.", "fldClass", 4.65, 0.9, true},
                                          {"lblPart", "%Part", "fldPart", 5.6, 1.1, true},
                                          {"lblQtde", "Qtde.", "fldQtde", 6.75, 1.0, true},
                                          {"lblPeso", "Peso", "fldPeso", 7.8, 1.2, true},
                                          {"lblValor", "Valor", "fldValor", 9.0, 1.85, true},
                                          {"lblClassAnt", "Class.", "fldClassAnt", 10.95, 0.9, true},
                                          {"lblPartAnt", "%Part", "fldPartAnt", 11.9, 1.1, true},
                                          {"lblQtdeAnt", "Qtde.", "fldQtdeAnt", 13.05, 1.0, true},
                                          {"lblPesoAnt", "Peso", "fldPesoAnt", 14.1, 1.2, true},
                                          {"lblValorAnt", "Valor", "fldValorAnt", 15.3, 1.85, true},
                                          {"lblOsc", "Oscilação", "fldOsc", 17.2, 1.6, true}};
  Colunas(gh, 0.95, colunas, int(std::size(colunas)));
  Regua(gh, "Line5", 1.45, largura());

  report::Section& gf = *GroupFooter1;
  gf.setHeight(report::cm(0.6));
  Regua(gf, "Line6", 0.02, largura());
  struct SomaProd {
    const char* nome;
    const char* campo;
    double left, width;
    const char* formato;
  };
  for (const SomaProd& s : {SomaProd{"fldSomaQtde", "somaQtde", 6.75, 1.0, "#,##0"},
                            SomaProd{"fldSomaPeso", "somaPeso", 7.8, 1.2, "#,##0.00"},
                            SomaProd{"fldSomaValor", "somaValor", 9.0, 1.85, "#,##0.00"},
                            SomaProd{"fldSomaQtdeAnt", "somaQtdeAnt", 13.05, 1.0, "#,##0"},
                            SomaProd{"fldSomaPesoAnt", "somaPesoAnt", 14.1, 1.2, "#,##0.00"},
                            SomaProd{"fldSomaValorAnt", "somaValorAnt", 15.3, 1.85, "#,##0.00"}}) {
    report::TextBox& t = Caixa(gf, s.nome, s.left, 0.1, s.width, report::Align::Right, s.campo);
    t.setSummary(SummaryType::Group);
    t.setOutputFormat(QString::fromLatin1(s.formato));
    t.setBold(true);
  }
}

acrCurvaABCGeralProd& acrCurvaABCGeralProd::instancia() {
  static acrCurvaABCGeralProd a;
  return a;
}

void acrCurvaABCGeralProd::ActiveReport_DataInitialize() {
  Campos({"fldProduto", "fldClass", "fldPart", "fldQtde", "fldPeso", "fldValor", "fldClassAnt", "fldPartAnt", "fldQtdeAnt",
          "fldPesoAnt", "fldValorAnt", "fldOsc", "somaQtde", "somaPeso", "somaValor", "somaQtdeAnt", "somaPesoAnt",
          "somaValorAnt"});
}

void acrCurvaABCGeralProd::ActiveReport_ReportStart() { InicioAbc(); }

void acrCurvaABCGeralProd::ActiveReport_FetchData(bool& eof) {
  if (Fim(eof)) return;
  using CurvaAbc::Numero;
  field("fldProduto") = Texto(Coluna("prod_codigo")).trimmed() + QStringLiteral(" - ") + Texto(Coluna("prod_descr"));
  field("fldClass") = Coluna("atual_class");
  field("fldPart") = casasAbc(Numero(Coluna("atual_part")), 2);
  field("fldQtde") = casasAbc(Numero(Coluna("atual_qtde")), 0);
  field("fldPeso") = casasAbc(Numero(Coluna("atual_peso")), 2);
  field("fldValor") = casasAbc(Numero(Coluna("atual_valor")), 2);
  field("somaQtde") = Numero(Coluna("atual_qtde"));
  field("somaPeso") = Numero(Coluna("atual_peso"));
  field("somaValor") = Numero(Coluna("atual_valor"));
  const bool semAnterior = nuloAbcD(Coluna("ant_part"));
  for (const char* c : {"fldClassAnt", "fldPartAnt", "fldQtdeAnt", "fldPesoAnt", "fldValorAnt", "fldOsc"})
    field(QString::fromLatin1(c)) = QString();
  for (const char* c : {"somaQtdeAnt", "somaPesoAnt", "somaValorAnt"}) field(QString::fromLatin1(c)) = QVariant();
  if (!semAnterior) {
    field("fldClassAnt") = Coluna("ant_class");
    field("fldPartAnt") = casasAbc(Numero(Coluna("ant_part")), 2);
    field("fldQtdeAnt") = casasAbc(Numero(Coluna("ant_qtde")), 0);
    field("fldPesoAnt") = casasAbc(Numero(Coluna("ant_peso")), 2);
    field("fldValorAnt") = casasAbc(Numero(Coluna("ant_valor")), 2);
    field("somaQtdeAnt") = Numero(Coluna("ant_qtde"));
    field("somaPesoAnt") = Numero(Coluna("ant_peso"));
    field("somaValorAnt") = Numero(Coluna("ant_valor"));
    const double antes = Numero(Coluna("ant_valor"));
    if (antes != 0) field("fldOsc") = casasAbc(100 * (Numero(Coluna("atual_valor")) / antes - 1), 2);
  }
  Avanca(eof);
}
