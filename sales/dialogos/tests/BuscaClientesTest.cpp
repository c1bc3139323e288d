// The customer search of the order-slip sale (its two searches, the agreement restriction,
// the choice and the closing rule) and the selector lookup that hands a code to tdbEntrada.

#include "common/Sessao.h"
#include "customers/ZeltoBrumo.h"
#include "platform/widgets/Dimensiona.h"
#include "platform/widgets/ListGrid.h"
#include "sales/dialogos/frmvenBuscaClient.h"
#include "sales/dialogos/frmvenClientes.h"
#include "tests/support/kit/Session.h"
#include "tests/support/main/PlanoConsulta.h"
#include "tests/support/main/ScriptedModals.h"
#include "tests/support/main/TelaX11.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

namespace buscaclientestest {

class BuscaClientesTest : public testkit::SessionTest {
 protected:
  void SetUp() override {
    testkit::SessionTest::SetUp();
    if (IsSkipped()) return;
    cnnBanco.Execute("insert into conveniadas (con_codigo, con_nome) values (7, 'EMPRESA SETE')");
    //      docto              codigo   nome               status desab conv  apelido  fone   ender     bairro   cidade    uf
    cliente("100.000.000-01", "00001", "ANA MARIA",        4, "N", 7,  "ANINHA", "3211", "RUA A", "CENTRO", "RECIFE", "PE");
    cliente("100.000.000-02", {},      "MARIA JOSE",       5, "N", {}, "ZEZE",   "3222", "RUA B", "BOA VISTA", "OLINDA", "PE");
    cliente("100.000.000-03", "00003", "JOAO MARIANO",     2, "N", 8,  "JOCA",   "9999", "AV C", "CENTRO", "NATAL", "RN");
    cliente("100.000.000-04", "00004", "MARIA FORNECEDORA", 1, "N", 7, {},       {},     {},      {},       {},       {});
    cliente("100.000.000-05", "00005", "MARIA DESABILITADA", 4, "S", 7, {},      {},     {},      {},       {},       {});
    cliente("100.000.000-06", "00006", "PEDRO",            3, "N", 7,  {},       {},     {},      {},       "RECIFE", "PE");
    chamador.setObjectName("frmvenVendasComanda");
    for (const char* n : {"tdbCodClient", "tdbDescClient", "tdbDoctoClien", "tdbCodConv", "tdbEntrada"}) {
      auto* e = new QLineEdit(&chamador);
      e->setObjectName(n);
    }
    objFormAtivo = &chamador;
  }
  void TearDown() override {
    objFormAtivo = nullptr;
    testkit::SessionTest::TearDown();
  }
  void cliente(const QString& docto, const QVariant& codigo, const QString& nome, int status, const char* desab,
               const QVariant& conv, const QVariant& apelido, const QVariant& fone, const QVariant& ender,
               const QVariant& bairro, const QVariant& cidade, const QVariant& uf) {
    auto nulo = [](const QVariant& v, QMetaType::Type t) { return v.isValid() ? v : QVariant(QMetaType(t)); };
    cnnBanco.Execute(
        "insert into clifor (cf_docto, cf_codigo, cf_nome, cf_status, cf_desabilitado, con_codigo, cf_apelido, "
        "cf_fone, cf_ender, cf_bairro, cf_cidade, cf_uf, cf_insest) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {docto, nulo(codigo, QMetaType::QString), nome, status, desab, nulo(conv, QMetaType::Int),
         nulo(apelido, QMetaType::QString), nulo(fone, QMetaType::QString), nulo(ender, QMetaType::QString),
         nulo(bairro, QMetaType::QString), nulo(cidade, QMetaType::QString), nulo(uf, QMetaType::QString),
         QVariant(QMetaType(QMetaType::QString))});
  }
  QLineEdit* campo(const char* nome) { return chamador.findChild<QLineEdit*>(nome); }
  static QStringList nomes(frmvenBuscaClient& w) {
    QStringList r;
    for (int i = 0; i < w.grdClientes->RowCount(); ++i)
      r << w.grdClientes->model()->index(i, 1).data().toString();
    return r;
  }
  QWidget chamador;
};

