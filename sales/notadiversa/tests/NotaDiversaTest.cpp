// The miscellaneous invoice: the header check and the number keys as plain rules; through
// the window the item line's ripples and taxes, a kit becoming its components, the include
// with the series' last number, stored precision (half away from zero), failed recordings
// and a second station leaving nothing, the update of the invoice shown only, the search and
// the deletion.

#include "sales/notadiversa/frmvenNFDir.h"
#include "sales/tests/GradeNaTela.h"
#include "sales/notadiversa/NotaDiversa.h"
#include "tests/support/kit/DiscoPequeno.h"
#include "tests/support/rede/IdasEscala.h"

#include "sales/counter/tests/VendaTelaFixture.h"

#include "common/Sessao.h"
#include "customers/ZeltoBrumo.h"
#include "platform/db/Recordset.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"
#include "sales/counter/frmvenCalcAjuste.h"
#include "sales/counter/frmvenCompoe.h"
#include "tests/support/main/ScriptedMessages.h"
#include "tests/support/main/ScriptedModals.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTest>

namespace {

using vendastelatest::C;

// ---- Plain rules

TEST(NotaDiversaRegras, ConsisteNotaRecusaOPrimeiroPassoQueFalha) {
  using NotaDiversa::Campo;
  struct Caso {
    const char* nome;
    NotaDiversa::Tela tela;
    const char* mensagem;  // empty: passes
    Campo campo;
    int pagina;
  };
  const NotaDiversa::Tela boa{"12", "1", "111.222.333-44", true, 1};
  auto com = [&](auto muda) {
    NotaDiversa::Tela t = boa;
    muda(t);
    return t;
  };
  const Caso casos[] = {
      {"number zero", com([](auto& t) { t.numero = "0"; }), "O número do pedido deve ser diferente de zero!", Campo::Numero, -1},
      {"number empty", com([](auto& t) { t.numero = ""; }), "O número do pedido deve ser diferente de zero!", Campo::Numero, -1},
      {"series of blanks", com([](auto& t) { t.serie = "   "; }), "O complemento do número do pedido deve estar preenchido!",
       Campo::Serie, -1},
      {"no customer", com([](auto& t) { t.docto = ""; }), "Selecione o cliente!", Campo::Cliente, 0},
      {"no nature", com([](auto& t) { t.natureza = false; }), "Selecione a natureza da operação fiscal!", Campo::Natureza, 0},
      {"no items", com([](auto& t) { t.itens = 0; }), "Adicione ao menos um item ao pedido!", Campo::Codigo, 1},
      {"number checked before the rest", com([](auto& t) { t = {"0", "", "", false, 0}; }),
       "O número do pedido deve ser diferente de zero!", Campo::Numero, -1},
      {"all filled", boa, "", Campo::Numero, -1},
  };
  for (const Caso& c : casos) {
    const auto r = NotaDiversa::ConsisteNota(c.tela);
    if (!*c.mensagem) {
      EXPECT_FALSE(r) << c.nome;
      continue;
    }
    ASSERT_TRUE(r) << c.nome;
    EXPECT_EQ(r->mensagem, QString::fromUtf8(c.mensagem)) << c.nome;
    EXPECT_EQ(r->campo, c.campo) << c.nome;
    EXPECT_EQ(r->pagina, c.pagina) << c.nome;
  }
}

TEST(NotaDiversaRegras, ChaveDaUltimaNotaPoeAEmpresaAntesDaSerie) {
  EXPECT_EQ(NotaDiversa::ChaveUltimaNota(12, "1").codigo(), "4121");
  EXPECT_EQ(NotaDiversa::ChaveUltimaNota(1, "1").codigo(), "411");
  EXPECT_EQ(NotaDiversa::ChaveUltimaNota(1, "1").tabela, 6);
  EXPECT_EQ(NotaDiversa::ProximoNumero("9"), 10);
  EXPECT_EQ(NotaDiversa::ProximoNumero(" 41 "), 42);
  EXPECT_FALSE(NotaDiversa::ProximoNumero("9a"));
}

TEST(NotaDiversaRegras, ValorArmazenadoArredondaMetadeParaLongeDoZero) {
  EXPECT_EQ(NotaDiversa::Armazenado("1,2345", 3), C("1,235"));  // half to even would give 1,234
  EXPECT_EQ(NotaDiversa::Armazenado("0,125", 2), C("0,13"));
  EXPECT_EQ(NotaDiversa::Armazenado("-0,125", 2), C("-0,13"));
  EXPECT_EQ(NotaDiversa::Armazenado("1.234,50", 2), C("1234,5"));
  EXPECT_EQ(NotaDiversa::Armazenado("", 2), C("0"));
}

// ---- Through the window

class NotaDiversaTela : public vendastelatest::VendaTela {
 protected:
  void SetUp() override {
    VendaTela::SetUp();
    if (IsSkipped() || HasFailure()) return;
    exec("update empresa set emp_uf = 'SP' where emp_codigo = 1");
    exec("insert into nat_operacao (emp_codigo, no_codigo, no_comp, no_descr, no_tipo, no_desabilitado) "
         "values (1, '6102', '1', 'VENDA FORA', 1, 'N')");
    exec("insert into motoristas (emp_codigo, mot_codigo, mot_nome, mot_desabilitado) values (1, 3, 'CARLOS', 'N')");
    exec("insert into motoristas (emp_codigo, mot_codigo, mot_nome, mot_desabilitado) values (1, 4, 'VELHO', 'S')");
    exec("insert into veiculos (emp_codigo, veic_codigo, veic_placa, veic_marca, veic_modelo, veic_desabilitado) "
         "values (1, 8, 'ABC1234', 'FIAT', 'FIORINO', 'N')");
    exec("insert into clifor (cf_docto, cf_nome, cf_uf, cf_ufent) values ('111.222.333-44', 'JOAO', 'SP', 'MG')");
    exec("insert into clifor_fat (cf_docto, emp_codigo, est_codigo) values ('111.222.333-44', 1, 1)");
    exec("insert into impostos (emp_codigo, est_codigo, prod_codigo, imp_uf, imp_icms, imp_aipi, imp_vipi, imp_iss) "
         "values (1, 1, 'P1', 'SP', 18, 10, 0, 2)");
    // A kit of two components, one by quantity and one by percentage, and an inactive one.
    produto("K1", "KIT CURATIVO", "P", "kt", 0, "0", "0", 0);
    produto("C1", "GAZE", "P", "pc", 0, "0,1", "0,15", 10);
    produto("C2", "ESPARADRAPO", "P", "rl", 0, "0,2", "0,3", 10);
    produto("C3", "INATIVO", "P", "un", 0, "0", "0", 0);
    exec("update produtos_detalhe set prod_situacao = 'I' where prod_codigo = 'C3'");
    preco("K1", "40", "0");
    exec("insert into produtos_compostos (prod_codigo, pc_codigo, pc_qtde, pc_porc) values ('K1', 'C1', 2, null)");
    exec("insert into produtos_compostos (prod_codigo, pc_codigo, pc_qtde, pc_porc) values ('K1', 'C2', null, 50)");
    exec("insert into produtos_compostos (prod_codigo, pc_codigo, pc_qtde, pc_porc) values ('K1', 'C3', 1, null)");
    exec("insert into impostos (emp_codigo, est_codigo, prod_codigo, imp_uf, imp_icms, imp_aipi, imp_vipi, imp_iss) "
         "values (1, 1, 'C1', 'MG', 12, 5, 1.5, 0)");
    parametro(6, "12", "5102;1");
    parametro(6, "13", "6102;1");
    parametro(6, "31", "1");
    parametro(6, "411", "9");
  }
  void TearDown() override {
    for (frmvenNFDir* w : notas)
      if (w) {
        testkit::messages().answerAll();
        w->close();
        delete w;
      }
    VendaTela::TearDown();
  }
  frmvenNFDir* abreNota() {
    auto* w = new frmvenNFDir;
    notas << w;
    EXPECT_TRUE(w->Ativacao());
    return w;
  }
  QStringList tabelas() {
    return todas("select * from nf_diversas order by nfd_numero") +
           todas("select emp_codigo, nfd_numero, nfd_serie, item_numero, prod_codigo, item_qtde, item_total from "
                 "nf_diversas_itens order by nfd_numero, item_numero") +
           todas("select par_posicao, par_descricao from parametros where par_tabela = 6 and par_posicao like '41%'");
  }
  // A note of one service line as another station records it.
  static NotaDiversa::Nota notaDeOutraEstacao(qint64 numero) {
    NotaDiversa::Nota n;
    n.empresa = 1;
    n.numero = numero;
    n.serie = "1";
    n.docto = "111.222.333-44";
    n.motorista = 3;
    n.veiculo = 8;
    n.linhas << NotaDiversa::Linha{1, "S1"};
    return n;
  }
  QString ultimo() { return todas("select par_descricao from parametros where par_tabela = 6 and par_posicao = '411'").value(0); }
  // The customer chosen and one line of P1 at 10,00 x the quantity.
  void digita(frmvenNFDir* w, int numero, const char* qtde = "2") {
    w->tdbNF->setTexto(QString::number(numero));
    w->ucsCliFor->setDocto("111.222.333-44");
    w->cmbMotorista->setCurrentIndex(0);
    w->cmbVeiculo->setCurrentIndex(0);
    w->tabDados->setCurrentIndex(1);
    w->tdbCodigo->setText("p1");
    ASSERT_TRUE(w->leprodutos());
    w->tdbVlUnit->setDinheiro(C("10"));
    w->tdbQtde->setDinheiro(C(qtde));
    w->Incluir();
    w->tabDados->setCurrentIndex(0);
  }
  QString mensagens() {
    QStringList t;
    for (const auto& m : testkit::messages().shown) t << m.text;
    return t.join(" / ");
  }
  QList<QPointer<frmvenNFDir>> notas;
};

TEST_P(NotaDiversaTela, AtivacaoListaEPropoeONumeroDaSerie) {
  auto* w = abreNota();
  EXPECT_EQ(w->cmbNatOper->count(), 3);
  EXPECT_EQ(w->cmbNatOper->itemText(0), "(5102)   VENDA");
  EXPECT_EQ(w->cmbNatOper->itemText(1), "(5102/1)   VENDA 1");
  EXPECT_EQ(w->cmbMotorista->count(), 1);  // the disabled driver is not listed
  EXPECT_EQ(w->cmbVeiculo->itemText(0), "ABC1234/FIAT FIORINO");
  EXPECT_EQ(w->tdbSerieNF->text(), "1");
  EXPECT_EQ(w->tdbNF->valor(), "10");
  EXPECT_TRUE(w->windowTitle().startsWith("nfdiv"));
  // Empty code and complement: the parameter of the state.
  EXPECT_EQ(w->LocNO(w->cmbNatOper, true, "", ""), 2);
  EXPECT_EQ(w->LocNO(w->cmbNatOper, false, "", ""), 1);
  EXPECT_EQ(w->LocNO(w->cmbNatOper, false, "5929", ""), 0);
  // A customer delivered in another state takes the other state's nature.
  w->ucsCliFor->setDocto("111.222.333-44");
  EXPECT_EQ(w->cmbNatOper->currentIndex(), 2);
  // The company's own state stored with a trailing blank is the same state.
  exec("insert into clifor (cf_docto, cf_nome, cf_uf, cf_ufent) values ('222.333.444-55', 'ANA', 'SP', 'SP ')");
  exec("insert into clifor_fat (cf_docto, emp_codigo, est_codigo) values ('222.333.444-55', 1, 1)");
  w->ucsCliFor->setDocto("222.333.444-55");
  EXPECT_EQ(w->cmbNatOper->currentIndex(), 1);
  EXPECT_EQ(mensagens(), "");
}

TEST_P(NotaDiversaTela, LinhaCalculaImpostosSobreOTotalEPeso) {
  auto* w = abreNota();
  w->ucsCliFor->setDocto("111.222.333-44");
  exec("update clifor set cf_uf = 'SP' where cf_docto = '111.222.333-44'");
  w->tabDados->setCurrentIndex(1);
  w->tdbCodigo->setText("p1");
  ASSERT_TRUE(w->leprodutos());
  EXPECT_EQ(w->tdbDescricao->text(), "DIPIRONA 500MG");
  EXPECT_EQ(w->tdbPAICMS->valorOuZero(), C("18"));
  w->tdbVlUnit->setDinheiro(C("25"));
  w->tdbQtde->setDinheiro(C("4"));
  EXPECT_EQ(w->tdbSubProd->valorOuZero(), C("100"));
  EXPECT_EQ(w->tdbPBICMS->valorOuZero(), C("100"));
  EXPECT_EQ(w->tdbPVICMS->valorOuZero(), C("18"));
  EXPECT_EQ(w->tdbPVIPI->valorOuZero(), C("10"));
  EXPECT_EQ(w->tdbPVISS->valorOuZero(), C("2"));
  EXPECT_EQ(w->tdbPeso->valorOuZero(), C("0,8"));
  EXPECT_EQ(w->tdbBruto->valorOuZero(), C("1"));
  // A discount on the line lowers the base and the taxes with it.
  w->tdbAjusteProd->setDinheiro(C("-50"));
  EXPECT_EQ(w->tdbPVICMS->valorOuZero(), C("9"));
  // Priced by weight: the net weight sets the subtotal, and the gross weight follows it.
  w->chkPeso->setChecked(true);
  w->tdbPeso->setDinheiro(C("2"));
  EXPECT_EQ(w->tdbSubProd->valorOuZero(), C("50"));
  EXPECT_EQ(w->tdbBruto->valorOuZero(), C("2"));
  w->tdbComissao->setDinheiro(C("3"));
  w->Incluir();
  EXPECT_EQ(w->xaItensNF(1, 8).toString(), "0,00");
  EXPECT_EQ(w->xaItensNF(1, 16).toString(), "2,000");
  EXPECT_EQ(w->xaItensNF(1, 18).toString(), "3,00");
  EXPECT_EQ(w->tdbComissao->valorOuZero(), C("3"));  // kept for the next line
  // The adjustment entered, then an item added: back to zero.
  w->tdbAjuste->setDinheiro(C("-1"));
  w->tdbCodigo->setText("P1");
  ASSERT_TRUE(w->leprodutos());
  w->tdbVlUnit->setDinheiro(C("10"));
  w->tdbQtde->setDinheiro(C("1"));
  w->Incluir();
  EXPECT_EQ(w->tdbSubtotal->valorOuZero(), C("10"));
  EXPECT_EQ(w->tdbAjuste->valorOuZero(), C("0"));
  EXPECT_EQ(w->lblTotal->text(), "Total: R$ 10,00");
  EXPECT_TRUE(w->tdbCodigo->text().isEmpty());
  EXPECT_EQ(mensagens(), "");
}

TEST_P(NotaDiversaTela, DescricaoSemProdutoEItemSemCodigoSaoRecusados) {
  auto* w = abreNota();
  w->tabDados->setCurrentIndex(1);
  w->tdbDescricao->setText("nada disso");
  testkit::messages().answer(1);
  EXPECT_FALSE(w->tdbDescricao_Validate());
  w->tdbDescricao->clear();
  testkit::messages().answer(1);
  w->Incluir();
  testkit::messages().answer(1);
  w->tdbCodigo->setText("X9");
  w->tdbDescricao->setText("ALGO");
  w->Incluir();
  EXPECT_EQ(mensagens(), "Não foi encontrado nenhum produto contendo essa descrição! / Informe o código do produto! / "
                         "Não há nenhum produto cadastrado com esse código!");
  EXPECT_EQ(w->xaItensNF.UpperBound(1), 0);
}

TEST_P(NotaDiversaTela, KitViraComponentesDepoisDosItensExistentes) {
  auto* w = abreNota();
  digita(w, 20);
  w->tabDados->setCurrentIndex(1);
  w->tdbCodigo->setText("k1");
  ASSERT_TRUE(w->leprodutos());
  EXPECT_TRUE(w->blnComposto);
  EXPECT_FALSE(w->tdbPAICMS->isEnabled());
  w->tdbVlUnit->setDinheiro(C("100"));
  w->tdbQtde->setDinheiro(C("3"));
  ASSERT_EQ(w->tdbTotalProd->valorOuZero(), C("300"));
  testkit::modals().script("frmvenCompoe", [](QWidget& d) {
    auto& c = static_cast<frmvenCompoe&>(d);
    // Before pricing: unpriced components, the inactive one left out.
    EXPECT_EQ(xaComposicao.UpperBound(1), 2);
    EXPECT_EQ(xaComposicao(1, 3).toString(), "6,000");
    EXPECT_EQ(xaComposicao(2, 3).toString(), "1,500");
    c.grdItens_AfterColUpdate(1, 2, "10");  // 60,00
    c.grdItens_AfterColUpdate(2, 2, "120"); // 180,00
  });
  w->Incluir();
  EXPECT_EQ(testkit::modals().pending(), 0);
  ASSERT_EQ(w->xaItensNF.UpperBound(1), 3);
  auto linha = [w](int l, std::initializer_list<int> cols) {
    QStringList r;
    for (int c : cols) r << w->xaItensNF(l, c).toString();
    return r.join('|');
  };
  // Item, code, quantity, net weight, subtotal, total (300,00 shared 1:3), ICMS rate of the
  // delivery state, IPI value on the shared base, gross weight, unit.
  EXPECT_EQ(linha(2, {0, 1, 2, 4, 5, 6, 8, 10, 13, 16, 17}), "2|C1|GAZE|6,000|0,600|60,00|75,00|12,00|3,75|0,900|pc");
  EXPECT_EQ(linha(3, {0, 1, 4, 6, 7, 8, 10, 11}), "3|C2|1,500|180,00|45,00|225,00|0,00|0,00");
  EXPECT_EQ(w->tdbSubtotal->valorOuZero(), C("320"));
  EXPECT_TRUE(w->tdbCodigo->text().isEmpty());
  // Recorded: the components, never the kit.
  w->tabDados->setCurrentIndex(0);
  w->Incluir();
  EXPECT_EQ(todas("select item_numero, prod_codigo, item_qtde, item_total from nf_diversas_itens order by item_numero"),
            (QStringList{"1|P1|2|20", "2|C1|6|75", "3|C2|1.5|225"}));
  EXPECT_EQ(mensagens(), "");
}

// The calculator and the composition reach the window that opened them through its targets,
// whichever window is the active one meanwhile.
TEST_P(NotaDiversaTela, CalculadoraEComposicaoRespondemAJanelaQueAsAbriu) {
  auto* w = abreNota();
  digita(w, 30);  // subtotal 20,00
  auto* outra = abreNota();
  objFormAtivo = outra;
  {
    frmvenCalcAjuste d(nullptr, w);
    EXPECT_EQ(d.tdbSubtotal->valorOuZero(), C("20"));
    d.tdbAjuste[0]->setDinheiro(C("10"));
    d.reject();
  }
  EXPECT_EQ(w->tdbAjuste->valorOuZero(), C("2"));
  EXPECT_EQ(outra->tdbAjuste->valorOuZero(), C("0"));
  w->tdbTotalProd->setDinheiro(C("90"));
  xaComposicao.ReDim(1, 2, 0, 18);
  xaComposicao(1, 5) = C("10");
  xaComposicao(2, 5) = C("20");
  {
    frmvenCompoe d(nullptr, w);
    d.reject();
  }
  EXPECT_EQ(RegrasVenda::Num(xaComposicao(1, 7)), C("30"));
  EXPECT_EQ(RegrasVenda::Num(xaComposicao(2, 7)), C("60"));
}

TEST_P(NotaDiversaTela, InclusaoGravaEElevaOUltimoNumeroSoParaCima) {
  auto* w = abreNota();
  digita(w, 10, "1,2345");
  w->Incluir();
  EXPECT_EQ(mensagens(), "");
  EXPECT_EQ(ultimo(), "10");
  // Cleared, with the next number proposed.
  EXPECT_EQ(w->tdbNF->valor(), "11");
  EXPECT_EQ(w->xaItensNF.UpperBound(1), 0);
  EXPECT_EQ(todas("select nfd_numero, nfd_serie, cf_docto, nfd_natoper, nfd_nocomp, nfd_total, login_id, mot_codigo, veic_codigo "
                  "from nf_diversas"),
            (QStringList{"10|1|111.222.333-44|6102|1|12.35|" + strUsuario + "|3|8"}));
  // Quantity to three decimals, money to two, half away from zero.
  EXPECT_EQ(todas("select item_qtde, item_vlunit, item_total from nf_diversas_itens"), (QStringList{"1.235|10|12.35"}));
  digita(w, 5);
  w->Incluir();
  EXPECT_EQ(ultimo(), "10");
  // The same number and series again.
  digita(w, 5);
  testkit::messages().answer(1);
  w->Incluir();
  EXPECT_EQ(mensagens(), "Já existe um pedido com esse número e complemento!");
  EXPECT_EQ(todas("select nfd_numero from nf_diversas order by nfd_numero"), (QStringList{"5", "10"}));
}

TEST_P(NotaDiversaTela, GravacaoQueFalhaNaoDeixaNada) {
  auto* w = abreNota();
  const QStringList antes = tabelas();
  // No driver chosen: the recording cannot read it.
  digita(w, 30);
  w->cmbMotorista->setCurrentIndex(-1);
  testkit::messages().answer(1);
  w->Incluir();
  ASSERT_EQ(testkit::messages().shown.size(), 1);
  EXPECT_TRUE(testkit::messages().shown[0].text.startsWith("Não foi possível incluir o pedido.\n\r")) << mensagens().toStdString();
  EXPECT_EQ(testkit::messages().shown[0].title, "Inclusão Tabela nf_diversas");
  EXPECT_EQ(tabelas(), antes);
  EXPECT_EQ(w->xaItensNF.UpperBound(1), 1);  // the invoice stays on screen
  // The header refused after its lines were written: the lines go too.
  w->cmbMotorista->setCurrentIndex(0);
  if (cnnBanco.engine() == db::Engine::SQLite) {
    exec("create trigger nfd_falha before insert on nf_diversas begin select raise(abort, 'falha de teste'); end");
  } else {
    exec("create or replace function nfd_falha() returns trigger as $$ begin raise exception 'falha de teste'; end $$ "
         "language plpgsql");
    exec("create trigger nfd_falha before insert on nf_diversas for each row execute function nfd_falha()");
  }
  testkit::messages().answer(1);
  w->Incluir();
  EXPECT_TRUE(testkit::messages().shown.last().text.contains("falha de teste")) << mensagens().toStdString();
  EXPECT_EQ(tabelas(), antes);
}

// The engine ends the recording's transaction by itself: SQLite on a disk that fills up, the
// PostgreSQL server ending the connection. The window tells that failure (not the rollback's
// after it), keeps the invoice on screen, stores nothing, and records once the cause is gone.
TEST_P(NotaDiversaTela, DiscoCheioOuConexaoDerrubadaNaGravacaoSaoDitosENadaFica) {
  std::unique_ptr<testkit::DiscoPequeno> disco;
  const bool sqlite = cnnBanco.engine() == db::Engine::SQLite;
  if (sqlite) {
    const QString origem = cnnBanco.database().databaseName();
    disco = std::make_unique<testkit::DiscoPequeno>(QFileInfo(origem).size() + 96 * 1024);
    VESK_REQUIRE_DISCO(*disco);
    const QString copia = disco->arquivo(QStringLiteral("vesk.db"));
    cnnBanco.Close();
    ASSERT_TRUE(QFile::copy(origem, copia));
    cnnBanco.Open(QStringLiteral("Provider=SQLite;Data Source=") + copia);
    cnnBanco.Execute("pragma cache_size = 8");
    // What the invoice's insert brings with it outgrows the room left.
    exec("create table nfd_volume (id integer primary key, dado blob)");
    exec("create trigger nfd_enche after insert on nf_diversas begin insert into nfd_volume (dado) with recursive "
         "c(x) as (select 1 union all select x + 1 from c limit 400) select randomblob(1000) from c; end");
  } else {
    // The server ends the connection in the middle of the recording.
    exec("create or replace function nfd_derruba() returns trigger as $$ begin perform pg_terminate_backend(pg_backend_pid()); "
         "return new; end $$ language plpgsql");
    exec("create trigger nfd_derruba before insert on nf_diversas for each row execute function nfd_derruba()");
  }
  auto* w = abreNota();
  const QStringList antes = tabelas();
  digita(w, 30);
  testkit::messages().answer(1);
  EXPECT_NO_THROW(w->Incluir());
  ASSERT_EQ(testkit::messages().shown.size(), 1) << mensagens().toStdString();
  const QString texto = testkit::messages().shown[0].text;
  EXPECT_TRUE(texto.startsWith("Não foi possível incluir o pedido.\n\r")) << texto.toStdString();
  EXPECT_TRUE(texto.contains(sqlite ? QStringLiteral("Não há espaço livre no disco")
                                    : QStringLiteral("A conexão com o banco de dados foi perdida")))
      << texto.toStdString();
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);
  EXPECT_EQ(w->xaItensNF.UpperBound(1), 1);  // the invoice stays on screen
  // Nothing stored (the next statement takes a dropped connection up again).
  EXPECT_EQ(tabelas(), antes);
  if (sqlite) exec("drop trigger nfd_enche");
  else exec("drop trigger nfd_derruba on nf_diversas");
  testkit::messages().reset();
  w->Incluir();
  EXPECT_EQ(mensagens(), "");
  EXPECT_EQ(todas("select nfd_numero from nf_diversas"), (QStringList{"30"}));
}

