#include "reports/comissao/frmvenRelComisProd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/db/Recordset.h"
#include "platform/report/Controls.h"
#include "platform/report/Section.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/KitJanela.h"
#include "reports/ListaVendedores.h"
#include "reports/comissao/ComissaoVendas.h"
#include "reports/products/ConsultaProdutos.h"

using namespace FuncoesDiv;
using namespace relatorios;
using report::SummaryType;

namespace {

// The classification levels, department to collection: the lookup table, its key and
// description, the row's code column, the field and the footer's label.
struct NivelCp {
  const char* tabela;
  const char* chave;
  const char* descricao;
  const char* coluna;
  const char* campo;
  const char* titulo;
  const char* total;
};
const NivelCp kNiveisCp[4] = {
    {"departamentos", "dep_codigo", "dep_descr", "dep_codigo", "flddepto", "Departamento:", "Total do Departamento:"},
    {"classes", "clas_codigo", "clas_descr", "clas_codigo", "fldClasse", "Classe:", "Total da Classe:"},
    {"subclasses", "sub_codigo", "sub_descr", "sub_codigo", "fldSub", "Subclasse:", "Total da Subclasse:"},
    {"colecao", "col_codigo", "col_descr", "cole_codigo", "fldCol", "Coleção:", "Total da Coleção:"}};

constexpr double kVendaCp = 10.0, kPorcCp = 13.2, kComisCp = 15.2, kLargCp = 3.0;

}  // namespace

// ---------------------------------------------------------------- designs

acrComissaoProd::acrComissaoProd(bool analitico, const QString& arquivo)
    : DesenhoRelatorio(QStringLiteral("Comissão de Vendedor por Produtos"),
                       QStringLiteral("Comissão de Vendedor por Produtos"), arquivo,
                       analitico ? Folha{} : Folha{report::Paper::Letter, report::Orientation::Portrait, report::cm(18.5)}),
      analitico_(analitico) {
  const double desloca = analitico ? 0 : -5.8;  // the summary has no product columns
  Grupo(1, GroupHeader1, GroupFooter1);
  for (int i = 0; i < 4; ++i) Grupo(i + 2, cabecalhos[i], rodapes[i]);
  grupos_ = PassoGrupos({GroupHeader1, cabecalhos[0], cabecalhos[1], cabecalhos[2], cabecalhos[3]});
  report::Section& gh = *GroupHeader1;
  gh.setHeight(report::cm(1.05));
  Rotulo(gh, "lblVendedor", 0, 0.05, 1.8, QStringLiteral("Vendedor:"), true);
  Caixa(gh, "fldVendedor", 1.8, 0.05, 12).setBold(true);
  std::vector<ColunaDesenho> colunas;
  if (analitico) {
    colunas.push_back({"lblProduto", "Produto", "fldProdCodigo", 0.3, 2.2, false});
    colunas.push_back({"lblDescricao", "Descrição", "fldProdDescr", 2.6, 7.2, false});
  }
  colunas.push_back({"lblVenda", "Venda", "fldVenda", kVendaCp + desloca, kLargCp, true});
  colunas.push_back({"lblPorc", "%", "fldTotal", kPorcCp + desloca, 1.8, true});
  colunas.push_back({"lblComis", "Comissão", "fldComis", kComisCp + desloca, kLargCp, true});
  Colunas(gh, 0.5, colunas.data(), int(colunas.size()));
  Regua(gh, "LineVendedor", 1.0, largura());
  if (auto* t = Detail().find<report::TextBox>(QStringLiteral("fldVenda"))) t->setOutputFormat(QStringLiteral("#,##0.00"));
  for (int i = 0; i < 4; ++i) {
    const NivelCp& n = kNiveisCp[i];
    report::Section& c = *cabecalhos[i];
    c.setHeight(report::cm(0.5));
    const double recuo = 0.3 * (i + 1);
    Rotulo(c, (QByteArray("lbl") + n.campo).constData(), recuo, 0.05, 2.6, QString::fromUtf8(n.titulo), true);
    Caixa(c, n.campo, recuo + 2.6, 0.05, 10);
    report::Section& r = *rodapes[i];
    r.setHeight(report::cm(0.5));
    Rotulo(r, (QByteArray("lblTot") + n.campo).constData(), recuo, 0.05, 5, QString::fromUtf8(n.total), true);
    Soma(r, (QByteArray("fldSomaVenda") + n.campo).constData(), kVendaCp + desloca, 0.05, kLargCp, SummaryType::Group)
        .setDataField(QStringLiteral("fldVenda"));
    Soma(r, (QByteArray("fldSomaComis") + n.campo).constData(), kComisCp + desloca, 0.05, kLargCp, SummaryType::Group)
        .setDataField(QStringLiteral("fldComis"));
  }
  report::Section& gf = *GroupFooter1;
  gf.setHeight(report::cm(0.6));
  Regua(gf, "LineTotal", 0.02, largura());
  Rotulo(gf, "lblTotalGeral", 0, 0.1, 3, QStringLiteral("Total Geral:"), true);
  Soma(gf, "fldSomaVenda", kVendaCp + desloca, 0.1, kLargCp, SummaryType::Group).setDataField(QStringLiteral("fldVenda"));
  Soma(gf, "fldSomaComis", kComisCp + desloca, 0.1, kLargCp, SummaryType::Group).setDataField(QStringLiteral("fldComis"));
}

