// The product search: the opening and filtered searches over a small catalogue, the price
// window, the hand-back to each kind of caller, the agreement rule, and the dialect forms.

#include "common/buscas/tests/BuscasFixture.h"

#include "common/buscas/ConsultaProdutos.h"
#include "common/buscas/GradeBusca.h"
#include "common/buscas/frmvenBuscaProd.h"
#include "platform/ui/App.h"
#include "tests/support/main/PlanoConsulta.h"
#include "tests/support/rede/IdasEscala.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

using namespace buscastest;

QString BuscasTest::celula(widgets::ListGrid* g, int linha, int coluna) {
  const QModelIndex i = g->model()->index(linha, coluna);
  if (dynamic_cast<Buscas::FormatoValor*>(g->itemDelegateForColumn(coluna)))
    return Buscas::FormatoValor::Texto(i.data(Qt::EditRole));
  return i.data(Qt::DisplayRole).toString();
}

namespace buscastest {

class BuscaProd : public BuscasTest {
 protected:
  void SetUp() override {
    BuscasTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    tabela(1, "VAREJO");
    tabela(2, "ATACADO");
    tabela(3, "ANTIGA", "S");
    registro("fabricantes", "fab_codigo", "fab_descricao", "fab_desabilitado", 7, "LAB SETE");
    registro("principio_ativo", "pri_codigo", "pri_descricao", "pri_desabilitado", 3, "DIPIRONA");
    registro("principio_ativo", "pri_codigo", "pri_descricao", "pri_desabilitado", 3, "OUTRA EMPRESA", "N", 2);
    registro("principio_ativo", "pri_codigo", "pri_descricao", "pri_desabilitado", 4, "PARACETAMOL");
    registro("departamentos", "dep_codigo", "dep_descr", "dep_desabilitado", 10, "MEDICAMENTOS");
    registro("departamentos", "dep_codigo", "dep_descr", "dep_desabilitado", 20, "HIGIENE");
    registro("departamentos", "dep_codigo", "dep_descr", "dep_desabilitado", 30, "DESATIVADO", "S");
    produto("A1", "ANALGESICO GOTAS", "P", 3);
    detalhe("A1", {.dep = 10, .clas = 1, .fab = 7, .estoque = 12});
    produto("A2", "ANALGESICO COMPRIMIDO", "P", 4);
    detalhe("A2", {.dep = 10, .clas = 2, .estoque = 3});
    produto("A3", "ANALGESICO VELHO");
    detalhe("A3", {.situacao = "I"});
    produto("B1", "BALA DE MEL");
    detalhe("B1", {.dep = 20, .sub = 5, .col = 6});
    produto("S1", "APLICACAO DE INJETAVEL", "S");
    detalhe("S1");
    produto("X1", "XAROPE");  // only in another establishment
    detalhe("X1", {.est = 2});
    preco("A1", 1, "10,5");
    preco("A1", 2, "9");
    preco("A1", 3, "1");
    preco("A2", 1, "4,25");
  }
  // Opens the search for the caller as its window would.
  std::unique_ptr<frmvenBuscaProd> abre(Chamador& chamador) {
    objFormAtivo = &chamador;
    return std::make_unique<frmvenBuscaProd>();
  }
  void escolhe(frmvenBuscaProd& b, const QString& codigo) {
    const QStringList c = codigos(b.registros());
    ASSERT_TRUE(c.contains(codigo)) << codigo.toStdString();
    b.registros()->setAbsolutePosition(c.indexOf(codigo) + 1);
    b.grdProdutos->Sincroniza();
    b.grdProdutos_DblClick();
  }
};

}  // namespace

TEST_P(BuscaProd, OpensOnTheCallersDescriptionWithStockAndTheEnabledTablesPrices) {
  const struct {
    const char* nome;
    const char* descricao;
    QStringList esperados;
  } casos[] = {
      {"frmvenVendas", "analgesico", {"A2", "A1"}},  // in description order, active only
      {"frmvenVendas", "   ", {"A2", "A1", "B1"}},    // blanks only: every active product
      {"frmvenVendas", "", {"A2", "A1", "B1"}},
      {"frmvenVendas", "GOTAS ", {}},                 // the untrimmed text: its blank counts
      {"frmvenVendas", "ANALGESICO ", {"A2", "A1"}},
      {"frmVenComanda", "A", {"A2", "A1", "S1", "B1"}},  // services too for that name, any case
      {"frmvenVendas", "50%", {}},                       // a typed wildcard is only a character
  };
  for (const auto& c : casos) {
    ChamadorVenda v(c.nome);
    v.escreve("tdbDescricao", c.descricao);
    auto b = abre(v);
    EXPECT_EQ(codigos(b->registros()), c.esperados) << c.nome << " '" << c.descricao << "'";
  }
  ChamadorVenda v("frmvenVendas");
  v.escreve("tdbDescricao", "ANALGESICO G");
  auto b = abre(v);
  EXPECT_EQ(titulos(b->grdProdutos), QStringList({"Código", "Descrição", "Fabricante", "Estoque", "PREÇO", "PREÇO"}));
  // The fifth column on: "#,##0.00"; the stock in the fourth is shown as it is.
  EXPECT_EQ(celula(b->grdProdutos, 0, 2), "");
  EXPECT_EQ(celula(b->grdProdutos, 0, 3), "12");
  EXPECT_EQ(celula(b->grdProdutos, 0, 4), "10,50");
  EXPECT_EQ(celula(b->grdProdutos, 0, 5), "9,00");
  EXPECT_EQ(b->grdProdutos->columnWidth(1), 333);
  EXPECT_EQ(b->grdProdutos->columnWidth(3), 200);
  EXPECT_TRUE(msgs().shown.isEmpty());
}

