// The consignment window: the customer's open lines, the editing rules of the check boxes and
// the sold quantity, the four buttons, the slip, the hand-back to the sale window, and the
// open consignments report.

#include "sales/consignacao/acrCAbertoCli.h"
#include "sales/consignacao/frmvendevolucaoVendas.h"

#include "common/layout/tests/Fixture.h"
#include "common/shell/Formularios.h"
#include "customers/ZeltoBrumo.h"
#include "platform/vb/Cp1252.h"
#include "platform/widgets/ListGrid.h"
#include "sales/counter/frmvenVendas.h"
#include "sales/dialogos/AlvoConsignacao.h"
#include "tests/support/main/ScriptedModals.h"
#include "sales/posting/tests/Estacoes.h"
#include "tests/support/rede/IdasEscala.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

namespace {

using J = frmvendevolucaoVendas;

const QString kMaria = QStringLiteral("529.982.247-25");
const QString kJose = QStringLiteral("111.444.777-35");
const QString kSemItens = QStringLiteral("390.533.447-05");

// The sale window's side: the customer it starts from and what it got back.
class AlvoTeste : public AlvoConsignacao {
 public:
  QString docto;
  int chamadas = 0;
  QString cliente;
  QList<ItemConsignado> itens;
  QString DoctoConsignacao() const override { return docto; }
  void RecebeConsignados(const QString& c, const QList<ItemConsignado>& i) override {
    ++chamadas;
    cliente = c;
    itens = i;
  }
};

// A sale window as the registered window sees it: the active window, an AlvoConsignacao.
class JanelaVendaTeste : public QWidget, public AlvoTeste {};

class ConsignacaoTest : public layouttest::LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    for (const auto& [cod, descr] : {std::pair{"P1", "DIPIRONA 500MG"}, std::pair{"P2", "ESCOVA MACIA"},
                                      std::pair{"P3", "PROTETOR FPS30"}})
      cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr) values (?, ?)", {cod, descr});
    for (const auto& [docto, cod, nome] : {std::tuple{kMaria, "15", "MARIA APARECIDA"}, std::tuple{kJose, "", "JOSE CARLOS"},
                                           std::tuple{kSemItens, "17", "ANA SEM ITENS"}})
      cnnBanco.Execute("insert into clifor (cf_docto, cf_codigo, cf_nome) values (?, ?, ?)",
                       {docto, *cod ? QVariant(QString::fromLatin1(cod)) : QVariant(), nome});
    cnnBanco.Execute("insert into colaboradores (emp_codigo, col_codigo, col_nome) values (1, 7, 'VENDEDOR SETE')");
    // Maria: 10/A and 10/B open (same number), 11/A open, 12/A closed; Jose: 20/A with one line.
    consignacao(10, "A", kMaria, "A");
    consignacao(10, "B", kMaria, "A");
    consignacao(11, "A", kMaria, "A");
    consignacao(12, "A", kMaria, "F");
    consignacao(20, "A", kJose, "A");
    item(10, "A", 1, "P2", 3, 7.9);
    item(10, "A", 2, "P1", 2, 5.9, -1);  // returned before: not listed
    item(10, "A", 3, "P3", 1, 45.9, 0, -1);  // sold before: not listed
    item(10, "B", 1, "P3", 1, 45.9);
    item(11, "A", 1, "P1", 5, 5.9);
    item(12, "A", 1, "P1", 4, 5.9);
    item(20, "A", 1, "P2", 2, 7.9);
    cnnBanco.Execute("insert into consig_item (emp_codigo, est_codigo, con_numero, con_compl, con_item, prod_codigo, "
                     "con_qtde, con_vlunit) values (1, 2, 10, 'A', 1, 'P1', 9, 1)");  // another establishment
    hoje = ui::clock().today();
  }
  void TearDown() override {
    janela_.reset();
    adoRSAux8.Close();
    strCliConsignado.clear();
    LayoutTest::TearDown();
  }

  void consignacao(int numero, const char* compl_, const QString& docto, const char* status) {
    cnnBanco.Execute("insert into consignacao (emp_codigo, est_codigo, con_numero, con_compl, cf_docto, con_status, "
                     "con_data, col_codigo) values (1, 1, ?, ?, ?, ?, ?, 7)",
                     {numero, compl_, docto, status, QDate(2026, 1, numero)});
  }
  void item(int numero, const char* compl_, int n, const char* prod, int qtde, double unit, int dev = 0, int vend = 0) {
    cnnBanco.Execute("insert into consig_item (emp_codigo, est_codigo, con_numero, con_compl, con_item, prod_codigo, "
                     "con_qtde, con_vlunit, con_itemdev, con_vendido) values (1, 1, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {numero, compl_, n, prod, qtde, unit, dev, vend});
  }

  // The window opened by a sale window on `docto`.
  J* abre(const QString& docto) {
    alvo.docto = docto;
    janela_ = std::make_unique<J>(&alvo);
    janela_->show();
    janela_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(janela_.get()));
    janela_->grdItens->setFocus();
    QApplication::processEvents();
    return janela_.get();
  }

  // A line as stored: con_itemdev, con_vendido, con_vend, con_devolucao.
  struct Linha {
    int dev, vend;
    QVariant qtde;
    QVariant data;
  };
  Linha linha(int numero, const char* compl_, int n) {
    db::Recordset r;
    r.Open("select con_itemdev, con_vendido, con_vend, con_devolucao from consig_item where emp_codigo = 1 and "
           "est_codigo = 1 and con_numero = ? and con_compl = ? and con_item = ?",
           cnnBanco, db::Mode::Static, {numero, compl_, n});
    const QVariant d = r.value(3);
    return {r.value(0).toInt(), r.value(1).toInt(), r.value(2),
            d.isNull() ? QVariant() : QVariant(d.toDateTime().date())};
  }

  // A click on the check box of a grid cell (row from 0, column as in J::Coluna).
  void clicaCaixa(widgets::ListGrid* g, int l, int c) {
    const QModelIndex i = g->model()->index(l, c);
    QStyleOptionViewItem o;
    o.initFrom(g->viewport());
    o.rect = g->visualRect(i);
    o.features |= QStyleOptionViewItem::HasCheckIndicator;
    o.state |= QStyle::State_Enabled;
    const QRect caixa = g->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, g);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, caixa.center());
    QApplication::processEvents();
  }
  QWidget* editor() {
    QWidget* f = QApplication::focusWidget();
    return f && qobject_cast<QLineEdit*>(f) && janela_ && janela_->grdItens->isAncestorOf(f) ? f : nullptr;
  }
  QString celula(J* w, int l, int c) { return w->grdItens->model()->index(l, c).data().toString(); }

  AlvoTeste alvo;
  QDate hoje;
  std::unique_ptr<J> janela_;
};

