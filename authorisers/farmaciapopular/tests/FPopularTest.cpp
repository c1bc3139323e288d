#include "authorisers/farmaciapopular/FPopular.h"

#include "authorisers/FarmaciaPopular.h"
#include "authorisers/PendenciaAutorizacao.h"
#include "authorisers/farmaciapopular/tests/EsperaSimulador.h"
#include "authorisers/tests/SimuladorFixture.h"
#include "authorisers/troca/Troca.h"
#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/crypto/Cifra.h"
#include "platform/vb/Cp1252.h"
#include "tests/support/kit/CasosParalelos.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using vb::Currency;
namespace fp = FarmaciaPopular;

const QString kDataSus = QStringLiteral("123.456.789.012.345");

// A reply's first line: the code at 3, the authorisation at 306.
QString primeiraLinha(const QString& codigo, const QString& datasus = kDataSus) {
  QString l = QStringLiteral("01") + codigo;
  l = l.leftJustified(305, QLatin1Char(' ')) + datasus;
  return l;
}
QString linhaMedicamento(const QString& produto, const QString& qtd, qint64 governo, qint64 paciente,
                         const QString& codigo, const QString& texto = QStringLiteral("Medicamento autorizado")) {
  return QStringLiteral("02") + troca::ZerosEsquerda(produto, 13) + qtd + troca::ZerosEsquerda(QString::number(governo), 15) +
         troca::ZerosEsquerda(QString::number(paciente), 15) + codigo + QStringLiteral("  ") + texto;
}

fp::Cabecalho cabecalho() {
  return {QStringLiteral("1234567890"), QStringLiteral("s3nha"), QStringLiteral("12"), QStringLiteral("12345678000199"),
          QStringLiteral("11144477735"), QStringLiteral("12345"), QStringLiteral("SP"), QDate(2026, 1, 10)};
}

TEST(FPopularRegistros, PreAutorizacaoByteAByte) {
  const fp::Registros r = fp::MontaPreAutorizacao(
      cabecalho(), {{"7891234567890", Currency::parse("1"), Currency::parse("12,34"), Currency::parse("3")},
                    {"123", Currency::parse("2,5"), Currency::parse("0,5"), Currency::parse("1")}});
  ASSERT_TRUE(r.ok()) << r.erro.toStdString();
  EXPECT_EQ(r.linhas, QStringList({"011234567890", "02s3nha", "03" "000012" "12345678000199" "11144477735" "12345 " "SP" "10/01/2026",
                                   "04" "7891234567890" "00100" "000000000001234" "00300",
                                   "04" "0000000000123" "00250" "000000000000050" "00100"}));
}

TEST(FPopularRegistros, CodigoDaSolicitacaoECRM) {
  EXPECT_EQ(fp::CodigoSolicitacao("1"), "000001");
  EXPECT_EQ(fp::CodigoSolicitacao("1234567"), "123456");
  fp::Cabecalho c = cabecalho();
  c.crm = "1234567";  // cut to six
  EXPECT_EQ(fp::MontaPreAutorizacao(c, {}).linhas.at(2).mid(33, 6), "123456");
}

TEST(FPopularRegistros, ValorMaisLargoQueOCampoRecusado) {
  struct Caso {
    fp::ItemPedido item;
    const char* campo;
  };
  const Caso casos[] = {
      {{"12345678901234", Currency::parse("1"), Currency::parse("1"), Currency::parse("1")}, "Código"},
      {{"1", Currency::parse("1000"), Currency::parse("1"), Currency::parse("1")}, "Quantidade"},
      {{"1", Currency::parse("1"), Currency::parse("1"), Currency::parse("1000")}, "Posologia"},
      {{"1", Currency::parse("-1"), Currency::parse("1"), Currency::parse("1")}, "Quantidade"},
      {{"12A", Currency::parse("1"), Currency::parse("1"), Currency::parse("1")}, "Código"},
  };
  for (const Caso& c : casos) {
    const fp::Registros r = fp::MontaPreAutorizacao(cabecalho(), {c.item});
    EXPECT_FALSE(r.ok()) << c.campo;
    EXPECT_TRUE(r.linhas.isEmpty());
    EXPECT_TRUE(r.erro.contains(QString::fromUtf8(c.campo))) << r.erro.toStdString();
  }
  fp::Cabecalho c = cabecalho();
  c.cnpj = "123456789012345";
  EXPECT_FALSE(fp::MontaPreAutorizacao(c, {}).ok());
}

