#include "authorisers/troca/Troca.h"

#include "platform/ui/App.h"
#include "platform/ui/Clock.h"
#include "tests/support/kit/RelogioPasso.h"
#include "tests/support/kit/Session.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray lerBytesTroca(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void gravaBytesTroca(const QString& caminho, const QByteArray& bytes) {
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

class TrocaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    relogio = std::make_shared<testkit::RelogioPasso>();
    antigo = ui::setClock(relogio);
  }
  void TearDown() override { ui::setClock(antigo); }
  testkit::InstallRoot root;
  QTemporaryDir pasta;
  std::shared_ptr<testkit::RelogioPasso> relogio;
  std::shared_ptr<ui::Clock> antigo;
};

TEST_F(TrocaTest, Preenchimentos) {
  struct Caso { QString obtido, esperado; };
  const Caso casos[] = {
      {troca::CompletaEspacosLado("ab", 3, true), "ab   "},
      {troca::CompletaEspacosLado("ab", 2, false), "  ab"},
      {troca::CompletaZerosLado("7", 2, false), "007"},
      {troca::PreencheZero("7", 1, true), "70"},
      {troca::CompletaZerosLado("7", -1, false), "7"},
      {troca::ZerosEsquerda("789", 16), "0000000000000789"},
      {troca::ZerosEsquerda("12345678901234567", 16), "12345678901234567"},  // a longer value stays whole
      {troca::EspacosDireita("abc", 5), "abc  "},
      {troca::EspacosDireita("abcdef", 4), "abcd"},
  };
  for (const Caso& c : casos) EXPECT_EQ(c.obtido, c.esperado);
}

TEST_F(TrocaTest, SequenciaPorOperacao) {
  const QString arq = troca::ArquivoSequencia(" VENDA ");
  EXPECT_EQ(arq, ui::App::Path() + "/VENDA.ini");
  // a missing file starts at 1 and leaves 2
  ASSERT_TRUE(troca::ProximaSequenciaIni("VENDA"));
  EXPECT_EQ(troca::strSequenciaComunix, "1");
  EXPECT_EQ(lerBytesTroca(arq), "2\r\n");
  ASSERT_TRUE(troca::ProximaSequenciaIni("VENDA"));
  EXPECT_EQ(troca::strSequenciaComunix, "2");
  // each operation has its own file; the text is kept as read
  gravaBytesTroca(troca::ArquivoSequencia("SALDO"), "0041\r\n");
  ASSERT_TRUE(troca::ProximaSequenciaIni("SALDO"));
  EXPECT_EQ(troca::strSequenciaComunix, "0041");
  EXPECT_EQ(lerBytesTroca(troca::ArquivoSequencia("SALDO")), "42\r\n");
  EXPECT_EQ(lerBytesTroca(arq), "3\r\n");
  // an unreadable number or one without a successor deletes the file: the next starts at 1
  for (const QByteArray& ruim : {QByteArray("\r\n"), QByteArray("abc\r\n"), QByteArray("32767\r\n")}) {
    gravaBytesTroca(arq, ruim);
    EXPECT_FALSE(troca::ProximaSequenciaIni("VENDA")) << ruim.constData();
    EXPECT_FALSE(QFile::exists(arq));
  }
  ASSERT_TRUE(troca::ProximaSequenciaIni("VENDA"));
  EXPECT_EQ(troca::strSequenciaComunix, "1");
}

TEST_F(TrocaTest, RequisicaoInteiraEmWindows1252) {
  ASSERT_TRUE(troca::EscreveRequisicao(pasta.path(), "PED1.PED", {"0107ação", "fim"}));
  EXPECT_EQ(lerBytesTroca(QDir(pasta.path()).filePath("PED1.PED")), QByteArray("0107a\xe7\xe3o\r\nfim\r\n"));
  // nothing but the request is left in the folder
  EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"PED1.PED"});
  EXPECT_FALSE(troca::EscreveRequisicao(pasta.filePath("nao-existe"), "X.PED", {"1"}));
  EXPECT_TRUE(troca::RetiraRequisicao(QDir(pasta.path()).filePath("PED1.PED")));
  EXPECT_FALSE(troca::RetiraRequisicao(QDir(pasta.path()).filePath("PED1.PED")));
}