TEST_P(ConsignacaoTest, TheListHoldsTheOpenLinesOfTheCustomersOpenConsignments) {
  J* w = abre(kMaria);
  auto* g = w->grdItens;
  ASSERT_EQ(g->RowCount(), 3);
  EXPECT_EQ(w->windowTitle(), "Manutenção das Consignações - [Registros Atuais: 3]");
  // By number, then product: 10/A P2, 10/B P3, 11/A P1.
  EXPECT_EQ(celula(w, 0, J::ColCodigo), "P2");
  EXPECT_EQ(celula(w, 0, J::ColDescricao), "ESCOVA MACIA");
  EXPECT_EQ(celula(w, 0, J::ColData), "10/01/2026");
  EXPECT_EQ(celula(w, 1, J::ColCodigo), "P3");
  EXPECT_EQ(g->Celula(2, J::ColComplemento).toString(), "B");
  EXPECT_EQ(celula(w, 2, J::ColNumero), "11");
  EXPECT_TRUE(g->isColumnHidden(J::ColComplemento));
  EXPECT_EQ(g->model()->headerData(J::ColDescricao, Qt::Horizontal).toString(), "Descriçaõ Produtos");
  EXPECT_EQ(g->model()->index(0, J::ColDevolvido).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
  for (QPushButton* b : {w->cmdAtualDev, w->cmdDevolver, w->cmdAtualVen, w->cmdVender}) EXPECT_TRUE(b->isEnabled());

  // One line: the buttons stay disabled; none: an empty grid, a count of 0.
  w->ucsCliFor->setDocto(kJose);
  EXPECT_EQ(g->RowCount(), 1);
  for (QPushButton* b : {w->cmdAtualDev, w->cmdDevolver, w->cmdAtualVen, w->cmdVender}) EXPECT_FALSE(b->isEnabled());
  w->ucsCliFor->setDocto(kSemItens);
  EXPECT_EQ(g->RowCount(), 0);
  EXPECT_EQ(w->windowTitle(), "Manutenção das Consignações - [Registros Atuais: 0]");
  EXPECT_FALSE(w->cmdVender->isEnabled());
  EXPECT_TRUE(msgs().shown.isEmpty());
}

TEST_P(ConsignacaoTest, TheCheckBoxesFollowTheEditingRulesAndAreStoredAtOnce) {
  J* w = abre(kMaria);
  auto* g = w->grdItens;
  // Returned: not sold, today, nothing sold.
  clicaCaixa(g, 0, J::ColDevolvido);
  Linha l = linha(10, "A", 1);
  EXPECT_EQ(l.dev, -1);
  EXPECT_EQ(l.vend, 0);
  EXPECT_EQ(l.qtde.toDouble(), 0);
  EXPECT_EQ(l.data.toDate(), hoje);
  // The sold quantity cannot be typed while the line is returned; the locked columns never.
  g->QAbstractItemView::edit(g->model()->index(0, J::ColQtdeVend));
  EXPECT_EQ(editor(), nullptr);
  g->QAbstractItemView::edit(g->model()->index(0, J::ColQtde));
  EXPECT_EQ(editor(), nullptr);

  // Sold: the returned mark goes, the whole quantity is sold.
  clicaCaixa(g, 0, J::ColVendido);
  l = linha(10, "A", 1);
  EXPECT_EQ(l.dev, 0);
  EXPECT_EQ(l.vend, -1);
  EXPECT_EQ(l.qtde.toDouble(), 3);
  EXPECT_EQ(l.data.toDate(), hoje);
  EXPECT_EQ(g->model()->index(0, J::ColDevolvido).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);

  // A part of it typed; a quantity beyond the consigned one or no number is refused.
  g->setCurrentIndex(g->model()->index(0, J::ColQtdeVend));
  for (const char* texto : {"2,5", "4", "x"}) {
    if (QByteArray(texto) != "2,5") msgs().answer(1);
    g->QAbstractItemView::edit(g->currentIndex());
    ASSERT_NE(editor(), nullptr) << texto;
    static_cast<QLineEdit*>(editor())->setText(QString::fromLatin1(texto));
    QTest::keyClick(editor(), Qt::Key_Return);
    QApplication::processEvents();
  }
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_EQ(msgs().shown[0].title, "Consignação");
  EXPECT_EQ(linha(10, "A", 1).qtde.toDouble(), 2.5);

  // Taken off: the date and the quantity are emptied.
  clicaCaixa(g, 0, J::ColVendido);
  l = linha(10, "A", 1);
  EXPECT_EQ(l.vend, 0);
  EXPECT_TRUE(l.qtde.isNull());
  EXPECT_TRUE(l.data.isNull());
}

TEST_P(ConsignacaoTest, TheButtonsMarkTheCurrentConsignmentOrAllAndLeaveTheOtherMarkAlone) {
  struct Caso {
    const char* nome;
    QPushButton* J::*botao;
    int linhaAtual;        // grid row (from 1) made current first
    bool vendeTerceira;    // the third line (11/A) ticked sold in the grid first
    bool parcialPrimeira;  // the first line ticked sold with 1 typed
    // expected (dev, vend, sold quantity; -1 for Null) of 10/A/1, 10/B/1, 11/A/1
    int esperado[3][3];
  };
  const Caso casos[] = {
      {"Atual devolver: both complements of number 10", &J::cmdAtualDev, 1, false, false,
       {{-1, 0, -1}, {-1, 0, -1}, {0, 0, -1}}},
      {"Tudo devolver leaves the sold line alone", &J::cmdDevolver, 1, true, false, {{-1, 0, -1}, {-1, 0, -1}, {0, -1, 5}}},
      {"Atual vender: number 11 only", &J::cmdAtualVen, 3, false, false, {{0, 0, -1}, {0, 0, -1}, {0, -1, 5}}},
      {"Tudo vender: the typed part goes back to the whole", &J::cmdVender, 1, false, true,
       {{0, -1, 3}, {0, -1, 1}, {0, -1, 5}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    cnnBanco.Execute("update consig_item set con_itemdev = 0, con_vendido = 0, con_vend = null, con_devolucao = null "
                     "where con_item = 1");
    J* w = abre(kMaria);
    auto* g = w->grdItens;
    if (c.vendeTerceira) clicaCaixa(g, 2, J::ColVendido);
    if (c.parcialPrimeira) {
      clicaCaixa(g, 0, J::ColVendido);
      g->DefineCelula(1, J::ColQtdeVend, 1);
      ASSERT_TRUE(g->GravaLinha());
      ASSERT_EQ(linha(10, "A", 1).qtde.toDouble(), 1);
    }
    g->MoveToBookmark(c.linhaAtual);
    (w->*c.botao)->click();
    ASSERT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
    const std::pair<int, const char*> chaves[] = {{10, "A"}, {10, "B"}, {11, "A"}};
    for (int i = 0; i < 3; ++i) {
      const Linha l = linha(chaves[i].first, chaves[i].second, 1);
      EXPECT_EQ(l.dev, c.esperado[i][0]) << i;
      EXPECT_EQ(l.vend, c.esperado[i][1]) << i;
      if (c.esperado[i][2] < 0) EXPECT_TRUE(l.qtde.isNull() || l.qtde.toDouble() == 0) << i;
      else EXPECT_EQ(l.qtde.toDouble(), c.esperado[i][2]) << i;
      if (c.esperado[i][0] || c.esperado[i][1]) { EXPECT_EQ(l.data.toDate(), hoje) << i; }
    }
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->RowCount(), 3) << "settled lines leave the list at the next load only";
    janela_.reset();
  }
  // The lines marked before any button stay out of it.
  EXPECT_EQ(linha(10, "A", 2).dev, -1);
  EXPECT_EQ(linha(10, "A", 3).vend, -1);
  EXPECT_EQ(linha(12, "A", 1).vend, 0);
}

TEST_P(ConsignacaoTest, AButtonThatCannotWriteARowWritesNoneAndSaysWhy) {
  J* w = abre(kMaria);
  cnnBanco.Execute("delete from consig_item where con_numero = 11");  // gone underneath
  msgs().answer(1);
  w->cmdVender->click();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith("Não foi possível Vender os itens.\n")) << msgs().shown[0].text.toStdString();
  EXPECT_EQ(msgs().shown[0].title, "Consignação");
  EXPECT_EQ(linha(10, "A", 1).vend, 0);
  EXPECT_EQ(linha(10, "B", 1).vend, 0);
  EXPECT_EQ(w->grdItens->RowCount(), 2) << "the list read again";
  EXPECT_TRUE(logErros().contains("frmvendevolucaoVendas.Vendido (item)"));
}

TEST_P(ConsignacaoTest, TheButtonsTakeAsManyRoundTripsForManyLinesAsForFew) {
  struct Caso {
    const char* nome;
    QPushButton* J::*botao;
    const char* marcadas;  // the new lines as the button leaves them
  };
  const Caso casos[] = {
      {"consignados devolvidos", &J::cmdDevolver, "con_itemdev = -1 and coalesce(con_vendido, 0) = 0 and con_vend is null"},
      {"consignados vendidos", &J::cmdVender, "con_vendido = -1 and coalesce(con_itemdev, 0) = 0 and con_vend = con_qtde"},
  };
  auto conta = [&](const QString& onde) {
    db::Recordset r;
    r.Open("select count(*) from consig_item where con_numero >= 100 and " + onde, cnnBanco, db::Mode::Static);
    return r.value(0).toInt();
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Jose's one line and n more, ten to a consignment, each consignment in two complements.
    testkit::ConfereEscalaNosMotores(
        c.nome, cnnBanco,
        [&](int n) {
          janela_.reset();
          cnnBanco.Execute("delete from consig_item where con_numero >= 100");
          cnnBanco.Execute("delete from consignacao where con_numero >= 100");
          cnnBanco.Execute("update consig_item set con_itemdev = 0, con_vendido = 0, con_vend = null, con_devolucao = null "
                           "where con_numero = 20");
          for (int i = 0; i < n; ++i) {
            const int numero = 100 + i / 10;
            const char* compl_ = i % 2 ? "B" : "A";
            if (i % 10 < 2) consignacao(numero, compl_, kJose, "A");
            item(numero, compl_, i % 10 + 1, i % 3 == 0 ? "P1" : i % 3 == 1 ? "P2" : "P3", 1 + i % 4, 5.9 + i % 7);
          }
          J* w = abre(kJose);
          ASSERT_EQ(w->grdItens->RowCount(), n + 1);
        },
        [&](int n) {
          (janela_.get()->*c.botao)->click();
          ASSERT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
          EXPECT_EQ(conta(c.marcadas), n);
          EXPECT_EQ(conta("con_devolucao is not null"), n);
          EXPECT_EQ(linha(20, "A", 1).dev + linha(20, "A", 1).vend, -1);
          EXPECT_EQ(janela_->grdItens->RowCount(), n + 1);
        });
  }
}

TEST_P(ConsignacaoTest, ADoubleClickPrintsTheSlipOfTheCurrentConsignment) {
  QStringList p;
  for (int i = 1; i <= 38; ++i) p << QStringLiteral("p%1").arg(i);
  layout(ImpPedOrc::Documento::Consignacao,
         "Sub ImpconMat(" + p.join(", ") + ")\n  p1 = \"CONSIG \" & p9 & \"-\" & p4 & \" \" & p8\nEnd Sub\n");
  cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (2, '15', ?, ?)",
                   {strEstacao, QString::fromLatin1(layouttest::kImpressora)});
  J* w = abre(kMaria);
  auto* g = w->grdItens;
  g->MoveToBookmark(2);
  msgs().answer(7);  // no: nothing printed
  QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(1, J::ColCodigo)).center());
  EXPECT_FALSE(impressoraUsada());
  msgs().answer(6);
  w->grdItens_DblClick();
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_EQ(msgs().shown[1].text, "Imprime o Comprovante da Consignação?");
  EXPECT_EQ(msgs().shown[1].title, "Venda");
  EXPECT_TRUE(vb::fromCp1252(impresso()).contains("CONSIG 000010-B PROTETOR FPS30")) << impresso().toStdString();

  // No current row: told.
  w->ucsCliFor->setDocto(kSemItens);
  msgs().answer(6);
  msgs().answer(1);
  w->grdItens_DblClick();
  ASSERT_EQ(msgs().shown.size(), 4);
  EXPECT_EQ(msgs().shown[3].text, "Você de ve selecionar um arquivo Antes de Imprimir");
  EXPECT_EQ(msgs().shown[3].title, "imprimi consignação ");
}

