#include "reports/comissao/acrComissaoVend.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/db/Recordset.h"
#include "platform/report/Controls.h"
#include "platform/report/Section.h"
#include "reports/comissao/ComissaoVendas.h"

using report::cm;
using report::SummaryType;
using namespace relatorios;
using namespace FuncoesDiv;

namespace {

bool porLinhaAcv() { return LeParametro(6, QStringLiteral("86"), false, QString()) == QLatin1String("S"); }

// The salesperson of an adjustment line: the line's (text) or the order's.
QString vendedorAjusteAcv() { return porLinhaAcv() ? QStringLiteral("e.col_codigo") : QStringLiteral("b.col_codigo"); }

// The period and company conditions of the adjustments over pedidos_manut a,
// pedidos_manut_itens e, pedidos_itens d and pedidos b.
QString condicoesAjustesAcv(const QString& ini, const QString& fin, QVariantList& valores) {
  valores << int(intEmpresa) << int(intEstab) << DataValor(ini) << DataValor(fin);
  return " where a.emp_codigo = ? and a.est_codigo = ? and a.man_data between ? and ?"
         " and a.emp_codigo = e.emp_codigo and a.est_codigo = e.est_codigo and "
         "a.ped_numero = e.ped_numero"
         " and a.ped_compl = e.ped_compl and a.emp_codigo = b.emp_codigo and "
         "a.est_codigo = b.est_codigo"
         " and a.ped_numero = b.ped_numero and a.ped_compl = b.ped_compl and "
         "a.emp_codigo = d.emp_codigo"
         " and a.est_codigo = d.est_codigo and a.ped_numero = d.ped_numero and "
         "a.ped_compl = d.ped_compl"
         " and e.item_numero = d.item_numero and a.man_codigo = "
         "c.man_codigo";
}

QString comissaoAjusteAcv() {
  return Comissao::SomaComissaoDevolvida(QStringLiteral("e"), QStringLiteral("d"));
}

}  // namespace

namespace Comissao {

QString AjustesAnaliticos(const QString& ini, const QString& fin, QVariantList& valores) {
  const QString numero = relatorios::MostraNotaFiscal() ? QStringLiteral("b.ped_nf") : QStringLiteral("b.ped_numero");
  const QString vendedor = vendedorAjusteAcv();
  return "select " + vendedor + " as vendedor_sub, " + numero + ConcatSQL() + "'/'" + ConcatSQL() +
         "a.ped_compl as ped_numero, a.man_codigo, a.man_data, b.ped_auxiliar, "
         "c.man_descricao, f.cf_nome, "
         "d.item_comissao, sum(e.man_total) as total, " +
         comissaoAjusteAcv() + " as comissao from" + NomeTabela("pedidos_manut") + "a," + NomeTabela("clifor") + "f," +
         NomeTabela("pedidos_manut_itens") + "e," + NomeTabela("pedidos_itens") + "d," + NomeTabela("pedidos") + "b," +
         NomeTabela("tipo_manutencao") + "c" + condicoesAjustesAcv(ini, fin, valores) +
         " and b.cf_docto = f.cf_docto group by " + vendedor + ", " + numero +
         ", a.ped_compl, a.man_codigo, a.man_data, b.ped_auxiliar, "
         "c.man_descricao, f.cf_nome, d.item_comissao"
         " order by " + vendedor + ", a.man_data, " +
         numero;
}

QString AjustesPorTipo(const QString& ini, const QString& fin, QVariantList& valores) {
  const QString vendedor = vendedorAjusteAcv();
  return "select " + vendedor + " as vendedor_sub, a.man_codigo, c.man_descricao, sum(e.man_total) as total, " +
         comissaoAjusteAcv() + " as comissao from" + NomeTabela("pedidos_manut") + "a," +
         NomeTabela("pedidos_manut_itens") + "e," + NomeTabela("pedidos_itens") + "d," + NomeTabela("pedidos") + "b," +
         NomeTabela("tipo_manutencao") + "c" + condicoesAjustesAcv(ini, fin, valores) + " group by " + vendedor +
         ", a.man_codigo, c.man_descricao order by " + vendedor + ", a.man_codigo";
}

QString ResumoPorTaxa(QVariantList& valores) {
  valores << Sessao::EstacaoRelatorio();
  return "select col_codigo as vendedor_sub, item_comissao, sum(total) as total, sum(comissao) as comissao "
         "from" +
         NomeTabela("spool_comissao") +
         "where estacao = ? group by col_codigo, item_comissao order by col_codigo, "
         "item_comissao";
}

}  // namespace Comissao

