#include "authorisers/farmaciapopular/JanelasFPopular.h"

#include "authorisers/FarmaciaPopular.h"
#include "authorisers/farmaciapopular/tests/EsperaSimulador.h"
#include "authorisers/tests/SimuladorFixture.h"
#include "authorisers/troca/Troca.h"
#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/buscas/RegistroBuscas.h"
#include "common/buscas/frmvenBuscaProd.h"
#include "common/shell/Formularios.h"
#include "common/shell/Layout.h"
#include "common/shell/frmMenu.h"
#include "platform/widgets/ListGrid.h"
#include "tests/support/kit/CasosParalelos.h"
#include "tests/support/main/ScriptedModals.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace {

namespace fp = FarmaciaPopular;
const QString kAut = QStringLiteral("987.654.321.000.111");

QString primeiraJ(const QString& codigo) { return (QStringLiteral("01") + codigo).leftJustified(305, QLatin1Char(' ')) + kAut; }
QString medicamentoJ(const QString& produto, qint64 paciente, const QString& codigo, const QString& qtd = "00100") {
  return QStringLiteral("02") + troca::ZerosEsquerda(produto, 13) + qtd + troca::ZerosEsquerda("500", 15) +
         troca::ZerosEsquerda(QString::number(paciente), 15) + codigo + "  Texto";
}

class JanelasFPopular : public authtest::SimuladorTest {
 protected:
  explicit JanelasFPopular(bool relogioReal = false) : SimuladorTest("fpopular", relogioReal) {}
  void SetUp() override {
    SimuladorTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    intEmpresa = 1;
    intEstab = 1;
    if (!Menu::Barra().band("bndJanelas")) {
      Layout::FerramentasComuns(Menu::Barra());
      Layout::BandasJanelasEmpresasAjuda(Menu::Barra());
    }
    fp::DefinePastaCliente(sim->pedidos());
    fp::strAutorizacaoFP.clear();
    cnnBanco.Execute("insert into estabelecimentos (emp_codigo, est_codigo, est_fantasia, est_cgc) values (1, 1, 'LOJA', '')");
    Parametros({{"129", "12345678000199"}});
    cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (2, '1', 'GERAL', '4455')");
    cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (2, '2', 'GERAL', 'pw')");
  }
  void TearDown() override {
    fp::DefinePastaCliente({});
    SimuladorTest::TearDown();
  }
  template <class T>
  T* w(QWidget& j, const char* nome) {
    T* c = j.findChild<T*>(QString::fromLatin1(nome));
    EXPECT_TRUE(c) << nome;
    return c;
  }
  void preenche(frmFarmaciaPopular& j) {
    j.tdbCPF->setText("11144477735");
    j.tdbCRM->setText("12345");
    j.tdbNomeMedico->setText("DR HOUSE");
    j.tdbUF->setText("sp");
  }
  void item(frmFarmaciaPopular& j, const char* codigo, const char* preco) {
    j.tdbCodigo->setText(codigo);
    j.tdbDescricao->setText(QStringLiteral("DESCR ") + codigo);
    j.tdbQtd->setText("1");
    j.tdbPreco->setText(preco);
    j.tdbPosologia->setText("2");
    QTest::keyClick(j.tdbPosologia, Qt::Key_Return);
  }
  int conta(const QString& sql, const QVariantList& p = {}) {
    db::Recordset rs;
    EXPECT_TRUE(FuncoesDiv::abretabela(rs, sql, cnnBanco, 1, p));
    return rs.value(0).toInt();
  }
};

