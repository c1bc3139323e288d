// The FTP client against the test server: the commands, the local file only after a whole
// transfer, and error texts that never carry the password.

#include "platform/net/TransferenciaFtp.h"
#include "platform/settings/Settings.h"
#include "tests/support/main/Backends.h"
#include "tests/support/main/ServidorFtp.h"
#include "tests/support/kit/ServidorHttpBruto.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

namespace {

class FtpCliente : public ::testing::Test {
 protected:
  void SetUp() override {
    VESK_REQUIRE_FTP();
    area = std::make_unique<testkit::AreaFtp>();
    ftp.setURL(area->endereco());
    ftp.setUserName(area->servidor().usuario);
    ftp.setPassword(area->servidor().senha);
  }
  // Runs one command and waits for its end while the event loop turns; answers its error.
  QString roda(const QString& comando) {
    QEventLoop loop;
    QObject::connect(&ftp, &net::TransferenciaFtp::terminou, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    ftp.Execute(comando);
    if (ftp.StillExecuting()) loop.exec();
    EXPECT_FALSE(ftp.StillExecuting()) << comando.toStdString();
    return ftp.ErroAtual();
  }
  QString local(const QString& nome) const { return pasta.filePath(nome); }
  QByteArray le(const QString& caminho) const {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  std::unique_ptr<testkit::AreaFtp> area;
  net::TransferenciaFtp ftp;
  QTemporaryDir pasta;
};

// The session kept between commands is dropped by the server (or a router on the way) with no
// word; the next command finds out only when it speaks, and runs again on a new connection.
TEST_F(FtpCliente, ASessionDroppedBetweenCommandsIsOpenedAgainForTheNext) {
  area->publica("produtos.version", "20240131\r\n");
  area->publica("produtos.version.derruba", "");
  area->publica("produtos.csv", "P1;Ação\r\n");
  area->publica("regras.version", "20240201\r\n");
  area->publica("regras.version.derruba", "");
  EXPECT_EQ(roda("cd atualiza"), "");
  EXPECT_EQ(roda("get produtos.version " + local("produtos.version")), "");
  EXPECT_EQ(roda("get produtos.csv " + local("produtos.csv")), "");
  EXPECT_EQ(le(local("produtos.csv")), "P1;Ação\r\n");
  // In the folder it had changed into, and again after a second drop.
  EXPECT_EQ(roda("get regras.version " + local("regras.version")), "");
  EXPECT_EQ(roda("put " + local("produtos.csv") + " enviado.csv"), "");
  EXPECT_EQ(le(QDir(area->servidor().pasta).filePath(QUrl(area->endereco()).path().mid(1) + "/atualiza/enviado.csv")),
            "P1;Ação\r\n");
}

TEST_F(FtpCliente, ChangesFolderFetchesFilesAndQuits) {
  QByteArray grande;
  for (int i = 0; i < 40000; ++i) grande += "linha " + QByteArray::number(i) + ";\xe7\xe3o\r\n";
  area->publica("produtos.version", "20240131\r\n");
  area->publica("produtos.csv", grande);
  EXPECT_EQ(roda("cd atualiza"), "");
  EXPECT_EQ(roda("get produtos.version " + local("produtos.version")), "");
  EXPECT_EQ(roda("get produtos.csv " + local("com espaço.csv")), "");
  EXPECT_EQ(le(local("produtos.version")), "20240131\r\n");
  EXPECT_EQ(le(local("com espaço.csv")), grande);
  EXPECT_EQ(roda("quit"), "");
  // After quit the next command opens a new connection, at the address's own folder again.
  EXPECT_NE(roda("get produtos.version " + local("outra")), "");
  EXPECT_EQ(roda("cd atualiza"), "");
  EXPECT_EQ(roda("get produtos.version " + local("outra")), "");
}

TEST_F(FtpCliente, PutSendsTheLocalFileUnderTheRemoteName) {
  QByteArray dados;
  for (int i = 0; i < 20000; ++i) dados += "linha " + QByteArray::number(i) + "\r\n";
  {
    QFile f(local("com espaço.zip"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
  }
  EXPECT_EQ(roda("put " + local("com espaço.zip") + " REMOTO-1.zip"), "");
  const QString pastaArea = QDir(area->servidor().pasta).filePath(QUrl(area->endereco()).path().mid(1));
  EXPECT_EQ(le(QDir(pastaArea).filePath("REMOTO-1.zip")), dados);
  EXPECT_EQ(roda("cd atualiza"), "");
  EXPECT_EQ(roda("put " + local("com espaço.zip") + " dentro.zip"), "");
  EXPECT_EQ(le(QDir(pastaArea).filePath("atualiza/dentro.zip")), dados);
  EXPECT_NE(roda("put " + local("nao existe.zip") + " x.zip"), "");
  EXPECT_NE(roda("put sem-nome-remoto"), "");
}

TEST_F(FtpCliente, AFailedCommandLeavesNoLocalFileAndSaysWhy) {
  EXPECT_NE(roda("cd inexistente"), "");
  ASSERT_EQ(roda("cd atualiza"), "");
  const QString erro = roda("get falta.csv " + local("falta.csv"));
  EXPECT_TRUE(erro.startsWith("Arquivo não encontrado no servidor FTP.") ||
              erro.startsWith("O servidor FTP recusou o acesso"))
      << erro.toStdString();
  EXPECT_FALSE(QFile::exists(local("falta.csv")));
  // A file of that name from before is kept as it was.
  QFile antigo(local("velho.csv"));
  ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
  antigo.write("antes");
  antigo.close();
  EXPECT_NE(roda("get falta.csv " + local("velho.csv")), "");
  EXPECT_EQ(le(local("velho.csv")), "antes");
  EXPECT_TRUE(roda("apaga tudo").startsWith("Comando FTP desconhecido"));
  EXPECT_EQ(roda("get x"), "Comando FTP incompleto: get x");
}

TEST_F(FtpCliente, ARefusedLoginOrAClosedPortIsReportedWithoutThePassword) {
  const QString senhaErrada = "senha-secreta-123";
  ftp.setPassword(senhaErrada);
  ftp.setURL("ftp://" + area->servidor().usuario + ":" + senhaErrada + "@" + area->endereco().mid(6));
  const QString recusa = roda("cd atualiza");
  EXPECT_TRUE(recusa.startsWith("O servidor FTP recusou o usuário ou a senha. (resposta do servidor: 530"))
      << recusa.toStdString();
  EXPECT_FALSE(recusa.contains(senhaErrada));

  QTcpServer livre;  // a port that nobody listens on any more
  ASSERT_TRUE(livre.listen(QHostAddress::LocalHost));
  const quint16 porta = livre.serverPort();
  livre.close();
  ftp.setURL(QStringLiteral("127.0.0.1:%1").arg(porta));
  const QString fechado = roda("cd atualiza");
  EXPECT_TRUE(fechado.startsWith("Não foi possível conectar-se ao servidor FTP.")) << fechado.toStdString();
  ftp.setURL("ftp://");
  EXPECT_EQ(roda("cd atualiza"), "Endereço do servidor FTP inválido.");
}

TEST_F(FtpCliente, AServerThatNeverAnswersEndsWithinTheConfiguredTime) {
  // A listening socket that accepts and says nothing: the greeting never comes.
  QTcpServer mudo;
  ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost));
  settings::SaveSetting("Vesk", "FTP", "TempoResposta", "1000");
  ftp.setURL(QStringLiteral("ftp://127.0.0.1:%1").arg(mudo.serverPort()));
  const QString erro = roda("cd atualiza");
  settings::DeleteSetting("Vesk", "FTP", "TempoResposta");
  EXPECT_TRUE(erro.startsWith("O servidor FTP não respondeu a tempo.")) << erro.toStdString();
}

TEST_F(FtpCliente, TheEndOfAnEarlierCommandIsNotTakenForTheNextOnesEnd) {
  QTcpServer mudo;
  ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost));
  settings::SaveSetting("Vesk", "FTP", "TempoResposta", "1000");
  ftp.setURL(QStringLiteral("ftp://127.0.0.1:%1").arg(mudo.serverPort()));
  ftp.Execute("get x");  // ends at once; nobody waits for it, so its end is still queued
  ftp.Cancel();
  ASSERT_FALSE(ftp.StillExecuting());
  const QString erro = roda("cd atualiza");  // waits about a second for a greeting that never comes
  settings::DeleteSetting("Vesk", "FTP", "TempoResposta");
  EXPECT_TRUE(erro.startsWith("O servidor FTP não respondeu a tempo.")) << erro.toStdString();
}

TEST_F(FtpCliente, CancelStopsTheRunningCommand) {
  QTcpServer mudo;
  ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost));
  ftp.setURL(QStringLiteral("ftp://127.0.0.1:%1").arg(mudo.serverPort()));
  ftp.Execute("cd atualiza");
  EXPECT_TRUE(ftp.StillExecuting());
  ftp.Cancel();
  EXPECT_FALSE(ftp.StillExecuting());
  EXPECT_EQ(ftp.ErroAtual().left(22), "Comando FTP cancelado.");
}