// A description typed without its accents or in any case finds the accented one, in the
// opening search and in the filter; a description changed later is found by its new spelling.
TEST_P(BuscaProd, ADescriptionTypedWithoutItsAccentsOrInAnyCaseFindsTheAccentedOne) {
  produto("C1", "AÇÃO RÁPIDA GEL");
  detalhe("C1");
  produto("C2", "Pomada Cicatrização");
  detalhe("C2");
  const struct {
    const char* digitado;
    QStringList esperados;
  } casos[] = {
      {"ACAO", {"C1", "C2"}},  {"ação", {"C1", "C2"}},  {"AÇÃO RAPIDA", {"C1"}}, {"rápida", {"C1"}},
      {"CICATRIZACAO", {"C2"}}, {"çã", {"C1", "C2"}}, {"ACAO X", {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.digitado);
    ChamadorVenda v("frmvenVendas");
    v.escreve("tdbDescricao", QString::fromUtf8(c.digitado));
    auto b = abre(v);
    QStringList achados = codigos(b->registros());
    achados.sort();
    EXPECT_EQ(achados, c.esperados) << "opening";
    b->tdbDescr->setText(QString::fromUtf8(c.digitado));
    b->cmdAtualizar_Click();
    achados = codigos(b->registros());
    achados.sort();
    EXPECT_EQ(achados, c.esperados) << "filter";
  }
  cnnBanco.Execute("update produtos set prod_descr = ? where prod_codigo = 'C2'", {QStringLiteral("LOÇÃO HIDRATANTE")});
  ChamadorVenda v("frmvenVendas");
  v.escreve("tdbDescricao", "locao");
  auto b = abre(v);
  EXPECT_EQ(codigos(b->registros()), QStringList{"C2"});
  EXPECT_TRUE(msgs().shown.isEmpty());
}

// A 13-digit bar code shows whole, and so does the last column, the price.
TEST_P(BuscaProd, ABarCodeAndTheLastColumnShowWhole) {
  produto("7891234567895", "ANALGESICO DIPIRONA SODICA 500MG/ML SOLUCAO ORAL GOTAS 20ML");
  detalhe("7891234567895");
  preco("7891234567895", 1, "1234,56");
  ChamadorVenda v("frmvenVendas");
  v.escreve("tdbDescricao", "ANALGESICO");
  auto b = abre(v);
  b->show();
  QCoreApplication::processEvents();
  auto* g = b->grdProdutos;
  const QFontMetrics fm(g->font());
  EXPECT_GE(g->columnWidth(0), fm.horizontalAdvance(QStringLiteral("7891234567895")) + 4);
  for (int c = 0; c < g->model()->columnCount(); ++c)
    if (!g->isColumnHidden(c)) {
      EXPECT_LE(g->columnViewportPosition(c) + g->columnWidth(c), g->viewport()->width())
          << g->model()->headerData(c, Qt::Horizontal).toString().toStdString();
    }
}

// The widest search a pharmacy meets: three enabled price tables, the active ingredient column,
// a 13-digit bar code and a description as long as the register keeps it. Every column shows
// whole inside the grid, without the horizontal bar, the description too.
TEST_P(BuscaProd, ThreePriceTablesTheIngredientAndALongDescriptionShowWithoutTheBar) {
  parametro("S");
  cnnBanco.Execute("update tab_precos set tab_desabilitado = 'N' where tab_codigo = 3");
  const QString descricao = QStringLiteral("ANALGESICO DIPIRONA SODICA 500MG/ML SOLUCAO ORAL GOTAS 20M L");
  ASSERT_EQ(descricao.size(), 60);
  produto("7891234567895", descricao, "P", 3);
  detalhe("7891234567895", {.fab = 7, .estoque = 1234});
  for (int t : {1, 2, 3}) preco("7891234567895", t, "1234,56");
  ChamadorVenda v("frmvenVendas");
  v.escreve("tdbDescricao", "ANALGESICO");
  auto b = abre(v);
  b->show();
  QCoreApplication::processEvents();
  auto* g = b->grdProdutos;
  ASSERT_EQ(titulos(g), QStringList({"Código", "Descrição", "Fabricante", "PRINCIPIO_ATIVO", "Estoque", "PREÇO", "PREÇO",
                                     "PREÇO"}));
  const QFontMetrics fm(g->font());
  EXPECT_GE(g->columnWidth(1), fm.horizontalAdvance(descricao) + 4);
  for (int c = 0; c < g->model()->columnCount(); ++c)
    if (!g->isColumnHidden(c)) {
      EXPECT_LE(g->columnViewportPosition(c) + g->columnWidth(c), g->viewport()->width())
          << g->model()->headerData(c, Qt::Horizontal).toString().toStdString();
    }
  EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0);
  EXPECT_LE(b->frameGeometry().width(), b->screen()->availableGeometry().width());
}

