// Known lines of the fiscal file's records, spelt out field by field.

#include "fiscal/GeracaoNfp.h"
#include "fiscal/RegistrosNfp.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace ArquivoNfp;

namespace {

EntradasNfp entradasRegistro() {
  EntradasNfp e;
  e.id = {QStringLiteral("MC123456789012"), QStringLiteral("A"), QStringLiteral("ECF-IF"), QStringLiteral("MECAF"),
          QStringLiteral("MC-4000"), 1};
  e.versaoSb = QStringLiteral("01.00.03");
  e.dataSb = QStringLiteral("12/03/2008");
  e.horaSb = QStringLiteral("09:15:00");
  e.ordemEcf = QStringLiteral("2");
  e.dataCadastro = QStringLiteral("01/02/2009");
  e.horaCadastro = QStringLiteral("10:20:30");
  e.croCadastro = QStringLiteral("");
  return e;
}

QByteArray b(const char* t) { return QByteArray(t); }
QByteArray brancos(int n) { return QByteArray(n, ' '); }
QByteArray zeros(int n) { return QByteArray(n, '0'); }
// "MC123456789012" + 6 blanks, "A", "MC-4000" + 13 blanks, "01".
QByteArray blocoE() { return b("MC123456789012") + brancos(6) + "A" + "MC-4000" + brancos(13) + "01"; }

}  // namespace

TEST(FormatosNfp, FieldsKeepTheirWidthInBytes) {
  EXPECT_EQ(FormataAlfa("ABC", 5), b("ABC  "));
  EXPECT_EQ(FormataAlfa("", 3), b("   "));
  EXPECT_EQ(FormataAlfa("ABC", 3), b("ABC"));
  EXPECT_EQ(FormataAlfa(" São", 6), b(" S\xe3o  "));     // one byte per accented letter
  EXPECT_EQ(FormataAlfa(QStringLiteral("a€\u4e2d"), 4), b("a\x80? "));  // outside the code page: one "?"
  EXPECT_EQ(FormataAlfa("ABCDEF", 4), b("ABCD"));          // cut to its field
  EXPECT_EQ(*FormataNumero(1250, 13), b("0000000001250"));
  EXPECT_EQ(*FormataNumero(0, 3), b("000"));
  EXPECT_EQ(*FormataNumero(999999999999999999LL, 18), b("999999999999999999"));  // no double in between
  EXPECT_FALSE(FormataNumero(-5, 4));
  EXPECT_FALSE(FormataNumero(1234567, 6));
  EXPECT_EQ(FormataData("05/01/2009"), b("20090105"));
  EXPECT_EQ(FormataData("05/01/2009 14:03:07"), b("20090105"));
  EXPECT_EQ(FormataData(""), brancos(8));
  EXPECT_EQ(FormataHora("14:03:07"), b("140307"));
  EXPECT_EQ(FormataHora(""), brancos(6));
  EXPECT_EQ(TextoDataNfp(QDateTime(QDate(2026, 12, 15), QTime(0, 0))), "15/12/2026");
  EXPECT_EQ(TextoDataNfp(QStringLiteral("2026-12-15T00:00:00")), "15/12/2026");
  EXPECT_EQ(TextoDataNfp(QVariant()), "");
}

TEST(RegistrosNfp, E00WithPunctuatedCnpjAndNullSubstitutes) {
  const LinhaNfp row{{"sh_cnpj", "1.234.567/0001-95"},  // 13 digits
                     {"sh_insc_estadual", "110.042.490.114"},
                     {"sh_insc_municipal", QVariant()},
                     {"sh_nome", QStringLiteral("Sistemas Ação Ltda")},
                     {"sh_nome_aplicativo", "VESK"},
                     {"sh_versao_aplicativo", "1.0"},
                     {"sh_dados_aplicativo1", "linha um"},
                     {"sh_dados_aplicativo2", QVariant()}};
  const QByteArray esperado = b("E00") + "MC123456789012" + brancos(6) + "A" + "01" + "ECF-IF " + "MECAF" + brancos(15) +
                              "MC-4000" + brancos(13) + "000000" + "01" + "01234567000195" + "00110042490114" +
                              zeros(14) + "Sistemas A\xe7\xe3o Ltda" + brancos(22) + "VESK" + brancos(36) + "1.0" +
                              brancos(7) + "linha um" + brancos(34) + brancos(42);
  EXPECT_EQ(RegistroE00::Linha(row, entradasRegistro()), esperado);
  EXPECT_EQ(esperado.size(), RegistroE00::kLargura);
  // An empty registration is zeros as well.
  LinhaNfp vazio = row;
  vazio["sh_insc_municipal"] = "";
  EXPECT_EQ(RegistroE00::Linha(vazio, entradasRegistro()), esperado);
}