TEST_P(BuscaClientesTest, TheFirstSearchTakesTheCallersNameFragmentAndAgreement) {
  struct Caso {
    const char* fragmento;
    const char* convenio;
    QStringList nomes;
  } const casos[] = {
      {"", "", {}},
      {"maria", "", {"ANA MARIA", "JOAO MARIANO", "MARIA JOSE"}},
      {"maria", "0", {"ANA MARIA", "JOAO MARIANO", "MARIA JOSE"}},
      {"maria", "7", {"ANA MARIA"}},
      {"PED", "7", {"PEDRO"}},
      {"PED", "8", {}},
      {"ma_ia", "", {"ANA MARIA", "JOAO MARIANO", "MARIA JOSE"}},  // the typed wildcards stay wildcards
      {"jo%ma", "", {"JOAO MARIANO"}},
      {"A MARIA", "", {"ANA MARIA"}},
      {"mariano", "", {"JOAO MARIANO"}},
  };
  for (const Caso& c : casos) {
    campo("tdbCodClient")->setText(c.fragmento);
    campo("tdbCodConv")->setText(c.convenio);
    frmvenBuscaClient w;
    EXPECT_EQ(nomes(w), c.nomes) << c.fragmento << "/" << c.convenio;
    w.reject();
  }
  // Columns as headed, the agreement one hidden.
  campo("tdbCodClient")->setText("ana");
  campo("tdbCodConv")->setText("");
  frmvenBuscaClient w;
  QStringList titulos;
  for (int i = 0; i < w.grdClientes->model()->columnCount(); ++i)
    titulos << w.grdClientes->model()->headerData(i, Qt::Horizontal).toString();
  EXPECT_EQ(titulos, QStringList({"Código", "Nome", "Apelido", "Fone", "Endereço", "Bairro", "Cidade", "UF", "Documento",
                                  "RG_IE", "Convênio"}));
  EXPECT_TRUE(w.grdClientes->isColumnHidden(10));
  EXPECT_FALSE(w.grdClientes->isColumnHidden(9));
  EXPECT_TRUE(msgs().shown.isEmpty());
}

TEST_P(BuscaClientesTest, EachFilterNarrowsByContainsAndTheAgreementStays) {
  struct Caso {
    QLineEdit* frmvenBuscaClient::*caixa;
    const char* texto;
    QStringList nomes;
  } const casos[] = {
      {nullptr, "", {"ANA MARIA", "JOAO MARIANO", "MARIA JOSE", "PEDRO"}},
      {&frmvenBuscaClient::tdbApelido, "zez", {"MARIA JOSE"}},
      {&frmvenBuscaClient::tdbBairro, "centro", {"ANA MARIA", "JOAO MARIANO"}},
      {&frmvenBuscaClient::tdbCidade, "recife", {"ANA MARIA", "PEDRO"}},
      {&frmvenBuscaClient::tdbCodigo, "0000", {"ANA MARIA", "JOAO MARIANO", "PEDRO"}},
      {&frmvenBuscaClient::tdbDocumento, "000-02", {"MARIA JOSE"}},
      {&frmvenBuscaClient::tdbEndereco, "av", {"JOAO MARIANO"}},
      {&frmvenBuscaClient::tdbFone, "32", {"ANA MARIA", "MARIA JOSE"}},
      {&frmvenBuscaClient::tdbNome, "mari", {"ANA MARIA", "JOAO MARIANO", "MARIA JOSE"}},
      {&frmvenBuscaClient::tdbUF, "rn", {"JOAO MARIANO"}},
  };
  for (const Caso& c : casos) {
    frmvenBuscaClient w;
    if (c.caixa) (w.*c.caixa)->setText(c.texto);
    w.cmdAtualizar_Click();
    EXPECT_EQ(nomes(w), c.nomes) << c.texto;
    w.reject();
  }
  // Two filters join by AND; F7 in a box filters; the caller's agreement still restricts.
  campo("tdbCodClient")->setText("ninguem");
  campo("tdbCodConv")->setText("7");
  frmvenBuscaClient w;
  EXPECT_TRUE(nomes(w).isEmpty());
  w.tdbCidade->setText("RECIFE");
  w.tdbNome->setText("A");
  QTest::keyClick(w.tdbNome, Qt::Key_F7);
  EXPECT_EQ(nomes(w), QStringList({"ANA MARIA"}));
  w.tdbNome->clear();
  w.cmdAtualizar->click();
  EXPECT_EQ(nomes(w), QStringList({"ANA MARIA", "PEDRO"}));
  EXPECT_TRUE(msgs().shown.isEmpty());
}

