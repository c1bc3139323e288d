// The fiscal file run over the mirror that a Z reduction on the emulated MECAF printer wrote:
// the window's log, the file's name, records, widths and line ends, the signature (checked
// with the openssl command line too), a day without coupons, and the test file generator.

#include "common/shell/Formularios.h"
#include "fiscal/GeracaoNfp.h"
#include "fiscal/frmDocumentoNotaPaulista.h"
#include "fiscal/frmGeracaoArquivo.h"
#include "fiscal/frmGeracaoArquivoCAT.h"
#include "fiscal/frmvenUtilitarios.h"
#include "fiscal/tests/LayoutPublicoNfp.h"
#include "fiscal/tests/NfpFixture.h"
#include "tests/support/main/EscutaProgresso.h"
#include "platform/crypto/AssinaturaRsa.h"
#include "platform/ui/App.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaMascara.h"

#include "common/Conexao.h"
#include "common/FuncoesDiv.h"
#include "platform/settings/IniFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/pem.h>

namespace nfptest {
namespace {

constexpr const char* kEcfGeracao = "EMU0000001";

class GeracaoNfpTest : public NfpTest {
 protected:
  void SetUp() override {
    NfpTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(pasta.isValid());
    ecf::FiscalState s = ecf::FiscalState::initial();
    s.crz = 41;
    iniciaEmulador(s);
    const QString ecf = QString::fromLatin1(kEcfGeracao);
    parametro(0, "39", ecf, pasta.path() + "/ABC12345", "parametros_ecf");
    parametro(0, "10", ecf, "1", "parametros_ecf");
    parametro(0, "06", ecf, "MC-4000", "parametros_ecf");
    parametro(0, "13", "GERAL", "12.345.678/0001-95", "parametros_ecf");
    parametro(0, "25", "GERAL", "98.765.432/0001-10", "parametros_ecf");
    cnnBanco.Execute("insert into nfp_e00 (sh_cnpj, sh_nome, sh_nome_aplicativo, sh_versao_aplicativo) values (?, ?, ?, ?)",
                     {"12.345.678/0001-95", "Software", "VESK", "1.0"});
    Formularios::Registra("frmGeracaoArquivoCAT", []() -> QWidget* { return new frmGeracaoArquivoCAT; });
  }
  void TearDown() override {
    Formularios::LimpaRegistro();
    NfpTest::TearDown();
  }
  void cupom(int ccf, int itens, int pagamentos, const char* ecf = kEcfGeracao) {
    cnnBanco.Execute("insert into nfp_e14 (st_codigo, st_contador_doc, st_num_coo, st_dt_inicio_emissao, st_ecf, "
                     "st_cancelado, st_subtotal, st_vl_liq_cupom, st_doc_cliente) values ((select coalesce(max(st_codigo), 0) + 1 "
                     "from nfp_e14), ?, ?, ?, ?, 'N', 1000, 1000, 0)",
                     {ccf, QString::number(ccf), QDate(2009, 12, 17).startOfDay(), ecf});
    for (int i = 1; i <= itens; ++i)
      cnnBanco.Execute("insert into nfp_e15 (it_codigo, it_contador_doc, it_num_coo, it_num_item, it_descricao, it_quantidade, "
                       "it_valor_unit, it_valor_liq, it_totalizador_parc, it_decimais_qtde, it_decimais_vlr_unit, it_ecf, "
                       "it_unidade, it_cod_prod) values ((select coalesce(max(it_codigo), 0) + 1 from nfp_e15), ?, ?, ?, "
                       "'Item', 1000, 500, 500, 'FF', 3, 2, ?, 'UN', '1')",
                       {ccf, ccf, i, ecf});
    for (int i = 1; i <= pagamentos; ++i)
      cnnBanco.Execute("insert into nfp_e21 (fp_codigo, fp_num_coo, fp_num_ccf, fp_num_gnf, fp_descricao, fp_valor_pago, "
                       "fp_estorno, fp_ecf) values ((select coalesce(max(fp_codigo), 0) + 1 from nfp_e21), ?, ?, 0, ?, 500, 'N', ?)",
                       {ccf, ccf, QStringLiteral("Dinheiro"), ecf});
  }
  // The Z reduction, answered yes to the fiscal file: the window it opens.
  frmGeracaoArquivoCAT* reduz() {
    msgs().answer(ui::Yes);
    msgs().answer(ui::Yes);
    {
      frmvenUtilitarios w;
      QTest::mouseClick(w.findChild<QPushButton*>("ctbReducao"), Qt::LeftButton);
    }
    auto* cat = qobject_cast<frmGeracaoArquivoCAT*>(Formularios::Carregada("frmGeracaoArquivoCAT"));
    msgs().shown.clear();
    return cat;
  }
  QStringList gera(frmGeracaoArquivoCAT& w, const QString& data) {
    w.Ativa();
    w.txtDataGeracao->setTexto(data);
    QTest::mouseClick(w.cmdGerar, Qt::LeftButton);
    QStringList log;
    for (int i = 0; i < w.listLog->count(); ++i) log << w.listLog->item(i)->text();
    return log;
  }
  QByteArray le(const QString& f) {
    QFile a(f);
    return a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray();
  }
  QTemporaryDir pasta;
};

TEST_P(GeracaoNfpTest, AZReductionsFileInOrderSignedAndReplaced) {
  // Stored out of the counter's order (two stations' sales commit in any order): the file lists
  // them by their counter.
  cupom(8, 1, 1);
  cupom(7, 2, 2);
  cupom(9, 1, 1, "OUTRA");  // another printer's coupon stays out
  frmGeracaoArquivoCAT* w = reduz();
  ASSERT_NE(w, nullptr);
  w->Ativa();
  EXPECT_EQ(w->txtReducao->text(), "42");
  EXPECT_EQ(w->cmbECF->currentText(), kEcfGeracao);
  w->Ativa();
  EXPECT_EQ(w->cmbECF->count(), 1);  // no entry repeated

  const QString nome = pasta.path() + "/ABC12345.HC9";
  const QStringList log = gera(*w, "17/12/2009");
  EXPECT_EQ(log, (QStringList{"Criando Arquivo " + nome, "Gravando Registro E00...", "Gravando Registro E01...",
                              "Gravando Registro E02...", "Gravando Registro E12...", "Gravando Registros E13...",
                              "Gravando Registros E14...", "Gravando Registros E15...", "Gravando Registros E16...",
                              "Gravando Registros E21...", "Geração do registro EAD", "Gerando Chave Privada",
                              "Gerando Chave Pública", ArquivoNfp::kAvisoChaveInstalacao, "Registro EAD Gerado",
                              "Geração executada com sucesso"}));
  const QByteArray bytes = le(nome);
  // Every line by the public layout, as the authority's program reads it.
  EXPECT_EQ(layoutnfp::ConfereArquivo(bytes), QStringList());
  ASSERT_TRUE(bytes.endsWith("\r\n"));
  const QList<QByteArray> linhas = bytes.left(bytes.size() - 2).split('\n');
  QByteArray tipos, ultimo;
  for (int i = 0; i < linhas.size(); ++i) {
    const QByteArray l = linhas[i].endsWith('\r') ? linhas[i].chopped(1) : linhas[i];
    const QByteArray tipo = l.left(3);
    if (tipo != ultimo) tipos += tipo + " ";
    ultimo = tipo;
    if (tipo == "E15" || tipo == "E21") tipos += l.mid(52, 6) + " ";  // the coupon (CCF) of the line
    if (tipo == "E02") {
      EXPECT_EQ(l.mid(270), "01");  // the user's order number, as in E00 to E21
    }
    if (tipo == "E15" && l.mid(52, 6) == "000008") {
      EXPECT_EQ(l.mid(175, 7), "0001000");
    }
  }
  EXPECT_EQ(tipos, "E00 E01 E02 E12 E13 E14 E15 000007 000007 000008 E16 E21 000007 000007 000008 EAD ");

  // The signature over every byte before the EAD line, and EAD.txt as openssl writes it.
  const int fim = bytes.lastIndexOf("EAD");
  const QByteArray corpo = bytes.left(fim);
  const QString assinatura = QString::fromLatin1(bytes.mid(fim + 3, 256));
  EXPECT_TRUE(crypto::VerificaMd5Rsa(pasta.path() + "/pubkey.pem", corpo, assinatura));
  EXPECT_EQ(le(pasta.path() + "/EAD.txt"), "RSA-MD5(" + nome.toLocal8Bit() + ")= " + assinatura.toLatin1() + "\n");
  EXPECT_EQ(QFile(pasta.path() + "/mykey.pem").permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
            QFileDevice::Permissions());

  const QString openssl = QStandardPaths::findExecutable("openssl");
  if (openssl.isEmpty()) {
    if (qEnvironmentVariable("CI") == "true") ADD_FAILURE() << "openssl not found";
    else std::cout << "[ SKIPPED  ] openssl command line not found: signature not checked with it\n";
  } else {
    QFile c(pasta.path() + "/corpo.txt");
    ASSERT_TRUE(c.open(QIODevice::WriteOnly));
    c.write(corpo);
    c.close();
    QFile s(pasta.path() + "/ass.bin");
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    s.write(QByteArray::fromHex(assinatura.toLatin1()));
    s.close();
    QProcess p;
    p.start(openssl, {"dgst", "-md5", "-verify", pasta.path() + "/pubkey.pem", "-signature", s.fileName(), c.fileName()});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    p.start(openssl, {"dgst", "-md5", "-sign", pasta.path() + "/mykey.pem", "-hex", c.fileName()});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QByteArray saida = p.readAllStandardOutput().trimmed();
    EXPECT_EQ(saida.mid(saida.indexOf("= ") + 2), assinatura.toLatin1());
  }

  // A second run replaces the file and signs with the same keys.
  const QByteArray chave = le(pasta.path() + "/mykey.pem");
  const QStringList log2 = gera(*w, "17/12/2009");
  EXPECT_FALSE(log2.contains("Gerando Chave Privada"));
  EXPECT_FALSE(log2.contains("Gerando Chave Pública"));
  EXPECT_EQ(le(pasta.path() + "/mykey.pem"), chave);
  EXPECT_EQ(le(nome).size(), bytes.size());
  delete w;
}

// The printer's rate 05 is the ISS rate of 5,00 % a service of the establishment sells under;
// the MECAF table says no rate's kind, so the reduction mirrors it as "05T0500": the file lists
// it as the ISS totaliser it is, "05S0500", and the ICMS rates as they are.
TEST_P(GeracaoNfpTest, AServicesRateIsFiledAsAnIssRate) {
  intEmpresa = 1;
  intEstab = 1;
  cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_tipo) values ('S1', 'APLICAÇÃO DE INJETÁVEL', 'S')");
  cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_tipo) values ('7891234567895', 'DIPIRONA', 'P')");
  cnnBanco.Execute("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_ecf) values (1, 1, 'S1', '05')");
  // A product under an ICMS rate's index names no ISS totaliser.
  cnnBanco.Execute(
      "insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_ecf) values (1, 1, '7891234567895', '00')");
  cupom(7, 1, 1);
  frmGeracaoArquivoCAT* w = reduz();
  ASSERT_NE(w, nullptr);
  QSqlQuery q = cnnBanco.Run("select count(*) from nfp_e13 where drz_totalizador = '05T0500'");
  ASSERT_TRUE(q.next());
  ASSERT_EQ(q.value(0).toInt(), 1);  // as the reduction mirrored it
  const QStringList log = gera(*w, "17/12/2009");
  EXPECT_TRUE(log.contains("Geração executada com sucesso")) << log.join('\n').toStdString();
  const QByteArray bytes = le(pasta.path() + "/ABC12345.HC9");
  EXPECT_EQ(layoutnfp::ConfereArquivo(bytes), QStringList());
  QStringList totalizadores;
  for (const QByteArray& l : bytes.split('\n'))
    if (l.startsWith("E13")) totalizadores << QString::fromLatin1(l.mid(52, 7)).trimmed();
  EXPECT_TRUE(totalizadores.contains("05S0500")) << totalizadores.join(' ').toStdString();
  EXPECT_FALSE(totalizadores.contains("05T0500"));
  EXPECT_TRUE(totalizadores.contains("00T1800")) << totalizadores.join(' ').toStdString();
  delete w;