TEST_P(BuscaProd, TheActiveIngredientColumnFollowsTheParameter) {
  parametro("S");
  ChamadorVenda v("frmvenVendas");
  v.escreve("tdbDescricao", "ANALGESICO");
  auto b = abre(v);
  EXPECT_EQ(titulos(b->grdProdutos),
            QStringList({"Código", "Descrição", "Fabricante", "PRINCIPIO_ATIVO", "Estoque", "PREÇO", "PREÇO"}));
  // One row per product: the ingredient of the company, not of every company with that code.
  EXPECT_EQ(codigos(b->registros()), QStringList({"A2", "A1"}));
  EXPECT_EQ(celula(b->grdProdutos, 1, 3), "DIPIRONA");
  EXPECT_EQ(celula(b->grdProdutos, 1, 4), "12,00");
  EXPECT_EQ(b->grdProdutos->columnWidth(4), 66);
  // The ingredient list is filled, and choosing one filters by it.
  ASSERT_EQ(b->cmbPrincipio->count(), 2);
  b->cmbPrincipio->setCurrentIndex(b->cmbPrincipio->findText("PARACETAMOL"));
  b->cmdAtualizar_Click();
  EXPECT_EQ(codigos(b->registros()), QStringList({"A2"}));
}

TEST_P(BuscaProd, ThePriceWindowOfTheSlipSaleIsTenCentsEitherWayInDecimals) {
  produto("P1", "PRODUTO DEZ");
  detalhe("P1");
  produto("P2", "PRODUTO DEZ E DEZ");
  detalhe("P2");
  produto("P3", "PRODUTO DEZ E ONZE");
  detalhe("P3");
  produto("P4", "PRODUTO OITENTA");
  detalhe("P4");
  preco("P1", 1, "10");
  preco("P1", 3, "10");  // a disabled table counts for the window
  preco("P2", 1, "10,10");
  preco("P3", 2, "10,11");
  preco("P4", 2, "0,80");
  const struct {
    const char* preco;
    QStringList esperados;
  } casos[] = {
      {"10,00", {"P1", "P1", "P2"}},  // 10.10 in, 10.11 out; P1 once per price row
      {"0,70", {"P4"}},               // 0.70 + 0.10 reaches 0.80 exactly
      {"0", {"P1", "P2", "P3", "P4"}},  // no window
      {"", {"P1", "P2", "P3", "P4"}},
  };
  for (const auto& c : casos) {
    ChamadorVenda v("frmvenVendasComanda");
    v.escreve("tdbDescricao", "PRODUTO");
    v.escreve("tdbPreco", c.preco);
    auto b = abre(v);
    QStringList achados = codigos(b->registros());
    std::sort(achados.begin(), achados.end());
    EXPECT_EQ(achados, c.esperados) << c.preco;
    if (QString(c.preco) == "10,00") {
      // Each price column shows only the prices inside the window.
      for (int l = 0; l < 3; ++l)
        if (celula(b->grdProdutos, l, 0) == "P2") {
          EXPECT_EQ(celula(b->grdProdutos, l, 4), "10,10");
          EXPECT_EQ(celula(b->grdProdutos, l, 5), "");
        }
    }
  }
  // Another caller's price field is not read.
  ChamadorVenda outro("frmvenVendas");
  outro.escreve("tdbDescricao", "PRODUTO");
  outro.escreve("tdbPreco", "10,00");
  EXPECT_EQ(codigos(abre(outro)->registros()).size(), 4);
}

TEST_P(BuscaProd, FilteredSearchAddsOneBoundConditionPerFilledBox) {
  ChamadorVenda v("frmvenVendas");
  v.escreve("tdbDescricao", "BALA");
  auto b = abre(v);
  ASSERT_EQ(codigos(b->registros()), QStringList({"B1"}));
  const struct {
    const char *codigo, *descricao, *depto, *classe, *subc, *colecao;
    QStringList esperados;
  } casos[] = {
      {"", "", "0", "0", "0", "0", {"A2", "A1", "B1"}},  // no longer the caller's description
      {"", "", "", "", "", "", {"A2", "A1", "B1"}},
      {"a", "", "0", "0", "0", "0", {"A2", "A1"}},
      {"", "gotas", "0", "0", "0", "0", {"A1"}},
      {"", "", "10", "0", "0", "0", {"A2", "A1"}},
      {"", "", "10", "2", "0", "0", {"A2"}},
      {"", "", "0", "0", "5", "6", {"B1"}},
      {"", "", "99", "0", "0", "0", {}},  // a code no list entry has still filters
      {"' or 1=1 --", "", "0", "0", "0", "0", {}},
  };
  for (const auto& c : casos) {
    b->tdbCodigo->setText(c.codigo);
    b->tdbDescr->setText(c.descricao);
    b->tdbDepto->setText(c.depto);
    b->tdbClasse->setText(c.classe);
    b->tdbSubc->setText(c.subc);
    b->tdbColecao->setText(c.colecao);
    b->cmdAtualizar_Click();
    EXPECT_EQ(codigos(b->registros()), c.esperados) << c.codigo << "|" << c.descricao << "|" << c.depto;
  }
  // The filtered search names the manufacturer and sizes the sixth column.
  b->tdbCodigo->setText("A1");
  b->tdbDepto->setText("0");
  b->cmdAtualizar_Click();
  EXPECT_EQ(celula(b->grdProdutos, 0, 2), "LAB SETE");
  EXPECT_EQ(b->grdProdutos->columnWidth(5), 66);
  EXPECT_TRUE(msgs().shown.isEmpty());
}