TEST_P(JanelasFPopular, VendaPreAutorizadaRevistaEConfirmada) {
  cnnBanco.Execute("insert into spool_farmaciapopularpre (prod_codigo, estacao) values ('velho', ?), ('outra', 'ESTACAO2')", {Sessao::EstacaoRelatorio(30)});
  frmFarmaciaPopular j;
  j.show();
  // opening empties this station's rows only
  EXPECT_EQ(conta("select count(*) from spool_farmaciapopularpre"), 1);
  EXPECT_EQ(j.tdbData->text(), "15/01/2026");
  EXPECT_EQ(j.tdbLogin->text(), "4455");
  EXPECT_EQ(j.tdbSenha->text(), "pw");
  preenche(j);
  item(j, "7891", "10,00");
  item(j, "7892", "4,50");
  item(j, "7893", "1,00");
  EXPECT_EQ(j.lblTotal->text(), "Vl. Bruto : R$ 15,50");
  EXPECT_TRUE(j.tdbCodigo->text().isEmpty());

  msgs().answerAll();
  QTest::keyClick(&j, Qt::Key_F2);
  EXPECT_EQ(msgs().shown.last().text, "Antes de Confirmar o medicamente é necessário enviar a pré autorização.");

  sim->responde("03", {primeiraJ("00S"), medicamentoJ("7891", 250, "00SM", "01000"), medicamentoJ("7892", 100, "00SM", "00900"),
                       medicamentoJ("7893", 0, "02SM", "00250")});
  testkit::modals().script("frmFarmaciaPopularMedicamentosAutorizados", [&](QWidget& r) {
    auto* t = w<QLabel>(r, "lblTotal");
    EXPECT_EQ(t->text(), "Vl. c\\ Desconto : R$ 3,50");
    // a click on a heading sorts by its column, a second one the other way round
    auto* g = w<widgets::ListGrid>(r, "grdAutorizado");
    r.show();
    const auto coluna = [g](int c) {
      QStringList l;
      for (int i = 0; i < g->RowCount(); ++i) l << g->model()->index(i, c).data().toString();
      return l;
    };
    const auto clica = [g](int c) {
      QTest::mouseClick(g->horizontalHeader()->viewport(), Qt::LeftButton, {},
                        QPoint(g->horizontalHeader()->sectionViewportPosition(c) + 5, 5));
    };
    clica(4);
    EXPECT_EQ(g->ColunaOrdem(), 4);
    EXPECT_EQ(coluna(0), QStringList({"7893", "7892", "7891"}));
    clica(4);
    EXPECT_EQ(coluna(0), QStringList({"7891", "7892", "7893"}));
    clica(0);
    EXPECT_EQ(g->ColunaOrdem(), 0);
    EXPECT_EQ(coluna(0), QStringList({"7891", "7892", "7893"}));
    // the authorised quantity sorts by its value, not its text
    clica(2);
    EXPECT_EQ(coluna(2), QStringList({"2,5", "9", "10"}));
    EXPECT_EQ(coluna(0), QStringList({"7893", "7892", "7891"}));
    w<QPushButton>(r, "tdbSair")->click();
  });
  fptest::AguardaSimulador(*relogio, *sim, 14000);
  QTest::keyClick(&j, Qt::Key_F3);
  EXPECT_EQ(testkit::modals().pending(), 0);
  EXPECT_EQ(j.tdbNPedido->text(), "1");
  EXPECT_EQ(j.sPreAutorizado, "S");
  EXPECT_FALSE(j.BTN_PreAut->isEnabled());
  EXPECT_TRUE(j.BTN_CONFIMAR->isEnabled());
  EXPECT_TRUE(j.LBL_VLDesc->isVisible());
  EXPECT_EQ(j.LBL_VLDesc->text(), "Vl. c\\Desconto :  R$ 3,50");
  EXPECT_EQ(fp::ItensConfirmados().value(), QStringList({"7891", "7892"}));
  EXPECT_EQ(sim->pedidosRecebidos().at(0).linhas.at(2).left(8), "03000001");

  sim->responde("05", {primeiraJ("00A")});
  const int antes = int(msgs().shown.size());
  fptest::AguardaSimulador(*relogio, *sim, 7000);
  QTest::keyClick(&j, Qt::Key_F2);
  EXPECT_EQ(msgs().shown.size(), antes + 1);
  EXPECT_EQ(msgs().shown.last().text, "Autorização confirmada no DataSus.");
  EXPECT_FALSE(j.isVisible());
  EXPECT_EQ(j.result(), QDialog::Accepted);
  EXPECT_EQ(conta("select count(*) from spool_farmaciapopularestorno where datasus = ? and npedido = '000001'", {kAut}), 2);
  EXPECT_EQ(fp::TomaAutorizacao(), "987654321000111");
  EXPECT_EQ(fp::ItensConfirmados()->size(), 2);  // for the sale to load
}