  // Only an indexed rate of an ISS index changes.
  const std::pair<const char*, const char*> codigos[] = {{"05T0500", "05S0500"}, {"00T1800", "00S1800"},
                                                         {"01T1200", "01T1200"}, {"F0", "F0"},
                                                         {"Can-T", "Can-T"},     {"05S0500", "05S0500"},
                                                         {"5T0500", "5T0500"}};
  for (const auto& [codigo, arquivado] : codigos)
    EXPECT_EQ(ArquivoNfp::CodigoTotalizadorNfp(QString::fromLatin1(codigo), {"05", "00"}), QString::fromLatin1(arquivado));
}

// A re-run that cannot be finished leaves the day's earlier file and its EAD.txt as they were;
// the next whole run takes their place.
TEST_P(GeracaoNfpTest, AReRunKeepsTheEarlierFileUntilTheNewOneIsWhole) {
  cupom(7, 1, 1);
  frmGeracaoArquivoCAT w;
  w.cmbECF->setEditText(kEcfGeracao);
  w.txtReducao->setText("42");
  const QString nome = pasta.path() + "/ABC12345.HC9";
  ASSERT_TRUE(gera(w, "17/12/2009").contains("Registro EAD Gerado"));
  const QByteArray antes = le(nome), eadAntes = le(pasta.path() + "/EAD.txt");
  ASSERT_FALSE(antes.isEmpty());
  ASSERT_FALSE(eadAntes.isEmpty());
  // A coupon added since, whose row cannot be built: the run stops at it.
  cupom(8, 1, 1);
  cnnBanco.Execute("update nfp_e14 set st_num_coo = 'X1' where st_contador_doc = 8");
  msgs().answerAll();
  const QStringList falha = gera(w, "17/12/2009");
  EXPECT_FALSE(falha.contains("Registro EAD Gerado")) << falha.join('\n').toStdString();
  EXPECT_EQ(le(nome), antes);
  EXPECT_EQ(le(pasta.path() + "/EAD.txt"), eadAntes);
  EXPECT_EQ(QDir(pasta.path()).entryList({"*.parcial"}, QDir::Files), QStringList());
  // Mended, the run writes the two coupons and signs them: the new file in the old one's place.
  cnnBanco.Execute("update nfp_e14 set st_num_coo = '8' where st_contador_doc = 8");
  ASSERT_TRUE(gera(w, "17/12/2009").contains("Registro EAD Gerado"));
  const QByteArray depois = le(nome);
  EXPECT_NE(depois, antes);
  EXPECT_EQ(depois.count("\nE14"), 2);
  EXPECT_EQ(layoutnfp::ConfereArquivo(depois), QStringList());
  const int fim = depois.lastIndexOf("EAD");
  EXPECT_EQ(le(pasta.path() + "/EAD.txt"),
            "RSA-MD5(" + nome.toLocal8Bit() + ")= " + depois.mid(fim + 3, 256) + "\n");
  EXPECT_EQ(QDir(pasta.path()).entryList({"*.parcial"}, QDir::Files), QStringList());
}

