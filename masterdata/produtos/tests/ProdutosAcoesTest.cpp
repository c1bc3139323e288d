// The product window's buttons: the save for every establishment, the shelf-label spool,
// the products to offer with their grid, and the prices button.

#include "ProdutosFixture.h"

#include "masterdata/produtos/frmestPrecos.h"
#include "customers/ZeltoBrumo.h"
#include "masterdata/produtos/frmestProdutos.h"
#include "platform/widgets/ListGrid.h"
#include "tests/support/rede/IdasEscala.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace produtostest;

namespace {

class AcoesProduto : public DuasLojasTest {
 protected:
  void SetUp() override {
    DuasLojasTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    estabelecimento(2, 1, "Outra Empresa");
    produto("A1", "ANALGESICO");
    tabelasBase();
  }
  frmestProdutos* abreEm(const QString& codigo) {
    auto* w = abreJanela<frmestProdutos>("btnECProd", "frmestProdutos");
    if (w) mostra(w, codigo);
    return w;
  }
  void precoEm(int emp, int est, int tab, double v) {
    cnnBanco.Execute("insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor) values (?, ?, 'A1', ?, ?)",
                     {emp, est, tab, v});
  }
};

}  // namespace

TEST_P(AcoesProduto, SavesForEveryEstablishmentKeepingTheStockOfExistingRows) {
  detalhe(1, 2, "A1", 40, QDate(2026, 1, 1), 33);
  cnnBanco.Execute("update produtos_detalhe set prod_margem = 15, prod_bloq_compra = 'S' where est_codigo = 2");
  frmestProdutos* w = abreEm("A1");
  ASSERT_NE(w, nullptr);
  semMensagem();
  w->tdbLocP->setText("a");
  w->tdbEstIni->setText("7");
  w->tdbComissao->setText("0");
  w->cmbUnCompra->setEditText("CX");
  w->tdbVenda->setText("4,00");
  w->GravarTodos();
  semMensagem();
  // The chosen establishment through Gravar.
  EXPECT_DOUBLE_EQ(detalheDe("prod_estatual", 1, 1, "A1").toDouble(), 7);
  // An existing row keeps its stock, margin and purchase block, takes the frame's data.
  EXPECT_DOUBLE_EQ(detalheDe("prod_estatual", 1, 2, "A1").toDouble(), 33);
  EXPECT_DOUBLE_EQ(detalheDe("prod_estini", 1, 2, "A1").toDouble(), 40);
  EXPECT_DOUBLE_EQ(detalheDe("prod_margem", 1, 2, "A1").toDouble(), 15);
  EXPECT_EQ(detalheDe("prod_bloq_compra", 1, 2, "A1").toString(), "S");
  EXPECT_EQ(detalheDe("prod_locp", 1, 2, "A1").toString(), "A");
  // The frame as Gravar showed it again: the unit stored as typed for the new row.
  EXPECT_EQ(detalheDe("prod_un_comp", 1, 2, "A1").toString(), "CX");
  EXPECT_TRUE(vb::IsNull(detalheDe("prod_comissao", 1, 2, "A1")));
  // Another company's establishment gets a new row with no stock.
  EXPECT_DOUBLE_EQ(detalheDe("prod_estatual", 2, 1, "A1").toDouble(), 0);
  EXPECT_DOUBLE_EQ(detalheDe("prod_estini", 2, 1, "A1").toDouble(), 0);
  EXPECT_EQ(detalheDe("prod_un_comp", 2, 1, "A1").toString(), "CX");
  EXPECT_DOUBLE_EQ(detalheDe("prod_comissao", 2, 1, "A1").toDouble(), 0);
  for (const auto& [emp, est] : {std::pair{1, 1}, {1, 2}, {2, 1}}) EXPECT_DOUBLE_EQ(preco(emp, est, "A1", 1).toDouble(), 4);
}

TEST_P(AcoesProduto, ARefusedSaveTouchesNoEstablishment) {
  frmestProdutos* w = abreEm("A1");
  ASSERT_NE(w, nullptr);
  w->tdbDtEstIni->clear();
  w->GravarTodos();
  esperaMensagem("Informe a data inicial do estoque!", 64, "Consistência");
  EXPECT_EQ(valor("select count(*) from produtos_detalhe").toInt(), 0);
  EXPECT_EQ(valor("select count(*) from precos").toInt(), 0);
}

