// The market-data file: byte-exact Inestra and Close-Up lines of known orders (Windows-1252
// accents, CRLF, a five-digit quantity that lengthens its line), the period by sale time, the
// manufacturer by code, an empty period and the file names without unsafe characters.

#include "sales/transfers/ExportacaoMercado.h"
#include "sales/transfers/frmGeraTxt.h"

#include "sales/posting/tests/PostingFixture.h"

#include "platform/settings/Settings.h"
#include "platform/ui/App.h"
#include "platform/ui/Clock.h"
#include "platform/widgets/CaixaData.h"
#include "platform/zip/Zip.h"
#include "tests/support/main/ScriptedMessages.h"
#include "tests/support/main/ServidorFtp.h"
#include "tests/support/rede/IdasEscala.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>

namespace {

namespace Em = ExportacaoMercado;

class ExportaMercado : public postingtest::PostingFixture {
 protected:
  void SetUp() override {
    PostingFixture::SetUp();
    if (IsSkipped() || HasFailure()) return;
    cnnBanco.Execute("insert into estabelecimentos (emp_codigo, est_codigo, est_fantasia, est_cgc) values"
                     " (1, 1, 'CENTRO', '12.345.678/0001-90')");
    cnnBanco.Execute("insert into medicos (med_codigo, med_nome, med_crm) values (1, 'JOSÉ CONCEIÇÃO', '4567')");
    cnnBanco.Execute("insert into fabricantes (emp_codigo, fab_codigo, fab_descricao) values (1, 3, 'LABORATÓRIO ÁGIL')");
    produto("789123", 10);
    cnnBanco.Execute("update produtos_detalhe set fab_codigo = 3");
    struct {
      int numero;
      const char* hora;
      const char* crm;
      int qtde;
    } pedidos[] = {{10, "2026-03-01 08:30:00", "4567", 2}, {11, "2026-03-31 23:59:59", "", 12345}, {12, "2026-04-01 00:00:00", "", 1}};
    for (const auto& p : pedidos) {
      cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, ped_emissao, ped_data, ped_hora_venda,"
                       " med_crm) values (1, 1, ?, 'A', ?, ?, ?, ?)",
                       {p.numero, QDate(2026, 3, 1).startOfDay(), QDate(2026, 3, 1).startOfDay(),
                        QDateTime::fromString(QString::fromLatin1(p.hora), "yyyy-MM-dd HH:mm:ss"),
                        *p.crm ? QVariant(QString::fromLatin1(p.crm)) : QVariant()});
      cnnBanco.Execute("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo,"
                       " item_qtde, item_descr) values (1, 1, ?, 'A', 1, '789123', ?, 'DIPIRONA SÓDICA 500MG')",
                       {p.numero, p.qtde});
    }
  }
};

TEST_P(ExportaMercado, LinhasInestraECloseUpByteABytePeloPeriodo) {
  QTemporaryDir pasta;
  const QList<Em::Linha> inestra = Em::LeLinhas(cnnBanco, Em::Layout::Inestra, QDate(2026, 3, 1), QDate(2026, 3, 31));
  ASSERT_EQ(inestra.size(), 2);  // the sale at midnight of the next day stays out
  const QString arquivo = pasta.filePath("i.txt");
  EXPECT_EQ(Em::GravaArquivo(arquivo, Em::Layout::Inestra, inestra), 2);
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray esperado =
      "0112345678000190" "01/03/2026" "000000000000000000" "01/03/2026" "4567      " "1" "SP" "789123       " "0002" "00" +
      QByteArray(44, ' ') + "000001\r\n" +
      "0112345678000190" "01/03/2026" "000000000000000000" "01/03/2026" "          " "1" "SP" "789123       " "12345" "00" +
      QByteArray(44, ' ') + "000002\r\n";
  EXPECT_EQ(f.readAll(), esperado);
  EXPECT_EQ(Em::LinhaInestra(inestra[0], 1).size(), 136);

  const QList<Em::Linha> closeup = Em::LeLinhas(cnnBanco, Em::Layout::CloseUp, QDate(2026, 3, 1), QDate(2026, 3, 31));
  ASSERT_EQ(closeup.size(), 2);
  const QByteArray a = Em::LinhaCloseUp(closeup[0]);
  EXPECT_EQ(a.size(), 159);
  EXPECT_EQ(a, QByteArray("000100000") + "789123       " + "SP" + "0004567" + "M" + "JOS\xC9 CONCEI\xC7\xC3O" +
                   QByteArray(16, ' ') + "0000000010" + "010326" + "000002" + "DIPIRONA S\xD3" "DICA 500MG" +
                   QByteArray(19, ' ') + "LABORAT\xD3RIO \xC1GIL" + QByteArray(14, ' ') + "M0000");
  const QByteArray b = Em::LinhaCloseUp(closeup[1]);
  EXPECT_EQ(b.mid(24, 38), QByteArray("0000000M") + QByteArray(30, ' '));  // no physician
  EXPECT_EQ(b.mid(78, 6), "012345");
}

