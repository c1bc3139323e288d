// The classified product and service searches: their columns, rows and filters, and the
// lookup each calls on its caller.

#include "common/buscas/tests/BuscasFixture.h"

#include "common/buscas/frmvenDBuscaProd.h"

#include <QComboBox>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

namespace buscastest {

class DBuscaProd : public BuscasTest {
 protected:
  void SetUp() override {
    BuscasTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    tabela(1, "PRECO VAREJO");
    tabela(2, "ANTIGA", "S");  // disabled tables have their column too
    registro("departamentos", "dep_codigo", "dep_descr", "dep_desabilitado", 10, "MEDICAMENTOS");
    registro("classes", "clas_codigo", "clas_descr", "clas_desabilitado", 4, "CLASSE QUATRO");
    produto("A1", "ANALGESICO GOTAS");
    detalhe("A1", {.dep = 10, .estoque = 5});
    produto("B1", "BALA DE MEL");
    detalhe("B1", {.clas = 4});
    produto("A9", "ANALGESICO PARADO");
    detalhe("A9", {.situacao = "I"});
    produto("S1", "APLICACAO DE INJETAVEL", "S");
    detalhe("S1");
    produto("S2", "BANHO", "S");
    detalhe("S2", {.dep = 10});
    preco("A1", 1, "7,5");
    preco("A1", 2, "7");
  }
  std::unique_ptr<frmvenDBuscaProd> abre(Chamador& chamador, frmvenDBuscaProd::Modo modo) {
    objFormAtivo = &chamador;
    return std::make_unique<frmvenDBuscaProd>(modo);
  }
  static QStringList ordenados(db::Recordset* rs) {
    QStringList c = codigos(rs);
    std::sort(c.begin(), c.end());
    return c;
  }
};

TEST_P(DBuscaProd, ProductsOrServicesWithAColumnPerPriceTable) {
  ChamadorVenda v("frmvenVendas");
  v.escreve("tdbDDescricao", "analgesico");
  v.escreve("tdbSDescricao", "  ");
  auto p = abre(v, frmvenDBuscaProd::Modo::Produtos);
  EXPECT_EQ(p->objectName(), "frmvenDBuscaProd");
  EXPECT_EQ(p->windowTitle(), "Busca de Produtos");
  EXPECT_EQ(titulos(p->grdProdutos), QStringList({"Código", "Descrição", "Unidade", "Estoque", "PRECO_VAREJO", "ANTIGA"}));
  EXPECT_EQ(codigos(p->registros()), QStringList({"A1"}));
  EXPECT_EQ(celula(p->grdProdutos, 0, 2), "UN");
  EXPECT_EQ(celula(p->grdProdutos, 0, 4), "7,50");
  EXPECT_EQ(celula(p->grdProdutos, 0, 5), "7,00");
  EXPECT_EQ(p->grdProdutos->columnWidth(1), 266);

  auto s = abre(v, frmvenDBuscaProd::Modo::Servicos);  // blanks only: every active service
  EXPECT_EQ(s->objectName(), "frmvenBuscaSProd");
  EXPECT_EQ(s->windowTitle(), "Busca de Serviços");
  EXPECT_EQ(ordenados(s->registros()), QStringList({"S1", "S2"}));
  ASSERT_EQ(s->cmbDeptos->count(), 1);
  EXPECT_EQ(s->tdbDepto->text(), "0");

  // The filters: description and classification, the caller's text no longer counts.
  const struct {
    const char *descr, *depto, *classe;
    QStringList produtos;
  } casos[] = {
      {"", "0", "0", {"A1", "B1"}},
      {"bala", "0", "0", {"B1"}},
      {"", "10", "", {"A1"}},
      {"", "", "4", {"B1"}},
      {"", "10", "4", {}},
  };
  for (const auto& c : casos) {
    p->tdbDescr->setText(c.descr);
    p->tdbDepto->setText(c.depto);
    p->tdbClasse->setText(c.classe);
    p->cmdAtualizar_Click();
    EXPECT_EQ(ordenados(p->registros()), c.produtos) << c.descr << "|" << c.depto << "|" << c.classe;
  }
  EXPECT_TRUE(msgs().shown.isEmpty());
}

TEST_P(DBuscaProd, EachWindowCallsTheLookupOfItsLine) {
  const struct {
    const char* nome;
    int tipo;  // 0 counter sale, 1 master data (LeProdutos), 2 no lookup
    frmvenDBuscaProd::Modo modo;
    const char* codigo;
    QStringList chamadas;
  } casos[] = {
      {"frmvenVendas", 0, frmvenDBuscaProd::Modo::Produtos, "A1", {"LeDevolveu A1"}},
      {"frmvenVendas", 0, frmvenDBuscaProd::Modo::Servicos, "S1", {"LeServicos S1"}},
      {"frmestProdutos", 1, frmvenDBuscaProd::Modo::Produtos, "A1", {"LeProdutos A1"}},
      {"frmccrClientes", 1, frmvenDBuscaProd::Modo::Produtos, "A1", {"LeProdutos A1"}},
      {"frmvenOS", 0, frmvenDBuscaProd::Modo::Servicos, "S1", {}},  // the fields only
      {"frmestEtiquetas", 0, frmvenDBuscaProd::Modo::Produtos, "A1", {}},
      {"frmvenos", 0, frmvenDBuscaProd::Modo::Produtos, "A1", {"LeDevolveu A1"}},
      {"frmQualquer", 2, frmvenDBuscaProd::Modo::Produtos, "A1", {}},  // no lookup: fields, nothing called
  };
  for (const auto& c : casos) {
    std::unique_ptr<Chamador> ch;
    if (c.tipo == 0) ch = std::make_unique<ChamadorVenda>(c.nome);
    else if (c.tipo == 1) ch = std::make_unique<ChamadorCadastro>(c.nome);
    else ch = std::make_unique<ChamadorSemMetodo>(c.nome);
    auto b = abre(*ch, c.modo);
    b->show();
    const QStringList cods = codigos(b->registros());
    ASSERT_TRUE(cods.contains(c.codigo)) << c.nome;
    b->registros()->setAbsolutePosition(cods.indexOf(c.codigo) + 1);
    b->grdProdutos->Sincroniza();
    QTest::keyClick(b->grdProdutos, Qt::Key_Return);
    EXPECT_FALSE(b->isVisible()) << c.nome;
    EXPECT_EQ(ch->chamadas, c.chamadas) << c.nome;
    const bool servicos = c.modo == frmvenDBuscaProd::Modo::Servicos;
    EXPECT_EQ(ch->texto(servicos ? "tdbSCodigo" : "tdbDCodigo"), c.codigo) << c.nome;
    EXPECT_FALSE(ch->texto(servicos ? "tdbSDescricao" : "tdbDDescricao").isEmpty()) << c.nome;
    EXPECT_TRUE(ch->texto("tdbCodigo").isEmpty()) << c.nome;
  }
  // A caller without the line's fields and a choice on an empty result get nothing.
  QWidget nenhum;
  nenhum.setObjectName("frmSemCampos");
  objFormAtivo = &nenhum;
  frmvenDBuscaProd b(frmvenDBuscaProd::Modo::Produtos);
  b.show();
  b.grdProdutos_DblClick();
  EXPECT_FALSE(b.isVisible());
  ChamadorVenda v("frmvenVendas");
  v.escreve("tdbDDescricao", "NADA");
  auto vazio = abre(v, frmvenDBuscaProd::Modo::Produtos);
  vazio->show();
  vazio->grdProdutos_DblClick();
  EXPECT_TRUE(vazio->isVisible());
  EXPECT_TRUE(v.chamadas.isEmpty());
}

// Three price tables named as long as the register keeps them, over a 13-digit product of 60
// characters: each name stands over its prices on lines of its own, so that the description
// and every price show whole without the bar at 1366 px.
TEST_P(DBuscaProd, ThreeLongPriceTableNamesStandOverTheirPricesAndEveryColumnShows) {
  cnnBanco.Execute("delete from tab_precos");
  for (int t : {1, 2, 3}) tabela(t, QStringLiteral("TABELA DE PREÇOS %1 - CONVÊNIOS E CLIENTES ESPECIAIS DA LOJA").arg(t));
  const QString descricao = QStringLiteral("BUTILBROMETO DE ESCOPOLAMINA 100MG 20 COMPRIMIDOS REVESTIDOS");
  ASSERT_EQ(descricao.size(), 60);
  produto("7891058001155", descricao);
  detalhe("7891058001155", {.estoque = 1234});
  for (int t : {1, 2, 3}) preco("7891058001155", t, "1234,56");
  ChamadorVenda v("frmvenVendas");
  v.escreve("tdbDDescricao", "BUTIL");
  auto b = abre(v, frmvenDBuscaProd::Modo::Produtos);
  b->show();
  QTest::qWait(0);
  QCoreApplication::processEvents();
  auto* g = b->grdProdutos;
  ASSERT_EQ(g->model()->columnCount(), 7);
  // The heading's words, on lines of at most 24 characters, broken after an underscore.
  EXPECT_EQ(g->model()->headerData(4, Qt::Horizontal).toString(),
            "TABELA_DE_PREÇOS_1_-_\nCONVÊNIOS_E_CLIENTES_\nESPECIAIS_DA_LOJA");
  const QFontMetrics fm(g->font());
  EXPECT_GE(g->columnWidth(1), fm.horizontalAdvance(descricao) + 4);
  for (int c = 0; c < g->model()->columnCount(); ++c) {
    const QString titulo = g->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_GE(g->columnWidth(c), g->horizontalHeader()->sectionSizeHint(c)) << titulo.toStdString();
    EXPECT_LE(g->columnViewportPosition(c) + g->columnWidth(c), g->viewport()->width()) << titulo.toStdString();
  }
  EXPECT_EQ(celula(g, 0, 6), "1.234,56");
  EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0);
  EXPECT_LE(b->frameGeometry().width(), b->screen()->availableGeometry().width());
}

VESK_DB_SUITE(DBuscaProd);

}  // namespace buscastest