TEST_F(TrocaTest, RespostaInteiraPeloLeiaute) {
  const QString r = pasta.filePath("R.RET");
  QStringList linhas;
  const troca::Completa duasLinhas = [](const QStringList& l, bool) { return l.size() >= 2 && l[1].size() >= 4; };
  EXPECT_EQ(troca::LeResposta(r, &linhas, duasLinhas), troca::Leitura::Ausente);
  struct Caso {
    QByteArray bytes;
    troca::Leitura esperada;
    QStringList linhas;
  };
  const Caso casos[] = {
      {"0102\r\n03\xe7" "04\r\n", troca::Leitura::Lida, {"0102", "03ç04"}},
      {"0102\n0304\n", troca::Leitura::Lida, {"0102", "0304"}},
      {"0102\r\n0304", troca::Leitura::Lida, {"0102", "0304"}},     // no end on the last line
      {"0102\r\n0304\r\nlixo", troca::Leitura::Lida, {"0102", "0304", "lixo"}},
      {"0102\r\n03", troca::Leitura::Incompleta, {"0102", "03"}},   // cut inside a record
      {"0102\r\n", troca::Leitura::Incompleta, {"0102"}},
      {"", troca::Leitura::Incompleta, {}},
  };
  for (const Caso& c : casos) {
    gravaBytesTroca(r, c.bytes);
    EXPECT_EQ(troca::LeResposta(r, &linhas, duasLinhas), c.esperada) << c.bytes.constData();
    EXPECT_EQ(linhas, c.linhas) << c.bytes.constData();
    EXPECT_TRUE(QFile::exists(r));  // never deleted here
  }
  // a reply written in two goes is taken once its records are whole
  gravaBytesTroca(r, "0102\r\n03");
  relogio->agenda(relogio->ticks() + 500, [&] { gravaBytesTroca(r, "0102\r\n0304"); });
  EXPECT_EQ(troca::LeResposta(r, &linhas, duasLinhas), troca::Leitura::Lida);
  EXPECT_EQ(linhas, (QStringList{"0102", "0304"}));
}

// The wait for a whole reply runs to its end, however long the client pauses inside it: a
// reply closed by its end line within the time is read; one cut until then comes back as
// incomplete, and one never written as absent.
TEST_F(TrocaTest, EsperaARespostaInteiraAteOFimDoPrazo) {
  const QString r = pasta.filePath("00000001.rsp");
  QStringList linhas;
  const troca::Completa fim = troca::FimDeCampos();
  relogio->agenda(relogio->ticks() + 1000, [&] { gravaBytesTroca(r, "001-000 = 00000001\r\n009-000 = 00\r\n"); });
  relogio->agenda(relogio->ticks() + 30000, [&] {
    gravaBytesTroca(r, "001-000 = 00000001\r\n009-000 = 00\r\n012-000 = 90001\r\n999-999 = ");
  });
  EXPECT_EQ(troca::AguardaResposta(r, &linhas, fim, troca::Prazo(40000)), troca::Leitura::Lida);
  EXPECT_EQ(linhas.value(2), "012-000 = 90001");
  EXPECT_GE(relogio->ticks(), 30000);
  gravaBytesTroca(r, "001-000 = 00000001\r\n009-000 = 00\r\n");
  const qint64 inicio = relogio->ticks();
  EXPECT_EQ(troca::AguardaResposta(r, &linhas, fim, troca::Prazo(40000)), troca::Leitura::Incompleta);
  EXPECT_EQ(linhas.size(), 2);
  EXPECT_GE(relogio->ticks() - inicio, 40000);
  EXPECT_EQ(troca::AguardaResposta(pasta.filePath("nunca.rsp"), &linhas, fim, troca::Prazo(5000)),
            troca::Leitura::Ausente);
  // what an earlier exchange left under this one's names goes before the request
  gravaBytesTroca(pasta.filePath("00000002.sta"), "OK\r\n");
  EXPECT_TRUE(troca::RetiraAnteriores({pasta.filePath("00000002.sta"), pasta.filePath("00000002.rsp")}));
  EXPECT_FALSE(QFile::exists(pasta.filePath("00000002.sta")));
}

// A reply that vanishes once seen (a client that removes its file and writes it again) is looked
// for until the wait's end: back whole within it, it is read; never back, it is incomplete with
// what had been read of it, never "no reply".
TEST_F(TrocaTest, RespostaQueSomeEnquantoELidaSegueAteOFimDoPrazo) {
  const QString r = pasta.filePath("00000003.rsp");
  const troca::Completa fim = troca::FimDeCampos();
  struct Caso {
    const char* nome;
    int volta;  // ms after the removal when the whole reply is written again; 0: never
    troca::Leitura esperada;
    int linhas;
  };
  const Caso casos[] = {
      {"volta inteira depois de 0,5 s", 500, troca::Leitura::Lida, 4},
      {"volta inteira aos 35 s", 35000, troca::Leitura::Lida, 4},
      {"não volta", 0, troca::Leitura::Incompleta, 2},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    QFile::remove(r);
    QStringList linhas;
    const qint64 t0 = relogio->ticks();
    relogio->agenda(t0 + 200, [&] { gravaBytesTroca(r, "001-000 = 00000003\r\n009-000 = 00\r\n"); });
    relogio->agenda(t0 + 700, [&] { QFile::remove(r); });
    if (c.volta)
      relogio->agenda(t0 + 700 + c.volta, [&] {
        gravaBytesTroca(r, "001-000 = 00000003\r\n009-000 = 00\r\n012-000 = 90001\r\n999-999 = ");
      });
    EXPECT_EQ(troca::AguardaResposta(r, &linhas, fim, troca::Prazo(40000)), c.esperada);
    EXPECT_EQ(linhas.size(), c.linhas);
    if (!c.volta) {
      EXPECT_GE(relogio->ticks() - t0, 40000);
    }
  }
}