TEST_P(GeracaoNfpTest, ADayWithoutCouponsIsSignedAndEndsWithError) {
  frmGeracaoArquivoCAT* w = reduz();
  ASSERT_NE(w, nullptr);
  const QStringList log = gera(*w, QDate::currentDate().addDays(-1).toString("dd/MM/yyyy"));
  EXPECT_TRUE(log.contains("E14 -> Não há registros"));
  EXPECT_TRUE(log.contains("E21 -> Não há registros"));
  EXPECT_TRUE(log.contains("Registro EAD Gerado"));
  EXPECT_EQ(log.mid(log.size() - 2),
            (QStringList{"Arquivo Gerado com ERRO", "Verifique a data de movimento, número da Redução Z e o ECf."}));
  delete w;
}

// A day of a few hundred coupons (and no other records) drives the text progress bar under each
// record kind's status text while the windows repaint; the bar and the status are cleared at
// the end, whether the file is signed or a row stops it.
TEST_P(GeracaoNfpTest, TheRunDrivesTheProgressBarAndEndsItCleared) {
  cnnBanco.BeginTrans();
  for (int ccf = 1; ccf <= 250; ++ccf) cupom(ccf, 1, 1);
  cnnBanco.CommitTrans();
  frmGeracaoArquivoCAT w;
  w.cmbECF->setEditText(kEcfGeracao);
  w.txtReducao->setText("42");
  for (const bool falha : {false, true}) {
    if (falha) cnnBanco.Execute("update nfp_e14 set st_num_coo = 'X1' where st_contador_doc = 200");
    EscutaProgresso escuta;
    const QStringList log = gera(w, "17/12/2009");
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.contains("Registro EAD Gerado"), !falha) << log.last().toStdString();
    EXPECT_TRUE(escuta.avancou()) << escuta.barras.join(' ').toStdString();
    EXPECT_GE(escuta.barras.size(), 10);
    EXPECT_TRUE(escuta.status.contains("Gravando Registros E14..."));
    EXPECT_EQ(escuta.status.contains("Gravando Registros E21..."), !falha);
    EXPECT_FALSE(escuta.barraNoEvento.isEmpty()) << "the events waited for the file's end";
    EXPECT_TRUE(ui::screen().panelText(6).isEmpty());
    EXPECT_FALSE(ui::screen().panelText(5).startsWith("Gravando")) << ui::screen().panelText(5).toStdString();
    EXPECT_EQ(ui::screen().MousePointer(), ui::vbDefault);
  }
}