TEST_P(AcoesProduto, QueuesTheProductForLabelsOncePerStation) {
  cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (4, '56', 'GERAL', '10,00')");
  detalhe(1, 1, "A1", 6, QDate(2026, 1, 1), 2);
  precoEm(1, 1, 1, 25);
  precoEm(1, 1, 3, 30);
  precoEm(1, 1, 12, 99);
  frmestProdutos* w = abreEm("A1");
  ASSERT_NE(w, nullptr);
  semMensagem();
  w->cmdEtiquetas_Click();
  semMensagem();
  auto spool = [this](const char* col) {
    return valor(QString("select %1 from spool_etiquetas where nome_estacao = ? and prod_codigo = 'A1'").arg(col), {strEstacao});
  };
  EXPECT_DOUBLE_EQ(spool("tab1").toDouble(), 25);
  EXPECT_DOUBLE_EQ(spool("tab3").toDouble(), 30);
  EXPECT_TRUE(vb::IsNull(spool("tab2")));
  EXPECT_DOUBLE_EQ(spool("tab_promocao").toDouble(), 22.5);
  EXPECT_DOUBLE_EQ(spool("prod_qtde").toDouble(), 6);  // the initial stock, not the current one
  EXPECT_EQ(spool("prod_descr").toString(), "ANALGESICO");
  w->cmdEtiquetas_Click();
  esperaMensagem("Produto já incluído para impressão!" + QString(QChar(13)) +
                     "Altere a quantidade na tela de impressão de etiquetas",
                 64, "Cadastro de produtos");
  intEstab = 2;  // no detail row there
  w->cmdEtiquetas_Click();
  esperaMensagem("Produto não cadastrado!", 64, "Cadastro de produtos");
}

TEST_P(AcoesProduto, OffersAProductOnceAndDeletesItFromTheGrid) {
  produto("B1", "BALA");
  frmestProdutos* w = abreEm("A1");
  ASSERT_NE(w, nullptr);
  semMensagem();
  w->tdbDCodigo->setText("zz");
  w->cmdGravaOferecer_Click();
  esperaMensagem("Produto não cadastrado!", 64, "Cadastro de produtos");
  w->tdbDCodigo->setText("b1");
  EXPECT_TRUE(w->LeProdutos());
  EXPECT_EQ(w->tdbDDescricao->text(), "BALA");
  w->cmdGravaOferecer_Click();
  semMensagem();
  EXPECT_EQ(w->grdOferecer->RowCount(), 1);
  EXPECT_TRUE(w->tdbDCodigo->text().isEmpty());
  // Typed again in lower case: the same pair, refused before the key does it.
  w->tdbDCodigo->setText("b1");
  w->cmdGravaOferecer_Click();
  esperaMensagem("Produto já cadastrado !", 64, "Cadastro de produtos");
  // The grid's deletion asks; No keeps the row, Yes deletes it.
  msgs().reset();
  msgs().answer(ui::No);
  w->ExcluiOferecer();
  EXPECT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(w->grdOferecer->RowCount(), 1);
  msgs().reset();
  msgs().answer(ui::Yes);
  w->ExcluiOferecer();
  EXPECT_EQ(w->grdOferecer->RowCount(), 0);
  EXPECT_EQ(valor("select count(*) from produtos_oferecer").toInt(), 0);
}

TEST_P(AcoesProduto, ThePricesButtonOpensThePriceWindowOnTheProduct) {
  frmestProdutos* w = abreEm("A1");
  ASSERT_NE(w, nullptr);
  semMensagem();
  w->cmdPrecos_Click();
  auto* p = qobject_cast<frmestPrecos*>(Formularios::Carregada("frmestPrecos"));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->tdbCodigo->text(), "A1");
  EXPECT_EQ(p->tdbDescricao->text(), "ANALGESICO");
  EXPECT_EQ(p->cmbTab->currentIndex(), -1);
  EXPECT_EQ(adoRSPrecos.RecordCount(), 0);
  msgs().shown.clear();
}