TEST(FPopularRegistros, ConfirmacaoEEstorno) {
  EXPECT_EQ(fp::MontaConfirmacao(cabecalho(), kDataSus).linhas,
            QStringList({"011234567890", "02s3nha", "05000012" + kDataSus + "000012"}));
  const fp::Registros e = fp::MontaEstorno("1234567890", "s3nha", "", kDataSus, {{"7891234567890", "1"}, {"55", "12"}});
  EXPECT_EQ(e.linhas, QStringList({"011234567890", "02s3nha", "06" "00000000000000" + kDataSus,
                                   "07" "7891234567890" "00100", "07" "0000000000055" "01200"}));
  EXPECT_FALSE(fp::MontaEstorno("1", "s", "1", kDataSus, {{"1", "1000"}}).ok());
}

TEST(FPopularResposta, Desmonta) {
  const fp::Resposta r = fp::DesmontaResposta(
      {primeiraLinha("00S"), linhaMedicamento("7891234567890", "01200", 3, 250, "00SM"), "03 qualquer coisa",
       linhaMedicamento("55", "  150", 0, 1234, "01SM", "Parcial")});
  EXPECT_EQ(r.datasus, kDataSus);
  ASSERT_EQ(r.medicamentos.size(), 2);
  EXPECT_EQ(r.medicamentos[0].produto, "7891234567890");
  EXPECT_EQ(r.medicamentos[0].qtdAutorizada, "12");
  EXPECT_EQ(r.medicamentos[0].governo, Currency::parse("0,03"));
  EXPECT_EQ(r.medicamentos[0].paciente, Currency::parse("2,50"));
  EXPECT_EQ(r.medicamentos[0].codigo, "00SM");
  EXPECT_EQ(r.medicamentos[1].qtdAutorizada, "1,5");
  EXPECT_EQ(r.medicamentos[1].texto, "Parcial");
  EXPECT_EQ(fp::AutorizacaoCompacta(kDataSus), "123456789012345");
  EXPECT_TRUE(fp::DesmontaResposta({"0100S"}).datasus.isEmpty());
  EXPECT_TRUE(fp::DesmontaResposta({}).medicamentos.isEmpty());
  EXPECT_EQ(fp::QuantidadeDeCentesimos("00100"), "1");
  EXPECT_EQ(fp::QuantidadeDeCentesimos("abcde"), "0");
}

TEST(FPopularCodigos, PreAutorizacao) {
  using A = fp::AcaoCodigo;
  struct Caso {
    QString linha;
    A acao;
    QString mensagem;
  };
  const Caso casos[] = {
      {"0100S", A::Aceita, ""},
      {"0101S", A::Aceita, ""},
      {"0110S", A::Limpa, "Solicitação não autorizada. Login não informado."},
      {"0112S", A::Mantem, "Solicitação não autorizada. Login ou senha inválido."},
      {"0125S", A::Mantem, "Solicitação não autorizada. Código da solicitação da Farmácia não informado."},
      {"0116S", A::LimpaEFocoCPF, "Solicitação não autorizada. CPF do Paciente não Informado."},
      {"0117S", A::FocoCPFELimpa, "Solicitação não autorizada. CPF do Paciente inválido."},
      {"0118S", A::FocoCPFELimpa, "Solicitação não autorizada. CPF não cadastrado na Receita Ferderal."},
      {"0147S", A::Limpa, "Solicitação não autorizada. Não é permitida a autorização de anticoncepcionais para pacientes do sexo masculino."},
      {"0199S", A::Limpa, "Autorização com erro."},
      {"", A::Limpa, "Autorização com erro."},
      {"0110RM", A::Limpa, "Recebimento do medicamento não confirmado. Código de barra não informado."},
      {"0110R ", A::Limpa, "Recebimento não confirmado.  Login não informado."},
  };
  for (const Caso& c : casos) {
    const fp::Julgamento j = fp::JulgaPreAutorizacao(c.linha);
    EXPECT_EQ(j.acao, c.acao) << c.linha.toStdString();
    EXPECT_EQ(j.mensagem, c.mensagem) << c.linha.toStdString();
  }
  EXPECT_EQ(fp::JulgaConfirmacao("0100A").acao, A::Aceita);
  EXPECT_EQ(fp::JulgaConfirmacao("0101A").acao, A::Aceita);
  EXPECT_EQ(fp::JulgaConfirmacao("0102A").mensagem, "Pré-autorização não confirmada. Nenhum medicamento autorizado.");
  EXPECT_EQ(fp::JulgaConfirmacao("").mensagem, "Autorização com erro.");
}