// ---------------------------------------------------------------- sub-designs

acrComissaoVendSub::acrComissaoVendSub(const QString& nome, const std::vector<Coluna>& colunas, double largura)
    : colunas_(colunas) {
  setCaption(nome);
  setDocumentName(nome);
  setPrintWidth(largura);
  PageHeader().setHeight(0);
  PageFooter().setHeight(0);
  report::Section& d = Detail();
  d.setHeight(cm(0.42));
  for (const Coluna& c : colunas_) {
    const QString campo = QString::fromLatin1(c.campo);
    report::TextBox& t = d.addTextBox(campo, cm(c.left), 0, cm(c.width), cm(0.42), campo);
    t.setFont({"Arial", 8});
    // A text (a name, a kind of adjustment) breaks onto more lines of its row rather than
    // being cut; amounts and dates keep one line.
    t.setWordWrap(c.tipo == Coluna::Texto);
    t.setCanGrow(c.tipo == Coluna::Texto);
    if (c.tipo == Coluna::Valor) {
      t.setOutputFormat(QStringLiteral("#,##0.00"));
      t.setAlignment(report::Align::Right);
    } else if (c.tipo == Coluna::Data) {
      t.setOutputFormat(QStringLiteral("dd/mm/yyyy"));
    }
  }
}

void acrComissaoVendSub::DefineFonte(const QString& sql, const QVariantList& valores) {
  setSql(sql, valores, &cnnBanco);
}

bool acrComissaoVendSub::LeTodos(const QString& sql, const QVariantList& valores) {
  faixas_.clear();
  todos_.Close();
  if (!abretabela(todos_, sql, cnnBanco, 1, valores)) return false;
  for (; !todos_.Eof(); todos_.MoveNext()) {
    const QString vendedor = NuloTexto(todos_.value(0));
    const int linha = todos_.AbsolutePosition();
    auto it = faixas_.find(vendedor);
    if (it == faixas_.end()) faixas_.insert(vendedor, {linha, linha});
    else it->second = linha;
  }
  return true;
}

void acrComissaoVendSub::DoVendedor(const QString& vendedor) {
  const auto it = faixas_.constFind(vendedor);
  const std::pair<int, int> faixa = it == faixas_.constEnd() ? std::pair{1, 0} : *it;
  setDataSource(std::make_unique<report::RecordsetSource>(todos_, faixa.first, faixa.second));
}

// ---------------------------------------------------------------- shared steps

acrComissaoVendBase::acrComissaoVendBase(const QString& titulo, const QString& arquivo)
    : DesenhoPeriodo(titulo, titulo, arquivo) {
  Grupo(1, GroupHeader1, GroupFooter1);
  Grupo(2, GroupHeader2, GroupFooter2);
  GroupHeader1->setHeight(0);
  GroupFooter1->setHeight(0);
}

void acrComissaoVendBase::ActiveReport_ReportStart() {
  chave_ = QVariant();
  fechamento_.clear();
  fontesLidas_ = deducoesLidas_ = false;
  GroupHeader2->setGroupValue(QVariant());
  corrente_ = 0;
  pendente_ = adoRSRelatorio.Eof() ? 0 : adoRSRelatorio.value(QStringLiteral("col_codigo")).toInt();
  InicioRelatorio(janela_);
}

