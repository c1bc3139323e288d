// The COMUNIX card window against the simulator: the validation and its attempts, the holder
// found by name, registered or updated, the prescription questions and the hand-back.

#include "authorisers/comunix/Comunix.h"
#include "authorisers/comunix/frmConsultaCartaoComunix.h"
#include "authorisers/tests/SimuladorFixture.h"
#include "authorisers/troca/Troca.h"
#include "common/Sessao.h"
#include "customers/CaixaMascara.h"
#include "platform/db/Recordset.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/Clock.h"
#include "tests/support/kit/CasosParalelos.h"
#include "tests/support/kit/RelogioPasso.h"
#include "tests/support/kit/Session.h"
#include "tests/support/kit/SimuladorAutorizador.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <iterator>

namespace {

QString registroCx(int tamanho, std::initializer_list<std::pair<int, QString>> campos) {
  QString r(tamanho, QLatin1Char(' '));
  for (const auto& [coluna, valor] : campos) r.replace(coluna - 1, valor.size(), valor);
  return r;
}

QString validacaoCx(const QString& nome, const QString& convenio, const QString& tipo2 = "002") {
  return registroCx(600, {{1, "0108"}, {5, "0000000000000123"}, {63, "SOMENTE GENERICOS"}, {144, nome}, {185, "001"},
                          {188, "COM RECEITA"}, {309, tipo2}, {312, "SEM RECEITA"}, {433, "000"}, {559, convenio}});
}

class ChamadorCx : public QWidget, public AlvoCartao {
 public:
  void RecebeCartao(const RetornoCartao& r) override { recebidos.push_back(r); }
  std::vector<RetornoCartao> recebidos;
};

class CartaoComunixTest : public authtest::SimuladorTest {
 protected:
  CartaoComunixTest() : SimuladorTest("comunix") {}
  void SetUp() override {
    SimuladorTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    sim->config(QJsonObject{{"loja", "LJ01"}, {"caixa", "CX2"}});
    Parametros({{"106", sim->pedidos()}, {"107", "LJ01"}, {"108", "CX2"}, {"109", sim->respostas()}, {"139", "1"}});
    settings::IniFile::write(root->file("instalacao.ini"), "Cartoes", "CidadePadrao", "SANTOS");
    comunix::estado() = {};
    comunix::dblRestanteComunix = vb::Currency(7);
    blnCartaoComunix = blnCartaoComunixAtivo = blnTodosComReceitaComunix = false;
    dtDataAtual = QDate(2026, 1, 15);
    sim->responde("9002", {"910201ATIVO"});
    sim->responde("0903", {registroCx(40, {{28, "0000000250"}, {38, "75"}})});
  }
  void TearDown() override {
    comunix::estado() = {};
    intConvenioComunix = 0;
    blnCartaoComunix = blnCartaoComunixAtivo = blnTodosComReceitaComunix = false;
    SimuladorTest::TearDown();
  }
  std::unique_ptr<frmConsultaCartaoComunix> abre() {
    auto w = std::make_unique<frmConsultaCartaoComunix>();
    EntradaCartao e;
    e.wEmpresa = "12";
    w->Prepara(e, &chamador);
    w->show();
    return w;
  }
  void valida(frmConsultaCartaoComunix& w, const QString& cartao) {
    w.tdbCartao->setText(cartao);
    w.tdbCartao->setFocus();
    QTest::keyClick(w.tdbCartao, Qt::Key_Return);
  }
  QVariantList cliente(const QString& docto, const QString& colunas) {
    db::Recordset rs;
    rs.Open("select " + colunas + " from clifor where cf_docto = ?", cnnBanco, db::Mode::Static, {docto});
    QVariantList l;
    if (!rs.Eof())
      for (int i = 0; i < colunas.count(',') + 1; ++i) l << rs.value(i);
    return l;
  }