// A name most customers hold: the window shows the first rows before the rest is read, and
// the user going down the grid reads the others, every match once in the order of the name
// (namesakes by document), the choice of the last one handing back that customer.
TEST_P(BuscaClientesTest, ManyNamesakesAreReadAPageAtATimeAsTheUserGoesDown) {
  QStringList esperados;
  for (int i = 0; i < 230; ++i) {
    // Documents out of the order of the names, and names shared by two customers.
    const QString docto = QStringLiteral("200.000.%1-00").arg((i * 53) % 230, 3, 10, QLatin1Char('0'));
    cliente(docto, {}, QStringLiteral("SILVA %1").arg(i / 2, 3, 10, QLatin1Char('0')), 3, "N", {}, {}, {}, {}, {}, {}, {});
  }
  cliente("200.000.999-00", {}, "SILVA FORNECEDOR", 1, "N", {}, {}, {}, {}, {}, {}, {});
  QList<std::pair<QString, QString>> linhas;
  for (int i = 0; i < 230; ++i)
    linhas << std::pair{QStringLiteral("SILVA %1").arg(i / 2, 3, 10, QLatin1Char('0')),
                        QStringLiteral("200.000.%1-00").arg((i * 53) % 230, 3, 10, QLatin1Char('0'))};
  std::sort(linhas.begin(), linhas.end());
  for (const auto& l : linhas) esperados << l.first;
  campo("tdbCodClient")->setText("silva");
  frmvenBuscaClient w;
  w.show();
  QApplication::processEvents();
  const int primeiras = w.grdClientes->RowCount();
  EXPECT_GT(primeiras, 0);
  EXPECT_LT(primeiras, 230);
  w.grdClientes->setFocus();
  for (int i = 0; i < 300 && w.grdClientes->Row() < 230; ++i) {
    QTest::keyClick(w.grdClientes, Qt::Key_Down);
    QApplication::processEvents();
  }
  EXPECT_EQ(nomes(w), esperados);
  ASSERT_EQ(w.grdClientes->Row(), 230);
  w.Escolhe();
  EXPECT_EQ(campo("tdbDescClient")->text(), "SILVA 114");
  EXPECT_EQ(campo("tdbDoctoClien")->text(), linhas.last().second);
  // The filter likewise; the last row reached at once reads the rest.
  frmvenBuscaClient f;
  f.tdbNome->setText("ilva");
  f.cmdAtualizar_Click();
  EXPECT_LT(f.grdClientes->RowCount(), 230);
  f.grdClientes->MoveLast();
  EXPECT_EQ(nomes(f), esperados);
  EXPECT_TRUE(msgs().shown.isEmpty());
}