// The pre-authorisation's reply as the client may write it, through the programme window:
// each readable form leads to the review of the authorised medicines and the confirmation; a
// reply that cannot be read whole is refused with the window's failure message, naming the
// file, and stores nothing; a reply after the wait is told as missing. Only the confirmation books an approval,
// so nothing is left standing at the programme either way.
// Each case of the table below runs in a process of its own, side by side with the others.
class JanelasFPopularPreAutorizacaoComoOClienteEscreve : public testkit::CasoParalelo<JanelasFPopular> {};
TEST_P(JanelasFPopularPreAutorizacaoComoOClienteEscreve, Caso) {
  enum Fim { Revista, Falha, SemResposta };
  struct Caso {
    const char* escrita;
    const char* modo;
    Fim fim;
  };
  const Caso casos[] = {
      {"crlf", "imediato", Revista},   {"lf", "imediato", Revista},    {"sem_fim", "imediato", Revista},
      {"duas_vezes", "imediato", Revista}, {"lixo", "imediato", Revista}, {"truncado", "imediato", Falha},
      {"vazio", "imediato", Falha},    {"crlf", "atraso", SemResposta},
  };
  const Caso& c = casos[size_t(testkit::caseOf(GetParam()))];
  {
    SCOPED_TRACE(std::string(c.escrita) + "/" + c.modo);
    msgs().reset();
    testkit::modals().reset();
    frmFarmaciaPopular j;
    j.show();
    preenche(j);
    item(j, "7891", "10,00");
    item(j, "7892", "4,50");
    sim->responde("03", {primeiraJ("00S"), medicamentoJ("7891", 250, "00SM"), medicamentoJ("7892", 100, "00SM")}, c.modo,
                  5);
    sim->escreve("03", c.escrita);
    if (c.fim == Revista)
      testkit::modals().script("frmFarmaciaPopularMedicamentosAutorizados",
                               [&](QWidget& r) { w<QPushButton>(r, "tdbSair")->click(); });
    else
      msgs().answerAll();
    fptest::AguardaSimulador(*relogio, *sim, 14000, c.fim != SemResposta);
    QTest::keyClick(&j, Qt::Key_F3);
    EXPECT_EQ(testkit::modals().pending(), 0);
    EXPECT_EQ(j.sPreAutorizado, c.fim == Revista ? "S" : "N");
    EXPECT_EQ(j.BTN_CONFIMAR->isEnabled(), c.fim == Revista);
    EXPECT_EQ(conta("select count(*) from spool_farmaciapopularconfirma where estacao = ?", {Sessao::EstacaoRelatorio(30)}),
              c.fim == Revista ? 2 : 0);
    if (c.fim == Revista) {
      EXPECT_TRUE(msgs().shown.isEmpty());
    } else {
      ASSERT_EQ(msgs().shown.size(), 1);
      EXPECT_TRUE(msgs().shown[0].text.startsWith(
          c.fim == Falha ? "Este procedimento não foi concluido. Erro pode ter ocorrido por conflito de tabelas ou por campo nulo."
                         : "Não houve nenhum arquivo de retono do DataSus. Enviar a Pré-Autorização novamente."))
          << msgs().shown[0].text.toStdString();
    }
    // the exchange's files go after an accepted reply and after a failed one alike (no
    // approval stands on a pre-authorisation: the next attempt starts afresh)
    if (c.fim != SemResposta) { EXPECT_FALSE(QFile::exists(fp::ArquivoResposta())); }
    EXPECT_EQ(conta("select count(*) from spool_farmaciapopularestorno"), 0);
    msgs().answerAll();
    j.reject();
    cnnBanco.Execute("delete from spool_farmaciapopularpre");
    cnnBanco.Execute("delete from spool_farmaciapopularconfirma");
  }
}
VESK_DB_CASES(JanelasFPopularPreAutorizacaoComoOClienteEscreve, 8);
TEST(JanelasFPopularPreAutorizacaoComoOClienteEscreveJuntos, CadaCasoNoSeuProcesso) {
  testkit::CorreCasosParalelos("Casos/JanelasFPopularPreAutorizacaoComoOClienteEscreve.Caso", 8);
}