TEST_P(NotaDiversaTela, SegundaEstacaoComOMesmoNumeroFalhaEDesfaz) {
  // Both stations passed the duplicate test; the first one commits, the second is refused
  // with the window's message when it records, and leaves nothing of its own.
  NotaDiversa::Nota n = notaDeOutraEstacao(40);
  ASSERT_EQ(NotaDiversa::Inclui(cnnBanco, n), "");
  EXPECT_EQ(ultimo(), "40");
  const QStringList antes = tabelas();
  n.numero = 40;
  n.linhas = {NotaDiversa::Linha{7, "P1"}};  // a line number the first did not store
  n.docto = "999.999.999-99";
  EXPECT_EQ(NotaDiversa::Inclui(cnnBanco, n), "Já existe um pedido com esse número e complemento!");
  EXPECT_EQ(tabelas(), antes);
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);
}

TEST_P(NotaDiversaTela, AlteracaoSoDaNotaMostradaEApagaLinhasRetiradas) {
  auto* w = abreNota();
  digita(w, 50, "1");
  w->tabDados->setCurrentIndex(1);
  w->tdbCodigo->setText("P1");
  ASSERT_TRUE(w->leprodutos());
  w->tdbVlUnit->setDinheiro(C("5"));
  w->tdbQtde->setDinheiro(C("1"));
  w->Incluir();
  w->tabDados->setCurrentIndex(0);
  w->Incluir();
  digita(w, 51, "3");
  w->Incluir();
  ASSERT_EQ(mensagens(), "");
  w->Primeiro();
  if (w->tdbNF->valor() != "50") w->Proximo();
  ASSERT_EQ(w->tdbNF->valor(), "50");
  ASSERT_EQ(w->xaItensNF.UpperBound(1), 2);
  EXPECT_TRUE(w->xaItensNF(1, 18).toString().isEmpty());
  // Another invoice's number typed over the one shown is refused; nothing changes.
  const QStringList antes = tabelas();
  w->tdbNF->setTexto("51");
  testkit::messages().answer(1);
  w->Atualiza();
  EXPECT_TRUE(mensagens().startsWith("O número da nota informado não corresponde com as informações da tela!"));
  EXPECT_EQ(tabelas(), antes);
  // The first line removed and another added: stored lines follow the array, the new line
  // under a number of its own.
  testkit::messages().reset();
  // Another station records a note that comes before it.
  ASSERT_EQ(NotaDiversa::Inclui(cnnBanco, notaDeOutraEstacao(45)), "");
  w->tdbNF->setTexto("50");
  strUsuario = "OUTRO";
  w->grdItens->ExcluiLinha(1);
  EXPECT_EQ(w->tdbSubtotal->valorOuZero(), C("5"));
  w->tabDados->setCurrentIndex(1);
  w->tdbCodigo->setText("S1");
  ASSERT_TRUE(w->leprodutos());
  w->tdbVlUnit->setDinheiro(C("7"));
  w->tdbQtde->setDinheiro(C("1"));
  w->Incluir();
  w->tabDados->setCurrentIndex(0);
  w->Atualiza();
  EXPECT_EQ(mensagens(), "");
  EXPECT_EQ(todas("select item_numero, prod_codigo, item_total from nf_diversas_itens where nfd_numero = 50 order by item_numero"),
            (QStringList{"2|P1|5", "3|S1|7"}));
  EXPECT_EQ(todas("select nfd_subtotal, login_id from nf_diversas where nfd_numero = 50"), (QStringList{"12|OUTRO"}));
  EXPECT_EQ(w->tdbNF->valor(), "50");
}