TEST(FPopularCodigos, Estorno) {
  using R = fp::ResultadoEstorno;
  EXPECT_EQ(fp::JulgaEstorno("0100E").resultado, R::Cancelado);
  EXPECT_EQ(fp::JulgaEstorno("0101E").resultado, R::Recusado);
  EXPECT_EQ(fp::JulgaEstorno("0101E").mensagem, "Estorno parcialmente autorizado.");
  EXPECT_EQ(fp::JulgaEstorno("0177E").mensagem, "Estorno não efetuado.  Erro ao receuperar os dados do usuário concentrador.");
  EXPECT_EQ(fp::JulgaEstorno("01").resultado, R::Desconhecido);
  EXPECT_EQ(fp::JulgaEstorno("0199E").resultado, R::Desconhecido);
}

// ---- Exchanges against the simulator

class FPopularTroca : public authtest::SimuladorTest {
 protected:
  FPopularTroca() : SimuladorTest("fpopular") {}
  void SetUp() override {
    SimuladorTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    intEmpresa = 1;
    intEstab = 1;
    fp::DefinePastaCliente(sim->pedidos());
    fp::strAutorizacaoFP.clear();
    cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_tipo) values ('7891234567890', 'LOSARTANA 50MG', 'P')");
  }
  void TearDown() override {
    fp::DefinePastaCliente({});
    fp::strAutorizacaoFP.clear();
    SimuladorTest::TearDown();
  }
  void pede(const QString& produto, const QString& qtd = "1", const QString& preco = "10,00") {
    ASSERT_TRUE(fp::InsereLinhaPedido({0, produto, "DESCR " + produto, qtd, "3", preco, ""}));
  }
  QStringList arquivos() const { return QDir(sim->pedidos()).entryList(QDir::Files); }
  void espera(qint64 ms, bool resposta = true) { fptest::AguardaSimulador(*relogio, *sim, ms, resposta); }
  int conta(const char* tabela) {
    db::Recordset rs;
    EXPECT_TRUE(FuncoesDiv::abretabela(rs, QStringLiteral("select count(*) from ") + tabela, cnnBanco, 1));
    return rs.value(0).toInt();
  }
};