// The contains search finds what the comparison of the text finds, whatever the catalogue went
// through since the index was made: names with wildcards, quotes and accents (in any case), texts of one and two characters, a product renamed,
// one deleted and one added afterwards; codes as well as names.
TEST_P(BuscaProd, TheContainsSearchFollowsTheCatalogue) {
  for (const auto& [codigo, descricao] : {std::pair{"C1", "DESCONTO 50% OFF_LOJA"}, {"C2", "GEL \"FRIO\" 30G"},
                                          {"C3", "ÁGUA OXIGENADA 10 VOL"}, {"C4", "água micelar"}, {"C5", "SORO 0,9%"},
                                          {"7891000", "ESCOVA DENTAL MACIA"}, {"17891000012355", "FIO DENTAL CAIXA"},
                                          {"7891000012355", "FIO DENTAL UNIDADE"}, {"7899999012355", "FIO DENTAL OUTRO"}}) {
    produto(codigo, descricao);
    detalhe(codigo);
  }
  cnnBanco.Execute("update produtos set prod_descr = 'ANALGESICO GOTAS INFANTIL' where prod_codigo = 'A1'");
  cnnBanco.Execute("delete from produtos where prod_codigo = 'A2'");
  produto("A4", "ANALGESICO EFERVESCENTE");
  detalhe("A4");
  cnnBanco.Execute("delete from produtos where prod_codigo = 'A4'");  // the last row: its place is taken again
  produto("A5", "ANALGESICO XAROPE");
  detalhe("A5");
  ChamadorVenda v("frmvenVendas");
  auto b = abre(v);
  const struct {
    const char *codigo, *descricao;
    QStringList esperados;
  } casos[] = {
      {"", "ANALGESICO", {"A1", "A5"}},
      {"", "GOTAS INF", {"A1"}},          // the new name
      {"", "COMPRIMIDO", {}},             // the deleted products
      {"", "EFERVESCENTE", {}},
      {"", "50%", {"C1"}},                // wildcards are characters
      {"", "F%LOJA", {}},
      {"", "OFF_LOJA", {"C1"}},
      {"", "\"FRIO\"", {"C2"}},            // quotes
      {"", "ÁGUA", {"C3", "C4"}},         // either case, accents or none
      {"", "agua", {"C3", "C4"}},
      {"", "0,9%", {"C5"}},
      {"", "%", {"C1", "C5"}},            // one character
      {"", "GE", {"A1", "A5", "C2", "C3"}},  // two
      {"910", "", {"7891000", "17891000012355", "7891000012355"}},  // a code
      {"7891000", "MACIA", {"7891000"}},  // both
      {"7891000", "DURA", {}},
      // A bar code within a longer one, not another code that ends the same.
      {"7891000012355", "", {"17891000012355", "7891000012355"}},
      {"9012355", "", {"7899999012355"}},
      {"012355", "", {"17891000012355", "7899999012355", "7891000012355"}},
  };
  for (const auto& c : casos) {
    b->tdbCodigo->setText(QString::fromUtf8(c.codigo));
    b->tdbDescr->setText(QString::fromUtf8(c.descricao));
    b->cmdAtualizar_Click();
    EXPECT_EQ(codigos(b->registros()), c.esperados) << c.codigo << "|" << c.descricao;
  }
  EXPECT_TRUE(msgs().shown.isEmpty());
}

// The engine's plans of the contains searches of three characters or more, by name and by
// code: on SQLite the catalogue read through the products that hold the text, not whole. On
// PostgreSQL the like itself reads the trigram indexes, which its planner takes over a whole
// read only on a catalogue far larger than a fixture's: there the indexes are checked.
TEST_P(BuscaProd, TheContainsSearchesReadTheCatalogueByTheText) {
  if (cnnBanco.engine() == db::Engine::PostgreSQL) {
    QSqlQuery q = cnnBanco.Run("select indexdef from pg_indexes where tablename = 'produtos' and schemaname = current_schema()");
    QStringList gin;
    while (q.next())
      if (q.value(0).toString().contains(QLatin1String("gin_trgm_ops"))) gin << q.value(0).toString();
    EXPECT_EQ(gin.size(), 3) << gin.join('\n').toStdString();
    for (const char* coluna : {"(prod_descr ", "(prod_codigo ", "(prod_descr_busca "})
      EXPECT_TRUE(gin.join('\n').contains(QLatin1String(coluna))) << coluna;
    return;
  }
  produto("7891000", "ESCOVA DENTAL");
  detalhe("7891000");
  ChamadorVenda v("frmvenVendas");
  auto b = abre(v);
  for (const auto& [codigo, descricao] : {std::pair{"", "ANALGESICO"}, {"789", ""}}) {
    SCOPED_TRACE(std::string(codigo) + "|" + descricao);
    b->tdbCodigo->setText(QString::fromLatin1(codigo));
    b->tdbDescr->setText(QString::fromLatin1(descricao));
    QList<testkit::Consulta> consultas;
    {
      testkit::Gravador g;
      b->cmdAtualizar_Click();
      consultas = g.consultas();
    }
    EXPECT_FALSE(codigos(b->registros()).isEmpty());
    for (const testkit::Consulta& c : consultas)
      for (const QString& achado : testkit::FullScans(cnnBanco, c, {QStringLiteral("produtos"), QStringLiteral("produtos_detalhe")}))
        ADD_FAILURE() << achado.toStdString() << "\n  in: " << c.sql.toStdString();
  }
}