void acrComissaoVendBase::Passo(bool& eof) {
  // The closing texts of the salesperson whose footer prints after this fetch.
  for (const auto& [nome, texto] : fechamento_) {
    if (auto* rotulo = dynamic_cast<report::Label*>(GroupFooter2->control(nome)))
      rotulo->setCaption(texto);
    else
      field(nome) = texto;
  }
  fechamento_.clear();
  if (Fim(eof)) {
    pendente(pendente_);
    return;
  }
  const QVariant codigo = Coluna("col_codigo");
  if (!chave_.isValid() || chave_.toInt() != codigo.toInt()) {
    chave_ = codigo;
    GroupHeader2->setGroupValue(codigo);
    field("fldVendedor") = Texto(codigo) + QStringLiteral(" - ") + Texto(Coluna("col_nome"));
    toc().add(field("fldVendedor").value().toString());
    corrente_ = 0;
    pendente(pendente_);
    pendente_ = codigo.toInt();
  }
  Linha();
  corrente_ += Valor(Coluna(coluna_));
  adoRSRelatorio.MoveNext();
  eof = false;
  if (adoRSRelatorio.Eof() || adoRSRelatorio.value(QStringLiteral("col_codigo")).toInt() != chave_.toInt())
    Ultima(chave_.toInt());
}

void acrComissaoVendBase::pendente(int vendedor) {
  if (!fontesLidas_) {
    fontesLidas_ = true;
    LeFontes();
  }
  Pendente(vendedor);
}

void acrComissaoVendBase::Ultima(int vendedor) {
  if (!deducoesLidas_) {
    deducoesLidas_ = true;
    const Comissao::FiltroDeducao f{janela_ ? janela_->PeriodoIni() : QString(),
                                    janela_ ? janela_->PeriodoFin() : QString(), 0, porLinhaAcv(), false};
    deducoesOk_ = Comissao::LeDeducoes(f, deducoes_);
  }
  if (!deducoesOk_) return;
  const Comissao::Deducao d = deducoes_.value(vendedor);
  if (d.comissao.isNull()) {
    Fecha("fldManut", QStringLiteral("0,00"));
  } else {
    Fecha("fldManut", DuasCasas(d.comissao));
    corrente_ -= Valor(d.comissao);
  }
  Fecha("fldComissao", DuasCasas(QVariant(corrente_)));
}

void acrComissaoVendBase::Fecha(const char* nome, const QString& texto) {
  fechamento_.append({QString::fromLatin1(nome), texto});
}

// ---------------------------------------------------------------- per day

namespace {
constexpr double kColTotalAcv = 10.0, kColComisAcv = 14.5, kLargValorAcv = 3.0;
}  // namespace

acrComissaoVendSint::acrComissaoVendSint()
    : acrComissaoVendBase(QStringLiteral("Comissão de Vendedor"), QStringLiteral("acrComissaoVendSint.rdf")) {
  report::Section& gh = *GroupHeader2;
  gh.setHeight(cm(1.05));
  Rotulo(gh, "lblVendedor", 0, 0.05, 1.8, QStringLiteral("Vendedor:"), true);
  Caixa(gh, "fldVendedor", 1.8, 0.05, 12).setBold(true);
  static const ColunaDesenho colunas[] = {{"lblVenda", "Venda", "fldVenda", 0, 3.0, false},
                                          {"lblTotal", "Total Venda", "fldTotal", kColTotalAcv, kLargValorAcv, true},
                                          {"lblComis", "Comissão", "fldComis", kColComisAcv, kLargValorAcv, true}};
  Colunas(gh, 0.5, colunas, 3);
  Regua(gh, "LineVendedor", 1.0, largura());

  report::Section& gf = *GroupFooter2;
  Rotulo(gf, "lblTotal2", 0, 0.05, 3, QStringLiteral("Total :"), true);
  Soma(gf, "fldSomaTotal", kColTotalAcv, 0.05, kLargValorAcv, SummaryType::Group);
  Soma(gf, "fldSomaComis", kColComisAcv, 0.05, kLargValorAcv, SummaryType::Group)
      .setDataField(QStringLiteral("fldComis"));
  Rotulo(gf, "lblManutencoes", 0, 0.6, 6, QStringLiteral("Manutenções em Pedidos"), true);
  sbrMovComissao = &gf.addSubReport(QStringLiteral("sbrMovComissao"), 0, cm(1.1), largura(), cm(0.45));
  sbrMovComissao->setReport(std::make_unique<acrComissaoVendSub>(
      QStringLiteral("acrComissaoVendSintDet"),
      std::vector<acrComissaoVendSub::Coluna>{
          {"man_descricao", 0, 6},
          {"total", kColTotalAcv, kLargValorAcv, acrComissaoVendSub::Coluna::Valor},
          {"comissao", kColComisAcv, kLargValorAcv, acrComissaoVendSub::Coluna::Valor}},
      largura()));
  Rotulo(gf, "lblDeducoes", 6, 1.6, kColComisAcv - 6, QStringLiteral("Deduções ref. a manutenções:"), true,
         report::Align::Right);
  Caixa(gf, "fldManut", kColComisAcv, 1.6, kLargValorAcv, report::Align::Right).setBold(true);
  Rotulo(gf, "lblAPagar", 6, 2.05, kColComisAcv - 6, QStringLiteral("Total de comissão a pagar:"), true,
         report::Align::Right);
  Caixa(gf, "fldComissao", kColComisAcv, 2.05, kLargValorAcv, report::Align::Right).setBold(true);
  gf.setHeight(cm(2.6));
}