bool acrComissaoProd::ticado(int nivel) const {
  if (!janela_ || !janela_->Classificacao()) return false;
  switch (nivel) {
    case 0: return janela_->Departamento();
    case 1: return janela_->Classe();
    case 2: return janela_->Subclasse();
    default: return janela_->Colecao();
  }
}

void acrComissaoProd::ActiveReport_DataInitialize() {
  Campos({"fldVendedor", "fldVenda", "fldTotal", "fldComis", "flddepto", "fldClasse", "fldSub", "fldCol",
          "fldCol_Codigo"});
  if (analitico_) Campos({"fldProdDescr", "fldProdCodigo"});
}

void acrComissaoProd::ActiveReport_ReportStart() {
  grupos_.Inicia();
  for (auto& d : descricoes_) d.clear();
  descricoesLidas_ = false;
  if (!InicioRelatorio(janela_)) return;
  for (int i = 0; i < 4; ++i) {
    cabecalhos[i]->setVisible(ticado(i));
    rodapes[i]->setVisible(ticado(i));
  }
  // Each ticked level's descriptions, all of its codes in one read.
  for (int i = 0; i < 4; ++i) {
    if (!ticado(i)) continue;
    const NivelCp& n = kNiveisCp[i];
    strSql = QStringLiteral("select %1, %2 from").arg(QLatin1String(n.chave), QLatin1String(n.descricao)) +
             NomeTabela(QString::fromLatin1(n.tabela)) + QStringLiteral("where emp_codigo = ?");
    db::Recordset rs;
    if (!abretabela(rs, strSql, cnnBanco, 1, {int(intEmpresa)})) return;
    for (; !rs.Eof(); rs.MoveNext()) descricoes_[i].insert(Texto(rs.value(0)), Texto(rs.value(1)));
  }
  descricoesLidas_ = true;
}

void acrComissaoProd::ActiveReport_FetchData(bool& eof) {
  if (Fim(eof)) return;
  if (analitico_) {
    field("fldProdCodigo") = Coluna("prod_codigo");
    field("fldProdDescr") = Texto(Coluna("prod_descr"));
  }
  const QVariant codigo = Coluna("col_codigo");
  field("fldVendedor") = TituloVendedor(codigo, Coluna("col_nome"));
  field("fldVenda") = DuasCasas(Coluna("total"));
  field("fldTotal") = DuasCasas(Coluna("valor_percentual"));
  field("fldComis") = DuasCasas(Coluna("comissao"));
  field("fldCol_Codigo") = Texto(codigo);
  if (grupos_.Novo(0, codigo)) toc().add(field("fldVendedor").value().toString());
  for (int i = 0; i < 4; ++i) {
    if (!ticado(i)) continue;
    const NivelCp& n = kNiveisCp[i];
    const QVariant valor = Coluna(n.coluna);
    // The levels' descriptions could not be read: the data ends here (abretabela has told).
    if (!descricoesLidas_) {
      eof = true;
      return;
    }
    const auto achada = descricoes_[i].constFind(Texto(valor.isNull() ? QVariant(0) : valor));
    static const QString nenhum = QStringLiteral("Nenhum");
    const QString& descricao = achada == descricoes_[i].cend() ? nenhum : *achada;
    const QString texto = Texto(valor) + QStringLiteral(" - ") + descricao;
    field(n.campo) = texto;
    grupos_.Novo(i + 1, texto);
  }
  Avanca(eof);
}