// The window's Cancelar half-way through a busy day's file (the items being written): the log
// keeps growing meanwhile, the run stops, no file is left under the official name nor the
// temporary one, nothing is asked, and the same window writes the whole file next.
TEST_P(GeracaoNfpTest, CancelarHalfWayLeavesNoFileAndTheWindowWritesTheNextOne) {
  const QString numeros = QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 20000) ");
  cnnBanco.Execute("insert into nfp_e14 (st_codigo, st_contador_doc, st_num_coo, st_dt_inicio_emissao, st_ecf, st_cancelado, "
                   "st_subtotal, st_vl_liq_cupom, st_doc_cliente) " + numeros +
                       "select i, i, cast(i as varchar(10)), ?, ?, 'N', 1000, 1000, 0 from n",
                   {QDate(2009, 12, 17).startOfDay(), kEcfGeracao});
  for (int item = 1; item <= 2; ++item)
    cnnBanco.Execute("insert into nfp_e15 (it_codigo, it_contador_doc, it_num_coo, it_num_item, it_descricao, it_quantidade, "
                     "it_valor_unit, it_valor_liq, it_totalizador_parc, it_decimais_qtde, it_decimais_vlr_unit, it_ecf, "
                     "it_unidade, it_cod_prod) " + numeros +
                         "select 2 * i + ?, i, i, ?, 'Dipirona Sódica 500mg', 1000, 500, 500, 'FF', 3, 2, ?, 'UN', "
                         "'7891234567895' from n",
                     {item - 2, item, kEcfGeracao});
  frmGeracaoArquivoCAT w;
  w.cmbECF->setEditText(kEcfGeracao);
  w.txtReducao->setText("42");
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QTimer relogio;
  FuncoesDiv::TrabalhoLongo::PermiteNaEspera(&relogio);
  relogio.setInterval(20);
  int noMeio = 0;  // the timer's ticks while the items are written
  bool cancelou = false;
  QObject::connect(&relogio, &QTimer::timeout, [&] {
    if (ui::screen().panelText(5) == QStringLiteral("Gravando Registros E15...")) ++noMeio;
    auto* b = w.findChild<QPushButton*>(QStringLiteral("cmdCancelarTrabalho"));
    if (!cancelou && noMeio >= 3) {
      cancelou = true;
      // Its Cancelar shows once the run has gone a quarter of a second; before it, Esc.
      if (b && !b->isHidden()) QTest::mouseClick(b, Qt::LeftButton);
      else QTest::keyClick(&w, Qt::Key_Escape);
    }
  });
  relogio.start();
  const QStringList log = gera(w, "17/12/2009");
  relogio.stop();
  ASSERT_TRUE(cancelou) << "the windows' thread stood still while the items were written";
  EXPECT_TRUE(log.contains("Gravando Registros E15...")) << log.join('\n').toStdString();
  EXPECT_FALSE(log.contains("Geração do registro EAD")) << log.join('\n').toStdString();
  EXPECT_EQ(log.last(), QStringLiteral("Operação cancelada."));
  EXPECT_EQ(ui::screen().panelText(5), QStringLiteral("Operação cancelada."));
  EXPECT_TRUE(ui::screen().panelText(6).isEmpty());
  EXPECT_TRUE(msgs().shown.isEmpty());
  EXPECT_FALSE(QFile::exists(pasta.path() + "/ABC12345.HC9"));
  EXPECT_EQ(QDir(pasta.path()).entryList({"*.parcial"}, QDir::Files), QStringList());
  EXPECT_TRUE(w.cmdGerar->isEnabled());
  EXPECT_TRUE(w.cmdSair->isEnabled());
  EXPECT_EQ(w.findChild<QPushButton*>(QStringLiteral("cmdCancelarTrabalho")), nullptr);

  const QStringList inteira = gera(w, "17/12/2009");
  EXPECT_TRUE(inteira.contains("Registro EAD Gerado")) << inteira.join('\n').toStdString();
  EXPECT_TRUE(QFile::exists(pasta.path() + "/ABC12345.HC9"));
}