acrComissaoVendSint& acrComissaoVendSint::instancia() {
  static acrComissaoVendSint a;
  return a;
}

void acrComissaoVendSint::ActiveReport_DataInitialize() {
  Campos({"fldVendedor", "fldVenda", "fldTotal", "fldComis", "fldManut", "fldComissao"});
}

void acrComissaoVendSint::Linha() {
  field("fldVenda") = TextoData(Coluna("ped_emissao"));
  field("fldTotal") = DuasCasas(Coluna("total"));
  field("fldComis") = DuasCasas(Coluna("comissao"));
}

void acrComissaoVendSint::LeFontes() {
  QVariantList v;
  const QString sql = Comissao::AjustesPorTipo(janela_ ? janela_->PeriodoIni() : QString(),
                                               janela_ ? janela_->PeriodoFin() : QString(), v);
  static_cast<acrComissaoVendSub*>(sbrMovComissao->report())->LeTodos(sql, v);
}

void acrComissaoVendSint::Pendente(int vendedor) {
  static_cast<acrComissaoVendSub*>(sbrMovComissao->report())->DoVendedor(CodigoFonte(vendedor));
}

// ---------------------------------------------------------------- detailed

acrComissaoVendAnal::acrComissaoVendAnal()
    : acrComissaoVendBase(QStringLiteral("Comissão de Vendedor - Analítico"),
                          QStringLiteral("acrComissaoVendAnal.rdf")) {
  report::Section& gh = *GroupHeader2;
  gh.setHeight(cm(1.05));
  Rotulo(gh, "lblVendedor", 0, 0.05, 1.8, QStringLiteral("Vendedor:"), true);
  Caixa(gh, "fldVendedor", 1.8, 0.05, 12).setBold(true);
  static const ColunaDesenho colunas[] = {{"lblVenda", "Venda", "fldVenda", 0, 1.8, false},
                                          {"lblDocto", "Docto.", "fldDocto", 1.8, 2.2, false},
                                          {"lblPedAux", "Ped. Aux", "fldPedAux", 4.0, 1.4, false},
                                          {"lblCliente", "Cliente", "fldCliente", 5.4, 7.0, false},
                                          {"lblTotal", "Total Venda", "fldTotal", 12.4, 2.6, true},
                                          {"lblPorc", "%", "fldPorc", 15.0, 1.4, true},
                                          {"lblComis", "Comissão", "fldComis", 16.4, 2.4, true}};
  Colunas(gh, 0.5, colunas, 7);
  Regua(gh, "LineVendedor", 1.0, largura());

  report::Section& gf = *GroupFooter2;
  Rotulo(gf, "lblTotal2", 0, 0.05, 3, QStringLiteral("Total :"), true);
  Soma(gf, "fldSomaTotal", 12.4, 0.05, 2.6, SummaryType::Group);
  Soma(gf, "fldSomaComis", 16.4, 0.05, 2.4, SummaryType::Group).setDataField(QStringLiteral("fldComis"));
  Rotulo(gf, "lblManutencoes", 0, 0.6, 6, QStringLiteral("Manutenções em Pedidos"), true);
  static const ColunaDesenho titulos[] = {
      {"lblData", "Data", "", 0, 1.8, false},          {"lblDocto2", "Docto.", "", 1.8, 2.2, false},
      {"lblPedAux2", "Ped. Aux", "", 4.0, 1.4, false}, {"lblCliente2", "Cliente", "", 5.4, 4.2, false},
      {"lblTipo", "Tipo Manut.", "", 9.6, 2.8, false}, {"lblVlManut", "Vl. Manut.", "", 12.4, 2.6, true},
      {"lblPorc2", "%", "", 15.0, 1.4, true},          {"lblComis2", "Comissão", "", 16.4, 2.4, true}};
  for (const ColunaDesenho& c : titulos)
    Rotulo(gf, c.rotulo, c.left, 1.05, c.width, QString::fromUtf8(c.titulo), true,
           c.direita ? report::Align::Right : report::Align::Left);
  using C = acrComissaoVendSub::Coluna;
  sbrMovComissao = &gf.addSubReport(QStringLiteral("sbrMovComissao"), 0, cm(1.5), largura(), cm(0.45));
  sbrMovComissao->setReport(std::make_unique<acrComissaoVendSub>(QStringLiteral("acrComissaoVendAnalDet"),
                                                                 std::vector<C>{{"man_data", 0, 1.8, C::Data},
                                                                                {"ped_numero", 1.8, 2.2},
                                                                                {"ped_auxiliar", 4.0, 1.4},
                                                                                {"cf_nome", 5.4, 4.2},
                                                                                {"man_descricao", 9.6, 2.8},
                                                                                {"total", 12.4, 2.6, C::Valor},
                                                                                {"item_comissao", 15.0, 1.4, C::Valor},
                                                                                {"comissao", 16.4, 2.4, C::Valor}},
                                                                 largura()));
  Rotulo(gf, "lblDeducoes", 6, 2.0, 10.4, QStringLiteral("Deduções ref. a manutenções:"), true, report::Align::Right);
  Caixa(gf, "fldManut", 16.4, 2.0, 2.4, report::Align::Right).setBold(true);
  Rotulo(gf, "lblAPagar", 6, 2.45, 10.4, QStringLiteral("Total de comissão a pagar:"), true, report::Align::Right);
  Caixa(gf, "fldComissao", 16.4, 2.45, 2.4, report::Align::Right).setBold(true);
  Regua(gf, "LineResumo", 2.95, largura());
  Rotulo(gf, "lblItemComissao", 0, 3.0, 3, QStringLiteral("Item Comissão"), true);
  Rotulo(gf, "lblTotalRezeza", 3.0, 3.0, 3.5, QStringLiteral("Total de Rezeza"), true, report::Align::Right);
  Rotulo(gf, "lblComis3", 6.5, 3.0, 3.0, QStringLiteral("Comissão"), true, report::Align::Right);
  sbrMovResumo = &gf.addSubReport(QStringLiteral("sbrMovResumo"), 0, cm(3.45), largura(), cm(0.45));
  sbrMovResumo->setReport(std::make_unique<acrComissaoVendSub>(
      QStringLiteral("acrComissaoVendResumo"),
      std::vector<C>{
          {"item_comissao", 0, 3, C::Valor}, {"total", 3.0, 3.5, C::Valor}, {"comissao", 6.5, 3.0, C::Valor}},
      largura()));
  gf.setHeight(cm(4.0));
}