TEST_P(FPopularTroca, PreAutorizaReveConfirmaEEstorna) {
  pede("7891234567890");
  pede("55");
  pede("66");
  sim->responde("03", {primeiraLinha("00S"), linhaMedicamento("7891234567890", "01200", 3, 250, "00SM"),
                       linhaMedicamento("55", "00100", 100, 200, "00SM"), linhaMedicamento("66", "00100", 0, 0, "02SM", "Negado")});
  espera(14000);
  const fp::ResultadoPre r = fp::PreAutoriza(cabecalho());
  ASSERT_EQ(r.fim, fp::FimPre::Aceito);
  EXPECT_TRUE(msgs().shown.isEmpty());
  ASSERT_TRUE(sim->aguardaPedidos(1));
  EXPECT_EQ(sim->pedidosRecebidos()[0].linhas.at(3), "04" "7891234567890" "00100" "000000000001000" "00300");
  EXPECT_TRUE(arquivos().isEmpty()) << arquivos().join(",").toStdString();
  auto conf = fp::LinhasConfirmadas();
  ASSERT_TRUE(conf && conf->size() == 3);
  EXPECT_EQ(conf->at(0).descricao, "LOSARTANA 50MG");
  EXPECT_EQ(conf->at(1).produto, "55");  // the request's own code back
  EXPECT_EQ(conf->at(1).descricao, "");  // not a registered product, after one that was
  EXPECT_EQ(conf->at(0).qtd, "12");

  // the review window's confirm: the refused medicine leaves both tables
  ASSERT_TRUE(fp::FechaRevisao(true));
  auto pre = fp::LinhasPedido();
  ASSERT_EQ(pre->size(), 2);
  EXPECT_EQ(pre->at(0).precoDesconto, "2,5");
  const auto tot = fp::TotaisPedido();
  EXPECT_EQ(tot->bruto, Currency::parse("20"));
  EXPECT_EQ(tot->desconto, Currency::parse("4,5"));
  bool algum = false;
  ASSERT_TRUE(fp::ConcluiPreAutorizacao(&algum));
  EXPECT_TRUE(algum);
  EXPECT_TRUE(fp::LinhasPedido()->isEmpty());
  EXPECT_EQ(fp::LinhasConfirmadas()->size(), 2);

  sim->responde("05", {primeiraLinha("00A")});
  msgs().answerAll();
  espera(7000);
  ASSERT_EQ(fp::Confirma(cabecalho(), r.datasus), fp::FimConfirma::Confirmado);
  EXPECT_EQ(msgs().shown.last().text, "Autorização confirmada no DataSus.");
  EXPECT_EQ(sim->pedidosRecebidos().at(1).linhas.at(2), "05000012" + kDataSus + "000012");
  EXPECT_TRUE(arquivos().isEmpty());
  db::Recordset rs;
  ASSERT_TRUE(FuncoesDiv::abretabela(rs, "select prod_codigo, npedido, qtd, pre_c_desc, parc_ms, cpf_benef, data, datasus from "
                                         "spool_farmaciapopularestorno order by id", cnnBanco, 1));
  ASSERT_EQ(rs.RecordCount(), 2);
  EXPECT_EQ(rs.value(1).toString(), "000012");
  EXPECT_EQ(rs.value(2).toString(), "12");
  EXPECT_EQ(Currency::parse(rs.value(3).toString().replace('.', ',')), Currency::parse("2,5"));
  EXPECT_EQ(rs.value(5).toString(), "11144477735");
  EXPECT_EQ(rs.value(6).toDate(), QDate(2026, 1, 15));
  EXPECT_EQ(rs.value(7).toString(), kDataSus);
  rs.Close();
  // one sale takes the authorisation
  EXPECT_EQ(fp::TomaAutorizacao(), "123456789012345");
  EXPECT_EQ(fp::TomaAutorizacao(), "");
  EXPECT_EQ(fp::ItensConfirmados().value(), QStringList({"7891234567890", "55"}));

  // a refused reversal keeps the rows; an accepted one deletes them
  cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (2, '1', 'GERAL', '1234567890')");
  cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (2, '2', 'GERAL', ?)",
                   {crypto::Cifra("s3nha", crypto::ChaveDeTexto(strChaveCripto))});
  Parametros({{"129", "12345678000199"}});
  sim->responde("06", {primeiraLinha("01E")});
  msgs().answer(0);
  espera(9000);
  EXPECT_FALSE(fp::EstornaAutorizacao(kDataSus));
  EXPECT_EQ(msgs().shown.last().text, "Estorno parcialmente autorizado.\n\rA aprovação do DataSus (Farmácia Popular, "
                                          "autorização " + kDataSus +
                                          ", R$ 5,53) pode continuar valendo no DataSus (o estorno foi recusado: Estorno parcialmente "
                                          "autorizado.). Cancele-a com o DataSus antes de autorizar esta venda de novo.");
  EXPECT_EQ(conta("spool_farmaciapopularestorno"), 2);
  sim->responde("06", {primeiraLinha("00E")});
  espera(9000);
  EXPECT_TRUE(fp::EstornaAutorizacao(kDataSus));
  EXPECT_EQ(conta("spool_farmaciapopularestorno"), 0);
  ASSERT_TRUE(sim->aguardaPedidos(4));
  EXPECT_EQ(sim->pedidosRecebidos().at(3).linhas,
            QStringList({"011234567890", "02s3nha", "0612345678000199" + kDataSus, "07" "7891234567890" "01200",
                         "07" "0000000000055" "00100"}));
  EXPECT_TRUE(arquivos().isEmpty());
}