TEST_P(GeracaoNfpTest, ChecksAndARowThatCannotBeBuilt) {
  frmGeracaoArquivoCAT w;
  w.txtReducao->clear();
  msgs().answer(ui::OK);
  msgs().answer(ui::OK);
  msgs().answer(ui::OK);
  QTest::mouseClick(w.cmdGerar, Qt::LeftButton);
  ASSERT_EQ(msgs().shown.size(), 3);
  EXPECT_EQ(msgs().shown[0].text, "Preencha o campo Data do Movimento.");
  EXPECT_EQ(msgs().shown[1].text, "Preencha o campo Número Redução Z.");
  EXPECT_EQ(msgs().shown[2].text, "Escolha uma ECF.");
  EXPECT_EQ(msgs().shown[2].title, "Geração NFP");
  EXPECT_EQ(w.listLog->count(), 0);

  // A COO that is not a number stops the run before the EAD line, naming the row.
  cupom(7, 0, 0);
  cnnBanco.Execute("update nfp_e14 set st_num_coo = 'X1'");
  msgs().shown.clear();
  w.cmbECF->setEditText(kEcfGeracao);
  w.txtReducao->setText("42");
  const QStringList log = gera(w, "17/12/2009");
  ASSERT_FALSE(log.isEmpty());
  EXPECT_TRUE(log.last().startsWith("Registro E14, campo 7 (st_ecf EMU0000001, st_contador_doc 7)")) << log.last().toStdString();
  EXPECT_FALSE(le(pasta.path() + "/ABC12345.HC9").contains("EAD"));

  // A quantity with a fraction (SQLite keeps a real whatever the column's type; PostgreSQL's
  // integer column has rounded it) is not signed: the run stops naming record, field and value.
  cnnBanco.Execute("delete from nfp_e14");
  cupom(8, 1, 0);
  cnnBanco.Execute("update nfp_e15 set it_quantidade = ? where it_contador_doc = 8", {12.5});
  const QStringList log2 = gera(w, "17/12/2009");
  ASSERT_FALSE(log2.isEmpty());
  if (fresh->engine() == db::Engine::SQLite) {
    EXPECT_EQ(log2.last(), "Registro E15, campo 11 (it_ecf EMU0000001, it_contador_doc 8, it_num_item 1): o valor 12,5 "
                           "tem fração; o campo numérico leva só dígitos");
    EXPECT_FALSE(le(pasta.path() + "/ABC12345.HC9").contains("EAD"));
  } else {
    EXPECT_TRUE(log2.contains("Registro EAD Gerado")) << log2.last().toStdString();
    EXPECT_EQ(layoutnfp::ConfereArquivo(le(pasta.path() + "/ABC12345.HC9")), QStringList());
  }
}