acrComissaoProdSint::acrComissaoProdSint() : acrComissaoProd(false, QStringLiteral("acrComissaoProdSint.rdf")) {}

acrComissaoProdSint& acrComissaoProdSint::instancia() {
  static acrComissaoProdSint a;
  return a;
}

acrComissaoProdAnal::acrComissaoProdAnal() : acrComissaoProd(true, QStringLiteral("acrComissaoProdAnal.rdf")) {}

acrComissaoProdAnal& acrComissaoProdAnal::instancia() {
  static acrComissaoProdAnal a;
  return a;
}

// ---------------------------------------------------------------- window

namespace {

// The source query: the sale lines (their share of the order's surcharge or discount, each line
// rounded to the cent as the commission on sales rounds it) and then the returned lines (at the
// rate of the sold line of the same number, of any kind), grouped per salesperson, levels, customer,
// rate and order figures, and per product in the detailed type. An order or a return counts
// whether its customer is registered or not, as in the commission on sales. The products with the establishment's rows
// (produtos c, produtos_detalhe d: the aliases of the product filter) are written once as k, with
// the filter. Without a filter a line whose product has no row of the establishment (or no
// register at all) earns its commission under level 0, as in the commission on sales; a filter
// keeps only the products it names. SQLite is told to gather k apart, where it would read the
// product tables a line at a time; PostgreSQL to fold it into each part, where gathered it would
// be joined slower.
QString fonteCp(const QString& ini, const QString& fin, int vendedor, bool porLinha, bool analitico,
                const QString& filtro, QVariantList& valores) {
  const QString forma = strBanco == QLatin1String("SQLite")       ? QStringLiteral("materialized ")
                        : strBanco == QLatin1String("PostgreSQL") ? QStringLiteral("not materialized ")
                                                                  : QString();
  QString produtos = QStringLiteral("with k as %1(select c.prod_codigo, d.dep_codigo, d.clas_codigo, d.sub_codigo, "
                                    "d.col_codigo, c.prod_descr from")
                         .arg(forma) +
                     NomeTabela("produtos") + "c left join" + NomeTabela("produtos_detalhe") +
                     "d on d.prod_codigo = c.prod_codigo and d.emp_codigo = ? and d.est_codigo = ?";
  valores << int(intEmpresa) << int(intEstab);
  // The filter's codes bound (its form checked by Consiste).
  QString termos;
  if (!ProdutosVendidos::FiltroLigado(filtro, termos, valores))
    throw vb::Error(vb::ErrInvalidCall, QStringLiteral("Filtro de produtos inválido."));
  if (!termos.isEmpty()) produtos += " where" + termos;
  produtos += QStringLiteral(") ");
  // The lines' products in k: every line without a filter, those of the filter's products with one.
  const auto produtoDe = [&](const QString& linha) {
    return (termos.isEmpty() ? QStringLiteral(" left join k on k.prod_codigo = ")
                             : QStringLiteral(" join k on k.prod_codigo = ")) +
           linha + QStringLiteral(".prod_codigo");
  };
  relatorios::CondicaoVenda c;
  c.natureza = QStringLiteral("n");
  c.ini = ini;
  c.fin = fin;
  QString vendas = "select b.col_codigo, k.dep_codigo, k.clas_codigo, k.sub_codigo, k.col_codigo as cole_codigo,"
                   " b.col_nome, i.item_comissao, " +
                   (analitico ? QStringLiteral("i.prod_codigo, k.prod_descr, ") : QString()) +
                   Comissao::SomaValorLinhas(QStringLiteral("i"), QStringLiteral("a")) + " as total, " +
                   Comissao::SomaComissaoLinhas(QStringLiteral("i"), QStringLiteral("a")) + " as comissao from " +
                   Comissao::PedidosComCliente(QStringLiteral("a"), QStringLiteral("e")) + "," +
                   NomeTabela("pedidos_itens") + "i" + produtoDe(QStringLiteral("i")) + "," +
                   NomeTabela("nat_operacao") + "n," + NomeTabela("colaboradores") + "b where" +
                   Comissao::CondicoesComissao(c, valores) +
                   " and a.ped_subtotal <> 0 and a.emp_codigo = i.emp_codigo and a.est_codigo = i.est_codigo"
                   " and a.ped_numero = i.ped_numero and a.ped_compl = i.ped_compl"
                   " and b.emp_codigo = a.emp_codigo and b.col_codigo = " +
                   (porLinha ? QStringLiteral("i.col_codigo") : QStringLiteral("a.col_codigo"));
  if (vendedor != 0) {
    vendas += QStringLiteral(" and b.col_codigo = ?");
    valores << vendedor;
  }
  vendas += " group by b.col_codigo, k.dep_codigo, k.clas_codigo, k.sub_codigo, k.col_codigo, b.col_nome, e.cf_nome,"
            " e.cf_codigo, i.item_comissao, a.ped_difer, a.ped_subtotal" +
            (analitico ? QStringLiteral(", i.prod_codigo, k.prod_descr") : QString());

  // The returned lines as the commission on sales deducts them, each with its product's levels.
  const Comissao::DevolvidasSql d = Comissao::Devolvidas(ini, fin, false, valores);
  QString devolucoes =
      "select h.col_codigo, k.dep_codigo, k.clas_codigo, k.sub_codigo, k.col_codigo as cole_codigo, h.col_nome,"
      " d.item_comissao, " +
      (analitico ? QStringLiteral("e.prod_codigo, k.prod_descr, ") : QString()) +
      "sum(e.man_total * -1) as total, " + Comissao::SomaComissaoDevolvida(QStringLiteral("e"), QStringLiteral("d")) +
      " * -1 as comissao from " + d.origem + produtoDe(QStringLiteral("e")) + " join" + NomeTabela("colaboradores") +
      "h on " +
      (porLinha ? QStringLiteral("h.emp_codigo = e.emp_codigo and cast(h.col_codigo as varchar(10)) = e.col_codigo")
                : QStringLiteral("h.emp_codigo = b.emp_codigo and h.col_codigo = b.col_codigo")) +
      " where" + d.condicoes;
  if (vendedor != 0) {
    devolucoes += QStringLiteral(" and h.col_codigo = ?");
    valores << vendedor;
  }
  devolucoes += " group by h.col_codigo, k.dep_codigo, k.clas_codigo, k.sub_codigo, k.col_codigo, h.col_nome,"
                " d.item_comissao" +
                (analitico ? QStringLiteral(", e.prod_codigo, k.prod_descr") : QString());
  return produtos + vendas + " union all " + devolucoes;
}

// The report's rows over this station's rows: per salesperson, ticked levels, (product) and rate.
QString finalCp(bool analitico, const QStringList& niveis, QVariantList& valores) {
  valores << Sessao::EstacaoRelatorio();
  QStringList chaves{QStringLiteral("col_codigo")};
  chaves << niveis;
  QStringList produto;
  if (analitico) produto << QStringLiteral("prod_codigo") << QStringLiteral("prod_descr");
  const QString grupo = (chaves + produto + QStringList{QStringLiteral("col_nome"), QStringLiteral("valor_percentual")})
                            .join(QStringLiteral(", "));
  return "select " + grupo + ", sum(valor_venda) as total, sum(valor_comissao) as comissao from" +
         NomeTabela("spool_comissao_prod") + "where estacao = ? group by " + grupo + " order by " +
         (chaves + (analitico ? QStringList{QStringLiteral("prod_codigo")} : QStringList()) +
          QStringList{QStringLiteral("valor_percentual")})
             .join(QStringLiteral(", "));
}

}  // namespace