// A reversal that cannot even be sent (the client's folder gone) names the authorisation and
// keeps its rows.
TEST_P(FPopularTroca, EstornoQueNaoPodeSerEnviadoNomeiaAAutorizacao) {
  cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (2, '1', 'GERAL', '1234567890')");
  cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (2, '2', 'GERAL', ?)",
                   {crypto::Cifra("s3nha", crypto::ChaveDeTexto(strChaveCripto))});
  Parametros({{"129", "12345678000199"}});
  cnnBanco.Execute("insert into spool_farmaciapopularestorno (prod_codigo, datasus, qtd) values ('55', ?, '1')", {kDataSus});
  const QString sumida = QDir(sim->pedidos()).filePath("sumida");
  fp::DefinePastaCliente(sumida);
  msgs().answer(ui::OK);
  EXPECT_FALSE(fp::EstornaAutorizacao(kDataSus));
  ASSERT_EQ(msgs().shown.size(), 1);
  const QString aviso = msgs().shown[0].text;
  EXPECT_TRUE(aviso.startsWith("A aprovação do DataSus (Farmácia Popular, autorização " + kDataSus +
                               ") pode continuar valendo no DataSus (o estorno não pôde ser enviado: "))
      << aviso.toStdString();
  EXPECT_TRUE(aviso.endsWith("Cancele-a com o DataSus antes de autorizar esta venda de novo.")) << aviso.toStdString();
  EXPECT_EQ(conta("spool_farmaciapopularestorno"), 1);
  EXPECT_TRUE(sim->pedidosRecebidos().isEmpty());
}