// The engine's plans of the searches by name (the opening on the caller's fragment, the
// filter by name, a page further on) and of the empty opening: the register is read by the
// name, not whole. On PostgreSQL the like reads the trigram index of the upper-cased name.
TEST_P(BuscaClientesTest, TheSearchesByNameReadTheRegisterByTheName) {
  for (int i = 0; i < 120; ++i)
    cliente(QStringLiteral("300.000.%1-00").arg(i, 3, 10, QLatin1Char('0')), {}, QStringLiteral("SOUZA %1").arg(i), 3, "N",
            {}, {}, {}, {}, {}, {}, {});
  for (const char* fragmento : {"souza", "maria", ""}) {
    SCOPED_TRACE(fragmento);
    campo("tdbCodClient")->setText(QString::fromUtf8(fragmento));
    QList<testkit::Consulta> consultas;
    {
      testkit::Gravador g;
      frmvenBuscaClient w;
      w.grdClientes->MoveLast();
      w.tdbNome->setText(QString::fromUtf8(fragmento).toUpper());
      if (*fragmento) w.cmdAtualizar_Click();
      consultas = g.consultas();
    }
    for (const testkit::Consulta& c : consultas) {
      // A like is planned as on a pharmacy's register, where a fragment's holders are a few of
      // thousands: the walk of the whole name index in the list's order is priced out (on these
      // hundred rows, all of a name, it rightly wins), so the trigram index must serve the like.
      const bool pg = cnnBanco.engine() == db::Engine::PostgreSQL && c.sql.contains(QLatin1String(" like "));
      if (pg) cnnBanco.Execute("set enable_indexscan = off");
      const QStringList achados = testkit::FullScans(cnnBanco, c, testkit::TabelasGrandes() << QStringLiteral("clifor"));
      if (pg) cnnBanco.Execute("reset enable_indexscan");
      for (const QString& achado : achados) ADD_FAILURE() << achado.toStdString() << "\n  in: " << c.sql.toStdString();
    }
  }
}

// A name that most of the register holds: its first page is read walking the name's index up
// to the page, not by sorting every holder first, and the list, page after page, is the same
// as by any other read: every match once, by name and document. Fewer holders (the words of
// a name looked up together) are read by the trigram table and sorted.
TEST_P(BuscaClientesTest, ACommonNameReadsItsFirstPageInTheNamesOrder) {
  QList<std::pair<QString, QString>> linhas;
  for (int i = 0; i < 450; ++i) {
    const QString docto = QStringLiteral("400.000.%1-00").arg((i * 97) % 450, 3, 10, QLatin1Char('0'));
    const QString nome = QStringLiteral("SOUZA %1 %2").arg(i % 2 ? "LIMA" : "COSTA").arg(i / 3, 3, 10, QLatin1Char('0'));
    cliente(docto, {}, nome, 3, "N", {}, {}, {}, {}, {}, {}, {});
    linhas << std::pair{nome, docto};
  }
  cliente("400.000.999-00", {}, "SOUZA FORNECEDOR", 1, "N", {}, {}, {}, {}, {}, {}, {});
  std::sort(linhas.begin(), linhas.end());
  struct Caso {
    const char* fragmento;
    const char* contem;
    bool walk;  // held by more than a walk of the index reads for a page
  } const casos[] = {{"souza", "SOUZA", true}, {"ouza lim", "OUZA LIM", false}, {"a cost", "A COST", false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fragmento);
    QStringList esperados;
    for (const auto& l : linhas)
      if (l.first.contains(QString::fromLatin1(c.contem))) esperados << l.first;
    campo("tdbCodClient")->setText(QString::fromLatin1(c.fragmento));
    QList<testkit::Consulta> consultas;
    {
      testkit::Gravador g;
      frmvenBuscaClient w;  // opened on the caller's fragment
      EXPECT_LT(w.grdClientes->RowCount(), esperados.size());
      w.grdClientes->MoveLast();
      EXPECT_EQ(nomes(w), esperados);
      w.tdbNome->setText(QString::fromLatin1(c.fragmento));  // the same name in the filter's box
      w.cmdAtualizar_Click();
      w.grdClientes->MoveLast();
      EXPECT_EQ(nomes(w), esperados);
      w.reject();
      consultas = g.consultas();
    }
    // PostgreSQL chooses by its statistics, which a register this small does not make.
    if (c.walk && strBanco == QLatin1String("SQLite"))
      for (const testkit::Consulta& q : consultas)
        for (const QString& achado :
             testkit::LidasAntesDoLimite(cnnBanco, q, {QStringLiteral("clifor"), QStringLiteral("clifor_trigramas")}))
          ADD_FAILURE() << achado.toStdString() << "\n  in: " << q.sql.toStdString();
  }
  EXPECT_TRUE(msgs().shown.isEmpty());
}

