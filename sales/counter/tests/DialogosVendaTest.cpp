// The sale's small lookups and dialogs: service orders and quotes, the order lookup, the item
// description, the message and remark windows, and the agreement file's checks, each handing
// back to a stand-in of the window that opens it.

#include "sales/posting/RegrasVenda.h"
#include "sales/counter/frmVenContinuo.h"
#include "sales/counter/frmVenProdutosOferecer.h"
#include "sales/counter/frmvenConfirmaObs.h"
#include "sales/counter/frmvenGeraConv.h"
#include "sales/counter/frmvenMensagem.h"
#include "sales/counter/frmvenOSCon.h"
#include "sales/counter/frmvenOrcOSItem.h"
#include "sales/counter/frmvenPedMat.h"
#include "sales/counter/tests/VendaTelaFixture.h"
#include "sales/tests/GradeNaTela.h"
#include "sales/tests/TelaVendaBase.h"

#include "common/relatorio/xaLista.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Format.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"
#include "platform/widgets/Dimensiona.h"
#include "platform/widgets/ListGrid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vendastelatest {

class DialogosVenda : public VendaTela {
 protected:
  // A stand-in of the opening window with the named text fields; it becomes objFormAtivo.
  QWidget* chamador(std::initializer_list<const char*> campos) {
    auto* w = new QWidget;
    janelas.emplace_back(w);
    for (const char* c : campos) {
      auto* e = new QLineEdit(w);
      e->setObjectName(QString::fromLatin1(c));
    }
    objFormAtivo = w;
    return w;
  }
  QString texto(QWidget* w, const char* campo) { return w->findChild<QLineEdit*>(QString::fromLatin1(campo))->text(); }
  QString status() { return ui::screen().panelText(5); }
  std::vector<std::unique_ptr<QWidget>> janelas;
  void TearDown() override {
    objFormAtivo = nullptr;
    janelas.clear();
    VendaTela::TearDown();
  }
};

TEST_P(DialogosVenda, ServiceOrdersListTheOpenOnesAndHandBackTheChosen) {
  auto* w = chamador({"tdbNumOS", "tdbComplOS"});
  {
    frmvenOSCon d;
    EXPECT_EQ(status(), "Não há OS em aberto!");
    EXPECT_EQ(d.grdConsulta->RowCount(), 0);
    d.grdConsulta_DblClick();
    EXPECT_TRUE(texto(w, "tdbNumOS").isEmpty());
  }
  exec("insert into clifor (cf_docto, cf_nome) values ('111.444.777-35', 'JOAO')");
  exec("insert into ordservico (emp_codigo, est_codigo, os_numero, os_compl, cf_docto, os_cliente, os_status, os_total) "
       "values (1, 1, 7, 'A', '999.999.999-99', 'BALCAO SEM CADASTRO', 'A', 10)");
  exec("insert into ordservico (emp_codigo, est_codigo, os_numero, os_compl, cf_docto, os_cliente, os_status) "
       "values (1, 1, 5, 'B', '111.444.777-35', 'OUTRO', 'A')");
  exec("insert into ordservico (emp_codigo, est_codigo, os_numero, os_compl, cf_docto, os_status) "
       "values (1, 1, 6, 'A', '111.444.777-35', 'F')");
  exec("insert into ordservico (emp_codigo, est_codigo, os_numero, os_compl, os_status) values (1, 2, 8, 'A', 'A')");
  frmvenOSCon d;
  EXPECT_EQ(d.windowTitle(), "Ordem de Serviço");
  EXPECT_EQ(status(), "Aguarde, montando janela...");
  ASSERT_EQ(d.grdConsulta->RowCount(), 2);
  auto* m = d.grdConsulta->model();
  EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "N° da OS");
  EXPECT_EQ(m->data(m->index(0, 5)).toString(), "JOAO");
  EXPECT_EQ(m->data(m->index(1, 5)).toString(), "BALCAO SEM CADASTRO");
  d.grdConsulta->MoveLast();
  d.grdConsulta_DblClick();
  EXPECT_EQ(texto(w, "tdbNumOS"), "7");
  EXPECT_EQ(texto(w, "tdbComplOS"), "A");
  EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_P(DialogosVenda, QuotesAndACallersOwnRecordset) {
  auto* w = chamador({"tdbNumOrc", "tdbComplOrc"});
  exec("insert into orcservico (emp_codigo, est_codigo, orc_numero, orc_compl, orc_status, orc_cliente, cf_docto) "
       "values (1, 1, 3, 'C', 'A', 'ANA', '999.999.999-99')");
  frmvenOrcOSCon d;
  EXPECT_EQ(d.windowTitle(), "Orçamentos de Serviço");
  EXPECT_EQ(d.grdConsulta->TextoNavegador(), "Orçamentos : 1 de 1");
  ASSERT_EQ(d.grdConsulta->RowCount(), 1);
  d.grdConsulta_DblClick();
  EXPECT_EQ(texto(w, "tdbNumOrc"), "3");
  EXPECT_EQ(texto(w, "tdbComplOrc"), "C");
  // PreencheGrid: the caller's rows, its title, its current row kept.
  exec("insert into orcservico (emp_codigo, est_codigo, orc_numero, orc_compl, orc_status) values (1, 1, 4, 'D', 'X')");
  db::Recordset rs;
  rs.Open("select * from orcservico order by orc_numero", cnnBanco, db::Mode::Static);
  rs.MoveLast();
  frmvenOrcOSCon outra;
  outra.PreencheGrid(rs, "Todos");
  EXPECT_EQ(outra.grdConsulta->RowCount(), 2);
  EXPECT_EQ(outra.grdConsulta->TextoNavegador(), "Todos: 2 de 2");
  outra.grdConsulta_DblClick();
  EXPECT_EQ(texto(w, "tdbNumOrc"), "4");
}