// The engines' plans of a page of many matches: the prices, the manufacturer and the active
// ingredient are read for the page's rows only, not for every match sorted before the page is
// taken (the price window's own price row, which chooses the rows, excepted). On PostgreSQL,
// where a text alone chooses the products, their details are looked up in the products' order
// until the page is full, not for every match before the sort.
TEST_P(BuscaProd, APageReadsTheOtherTablesForItsOwnRowsOnly) {
  const bool postgres = cnnBanco.engine() == db::Engine::PostgreSQL;
  auto lidasNaPagina = [postgres](const testkit::Consulta& q) {
    QStringList t = {QStringLiteral("precos"), QStringLiteral("fabricantes"), QStringLiteral("principio_ativo")};
    const bool porTexto = q.sql.contains(QLatin1String(" like ")) && !q.sql.contains(QLatin1String(" pw "));
    if (postgres && porTexto) t << QStringLiteral("produtos_detalhe");
    return t;
  };
  parametro("S");
  for (int i = 0; i < 150; ++i) {
    const QString codigo = QStringLiteral("M%1").arg(i, 3, 10, QLatin1Char('0'));
    produto(codigo, QStringLiteral("MUITOS %1").arg(149 - i, 3, 10, QLatin1Char('0')), "P", 3);
    detalhe(codigo, {.fab = 7});
    preco(codigo, 1, "10");
  }
  const struct {
    const char *chamador, *descricao, *preco, *filtro;
  } casos[] = {
      {"frmvenVendas", "MUITOS", "", ""},              // the opening search, by the trigrams
      {"frmvenVendas", "", "", ""},                    // the whole catalogue
      {"frmvenVendas", "", "", "UITOS"},               // the filtered search
      {"frmvenVendasComanda", "MUITOS", "10,00", ""},  // the price window
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.descricao) + "|" + c.preco + "|" + c.filtro);
    ChamadorVenda v(c.chamador);
    v.escreve("tdbDescricao", c.descricao);
    v.escreve("tdbPreco", c.preco);
    QList<testkit::Consulta> consultas;
    std::unique_ptr<frmvenBuscaProd> b;
    {
      testkit::Gravador g;
      b = abre(v);
      if (*c.filtro) {
        b->tdbDescr->setText(QString::fromLatin1(c.filtro));
        b->cmdAtualizar_Click();
      }
      consultas = g.consultas();
    }
    ASSERT_EQ(b->grdProdutos->RowCount(), 100);
    EXPECT_EQ(celula(b->grdProdutos, 0, 0), *c.descricao || *c.filtro ? "M149" : "A2");
    int paginas = 0;
    for (const testkit::Consulta& q : consultas) {
      if (!q.sql.contains(QLatin1String("limit"))) continue;
      ++paginas;
      for (const QString& achado : testkit::LidasAntesDoLimite(cnnBanco, q, lidasNaPagina(q)))
        if (!achado.contains(QLatin1String(" pw ")))
          ADD_FAILURE() << achado.toStdString() << "\n  in: " << q.sql.toStdString();
    }
    EXPECT_EQ(paginas, *c.filtro ? 2 : 1);
  }
}

// A NUL pasted with the text of a search box is dropped at the box: the search runs on the text
// the user sees (PostgreSQL refuses a NUL in a statement).
TEST_P(BuscaProd, ANulPastedIntoASearchBoxIsDroppedAndTheSearchRuns) {
  ChamadorVenda v("frmvenVendas");
  v.escreve("tdbDescricao", "BALA");
  auto b = abre(v);
  b->show();
  b->tdbDepto->setText("0");
  b->tdbClasse->setText("0");
  b->tdbSubc->setText("0");
  b->tdbColecao->setText("0");
  b->tdbDescr->clear();
  b->tdbDescr->setFocus();
  QGuiApplication::clipboard()->setText(QString("go") + QChar(0) + "tas");
  QTest::keySequence(b->tdbDescr, QKeySequence::Paste);
  EXPECT_EQ(b->tdbDescr->text(), "gotas");
  b->cmdAtualizar_Click();
  EXPECT_EQ(codigos(b->registros()), QStringList({"A1"}));
  EXPECT_TRUE(msgs().shown.isEmpty());
}

TEST_P(BuscaProd, ClassificationListsAndTheirCodeBoxes) {
  ChamadorVenda v("frmvenVendas");
  auto b = abre(v);
  ASSERT_EQ(b->cmbDeptos->count(), 2);  // enabled ones, by description
  EXPECT_EQ(b->cmbDeptos->itemText(0), "HIGIENE");
  EXPECT_EQ(b->cmbDeptos->currentIndex(), -1);
  EXPECT_EQ(b->tdbDepto->text(), "0");
  b->tdbDepto->setText("10");
  emit b->tdbDepto->editingFinished();
  EXPECT_EQ(b->cmbDeptos->currentText(), "MEDICAMENTOS");
  b->tdbDepto->setText("55");
  emit b->tdbDepto->editingFinished();
  EXPECT_EQ(b->cmbDeptos->currentIndex(), -1);
  b->cmbDeptos->setCurrentIndex(0);
  emit b->cmbDeptos->activated(0);
  EXPECT_EQ(b->tdbDepto->text(), "20");
  // "Limpar Filtros" empties the texts and zeroes the codes.
  b->tdbCodigo->setText("x");
  b->cmdIncluir_Click();
  EXPECT_TRUE(b->tdbCodigo->text().isEmpty());
  EXPECT_EQ(b->tdbDepto->text(), "0");
  EXPECT_EQ(b->cmbPrincipio->currentIndex(), -1);
}