// The sale holds the authorisation in its compact form, the reversal rows and the
// confirmation's mark in its 19 characters: the reversal given either form finds the rows of
// that authorisation only, sends the form the rows hold, and the mark goes with it.
TEST_P(FPopularTroca, EstornoPelaFormaCompactaAchaAsLinhasDaAutorizacao) {
  cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (2, '1', 'GERAL', '1234567890')");
  cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (2, '2', 'GERAL', ?)",
                   {crypto::Cifra("s3nha", crypto::ChaveDeTexto(strChaveCripto))});
  Parametros({{"129", "12345678000199"}});
  const QString vizinha = QStringLiteral("123-456-789-012-399"), guardadaCompacta = QStringLiteral("999888777666555");
  for (auto [produto, datasus, qtd] : std::initializer_list<std::tuple<const char*, QString, const char*>>{
           {"7891234567890", kDataSus, "12"}, {"55", kDataSus, "1"}, {"66", vizinha, "1"}, {"77", guardadaCompacta, "2"}})
    cnnBanco.Execute("insert into spool_farmaciapopularestorno (prod_codigo, datasus, qtd) values (?, ?, ?)",
                     {QString::fromLatin1(produto), datasus, QString::fromLatin1(qtd)});
  struct Forma {
    QString dada, guardada;
  };
  for (const Forma& f : {Forma{"123456789012345", kDataSus}, Forma{kDataSus, kDataSus}, Forma{" 123456789012345 ", kDataSus},
                         Forma{"123456789012399", vizinha}, Forma{guardadaCompacta, guardadaCompacta},
                         Forma{"123_56789012345", "123_56789012345"}, Forma{"12345678901234%", "12345678901234%"},
                         Forma{"000000000000000", "000000000000000"}, Forma{"", ""}})
    EXPECT_EQ(fp::DataSusGuardado(f.dada), f.guardada) << f.dada.toStdString();

  convenio::Pendencia marca;
  marca.autorizador = convenio::kPendFPopular;
  marca.autorizacao = kDataSus;
  const qint64 id = convenio::MarcaPendencia(cnnBanco, marca);
  ASSERT_NE(id, 0);
  convenio::RegistraAprovacao(cnnBanco, id, QString(), kDataSus);
  sim->responde("06", {primeiraLinha("00E")});
  msgs().answerAll();
  espera(9000);
  EXPECT_TRUE(fp::EstornaAutorizacao("123456789012345"));
  ASSERT_TRUE(sim->aguardaPedidos(1));
  EXPECT_EQ(sim->pedidosRecebidos().at(0).linhas,
            QStringList({"011234567890", "02s3nha", "0612345678000199" + kDataSus, "07" "7891234567890" "01200",
                         "07" "0000000000055" "00100"}));
  db::Recordset rs;
  ASSERT_TRUE(FuncoesDiv::abretabela(rs, "select prod_codigo from spool_farmaciapopularestorno order by id", cnnBanco, 1));
  QStringList ficaram;
  for (; !rs.Eof(); rs.MoveNext()) ficaram << rs.value(0).toString();
  EXPECT_EQ(ficaram, QStringList({"66", "77"}));
  rs.Close();
  EXPECT_TRUE(convenio::PendenciasEmMaos(cnnBanco).isEmpty());
  ASSERT_TRUE(FuncoesDiv::abretabela(rs, "select count(*) from autorizacoes_pendentes", cnnBanco, 1));
  EXPECT_EQ(rs.value(0).toInt(), 0);
  EXPECT_FALSE(convenio::AcertaPendencias(cnnBanco).houve);

  // Another station's mark of the neighbour, left by a failed sale; the reversal window's exchange
  // by its compact form reverses it: the mark goes too, so no start reverses it again.
  const QString minha = strEstacao;
  strEstacao = QStringLiteral("CAIXA2");
  marca.autorizacao = vizinha;
  ASSERT_NE(convenio::MarcaPendencia(cnnBanco, marca), 0);
  strEstacao = minha;
  espera(9000);
  const fp::ResultadoEstornoTroca r = fp::Estorna("1234567890", "s3nha", "12345678000199", "123456789012399");
  EXPECT_EQ(r.julgamento.resultado, fp::ResultadoEstorno::Cancelado);
  EXPECT_EQ(r.datasus, vizinha);
  ASSERT_TRUE(sim->aguardaPedidos(2));
  EXPECT_EQ(sim->pedidosRecebidos().at(1).linhas.value(2), "0612345678000199" + vizinha);
  ASSERT_TRUE(FuncoesDiv::abretabela(rs, "select count(*) from autorizacoes_pendentes", cnnBanco, 1));
  EXPECT_EQ(rs.value(0).toInt(), 0);
}

TEST_P(FPopularTroca, RespostasQueFalham) {
  struct Caso {
    const char* modo;
    QStringList linhas;
    const char* mensagem;
    fp::FimPre fim;
  };
  const QString falha = "Este procedimento não foi concluido. Erro pode ter ocorrido por conflito de tabelas ou por campo nulo.";
  const Caso casos[] = {
      {"nunca", {}, "Não houve nenhum arquivo de retono do DataSus. Enviar a Pré-Autorização novamente.", fp::FimPre::SemResposta},
      {"atraso", {primeiraLinha("00S")}, "Não houve nenhum arquivo de retono do DataSus. Enviar a Pré-Autorização novamente.",
       fp::FimPre::SemResposta},
      {"imediato", {}, nullptr, fp::FimPre::Erro},
      {"parcial", {primeiraLinha("00S"), linhaMedicamento("55", "00100", 1, 1, "00SM")}, nullptr, fp::FimPre::Erro},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.modo);
    fp::EsvaziaTrabalho();
    cnnBanco.Execute("insert into spool_farmaciapopularconfirma (prod_codigo, estacao) values ('antigo', ?)", {Sessao::EstacaoRelatorio(30)});
    pede("55");
    sim->responde("03", c.linhas, c.modo, 120);
    msgs().reset();
    msgs().answerAll();
    espera(14000, c.fim != fp::FimPre::SemResposta);
    const fp::ResultadoPre r = fp::PreAutoriza(cabecalho());
    EXPECT_EQ(r.fim, c.fim);
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_TRUE(msgs().shown[0].text.startsWith(c.mensagem ? QString::fromUtf8(c.mensagem) : falha)) << msgs().shown[0].text.toStdString();
    // nothing half-stored: the earlier reply rows and the request stay as they were
    EXPECT_EQ(fp::LinhasConfirmadas()->size(), 1);
    EXPECT_EQ(fp::LinhasPedido()->size(), 1);
    EXPECT_FALSE(arquivos().contains("FP_ENV.TMP"));
    fp::RetiraArquivos();
  }
}