TEST_P(JanelasFPopular, CodigosDeRetornoEsvaziamOuMantem) {
  struct Caso {
    const char* codigo;
    bool esvazia;
  };
  for (const Caso& c : {Caso{"10S", true}, Caso{"12S", false}, Caso{"17S", true}, Caso{"99S", true}}) {
    SCOPED_TRACE(c.codigo);
    msgs().reset();
    msgs().answerAll();
    frmFarmaciaPopular j;
    j.show();
    preenche(j);
    item(j, "7891", "10,00");
    sim->responde("03", {primeiraJ(c.codigo), medicamentoJ("7891", 250, "00SM")});
    fptest::AguardaSimulador(*relogio, *sim, 14000);
    j.PreAutorizacao();
    ASSERT_FALSE(msgs().shown.isEmpty());
    EXPECT_EQ(msgs().shown.last().style, 16);
    EXPECT_EQ(fp::LinhasPedido()->isEmpty(), c.esvazia);
    EXPECT_EQ(fp::LinhasConfirmadas()->isEmpty(), c.esvazia);
    EXPECT_EQ(QFile::exists(fp::ArquivoResposta()), !c.esvazia);
    EXPECT_EQ(j.sPreAutorizado, "N");
    if (c.esvazia) { EXPECT_EQ(j.lblTotal->text(), "Vl. Bruto :  R$ 0,00"); }
    // closing unconfirmed after a reply throws the reply rows away
    j.reject();
    EXPECT_TRUE(fp::LinhasConfirmadas()->isEmpty());
    if (!c.esvazia) { EXPECT_EQ(msgs().shown.last().text, "Você esta saindo da Farmácia Popular sem confirmar Autorização."); }
    fp::RetiraArquivos();
  }
}

TEST_P(JanelasFPopular, EstornoPelaConsulta) {
  cnnBanco.Execute("insert into spool_farmaciapopularestorno (prod_codigo, datasus, descricao, npedido, qtd, pre_c_desc, data) "
                   "values ('7891', ?, 'A', '000123', '1', 2.5, ?), ('7892', ?, 'B', '000123', '12', 1, ?)",
                   {kAut, QDateTime(QDate(2026, 1, 15), QTime(0, 0)), kAut, QDateTime(QDate(2026, 1, 15), QTime(0, 0))});
  frmFarmaciaPopularEstorno e;
  e.show();
  EXPECT_EQ(e.tdbLogin->text(), "4455");
  testkit::modals().script("frmFarmaciaPopularConsDataSus", [&](QWidget& c) {
    auto* q = static_cast<frmFarmaciaPopularConsDataSus*>(&c);
    q->tdbNPedido->setText("123");
    q->Procurar();
    ASSERT_EQ(q->grdConsEstorno->RowCount(), 2);
    q->grdConsEstorno->MoveFirst();
    q->grdConsEstorno_Click();
  });
  e.BTN_ConsCodDataSus_Click();
  EXPECT_EQ(e.tdbDataSus->text(), kAut);
  EXPECT_EQ(e.grdMedicamentos->RowCount(), 2);
  EXPECT_EQ(e.LBL_VlDesc->text(), "Vl. c\\Desconto : R$ 3,50");

  sim->responde("06", {primeiraJ("00E")});
  msgs().answer(ui::Yes);
  msgs().answer(ui::OK);
  fptest::AguardaSimulador(*relogio, *sim, 9000);
  e.Estornar();
  EXPECT_EQ(msgs().shown.at(0).text, "Deseja realmente estornar o medicamento?");
  EXPECT_EQ(msgs().shown.at(1).text, "Venda através da Farmácia Popular foi cancelada com sucesso.");
  EXPECT_FALSE(e.isVisible());
  EXPECT_EQ(conta("select count(*) from spool_farmaciapopularestorno"), 0);
  ASSERT_TRUE(sim->aguardaPedidos(1));
  EXPECT_EQ(sim->pedidosRecebidos().at(0).linhas.at(4), "07" "0000000007892" "01200");
  EXPECT_TRUE(QDir(sim->pedidos()).entryList(QDir::Files).isEmpty());
}