TEST_P(NotaDiversaTela, AlteracaoQueFalhaOuDeNotaApagadaNaoGrava) {
  auto* w = abreNota();
  digita(w, 70);
  w->Incluir();
  w->Primeiro();
  ASSERT_EQ(w->tdbNF->valor(), "70");
  const QStringList antes = tabelas();
  // No vehicle chosen: the recording fails, rolls back and clears the window.
  w->cmbVeiculo->setCurrentIndex(-1);
  testkit::messages().answer(1);
  w->Atualiza();
  ASSERT_EQ(testkit::messages().shown.size(), 1);
  EXPECT_TRUE(testkit::messages().shown[0].text.startsWith("Não foi possível alterar a nota.\n\r")) << mensagens().toStdString();
  EXPECT_EQ(testkit::messages().shown[0].title, "Inclusão Tabela nf_diversas");
  EXPECT_EQ(tabelas(), antes);
  EXPECT_EQ(w->tdbNF->valor(), "71");
  // The invoice shown deleted by another station meanwhile.
  w->Primeiro();
  exec("delete from nf_diversas_itens");
  exec("delete from nf_diversas");
  testkit::messages().reset();
  testkit::messages().answer(1);
  w->Atualiza();
  EXPECT_EQ(mensagens(), "Não existe uma nota fiscal com esse número e complemento!");
  EXPECT_TRUE(todas("select * from nf_diversas").isEmpty());
  // F5 in the number proposes the next one again.
  w->tdbNF->setTexto("3");
  QTest::keyClick(w->tdbNF, Qt::Key_F5);
  EXPECT_EQ(w->tdbNF->valor(), "71");
}