// Cashiers type names without their accents and in any case: each way of typing finds the
// accented name, in the opening search, the filter by name and the selector's name box, and a
// name changed afterwards is found by its new spelling.
TEST_P(BuscaClientesTest, ANameTypedWithoutItsAccentsOrInAnyCaseFindsTheAccentedName) {
  cliente("200.000.000-01", "00201", "JOSÉ CARLOS PEREIRA", 3, "N", {}, {}, {}, {}, {}, {}, {});
  cliente("200.000.000-02", "00202", "Maria da Conceição", 3, "N", {}, {}, {}, {}, {}, {}, {});
  cliente("200.000.000-03", "00203", "JOSEFA AÇUCENA", 3, "N", {}, {}, {}, {}, {}, {}, {});
  struct Caso {
    const char* digitado;
    QStringList nomes;
  } const casos[] = {
      {"JOSE", {"JOSEFA AÇUCENA", "JOSÉ CARLOS PEREIRA", "MARIA JOSE"}},
      {"jose", {"JOSEFA AÇUCENA", "JOSÉ CARLOS PEREIRA", "MARIA JOSE"}},
      {"José", {"JOSEFA AÇUCENA", "JOSÉ CARLOS PEREIRA", "MARIA JOSE"}},
      {"josé carlos", {"JOSÉ CARLOS PEREIRA"}},
      {"CONCEICAO", {"Maria da Conceição"}},
      {"conceição", {"Maria da Conceição"}},
      {"acuc", {"JOSEFA AÇUCENA"}},
      {"ÇÃO", {"Maria da Conceição"}},
  };
  // The order stays the engine's order of the stored names, which places an accented letter
  // as its collation does: the sets are compared.
  auto ordenados = [](QStringList l) {
    l.sort();
    return l;
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.digitado);
    const QString digitado = QString::fromUtf8(c.digitado);
    campo("tdbCodClient")->setText(digitado);
    frmvenBuscaClient w;
    EXPECT_EQ(ordenados(nomes(w)), c.nomes) << "opening";
    w.tdbNome->setText(digitado);
    w.cmdAtualizar_Click();
    EXPECT_EQ(ordenados(nomes(w)), c.nomes) << "filter";
    w.reject();
    ZeltoBrumo seletor;
    seletor.setConex(&cnnBanco);
    db::Recordset rs;
    ASSERT_TRUE(seletor.Procura(digitado, rs));
    QStringList achados;
    for (; !rs.Eof(); rs.MoveNext()) achados << rs.value("cf_nome").toString();
    EXPECT_EQ(ordenados(achados), c.nomes) << "selector";
  }
  cnnBanco.Execute("update clifor set cf_nome = ? where cf_docto = ?", {QStringLiteral("JOÃO AÇAÍ"), QStringLiteral("200.000.000-01")});
  campo("tdbCodClient")->setText("joao acai");
  frmvenBuscaClient w;
  EXPECT_EQ(nomes(w), QStringList{"JOÃO AÇAÍ"});
  EXPECT_TRUE(msgs().shown.isEmpty());
}