TEST(RegistrosNfp, E01AndE02) {
  const LinhaNfp e01{{"ie_ecf", "MC123456789012"}, {"ie_cnpj_estab", "12.345.678/0001-95"},
                     {"ie_crz_inicial", 41}, {"ie_crz_final", 42},
                     {"ie_dt_inicial", QDateTime(QDate(2009, 1, 5), QTime())},
                     {"ie_dt_final", QStringLiteral("2009-01-05T00:00:00")},
                     {"ie_ver_biblioteca", "1.2"}, {"ie_ver_ato_cotepe", "01.00.00"}};
  const QByteArray l01 = b("E01") + "MC123456789012" + brancos(6) + "A" + "ECF-IF " + "MECAF" + brancos(15) + "MC-4000" +
                         brancos(13) + "01.00.03  " + "20080312" + "091500" + "002" + "12345678000195" + "APL" +
                         "000041" + "000042" + "20090105" + "20090105" + "1.2     " + "01.00.00" + brancos(7);
  EXPECT_EQ(RegistroE01::Linha(e01, entradasRegistro()), l01);
  EXPECT_EQ(l01.size(), RegistroE01::kLargura);

  const LinhaNfp e02{{"ic_ecf", "MC123456789012"}, {"ic_crz", 42}, {"ic_cnpj_contribuinte", "12.345.678/0001-95"},
                     {"ic_insc_estadual", "110.042.490.114"}, {"ic_nome_contribuinte", QStringLiteral("Farmácia")},
                     {"ic_endereco", "Rua A, 1"}, {"ic_gt", 123456789012345678LL}, {"ic_num_usuario", 1}};
  const QByteArray l02 = b("E02") + "MC123456789012" + brancos(6) + "A" + "MC-4000" + brancos(13) + "12345678000195" +
                         "110042490114  " + "Farm\xe1" "cia" + brancos(32) + "Rua A, 1" + brancos(112) + "20090201" +
                         "102030" + "000000" + "123456789012345678" + "01";
  EXPECT_EQ(RegistroE02::Linha(e02, entradasRegistro()), l02);
  EXPECT_EQ(l02.size(), RegistroE02::kLargura);
}

TEST(RegistrosNfp, E12AndE13) {
  const LinhaNfp e12{{"rz_ecf", "MC123456789012"}, {"rz_num_crz", 42}, {"rz_num_coo", 1234}, {"rz_num_cro", 3},
                     {"rz_dt_movimento", QDateTime(QDate(2026, 12, 15), QTime())},
                     {"rz_dt_emissao", QDateTime(QDate(2026, 12, 16), QTime())}, {"rz_hr_emissao", "08:01:02"},
                     {"rz_venda_bruta_diaria", 123456}, {"rz_flag_desc_issqn", QVariant()}};
  const QByteArray l12 = b("E12") + blocoE() + "000042" + "001234" + "000003" + "20261215" + "20261216" + "080102" +
                         "00000000123456" + " ";
  EXPECT_EQ(RegistroE12::Linha(e12, entradasRegistro()), l12);
  EXPECT_EQ(l12.size(), RegistroE12::kLargura);
  const LinhaNfp e13{{"drz_ecf", "MC123456789012"}, {"drz_crz", 42}, {"drz_totalizador", "F0"}, {"drz_valor_acumulado", 1250}};
  const QByteArray l13 = b("E13") + blocoE() + "000042" + "F0     " + "0000000001250";
  EXPECT_EQ(RegistroE13::Linha(e13, entradasRegistro()), l13);
  EXPECT_EQ(l13.size(), RegistroE13::kLargura);
}