TEST_P(BuscaProd, TheChoiceGoesBackToEachKindOfCaller) {
  const struct {
    const char* nome;
    int tipo;  // 0 sale-like lookups, 1 master-data LeProdutos, 2 no lookup
    const char* campoCodigo;
    QStringList chamadas;
  } casos[] = {
      {"frmvenVendas", 0, "tdbCodigo", {"leprodutos A1"}},
      {"frmestPrecos", 1, "tdbCodigo", {"LeProdutos A1"}},  // another letter case
      {"FRMVENOSHORAS", 0, "tdbSCodigo", {"leprodutos "}},  // the service fields
      {"frmvenOSHoras", 0, nullptr, {}},                    // named: nothing back
      {"frmVenReceita", 0, nullptr, {}},
      {"frmFarmaciaPopular", 0, nullptr, {}},
      {"frmTrnCentre", 0, nullptr, {}},
      {"frmvenvendastransferencia", 0, "tdbCodigo", {"leprodutos A1"}},  // names compare letter for letter
      {"frmVendasTransferencia", 2, nullptr, {}},  // no leprodutos: nothing, and no failure
  };
  for (const auto& c : casos) {
    std::unique_ptr<Chamador> ch;
    if (c.tipo == 0) ch = std::make_unique<ChamadorVenda>(c.nome);
    else if (c.tipo == 1) ch = std::make_unique<ChamadorCadastro>(c.nome);
    else ch = std::make_unique<ChamadorSemMetodo>(c.nome);
    ch->escreve("tdbDescricao", "GOTAS");
    auto b = abre(*ch);
    b->show();
    escolhe(*b, "A1");
    EXPECT_FALSE(b->isVisible()) << c.nome;
    EXPECT_EQ(ch->chamadas, c.chamadas) << c.nome;
    for (const char* campo : {"tdbCodigo", "tdbSCodigo"}) {
      const bool escrito = c.campoCodigo && QString(campo) == c.campoCodigo;
      EXPECT_EQ(ch->texto(campo), escrito ? "A1" : "") << c.nome << " " << campo;
    }
    const bool servico = c.campoCodigo && QString(c.campoCodigo) == "tdbSCodigo";
    EXPECT_EQ(ch->texto(servico ? "tdbSDescricao" : "tdbDescricao"), c.campoCodigo ? "ANALGESICO GOTAS" : servico ? "" : "GOTAS")
        << c.nome;
  }
  EXPECT_TRUE(msgs().shown.isEmpty());
}

// A product entry of a programme window: hands its own description and takes the choice.
class AlvoEntrada : public AlvoBuscaProduto {
 public:
  QString descricao;
  QStringList escolhas;
  QString descricaoBuscaProduto() const override { return descricao; }
  void produtoEscolhido(const QString& codigo, const QString& d) override { escolhas << codigo + " " + d; }
};

TEST_P(BuscaProd, TheTargetThatOpenedTheSearchTakesTheChoiceWhateverWindowIsActive) {
  // the programme window, whose name takes nothing by member name, and another window active
  for (const char* ativo : {"frmTrnCentre", "frmvenVendas"}) {
    ChamadorVenda outra(ativo);
    outra.escreve("tdbDescricao", "BALA");
    objFormAtivo = &outra;
    AlvoEntrada alvo;
    alvo.descricao = "gotas";
    frmvenBuscaProd b(nullptr, &alvo);
    b.show();
    EXPECT_EQ(codigos(b.registros()), QStringList({"A1"})) << ativo;  // the target's description, in capitals
    escolhe(b, "A1");
    EXPECT_FALSE(b.isVisible());
    EXPECT_EQ(alvo.escolhas, QStringList({"A1 ANALGESICO GOTAS"}));
    EXPECT_TRUE(outra.chamadas.isEmpty()) << ativo;
    EXPECT_EQ(outra.texto("tdbCodigo"), "");
    EXPECT_EQ(outra.texto("tdbDescricao"), "BALA");
  }
  // nothing chosen on an empty result
  ChamadorVenda outra("frmvenVendas");
  objFormAtivo = &outra;
  AlvoEntrada alvo;
  alvo.descricao = "NADA DISSO";
  frmvenBuscaProd b(nullptr, &alvo);
  b.show();
  b.grdProdutos_DblClick();
  EXPECT_TRUE(b.isVisible());
  EXPECT_TRUE(alvo.escolhas.isEmpty());
  EXPECT_TRUE(msgs().shown.isEmpty());
}