TEST_P(FPopularTroca, LinhaInvalidaNaoEnviaNada) {
  pede("55", "abc");
  msgs().answerAll();
  EXPECT_EQ(fp::PreAutoriza(cabecalho()).fim, fp::FimPre::Parado);
  EXPECT_EQ(msgs().shown.last().text, "A Quantidade Solicitada tem que ser numérico e não pode ser nulo.");
  fp::EsvaziaPedido();
  pede("55", "1000");  // 100000 hundredths: wider than its field
  EXPECT_EQ(fp::PreAutoriza(cabecalho()).fim, fp::FimPre::Parado);
  EXPECT_TRUE(msgs().shown.last().text.contains("Quantidade"));
  EXPECT_FALSE(QFile::exists(fp::ArquivoPedido()));
  fp::EsvaziaPedido();
  EXPECT_EQ(fp::PreAutoriza(cabecalho()).fim, fp::FimPre::Parado);
  EXPECT_EQ(msgs().shown.last().title, "Insirar produto");
  EXPECT_TRUE(sim->pedidosRecebidos().isEmpty());
}

// The confirmation's reply is not read: the reversal rows are written before the request goes,
// so a refusing, silent or late client leaves an authorisation the pharmacy can still reverse.
TEST_P(FPopularTroca, ConfirmacaoGravaOEstornoAntesDoPedido) {
  struct Caso {
    const char* modo;
    QStringList linhas;
  };
  const Caso casos[] = {{"imediato", {primeiraLinha("02A")}}, {"nunca", {}}, {"atraso", {primeiraLinha("00A")}}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.modo);
    cnnBanco.Execute("delete from spool_farmaciapopularestorno");
    cnnBanco.Execute("delete from spool_farmaciapopularconfirma");
    cnnBanco.Execute("insert into spool_farmaciapopularconfirma (prod_codigo, valor_parc_paciente, cod_ret_med, datasus, estacao) "
                     "values ('55', 2, '00SM', ?, ?)", {kDataSus, Sessao::EstacaoRelatorio(30)});
    sim->responde("05", c.linhas, c.modo, 120);
    int linhasDuranteOPedido = -1;
    relogio->agenda(relogio->ticks() + 100, [&] { linhasDuranteOPedido = conta("spool_farmaciapopularestorno"); });
    fptest::AguardaSimulador(*relogio, *sim, 7000, false);  // the request taken within the wait
    msgs().reset();
    msgs().answerAll();
    EXPECT_EQ(fp::Confirma(cabecalho(), kDataSus), fp::FimConfirma::Confirmado);
    EXPECT_EQ(linhasDuranteOPedido, 1);
    EXPECT_EQ(msgs().shown.last().text, "Autorização confirmada no DataSus.");
    EXPECT_EQ(conta("spool_farmaciapopularestorno"), 1);
    EXPECT_EQ(fp::TomaAutorizacao(), "123456789012345");
  }
  // a request the client never took confirmed nothing: told so, withdrawn, the authorisation
  // not handed to the sale, its reversal rows kept
  cnnBanco.Execute("delete from spool_farmaciapopularestorno");
  cnnBanco.Execute("delete from spool_farmaciapopularconfirma");
  cnnBanco.Execute("insert into spool_farmaciapopularconfirma (prod_codigo, valor_parc_paciente, cod_ret_med, datasus, estacao) "
                   "values ('55', 2, '00SM', ?, ?)", {kDataSus, Sessao::EstacaoRelatorio(30)});
  sim->responde("05", {}, "reter");
  msgs().reset();
  msgs().answerAll();
  EXPECT_EQ(fp::Confirma(cabecalho(), kDataSus), fp::FimConfirma::SemResposta);
  ASSERT_FALSE(msgs().shown.isEmpty());
  EXPECT_EQ(msgs().shown.last().text, "O pedido de confirmação da autorização " + kDataSus +
                                          " não foi recebido pelo DataSus: a autorização não foi confirmada. Confira o "
                                          "programa do DataSus e confirme de novo.");
  EXPECT_FALSE(QFile::exists(fp::ArquivoPedido()));
  EXPECT_EQ(fp::TomaAutorizacao(), "");
  EXPECT_EQ(conta("spool_farmaciapopularestorno"), 1);
}

