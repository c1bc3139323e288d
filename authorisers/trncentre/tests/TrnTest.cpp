#include "authorisers/trncentre/Trn.h"

#include "authorisers/TrnCentre.h"
#include "authorisers/tests/SimuladorFixture.h"
#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/ui/Messages.h"
#include "tests/support/kit/CasosParalelos.h"
#include "tests/support/kit/EsperaSimulador.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

namespace nv = Novartis;
using vb::Currency;

// ---- Without the client

struct CasoTraducao {
  const char* resultado;  // the result line
  const char* retorno;    // the message line
  bool aprovado;
  const char* mensagem;   // nullptr: left as it stood
};

TEST(TrnTraducao, TabelaDeCodigos) {
  const CasoTraducao casos[] = {
      {"009-000 = 05", "", true, "Aprovado."},
      {"009-000 = 00", "", true, "Aprovado."},
      {"009-000 = 21", "", false, "Reprovado.  Solicitação Dados Complementares de Produto."},
      {"009-000 = 22", "", false, "Recusado.  Pré-Autorização não encontrada  -  Informações inválidas."},
      {"009-000 = 24", "", false, "Recusado.  Pré-Autorização não encontrada  -  Informações inválidas."},
      {"009-000 = 27", "", false, "Dando Continuidade apesar de Pré-Autorização não encontrada."},
      {"009-000 = 33", "", false, "Recusado.  Cartão de pagamento sendo utilizado para benefício do produto."},
      {"009-000 = 40", "", false, "Recusado."},
      {"009-000 = 41", "", false, "Recusado."},
      {"009-000 = 15", "", false, nullptr},
      {"009-000 = 42", "", false, nullptr},
      {"009-000 = 99", "030-000 = E999 ERRO NO212 MENSAGEM DO AUTORIZADOR", false,
       "Valor dos Campos 000-000 e/ou 011-000 são inválidos."},
      {"009-000 = 99", "030-000 = E999 ERRO NO209", false, "Data Ou trilha do cartão incorretos ou faltando dados."},
      {"009-000 = 99", "030-000 = E999 ERRO NO777 TEXTO DA MENSAGEM DO AUTORIZ", false, "ERRO NO777 TEXTO DA MENSAGEM D."},
      {"009-000 = 50", "030-000 = E050 CARTAO BLOQUEADO PELO EMISSOR DO PROGRAMA", false, "CARTAO BLOQUEADO PELO EMISSOR ."},
      {"009-000 = 05", "030-000 = E100 OUTRA MENSAGEM", false, nullptr},
  };
  for (const CasoTraducao& c : casos) {
    nv::EstadoTrn& e = nv::estado();
    e.strTrnMensagem = "ANTES";
    e.blnTrnAprovado = true;
    e.varTrnLinhaResultado = QString::fromUtf8(c.resultado);
    e.strTrnRetorno = QString::fromUtf8(c.retorno);
    nv::TrnTraduzRetorno();
    EXPECT_EQ(e.blnTrnAprovado, c.aprovado) << c.resultado << " " << c.retorno;
    EXPECT_EQ(e.strTrnMensagem, c.mensagem ? QString::fromUtf8(c.mensagem) : QString("ANTES")) << c.resultado;
  }
}

TEST(TrnValores, CamposDoPedido) {
  EXPECT_EQ(nv::CampoQuantidade(2).value(), "002");
  EXPECT_EQ(nv::CampoQuantidade(999).value(), "999");
  EXPECT_FALSE(nv::CampoQuantidade(1000));
  EXPECT_EQ(nv::CampoCentavos(Currency::parse("12,5"), 7).value(), "0001250");
  EXPECT_EQ(nv::CampoCentavos(Currency::parse("0,99"), 7).value(), "0000099");
  EXPECT_EQ(nv::CampoCentavos(Currency::parse("0,125"), 7).value(), "0000012");  // half to even
  EXPECT_EQ(nv::CampoCentavos(Currency::parse("99999,99"), 7).value(), "9999999");
  EXPECT_FALSE(nv::CampoCentavos(Currency::parse("100000"), 7));
  EXPECT_FALSE(nv::CampoCentavos(Currency::parse("-1"), 7));
  EXPECT_EQ(nv::CampoCentavos(Currency::parse("10000"), 12).value(), "000001000000");
  EXPECT_FALSE(nv::CampoCentavos(Currency::parse("10000000000"), 12));
  EXPECT_EQ(nv::ValorCentavos("000000012345"), Currency::parse("123,45"));
  EXPECT_EQ(nv::ValorCentavos("0000005"), Currency::parse("0,05"));
  EXPECT_EQ(nv::NsuForma("000000012345"), "000000012345");  // as the reply gives it
  EXPECT_EQ(nv::NsuForma("12345"), "000000012345");         // as a cashier may type it
  EXPECT_EQ(nv::NsuForma(" N77 "), "N77");
}

// ---- Against the simulator

const QString kCartao = QStringLiteral("6059000012345678");
const QString kOperador = QStringLiteral("TRNCENTR");
const QString kCnpj = QStringLiteral("12345678000199");