acrComissaoVendAnal& acrComissaoVendAnal::instancia() {
  static acrComissaoVendAnal a;
  return a;
}

void acrComissaoVendAnal::ActiveReport_DataInitialize() {
  Campos({"fldVendedor", "fldDocto", "fldVenda", "fldCliente", "fldTotal", "fldComis", "fldManut", "fldPorc",
          "fldComissao", "fldPedAux"});
}

void acrComissaoVendAnal::Linha() {
  field("fldVenda") = TextoData(Coluna("ped_emissao"));
  const QVariant numero = Coluna("ped_numero");
  field("fldDocto") =
      (numero.isNull() ? QString() : QLocale(QLocale::Portuguese, QLocale::Brazil).toString(numero.toLongLong())) +
      QStringLiteral("/") + Texto(Coluna("ped_compl"));
  field("fldPedAux") = NuloTexto(Coluna("ped_auxiliar"));
  field("fldCliente") = TextoCliente(Coluna("cf_codigo"), Coluna("cf_nome"));
  field("fldTotal") = DuasCasas(Coluna("total"));
  field("fldPorc") = DuasCasas(Coluna("item_comissao"));
  field("fldComis") = DuasCasas(Coluna("comissao"));
}

void acrComissaoVendAnal::LeFontes() {
  const QString ini = janela_ ? janela_->PeriodoIni() : QString(), fin = janela_ ? janela_->PeriodoFin() : QString();
  QVariantList v1, v2;
  const QString resumo = Comissao::ResumoPorTaxa(v1);
  if (!static_cast<acrComissaoVendSub*>(sbrMovResumo->report())->LeTodos(resumo, v1)) return;
  const QString ajustes = Comissao::AjustesAnaliticos(ini, fin, v2);
  static_cast<acrComissaoVendSub*>(sbrMovComissao->report())->LeTodos(ajustes, v2);
}