TEST_F(TrocaTest, LeiautesDeRegistro) {
  const troca::Completa fixo = troca::RegistroFixo(10, 4);
  EXPECT_TRUE(fixo({"0123456789"}, false));
  EXPECT_FALSE(fixo({"012345678"}, false));
  EXPECT_TRUE(fixo({"0123"}, true));
  EXPECT_TRUE(fixo({"0123", "lixo"}, false));
  EXPECT_FALSE(fixo({"012"}, true));
  const troca::Completa juntos = troca::RegistrosJuntos(6);
  EXPECT_TRUE(juntos({"012", "345"}, false));
  EXPECT_FALSE(juntos({"012", "34"}, true));
  const troca::Completa campos = troca::LinhasDeCampo({"001-000", "009-000"}, {{"009-000", 2}});
  EXPECT_TRUE(campos({"001-000 = 7", "", "009-000 = 00"}, false));
  EXPECT_FALSE(campos({"001-000 = 7", "009-000 = 0"}, false));  // the result cut
  EXPECT_FALSE(campos({"001-000 = 7", "009-0"}, false));
  EXPECT_TRUE(campos({"001-000 = 7", "009-000 = 00", "\x1a lixo"}, false));  // junk after the records
  EXPECT_FALSE(campos({"001-000 = 7", "009-000 = 00", "915-0"}, false));    // a later record still cut
  EXPECT_FALSE(campos({"001-000 = 7", "009-000 = 00", "91"}, false));
  EXPECT_TRUE(campos({"001-000 = 7", "009-000 = 00", "915-0"}, true));      // an ended line out of the syntax
  EXPECT_FALSE(campos({"001-000 = 7"}, true));
  EXPECT_TRUE(campos({"001-000 = 7", "999-999 = "}, false));  // the end line closes it
  EXPECT_TRUE(campos({"001-000 = 7", "009-000 = 00", "999-999 = ", "lixo"}, false));
  const troca::Completa comFim = troca::LinhasDeCampo({"001-000"}, {}, true);
  EXPECT_FALSE(comFim({"001-000 = 7"}, false));
  EXPECT_TRUE(comFim({"001-000 = 7"}, true));
  EXPECT_TRUE(comFim({"001-000 = 7", "999-9"}, false));
}

TEST_F(TrocaTest, EsperasNoRelogio) {
  const QString r = pasta.filePath("F.rsp");
  // a reply at 39 s is seen within 40 s
  const qint64 t0 = relogio->ticks();
  relogio->agenda(t0 + 39000, [&] { gravaBytesTroca(r, "x\r\n"); });
  EXPECT_TRUE(troca::AguardaArquivoSegundos(40, r));
  EXPECT_LT(relogio->ticks() - t0, 39100);
  QFile::remove(r);
  // one at 40 s is not
  const qint64 t1 = relogio->ticks();
  relogio->agenda(t1 + 40000, [&] { gravaBytesTroca(r, "x\r\n"); });
  EXPECT_FALSE(troca::AguardaArquivoSegundos(40, r));
  EXPECT_GE(relogio->ticks() - t1, 40000);
  // a length of zero looks at nothing
  EXPECT_FALSE(troca::AguardaArquivoSegundos(0, r));
  QFile::remove(r);

  const qint64 t2 = relogio->ticks();
  troca::AguardaArquivo(r);
  EXPECT_EQ(relogio->ticks() - t2, 10000);
  const qint64 t3 = relogio->ticks();
  troca::AguardaArquivo(QString());
  EXPECT_EQ(relogio->ticks(), t3);
  troca::AguardaSegundos(3);
  EXPECT_EQ(relogio->ticks() - t3, 3000);
  // a folder or a hidden file is no reply
  QDir(pasta.path()).mkdir("D.RET");
  EXPECT_FALSE(troca::ArquivoExiste(pasta.filePath("D.RET")));
  gravaBytesTroca(pasta.filePath(".oculto"), "x");
  EXPECT_FALSE(troca::ArquivoExiste(pasta.filePath(".oculto")));
}

}  // namespace