class TrnTroca : public authtest::SimuladorTest {
 protected:
  TrnTroca() : SimuladorTest("trncentre") {}
  void SetUp() override {
    SimuladorTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    intEmpresa = 1;
    intEstab = 1;
    nv::LimpaEstado();
    strNsuTrnCentre.clear();
    pasta = QDir(root->parent()).filePath("TRNCENTR");
    QDir().mkpath(pasta);
    for (const char* dll : {"TC16_PIN.DLL", "TC32_PIN.DLL"}) {
      QFile f(QDir(pasta).filePath(dll));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    nv::DefinePastas();
    ASSERT_EQ(QDir::cleanPath(nv::PastaCliente()), QDir::cleanPath(pasta));
    nv::estado().strTrnPastaReq = sim->pedidos();
    nv::estado().strTrnPastaResp = sim->respostas();
    nv::estado().strTrnCnpjEstab = kCnpj;
    for (const char* p : {"7891234567890", "7890000000017", "1234"})
      cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_tipo) values (?, ?, 'P')",
                       {QString(p), "DESCR " + QString(p)});
  }
  void TearDown() override {
    nv::LimpaEstado();
    nv::estado().strTrnPastaReq.clear();
    nv::estado().strTrnPastaResp.clear();
    SimuladorTest::TearDown();
  }
  nv::JanelaTrn janela() const { return {kOperador, kCartao}; }
  void espera(bool resposta = true) {
    testkit::AguardaSimulador(*relogio, *sim, 50, [] { return nv::ArquivoResposta(); }, resposta);
  }
  // The fields a request carried (the empty line after each left out, checked by the simulator).
  QStringList campos(int n) {
    EXPECT_TRUE(sim->aguardaPedidos(n + 1));
    QStringList c;
    const QStringList l = sim->pedidosRecebidos().value(n).linhas;
    for (int i = 0; i < l.size(); i += 2) c << l[i];
    return c;
  }
  QStringList fixos() const {
    const QDateTime agora = relogio->now();
    return {"940-000 = 003", "942-000 = " + kCnpj, "023-000 = " + agora.toString("HHmmss"),
            "022-000 = " + agora.toString("MMdd")};
  }
  int conta(const QString& sql, const QVariantList& p = {}) {
    db::Recordset rs;
    EXPECT_TRUE(FuncoesDiv::abretabela(rs, sql, cnnBanco, 1, p));
    return rs.value(0).toInt();
  }
  void medicamento(const QString& codigo, int qtd, const char* bruto, const char* liquido, const QString& compl_ = {},
                   const QString& estacao = {}) {
    cnnBanco.Execute("insert into novartis_medicamentos (prod_codigo, prod_descr, qtd, reservado1, reservado2, pre_liquido, "
                     "pre_bruto, ajuste_porc, complemento, estacao) values (?, ?, ?, '', '', ?, ?, 0, ?, ?)",
                     {codigo, "D", qtd, Currency::parse(liquido), Currency::parse(bruto), compl_,
                      estacao.isEmpty() ? strEstacao : estacao});
  }
  // A pre-authorised row of the card.
  void pre(const QString& codigo, int qtd, const char* bruto, const char* liquido, const QString& nsu = "000000012345",
           const QString& estado = "PRE", const QString& estacao = {}) {
    cnnBanco.Execute("insert into novartis_pre (prod_codigo, prod_descr, qtd, pre_bruto, pre_liquido, stt_prod, nsu_adm, "
                     "descr_ope, n_cartao_cli, stt_venda, dd_compl, estacao) values (?, 'D', ?, ?, ?, '00', ?, ?, ?, ?, '', ?)",
                     {codigo, qtd, Currency::parse(bruto), Currency::parse(liquido), nsu, kOperador, kCartao, estado,
                      estacao.isEmpty() ? strEstacao : estacao});
  }
  bool respostaPresente() const { return QFile::exists(nv::ArquivoResposta()); }
  // Two exchanges in one step: the second reply awaited once the first was taken.
  void esperaDuas() {
    const int n = int(sim->pedidosRecebidos().size()) + 1;
    relogio->agenda(relogio->ticks() + 50, [this, n] {
      sim->aguardaPedidos(n, 10000);
      for (int i = 0; i < 1000 && !QFile::exists(nv::ArquivoResposta()); ++i) QThread::msleep(10);
      QThread::msleep(20);
      espera();
    });
  }
  QString pasta;
};

// Product group of a pre-authorisation reply: 902, an unused line, quantity, gross, net,
// establishment, additional, status.
QStringList grupoPre(const QString& codigo, int qtd, const char* bruto, const char* liquido, const char* estab,
                     const char* status) {
  return {"902-000 = " + codigo, "906-000 = U", QString("905-000 = %1").arg(qtd, 7, 10, QChar('0')),
          QString("910-000 = ") + bruto, QString("911-000 = ") + liquido, QString("912-000 = ") + estab,
          "913-000 = 00150", QString("915-000 = ") + status};
}
// Product group of a sale reply: 902, unused, quantity, gross, net, shop, discount, result.
QStringList grupoVenda(const QString& codigo, int qtd, const char* status) {
  return {"902-000 = " + codigo, "906-000 = U", QString("905-000 = %1").arg(qtd, 3, 10, QChar('0')), "910-000 = 0002500",
          "911-000 = 0002000", "912-000 = 0000500", "913-000 = 0001500", QString("915-000 = ") + status};
}
QStringList cabecalhoVenda(const char* resultado = "00") {
  return {"000-000 = 0210", "011-000 = 800300", "001-000 = {seq}", QString("009-000 = ") + resultado,
          "012-000 = 000000012345", "029-000 = RECIBO 1", "029-000 = RECIBO 2", "029-000 = RECIBO 3",
          "029-000 = RECIBO 4", "029-000 = RECIBO 5", "003-000 = 000000012345", "004-000 = 000000000007",
          "005-000 = LOTE000001", "006-000 = 654321"};
}