TEST(RegistrosNfp, E14CancelledWithoutBuyerAndWithCpf) {
  LinhaNfp cupom{{"st_ecf", "MC123456789012"}, {"st_contador_doc", 15}, {"st_num_coo", "16"},
                 {"st_dt_inicio_emissao", QDateTime(QDate(2026, 12, 15), QTime())},
                 {"st_subtotal", QVariant()}, {"st_vl_liq_cupom", QVariant()},  // emptied by the cancellation
                 {"st_desconto", QVariant()}, {"st_tipo_desconto", QVariant()}, {"st_acrescimo", QVariant()},
                 {"st_tipo_acrescimo", QVariant()}, {"st_cancelado", "S"}, {"st_ordem_ac_dc", QVariant()},
                 {"st_nome_cliente", QVariant()}, {"st_doc_cliente", QVariant()}};
  const QByteArray l14 = b("E14") + blocoE() + "000015" + "000016" + "20261215" + zeros(14) + zeros(13) + " " + zeros(13) +
                         " " + zeros(14) + "S" + "0000000000000" + " " + brancos(40) + zeros(14);
  EXPECT_EQ(RegistroE14::Linha(cupom, entradasRegistro()), l14);
  EXPECT_EQ(l14.size(), RegistroE14::kLargura);

  cupom["st_subtotal"] = 1000;
  cupom["st_vl_liq_cupom"] = 900;
  cupom["st_desconto"] = 100;
  cupom["st_tipo_desconto"] = "V";
  cupom["st_ordem_ac_dc"] = "D";
  cupom["st_cancelado"] = "N";
  cupom["st_nome_cliente"] = QStringLiteral("José");
  cupom["st_doc_cliente"] = 12345678909LL;
  const QByteArray l14b = b("E14") + blocoE() + "000015" + "000016" + "20261215" + "00000000001000" + "0000000000100" + "V" +
                          zeros(13) + " " + "00000000000900" + "N" + "0000000000000" + "D" + "Jos\xe9" + brancos(36) +
                          "00012345678909";
  EXPECT_EQ(RegistroE14::Linha(cupom, entradasRegistro()), l14b);
}

TEST(RegistrosNfp, E15QuantityWithThreeDecimalsAndEmptyRounding) {
  const LinhaNfp item{{"it_ecf", "MC123456789012"}, {"it_num_coo", 16}, {"it_contador_doc", 15}, {"it_num_item", 1},
                      {"it_cod_prod", "7891234"}, {"it_descricao", QStringLiteral("Dipirona sódica")},
                      {"it_quantidade", 1000}, {"it_unidade", "UN"}, {"it_valor_unit", 350}, {"it_desconto", 0},
                      {"it_acrescimo", 0}, {"it_valor_liq", 350}, {"it_totalizador_parc", "T1800"},
                      {"it_cancelado", "N"}, {"it_qtde_cancelada", QVariant()}, {"it_valor_cancelado", QVariant()},
                      {"it_cancel_acrescimo", QVariant()}, {"it_arred_trunc", QVariant()}, {"it_decimais_qtde", 3},
                      {"it_decimais_vlr_unit", 2}};
  const QByteArray l15 = b("E15") + blocoE() + "000016" + "000015" + "001" + "7891234" + brancos(7) + "Dipirona s\xf3" "dica" +
                         brancos(85) + "0001000" + "UN " + "00000350" + zeros(8) + zeros(8) + "00000000000350" + "T1800  " +
                         "N" + zeros(7) + zeros(13) + zeros(13) + " " + "3" + "2";
  EXPECT_EQ(RegistroE15::Linha(item, entradasRegistro()), l15);
  EXPECT_EQ(l15.size(), RegistroE15::kLargura);
}

// A numeric field holds digits only: a whole value in any form the drivers hand back is
// written, a fraction stops the line naming the record, the field and the value.
TEST(RegistrosNfp, NumericFieldsTakeWholeValuesAndRefuseAFraction) {
  struct Caso {
    QVariant valor;
    int largura;
    const char* campo;  // the field written, or the value the refusal names
  } casos[] = {{12.0, 6, "000012"},  // a whole real, as SQLite hands it back
               {QStringLiteral("12.000"), 6, "000012"},  // the decimal text of a numeric column
               {QStringLiteral("123456789012345678.0000"), 18, "123456789012345678"},
               {12.5, 6, "12,5"},
               {QStringLiteral("12.5"), 6, "12,5"},
               {0.25, 13, "0,25"},
               {1.0 / 3, 18, "0,333333333333333"}};
  for (const Caso& c : casos) {
    MontagemNfp m("E15", "it_ecf MC1, it_contador_doc 8");
    const bool inteiro = QByteArray(c.campo).indexOf(',') < 0;
    try {
      EXPECT_EQ(m.numero(11, c.valor, c.largura).linha(), b("E15") + c.campo) << c.valor.toString().toStdString();
      EXPECT_TRUE(inteiro) << c.campo;
    } catch (const ErroRegistroNfp& e) {
      EXPECT_FALSE(inteiro) << e.texto().toStdString();
      EXPECT_TRUE(e.texto().startsWith("Registro E15, campo 11 (it_ecf MC1, it_contador_doc 8): o valor " +
                                       QString::fromLatin1(c.campo) + " tem fração"))
          << e.texto().toStdString();
    }
  }
  // Dates and times are numeric too: absent is zeros, anything but digits stops the line.
  EXPECT_EQ(MontagemNfp("E02", "k").data(9, "").hora(10, QVariant()).linha(), b("E02") + zeros(14));
  EXPECT_THROW(MontagemNfp("E02", "k").hora(10, "14:03"), ErroRegistroNfp);
  EXPECT_THROW(MontagemNfp("E02", "k").data(9, "ontem"), ErroRegistroNfp);
}