// The other boxes of places and people typed as a cashier types them, without accents and in
// any case, through the keys and F7.
TEST_P(BuscaClientesTest, CityDistrictAddressAndNicknameTypedWithoutAccentsFindTheirCustomers) {
  cliente("200.000.000-01", "00201", "JOSÉ CARLOS PEREIRA", 3, "N", {}, "ZÉ DA ESQUINA", {}, "AVENIDA SÃO JOÃO, 455",
          "JARDIM AMÉRICA", "SÃO JOSÉ DOS CAMPOS", "SP");
  cliente("200.000.000-02", "00202", "JOSEFA AÇUCENA", 3, "N", {}, "FAFÁ", {}, "RUA DAS FLORES, 10", "CENTRO",
          "SÃO PAULO", "SP");
  struct Caso {
    const char* caixa;
    const char* digitado;
    QStringList nomes;
  } const casos[] = {
      {"tdbCidade", "sao jose", {"JOSÉ CARLOS PEREIRA"}},
      {"tdbCidade", "SAO", {"JOSEFA AÇUCENA", "JOSÉ CARLOS PEREIRA"}},
      {"tdbBairro", "jardim america", {"JOSÉ CARLOS PEREIRA"}},
      {"tdbEndereco", "sao joao", {"JOSÉ CARLOS PEREIRA"}},
      {"tdbApelido", "ze da", {"JOSÉ CARLOS PEREIRA"}},
      {"tdbApelido", "fafa", {"JOSEFA AÇUCENA"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.caixa) + " " + c.digitado);
    campo("tdbCodClient")->setText("jos");
    frmvenBuscaClient w;
    w.show();
    auto* caixa = w.findChild<QLineEdit*>(c.caixa);
    ASSERT_NE(caixa, nullptr);
    caixa->setFocus();
    QTest::keyClicks(caixa, QString::fromUtf8(c.digitado));
    QTest::keyClick(caixa, Qt::Key_F7);
    QStringList achados = nomes(w);
    achados.sort();
    EXPECT_EQ(achados, c.nomes);
    w.reject();
  }
  EXPECT_TRUE(msgs().shown.isEmpty());
}

// A 60-character name, with an address and city as long as the register takes, shows whole
// beside every other column, with no horizontal bar, the window within a 1366-pixel screen.
TEST_P(BuscaClientesTest, EveryColumnShowsInTheWindowWithTheLongestNameWhole) {
  const QString nome = QStringLiteral("MARIA APARECIDA DOS SANTOS CONCEIÇÃO DE ALBUQUERQUE FERREIRA");
  ASSERT_EQ(nome.size(), 60);
  cliente("100.000.000-07", "00007", nome, 4, "N", {}, "CIDINHA", "(81) 3222-1234",
          QStringLiteral("AVENIDA GOVERNADOR AGAMENON MAGALHÃES 47"), "ESPINHEIRO",
          QStringLiteral("SÃO JOSÉ DO RIO PRETO"), "SP");
  campo("tdbCodClient")->setText("aparecida");
  campo("tdbCodConv")->setText("");
  frmvenBuscaClient w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  if (w.screen()->availableGeometry().width() < 1366) GTEST_SKIP() << "run with VESK_TESTE_TELA=1366x800";
  QApplication::processEvents();
  ASSERT_EQ(nomes(w), QStringList{nome});
  QTableView* g = w.grdClientes;
  const int largura = g->viewport()->width();
  for (int c = 0; c < g->model()->columnCount(); ++c) {
    if (g->isColumnHidden(c)) continue;
    const int x = g->columnViewportPosition(c);
    EXPECT_TRUE(x >= 0 && x + g->columnWidth(c) <= largura)
        << g->model()->headerData(c, Qt::Horizontal).toString().toStdString() << " at " << x << "+" << g->columnWidth(c)
        << " of " << largura;
  }
  EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0);
  const QFontMetrics fm(g->font());
  EXPECT_TRUE(g->columnWidth(1) >= fm.horizontalAdvance(nome) ||
              w.frameGeometry().width() >= w.screen()->availableGeometry().width() - 16)
      << g->columnWidth(1) << " for the name in a window " << w.width() << " px wide";
  EXPECT_GE(g->columnWidth(1), 20 * fm.averageCharWidth());
  EXPECT_LE(w.frameGeometry().width(), w.screen()->availableGeometry().width());
  EXPECT_GE(w.width(), widgets::LarguraTitulo(&w));
  w.reject();
}