TEST_P(TrnTroca, ElegibilidadePreAutorizacaoEVenda) {
  // the first exchange of the station creates the sequence file
  sim->responde("0100/800000", {"000-000 = 0110", "011-000 = 800000", "001-000 = {seq}", "009-000 = 00",
                                "012-000 = 000000012345"});
  bool oculto = false;
  nv::estado().ocultaAguarde = [&] { oculto = true; };
  espera();
  const QStringList fixosEleg = fixos();
  ASSERT_TRUE(nv::TrnEnviaElegibilidade(janela()));
  nv::TrnLeElegibilidade(janela());
  EXPECT_EQ(nv::estado().strSequenciaAutorizador, "000001");
  EXPECT_EQ(campos(0), QStringList({"000-000 = 0100", "011-000 = 800000", "001-000 = 000001", "040-000 = TRNCENTR"}) +
                           fixosEleg + QStringList({"953-000 = " + kCartao, "949-000 = "}));
  EXPECT_TRUE(nv::estado().blnTrnAprovado);
  EXPECT_FALSE(nv::estado().blnTrnFalha);
  EXPECT_EQ(nv::estado().strTrnMensagem, "Aprovado.");
  EXPECT_EQ(nv::estado().varTrnNsuAdm, "000000012345");
  EXPECT_EQ(strNsuTrnCentre, "000000012345");  // the one name the sale reads
  EXPECT_TRUE(oculto);
  EXPECT_FALSE(respostaPresente());

  // three products: indexes 00 to 02, prices in cents, the complement only where there is one
  medicamento("7891234567890", 2, "12,5", "10,35");
  medicamento("7890000000017", 1, "0,99", "0,99", "CX30");
  medicamento("1234", 10, "5", "4");
  sim->responde("0100/800200", QStringList{"000-000 = 0110", "011-000 = 800200", "001-000 = {seq}", "009-000 = 00"} +
                                   grupoPre("7891234567890", 2, "0001250", "0001035", "0000500", "00   ") +
                                   grupoPre("7890000000017", 1, "0000099", "0000099", "0000000", "00   ") +
                                   grupoPre("0000000001234", 1, "0000099", "0000099", "0000000", "22   "));
  espera();
  const QStringList fixosPre = fixos();
  ASSERT_TRUE(nv::TrnEnviaPreAutorizacao(janela()));
  nv::TrnLePreAutorizacao(janela());
  EXPECT_EQ(campos(1), QStringList({"000-000 = 0100", "011-000 = 800200", "001-000 = 000002", "040-000 = TRNCENTR",
                                    "012-000 = 000000012345"}) +
                           fixosPre +
                           QStringList({"953-000 = " + kCartao, "900-000 = 0", "901-000 = 3", "902-000 = 7891234567890",
                                        "906-000 = U", "905-000 = 002", "910-000 = 0001250", "911-000 = 0001035",
                                        "902-001 = 7890000000017", "906-001 = U", "905-001 = 001", "910-001 = 0000099",
                                        "911-001 = 0000099", "914-001 = CX30", "902-002 = 1234", "906-002 = U",
                                        "905-002 = 010", "910-002 = 0000500", "911-002 = 0000400"}));
  EXPECT_TRUE(nv::estado().blnTrnPreAutorizado);
  EXPECT_EQ(nv::estado().strTrnCodigoResultado, "00");
  db::Recordset rs;
  ASSERT_TRUE(FuncoesDiv::abretabela(rs, "select prod_codigo, prod_descr, qtd, pre_bruto, pre_liquido, vl_estab_rec, "
                                         "vl_adicional, stt_prod, stt_prod_descr, nsu_adm, stt_venda, dd_compl, vl_desc "
                                         "from novartis_pre order by id", cnnBanco, 1));
  ASSERT_EQ(rs.RecordCount(), 3);
  EXPECT_EQ(rs.value(0).toString(), "7891234567890");
  EXPECT_EQ(rs.value(1).toString(), "DESCR 7891234567890");
  EXPECT_EQ(rs.value(2).toInt(), 2);
  EXPECT_EQ(Currency::parse(rs.value(3).toString().replace('.', ',')), Currency::parse("25"));
  EXPECT_EQ(Currency::parse(rs.value(4).toString().replace('.', ',')), Currency::parse("20,70"));
  EXPECT_EQ(Currency::parse(rs.value(5).toString().replace('.', ',')), Currency::parse("5"));
  EXPECT_EQ(Currency::parse(rs.value(6).toString().replace('.', ',')), Currency::parse("1,5"));
  EXPECT_EQ(rs.value(8).toString(), "Medicamento Aprovado.");
  EXPECT_EQ(rs.value(9).toString(), "000000012345");
  EXPECT_EQ(rs.value(10).toString(), "PRE");
  EXPECT_EQ(rs.value(11).toString(), "");
  EXPECT_EQ(Currency::parse(rs.value(12).toString().replace('.', ',')), Currency::parse("15,70"));
  rs.MoveNext();
  EXPECT_EQ(rs.value(0).toString(), "7890000000017");
  EXPECT_EQ(rs.value(11).toString(), "CX30");  // the product list's complement
  rs.MoveNext();
  EXPECT_EQ(rs.value(0).toString(), "0000000001234");  // the 13 characters as they stand
  EXPECT_EQ(rs.value(8).toString(),
            QString::fromUtf8("Medicamento Recusado.  Pré-Autorização não encontrada  -  Informações inválidas."));
  EXPECT_EQ(rs.value(11).toString(), "");
  rs.Close();

  // the sale: every row of the card, the next order number; approved products go to the sale
  // tables, one refused above 21 back to the pre-authorised rows, 9 to 21 nowhere
  cnnBanco.Execute("delete from novartis_pre");
  pre("7891234567890", 2, "12,5", "10,35");
  pre("1234", 1, "3", "2");
  pre("7890000000017", 1, "1", "1");
  cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl) values (1, 1, 41, '')");
  sim->responde("0200/800300", cabecalhoVenda() + grupoVenda("7891234567890", 2, "00") + grupoVenda("1234", 1, "15") +
                                   grupoVenda("7890000000017", 1, "30"));
  espera();
  const QStringList fixosVenda = fixos();
  ASSERT_TRUE(nv::TrnEnviaVenda(janela()));
  nv::TrnLeVenda(janela());
  const QStringList cv = campos(2);
  EXPECT_EQ(cv.mid(0, 14), QStringList({"000-000 = 0200", "011-000 = 800300", "001-000 = 000003", "040-000 = TRNCENTR",
                                        "012-000 = 000000012345"}) +
                               fixosVenda +
                               QStringList({"953-000 = " + kCartao, "002-000 = 42", "900-000 = 0", "901-000 = 3",
                                            "902-000 = 7891234567890"}));
  EXPECT_TRUE(nv::estado().blnTrnResultadoVenda);
  EXPECT_TRUE(nv::estado().blnTrnRecusadosVenda);
  EXPECT_EQ(nv::estado().intTrnQtdLinhas, 14 + 24 + 1);
  ASSERT_TRUE(FuncoesDiv::abretabela(rs, "select nsu_adm, lote, cod_autorizacao, pre_liq, vl_rec_loja, n_cartao_cli, descr_ope "
                                         "from novartis_efetivado", cnnBanco, 1));
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs.value(0).toString(), "000000012345");
  EXPECT_EQ(rs.value(1).toString(), "LOTE000001");
  EXPECT_EQ(rs.value(2).toString(), "654321");
  EXPECT_EQ(Currency::parse(rs.value(3).toString().replace('.', ',')), Currency::parse("123,45"));
  EXPECT_EQ(Currency::parse(rs.value(4).toString().replace('.', ',')), Currency::parse("0,07"));
  rs.Close();
  EXPECT_EQ(TrnCentre::ItensAprovados("000000012345").value(), QStringList({"7891234567890"}));
  EXPECT_EQ(conta("select count(*) from novartis_pre where stt_prod = '30' and stt_venda = 'PRE'"), 1);

  // the sale's recording failed afterwards: the undo with the operator and card of the row
  // changes no row (their removal belongs to the cancellation)
  sim->responde("0420/800300", {"000-000 = 0430", "009-000 = 00"});
  espera();
  const QStringList fixosDesfaz = fixos();
  nv::estado().strTrnCnpjEstab = kCnpj;
  msgs().answer(ui::OK);
  ASSERT_TRUE(TrnCentre::DesfazVenda("12345"));
  EXPECT_EQ(campos(3), QStringList({"000-000 = 0420", "011-000 = 800300", "001-000 = 000004", "040-000 = TRNCENTR",
                                    "012-000 = 000000012345"}) +
                           fixosDesfaz);
  EXPECT_EQ(conta("select count(*) from novartis_efetivado"), 1);
  EXPECT_EQ(TrnCentre::ItensAprovados("12345").value(), QStringList({"7891234567890"}));
  // told once, with the approval's facts
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "A aprovação do TrnCentre (autorização 654321, NSU 000000012345, cartão 6059000012345678, "
                                  "R$ 123,45) não foi gravada em nenhuma venda e foi desfeita no TrnCentre. Nada dela ficou "
                                  "valendo: para vender, autorize de novo.");
  msgs().reset();
  // a refused undo changes nothing either, and is never taken as done: the cashier is told
  // which sale stands and why
  sim->responde("0420/800300", {"000-000 = 0430", "009-000 = 99"});
  espera();
  msgs().answer(ui::OK);
  EXPECT_FALSE(TrnCentre::DesfazVenda("000000012345"));
  EXPECT_EQ(conta("select count(*) from novartis_efetivado"), 1);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "A aprovação do TrnCentre (autorização 654321, NSU 000000012345, cartão 6059000012345678, "
                                  "R$ 123,45) pode continuar valendo no TrnCentre (o seu desfazimento foi recusado (009-000 = "
                                  "99)). Cancele-a com o TrnCentre antes de autorizar esta venda de novo.");
}