void acrComissaoVendAnal::Pendente(int vendedor) {
  static_cast<acrComissaoVendSub*>(sbrMovResumo->report())->DoVendedor(CodigoFonte(vendedor));
  static_cast<acrComissaoVendSub*>(sbrMovComissao->report())->DoVendedor(CodigoFonte(vendedor));
}

// ---------------------------------------------------------------- per
// salesperson

acrComissaoVendResu::acrComissaoVendResu()
    : DesenhoPeriodo(QStringLiteral("Comissão de Vendedor - Resumo"), QStringLiteral("Comissão de Vendedor - Resumo"),
                       QStringLiteral("acrComissaoVenResu.rdf")) {
  report::Section& ph = PageHeader();
  const double topo = ph.height() / cm(1);
  ph.setHeight(cm(topo + 0.55));
  Rotulo(ph, "lblVendedor", 0, topo + 0.05, 8, QStringLiteral("Vendedor"), true);
  Rotulo(ph, "lblTotalVenda", 9.0, topo + 0.05, 3, QStringLiteral("Total Venda"), true, report::Align::Right);
  Rotulo(ph, "lblDeducao", 12.5, topo + 0.05, 3, QStringLiteral("Dedução"), true, report::Align::Right);
  Rotulo(ph, "lblComissao", 16.0, topo + 0.05, 3, QStringLiteral("Comissão"), true, report::Align::Right);
  Regua(ph, "LineCab", topo + 0.5, largura());
  Grupo(2, GroupHeader2, GroupFooter2);
  Grupo(3, GroupHeader3, GroupFooter3);
  GroupHeader2->setHeight(0);
  GroupHeader3->setHeight(0);
  GroupFooter3->setHeight(0);
  report::Section& d = Detail();
  d.setHeight(cm(0.45));
  Caixa(d, "fldVendedor", 0, 0, 9);
  Caixa(d, "fldTotal", 9.0, 0, 3, report::Align::Right);
  Caixa(d, "fldDeducao", 12.5, 0, 3, report::Align::Right);
  Caixa(d, "fldComis", 16.0, 0, 3, report::Align::Right);
  report::Section& gf = *GroupFooter2;
  gf.setHeight(cm(0.6));
  Regua(gf, "LineTotal", 0.02, largura());
  Rotulo(gf, "lblTotal", 0, 0.1, 3, QStringLiteral("Total :"), true);
  Soma(gf, "fldSomaTotal", 9.0, 0.1, 3, SummaryType::Group);
  Soma(gf, "fldSomaDeducao", 12.5, 0.1, 3, SummaryType::Group).setDataField(QStringLiteral("fldDeducao"));
  Soma(gf, "fldSomaComissao", 16.0, 0.1, 3, SummaryType::Group).setDataField(QStringLiteral("fldComissao"));
}

acrComissaoVendResu& acrComissaoVendResu::instancia() {
  static acrComissaoVendResu a;
  return a;
}

void acrComissaoVendResu::ActiveReport_DataInitialize() {
  Campos({"fldVendedor", "fldTotal", "fldComis", "fldDeducao", "fldManut", "fldComissao"});
}

void acrComissaoVendResu::ActiveReport_ReportStart() {
  GroupHeader3->setGroupValue(QVariant());
  InicioRelatorio(janela_);
  const Comissao::FiltroDeducao f{janela_ ? janela_->PeriodoIni() : QString(), janela_ ? janela_->PeriodoFin() : QString(), 0,
                                  porLinhaAcv(), false};
  deducoesLidas_ = Comissao::LeDeducoes(f, deducoes_);
}

