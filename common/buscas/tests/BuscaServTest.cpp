// The simple service and returned-goods pickers: what each lists, its columns, and the
// hand-back into the caller's line.

#include "common/buscas/tests/BuscasFixture.h"

#include "common/buscas/RegistroBuscas.h"
#include "common/buscas/frmvenBuscaServ.h"
#include "common/shell/Formularios.h"

#include <QTest>
#include <algorithm>

namespace buscastest {

class BuscaServ : public BuscasTest {
 protected:
  void SetUp() override {
    BuscasTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    produto("A1", "ANALGESICO GOTAS");
    detalhe("A1", {.estoque = 5});
    produto("A2", "ALCOOL 70%");
    detalhe("A2");
    produto("A3", "ALCOOL 700 ML");
    detalhe("A3");
    produto("A9", "ANALGESICO PARADO");
    detalhe("A9", {.situacao = "I"});
    produto("S1", "APLICACAO DE INJETAVEL", "S");
    detalhe("S1");
    produto("S2", "BANHO", "S");
    detalhe("S2");
    produto("S3", "LIMPEZA DE PELE", "S");
    detalhe("S3", {.est = 2});  // another establishment
    cnnBanco.Execute("update produtos set dat_alteracao = ? where prod_codigo = 'S1'", {QDateTime(QDate(2020, 1, 2), QTime())});
    cnnBanco.Execute("update produtos_detalhe set dat_alteracao = ? where prod_codigo = 'S1'",
                     {QDateTime(QDate(2024, 5, 6), QTime())});
  }
  template <class T>
  std::unique_ptr<T> abre(QWidget& chamador) {
    objFormAtivo = &chamador;
    return std::make_unique<T>();
  }
  static QStringList itens(db::Recordset* rs) {
    QStringList r;
    if (!rs || !rs->isOpen() || rs->RecordCount() == 0) return r;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) r << FuncoesDiv::NuloTexto(rs->value("prod_codigo"));
    rs->MoveFirst();
    std::sort(r.begin(), r.end());
    return r;
  }
};

TEST_P(BuscaServ, ListsTheActiveItemsOfTheCallersDescription) {
  const struct {
    bool servicos;
    const char* descricao;
    QStringList itens;
  } casos[] = {
      {true, "", {"S1", "S2"}},  // services of the establishment only
      {true, "   ", {"S1", "S2"}},
      {true, "injet", {"S1"}},
      {false, "", {"A1", "A2", "A3", "S1", "S2"}},  // returned goods: every kind
      {false, "a", {"A1", "A2", "A3", "S1", "S2"}},
      {false, "alcool 70%", {"A2"}},  // the text is a bound value, its wildcard a plain character
      {false, "zzz", {}},
  };
  for (const auto& c : casos) {
    ChamadorVenda v("frmvenVendas");
    v.escreve(c.servicos ? "tdbSDescricao" : "tdbDDescricao", c.descricao);
    v.escreve(c.servicos ? "tdbDDescricao" : "tdbSDescricao", "BANHO");  // the other line's text is not read
    std::unique_ptr<Buscas::SeletorSimples> s;
    if (c.servicos) s = abre<frmvenBuscaServ>(v);
    else s = abre<frmvenBuscaDevo>(v);
    EXPECT_EQ(itens(s->registros()), c.itens) << c.servicos << " " << c.descricao;
    EXPECT_EQ(s->windowTitle(), "Busca de Produtos");
    EXPECT_EQ(s->grdProdutos->RowCount(), c.itens.size());
  }
  EXPECT_TRUE(msgs().shown.isEmpty());
}

TEST_P(BuscaServ, ShowsEveryColumnOfTheProductAndThenOfItsDetail) {
  ChamadorVenda v("frmvenVendas");
  v.escreve("tdbSDescricao", "INJET");
  auto s = abre<frmvenBuscaServ>(v);
  QStringList produtos = cnnBanco.columns("produtos");
  const QStringList detalhes = cnnBanco.columns("produtos_detalhe");
  // The description's search copy is the searches' own, not shown.
  EXPECT_EQ(produtos.removeAll("prod_descr_busca"), 1);
  EXPECT_EQ(titulos(s->grdProdutos), produtos + detalhes);
  ASSERT_EQ(s->grdProdutos->RowCount(), 1);
  auto texto = [&](const QStringList& nomes, const char* coluna, int desde) {
    return celula(s->grdProdutos, 0, desde + int(nomes.indexOf(coluna)));
  };
  EXPECT_EQ(texto(produtos, "prod_descr", 0), "APLICACAO DE INJETAVEL");
  // Columns named alike in both tables show each its own table's value.
  EXPECT_EQ(texto(produtos, "dat_alteracao", 0), "02/01/2020");
  EXPECT_EQ(texto(detalhes, "dat_alteracao", int(produtos.size())), "06/05/2024");
  EXPECT_EQ(texto(detalhes, "prod_codigo", int(produtos.size())), "S1");
  EXPECT_EQ(texto(detalhes, "prod_situacao", int(produtos.size())), "A");
}