TEST_P(TrnTroca, TrezeProdutosEValoresQueNaoCabem) {
  for (int i = 0; i < 13; ++i) medicamento(QString::number(100 + i), 1, "1", "1", i == 10 ? "C10" : "");
  espera(false);
  ASSERT_TRUE(nv::TrnEnviaPreAutorizacao(janela()));
  const QStringList c = campos(0);
  EXPECT_TRUE(c.contains("900-000 = 1"));
  EXPECT_TRUE(c.contains("901-000 = 13"));
  EXPECT_TRUE(c.contains("902-012 = 112"));
  EXPECT_TRUE(c.contains("914-010 = C10"));
  EXPECT_EQ(c.filter("914-").size(), 1);

  // a quantity above 999 or a price of 100000,00 is refused before any request
  struct Caso {
    int qtd;
    const char* preco;
  };
  for (const Caso& k : {Caso{1000, "1"}, Caso{1, "100000"}}) {
    cnnBanco.Execute("delete from novartis_medicamentos");
    medicamento("55", k.qtd, k.preco, "1");
    const QString seq = nv::estado().strSequenciaAutorizador;
    msgs().answer(ui::OK);
    EXPECT_FALSE(nv::TrnEnviaPreAutorizacao(janela()));
    ASSERT_FALSE(msgs().shown.isEmpty());
    EXPECT_TRUE(msgs().shown.last().text.startsWith(nv::kTrnValorNaoCabe));
    EXPECT_EQ(nv::estado().strSequenciaAutorizador, seq);
  }
  msgs().answer(ui::OK);
  EXPECT_FALSE(nv::TrnEnviaVale(janela(), Currency::parse("1000000000")));
  EXPECT_TRUE(QDir(sim->pedidos()).entryList(QDir::Files).isEmpty());
  EXPECT_EQ(sim->pedidosRecebidos().size(), 1);
}

// A pre-authorisation released and not recorded (the database refused its rows) has no undo:
// the cashier is told which NSU stands, after the database's own message.
TEST_P(TrnTroca, PreAutorizacaoNaoGravadaNomeiaONsu) {
  nv::estado().varTrnNsuAdm = "000000012345";
  medicamento("7891234567890", 2, "12,5", "10,35");
  sim->responde("0100/800200", QStringList{"000-000 = 0110", "011-000 = 800200", "001-000 = {seq}", "009-000 = 00"} +
                                   grupoPre("7891234567890", 2, "0001250", "0001035", "0000500", "00   "));
  cnnBanco.Execute("alter table novartis_pre rename to novartis_pre_fora");
  espera();
  ASSERT_TRUE(nv::TrnEnviaPreAutorizacao(janela()));
  msgs().answerAll();
  nv::TrnLePreAutorizacao(janela());
  cnnBanco.Execute("alter table novartis_pre_fora rename to novartis_pre");
  EXPECT_FALSE(nv::estado().blnTrnPreAutorizado);
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_TRUE(msgs().shown[0].text.startsWith("Não foi possível incluir medicamento.")) << msgs().shown[0].text.toStdString();
  EXPECT_EQ(msgs().shown[1].text, "A aprovação do TrnCentre (NSU 000000012345, cartão " + kCartao +
                                  ") pode continuar valendo no TrnCentre (a pré-autorização foi aprovada mas não pôde ser "
                                  "gravada). Cancele-a com o TrnCentre antes de autorizar esta venda de novo.");
  EXPECT_EQ(conta("select count(*) from novartis_pre"), 0);
}