TEST_P(DialogosVenda, OrderLookupByInvoiceAuxiliaryOrBoth) {
  auto* w = chamador({"tdbPedido", "tdbCompl"});
  exec("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, ped_nf, ped_auxiliar) values (1, 1, 10, 'A', 500, 1)");
  exec("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, ped_nf, ped_auxiliar) values (2, 1, 11, 'B', 500, 2)");
  struct Caso {
    const char *nota, *auxiliar;
    const char* mensagem;
    const char *numero, *compl_;
  } const casos[] = {
      {"0", "0", "você deve escolher umas das formas de consulta!", "", ""},
      {"500", "2", nullptr, "11", "B"},
      {"0", "1", nullptr, "10", "A"},
      {"501", "0", "Não há nenhum registro para esta condição!", "10", "A"},
  };
  for (const auto& c : casos) {
    frmvenPedMat d;
    d.tdbnotaFiscal->setDinheiro(C(c.nota));
    d.tdbPedAuxiliar->setDinheiro(C(c.auxiliar));
    msgs().reset();
    if (c.mensagem) msgs().answer(1);
    d.cmdPesq_Click();
    if (c.mensagem) {
      ASSERT_EQ(msgs().shown.size(), 1);
      EXPECT_EQ(msgs().shown[0].text, QString::fromUtf8(c.mensagem));
      EXPECT_EQ(msgs().shown[0].title, "Pedidos manutenção");
      EXPECT_EQ(msgs().shown[0].style, 64);
    }
    EXPECT_EQ(texto(w, "tdbPedido"), c.numero);
    EXPECT_EQ(texto(w, "tdbCompl"), c.compl_);
    EXPECT_EQ(d.result(), QDialog::Accepted);
  }
}