  ChamadorCx chamador;
};

TEST_P(CartaoComunixTest, ClienteAchadoPeloNomeEAtualizado) {
  cnnBanco.Execute("insert into clifor (cf_docto, cf_nome, cf_status, con_cartao, cf_cidade) values "
                   "('111.111.111-11', 'JOSE DA SILVA', 5, NULL, 'X'), ('222.222.222-22', 'JOSE DA SILVA', 0, NULL, 'RIO'), "
                   "('333.333.333-33', 'JOSE DA SILVA', 0, NULL, 'RIO')");
  sim->responde("0107", {validacaoCx("JOSE DA SILVA", "408")});
  auto w = abre();
  valida(*w, " 123 ");
  ASSERT_TRUE(w->cmdGravar->isEnabled()) << (msgs().shown.isEmpty() ? "" : msgs().shown[0].text.toStdString());
  EXPECT_EQ(w->tdbNome->text(), "JOSE DA SILVA");
  EXPECT_EQ(w->tdbInstrucoes->text(), "SOMENTE GENERICOS");
  EXPECT_EQ(w->cmbTipoVenda->count(), 2);
  EXPECT_EQ(comunix::estado().intTipoVendaComunix, 1);
  w->cmbTipoVenda->setCurrentIndex(1);
  EXPECT_EQ(comunix::estado().intTipoVendaComunix, 2);
  EXPECT_EQ(w->tdbRestante->text(), "250,75");
  EXPECT_TRUE(w->lblMensagem->text().isEmpty());
  // the first customer of that name whose status is not 5
  EXPECT_EQ(w->tdbNumDocto->texto(), "222.222.222-22");
  ASSERT_TRUE(sim->aguardaPedidos(3));
  EXPECT_EQ(sim->pedidosRecebidos()[1].linhas, QStringList{"01070000000000000123"});

  // 408 asks about prescriptions: yes, then not all
  msgs().answer(ui::Yes);
  msgs().answer(ui::No);
  ASSERT_TRUE(w->cmdGravar_Click());
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_EQ(msgs().shown[0].text, "Venda com RECEITA?");
  EXPECT_EQ(msgs().shown[1].title, "Venda convênio");
  EXPECT_TRUE(blnCartaoComunix);
  EXPECT_TRUE(blnCartaoComunixAtivo);
  EXPECT_FALSE(blnTodosComReceitaComunix);
  // only the card and the company change
  EXPECT_EQ(cliente("222.222.222-22", "con_cartao, con_codigo, cf_cidade"), (QVariantList{"123", 12, "RIO"}));
  ASSERT_EQ(chamador.recebidos.size(), 1u);
  EXPECT_EQ(chamador.recebidos[0].wNumCartao, " 123 ");
  EXPECT_EQ(chamador.recebidos[0].wNomeCartao, "JOSE DA SILVA");
  EXPECT_EQ(chamador.recebidos[0].wNumDocto, "222.222.222-22");
  EXPECT_FALSE(chamador.recebidos[0].wNumChapa.has_value());
  EXPECT_EQ(comunix::dblRestanteComunix, vb::Currency::parse("250,75"));
}

TEST_P(CartaoComunixTest, PortadorNovoComDocumentoInterno) {
  sim->responde("0107", {validacaoCx("MARIA NOVA", "390")});
  auto w = abre();
  valida(*w, "123");
  ASSERT_TRUE(w->cmdGravar->isEnabled());
  EXPECT_TRUE(w->tdbNumDocto->vazia());
  msgs().answer(ui::No);  // no prescription: no flag
  ASSERT_TRUE(w->cmdGravar_Click());
  EXPECT_FALSE(blnCartaoComunix || blnCartaoComunixAtivo || blnTodosComReceitaComunix);
  const QVariantList c = cliente("000.000.000-01",
                                 "cf_nome, cf_cidade, cf_uf, cf_cidadecob, cf_ufent, cf_pais, cf_status, con_codigo, "
                                 "con_cartao, cf_desabilitado, cf_observacao");
  ASSERT_EQ(c.size(), 11);
  EXPECT_EQ(c.mid(0, 10), (QVariantList{"MARIA NOVA", "SANTOS", "SP", "SANTOS", "SP", "BRASIL", 4, 12, "123", "N"}));
  EXPECT_TRUE(c[10].isNull());  // a database Null, never the text "NULL"
  EXPECT_EQ(chamador.recebidos.at(0).wNumDocto, "000.000.000-01");
}

TEST_P(CartaoComunixTest, TresTentativasEListaRefeita) {
  sim->responde("0107", {}, "nunca");
  auto w = abre();
  msgs().answer(ui::OK);
  valida(*w, "123");
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Não houve arquivo de retorno. Por favor, tente novamente.!");
  EXPECT_EQ(msgs().shown[0].style, ui::Information);
  EXPECT_FALSE(w->cmdGravar->isEnabled());
  EXPECT_TRUE(sim->aguardaPedidos(4));  // the activity check and three validations
  EXPECT_EQ(troca::strSequenciaComunix, "3");
  // a second validation shows only its own sale kinds
  msgs().reset();
  sim->responde("0107", {validacaoCx("JOSE", "100")});
  valida(*w, "123");
  valida(*w, "123");
  EXPECT_EQ(w->cmbTipoVenda->count(), 2);
  // cancelling after a validation hands back no holder but the balance
  w->cmdCancelar_Click();
  ASSERT_EQ(chamador.recebidos.size(), 1u);
  EXPECT_TRUE(chamador.recebidos[0].wNumDocto.isEmpty());
  EXPECT_EQ(comunix::dblRestanteComunix, vb::Currency::parse("250,75"));
}

TEST_P(CartaoComunixTest, ConvenioQueEscondeOSaldoEFechoSemValidar) {
  sim->responde("0107", {validacaoCx("JOSE", "542")});
  auto w = abre();
  valida(*w, "123");
  EXPECT_FALSE(w->tdbRestante->isVisible());
  EXPECT_FALSE(w->Label7->isVisible());
  w->close();
  EXPECT_EQ(comunix::dblRestanteComunix, vb::Currency::parse("250,75"));
  // closed before any validation: the balance stays as it was
  comunix::dblRestanteComunix = vb::Currency(7);
  auto w2 = abre();
  w2->close();
  EXPECT_EQ(comunix::dblRestanteComunix, vb::Currency(7));
  EXPECT_TRUE(chamador.recebidos.back().wNumCartao.isEmpty());
}

TEST_P(CartaoComunixTest, ConfiguracaoQueFaltaENomeada) {
  cnnBanco.Execute("delete from parametros where par_tabela = 6 and par_posicao = '108'");
  msgs().answerAll();
  auto w = abre();
  ASSERT_FALSE(msgs().shown.isEmpty());
  EXPECT_TRUE(msgs().shown[0].text.contains("6/108")) << msgs().shown[0].text.toStdString();
  msgs().reset();
  msgs().answerAll();
  valida(*w, "123");
  EXPECT_EQ(msgs().shown.back().text, "Não foi possível fazer a comunicação com a Comunix, favor avisar ao suporte!");
  EXPECT_FALSE(w->cmdGravar->isEnabled());
}

// The window's three exchanges (activity, validation, balance), each answered by the client in
// every way it may write: each readable form validates the card and shows the balance; a reply
// that cannot be read whole, or none within the wait, validates nothing and tells the cashier,
// with the activity check's own message when it is that one that fails. The activity reply is
// the whole file's text, so junk after it reads as a client that is not there. No request is left.
// Each case (an exchange and a way of writing) runs in a process of its own, side by side with
// the others.
struct ModoCx {
  const char* escrita;
  const char* modo;
  bool valida;
};
const char* const kChavesCx[] = {"9002", "0107", "0903"};
const ModoCx kModosCx[] = {
    {"crlf", "imediato", true},  {"lf", "imediato", true},        {"sem_fim", "imediato", true},
    {"duas_vezes", "imediato", true}, {"lixo", "imediato", true}, {"truncado", "imediato", false},
    {"vazio", "imediato", false}, {"crlf", "atraso", false},
};
constexpr int kCasosTrocaCx = int(std::size(kChavesCx) * std::size(kModosCx));

class CartaoComunixTrocaComoOClienteEscreve : public testkit::CasoParalelo<CartaoComunixTest> {};
TEST_P(CartaoComunixTrocaComoOClienteEscreve, Caso) {
  const int caso = testkit::caseOf(GetParam());
  const char* chave = kChavesCx[size_t(caso) / std::size(kModosCx)];
  const ModoCx& m = kModosCx[size_t(caso) % std::size(kModosCx)];
  SCOPED_TRACE(std::string(chave) + "/" + m.escrita + "/" + m.modo);
  const QString k = QString::fromLatin1(chave);
  sim->responde("9002", {"910201ATIVO"}, k == "9002" ? m.modo : "imediato", 120);
  sim->responde("0107", {validacaoCx("JOSE DA SILVA", "100")}, k == "0107" ? m.modo : "imediato", 120);
  sim->responde("0903", {registroCx(40, {{28, "0000000250"}, {38, "75"}})}, k == "0903" ? m.modo : "imediato", 120);
  for (const char* outra : kChavesCx) sim->escreve(outra, QString(outra) == k ? m.escrita : "crlf");
  comunix::estado() = {};
  msgs().reset();
  msgs().answerAll();
  const bool validado = m.valida && !(k == "9002" && QString(m.escrita) == "lixo");
  auto w = abre();
  valida(*w, "123");
  EXPECT_EQ(w->cmdGravar->isEnabled(), validado);
  if (validado) {
    EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
    EXPECT_EQ(w->tdbNome->text(), "JOSE DA SILVA");
    EXPECT_EQ(w->tdbRestante->text(), "250,75");
  } else {
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_EQ(msgs().shown[0].text, k == "9002"
                                        ? "Não foi possível fazer a comunicação com a Comunix, favor avisar ao suporte!"
                                        : "Não houve arquivo de retorno. Por favor, tente novamente.!");
    EXPECT_TRUE(comunix::estado().varCartaoComunix.isEmpty());
  }
  EXPECT_TRUE(QDir(sim->pedidos()).entryList(QDir::Files).isEmpty());
  w->close();
}
VESK_DB_CASES(CartaoComunixTrocaComoOClienteEscreve, kCasosTrocaCx);
TEST(CartaoComunixTrocaComoOClienteEscreveJuntos, CadaCasoNoSeuProcesso) {
  std::vector<int> longos;  // a reply not read whole waits out the whole wait
  for (int i = 0; i < kCasosTrocaCx; ++i)
    if (!kModosCx[size_t(i) % std::size(kModosCx)].valida) longos.push_back(i);
  testkit::CorreCasosParalelos("Casos/CartaoComunixTrocaComoOClienteEscreve.Caso", kCasosTrocaCx, testkit::kJuntosNoRelogio,
                               longos);
}

VESK_DB_SUITE(CartaoComunixTest);

}  // namespace