TEST_P(ConsignacaoTest, ClosingHandsTheCustomerAndTheMarkedListBack) {
  J* w = abre(kMaria);
  clicaCaixa(w->grdItens, 1, J::ColVendido);
  clicaCaixa(w->grdItens, 2, J::ColDevolvido);
  w->cmdFinaliza->click();
  EXPECT_EQ(alvo.chamadas, 1);
  EXPECT_EQ(alvo.cliente, kMaria);
  EXPECT_EQ(strCliConsignado, kMaria);
  ASSERT_EQ(alvo.itens.size(), 3);
  EXPECT_FALSE(alvo.itens[0].con_vendido);
  EXPECT_TRUE(alvo.itens[1].con_vendido);
  EXPECT_EQ(alvo.itens[1].prod_codigo, "P3");
  EXPECT_EQ(alvo.itens[1].prod_descr, "PROTETOR FPS30");
  EXPECT_EQ(alvo.itens[1].con_vend, vb::Currency(1));
  EXPECT_EQ(alvo.itens[1].con_vlunit, vb::Currency::parse("45,9"));
  EXPECT_EQ(alvo.itens[1].cf_docto, kMaria);
  EXPECT_EQ(alvo.itens[1].col_codigo, "7");
  EXPECT_FALSE(alvo.itens[2].con_vendido);
  EXPECT_TRUE(adoRSAux8.isOpen()) << "the list stays for the sale window";
  EXPECT_EQ(objFormAtivo, nullptr);
  janela_.reset();
  EXPECT_EQ(alvo.chamadas, 1) << "handed back once";

  // Without a customer: nothing to take.
  J* v = abre(QString());
  v->close();
  EXPECT_EQ(alvo.chamadas, 2);
  EXPECT_TRUE(alvo.cliente.isEmpty());
  EXPECT_TRUE(alvo.itens.isEmpty());
  EXPECT_TRUE(strCliConsignado.isEmpty());
}