TEST_P(DialogosVenda, ItemDescriptionRemarkAndMessageWindows) {
  // The item description into column 7 of the current row of the caller's grid.
  auto* w = chamador({});
  xarray::XArray itens(1, 2, 0, 8);
  auto* grade = new widgets::ArrayGrid(w);
  grade->setObjectName("grdItens");
  grade->Vincula(&itens);
  grade->setLinha(2);
  frmvenOrcOSItem item;
  item.tdbDescItem->setPlainText("TROCA DE VISOR");
  item.cmdOK->click();
  EXPECT_EQ(itens(2, 7).toString(), "TROCA DE VISOR");
  EXPECT_FALSE(itens(1, 7).isValid() && !itens(1, 7).toString().isEmpty());
  // The remark into column 13 of the current row of the caller's order list.
  exec("create table obs_teste (c0 integer primary key, c1 integer, c2 integer, c3 integer, c4 integer, c5 integer, "
       "c6 integer, c7 integer, c8 integer, c9 integer, c10 integer, c11 integer, c12 integer, c13 varchar(100))");
  exec("insert into obs_teste (c0) values (1)");
  exec("insert into obs_teste (c0) values (2)");
  db::Recordset rs;
  rs.Open("select * from obs_teste order by c0", cnnBanco, db::Mode::Dynamic);
  auto* pedidos = new widgets::ListGrid(w);
  pedidos->setObjectName("grdPedidos");
  pedidos->Vincula(&rs);
  pedidos->MoveLast();
  {
    frmvenConfirmaObs obs;
    EXPECT_EQ(obs.windowTitle(), "Observação do Pedido");
    obs.tdbDescItem->setPlainText("ENTREGAR A TARDE");
    obs.reject();  // any other way out writes nothing
  }
  EXPECT_TRUE(rs.value(13).toString().isEmpty());
  frmvenConfirmaObs obs;
  obs.tdbDescItem->setPlainText("ENTREGAR A TARDE");
  obs.cmdOK->click();
  rs.setAbsolutePosition(2);
  EXPECT_EQ(rs.value(13).toString(), "ENTREGAR A TARDE");
  rs.setAbsolutePosition(1);
  EXPECT_TRUE(rs.value(13).toString().isEmpty());
  frmvenMensagem m;
  EXPECT_EQ(m.windowTitle(), "Sistema Controle de Caixa");
  m.Command1->click();
  EXPECT_EQ(m.result(), QDialog::Accepted);
  rs.Close();
  EXPECT_TRUE(msgs().shown.isEmpty());
}

TEST_P(DialogosVenda, AgreementFileChecksAndSelectsTheBilledCustomersOrders) {
  frmvenGeraConv g;
  EXPECT_FALSE(g.cmbConvenio->isEnabled());
  msgs().answer(1);
  EXPECT_FALSE(g.cmdGera_Click());
  EXPECT_EQ(msgs().shown.last().text, "Selecione o convênio a ser utilizado!");
  EXPECT_EQ(msgs().shown.last().title, "Geração de Arquivo para Convênio");
  exec("insert into convenios (emp_codigo, conv_docto, conv_nome) values (1, '11.111.111/0001-11', 'SINDICATO')");
  exec("insert into clifor_fat (cf_docto, emp_codigo, est_codigo, conv_docto) values ('111.444.777-35', 1, 1, '11.111.111/0001-11')");
  exec("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto) values (1, 1, 1, 'A', '111.444.777-35')");
  exec("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto) values (1, 1, 2, 'A', '222')");
  g.cmbConvenio->addItem("SINDICATO");
  g.cmbConvenio->setCurrentIndex(0);
  struct Caso {
    QVariant ini, fim;
    const char* mensagem;
  } const casos[] = {
      {QVariant(), QDate(2026, 3, 1), "Informe a data inicial para envio!"},
      {QDate(2026, 3, 1), QVariant(), "Informe a data final para envio!"},
      {QDate(2026, 3, 2), QDate(2026, 3, 1), "A data final deve ser posterior à data inicial!"},
  };
  for (const auto& c : casos) {
    g.tdbDataIni->setData(c.ini);
    g.tdbDataFim->setData(c.fim);
    msgs().answer(1);
    EXPECT_FALSE(g.cmdGera_Click());
    EXPECT_EQ(msgs().shown.last().text, QString::fromUtf8(c.mensagem));
  }
  g.tdbDataIni->setData(QDate(2026, 3, 1));
  g.tdbDataFim->setData(QDate(2026, 3, 1));
  EXPECT_TRUE(g.cmdGera_Click());
  EXPECT_EQ(g.adoPedidos.RecordCount(), 1);
  EXPECT_EQ(g.adoPedidos.value("ped_numero").toInt(), 1);
  EXPECT_EQ(msgs().shown.size(), 4);
}

VESK_DB_SUITE(DialogosVenda);

}  // namespace vendastelatest