// More matches than a page: the window shows the first rows before the rest is read, the user
// moving down reads the others, and at the end every match is there once, in the order of the
// description (ties by code), whichever page the choice comes from.
TEST_P(BuscaProd, ManyMatchesAreReadAPageAtATimeAsTheUserGoesDown) {
  QStringList esperados;
  // Codes out of the order of the names, and names shared by two codes.
  for (int i = 0; i < 260; ++i) {
    const QString codigo = QStringLiteral("P%1").arg((i * 37) % 260, 3, 10, QLatin1Char('0'));
    produto(codigo, QStringLiteral("PAGINA %1").arg(i / 2, 3, 10, QLatin1Char('0')));
    detalhe(codigo);
  }
  produto("Q1", "PAGINA INATIVA");
  detalhe("Q1", {.situacao = "I"});
  for (int i = 0; i < 130; ++i)
    for (int j : {2 * i, 2 * i + 1}) esperados << QStringLiteral("P%1").arg((j * 37) % 260, 3, 10, QLatin1Char('0'));
  for (int i = 0; i < 130; ++i) std::sort(esperados.begin() + 2 * i, esperados.begin() + 2 * i + 2);

  ChamadorVenda v("frmvenVendas");
  v.escreve("tdbDescricao", "PAGINA");
  auto b = abre(v);
  b->show();
  QApplication::processEvents();
  const int primeiras = b->grdProdutos->RowCount();
  EXPECT_GT(primeiras, 0);
  EXPECT_LT(primeiras, 260);
  EXPECT_EQ(codigos(b->registros()), esperados.mid(0, primeiras));
  b->grdProdutos->setFocus();
  for (int i = 0; i < 300 && b->grdProdutos->Row() < 260; ++i) {
    QTest::keyClick(b->grdProdutos, Qt::Key_PageDown);
    QApplication::processEvents();
  }
  EXPECT_EQ(b->grdProdutos->RowCount(), 260);
  EXPECT_EQ(codigos(b->registros()), esperados);
  EXPECT_EQ(b->grdProdutos->Row(), 260);
  EXPECT_EQ(celula(b->grdProdutos, 259, 1), "PAGINA 129");
  b->grdProdutos_DblClick();
  EXPECT_EQ(v.texto("tdbCodigo"), esperados.last());
  EXPECT_EQ(v.chamadas, QStringList{"leprodutos " + esperados.last()});
  EXPECT_TRUE(msgs().shown.isEmpty());

  // The filtered search likewise; the last row reached at once reads the rest.
  v.chamadas.clear();
  b = abre(v);
  b->tdbDescr->setText("AGINA");
  b->cmdAtualizar_Click();
  EXPECT_LT(b->grdProdutos->RowCount(), 260);
  b->grdProdutos->MoveLast();
  EXPECT_EQ(codigos(b->registros()), esperados);
  EXPECT_EQ(b->grdProdutos->Row(), 260);
}

// The matches of the text that the details rule out (inactive, in another establishment, with
// no detail, a service, another department) come between those listed, on either side of the
// page's end: each page is cut from the listed rows, so none is lost or listed twice.
TEST_P(BuscaProd, ThePagesAreCutFromTheRowsTheDetailsLeave) {
  QStringList todos, doDepartamento;
  for (int i = 0; i < 360; ++i) {
    const QString codigo = QStringLiteral("L%1").arg(359 - i, 3, 10, QLatin1Char('0'));
    const int vez = i / 3;
    produto(codigo, QStringLiteral("LOTE %1").arg(i, 3, 10, QLatin1Char('0')), i % 3 == 2 && vez % 4 == 3 ? "S" : "P");
    if (i % 3 == 0) {
      detalhe(codigo, {.dep = 10});
      todos << codigo;
      doDepartamento << codigo;
    } else if (i % 3 == 1) {
      detalhe(codigo, {.dep = 20});
      todos << codigo;
    } else if (vez % 4 == 0) {
      detalhe(codigo, {.dep = 10, .situacao = "I"});
    } else if (vez % 4 == 1) {
      detalhe(codigo, {.dep = 10, .est = 2});
    } else if (vez % 4 == 3) {
      detalhe(codigo, {.dep = 10});
    }
  }
  const struct {
    const char *descricao, *depto;
    QStringList esperados;
  } casos[] = {
      {"LOTE", "0", todos},
      {"OTE", "10", doDepartamento},
  };
  ChamadorVenda v("frmvenVendas");
  auto b = abre(v);
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.descricao) + "|" + c.depto);
    b->tdbDescr->setText(QString::fromLatin1(c.descricao));
    b->tdbDepto->setText(QString::fromLatin1(c.depto));
    b->cmdAtualizar_Click();
    ASSERT_EQ(b->grdProdutos->RowCount(), 100);
    EXPECT_EQ(codigos(b->registros()), c.esperados.mid(0, 100));
    b->grdProdutos->MoveLast();
    EXPECT_EQ(codigos(b->registros()), c.esperados);
  }
  EXPECT_TRUE(msgs().shown.isEmpty());
}

TEST_P(BuscaProd, AChoiceOnAnEmptyResultDoesNothing) {
  ChamadorVenda v("frmvenVendas");
  v.escreve("tdbDescricao", "NADA DISSO");
  auto b = abre(v);
  b->show();
  ASSERT_EQ(b->registros()->RecordCount(), 0);
  b->grdProdutos_DblClick();
  QTest::keyClick(b->grdProdutos, Qt::Key_Return);
  EXPECT_TRUE(b->isVisible());
  EXPECT_TRUE(v.chamadas.isEmpty());
  EXPECT_EQ(v.texto("tdbDescricao"), "NADA DISSO");
}

TEST_P(BuscaProd, AgreementCompaniesUnderRulesBuyOnlyTheirProducts) {
  cnnBanco.Execute("insert into conveniadas (con_codigo, con_nome, con_regras) values (5, 'CONVENIO REGRAS', 'S')");
  cnnBanco.Execute("insert into conveniadas (con_codigo, con_nome, con_regras) values (6, 'CONVENIO LIVRE', 'N')");
  cnnBanco.Execute("insert into produtos_regras_convenio (con_codigo, prod_codigo) values (5, 'A1')");
  const struct {
    int convenio;
    const char* produto;
    bool aceito;
  } casos[] = {
      {0, "B1", true},   // no card read, no company 0
      {5, "A1", true},   // a rule row
      {5, "B1", false},  // none
      {6, "B1", true},   // not under rules
      {9, "B1", true},   // no such company
  };
  for (const auto& c : casos) {
    intConvenioComunix = c.convenio;
    ChamadorVenda v("frmvenVendas");
    auto b = abre(v);
    b->show();
    if (!c.aceito) msgs().answer(ui::OK);
    escolhe(*b, c.produto);
    if (c.aceito) {
      EXPECT_TRUE(msgs().shown.isEmpty()) << c.convenio << c.produto;
      EXPECT_EQ(v.chamadas, QStringList({QString("leprodutos ") + c.produto}));
    } else {
      esperaMensagem("Esse produto não pode ser vendido para esse convênio!", 64, ui::App::EXEName());
      EXPECT_TRUE(b->isVisible());
      EXPECT_TRUE(v.chamadas.isEmpty());
      EXPECT_TRUE(v.texto("tdbCodigo").isEmpty());
    }
  }
  // Company 0 under rules refuses even without a card read.
  cnnBanco.Execute("insert into conveniadas (con_codigo, con_nome, con_regras) values (0, 'ZERO', 'S')");
  intConvenioComunix = 0;
  ChamadorVenda v("frmvenVendas");
  auto b = abre(v);
  msgs().answer(ui::OK);
  escolhe(*b, "A2");
  EXPECT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(v.chamadas.isEmpty());
}