TEST_P(ConsignacaoTest, ASaleWindowOpensItByNameAndGetsTheSoldItems) {
  Formularios::LimpaRegistro();
  Consignacao::RegistraFormularios();
  JanelaVendaTeste venda;
  venda.docto = kMaria;
  objFormAtivo = &venda;
  testkit::modals().script("frmvendevolucaoVendas", [](QWidget& w) {
    w.findChild<QPushButton*>("cmdVender")->click();
    w.findChild<QPushButton*>("cmdFinaliza")->click();
  });
  Formularios::MostraModal(Formularios::Cria("frmvendevolucaoVendas"));
  EXPECT_EQ(testkit::modals().pending(), 0);
  EXPECT_EQ(venda.chamadas, 1);
  EXPECT_EQ(venda.cliente, kMaria);
  ASSERT_EQ(venda.itens.size(), 3);
  for (const ItemConsignado& i : venda.itens) EXPECT_TRUE(i.con_vendido);
  EXPECT_EQ(venda.itens[2].con_vend, vb::Currency(5));
  QApplication::processEvents();  // the closed window goes
  frmvenVendas::janelasCarga().consignacao = {};
  Formularios::LimpaRegistro();
}

TEST_P(ConsignacaoTest, TheReportGroupsByCustomerAndTotalsTheQuantities) {
  cnnBanco.Execute("update estabelecimentos set est_razao = 'FARMACIA CENTRO LTDA' where est_codigo = 1");
  db::Recordset rs;
  // By product: Maria P1 11/A and P2 10/A, Jose P2 20/A, Maria P3 10/B: Maria gets a second group.
  rs.Open("select c.cf_docto, f.cf_codigo, f.cf_nome, c.con_data, i.con_numero, i.con_compl, i.prod_codigo, "
          "p.prod_descr, i.con_qtde from consig_item i inner join consignacao c on c.emp_codigo = i.emp_codigo and "
          "c.est_codigo = i.est_codigo and c.con_numero = i.con_numero and c.con_compl = i.con_compl inner join clifor f "
          "on f.cf_docto = c.cf_docto inner join produtos p on p.prod_codigo = i.prod_codigo where i.est_codigo = 1 and "
          "c.con_status = 'A' and (i.con_itemdev = 0 or i.con_itemdev is null) and (i.con_vendido = 0 or "
          "i.con_vendido is null) order by i.prod_codigo, i.con_numero",
          cnnBanco, db::Mode::Static);
  acrCAbertoCli r(rs);
  r.run();
  ASSERT_GE(r.document().pageCount(), 1);
  const QString t = r.document().pageText(0);
  EXPECT_TRUE(t.contains("Consignações por clientes")) << t.toStdString();
  EXPECT_TRUE(t.contains("FARMACIA CENTRO LTDA"));
  EXPECT_TRUE(t.contains("15 - MARIA APARECIDA"));
  EXPECT_TRUE(t.contains("10/B"));
  EXPECT_TRUE(t.contains("acrConsAberto.rdf"));
  EXPECT_FALSE(t.contains(" - JOSE CARLOS")) << "no code: the name alone";
  const QStringList linhas = t.split('\n');
  QStringList totais;
  for (const QString& l : linhas)
    if (l.contains("Quantidade de Itens...:")) totais << l.simplified();
  EXPECT_EQ(totais, QStringList({"Quantidade de Itens...: 8,000", "Quantidade de Itens...: 2,000", "Quantidade de Itens...: 1,000"}))
      << t.toStdString();
  EXPECT_EQ(r.document().toc.size(), 3);

  db::Recordset vazio;
  vazio.Open("select * from consig_item where 1 = 0", cnnBanco, db::Mode::Static);
  acrCAbertoCli nada(vazio);
  nada.run();
  EXPECT_FALSE(nada.document().pageText(0).contains("Quantidade de Itens"));
}