TEST_P(TrnTroca, FalhaNoSegundoProdutoNaoGuardaNada) {
  pre("7891234567890", 1, "25", "20");
  pre("55", 1, "25", "20");
  sim->responde("0200/800300", cabecalhoVenda() + grupoVenda("7891234567890", 1, "00") + grupoVenda("0000000000055", 1, "00"));
  sim->responde("0420/800300", {"000-000 = 0430", "009-000 = 00"});
  nv::estado().varTrnNsuAdm = "000000012345";
  // approved and not recorded: undone under its NSU, and the cashier told so
  esperaDuas();
  ASSERT_TRUE(nv::TrnEnviaVenda(janela()));
  msgs().answer(ui::OK);
  msgs().answer(ui::OK);
  nv::TrnLeVenda(janela());
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_EQ(msgs().shown[0].title, "Inclusão Tabela NOVARTIS_MEDICAMENTO");
  EXPECT_TRUE(msgs().shown[0].text.startsWith("Não foi possível incluir medicamento.\n\r"));
  for (const QString& f : {QStringLiteral("A aprovação do TrnCentre ("), QStringLiteral("NSU 000000012345"), "cartão " + kCartao,
                          QStringLiteral("foi desfeita no TrnCentre.")})
    EXPECT_TRUE(msgs().shown[1].text.contains(f)) << msgs().shown[1].text.toStdString();
  ASSERT_TRUE(sim->aguardaPedidos(2));
  EXPECT_EQ(campos(1).value(0), "000-000 = 0420");
  EXPECT_TRUE(campos(1).contains("012-000 = 000000012345"));
  EXPECT_TRUE(nv::estado().blnTrnFalha);
  EXPECT_EQ(conta("select count(*) from novartis_efetivado"), 0);
  EXPECT_EQ(conta("select count(*) from novartis_efetivado_itens"), 0);
  EXPECT_FALSE(nv::estado().blnTrnResultadoVenda);
  EXPECT_FALSE(nv::estado().blnTrnAprovado);
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);
  // the sale's reply left in the reply folder for the support
  EXPECT_TRUE(QFile::exists(QDir(sim->respostas()).filePath(campos(0).value(2).mid(10) + ".001")));
}

// Each case of the table below runs in a process of its own, side by side with the others.
class TrnTrocaRespostasRecusadasSemResultadoOuCortadas : public testkit::CasoParalelo<TrnTroca> {};
TEST_P(TrnTrocaRespostasRecusadasSemResultadoOuCortadas, Caso) {
  struct Caso {
    const char* nome;
    QStringList resposta;
    bool mensagem;  // refused with a message (no result line, group cut short)
  };
  const Caso casos[] = {
      {"sem resultado", {"000-000 = 0110", "001-000 = {seq}"}, true},
      {"grupo cortado",
       QStringList{"009-000 = 00"} + grupoPre("7891234567890", 1, "0001000", "0000900", "0000100", "00   ").mid(0, 5), true},
      {"mensagem que não é W809", {"030-000 = E100 RECUSADO PELO PROGRAMA", "009-000 = 05"}, false},
      {"resultado acima de 9", {"009-000 = 12"}, false},
      {"W809 com 00", QStringList{"030-000 = W809 AVISO DO PROGRAMA", "009-000 = 00"} +
                          grupoPre("7891234567890", 1, "0001000", "0000900", "0000100", "00   "), false},
  };
  medicamento("7891234567890", 1, "10", "9");
  const Caso& c = casos[size_t(testkit::caseOf(GetParam()))];
  {
    SCOPED_TRACE(c.nome);
    cnnBanco.Execute("delete from novartis_pre");
    msgs().reset();
    // an earlier approved reading must not stand for this one
    nv::estado().blnTrnAprovado = true;
    nv::estado().strTrnCodigoResultado = "00";
    sim->responde("0100/800200", c.resposta);
    espera();
    ASSERT_TRUE(nv::TrnEnviaPreAutorizacao(janela()));
    const bool w809 = QString(c.nome).startsWith("W809");
    if (c.mensagem || w809) msgs().answer(ui::OK);
    nv::TrnLePreAutorizacao(janela());
    if (w809) {
      ASSERT_EQ(msgs().shown.size(), 1);  // shown once for the reply and its product
      EXPECT_EQ(msgs().shown[0].text, "030-000 = W809 AVISO DO PROGRAMA.");
      EXPECT_TRUE(nv::estado().blnTrnPreAutorizado);
      EXPECT_EQ(conta("select count(*) from novartis_pre"), 1);
      return;
    }
    EXPECT_EQ(msgs().shown.size(), c.mensagem ? 1 : 0);
    EXPECT_FALSE(nv::estado().blnTrnAprovado);
    EXPECT_FALSE(nv::estado().blnTrnPreAutorizado);
    EXPECT_NE(nv::estado().strTrnCodigoResultado, "00");
    EXPECT_EQ(conta("select count(*) from novartis_pre"), 0);
  }
}
VESK_DB_CASES(TrnTrocaRespostasRecusadasSemResultadoOuCortadas, 5);
TEST(TrnTrocaRespostasRecusadasSemResultadoOuCortadasJuntos, CadaCasoNoSeuProcesso) {
  testkit::CorreCasosParalelos("Casos/TrnTrocaRespostasRecusadasSemResultadoOuCortadas.Caso", 5);
}

