// The FTP client against the test server: the commands, the local file only after a whole
// transfer, and error texts that never carry the password.

#include "platform/net/TransferenciaFtp.h"
#include "platform/settings/Settings.h"
#include "tests/support/main/Backends.h"
#include "tests/support/main/ServidorFtp.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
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
  EXPECT_TRUE(recusa.startsWith("O servidor FTP recusou o usuário ou a senha.")) << recusa.toStdString();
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

}  // namespace