TEST_P(AcoesProduto, StoresASuppliersCodeThroughTheSelectorOncePerSupplier) {
  cnnBanco.Execute("insert into clifor (cf_docto, cf_codigo, cf_nome, cf_status) values (?, '1', 'FORNECEDOR UM', 1)",
                   {"11.111.111/0001-11"});
  cnnBanco.Execute("insert into clifor (cf_docto, cf_codigo, cf_nome, cf_status) values (?, '2', 'DISTRIBUIDORA', 3)",
                   {"22.222.222/0001-22"});
  cnnBanco.Execute("insert into clifor (cf_docto, cf_codigo, cf_nome, cf_status) values (?, '3', 'CLIENTE SO', 4)",
                   {"333.333.333-33"});
  frmestProdutos* w = abreEm("A1");
  ASSERT_NE(w, nullptr);
  semMensagem();
  const QString titulo = "Cadastro de produtos";
  ZeltoBrumo* sel = w->ucsCliForCF;
  EXPECT_EQ(sel->caption(), "Fornecedor");
  const auto escolhe = [&](const char* nome) {
    sel->txtNome->clear();
    QTest::keyClicks(sel->txtNome, nome);
    QTest::keyClick(sel->txtNome, Qt::Key_Return);
  };
  const auto naSelecao = [&] { return sel->isAncestorOf(w->focusWidget()); };

  w->tabProdutos->setCurrentIndex(2);
  w->cmdFornec_Click();
  esperaMensagem("Informe Número do Fornecedor", 64, titulo);
  EXPECT_TRUE(naSelecao());
  // A customer (status 4) is no supplier: the selector does not offer it.
  escolhe("CLIENTE");
  esperaMensagem("Não existem linhas para esta condição.", 64, "Procura Tabela clifor");
  EXPECT_TRUE(sel->Docto().isEmpty());
  escolhe("distrib");
  EXPECT_EQ(sel->Docto(), "22.222.222/0001-22");
  w->cmdFornec_Click();
  esperaMensagem("Informe Código do Fornecedor", 64, titulo);
  EXPECT_EQ(w->focusWidget(), w->tdbCodFornec);
  w->tdbCodFornec->setText(" ab-12 x");
  w->tdbCodigo->clear();
  w->cmdFornec_Click();
  esperaMensagem("Informe Código do Produto", 64, titulo);
  EXPECT_EQ(w->tabProdutos->currentIndex(), 0);
  EXPECT_EQ(w->focusWidget(), w->tdbCodigo);
  w->tdbCodigo->setText("ZZ");
  w->cmdFornec_Click();
  esperaMensagem("Produto não cadastrado!", 64, titulo);
  EXPECT_EQ(w->focusWidget(), w->tdbCodigo);
  EXPECT_EQ(valor("select count(*) from produtos_fornec").toInt(), 0);

  // Stored as typed, the grid read again, the selector back to no party.
  w->tdbCodigo->setText("A1");
  w->cmdFornec_Click();
  semMensagem();
  EXPECT_EQ(valor("select forn_codigo from produtos_fornec where prod_codigo = 'A1' and cf_docto = ?",
                  {"22.222.222/0001-22"})
                .toString(),
            " ab-12 x");
  ASSERT_EQ(w->grdFornec->RowCount(), 1);
  EXPECT_EQ(w->grdFornec->model()->index(0, 1).data().toString(), "DISTRIBUIDORA");
  EXPECT_TRUE(w->tdbCodFornec->text().isEmpty());
  EXPECT_TRUE(sel->Docto().isEmpty());
  EXPECT_TRUE(sel->txtNome->text().isEmpty());
  EXPECT_TRUE(naSelecao());

  // The same supplier cannot hold a second code for the product.
  escolhe("DISTRIB");
  w->tdbCodFornec->setText("OUTRO");
  w->cmdFornec_Click();
  esperaMensagem("Produto já cadastrado para este fornecedor!", 64, titulo);
  EXPECT_TRUE(sel->Docto().isEmpty());
  EXPECT_TRUE(w->tdbCodFornec->text().isEmpty());
  EXPECT_TRUE(naSelecao());
  // Another supplier may give the product the same code.
  escolhe("UM");
  w->tdbCodFornec->setText(" ab-12 x");
  w->cmdFornec_Click();
  semMensagem();
  EXPECT_EQ(w->grdFornec->RowCount(), 2);
  EXPECT_EQ(valor("select count(*) from produtos_fornec where forn_codigo = ' ab-12 x'").toInt(), 2);

  // A refused insert: its message, nothing stored, the selector started again.
  produto("B1", "BALA");
  if (strBanco == "PostgreSQL") {
    cnnBanco.Execute("create function recusa_fornec() returns trigger language plpgsql as "
                     "$$ begin raise exception 'recusado'; end $$");
    cnnBanco.Execute("create trigger recusa_fornec before insert on produtos_fornec for each row execute function "
                     "recusa_fornec()");
  } else {
    cnnBanco.Execute("create trigger recusa_fornec before insert on produtos_fornec begin select raise(abort, 'recusado'); end");
  }
  w->tdbCodigo->setText("B1");
  escolhe("UM");
  w->tdbCodFornec->setText("X9");
  w->cmdFornec_Click();
  esperaMensagem("Erro na inclusão do produto para o fornecedor!", 64, titulo);
  EXPECT_EQ(valor("select count(*) from produtos_fornec where prod_codigo = 'B1'").toInt(), 0);
  EXPECT_TRUE(sel->Docto().isEmpty());
  EXPECT_TRUE(w->tdbCodFornec->text().isEmpty());
  EXPECT_TRUE(naSelecao());
}