TEST_P(GeracaoNfpTest, TheGeneratorWritesItsConstantsUnsigned) {
  cupom(7, 1, 1);
  cupom(7, 0, 0, "OUTRA");  // the generator does not filter by printer
  cnnBanco.Execute("insert into nfp_e12 (rz_num_crz, rz_ecf, rz_num_coo, rz_num_cro, rz_dt_movimento, rz_dt_emissao, "
                   "rz_hr_emissao, rz_venda_bruta_diaria, rz_flag_desc_issqn) values (42, 'X', 1, 1, ?, ?, '23:05:10', 10, 'S')",
                   {QDate(2009, 12, 17).startOfDay(), QDate(2009, 12, 18).startOfDay()});
  frmGeracaoArquivo w;
  w.txtDataGeracao->setText("17/12/2009");
  w.txtReducao->setText("42");
  QTest::mouseClick(w.cmdGerar, Qt::LeftButton);
  ASSERT_FALSE(w.arquivoGerado.isEmpty());
  EXPECT_TRUE(w.arquivoGerado.endsWith("/RFD/BE010500.HC9"));
  const QList<QByteArray> l = le(w.arquivoGerado).split('\n');
  ASSERT_GE(l.size(), 5);
  const QByteArray e00 = l[0].trimmed();
  EXPECT_EQ(e00.mid(0, 3 + 20 + 1 + 2 + 7), "E00BE0105SC56110001199  01ECF-IF ");
  EXPECT_EQ(e00.mid(73, 8), "00000000");  // COO "000000", application "00"
  QByteArray tipos;
  for (const QByteArray& x : l) {
    tipos += x.left(3);
    if (!x.isEmpty()) { EXPECT_EQ(layoutnfp::ConfereLinha(x.chopped(1)), QStringList()); }  // unsigned: lines only
  }
  // Items and payments are matched by the counter alone: coupon 7 of both printers takes them.
  EXPECT_EQ(tipos, "E00E12E14E14E15E15E21E21");
  // Every date field is the movement date, the E12 issue date too.
  const QByteArray e12 = l[1];
  EXPECT_EQ(e12.mid(64, 16), "2009121720091217");
  EXPECT_EQ(e12.size(), 102);  // 101 and the CR

  msgs().answer(ui::OK);
  w.txtDataGeracao->setText("17/13/2009");
  QTest::mouseClick(w.cmdGerar, Qt::LeftButton);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Informe a Data do Movimento no formato dd/mm/aaaa.");
  EXPECT_TRUE(w.arquivoGerado.isEmpty());
}

// What the authority holds of the developer's key: its modulus and public exponent. The
// signature raised to the exponent modulo the modulus (raw RSA) gives the signed block.
QByteArray rsaCruNfp(const QByteArray& assinatura, const crypto::ChavePublicaRsa& chave) {
  BIGNUM *n = nullptr, *e = nullptr;
  BN_hex2bn(&n, chave.modulo.constData());
  BN_hex2bn(&e, chave.expoente.constData());
  BIGNUM* s = BN_bin2bn(reinterpret_cast<const unsigned char*>(assinatura.constData()), int(assinatura.size()), nullptr);
  BIGNUM* m = BN_new();
  BN_CTX* ctx = BN_CTX_new();
  QByteArray bloco(BN_num_bytes(n), '\0');
  if (BN_mod_exp(m, s, e, n, ctx) == 1)
    BN_bn2binpad(m, reinterpret_cast<unsigned char*>(bloco.data()), int(bloco.size()));
  BN_CTX_free(ctx);
  for (BIGNUM* b : {n, e, s, m}) BN_free(b);
  return bloco;
}