// No legible reply: declined, the request goes; accepted, it goes again under the next number; a
// reply with a client module missing is refused; a sale the client answered with a reply that
// cannot be read whole may stand approved, so it is undone under the NSU in hand and nothing of
// it is stored. Each waits out the whole wait of its own, so each runs in a process of its own,
// side by side with the others.
class TrnTrocaSemRespostaLegivel : public testkit::CasoParalelo<TrnTroca> {};
TEST_P(TrnTrocaSemRespostaLegivel, Caso) {
  enum { Desiste, Repete, SemModulo, VendaIlegivelEDesfeita, RepeteNaoTomado };
  switch (testkit::caseOf(GetParam())) {
    case Desiste: {
      // declined: the untaken request is deleted, nothing else
      sim->responde("0100/800000", {}, "reter");
      espera(false);
      ASSERT_TRUE(nv::TrnEnviaElegibilidade(janela()));
      const QString pedido = nv::ArquivoPedido();
      msgs().answer(ui::No);
      nv::TrnLeElegibilidade(janela());
      ASSERT_EQ(msgs().shown.size(), 1);
      EXPECT_EQ(msgs().shown[0].text, "163-Falha de Comunicação com a Rede. Tentar novamente?");
      EXPECT_EQ(msgs().shown[0].title, "Novartis");
      EXPECT_EQ(msgs().shown[0].style, ui::YesNo | ui::Question);
      EXPECT_TRUE(nv::estado().blnTrnFalha);
      EXPECT_FALSE(QFile::exists(pedido));
      break;
    }
    case Repete: {
      // accepted after the client took the request: its own reply is waited for again, and the
      // request is never sent again under a new number (the station's exchange before was 000001)
      QFile seq(nv::ArquivoSequencia());
      ASSERT_TRUE(seq.open(QIODevice::WriteOnly));
      seq.write("000001\r\n");
      seq.close();
      sim->responde("0100/800000", {}, "nunca");
      espera(false);
      ASSERT_TRUE(nv::TrnEnviaElegibilidade(janela()));
      EXPECT_EQ(nv::estado().strSequenciaAutorizador, "000002");
      msgs().answer(ui::Yes);
      const qint64 inicio = relogio->ticks();
      relogio->agenda(inicio + 50500, [this] {  // the client answers it late, after the question
        ASSERT_TRUE(sim->aguardaPedidos(1));
        QFile r(nv::ArquivoResposta());
        ASSERT_TRUE(r.open(QIODevice::WriteOnly));
        r.write("000-000 = 0110\r\n001-000 = 000002\r\n009-000 = 00\r\n003-000 = X\r\n012-000 = 000000000777\r\n");
      });
      nv::TrnLeElegibilidade(janela());
      EXPECT_EQ(msgs().shown.size(), 1);
      EXPECT_FALSE(nv::estado().blnTrnFalha);
      EXPECT_EQ(nv::estado().strSequenciaAutorizador, "000002");
      EXPECT_EQ(nv::estado().varTrnNsuAdm, "000000000777");
      EXPECT_EQ(sim->pedidosRecebidos().size(), 1);
      EXPECT_TRUE(QDir(sim->pedidos()).entryList(QDir::Files).isEmpty());
      break;
    }
    case RepeteNaoTomado: {
      // accepted while the client had not taken it: withdrawn, and sent again under the next number
      sim->responde("0100/800000", {}, "reter");
      espera(false);
      ASSERT_TRUE(nv::TrnEnviaElegibilidade(janela()));
      const QString primeiro = nv::ArquivoPedido();
      EXPECT_EQ(nv::estado().strSequenciaAutorizador, "000001");
      msgs().answer(ui::Yes);
      const qint64 inicio = relogio->ticks();
      relogio->agenda(inicio + 49000, [this] {
        sim->responde("0100/800000",
                      {"000-000 = 0110", "001-000 = {seq}", "009-000 = 00", "003-000 = X", "012-000 = 000000000777"});
      });
      relogio->agenda(inicio + 50500, [this] {  // the request sent again after the question
        sim->aguardaPedidos(2);
        for (int i = 0; i < 6000 && !QFile::exists(nv::ArquivoResposta()); ++i) QThread::msleep(10);
        QThread::msleep(20);
      });
      nv::TrnLeElegibilidade(janela());
      EXPECT_EQ(msgs().shown.size(), 1);
      EXPECT_FALSE(nv::estado().blnTrnFalha);
      EXPECT_EQ(nv::estado().strSequenciaAutorizador, "000002");
      EXPECT_EQ(nv::estado().varTrnNsuAdm, "000000000777");
      EXPECT_FALSE(QFile::exists(primeiro));
      EXPECT_EQ(campos(1).at(2), "001-000 = 000002");
      break;
    }
    case SemModulo: {
      // a client module missing: refused even though the reply came, the reply left
      sim->responde("0100/800000",
                    {"000-000 = 0110", "001-000 = {seq}", "009-000 = 00", "003-000 = X", "012-000 = 000000000777"});
      QFile::remove(QDir(pasta).filePath("TC16_PIN.DLL"));
      espera();
      ASSERT_TRUE(nv::TrnEnviaElegibilidade(janela()));
      msgs().answer(ui::OK);
      nv::TrnLeElegibilidade(janela());
      ASSERT_EQ(msgs().shown.size(), 1);
      EXPECT_EQ(msgs().shown[0].text, "160/161 - Impossível acessar módulo TC32_PIN/TC16_PIN.  Contate o Suporte. ");
      EXPECT_EQ(msgs().shown[0].title, "Rezeza");
      EXPECT_TRUE(nv::estado().blnTrnFalha);
      EXPECT_TRUE(respostaPresente());
      break;
    }
    case VendaIlegivelEDesfeita: {
      pre("7891234567890", 1, "25", "20");
      nv::estado().strTrnCnpjEstab = kCnpj;
      nv::estado().varTrnNsuAdm = "000000012345";
      sim->responde("0200/800300", cabecalhoVenda() + grupoVenda("7891234567890", 1, "00"));
      sim->escreve("0200/800300", "vazio");
      sim->responde("0420/800300", {"000-000 = 0430", "009-000 = 00"});
      espera();
      ASSERT_TRUE(nv::TrnEnviaVenda(janela()));
      relogio->agenda(relogio->ticks() + 3000, [this] {
        sim->aguardaPedidos(2);
        for (int i = 0; i < 6000 && !QFile::exists(nv::ArquivoResposta()); ++i) QThread::msleep(10);
        QThread::msleep(20);
      });
      msgs().answer(ui::OK);
      msgs().answer(ui::OK);
      nv::TrnLeVenda(janela());
      ASSERT_EQ(msgs().shown.size(), 2);
      EXPECT_EQ(msgs().shown[0].text, "Resposta do TrnCentre não pôde ser lida: resposta incompleta.");
      // the cashier learns which sale was undone
      for (const QString& f : {QStringLiteral("A aprovação do TrnCentre (NSU 000000012345, cartão ") + kCartao,
                              QStringLiteral("foi desfeita no TrnCentre.")})
        EXPECT_TRUE(msgs().shown[1].text.contains(f)) << msgs().shown[1].text.toStdString();
      const QStringList desfaz = campos(1);
      EXPECT_EQ(desfaz.value(0), "000-000 = 0420");
      EXPECT_TRUE(desfaz.contains("012-000 = 000000012345"));
      EXPECT_TRUE(nv::estado().blnTrnFalha);
      EXPECT_FALSE(nv::estado().blnTrnResultadoVenda);
      EXPECT_EQ(conta("select count(*) from novartis_efetivado"), 0);
      break;
    }
  }
}
VESK_DB_CASES(TrnTrocaSemRespostaLegivel, 5);
TEST(TrnTrocaSemRespostaLegivelJuntos, CadaCasoNoSeuProcesso) {
  testkit::CorreCasosParalelos("Casos/TrnTrocaSemRespostaLegivel.Caso", 5, testkit::kJuntosNoRelogio, {3});
}