frmvenRelComisProd::frmvenRelComisProd()
    : JanelaProdutosBase({QStringLiteral("frmvenRelComisProd"),
                          QStringLiteral("Relatório de Comissão de Vendedor por Produtos"),
                          {{"optSintetico", "1"},
                           {"optAnalitico", "0"},
                           {"optQuebra(1)", "0"},
                           {"optQuebra(2)", "1"},
                           {"chkDep", "0"},
                           {"chkCla", "0"},
                           {"ChkSub", "0"},
                           {"chkCol", "0"}},
                          true,
                          false,
                          QStringLiteral("Relatório de Rezeza por Período"),
                          Verificacao::Vendas,
                          true}) {
  chkVendas->setVisible(false);  // the sales-only choice is not this window's
  auto* tipo = new QGroupBox(QStringLiteral("Tipo"), this);
  tipo->setObjectName(QStringLiteral("fraTipo"));
  optSintetico = widgets::Opcao("optSintetico", QStringLiteral("Sintético"), tipo);
  optAnalitico = widgets::Opcao("optAnalitico", QStringLiteral("Analítico"), tipo);
  optSintetico->setChecked(true);
  auto* lt = new QHBoxLayout(tipo);
  lt->addWidget(optSintetico);
  lt->addWidget(optAnalitico);
  corpo->addWidget(tipo);
  corpo->addWidget(QuadroClassificacao());
  vendedores_ = new relatorios::ListaVendedores(this, false);
  cmbVendedor = vendedores_->lista();
  corpo->addWidget(vendedores_->quadro());
  auto* fim = new QHBoxLayout;
  fim->addStretch();
  fim->addWidget(cmdFiltros);
  corpo->addLayout(fim);
  cmdImprime->setText(QStringLiteral("Continua >>>"));
  PoeBotoes();
  Carrega();
  AplicaEstado();
}