// The reversal's reply as the client may write it, through the reversal window: each form
// whose result code is legible cancels the sale, deletes the code's rows and closes the window; a
// reply that cannot be read keeps the rows and names the code whose reversal stands unconfirmed;
// a reply after the wait is told as missing and keeps the rows too, so the code can be reversed
// again. The exchange's files go in every case.
// Each case of the table below runs in a process of its own, side by side with the others.
class JanelasFPopularEstornoComoOClienteEscreve : public testkit::CasoParalelo<JanelasFPopular> {};
TEST_P(JanelasFPopularEstornoComoOClienteEscreve, Caso) {
  enum Fim { Estornado, Ilegivel, SemResposta };
  struct Caso {
    const char* escrita;
    const char* modo;
    Fim fim;
  };
  const Caso casos[] = {
      {"crlf", "imediato", Estornado},       {"lf", "imediato", Estornado},   {"sem_fim", "imediato", Estornado},
      {"duas_vezes", "imediato", Estornado}, {"lixo", "imediato", Estornado}, {"truncado", "imediato", Estornado},
      {"vazio", "imediato", Ilegivel},       {"crlf", "atraso", SemResposta},
  };
  const QDateTime dia(QDate(2026, 1, 15), QTime(0, 0));
  const Caso& c = casos[size_t(testkit::caseOf(GetParam()))];
  {
    SCOPED_TRACE(std::string(c.escrita) + "/" + c.modo);
    cnnBanco.Execute("delete from spool_farmaciapopularestorno");
    cnnBanco.Execute("insert into spool_farmaciapopularestorno (prod_codigo, datasus, descricao, npedido, qtd, pre_c_desc, data) "
                     "values ('7891', ?, 'A', '000123', '1', 2.5, ?), ('7892', ?, 'B', '000123', '12', 1, ?)",
                     {kAut, dia, kAut, dia});
    msgs().reset();
    testkit::modals().reset();
    frmFarmaciaPopularEstorno e;
    e.show();
    e.tdbDataSus->setText(kAut);
    sim->responde("06", {primeiraJ("00E")}, c.modo, 120);
    sim->escreve("06", c.escrita);
    msgs().answer(ui::Yes);
    msgs().answerAll();
    // held inside the reversal's fixed ten seconds, before it looks for the reply; a client that
    // writes twice is let finish, for the first write already reads whole here
    fptest::AguardaSimulador(*relogio, *sim, 9000, c.fim != SemResposta);
    if (QString(c.escrita) == "duas_vezes") {
      const int n = int(sim->pedidosRecebidos().size()) + 1;
      relogio->agenda(relogio->ticks() + 9000, [this, n] { sim->aguardaEscritas(n); });
    }
    QTest::keyClick(&e, Qt::Key_F3);
    ASSERT_EQ(msgs().shown.size(), 2);
    EXPECT_EQ(msgs().shown[0].text, "Deseja realmente estornar o medicamento?");
    const QString esperada =
        c.fim == Estornado ? QStringLiteral("Venda através da Farmácia Popular foi cancelada com sucesso.")
        : c.fim == Ilegivel
            ? QStringLiteral("O arquivo de retorno do DataSus não pôde ser lido. O estorno da autorização ") + kAut +
                  QStringLiteral(" não foi confirmado; consulte-a e estorne novamente.")
            : QStringLiteral("O DataSus não enviou nenhum arquivo de retorno.");
    EXPECT_EQ(msgs().shown[1].text, esperada);
    EXPECT_EQ(e.isVisible(), c.fim != Estornado);
    EXPECT_EQ(conta("select count(*) from spool_farmaciapopularestorno where datasus = ?", {kAut}), c.fim == Estornado ? 0 : 2);
    if (c.fim != SemResposta) { EXPECT_TRUE(QDir(sim->pedidos()).entryList(QDir::Files).isEmpty()); }
    e.reject();
  }
}
VESK_DB_CASES(JanelasFPopularEstornoComoOClienteEscreve, 8);
TEST(JanelasFPopularEstornoComoOClienteEscreveJuntos, CadaCasoNoSeuProcesso) {
  testkit::CorreCasosParalelos("Casos/JanelasFPopularEstornoComoOClienteEscreve.Caso", 8);
}