namespace vendastelatest {

// What the slip sale does before it shows the continuous-use list, and after.
class UsoContinuo : public VendaTela {
 protected:
  void SetUp() override {
    VendaTela::SetUp();
    if (IsSkipped() || HasFailure()) return;
    exec("update produtos set prod_qtde_emb = 20 where prod_codigo = 'P1'");
    produto("P2", "SEM EMBALAGEM", "P", "cx", 0, "0", "0", 0);
    exec("update produtos set prod_qtde_emb = null where prod_codigo = 'P2'");
    continuo("P1", "1", QDate(2026, 3, 10), QDate());
    continuo("P2", "2", QDate(2026, 1, 5), QDate(2026, 2, 4));
  }
  void continuo(const char* prod, const char* qtde, QDate compra, QDate proxima) {
    cnnBanco.Execute("insert into clientes_continuo (cf_docto, prod_codigo, cont_qtde_dia, cont_qtde_compra, cont_dt_compra, "
                     "cont_dt_proxima) values ('111.444.777-35', ?, 0, ?, ?, ?)",
                     {prod, C(qtde).toDouble(), compra, proxima.isValid() ? QVariant(proxima) : QVariant()});
  }
  // The slip sale's filling of xaLista, texts only.
  void preenche() {
    xaLista.ReDim(1, 0, 0, 5);
    db::Recordset rs;
    rs.Open("select c.*, p.prod_descr from clientes_continuo c, produtos p where c.prod_codigo = p.prod_codigo "
            "and c.cf_docto = ? order by c.cont_dt_compra",
            cnnBanco, db::Mode::Static, {"111.444.777-35"});
    auto data = [](const QVariant& v) { return v.isNull() ? QString() : v.toDateTime().date().toString("dd/MM/yyyy"); };
    for (; !rs.Eof(); rs.MoveNext()) {
      const int l = xaLista.AppendRow();
      xaLista(l, 0) = FuncoesDiv::NuloTexto(rs.value("prod_codigo"));
      xaLista(l, 1) = FuncoesDiv::NuloTexto(rs.value("prod_descr"));
      xaLista(l, 2) = vb::Format(rs.value("cont_qtde_dia"), "0.##");
      xaLista(l, 3) = vb::Format(rs.value("cont_qtde_compra"), "0.##");
      xaLista(l, 4) = data(rs.value("cont_dt_compra"));
      xaLista(l, 5) = data(rs.value("cont_dt_proxima"));
    }
  }
  QVariant guardado(const char* prod, const char* coluna) {
    db::Recordset rs;
    rs.Open(QString("select %1 from clientes_continuo where prod_codigo = ?").arg(coluna), cnnBanco, db::Mode::Static, {prod});
    return rs.value(0);
  }
};

TEST_P(UsoContinuo, TypedConsumptionGivesTheNextPurchaseAndGravarStoresEveryRow) {
  preenche();
  ASSERT_EQ(xaLista.Count(1), 2);
  frmVenContinuo d;
  d.lblDocto->setText("111.444.777-35");
  auto* m = d.grdUsoContinuo->model();
  EXPECT_EQ(m->data(m->index(1, 0)).toString(), "P1");  // by the last purchase
  EXPECT_EQ(m->data(m->index(1, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));  // bought today
  EXPECT_FALSE(m->data(m->index(0, 0), Qt::ForegroundRole).isValid());
  EXPECT_FALSE(m->flags(m->index(0, 3)) & Qt::ItemIsEditable);
  msgs().answer(1);
  EXPECT_FALSE(m->setData(m->index(1, 2), "meio"));
  EXPECT_EQ(msgs().shown.last().text, "Valor inválido!");
  EXPECT_TRUE(m->setData(m->index(1, 2), "0,5"));
  EXPECT_EQ(xaLista(2, 5).toString(), "19/04/2026");  // 1 x 20 / 0,5 = 40 days
  // No package size: the consumption goes back to 0, the next date stays.
  EXPECT_TRUE(m->setData(m->index(0, 2), "2"));
  EXPECT_EQ(xaLista(1, 2).toString(), "0");
  EXPECT_EQ(xaLista(1, 5).toString(), "04/02/2026");
  xaLista(1, 5) = QString();  // an emptied next date is stored as Null
  EXPECT_TRUE(d.cmdGravar_Click());
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(RegrasVenda::Num(guardado("P1", "cont_qtde_dia")), C("0,5"));
  EXPECT_EQ(guardado("P1", "cont_dt_proxima").toDateTime().date(), QDate(2026, 4, 19));
  EXPECT_TRUE(guardado("P2", "cont_dt_proxima").isNull());
  EXPECT_EQ(msgs().shown.size(), 1);
}

TEST_P(UsoContinuo, AFailedGravarWritesNothingAndKeepsTheWindowOpen) {
  if (cnnBanco.engine() == db::Engine::SQLite) {
    exec("create trigger continuo_recusa before update on clientes_continuo when new.prod_codigo = 'P1' "
         "begin select raise(abort, 'linha recusada'); end");
  } else {
    exec("create function continuo_recusa() returns trigger as $$ begin if new.prod_codigo = 'P1' then "
         "raise exception 'linha recusada'; end if; return new; end $$ language plpgsql");
    exec("create trigger continuo_recusa before update on clientes_continuo for each row execute function continuo_recusa()");
  }
  preenche();
  frmVenContinuo d;
  d.lblDocto->setText("111.444.777-35");
  xaLista(1, 2) = "3";  // P2 first, then P1 is refused
  d.show();
  msgs().answer(1);
  EXPECT_FALSE(d.cmdGravar_Click());
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith("Não foi possível gravar o uso contínuo do cliente!"));
  EXPECT_TRUE(msgs().shown[0].text.contains("linha recusada"));
  EXPECT_EQ(msgs().shown[0].style, 16);
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(RegrasVenda::Num(guardado("P2", "cont_qtde_dia")), Currency());  // rolled back
  // Fechar writes nothing.
  d.cmdFechar->click();
  EXPECT_EQ(d.result(), QDialog::Rejected);
}

// A 13-digit code and a 60-character description show whole with every column and its heading,
// the dialog as wide as its title needs, on a 1366-pixel screen.
TEST_P(UsoContinuo, EveryColumnShowsWholeWithABarCodeAndTheLongestDescription) {
  preenche();
  xaLista(1, 0) = QString::fromLatin1(telavendatest::kCodigoBarras);
  xaLista(1, 1) = telavendatest::DescricaoMaisLonga();
  frmVenContinuo d;
  d.lblDocto->setText("111.444.777-35");
  d.lblNome->setText(QString(60, QChar(u'Á')));
  telavendatest::mostraAtiva(&d);
  if (HasFatalFailure()) return;
  if (d.screen()->availableGeometry().width() < 1366) GTEST_SKIP() << "run with VESK_TESTE_TELA=1366x800";
  QApplication::processEvents();
  telavendatest::ConfereGrade(d.grdUsoContinuo, 0, 1, "uso contínuo");
  const QFontMetrics fm(d.grdUsoContinuo->horizontalHeader()->font());
  for (int c = 0; c < d.grdUsoContinuo->model()->columnCount(); ++c) {
    const QString titulo = d.grdUsoContinuo->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_GE(d.grdUsoContinuo->columnWidth(c), fm.horizontalAdvance(titulo)) << titulo.toStdString();
  }
  EXPECT_GE(d.lblNome->width(), d.lblNome->sizeHint().width());
  EXPECT_GE(d.width(), widgets::LarguraTitulo(&d));
  EXPECT_LE(d.frameGeometry().width(), d.screen()->availableGeometry().width());
  d.cmdFechar->click();
}

TEST_P(UsoContinuo, ProductsToOfferOnlyShowTheList) {
  xaLista.ReDim(1, 0, 0, 2);
  const int l = xaLista.AppendRow();
  xaLista(l, 0) = "P2";
  xaLista(l, 1) = "SEM EMBALAGEM";
  frmVenProdutosOferecer d;
  EXPECT_EQ(d.windowTitle(), "Lista de Produtos a Oferecer");
  EXPECT_EQ(d.tdgUltCompras->model()->data(d.tdgUltCompras->model()->index(0, 1)).toString(), "SEM EMBALAGEM");
  EXPECT_TRUE(d.tdgUltCompras->isColumnHidden(2));
  d.cmdFechar->click();
  EXPECT_EQ(xaLista.Count(1), 1);
}

VESK_DB_SUITE(UsoContinuo);

}  // namespace vendastelatest