TEST_P(BuscaServ, AChoiceFillsTheCallersLineAndCallsItsLookup) {
  const struct {
    const char* janela;
    int tipo;  // 0 counter sale, 1 master data (LeProdutos only), 2 no lookup
    const char *item, *descricao;
    const char *campoCodigo, *campoDescricao;
    QStringList chamadas;
  } casos[] = {
      {"frmvenBuscaServ", 0, "S2", "BANHO", "tdbSCodigo", "tdbSDescricao", {"LeServicos S2"}},
      {"frmvenBuscaDevo", 0, "A1", "ANALGESICO GOTAS", "tdbDCodigo", "tdbDDescricao", {"LeDevolveu A1"}},
      {"frmvenBuscaDevo", 0, "S1", "APLICACAO DE INJETAVEL", "tdbDCodigo", "tdbDDescricao", {"LeDevolveu S1"}},
      {"frmvenBuscaDevo", 1, "A1", "ANALGESICO GOTAS", "tdbDCodigo", "tdbDDescricao", {}},  // no LeDevolveu: the fields only
      {"frmvenBuscaServ", 2, "S1", "APLICACAO DE INJETAVEL", "tdbSCodigo", "tdbSDescricao", {}},
  };
  Buscas::RegistraFormularios(true);
  for (const auto& c : casos) {
    std::unique_ptr<Chamador> ch;
    if (c.tipo == 0) ch = std::make_unique<ChamadorVenda>("frmvenVendas");
    else if (c.tipo == 1) ch = std::make_unique<ChamadorCadastro>("frmccrClientes");
    else ch = std::make_unique<ChamadorSemMetodo>("frmQualquer");
    objFormAtivo = ch.get();
    std::unique_ptr<QWidget> janela(Formularios::Cria(c.janela));
    auto* s = qobject_cast<Buscas::SeletorSimples*>(janela.get());
    ASSERT_TRUE(s) << c.janela;
    EXPECT_EQ(s->objectName(), c.janela);
    s->show();
    const QStringList cods = [&] {
      QStringList r;
      db::Recordset* rs = s->registros();
      for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) r << FuncoesDiv::NuloTexto(rs->value("prod_codigo"));
      return r;
    }();
    ASSERT_TRUE(cods.contains(c.item)) << c.janela << " " << c.item;
    ASSERT_TRUE(s->grdProdutos->MoveToBookmark(cods.indexOf(c.item) + 1));
    QTest::keyClick(s->grdProdutos, Qt::Key_Return);
    EXPECT_FALSE(s->isVisible()) << c.janela;
    EXPECT_EQ(ch->texto(c.campoCodigo), c.item) << c.janela;
    EXPECT_EQ(ch->texto(c.campoDescricao), c.descricao) << c.janela;
    EXPECT_EQ(ch->chamadas, c.chamadas) << c.janela << " " << c.item;
    EXPECT_TRUE(ch->texto("tdbCodigo").isEmpty());
  }
  Formularios::LimpaRegistro();
}

TEST_P(BuscaServ, NothingHappensWithoutTheCallersLineOrARow) {
  // A caller without the line's fields: the picker closes, nothing is called.
  ChamadorVenda semCampos("frmvenVendas");
  delete semCampos.findChild<QLineEdit*>("tdbSCodigo");
  auto s = abre<frmvenBuscaServ>(semCampos);
  s->show();
  s->grdProdutos_DblClick();
  EXPECT_FALSE(s->isVisible());
  EXPECT_TRUE(semCampos.chamadas.isEmpty());
  EXPECT_TRUE(semCampos.texto("tdbSDescricao").isEmpty());

  // An empty result: a choice chooses nothing and the picker stays open.
  ChamadorVenda v("frmvenVendas");
  v.escreve("tdbDDescricao", "NADA");
  auto d = abre<frmvenBuscaDevo>(v);
  d->show();
  QTest::keyClick(d->grdProdutos, Qt::Key_Return);
  EXPECT_TRUE(d->isVisible());
  EXPECT_TRUE(v.chamadas.isEmpty());
  EXPECT_TRUE(v.texto("tdbDCodigo").isEmpty());
}

VESK_DB_SUITE(BuscaServ);

}  // namespace buscastest