// Three stations open the same customer's list at once, then mark it: one sells everything,
// one returns everything, one sells consignment by consignment. An item another station
// marked otherwise since the list was read refuses the press (rolled back whole); no item ends
// both sold and returned, and none is left without a mark.
TEST_P(ConsignacaoTest, TresEstacoesMarcandoOsMesmosItensNaoOsDeixamVendidosEDevolvidos) {
  if (cnnBanco.engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "several writing stations need PostgreSQL";
  for (int n = 30; n < 40; ++n) {
    consignacao(n, "A", kMaria, "A");
    for (int i = 1; i <= 3; ++i) item(n, "A", i, i == 1 ? "P1" : i == 2 ? "P2" : "P3", i, 5.9);
  }
  auto contagem = [&](const char* onde) {
    db::Recordset r;
    r.Open(QStringLiteral("select count(*) from consig_item where con_numero >= 30 and ") + QString::fromLatin1(onde),
           cnnBanco, db::Mode::Static);
    return r.value(0).toInt();
  };
  const QString pasta = root->file(QStringLiteral("estacoes-consignacao"));
  ASSERT_TRUE(QDir().mkpath(pasta));
  std::vector<std::unique_ptr<QProcess>> filhos;
  for (int i = 1; i <= 3; ++i) {
    QProcessEnvironment env = postingtest::AmbienteEstacao();
    env.insert("VESK_ESTACAO_CONEXAO", fresh->connectionText());
    env.insert("VESK_ESTACAO_COMPL", QStringLiteral("E%1").arg(i));
    env.insert("VESK_ESTACAO_SAIDA", pasta);
    filhos.push_back(postingtest::NovaEstacao(env, pasta + QStringLiteral("/estacao%1.log").arg(i)));
    postingtest::IniciaEstacao(*filhos.back(), "ConsignacaoEstacao.DISABLED_MarcaOsItensDaCliente");
  }
  for (size_t i = 0; i < filhos.size(); ++i) {
    const bool bem = postingtest::TerminaEstacao(*filhos[i], 120000);
    QFile registro(pasta + QStringLiteral("/estacao%1.log").arg(i + 1));
    registro.open(QIODevice::ReadOnly);
    EXPECT_TRUE(bem) << "station " << i + 1 << ":\n" << registro.readAll().toStdString();
  }
  EXPECT_EQ(contagem("con_itemdev = -1 and con_vendido = -1"), 0);
  EXPECT_EQ(contagem("coalesce(con_itemdev, 0) = 0 and coalesce(con_vendido, 0) = 0"), 0);
  EXPECT_EQ(contagem("con_vendido = -1 and con_vend <> con_qtde"), 0);
}

VESK_DB_SUITE(ConsignacaoTest);

// One station of the race: reads Maria's list, waits until the three have read theirs, then
// presses its buttons (E1 sells everything, E2 returns everything, E3 sells each consignment
// in turn); a refused press is rolled back and the list read again, as the window does.
TEST(ConsignacaoEstacao, DISABLED_MarcaOsItensDaCliente) {
  const QString conexao = qEnvironmentVariable("VESK_ESTACAO_CONEXAO");
  const QString estacao = qEnvironmentVariable("VESK_ESTACAO_COMPL");
  const QString pasta = qEnvironmentVariable("VESK_ESTACAO_SAIDA");
  ASSERT_FALSE(conexao.isEmpty());
  const auto raiz = postingtest::AbreEstacao(conexao, estacao, QStringLiteral("caixa") + estacao);
  db::Recordset lista;
  lista.Open(J::SqlDaLista(), cnnBanco, db::Mode::Dynamic, {1, 1, kMaria});
  QList<qint64> numeros;
  for (lista.MoveFirst(); !lista.Eof(); lista.MoveNext())
    if (!numeros.contains(lista.value("con_numero").toLongLong())) numeros << lista.value("con_numero").toLongLong();
  ASSERT_FALSE(numeros.isEmpty());
  {
    QFile pronta(pasta + QStringLiteral("/pronta-") + estacao);
    ASSERT_TRUE(pronta.open(QIODevice::WriteOnly));
  }
  QElapsedTimer espera;
  espera.start();
  while (QDir(pasta).entryList({QStringLiteral("pronta-*")}, QDir::Files).size() < 3) {
    ASSERT_LT(espera.elapsed(), 60000) << "the other stations never read their lists";
    QThread::msleep(5);
  }
  const QDate hoje = ui::clock().today();
  auto aperta = [&](J::Marca marca, const QVariant& numero) {
    cnnBanco.BeginTrans();
    try {
      J::MarcaLinhas(cnnBanco, lista, marca, numero, hoje);
      cnnBanco.CommitTrans();
    } catch (const vb::Error&) {
      if (lista.EditMode() != db::adEditNone) lista.CancelUpdate();
      cnnBanco.RollbackTrans();
      lista.Requery();
    }
  };
  if (estacao == QLatin1String("E1")) aperta(J::Marca::Vendido, QVariant());
  if (estacao == QLatin1String("E2")) aperta(J::Marca::Devolvido, QVariant());
  if (estacao == QLatin1String("E3"))
    for (qint64 n : numeros) aperta(J::Marca::Vendido, n);
  lista.Close();
  cnnBanco.Close();
  Sessao::Reinicia();
}

}  // namespace