TEST_P(TrnTroca, SequenciaDaVoltaDepoisDe999999) {
  struct Caso {
    const char* guardado;
    const char* proximo;
  };
  for (const Caso& c : {Caso{"000001", "000002"}, Caso{"099999", "100000"}, Caso{"100000", "100001"},
                        Caso{"999998", "999999"}, Caso{"999999", "000001"}, Caso{"XYZ", "000001"}}) {
    QFile f(nv::ArquivoSequencia());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(c.guardado) + "\r\n");
    f.close();
    ASSERT_TRUE(nv::TrnProximaSequencia());
    EXPECT_EQ(nv::estado().strSequenciaAutorizador, c.proximo) << c.guardado;
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(c.proximo) + "\r\n");
  }
}

TEST_P(TrnTroca, ValeEConfirmacao) {
  nv::estado().varTrnNsuAdm = "999";
  sim->responde("0200/900300", {"000-000 = 0210", "001-000 = {seq}", "009-000 = 00", "012-000 = 000000004321",
                                "007-000 = 12345678901234XX", "013-000 = 654321", "014-000 = ABCDEFGHIJ"});
  espera();
  const QStringList f = fixos();
  ASSERT_TRUE(nv::TrnEnviaVale(janela(), Currency::parse("12,34")));
  nv::TrnLeVale(janela(), Currency::parse("12,34"));
  EXPECT_EQ(campos(0), QStringList({"000-000 = 0200", "011-000 = 900300", "001-000 = 000001", "040-000 = TRNCENTR"}) + f +
                           QStringList({"953-000 = " + kCartao, "003-000 = 000000001234", "002-000 = 1"}));
  EXPECT_EQ(nv::estado().varTrnNsuAdm, "000000004321");
  db::Recordset rs;
  ASSERT_TRUE(FuncoesDiv::abretabela(rs, "select seq_autorizador, nsu_adm, operadora, vl_vale, campo_007, campo_014, campo_013, "
                                         "cartao from novartis_beneficio", cnnBanco, 1));
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs.value(0).toString(), "000001");
  EXPECT_EQ(rs.value(1).toString(), "000000004321");
  EXPECT_EQ(Currency::parse(rs.value(3).toString().replace('.', ',')), Currency::parse("12,34"));
  EXPECT_EQ(rs.value(4).toString(), "12345678901234");
  EXPECT_EQ(rs.value(5).toString(), "ABCDEFGHIJ");
  EXPECT_EQ(rs.value(6).toString(), "654321");
  rs.Close();
  espera(false);
  ASSERT_TRUE(nv::TrnConfirmaVenda(janela(), nv::estado().varTrnNsuAdm));
  EXPECT_EQ(campos(1).at(4), "012-000 = 000000004321");

  // a message line is never stored, whatever its code
  sim->responde("0200/900300", {"030-000 = E100 QUALQUER", "009-000 = 05"});
  espera();
  nv::estado().strTrnDadosAdicionais = "DADOS";
  ASSERT_TRUE(nv::TrnEnviaVale(janela(), Currency::parse("0,5")));
  nv::TrnLeVale(janela(), Currency::parse("0,5"));
  const QStringList c2 = campos(2);
  EXPECT_EQ(c2.at(9), "003-000 = 000000000050");
  EXPECT_EQ(c2.at(10), "949-000 = DADOS");
  EXPECT_FALSE(nv::estado().blnTrnAprovado);
  EXPECT_EQ(conta("select count(*) from novartis_beneficio"), 1);
}

// A recorded sale of NSU 12345 with two products.
class TrnCancelamento : public TrnTroca {
 protected:
  void SetUp() override {
    TrnTroca::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    cnnBanco.Execute("insert into novartis_efetivado (nsu_adm, lote, cod_autorizacao, pre_liq, vl_rec_loja, n_cartao_cli, data, "
                     "descr_ope) values ('000000012345', 'L', 'A', 50, 10, ?, ?, ?)",
                     {kCartao, QDate(2026, 1, 14), kOperador});
    for (const char* p : {"7891234567890", "1234"})
      cnnBanco.Execute("insert into novartis_efetivado_itens (nsu_adm, prod_codigo, prod_descr, qtd, pre_bruto, pre_liq, "
                       "vl_rec_loja, vl_desc, stt_prod, stt_prod_descr, n_cartao_cli, data) "
                       "values ('000000012345', ?, 'D', 3, 25, 20, 5, 15, 0, 'Medicamento Aprovado.', ?, ?)",
                       {QString(p), kCartao, QDate(2026, 1, 14)});
    nv::estado().strTrnOperador = kOperador;
    nv::estado().varTrnNsuAdm = "000000012345";
  }
  QStringList resposta(std::initializer_list<std::pair<const char*, int>> produtos) {
    QStringList l{"000-000 = 0210", "011-000 = 800400", "001-000 = {seq}", "009-000 = 00",
                  "012-000 = 000000000000999", "029-000 = CUPOM", "029-000 = CUPOM", "029-000 = CUPOM",
                  "029-000 = CUPOM", "029-000 = CUPOM", "029-000 = CUPOM", "013-000 = 777777"};
    for (const auto& [codigo, qtd] : produtos)
      l << QString("902-000 = ") + codigo << "906-000 = U" << QString("905-000 = %1").arg(qtd, 3, 10, QChar('0'));
    return l;
  }
  void cancela(const nv::Cancelamento& c, const QStringList& resp) {
    sim->responde("0200/800400", resp);
    espera();
    ASSERT_TRUE(nv::TrnEnviaCancelamento(c));
    nv::TrnLeCancelamento(janela(), c);
    EXPECT_TRUE(msgs().shown.isEmpty());
  }
  int itens() { return conta("select count(*) from novartis_efetivado_itens where nsu_adm = '000000012345'"); }
  int qtd(const char* p) {
    return conta("select qtd from novartis_efetivado_itens where nsu_adm = '000000012345' and prod_codigo = ?", {QString(p)});
  }
};