TEST_P(JanelasFPopular, ConsultaMedicoEscreveNoChamador) {
  cnnBanco.Execute("insert into medicos (med_codigo, med_nome, med_crm, med_cidade, med_uf) values "
                   "(1, 'ANA LIMA', '1234', 'SANTOS', 'SP'), (2, 'BRUNO COSTA', '8120', 'RIO', null), (3, 'CARLA', '555', 'X', 'MG')");
  frmFarmaciaPopular j;
  j.tdbNomeMedico->setText("bruno");
  j.tdbUF->setText("RJ");
  frmFarmarciaPopularConsMedico m(&j);
  EXPECT_EQ(j.tdbNomeMedico->text(), "BRUNO");  // upper-cased in the caller at opening
  EXPECT_EQ(m.grdMedico->RowCount(), 1);
  m.tdbCRM->setText("12");
  EXPECT_EQ(m.grdMedico->RowCount(), 2);  // 1234 and 8120, by name
  m.tdbCRM->clear();
  EXPECT_EQ(m.grdMedico->RowCount(), 3);
  m.tdbCRM->setText("12");
  m.grdMedico->MoveLast();
  m.grdMedico_Click();
  EXPECT_EQ(j.tdbCRM->text(), "8120");
  EXPECT_EQ(j.tdbNomeMedico->text(), "BRUNO COSTA");
  EXPECT_EQ(j.tdbUF->text(), "");  // a Null state empties it
}

TEST_P(JanelasFPopular, DescartarNaRevisaoCancelaTudo) {
  frmFarmaciaPopular j;
  j.show();
  preenche(j);
  item(j, "7891", "10,00");
  item(j, "7892", "4,00");
  msgs().answerAll();
  sim->responde("03", {primeiraJ("00S"), medicamentoJ("7891", 250, "00SM"), medicamentoJ("7892", 100, "00SM")});
  testkit::modals().script("frmFarmaciaPopularMedicamentosAutorizados",
                           [&](QWidget& r) { w<QPushButton>(r, "BTN_Descartar")->click(); });
  fptest::AguardaSimulador(*relogio, *sim, 14000);
  j.PreAutorizacao();
  EXPECT_EQ(msgs().shown.last().text, "Foram cancelados todos os registros.");
  EXPECT_EQ(msgs().shown.last().title, "Registros deletados");
  EXPECT_EQ(j.lblTotal->text(), "Vl. Bruto :  R$ 14,00");
  EXPECT_EQ(j.LBL_VLDesc->text(), "Vl. c\\Desconto :  R$ 0,00");
  EXPECT_TRUE(fp::LinhasPedido()->isEmpty());
  EXPECT_TRUE(fp::LinhasConfirmadas()->isEmpty());
  EXPECT_EQ(j.sPreAutorizado, "N");
  EXPECT_TRUE(j.BTN_PreAut->isEnabled());
  EXPECT_FALSE(j.BTN_CONFIMAR->isEnabled());
}