// A company of the other establishments without price table 1: the save for them is refused whole,
// the chosen establishment's own save (done first) stays.
TEST_P(AcoesProduto, ACompanyWithoutPriceTableOneRefusesTheOtherEstablishmentsWhole) {
  detalhe(1, 2, "A1", 40, QDate(2026, 1, 1), 33);
  precoEm(1, 2, 1, 2);
  cnnBanco.Execute("delete from tab_precos where emp_codigo = 2");
  frmestProdutos* w = abreEm("A1");
  ASSERT_NE(w, nullptr);
  semMensagem();
  w->tdbLocP->setText("c");
  w->tdbVenda->setText("4,00");
  w->GravarTodos();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith("A tabela de preços 1 não está cadastrada para a empresa 2."));
  msgs().shown.clear();
  EXPECT_EQ(detalheDe("prod_locp", 1, 1, "A1").toString(), "C");
  EXPECT_DOUBLE_EQ(preco(1, 1, "A1", 1).toDouble(), 4);
  EXPECT_TRUE(vb::IsNull(detalheDe("prod_locp", 1, 2, "A1")));
  EXPECT_DOUBLE_EQ(preco(1, 2, "A1", 1).toDouble(), 2);
  EXPECT_EQ(valor("select count(*) from produtos_detalhe where emp_codigo = 2").toInt(), 0);
  // No price typed: the rows are written, no price where there is no table.
  w->tdbVenda->setText("0,00");
  w->GravarTodos();
  semMensagem();
  EXPECT_EQ(detalheDe("prod_locp", 1, 2, "A1").toString(), "C");
  EXPECT_EQ(detalheDe("prod_locp", 2, 1, "A1").toString(), "C");
  EXPECT_DOUBLE_EQ(preco(1, 2, "A1", 1).toDouble(), 0);
  EXPECT_EQ(valor("select count(*) from precos where emp_codigo = 2").toInt(), 0);
}

// A product shown with 20 and 200 suppliers' codes, products to offer and continuous-use
// customers: counted by the delaying proxy (tests/support/rede/IdasEscala.h); on SQLite the same
// work, uncounted.
TEST_P(AcoesProduto, ShowingAProductTakesTheSameRoundTripsWhateverItsGridsHold) {
  detalhe(1, 1, "A1", 10, QDate(2026, 1, 1), 10);
  frmestProdutos* w = abreEm("A1");
  ASSERT_NE(w, nullptr);
  semMensagem();
  int feitos = 0;
  testkit::ConfereEscalaNosMotores(
      "produto mostrado", cnnBanco,
      [&](int n) {
        cnnBanco.BeginTrans();
        for (; feitos < n; ++feitos) {
          const QString parte = QStringLiteral("8%1").arg(feitos, 10, 10, QLatin1Char('0'));
          const QString oferta = QStringLiteral("B%1").arg(feitos, 12, 10, QLatin1Char('0'));
          cnnBanco.Execute("insert into clifor (cf_docto, cf_nome) values (?, ?)",
                           {parte, QStringLiteral("PARTE Nº %1").arg(feitos)});
          produto(oferta, QStringLiteral("OFERTA Nº %1").arg(feitos));
          cnnBanco.Execute("insert into produtos_fornec (prod_codigo, cf_docto, forn_codigo) values ('A1', ?, ?)",
                           {parte, QStringLiteral("F%1").arg(feitos)});
          cnnBanco.Execute("insert into produtos_oferecer (prod_codigo, prod_oferecer) values ('A1', ?)", {oferta});
          cnnBanco.Execute("insert into clientes_continuo (cf_docto, prod_codigo, cont_qtde_dia) values (?, 'A1', 1)",
                           {parte});
        }
        cnnBanco.CommitTrans();
      },
      [&](int n) {
        mostra(w, "A1");
        semMensagem();
        EXPECT_EQ(w->tdbDescricao->text(), "ANALGESICO");
        for (const widgets::ListGrid* g : {w->grdFornec, w->grdOferecer, w->grdUsoContinuo}) EXPECT_EQ(g->RowCount(), n);
      });
}