void acrComissaoVendResu::ActiveReport_FetchData(bool& eof) {
  if (Fim(eof)) return;
  const QString vendedor = Texto(Coluna("col_codigo")) + QStringLiteral(" - ") + Texto(Coluna("col_nome"));
  field("fldVendedor") = vendedor;
  GroupHeader3->setGroupValue(vendedor);
  toc().add(vendedor);
  field("fldTotal") = DuasCasas(Coluna("total"));
  field("fldComis") = DuasCasas(Coluna("comissao"));
  double corrente = Valor(Coluna("comissao"));
  if (!deducoesLidas_) {
    eof = true;
    return;
  }
  const Comissao::Deducao d = deducoes_.value(Coluna("col_codigo").toInt());
  field("fldDeducao") = d.comissao.isNull() ? QStringLiteral("0,00") : DuasCasas(d.comissao);
  field("fldManut") = d.ajuste.isNull() ? QStringLiteral("0,00") : DuasCasas(d.ajuste);
  // The total line's commission is the commission less its deduction, as the per-day design.
  if (!d.comissao.isNull()) corrente -= Valor(d.comissao);
  field("fldComissao") = DuasCasas(QVariant(corrente));
  Avanca(eof);
}

// ---------------------------------------------------------------- flat rate per salesperson

namespace {
// The adjustments of every salesperson's orders over the period (the salesperson first, as
// vendedor_sub), by kind or in total, salesperson after salesperson.
QString ajustesVendedoresAcv(const relatorios::JanelaPeriodo* j, bool porTipo, QVariantList& valores) {
  valores << int(intEmpresa) << int(intEstab) << DataValor(j ? j->PeriodoIni() : QString())
          << DataValor(j ? j->PeriodoFin() : QString());
  const QString grupo = porTipo ? QStringLiteral("b.col_codigo, a.man_codigo, c.man_descricao") : QStringLiteral("b.col_codigo");
  return QStringLiteral("select b.col_codigo as vendedor_sub, ") + (porTipo ? "a.man_codigo, c.man_descricao, " : "") +
         "sum(a.man_valor) as total from" + NomeTabela("pedidos_manut") + "a," + NomeTabela("pedidos") + "b" +
         (porTipo ? "," + NomeTabela("tipo_manutencao") + "c" : QString()) +
         " where a.emp_codigo = ? and a.est_codigo = ? and a.man_data between ? and ?"
         " and a.emp_codigo = b.emp_codigo and a.est_codigo = b.est_codigo and a.ped_numero = b.ped_numero"
         " and a.ped_compl = b.ped_compl" +
         (porTipo ? QStringLiteral(" and a.man_codigo = c.man_codigo") : QString()) + " group by " + grupo +
         " order by " + (porTipo ? QStringLiteral("b.col_codigo, a.man_codigo") : QStringLiteral("b.col_codigo"));
}
}  // namespace

acrComissaoVendedor::acrComissaoVendedor()
    : acrComissaoVendBase(QStringLiteral("Comissão de Vendedor "), QStringLiteral("acrComissaoVendedor.rdf")) {
  coluna_ = "total";
  report::Section& gh = *GroupHeader2;
  gh.setHeight(cm(1.05));
  Rotulo(gh, "lblVendedor", 0, 0.05, 1.8, QStringLiteral("Vendedor:"), true);
  Caixa(gh, "fldVendedor", 1.8, 0.05, 12).setBold(true);
  static const ColunaDesenho colunas[] = {{"lblVenda", "Venda", "fldVenda", 0, 3.0, false},
                                          {"lblTotal", "Total Venda", "fldTotal", 10.0, 3.0, true}};
  Colunas(gh, 0.5, colunas, 2);
  Regua(gh, "LineVendedor", 1.0, largura());
  report::Section& gf = *GroupFooter2;
  Rotulo(gf, "lblTotal2", 0, 0.05, 3, QStringLiteral("Total :"), true);
  Soma(gf, "fldSomaTotal", 10.0, 0.05, 3.0, SummaryType::Group);
  Rotulo(gf, "lblManutencoes", 0, 0.6, 6, QStringLiteral("Manutenções em Pedidos"), true);
  sbrMovComissao = &gf.addSubReport(QStringLiteral("sbrMovComissao"), 0, cm(1.1), largura(), cm(0.45));
  sbrMovComissao->setReport(std::make_unique<acrComissaoVendSub>(
      QStringLiteral("acrComissaoVendedorDetalhe"),
      std::vector<acrComissaoVendSub::Coluna>{{"man_descricao", 0, 9},
                                              {"total", 10.0, 3.0, acrComissaoVendSub::Coluna::Valor}},
      largura()));
  Rotulo(gf, "lblDeducoes", 2, 1.6, 8, QStringLiteral("Deduções ref. a manutenções:"), true, report::Align::Right);
  Caixa(gf, "fldManut", 10.0, 1.6, 3.0, report::Align::Right).setBold(true);
  Rotulo(gf, "lblComissao", 2, 2.05, 8, QStringLiteral("0,00 % de Comissão"), true, report::Align::Right);
  Caixa(gf, "fldComissao", 10.0, 2.05, 3.0, report::Align::Right).setBold(true);
  gf.setHeight(cm(2.6));
}