TEST_P(ExportaMercado, PeriodoVazioGravaArquivoVazio) {
  QTemporaryDir pasta;
  const auto linhas = Em::LeLinhas(cnnBanco, Em::Layout::CloseUp, QDate(2025, 1, 1), QDate(2025, 1, 31));
  EXPECT_TRUE(linhas.isEmpty());
  const QString arquivo = pasta.filePath("v.txt");
  EXPECT_EQ(Em::GravaArquivo(arquivo, Em::Layout::CloseUp, linhas), 0);
  EXPECT_EQ(QFile(arquivo).size(), 0);
  EXPECT_THROW(Em::GravaArquivo(pasta.filePath("nao/existe/x.txt"), Em::Layout::CloseUp, linhas), vb::Error);
}

TEST_P(ExportaMercado, NomesSemCaracteresProibidos) {
  EXPECT_EQ(Em::NomeArquivo(Em::Layout::Inestra, QDate(2026, 3, 5), "Farmácia S/A: \"Centro\"", ".zip"),
            "INESTRA-20260305-FarmáciaSACentro.zip");
  EXPECT_EQ(Em::NomeArquivo(Em::Layout::CloseUp, QDate(2026, 3, 5), "", ".txt"), "CLOSEUP-20260305-.txt");
}

// The export window against the loopback FTP server.
class ExportaMercadoFtp : public ExportaMercado {
 protected:
  void SetUp() override {
    ExportaMercado::SetUp();
    if (IsSkipped() || HasFailure()) return;
    VESK_REQUIRE_FTP();
    area = std::make_unique<testkit::AreaFtp>();
    cnnBanco.Execute("delete from empresa");
    cnnBanco.Execute("insert into empresa (emp_codigo, emp_razao, emp_fantasia) values (1, 'X', 'Farma S/A')");
    configura(area->endereco(), area->servidor().senha);
  }
  void configura(const QString& url, const QString& senha) {
    settings::SaveSetting("Vesk", "MercadoFtp", "Endereco", url);
    settings::SaveSetting("Vesk", "MercadoFtp", "Usuario", area->servidor().usuario);
    settings::SaveSetting("Vesk", "MercadoFtp", "Senha", settings::Protect(senha));
  }
  // Generates March 2026 into the file and answers the closing message.
  QString gera(frmGeraTxt& w, const QString& arquivo, QDate ini = QDate(2026, 3, 1), QDate fin = QDate(2026, 3, 31)) {
    testkit::messages().reset();
    testkit::messages().answer(1);
    w.tdbPed_Data_Ini->setData(ini);
    w.tdbPed_Data_Fin->setData(fin);
    w.tdbCaminho->setText(arquivo);
    w.cmdGerar_Click();
    return testkit::messages().shown.isEmpty() ? QString() : testkit::messages().shown.last().text;
  }
  QString pastaArea() const {
    return QDir(area->servidor().pasta).filePath(QUrl(area->endereco()).path().mid(1));
  }
  std::unique_ptr<testkit::AreaFtp> area;
  QTemporaryDir pasta;
};

TEST_P(ExportaMercadoFtp, GeraCompactaEEnviaComONomeRemoto) {
  frmGeraTxt w;
  w.optCloseUp->click();
  const QString data = ui::clock().today().toString("yyyyMMdd");
  EXPECT_TRUE(w.tdbCaminho->text().endsWith("/CLOSEUP-" + data + "-FarmaSA.txt")) << w.tdbCaminho->text().toStdString();
  EXPECT_EQ(gera(w, pasta.filePath("escolhido.txt")), "Geração de arquivo concluída com sucesso.");
  const QString remoto = QDir(pastaArea()).filePath("CLOSEUP-" + data + "-FarmaSA.zip");
  ASSERT_TRUE(QFile::exists(remoto));
  EXPECT_EQ(zip::Conteudo(remoto), QStringList({"escolhido.txt"}));  // the file just written
  EXPECT_EQ(QFile(pasta.filePath("escolhido.txt")).size(), 2 * (159 + 2));

  EXPECT_EQ(gera(w, pasta.filePath("vazio.txt"), QDate(2025, 1, 1), QDate(2025, 1, 2)),
            "Geração de arquivo concluída com sucesso.");
  EXPECT_EQ(QFile(pasta.filePath("vazio.txt")).size(), 0);
}