// The save for every establishment over 20 and 200 more of them (companies 3 to 5, price table 1
// each), every other one with a row and a price of the product already, the others without:
// counted by the delaying proxy (tests/support/rede/IdasEscala.h); on SQLite the same work,
// uncounted.
TEST_P(AcoesProduto, SavingForEveryEstablishmentTakesTheSameRoundTripsWhateverTheirNumber) {
  frmestProdutos* w = abreEm("A1");
  ASSERT_NE(w, nullptr);
  semMensagem();
  // The chosen establishment's row there first, as a product in use has it.
  w->tdbVenda->setText("4,00");
  w->GravarTodos();
  semMensagem();
  const auto estab = [](int k) { return std::pair{3 + k / 90, 1 + k % 90}; };
  int lojas = 0;
  testkit::ConfereEscalaNosMotores(
      "produto gravado em todos os estabelecimentos", cnnBanco,
      [&](int n) {
        cnnBanco.BeginTrans();
        for (const char* t : {"produtos_detalhe", "precos"})
          cnnBanco.Execute(QStringLiteral("delete from %1 where prod_codigo = 'A1' and emp_codigo >= 3").arg(t));
        for (; lojas < n; ++lojas) {
          const auto [emp, est] = estab(lojas);
          if (est == 1) tabela(emp, 1, "BASE");
          estabelecimento(emp, est, QStringLiteral("Filial %1-%2").arg(emp).arg(est));
        }
        for (int k = 0; k < n; k += 2) {
          const auto [emp, est] = estab(k);
          detalhe(emp, est, "A1", 5, QDate(2026, 1, 1), 5);
          cnnBanco.Execute("insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor) "
                           "values (?, ?, 'A1', 1, 1)",
                           {emp, est});
        }
        cnnBanco.CommitTrans();
        w->tdbLocP->setText("b");
        w->tdbVenda->setText("4,00");
      },
      [&](int n) {
        w->GravarTodos();
        semMensagem();
        EXPECT_EQ(valor("select count(*) from produtos_detalhe where prod_codigo = 'A1' and emp_codigo >= 3 "
                        "and prod_locp = 'B'").toInt(),
                  n);
        EXPECT_EQ(valor("select count(*) from precos where prod_codigo = 'A1' and emp_codigo >= 3 and tab_codigo = 1 "
                        "and pre_valor = 4").toInt(),
                  n);
        for (const int k : {0, 1, n - 1}) {
          SCOPED_TRACE(k);
          const auto [emp, est] = estab(k);
          // A row that was there keeps its stock; a new one has none.
          EXPECT_DOUBLE_EQ(detalheDe("prod_estatual", emp, est, "A1").toDouble(), k % 2 ? 0 : 5);
        }
        EXPECT_DOUBLE_EQ(preco(2, 1, "A1", 1).toDouble(), 4);
      });
}

VESK_DB_SUITE(AcoesProduto);

// A description of the column's full 60 characters, loaded or typed, comes back whole from a save.
TEST_P(AcoesProduto, ADescriptionOfSixtyCharactersIsKeptWholeBySaving) {
  const QString carregada = QString::fromUtf8("DIPIRONA SÓDICA 500MG/ML SOLUÇÃO ORAL GOTAS FRASCO 20ML GENE");
  ASSERT_EQ(carregada.size(), 60);
  cnnBanco.Execute("update produtos set prod_descr = ? where prod_codigo = 'A1'", {carregada});
  detalhe(1, 1, "A1", 0, QDate(2026, 1, 1), 0);
  frmestProdutos* w = abreEm("A1");
  ASSERT_NE(w, nullptr);
  semMensagem();
  EXPECT_EQ(w->tdbDescricao->text(), carregada);
  w->tdbVenda->setText("4,00");
  w->GravarTodos();
  semMensagem();
  EXPECT_EQ(valor("select prod_descr from produtos where prod_codigo = 'A1'").toString(), carregada);
  const QString digitada = QString(58, QLatin1Char('B')) + QString::fromUtf8("ÇÃ");
  w->tdbDescricao->clear();
  QTest::keyClicks(w->tdbDescricao, digitada + QStringLiteral("XYZ"));
  EXPECT_EQ(w->tdbDescricao->text(), digitada);
  w->GravarTodos();
  semMensagem();
  EXPECT_EQ(valor("select prod_descr from produtos where prod_codigo = 'A1'").toString(), digitada);
}