TEST_P(BuscaProd, KeysAndDirectMode) {
  blnBuscaDireta = true;
  ChamadorVenda v("frmvenVendas");
  v.escreve("tdbDescricao", "BALA");
  auto b = abre(v);
  b->show();
  EXPECT_FALSE(b->cmdIncluir->isHidden());
  QTest::keyClick(b->tdbDescr, Qt::Key_F7);  // F7 anywhere: the filtered search
  EXPECT_EQ(codigos(b->registros()).size(), 3);
  b->registros()->setAbsolutePosition(2);
  b->grdProdutos->Sincroniza();
  QTest::keyClick(b->grdProdutos, Qt::Key_Return);
  EXPECT_EQ(v.chamadas, QStringList({"leprodutos A1"}));
  EXPECT_FALSE(b->isVisible());
  EXPECT_FALSE(blnBuscaDireta);

  auto c = abre(v);
  c->show();
  EXPECT_TRUE(c->cmdIncluir->isHidden());
  QTest::keyClick(c->cmbColecao, Qt::Key_Return);
  QTest::keyClick(c->tdbCodigo, Qt::Key_Escape);
  EXPECT_FALSE(c->isVisible());
  EXPECT_EQ(v.chamadas.size(), 1);
}

TEST(ConsultaProdutos, OuterJoinsTakeTheDialectsForm) {
  const QString antes = strBanco;
  Buscas::FiltroProdutos f;
  f.empresa = 1;
  f.estab = 1;
  f.codigo = "a";
  const QList<Buscas::TabelaPreco> tabelas = {{1, "VAREJO"}, {2, "ATACADO"}};
  const struct {
    const char* dialeto;
    bool oracle;
  } casos[] = {{"Oracle", true}, {"SQLServer", false}, {"Access", false}, {"SQLite", false}, {"PostgreSQL", false}};
  for (const auto& c : casos) {
    strBanco = c.dialeto;
    const Buscas::Consulta q = Buscas::MontaConsulta(f, tabelas, Buscas::Colunas::BuscaFiltrada, true, true);
    EXPECT_EQ(q.sql.contains("(+)"), c.oracle) << c.dialeto;
    EXPECT_EQ(q.sql.contains("left join"), !c.oracle) << c.dialeto;
    // The values are bound: the tables' codes in the joins, then company, establishment, kind
    // and the code pattern.
    EXPECT_EQ(q.valores, QVariantList({1, 2, 1, 1, "P", "%A%"})) << c.dialeto;
    EXPECT_EQ(q.sql.count('?'), q.valores.size()) << c.dialeto;
  }
  strBanco = "SQLServer";
  strServidor = "srv";
  EXPECT_TRUE(Buscas::MontaConsulta(f, tabelas, Buscas::Colunas::Busca, false, true).sql.contains("srv.precos"));
  strBanco = "Access";
  EXPECT_TRUE(Buscas::MontaConsulta(f, tabelas, Buscas::Colunas::Busca, false, true).sql.contains("from (( "));
  EXPECT_EQ(Buscas::PadraoContem("50%_[a"), "%50[%][_][[]A%");
  strBanco = "SQLite";
  EXPECT_EQ(Buscas::PadraoContem("50%_!a"), "%50!%!_!!A%");
  strBanco = antes;
  strServidor.clear();
}

// The search opened on a description takes as many round trips to PostgreSQL whatever the
// products it finds, three at most (the price tables with the lists, the parameter, the
// products): counted by the delaying proxy with 20 and with 200 of them
// (tests/support/rede/IdasEscala.h).
TEST_P(BuscaProd, TheSearchOpenedTakesTheSameRoundTripsWhateverTheProductsFound) {
  if (cnnBanco.engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "as idas contam-se no PostgreSQL";
  int feitos = 0;
  testkit::ConfereEscala(
      "busca de produtos aberta", cnnBanco,
      [&](int n) {
        for (; feitos < n; ++feitos) {
          const QString codigo = QStringLiteral("7891000%1").arg(feitos + 100000, 6, 10, QLatin1Char('0'));
          produto(codigo, QStringLiteral("DIPIRONA SÓDICA Nº %1").arg(feitos + 1), "P", 3);
          detalhe(codigo, {.dep = 10, .fab = 7, .estoque = double(feitos % 7)});
          preco(codigo, 1, "4,25");
        }
      },
      [&](int n) {
        ChamadorVenda v("frmvenVendas");
        v.escreve("tdbDescricao", "DIPIRONA SÓDICA");
        auto b = abre(v);
        EXPECT_GE(codigos(b->registros()).size(), std::min(n, 100));  // the first page at least
      },
      3);
}

VESK_DB_SUITE(BuscaProd);