TEST_P(NotaDiversaTela, VoltarDeOutraJanelaLimpaOQueNaoFoiGravadoMasUmDialogoNao) {
  QMdiArea area;
  auto* w = new frmvenNFDir;
  notas << w;
  QMdiSubWindow* sub = area.addSubWindow(w);
  auto* outra = area.addSubWindow(new QWidget);
  area.show();
  area.setActiveSubWindow(sub);
  QCoreApplication::processEvents();
  ASSERT_EQ(w->cmbNatOper->count(), 3);
  digita(w, 80);
  ASSERT_EQ(w->xaItensNF.UpperBound(1), 1);
  // Focus leaving the children (a dialog) and coming back keeps the entry.
  emit area.subWindowActivated(nullptr);
  emit area.subWindowActivated(sub);
  EXPECT_EQ(w->xaItensNF.UpperBound(1), 1);
  area.setActiveSubWindow(outra);
  area.setActiveSubWindow(sub);
  QCoreApplication::processEvents();
  EXPECT_EQ(w->xaItensNF.UpperBound(1), 0);
  EXPECT_EQ(w->tdbNF->valor(), "10");
  EXPECT_EQ(mensagens(), "");
  area.removeSubWindow(w);
  w->setParent(nullptr);
}

TEST_P(NotaDiversaTela, ProcuraEExclusao) {
  auto* w = abreNota();
  digita(w, 60);
  w->Incluir();
  digita(w, 61);
  w->Incluir();
  ASSERT_EQ(mensagens(), "");
  // Only the series typed: every invoice of the company.
  w->tdbNF->setTexto("0");
  w->tdbSerieNF->setText("9");
  w->Procurar();
  EXPECT_EQ(w->adoRSNFDiversas.RecordCount(), 2);
  // A number and a customer that match nothing: the previous list stays, the screen clears.
  w->tdbNF->setTexto("61");
  w->ucsCliFor->setDocto("999.999.999-99");
  testkit::messages().answer(1);
  w->Procurar();
  EXPECT_EQ(mensagens(), "Não existem linhas para esta condição.");
  EXPECT_EQ(w->adoRSNFDiversas.RecordCount(), 2);
  EXPECT_EQ(w->tdbNF->valor(), "62");
  testkit::messages().reset();
  w->tdbNF->setTexto("61");
  w->Procurar();
  ASSERT_EQ(w->adoRSNFDiversas.RecordCount(), 1);
  EXPECT_EQ(w->xaItensNF.UpperBound(1), 1);
  // Another number typed: refused, nothing asked.
  w->tdbNF->setTexto("60");
  testkit::messages().answer(1);
  w->Excluir();
  EXPECT_TRUE(mensagens().startsWith("O número da nota informado não corresponde"));
  testkit::messages().reset();
  w->tdbNF->setTexto("61");
  testkit::messages().answer(6);
  w->Excluir();
  EXPECT_EQ(testkit::messages().shown.value(0).text, "Confirma Exclusão do Pedido?");
  EXPECT_EQ(todas("select nfd_numero from nf_diversas"), (QStringList{"60"}));
  EXPECT_EQ(todas("select nfd_numero from nf_diversas_itens"), (QStringList{"60"}));
  // The list rebuilt on the company's invoices, the screen cleared.
  EXPECT_EQ(w->adoRSNFDiversas.RecordCount(), 1);
  EXPECT_EQ(w->xaItensNF.UpperBound(1), 0);
}