acrComissaoVendedor& acrComissaoVendedor::instancia() {
  static acrComissaoVendedor a;
  return a;
}

void acrComissaoVendedor::ActiveReport_DataInitialize() {
  Campos({"fldVendedor", "fldVenda", "fldTotal", "fldManut", "fldComissao"});
}

void acrComissaoVendedor::Linha() {
  field("fldVenda") = TextoData(Coluna("ped_emissao"));
  field("fldTotal") = DuasCasas(Coluna("total"));
}

void acrComissaoVendedor::LeFontes() {
  ajustes_.clear();
  taxas_.clear();
  QVariantList v;
  const QString porTipo = ajustesVendedoresAcv(janela_, true, v);
  lidos_ = static_cast<acrComissaoVendSub*>(sbrMovComissao->report())->LeTodos(porTipo, v);
  if (!lidos_) return;
  v.clear();
  strSql = ajustesVendedoresAcv(janela_, false, v);
  db::Recordset rs;
  lidos_ = abretabela(rs, strSql, cnnBanco, 1, v);
  if (!lidos_) return;
  for (; !rs.Eof(); rs.MoveNext()) ajustes_.insert(rs.value(0).toInt(), rs.value(QStringLiteral("total")));
  // Each salesperson's first row (by department, price table and condition).
  strSql = "select a.col_codigo, a.com_porc from" + NomeTabela("comissoes") +
           "a where a.emp_codigo = ? and not exists (select 1 from" + NomeTabela("comissoes") +
           "b where b.emp_codigo = a.emp_codigo and b.col_codigo = a.col_codigo and (b.dep_codigo < a.dep_codigo or "
           "(b.dep_codigo = a.dep_codigo and (b.tab_codigo < a.tab_codigo or (b.tab_codigo = a.tab_codigo and "
           "b.cpr_num < a.cpr_num)))))";
  db::Recordset taxa;
  lidos_ = abretabela(taxa, strSql, cnnBanco, 1, {int(intEmpresa)});
  if (!lidos_) return;
  for (; !taxa.Eof(); taxa.MoveNext()) taxas_.insert(taxa.value(0).toInt(), taxa.value(QStringLiteral("com_porc")));
}

void acrComissaoVendedor::Pendente(int vendedor) {
  static_cast<acrComissaoVendSub*>(sbrMovComissao->report())->DoVendedor(CodigoFonte(vendedor));
}

void acrComissaoVendedor::Ultima(int vendedor) {
  if (!lidos_) return;
  const QVariant total = ajustes_.value(vendedor);
  if (total.isNull()) {
    Fecha("fldManut", QStringLiteral("0,00"));
  } else {
    Fecha("fldManut", DuasCasas(total));
    corrente_ -= Valor(total);
  }
  const QVariant porc = taxas_.value(vendedor);
  if (porc.isNull()) {
    Fecha("lblComissao", QStringLiteral("0,00 % de Comissão"));
    Fecha("fldComissao", QStringLiteral("0,00"));
  } else {
    Fecha("lblComissao", DuasCasas(porc).trimmed() + QStringLiteral(" % de Comissão:"));
    Fecha("fldComissao", DuasCasas(QVariant(porc.toDouble() / 100 * corrente_)));
  }
}