TEST_P(JanelasFPopular, ProdutoEscolhidoNaBuscaPreencheOsCampos) {
  Buscas::RegistraFormularios(true);
  Parametros({{"138", "N"}});
  cnnBanco.Execute("insert into tab_precos (emp_codigo, tab_codigo, tab_descr, tab_desabilitado) values (1, 1, 'VAREJO', 'N')");
  for (const auto& [codigo, descr, preco] : {std::tuple{"A1", "ANALGESICO GOTAS", "10,5"}, std::tuple{"A2", "ANALGESICO COMPRIMIDO", "7,25"}}) {
    cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_tipo, prod_unidade) values (?, ?, 'P', 'UN')", {codigo, descr});
    cnnBanco.Execute("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_estatual, prod_situacao) "
                     "values (1, 1, ?, 5, 'A')", {codigo});
    cnnBanco.Execute("insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor) values (1, 1, ?, 1, ?)",
                     {codigo, QVariant(vb::Currency::parse(preco))});
  }
  frmFarmaciaPopular j;
  j.show();
  // one match fills the three fields
  j.tdbCodigo->setText("A1");
  j.VerificaProduto();
  EXPECT_EQ(j.tdbDescricao->text(), "ANALGESICO GOTAS");
  EXPECT_EQ(j.tdbPreco->text(), "10,5");
  // several: the product chosen in the search fills them, not the first row found
  for (QLineEdit* c : {j.tdbCodigo, j.tdbDescricao, j.tdbPreco}) c->clear();
  j.tdbDescricao->setText("analgesico");
  testkit::modals().script("frmvenBuscaProd", [](QWidget& w) {
    auto& b = static_cast<frmvenBuscaProd&>(w);
    ASSERT_TRUE(b.registros());
    for (b.registros()->MoveFirst(); !b.registros()->Eof(); b.registros()->MoveNext())
      if (b.registros()->value("codigo").toString() == "A2") break;
    ASSERT_FALSE(b.registros()->Eof());
    b.grdProdutos_DblClick();
  });
  j.VerificaProduto();
  EXPECT_EQ(j.tdbCodigo->text(), "A2");
  EXPECT_EQ(j.tdbDescricao->text(), "ANALGESICO COMPRIMIDO");
  EXPECT_EQ(j.tdbPreco->text(), "7,25");
  // the search closed without a choice: the fields stay as typed
  for (QLineEdit* c : {j.tdbCodigo, j.tdbDescricao, j.tdbPreco}) c->clear();
  j.tdbDescricao->setText("analgesico");
  testkit::modals().script("frmvenBuscaProd", [](QWidget& w) { static_cast<frmvenBuscaProd&>(w).cmdVoltar_Click(); });
  j.VerificaProduto();
  EXPECT_EQ(j.tdbCodigo->text(), "");
  EXPECT_EQ(j.tdbDescricao->text(), "analgesico");
  Formularios::LimpaRegistro();
}

VESK_DB_SUITE(JanelasFPopular);