// Under a window manager the window widened for its columns keeps its frame (title bar and
// borders, drawn by the manager after the window shows) inside the screen's work area.
TEST_P(BuscaClientesTest, UnderAWindowManagerTheWidenedWindowKeepsItsFrameOnTheScreen) {
  if (!testkit::NaTelaX11(QSize(1366, 768))) return;
  const QString nome = QStringLiteral("MARIA APARECIDA DOS SANTOS CONCEIÇÃO DE ALBUQUERQUE FERREIRA");
  cliente("100.000.000-07", "00007", nome, 4, "N", {}, "CIDINHA", "(81) 3222-1234",
          QStringLiteral("AVENIDA GOVERNADOR AGAMENON MAGALHÃES 47"), "ESPINHEIRO",
          QStringLiteral("SÃO JOSÉ DO RIO PRETO"), "SP");
  // The program's main window, maximised and framed by the manager.
  QWidget principal;
  principal.setWindowTitle(QStringLiteral("VeskVendas"));
  principal.showMaximized();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal, 30000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return principal.frameGeometry().top() < principal.geometry().top(); }, 20000))
      << "no window manager framed the main window";
  campo("tdbCodClient")->setText("aparecida");
  campo("tdbCodConv")->setText("");
  frmvenBuscaClient w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 30000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.frameGeometry().top() < w.geometry().top(); }, 20000));
  ASSERT_EQ(nomes(w), QStringList{nome});
  const QRect area = w.screen()->availableGeometry();
  // The manager's last move can come seconds later on a loaded machine; a frame that never
  // settles inside fails below all the same.
  [[maybe_unused]] const bool assentou = QTest::qWaitFor([&] { return area.contains(w.frameGeometry()); }, 20000);
  const QRect moldura = w.frameGeometry();
  EXPECT_TRUE(area.contains(moldura)) << moldura.x() << "," << moldura.y() << " " << moldura.width() << "x"
                                      << moldura.height() << " on " << area.width() << "x" << area.height();
  EXPECT_GT(w.width(), 1000) << "the window widened for its columns";
  w.reject();
}

TEST_P(BuscaClientesTest, TheAgreementLabelFollowsTheSelectedRow) {
  frmvenBuscaClient w;
  w.cmdAtualizar_Click();
  // ANA MARIA (7, registered), JOAO MARIANO (8, no such company), MARIA JOSE (none).
  w.grdClientes->MoveFirst();
  EXPECT_EQ(w.lblEmpresa->text(), "EMPRESA SETE");
  w.grdClientes->MoveNext();
  EXPECT_EQ(w.lblEmpresa->text(), "");
  w.grdClientes->MoveFirst();
  w.grdClientes->MoveNext();
  w.grdClientes->MoveNext();
  EXPECT_EQ(w.lblEmpresa->text(), "");
  w.reject();
}