// The reversal's result line as clients write it: "00E" however its line ends deletes the
// authorisation's rows; a reply that is not there whole keeps them.
// Each case of the table below runs in a process of its own, side by side with the others.
class FPopularTrocaEstornoComoOClienteEscreve : public testkit::CasoParalelo<FPopularTroca> {};
TEST_P(FPopularTrocaEstornoComoOClienteEscreve, Caso) {
  cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (2, '1', 'GERAL', '1234567890')");
  cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (2, '2', 'GERAL', ?)",
                   {crypto::Cifra("s3nha", crypto::ChaveDeTexto(strChaveCripto))});
  Parametros({{"129", "12345678000199"}});
  struct Caso {
    const char* escrita;
    bool estornado;
  };
  const Caso casos[] = {{"crlf", true},  {"lf", true},        {"sem_fim", true}, {"duas_vezes", true},
                        {"lixo", true},  {"truncado", true},  {"vazio", false}};
  const Caso& c = casos[size_t(testkit::caseOf(GetParam()))];
  {
    SCOPED_TRACE(c.escrita);
    cnnBanco.Execute("delete from spool_farmaciapopularestorno");
    cnnBanco.Execute("insert into spool_farmaciapopularestorno (prod_codigo, datasus, qtd) values ('55', ?, '1')", {kDataSus});
    sim->responde("06", {primeiraLinha("00E")});
    sim->escreve("06", c.escrita);
    msgs().reset();
    msgs().answerAll();
    espera(9000);
    EXPECT_EQ(fp::EstornaAutorizacao(kDataSus), c.estornado);
    EXPECT_EQ(conta("spool_farmaciapopularestorno"), c.estornado ? 0 : 1);
  }
}
VESK_DB_CASES(FPopularTrocaEstornoComoOClienteEscreve, 7);
TEST(FPopularTrocaEstornoComoOClienteEscreveJuntos, CadaCasoNoSeuProcesso) {
  testkit::CorreCasosParalelos("Casos/FPopularTrocaEstornoComoOClienteEscreve.Caso", 7);
}

TEST_P(FPopularTroca, EstacoesSeparadas) {
  pede("55");
  cnnBanco.Execute("insert into spool_farmaciapopularconfirma (prod_codigo, estacao) values ('55', ?)", {Sessao::EstacaoRelatorio(30)});
  const QString minha = strEstacao;
  strEstacao = "ESTACAO2";
  pede("66");
  EXPECT_EQ(fp::LinhasPedido()->size(), 1);
  EXPECT_TRUE(fp::ItensConfirmados()->isEmpty());
  fp::EsvaziaTrabalho();
  strEstacao = minha;
  ASSERT_EQ(fp::LinhasPedido()->size(), 1);
  EXPECT_EQ(fp::LinhasPedido()->at(0).produto, "55");
  EXPECT_EQ(fp::ItensConfirmados().value(), QStringList({"55"}));
}

VESK_DB_SUITE(FPopularTroca);

}  // namespace