bool frmvenRelComisProd::PreencheListas() { return vendedores_->Preenche(); }

bool frmvenRelComisProd::Consiste() { return FiltroAceito(optQuebra1->isChecked()); }

void frmvenRelComisProd::Executa() {
  MensagemStatus(QStringLiteral("Aguarde ... Selecionando informações."));
  ui::screen().setMousePointer(ui::vbHourglass);
  const auto termina = [] {
    MensagemStatus(QString());
    ui::screen().setMousePointer(ui::vbDefault);
  };
  const bool analitico = optAnalitico->isChecked();
  const bool quebra = optQuebra1->isChecked();
  const bool porLinha = LeParametro(6, QStringLiteral("86"), false, QString()) == QLatin1String("S");
  const int vendedor = vendedores_->Selecionado() && !vendedores_->Todos() ? vendedores_->Codigo() : 0;
  QVariantList valores;
  strSql = fonteCp(tdbPeriodoIni->text(), tdbPeriodoFin->text(), vendedor, porLinha, analitico,
                   quebra ? strFiltroProdutos() : QString(), valores);
  // The station's rows written by the server from the selection itself, in one statement.
  LembraConsulta(valores);
  const int linhas = Comissao::GravaSelecao(
      QStringLiteral("spool_comissao_prod"),
      QStringLiteral("col_codigo, col_nome, dep_codigo, clas_codigo, sub_codigo, cole_codigo, valor_venda, "
                     "valor_percentual, valor_comissao, prod_codigo, prod_descr"),
      QStringLiteral("coalesce(s.col_codigo, 0), s.col_nome, coalesce(s.dep_codigo, 0), coalesce(s.clas_codigo, 0), "
                     "coalesce(s.sub_codigo, 0), coalesce(s.cole_codigo, 0), coalesce(s.total, 0), "
                     "coalesce(s.item_comissao, 0), coalesce(s.comissao, 0), ") +
          (analitico ? QStringLiteral("s.prod_codigo, s.prod_descr") : QStringLiteral("null, null")),
      strSql, valores);
  if (linhas < 0) return termina();
  if (analitico && linhas == 0) {
    Comissao::SemRegistros();
    return;
  }
  QStringList niveis;
  if (quebra) {
    if (chkDep->isChecked()) niveis << QStringLiteral("dep_codigo");
    if (chkCla->isChecked()) niveis << QStringLiteral("clas_codigo");
    if (ChkSub->isChecked()) niveis << QStringLiteral("sub_codigo");
    if (chkCol->isChecked()) niveis << QStringLiteral("cole_codigo");
  }
  QVariantList v;
  strSql = finalCp(analitico, niveis, v);
  if (!abretabela(adoRSRelatorio, strSql, cnnBanco, 0, v)) return termina();
  termina();
  if (analitico)
    Mostra(acrComissaoProdAnal::instancia(), this);
  else
    Mostra(acrComissaoProdSint::instancia(), this);
}