// A PEM public key made from the modulus and the exponent alone, for the openssl command line.
QByteArray pemDeModuloNfp(const crypto::ChavePublicaRsa& chave) {
  BIGNUM *n = nullptr, *e = nullptr;
  BN_hex2bn(&n, chave.modulo.constData());
  BN_hex2bn(&e, chave.expoente.constData());
  OSSL_PARAM_BLD* bld = OSSL_PARAM_BLD_new();
  OSSL_PARAM_BLD_push_BN(bld, OSSL_PKEY_PARAM_RSA_N, n);
  OSSL_PARAM_BLD_push_BN(bld, OSSL_PKEY_PARAM_RSA_E, e);
  OSSL_PARAM* params = OSSL_PARAM_BLD_to_param(bld);
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr);
  EVP_PKEY* pkey = nullptr;
  QByteArray pem;
  if (EVP_PKEY_fromdata_init(ctx) == 1 && EVP_PKEY_fromdata(ctx, &pkey, EVP_PKEY_PUBLIC_KEY, params) == 1) {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, pkey);
    char* dados = nullptr;
    const long t = BIO_get_mem_data(bio, &dados);
    pem = QByteArray(dados, int(t));
    BIO_free(bio);
  }
  EVP_PKEY_free(pkey);
  EVP_PKEY_CTX_free(ctx);
  OSSL_PARAM_free(params);
  OSSL_PARAM_BLD_free(bld);
  BN_free(n);
  BN_free(e);
  return pem;
}