// A server's replies as they come, from a scripted server of its own process: its words read
// right in Latin-1 or UTF-8, a 421 told as its refusal (libcurl takes it for a time-out), a
// connection closed without a reply told in our words, never libcurl's English.
TEST(FtpRespostas, EachReplyOfTheServerIsToldInItsOwnWords) {
  testkit::ServidorFtpBruto servidor;
  ASSERT_TRUE(servidor.iniciado());
  struct Caso {
    const char* nome;
    QList<QPair<QByteArray, QByteArray>> roteiro;
    const char* erro;
  };
  const std::vector<Caso> casos = {
      {"530 em Latin-1", {{"PASS", "530 Usu\xe1rio ou senha inv\xe1lidos"}},
       "O servidor FTP recusou o usuário ou a senha. (resposta do servidor: 530 Usuário ou senha inválidos)"},
      {"530 em UTF-8", {{"PASS", "530 Usu\xc3\xa1rio ou senha inv\xc3\xa1lidos"}},
       "O servidor FTP recusou o usuário ou a senha. (resposta do servidor: 530 Usuário ou senha inválidos)"},
      {"550 da pasta em Latin-1", {{"CWD", "550 Pasta n\xe3o encontrada"}},
       "O servidor FTP recusou o acesso à pasta ou ao arquivo. (resposta do servidor: 550 Pasta não encontrada)"},
      {"421 na saudação", {{"SAUDACAO", "421 Servico indisponivel"}},
       "O servidor FTP recusou o atendimento e encerrou a conexão. (resposta do servidor: 421 Servico indisponivel)"},
      {"421 depois do usuário", {{"USER", "421 Usu\xe1rios demais conectados"}},
       "O servidor FTP recusou o atendimento e encerrou a conexão. (resposta do servidor: 421 Usuários demais "
       "conectados)"},
      {"530 em Windows-1252", {{"PASS", "530 Acesso negado \x96 \x93senha expirada\x94"}},
       "O servidor FTP recusou o usuário ou a senha. (resposta do servidor: 530 Acesso negado – “senha expirada”)"},
      {"530 de várias linhas", {{"PASS", "530-Usu\xe1rio bloqueado:\\r\\n530-senha expirada h\xe1 3 dias\\r\\n530 Login incorrect."}},
       "O servidor FTP recusou o usuário ou a senha. (resposta do servidor: 530-Usuário bloqueado:\n530-senha expirada "
       "há 3 dias\n530 Login incorrect.)"},
      {"conexão fechada depois da senha", {{"PASS", "FECHA"}}, "O servidor FTP encerrou a conexão sem responder."},
      {"conexão fechada na saudação", {{"SAUDACAO", "FECHA"}}, "O servidor FTP encerrou a conexão sem responder."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    servidor.roteiro(c.roteiro);
    net::TransferenciaFtp ftp;
    ftp.setURL(servidor.endereco());
    ftp.setUserName("loja");
    ftp.setPassword("segredo-da-loja");
    QEventLoop loop;
    QObject::connect(&ftp, &net::TransferenciaFtp::terminou, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    ftp.Execute("cd atualiza");
    if (ftp.StillExecuting()) loop.exec();
    EXPECT_EQ(ftp.ErroAtual(), QString::fromUtf8(c.erro));
  }
  EXPECT_FALSE(servidor.comandos().isEmpty());

  // A server that ends the session half-way through a file, having given its size or not: its
  // reason told, no file left. The part sent is more than the connection's buffers hold, so the
  // 421 comes once the client has read the transfer's start, as it does after a session's time.
  for (const QByteArray tamanho : {"213 64000000", "502 Comando nao implementado"}) {
    SCOPED_TRACE(tamanho.toStdString());
    servidor.roteiro({{"EPSV", "DADOS"}, {"SIZE", tamanho},
                      {"RETR", "ENVIA 32000000 421 Tempo m\xe1ximo da sess\xe3o esgotado \x96 conecte-se de novo"}});
    QTemporaryDir local;
    net::TransferenciaFtp ftp;
    ftp.setURL(servidor.endereco());
    ftp.setUserName("loja");
    ftp.setPassword("segredo-da-loja");
    QEventLoop loop;
    QObject::connect(&ftp, &net::TransferenciaFtp::terminou, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    ftp.Execute("get produtos.zip " + local.filePath("produtos.zip"));
    if (ftp.StillExecuting()) loop.exec();
    EXPECT_EQ(ftp.ErroAtual(), "A transferência do arquivo foi interrompida antes do fim. (resposta do servidor: 421 Tempo "
                               "máximo da sessão esgotado – conecte-se de novo)");
    EXPECT_FALSE(QFile::exists(local.filePath("produtos.zip")));
  }

  // A kept session the server closes with a 421 when the next command comes (an idle session's
  // end): the command runs again on a session of its own.
  servidor.roteiro({{"1:CWD", "250 OK"}, {"1:CWD", "421 Tempo de inatividade esgotado"}});
  net::TransferenciaFtp ftp;
  ftp.setURL(servidor.endereco());
  ftp.setUserName("loja");
  ftp.setPassword("segredo-da-loja");
  const auto roda = [&](const QString& comando) {
    QEventLoop loop;
    QObject::connect(&ftp, &net::TransferenciaFtp::terminou, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    ftp.Execute(comando);
    if (ftp.StillExecuting()) loop.exec();
    return ftp.ErroAtual();
  };
  const int antes = int(servidor.comandos().filter(QRegularExpression("^USER ")).size());
  EXPECT_EQ(roda("cd atualiza"), "");
  EXPECT_EQ(roda("cd outra"), "");
  EXPECT_EQ(servidor.comandos().filter(QRegularExpression("^USER ")).size(), antes + 2);
}

// Debian's vsftpd, plainly and demanding TLS with its own self-signed certificate: each way of
// securing the connection against each server, a whole file through the data connection.
TEST(FtpVsftpd, EachSecuritySettingAgainstAPlainAndASelfSignedTlsServer) {
  VESK_REQUIRE_FTP_DE(testkit::kVsftpd);
  VESK_REQUIRE_FTP_DE(testkit::kVsftpdTls);
  const testkit::ServidorFtp tls = testkit::servidorFtp(testkit::kVsftpdTls);
  ASSERT_FALSE(tls.impressao.isEmpty());
  QByteArray dados;
  for (int i = 0; i < 20000; ++i) dados += "linha " + QByteArray::number(i) + ";S\xe3o Paulo\r\n";
  QString outra = tls.impressao;
  outra.replace(0, 2, tls.impressao.startsWith("00") ? "11" : "00");
  using Tls = net::SegurancaFtp::Tls;
  struct Caso {
    const char* nome;
    const char* servidor;
    net::SegurancaFtp seguranca;
    const char* erro;  // "": the file comes whole
    bool certificado;  // the failure is the certificate's
  };
  const QString semArquivo = QDir::temp().filePath("nao-existe-vesk.crt");
  const std::vector<Caso> casos = {
      {"claro, quando oferecido", testkit::kVsftpd, {}, "", false},
      {"claro, sem TLS", testkit::kVsftpd, {Tls::Nenhum, {}, {}}, "", false},
      {"claro, TLS exigido", testkit::kVsftpd, {Tls::Exigido, {}, {}},
       "O servidor FTP não oferece conexão segura (TLS), que a configuração exige.", false},
      {"autoassinado, quando oferecido", testkit::kVsftpdTls, {},
       "O certificado do servidor FTP não é reconhecido como confiável.", true},
      {"autoassinado, exigido", testkit::kVsftpdTls, {Tls::Exigido, {}, {}},
       "O certificado do servidor FTP não é reconhecido como confiável.", true},
      // The server asks for TLS in its reply: no wrong password, and its words beside ours.
      {"autoassinado, sem TLS", testkit::kVsftpdTls, {Tls::Nenhum, {}, {}},
       "O servidor FTP exige conexão segura (TLS), que a configuração não pede. (resposta do servidor: 530 ", false},
      {"certificado dado", testkit::kVsftpdTls, {Tls::QuandoOferecido, tls.certificado, {}}, "", false},
      {"certificado ilegível", testkit::kVsftpdTls, {Tls::QuandoOferecido, semArquivo, {}},
       "O arquivo do certificado confiável do servidor FTP não pôde ser lido.", true},
      {"impressão digital", testkit::kVsftpdTls, {Tls::QuandoOferecido, {}, tls.impressao}, "", false},
      {"impressão digital sem dois-pontos", testkit::kVsftpdTls,
       {Tls::Exigido, {}, tls.impressao.toLower().remove(':')}, "", false},
      {"outra impressão digital", testkit::kVsftpdTls, {Tls::QuandoOferecido, {}, outra},
       "O certificado do servidor FTP não é o configurado como confiável (impressão digital SHA-256 do servidor: ", true},
  };
  QTemporaryDir pasta;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    testkit::AreaFtp area(c.servidor);
    area.publica("produtos.csv", dados);
    net::TransferenciaFtp ftp;
    ftp.setURL(area.endereco());
    ftp.setUserName(area.servidor().usuario);
    ftp.setPassword(area.servidor().senha);
    ftp.setSeguranca(c.seguranca);
    auto roda = [&](const QString& comando) {
      QEventLoop loop;
      QObject::connect(&ftp, &net::TransferenciaFtp::terminou, &loop, &QEventLoop::quit);
      QTimer::singleShot(20000, &loop, &QEventLoop::quit);
      ftp.Execute(comando);
      if (ftp.StillExecuting()) loop.exec();
      return ftp.ErroAtual();
    };
    const QString destino = pasta.filePath(QString::fromUtf8(c.nome) + ".csv");
    QString erro = roda("cd atualiza");
    if (erro.isEmpty()) erro = roda("get produtos.csv " + destino);
    EXPECT_EQ(ftp.FalhaCertificado(), c.certificado) << erro.toStdString();
    if (*c.erro) {
      EXPECT_TRUE(erro.startsWith(QString::fromUtf8(c.erro))) << erro.toStdString();
      EXPECT_FALSE(QFile::exists(destino));
    } else {
      EXPECT_EQ(erro, "");
      QFile f(destino);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      EXPECT_EQ(f.readAll(), dados);
    }
    if (c.certificado && !QString(c.nome).contains("ilegível")) {
      EXPECT_TRUE(erro.contains(tls.impressao)) << "names the server's fingerprint: " << erro.toStdString();
    }
    EXPECT_EQ(roda("quit"), "");
  }
}

TEST(FtpVsftpd, FingerprintsReadInAnyCommonForm) {
  const QString f = "46:DE:1C:73:F9:42:14:C3:7C:E6:A7:CA:E3:28:3A:C7:A0:F4:22:87:16:35:A5:60:AE:F8:20:F1:7C:87:56:83";
  EXPECT_EQ(net::NormalizaImpressaoDigital(f), f);
  EXPECT_EQ(net::NormalizaImpressaoDigital(" " + QString(f).remove(':').toLower() + " "), f);
  EXPECT_EQ(net::NormalizaImpressaoDigital(QString(f).replace(':', ' ')), f);
  EXPECT_EQ(net::NormalizaImpressaoDigital(f.left(f.size() - 3)), "");  // SHA-1 length or cut short
  EXPECT_EQ(net::NormalizaImpressaoDigital(QString(f).replace("46", "G6")), "");
}

}  // namespace