// The pre-authorisation's reply written by a client on the machine's own clock, through the
// programme window: its result line first and each medicine after a pause, a line at a time,
// in pieces cut inside the records, or late within the wait, it leads to the review of both
// medicines, as a reply written at once; a reply the client left in the folder before is not
// read for this one; one never written whole is refused and nothing is stored.
struct CasoFPopularRelogio {
  const char* nome;
  testkit::EscritaCliente escrita;
  bool anterior = false;
  bool revista = true;
};
const std::vector<CasoFPopularRelogio> kCasosFPopularRelogio{
    {"inteira", {}},
    {"pausa depois da linha de resultado", {"apos", 0.3, 1}},
    {"pausa depois do primeiro medicamento", {"apos", 0.3, 2}},
    {"uma linha por vez", {"linhas", 0.1}},
    {"pedaços cortados dentro dos registros", {"pedacos", 0.2, 1, 100}},
    // the first piece ends right after the first medicine's result code: its text is still to come
    {"pausa logo depois do código do medicamento", {"pedacos", 1.0, 1, int(primeiraJ("00S").size()) + 2 + 54}},
    {"atrasada", {"crlf", 0.3, 1, 7, 1.0}},
    // begun just before the wait ends, the medicines after it
    {"começada no fim da espera", {"apos", 2.0, 1, 7, 9.0}},
    {"resposta anterior na pasta", {}, true},
    {"nunca inteira", {"truncado"}, false, false},
};

class JanelasFPopularNoRelogio : public testkit::CasoParalelo<JanelasFPopular, true> {};

TEST_P(JanelasFPopularNoRelogio, PreAutorizacaoComoOClienteEscreve) {
  const CasoFPopularRelogio& c = kCasosFPopularRelogio.at(size_t(testkit::caseOf(GetParam())));
  SCOPED_TRACE(c.nome + (" " + c.escrita.nome()));
  frmFarmaciaPopular j;
  j.show();
  preenche(j);
  item(j, "7891", "10,00");
  item(j, "7892", "4,50");
  c.escrita.responde(*sim, "03", {primeiraJ("00S"), medicamentoJ("7891", 250, "00SM"), medicamentoJ("7892", 100, "00SM")});
  if (c.anterior) {
    // an earlier exchange's reply, refusing, left in the folder
    QFile f(fp::ArquivoResposta());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(primeiraJ("99N").toLatin1() + "\r\n");
  }
  if (c.revista)
    testkit::modals().script("frmFarmaciaPopularMedicamentosAutorizados", [&](QWidget& r) {
      EXPECT_EQ(w<widgets::ListGrid>(r, "grdAutorizado")->RowCount(), 2);
      w<QPushButton>(r, "tdbSair")->click();
    });
  else
    msgs().answerAll();
  QTest::keyClick(&j, Qt::Key_F3);
  EXPECT_EQ(testkit::modals().pending(), 0);
  EXPECT_EQ(j.sPreAutorizado, c.revista ? "S" : "N");
  EXPECT_EQ(conta("select count(*) from spool_farmaciapopularconfirma where estacao = ?", {Sessao::EstacaoRelatorio(30)}), c.revista ? 2 : 0);
  // each medicine's text read from its own columns, however the line was paced
  EXPECT_EQ(conta("select count(*) from spool_farmaciapopularconfirma where descricao_ret_med = 'Texto'"), c.revista ? 2 : 0);
  if (c.revista) EXPECT_TRUE(msgs().shown.isEmpty());
  else EXPECT_FALSE(msgs().shown.isEmpty());
  msgs().answerAll();
  j.reject();
}
VESK_DB_CASES(JanelasFPopularNoRelogio, int(kCasosFPopularRelogio.size()));
TEST(JanelasFPopularNoRelogioJuntos, CadaCasoNoSeuProcesso) {
  std::vector<int> longos;  // a reply never whole waits out the whole wait
  for (size_t i = 0; i < kCasosFPopularRelogio.size(); ++i)
    if (!kCasosFPopularRelogio[i].revista) longos.push_back(int(i));
  // Every case sleeps out the exchange's fixed fifteen seconds: all of them at once.
  const int n = int(kCasosFPopularRelogio.size());
  testkit::CorreCasosParalelos("Casos/JanelasFPopularNoRelogio.PreAutorizacaoComoOClienteEscreve", n,
                               n * int(testkit::backends().size()), longos);
}

}  // namespace