bool gravaNfp(const QString& caminho, const QByteArray& bytes) {
  QFile f(caminho);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The developer's key named in the installation's settings signs the file; the authority,
// holding only the modulus and the exponent, recovers the file's MD5 from the EAD line and
// verifies the signature. A key that others may read, or of another size, signs nothing.
TEST_P(GeracaoNfpTest, TheDevelopersKeyOfTheSettingsSignsAsTheAuthorityChecks) {
  cupom(7, 1, 1);
  QTemporaryDir chaves;
  ASSERT_TRUE(chaves.isValid());
  const QString chave = chaves.filePath("desenvolvedor.pem");
  QString erro;
  ASSERT_TRUE(crypto::CriaChavePrivadaRsa(chave, 1024, &erro)) << erro.toStdString();
  ASSERT_TRUE(settings::IniFile::write(Conexao::ArquivoInstalacao(), ArquivoNfp::kSecaoChave,
                                       ArquivoNfp::kChaveDesenvolvedor, chave));
  frmGeracaoArquivoCAT w;
  w.cmbECF->setEditText(kEcfGeracao);
  w.txtReducao->setText("42");
  const QStringList log = gera(w, "17/12/2009");
  EXPECT_TRUE(log.contains("Registro EAD Gerado")) << log.join('\n').toStdString();
  EXPECT_FALSE(log.contains("Gerando Chave Privada"));
  EXPECT_FALSE(log.contains(ArquivoNfp::kAvisoChaveInstalacao));
  EXPECT_FALSE(QFile::exists(pasta.path() + "/mykey.pem"));  // no key beside the file

  const QByteArray bytes = le(pasta.path() + "/ABC12345.HC9");
  const QByteArray ead = le(pasta.path() + "/EAD.txt");
  ASSERT_FALSE(ead.isEmpty());
  EXPECT_EQ(layoutnfp::ConfereArquivo(bytes), QStringList());
  const int fim = bytes.lastIndexOf("EAD");
  const QByteArray corpo = bytes.left(fim);
  const QByteArray assinatura = QByteArray::fromHex(bytes.mid(fim + 3, 256));
  const QByteArray md5 = QCryptographicHash::hash(corpo, QCryptographicHash::Md5);

  crypto::ChavePublicaRsa publica;
  ASSERT_TRUE(crypto::ExportaChavePublicaRsa(chave, &publica, &erro)) << erro.toStdString();
  EXPECT_EQ(publica.bits, 1024);
  EXPECT_EQ(publica.expoente, "010001");
  // PKCS #1 v1.5: 00 01, FF padding, 00, the MD5 DigestInfo and the digest.
  const QByteArray bloco = rsaCruNfp(assinatura, publica);
  ASSERT_EQ(bloco.size(), 128);
  EXPECT_TRUE(bloco.startsWith(QByteArray::fromHex("0001ffffffff"))) << bloco.toHex().constData();
  EXPECT_EQ(bloco.right(34), QByteArray::fromHex("3020300c06082a864886f70d020505000410") + md5);

  const QString openssl = QStandardPaths::findExecutable("openssl");
  if (openssl.isEmpty()) {
    if (qEnvironmentVariable("CI") == "true") ADD_FAILURE() << "openssl not found";
    else std::cout << "[ SKIPPED  ] openssl command line not found: signature not checked with it\n";
  } else {
    const QString fisco = chaves.filePath("fisco.pem"), ass = chaves.filePath("ass.bin"), arq = chaves.filePath("corpo");
    ASSERT_TRUE(gravaNfp(fisco, pemDeModuloNfp(publica)));
    ASSERT_TRUE(gravaNfp(ass, assinatura));
    ASSERT_TRUE(gravaNfp(arq, corpo));
    QProcess p;
    p.start(openssl, {"pkeyutl", "-verifyrecover", "-pubin", "-inkey", fisco, "-pkeyopt", "rsa_padding_mode:none", "-in", ass});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    EXPECT_EQ(p.readAllStandardOutput().right(16), md5);
    p.start(openssl, {"dgst", "-md5", "-verify", fisco, "-signature", ass, arq});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    EXPECT_TRUE(p.readAllStandardOutput().contains("Verified OK"));
  }

  // A key others may read, and a key of 2048 bits: no EAD line, the reason in the log.
  ASSERT_TRUE(QFile::setPermissions(chave, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
  const QString grande = chaves.filePath("grande.pem");
  ASSERT_TRUE(crypto::CriaChavePrivadaRsa(grande, 2048, &erro)) << erro.toStdString();
  QList<std::pair<QString, const char*>> recusadas{{chave, "pode ser lida por outros usuários"},
                                                    {grande, "não é uma chave RSA de 1024 bits"}};
  // A key kept under a pass phrase is refused with its reason, never asked for on a terminal.
  if (!openssl.isEmpty()) {
    const QString protegida = chaves.filePath("protegida.pem");
    QProcess p;
    p.start(openssl, {"genrsa", "-aes128", "-passout", "pass:segredo", "-out", protegida, "1024"});
    ASSERT_TRUE(p.waitForFinished(20000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    ASSERT_TRUE(QFile::setPermissions(protegida, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    recusadas.append({protegida, "está protegida por senha"});
  }
  for (const auto& [caminho, motivo] : recusadas) {
    settings::IniFile::write(Conexao::ArquivoInstalacao(), ArquivoNfp::kSecaoChave, ArquivoNfp::kChaveDesenvolvedor,
                             caminho);
    const QStringList recusa = gera(w, "17/12/2009");
    EXPECT_TRUE(recusa.join('\n').contains(QString::fromUtf8(motivo))) << recusa.join('\n').toStdString();
    EXPECT_EQ(recusa.last(), "Arquivo Gerado com ERRO");
    // The earlier signed file and its EAD.txt stay as they were, no temporary file left behind.
    EXPECT_EQ(le(pasta.path() + "/ABC12345.HC9"), bytes);
    EXPECT_EQ(le(pasta.path() + "/EAD.txt"), ead);
    EXPECT_EQ(QDir(pasta.path()).entryList({"*.parcial"}, QDir::Files), QStringList());
  }
}

TEST(frmDocumentoNotaPaulista, HandsBackTheDocumentOrNothing) {
  frmDocumentoNotaPaulista w;
  w.tipo = "CPF";
  w.documento = "123.456.789-09";
  w.nome_cliente = "José";
  w.show();
  EXPECT_TRUE(w.optDocto[0]->isChecked());
  EXPECT_EQ(w.tdbNumDocto->texto(), "123.456.789-09");
  QTest::mouseClick(w.cmdOK, Qt::LeftButton);
  EXPECT_EQ(w.documento, "123.456.789-09");
  EXPECT_EQ(w.nome_cliente, "José");

  frmDocumentoNotaPaulista w2;
  w2.tipo = "CPF";
  w2.documento = "123.456.789-09";
  w2.nome_cliente = "José";
  w2.show();
  w2.txtNome->clear();
  QTest::keyClicks(w2.txtNome, QString(35, QLatin1Char('a')));
  EXPECT_EQ(w2.txtNome->text().size(), 30);
  QTest::mouseClick(w2.optDocto[1], Qt::LeftButton);
  EXPECT_EQ(w2.tipo, "CPF");
  w2.close();  // not OK: nothing handed back
  EXPECT_EQ(w2.documento, "");
  EXPECT_EQ(w2.nome_cliente, "");
}

VESK_DB_SUITE(GeracaoNfpTest);

}  // namespace
}  // namespace nfptest