TEST(RegistrosNfp, E16E21AndEad) {
  const LinhaNfp doc{{"de_ecf", "MC123456789012"}, {"de_num_coo", 1235}, {"de_num_gnf", 0}, {"de_num_grg", 0},
                     {"de_num_cdc", 0}, {"de_num_crz", 42}, {"de_denominacao", "RZ"},
                     {"de_dt_final", QDateTime(QDate(2026, 12, 15), QTime())}, {"de_hr_final", "23:05:10"}};
  const QByteArray l16 = RegistroE16::Linha(doc, entradasRegistro());
  EXPECT_EQ(l16, b("E16") + blocoE() + "001235" + zeros(16) + "000042" + "RZ20261215230510");
  EXPECT_EQ(l16.size(), RegistroE16::kLargura);
  const LinhaNfp pag{{"fp_ecf", "MC123456789012"}, {"fp_num_coo", 15}, {"fp_num_ccf", 15}, {"fp_num_gnf", 0},
                     {"fp_descricao", QStringLiteral("Cartão de crédito")}, {"fp_valor_pago", 900},
                     {"fp_estorno", "N"}, {"fp_valor_estorno", QVariant()}};
  const QByteArray l21 = RegistroE21::Linha(pag, entradasRegistro());
  EXPECT_EQ(l21, b("E21") + blocoE() + "000015" + "000015" + zeros(6) + "Cart\xe3o de cr\xe9" "di" + "0000000000900" + "N" +
                     zeros(13));
  EXPECT_EQ(l21.size(), RegistroE21::kLargura);
  EXPECT_EQ(RegistroEAD::Linha(QString(256, QLatin1Char('a'))).size(), RegistroEAD::kLargura);
}

TEST(RegistrosNfp, RowsThatCannotBeBuiltNameRecordFieldAndKey) {
  struct Caso {
    const char* coluna;
    QVariant valor;
    const char* campo;
  } casos[] = {{"st_num_coo", QVariant(), "campo 7"},
               {"st_num_coo", "12A", "campo 7"},
               {"st_contador_doc", 1234567, "campo 6"},
               {"st_desconto", -5, "campo 10"},
               {"st_desconto", -1.5, "campo 10"},
               {"st_num_coo", "12345.5", "campo 7"}};  // longer than its six places
  for (const Caso& c : casos) {
    LinhaNfp cupom{{"st_ecf", "MC1"}, {"st_contador_doc", 15}, {"st_num_coo", "16"},
                   {"st_dt_inicio_emissao", QDate(2026, 12, 15)}, {"st_cancelado", "N"}};
    cupom[c.coluna] = c.valor;
    try {
      RegistroE14::Linha(cupom, entradasRegistro());
      ADD_FAILURE() << c.coluna;
    } catch (const ErroRegistroNfp& e) {
      EXPECT_TRUE(e.texto().startsWith("Registro E14, " + QString::fromLatin1(c.campo))) << e.texto().toStdString();
      EXPECT_TRUE(e.texto().contains("st_ecf MC1")) << e.texto().toStdString();
    }
  }
}

TEST(NomeArquivoNfp, DayMonthAndYearLetters) {
  EXPECT_EQ(NomeArquivoNfp("/rfd/ABC12345", QDate(2009, 1, 5), false), "/rfd/ABC12345.519");
  struct Caso {
    QDate data;
    bool oracle;
    const char* ext;
  } casos[] = {{{2010, 10, 10}, true, "AA0"}, {{2019, 11, 20}, true, "KB9"}, {{2009, 12, 31}, true, "VC9"},
               {{2010, 10, 10}, false, "AA0"}, {{2019, 11, 20}, false, "LB9"}, {{2009, 12, 31}, false, "XC9"},
               {{2009, 1, 30}, false, "V19"}};
  for (const Caso& c : casos) EXPECT_EQ(NomeArquivoNfp("X", c.data, c.oracle), QStringLiteral("X.") + c.ext);
  EXPECT_EQ(TesteNfp::NomeArquivo(QDate(2009, 3, 5)), QStringLiteral("BE010500.539"));
  EXPECT_EQ(TesteNfp::NomeArquivo(QDate(2010, 11, 20)), QStringLiteral("BE010500.LB10"));
  EXPECT_EQ(TesteNfp::NomeArquivo(QDate(2011, 12, 31)), QStringLiteral("BE010500.XC11"));
  EXPECT_EQ(TesteNfp::NomeArquivo(QDate(2012, 10, 19)), QStringLiteral("BE010500.JA12"));
  EXPECT_EQ(TesteNfp::NomeArquivo(QDate(2008, 1, 1)), QStringLiteral("BE010500.118"));
}