TEST_P(BuscaClientesTest, AChoiceFillsTheCallerAndClosingWithoutANameClearsIt) {
  // A choice by Enter in the grid, of a customer without a code.
  campo("tdbCodClient")->setText("jose");
  testkit::modals().script("frmvenBuscaClient", [](QWidget& d) {
    auto& w = static_cast<frmvenBuscaClient&>(d);
    EXPECT_EQ(w.focusWidget(), w.grdClientes);
    QTest::keyClick(w.grdClientes, Qt::Key_Return);
  });
  {
    frmvenBuscaClient w;
    EXPECT_EQ(ui::modals().exec(w), QDialog::Accepted);
  }
  EXPECT_EQ(campo("tdbCodClient")->text(), "");
  EXPECT_EQ(campo("tdbDescClient")->text(), "MARIA JOSE");
  EXPECT_EQ(campo("tdbDoctoClien")->text(), "100.000.000-02");
  // Esc with a customer already named keeps the caller's fields.
  campo("tdbCodClient")->setText("ana");
  testkit::modals().script("frmvenBuscaClient", [](QWidget& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  {
    frmvenBuscaClient w;
    ui::modals().exec(w);
  }
  EXPECT_EQ(campo("tdbCodClient")->text(), "ana");
  EXPECT_EQ(campo("tdbDoctoClien")->text(), "100.000.000-02");
  // No name in the caller: "Voltar" clears its code and document; the focus was on "Fone".
  campo("tdbDescClient")->clear();
  campo("tdbCodClient")->clear();
  campo("tdbDoctoClien")->setText("999");
  testkit::modals().script("frmvenBuscaClient", [](QWidget& d) {
    auto& w = static_cast<frmvenBuscaClient&>(d);
    EXPECT_EQ(w.grdClientes->RowCount(), 0);
    EXPECT_EQ(w.focusWidget(), w.tdbFone);
    w.cmdVoltar->click();
  });
  {
    frmvenBuscaClient w;
    ui::modals().exec(w);
  }
  EXPECT_EQ(campo("tdbCodClient")->text(), "");
  EXPECT_EQ(campo("tdbDoctoClien")->text(), "");
  // A customer without a name is handed back empty, so the closing rule drops it again.
  cliente("100.000.000-07", "00007", QString(), 4, "N", {}, {}, {}, {}, {}, {}, {});
  cnnBanco.Execute("update clifor set cf_nome = null where cf_docto = '100.000.000-07'");
  {
    frmvenBuscaClient w;
    ASSERT_EQ(w.grdClientes->RowCount(), 1);
    w.grdClientes->MoveFirst();
    w.Escolhe();
  }
  EXPECT_EQ(campo("tdbDescClient")->text(), "");
  EXPECT_EQ(campo("tdbCodClient")->text(), "");
  EXPECT_EQ(campo("tdbDoctoClien")->text(), "");
  EXPECT_TRUE(msgs().shown.isEmpty());
}

TEST_P(BuscaClientesTest, TheSelectorLookupHandsTheCodeToTheEntryField) {
  // Nothing chosen: the plain box, and the window stays.
  testkit::modals().script("frmvenClientes", [this](QWidget& d) {
    auto& w = static_cast<frmvenClientes&>(d);
    EXPECT_EQ(w.windowTitle(), "   Pesquisa de clientes");
    EXPECT_EQ(w.ucsCliFor->caption(), "Dados do Cliente");
    msgs().answer(1);
    w.cmdConsultar->click();
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_EQ(msgs().shown[0].text, "Selecione o cliente! !");
    EXPECT_EQ(msgs().shown[0].style, 0);
    EXPECT_EQ(msgs().shown[0].title, "");
    EXPECT_TRUE(w.isVisible());
    // A party found by its name part in the selector: its code goes to tdbEntrada.
    w.ucsCliFor->txtNome->setText("pedro");
    QTest::keyClick(w.ucsCliFor->txtNome, Qt::Key_Return);
    EXPECT_TRUE(w.isVisible());
    w.cmdConsultar->click();
    EXPECT_FALSE(w.isVisible());
  });
  {
    frmvenClientes w;
    EXPECT_EQ(ui::modals().exec(w), QDialog::Accepted);
  }
  EXPECT_EQ(campo("tdbEntrada")->text(), "00006");
  // A party whose document has no row: the window closes and hands nothing back.
  campo("tdbEntrada")->setText("antes");
  testkit::modals().script("frmvenClientes", [](QWidget& d) {
    auto& w = static_cast<frmvenClientes&>(d);
    w.ucsCliFor->setDocto("123.123.123-12");
    w.cmdConsultar->click();
  });
  {
    frmvenClientes w;
    EXPECT_EQ(ui::modals().exec(w), QDialog::Accepted);
  }
  EXPECT_EQ(campo("tdbEntrada")->text(), "antes");
  msgs().shown.clear();
}

VESK_DB_SUITE(BuscaClientesTest);

}  // namespace buscaclientestest