TEST_P(ExportaMercadoFtp, SenhaErradaEServidorParadoSaoDitosSemASenha) {
  frmGeraTxt w;
  configura(area->endereco(), "senha-errada-123");
  QString m = gera(w, pasta.filePath("a.txt"));
  EXPECT_TRUE(m.startsWith("Ocorreram erros na geração do arquivo.\n")) << m.toStdString();
  EXPECT_GT(m.size(), QString("Ocorreram erros na geração do arquivo.\n").size());
  EXPECT_FALSE(m.contains("senha-errada-123"));
  QTcpServer fechado;
  ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
  const quint16 porta = fechado.serverPort();
  fechado.close();
  configura(QString("ftp://127.0.0.1:%1/").arg(porta), area->servidor().senha);
  m = gera(w, pasta.filePath("b.txt"));
  EXPECT_TRUE(m.startsWith("Ocorreram erros na geração do arquivo.\n")) << m.toStdString();
  EXPECT_FALSE(m.contains(area->servidor().senha));
}

TEST_P(ExportaMercadoFtp, SemEnderecoConfiguradoUsaConnectDat) {
  settings::DeleteSetting("Vesk", "MercadoFtp");
  frmGeraTxt w;
  QString m = gera(w, pasta.filePath("d.txt"));
  EXPECT_TRUE(m.startsWith("Ocorreram erros na geração do arquivo.\n")) << m.toStdString();  // neither: told
  {
    QFile f(ui::App::Path() + "/CONNECT.DAT");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((area->endereco() + "\r\n" + area->servidor().usuario + "\r\n" + area->servidor().senha + "\r\n").toUtf8());
  }
  EXPECT_EQ(gera(w, pasta.filePath("d.txt")), "Geração de arquivo concluída com sucesso.");
  EXPECT_TRUE(QFile::exists(QDir(pastaArea()).filePath("INESTRA-" + ui::clock().today().toString("yyyyMMdd") + "-FarmaSA.zip")));
  QFile::remove(ui::App::Path() + "/CONNECT.DAT");
}

TEST_P(ExportaMercadoFtp, PeriodoInvertidoRecusadoSemArquivo) {
  frmGeraTxt w;
  EXPECT_EQ(gera(w, pasta.filePath("c.txt"), QDate(2026, 3, 2), QDate(2026, 3, 1)),
            "A Data Inicial não pode ser maior do que a Data Final.");
  EXPECT_FALSE(QFile::exists(pasta.filePath("c.txt")));
}

// The Close-Up file of a period takes as many round trips to PostgreSQL whatever its products,
// each line with its product's manufacturer (every other product of a manufacturer of its own,
// the others of none): counted by the delaying proxy with 20 and with 200 products sold in
// May (tests/support/rede/IdasEscala.h); on SQLite the same files, uncounted.
TEST_P(ExportaMercadoFtp, TheCloseUpFileTakesTheSameRoundTripsWhateverItsProducts) {
  frmGeraTxt w;
  w.optCloseUp->click();
  int feitos = 0;
  testkit::ConfereEscalaNosMotores(
      "arquivo Close-Up", cnnBanco,
      [&](int n) {
        cnnBanco.BeginTrans();
        for (; feitos < n; ++feitos) {
          const QString codigo = QStringLiteral("7891000%1").arg(feitos, 6, 10, QLatin1Char('0'));
          produto(codigo, 10);
          if (feitos % 2 == 0) {
            cnnBanco.Execute("insert into fabricantes (emp_codigo, fab_codigo, fab_descricao) values (1, ?, ?)",
                             {100 + feitos, QStringLiteral("FABRICANTE %1").arg(feitos, 3, 10, QLatin1Char('0'))});
            cnnBanco.Execute("update produtos_detalhe set fab_codigo = ? where prod_codigo = ?", {100 + feitos, codigo});
          }
          cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, ped_emissao, ped_data, "
                           "ped_hora_venda) values (1, 1, ?, 'A', ?, ?, ?)",
                           {5000 + feitos, QDate(2026, 5, 4).startOfDay(), QDate(2026, 5, 4).startOfDay(),
                            QDateTime(QDate(2026, 5, 4), QTime(10, 0))});
          cnnBanco.Execute("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo,"
                           " item_qtde, item_descr) values (1, 1, ?, 'A', 1, ?, 1, 'FRALDA GERIÁTRICA')",
                           {5000 + feitos, codigo});
        }
        cnnBanco.CommitTrans();
      },
      [&](int n) {
        const QString arquivo = pasta.filePath(QStringLiteral("maio-%1.txt").arg(n));
        EXPECT_EQ(gera(w, arquivo, QDate(2026, 5, 1), QDate(2026, 5, 31)), "Geração de arquivo concluída com sucesso.");
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray texto = f.readAll();
        EXPECT_EQ(texto.count("\r\n"), n);
        EXPECT_EQ(texto.count("FABRICANTE "), (n + 1) / 2);
        EXPECT_TRUE(texto.contains("FABRICANTE 000"));
      });
}

VESK_DB_SUITE(ExportaMercado);
VESK_DB_SUITE(ExportaMercadoFtp);

}  // namespace