// On a 1366x768 screen the item grid shows a bar code whole with every visible column, the
// line's total included, the description taking what the others leave.
TEST_P(NotaDiversaTela, TheItemGridShowsEveryColumnWithABarCodeAndTheLongestDescription) {
  auto* w = abreNota();
  telavendatest::AbreNaTela(w);
  if (IsSkipped() || HasFatalFailure()) return;
  telavendatest::MostraPaginaDe(w->grdItens);
  telavendatest::IncluiLinhaLonga(w->grdItens, 1, 2);
  telavendatest::ConfereGrade(w->grdItens, 1, 2, "nota");
  testkit::messages().answerAll();
}

// An invoice recorded, new or altered, takes as many round trips to PostgreSQL whatever its
// lines, and stores them all: counted by the delaying proxy with 20 and with 200 lines
// (tests/support/rede/IdasEscala.h); on SQLite the same recordings, uncounted.
TEST_P(NotaDiversaTela, AnInvoiceRecordedOrAlteredTakesTheSameRoundTripsWhateverItsLines) {
  auto* w = abreNota();
  int numero = 100;
  // The invoice on the screen grown to n lines of P1: the first typed, the others its copies,
  // each under an item number of its own (the n-th of 10,00 x n).
  auto linhas = [&](int n) {
    w->tabDados->setCurrentIndex(1);
    w->tdbCodigo->setText("P1");
    ASSERT_TRUE(w->leprodutos());
    w->tdbVlUnit->setDinheiro(C("10"));
    w->tdbQtde->setDinheiro(C("1"));
    w->Incluir();
    xarray::XArray& a = w->xaItensNF;
    const int modelo = a.UpperBound(1);
    while (a.UpperBound(1) < n) {
      const int m = a.AppendRow();
      for (int c = 1; c <= 18; ++c) a(m, c) = a(modelo, c);
      a(m, 0) = QString::number(m);
    }
    w->grdItens->ReBind();
    w->grdItens_LinhasMudaram();
    w->tabDados->setCurrentIndex(0);
  };
  auto gravadas = [&](int nota) {
    return todas(QStringLiteral("select count(*), min(item_numero), max(item_numero), sum(item_total) from nf_diversas_itens "
                                "where nfd_numero = %1").arg(nota)).value(0);
  };
  auto nova = [&](int n) {
    w->Limpar();
    w->tdbNF->setTexto(QString::number(++numero));
    w->ucsCliFor->setDocto("111.222.333-44");
    w->cmbMotorista->setCurrentIndex(0);
    w->cmbVeiculo->setCurrentIndex(0);
    linhas(n);
  };
  // The series' first advance writes its row in full, the later ones its number only.
  nova(1);
  w->Incluir();
  testkit::ConfereEscalaNosMotores(
      "nota diversa incluída", cnnBanco, nova,
      [&](int n) {
        w->Incluir();
        EXPECT_EQ(mensagens(), "");
        EXPECT_EQ(gravadas(numero), QStringLiteral("%1|1|%1|%2").arg(n).arg(10 * n));
        EXPECT_EQ(todas(QStringLiteral("select nfd_subtotal from nf_diversas where nfd_numero = %1").arg(numero)),
                  (QStringList{QString::number(10 * n)}));
      });
  // The invoice shown with n lines, its first removed and one line added: the n-1 stored
  // rewritten, the first gone, the new one stored.
  testkit::ConfereEscalaNosMotores(
      "nota diversa alterada", cnnBanco,
      [&](int n) {
        nova(n);
        w->Incluir();
        ASSERT_EQ(mensagens(), "");
        w->tdbNF->setTexto(QString::number(numero));
        w->Procurar();
        ASSERT_EQ(w->xaItensNF.UpperBound(1), n);
        w->grdItens->ExcluiLinha(1);
        linhas(n);
      },
      [&](int n) {
        w->Atualiza();
        EXPECT_EQ(mensagens(), "");
        EXPECT_EQ(gravadas(numero), QStringLiteral("%1|2|%2|%3").arg(n).arg(n + 1).arg(10 * n));
        EXPECT_EQ(w->xaItensNF.UpperBound(1), n);
      });
}

VESK_DB_SUITE(NotaDiversaTela);

}  // namespace
