// The public layout's check of the fiscal file: its table is whole (fields run on without gaps
// to each record's width), printers' own E02 lines pass it and come out of the E02 record byte
// for byte, and it refuses what the authority's reader refuses.

#include "fiscal/RegistrosNfp.h"
#include "fiscal/tests/LayoutPublicoNfp.h"
#include "platform/vb/Cp1252.h"
#include "tests/support/main/Copia.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace ArquivoNfp;

namespace {

QList<QByteArray> linhasE02DeImpressoras() {
  QFile f(testkit::noFonte(VESK_TEST_DATA "/e02_impressoras.txt"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  QList<QByteArray> r = f.readAll().split('\n');
  r.removeAll(QByteArray());
  for (QByteArray& l : r) l.chop(1);  // the CR
  return r;
}

TEST(LayoutPublicoNfp, EveryRecordsFieldsRunOnToItsWidth) {
  const QMap<QByteArray, int> larguras{{"E00", 297}, {"E01", 166}, {"E02", 272}, {"E12", 101}, {"E13", 72},
                                       {"E14", 191}, {"E15", 267}, {"E16", 90},  {"E21", 106}, {"EAD", 259}};
  ASSERT_EQ(layoutnfp::Registros().size(), larguras.size());
  for (const layoutnfp::RegistroLayout& r : layoutnfp::Registros()) {
    int proximo = 1;
    for (const layoutnfp::CampoLayout& c : r.campos) {
      EXPECT_EQ(c.inicio, proximo) << r.tipo;
      EXPECT_TRUE(c.tipo == 'N' || c.tipo == 'X') << r.tipo;
      proximo = c.inicio + c.largura;
    }
    EXPECT_EQ(r.largura(), larguras.value(r.tipo)) << r.tipo;
  }
}

// Each printer's E02 line, read back into the mirror's columns, is what the record writes.
TEST(LayoutPublicoNfp, PrintersE02LinesPassAndTheRecordWritesThemAlike) {
  const QList<QByteArray> linhas = linhasE02DeImpressoras();
  ASSERT_EQ(linhas.size(), 3);
  for (const QByteArray& l : linhas) {
    EXPECT_EQ(layoutnfp::ConfereLinha(l), QStringList()) << l.constData();
    EXPECT_EQ(l.right(2), "01");
    const auto texto = [&](int inicio, int largura) { return vb::fromCp1252(l.mid(inicio - 1, largura)).trimmed(); };
    EntradasNfp e;
    e.id.ecf = texto(4, 20);
    e.id.letraMf = texto(24, 1);
    e.id.modelo = texto(25, 20);
    const QString data = texto(233, 8), hora = texto(241, 6);
    e.dataCadastro = data.mid(6, 2) + "/" + data.mid(4, 2) + "/" + data.left(4);
    e.horaCadastro = hora.left(2) + ":" + hora.mid(2, 2) + ":" + hora.mid(4, 2);
    e.croCadastro = texto(247, 6).toLongLong();
    const QString cnpj = texto(45, 14);
    const LinhaNfp row{{"ic_ecf", e.id.ecf},
                       {"ic_cnpj_contribuinte", cnpj.left(2) + "." + cnpj.mid(2, 3) + "." + cnpj.mid(5, 3) + "/" +
                                                    cnpj.mid(8, 4) + "-" + cnpj.mid(12)},
                       {"ic_insc_estadual", texto(59, 14)},
                       {"ic_nome_contribuinte", texto(73, 40)},
                       {"ic_endereco", texto(113, 120)},
                       {"ic_gt", texto(253, 18).toLongLong()},
                       {"ic_num_usuario", 1}};
    EXPECT_EQ(RegistroE02::Linha(row, e), l);
  }
}

TEST(LayoutPublicoNfp, RefusesWhatTheAuthoritysReaderRefuses) {
  const QByteArray e02 = linhasE02DeImpressoras().value(0);
  ASSERT_EQ(e02.size(), 272);
  const QByteArray ead = "EAD" + QByteArray(256, 'a');
  const auto arquivo = [](const QList<QByteArray>& linhas) {
    QByteArray a;
    for (const QByteArray& l : linhas) a += l + "\r\n";
    return a;
  };
  EXPECT_EQ(layoutnfp::ConfereArquivo(arquivo({e02, ead})), QStringList());
  struct Caso {
    QByteArray arquivo;
    const char* falta;
  } casos[] = {
      {arquivo({e02.left(270) + "1 ", ead}), "campo 13 (posições 271-272) numérico com \"1 \""},
      {arquivo({e02.left(252) + "00000000000012,5" + e02.mid(268), ead}), "campo 12 (posições 253-270)"},
      {arquivo({e02.left(232) + "        " + e02.mid(240), ead}), "campo 9 (posições 233-240)"},
      {arquivo({e02 + " ", ead}), "largura 273, o registro tem 272"},
      {arquivo({ead, e02}), "fora de ordem"},
      {arquivo({e02}), "0 registros EAD"},
      {arquivo({e02, "EAD" + QByteArray(255, 'a') + "g"}), "assinatura não hexadecimal"},
      {e02 + "\n" + ead + "\r\n", "sem CR antes do LF"},
      {arquivo({e02, ead}).chopped(2), "não termina em CR LF"},
      {arquivo({"E99" + e02.mid(3), ead}), "tipo de registro desconhecido"},
  };
  for (const Caso& c : casos) {
    const QStringList f = layoutnfp::ConfereArquivo(c.arquivo);
    EXPECT_TRUE(f.join('\n').contains(QString::fromUtf8(c.falta))) << c.falta << "\n" << f.join('\n').toStdString();
  }
}

}  // namespace