TEST_P(TrnCancelamento, TotalLevaTodosOsItens) {
  const nv::Cancelamento c{"CANCELAMENTO TOTAL", "00012345", {}};
  const QStringList f = fixos();
  cancela(c, resposta({{"7891234567890", 3}, {"1234", 3}}));
  EXPECT_EQ(campos(0), QStringList({"000-000 = 0200", "011-000 = 800400", "001-000 = 000001", "040-000 = TRNCENTR",
                                    "012-000 = 000000012345"}) +
                           f + QStringList({"900-000 = 0", "901-000 = 00"}));
  EXPECT_EQ(conta("select count(*) from novartis_efetivado"), 0);
  EXPECT_EQ(itens(), 0);
  db::Recordset rs;
  ASSERT_TRUE(FuncoesDiv::abretabela(rs, "select prod_codigo, qtd, pre_aut_canc, nsu_adm_vend, nsu_adm_canc from "
                                         "novartis_cancelamento", cnnBanco, 1));
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs.value(2).toString(), "777777");
  EXPECT_EQ(rs.value(3).toString(), "000000012345");
  EXPECT_EQ(rs.value(4).toString(), "000000000999");
}

TEST_P(TrnCancelamento, Parciais) {
  using I = nv::ItemCancelamento;
  // one of three units of one product
  nv::Cancelamento c{"CANCELAMENTO PARCIAL", "12345", {I{"7891234567890", 1, true}, I{"1234", 3, false}}};
  cancela(c, resposta({{"7891234567890", 1}}));
  EXPECT_EQ(campos(0).mid(9), QStringList({"901-000 = 1", "902-000 = 7891234567890", "906-000 = U", "905-000 = 1"}));
  EXPECT_EQ(qtd("7891234567890"), 2);
  EXPECT_EQ(itens(), 2);
  // a second accepted reply for the same pair writes no second record row
  cancela(c, resposta({{"7891234567890", 1}}));
  EXPECT_EQ(conta("select count(*) from novartis_cancelamento"), 1);
  EXPECT_EQ(qtd("7891234567890"), 1);
  // more than sold: nothing changes
  c.itens = {I{"7891234567890", 5, true}, I{"1234", 3, false}};
  cancela(c, resposta({{"7891234567890", 5}}));
  EXPECT_EQ(qtd("7891234567890"), 1);
  // the whole quantity of one product of the two: that row goes, the header stays
  c.itens = {I{"7891234567890", 1, false}, I{"1234", 3, true}};
  cancela(c, resposta({{"1234", 3}}));
  EXPECT_EQ(itens(), 1);
  EXPECT_EQ(conta("select count(*) from novartis_efetivado"), 1);
  // every row marked with the first product's whole quantity: the sale goes whole
  c.itens = {I{"7891234567890", 1, true}};
  cancela(c, resposta({{"7891234567890", 1}}));
  EXPECT_EQ(conta("select count(*) from novartis_efetivado"), 0);
  EXPECT_EQ(itens(), 0);
}

TEST_P(TrnCancelamento, RecusadoNaoMudaNada) {
  const nv::Cancelamento c{"CANCELAMENTO TOTAL", "12345", {}};
  QStringList r = resposta({{"7891234567890", 3}});
  r[3] = "009-000 = 10";
  cancela(c, r);
  EXPECT_EQ(itens(), 2);
  EXPECT_EQ(conta("select count(*) from novartis_cancelamento"), 0);
  EXPECT_FALSE(respostaPresente());
}

TEST_P(TrnTroca, EstacoesNaoTocamUmaNaOutra) {
  pre("7891234567890", 1, "10", "9", "000000012345", "PRE", "ESTACAO2");
  medicamento("1234", 1, "1", "1", "", "ESTACAO2");
  pre("7891234567890", 1, "10", "9", "000000012345", "PRE");
  QStringList resp;
  for (int i = 1; i <= 9; ++i) resp << QString("029-000 = LINHA %1").arg(i);
  resp << "009-000 = 00" << "902-000 = 7891234567890";
  sim->responde("0100/800500", resp);
  espera();
  ASSERT_TRUE(nv::TrnEnviaConsultaPre(janela()));
  nv::estado().varTrnNsuAdm = "12345";
  nv::TrnLeConsultaPre(janela());
  EXPECT_EQ(campos(0).at(4), "012-000 = 000000012345");
  EXPECT_TRUE(nv::estado().blnTrnAprovado);
  EXPECT_EQ(conta("select count(*) from novartis_pre where estacao = ?", {strEstacao}), 1);
  EXPECT_EQ(conta("select count(*) from novartis_pre where estacao = ? and stt_venda = 'REC_P'", {strEstacao}), 1);
  EXPECT_EQ(conta("select count(*) from novartis_pre where estacao = 'ESTACAO2' and stt_venda = 'PRE'"), 1);
  // the product list sent is the station's own
  espera(false);
  ASSERT_TRUE(nv::TrnEnviaPreAutorizacao(janela()));
  EXPECT_TRUE(campos(1).contains("901-000 = 0"));
}

VESK_DB_SUITE(TrnTroca);
VESK_DB_SUITE(TrnCancelamento);

}  // namespace
