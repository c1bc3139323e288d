#include "fiscal/RegistrosNfp.h"

#include <QRegularExpression>

namespace ArquivoNfp {

namespace {

QVariant colunaNfp(const LinhaNfp& row, const char* nome) { return row.value(QString::fromLatin1(nome)); }
QString textoNfp(const LinhaNfp& row, const char* nome) {
  const QVariant v = colunaNfp(row, nome);
  return v.isNull() ? QString() : v.toString();
}
// The date field of a column: the run's fixed date when it has one.
QString dataNfp(const LinhaNfp& row, const char* nome, const EntradasNfp& e) {
  return e.dataFixa.isEmpty() ? TextoDataNfp(colunaNfp(row, nome)) : e.dataFixa;
}
// A document or registration number without its punctuation; Null stays Null.
QVariant limpoNfp(const LinhaNfp& row, const char* nome) {
  const QVariant v = colunaNfp(row, nome);
  return v.isNull() ? QVariant() : QVariant(SemPontuacaoNfp(v.toString()));
}
QString chaveNfp(const LinhaNfp& row, std::initializer_list<const char*> nomes) {
  QStringList partes;
  for (const char* n : nomes) partes << QStringLiteral("%1 %2").arg(QString::fromLatin1(n), textoNfp(row, n));
  return partes.join(QStringLiteral(", "));
}

}  // namespace

void BlocoIdentificacaoNfp(MontagemNfp& m, const EntradasNfp& e) {
  m.alfa(2, e.id.ecf, 20).alfa(3, e.id.letraMf, 1).alfa(4, e.id.modelo, 20).numero(5, e.id.numUsuario, 2);
}

QByteArray RegistroE00::Linha(const LinhaNfp& row, const EntradasNfp& e) {
  MontagemNfp m("E00", chaveNfp(row, {"sh_cnpj"}));
  m.alfa(2, e.id.ecf, 20).alfa(3, e.id.letraMf, 1).numero(4, e.id.numUsuario, 2).alfa(5, e.id.tipo, 7);
  m.alfa(6, e.id.marca, 20).alfa(7, e.id.modelo, 20).literal("000000").numero(9, e.numAplicativo, 2);
  // A missing number of the software house is fourteen zeros.
  m.numero(10, limpoNfp(row, "sh_cnpj"), 14, 0).numero(11, limpoNfp(row, "sh_insc_estadual"), 14, 0);
  m.numero(12, limpoNfp(row, "sh_insc_municipal"), 14, 0);
  m.alfa(13, colunaNfp(row, "sh_nome"), 40).alfa(14, colunaNfp(row, "sh_nome_aplicativo"), 40);
  m.alfa(15, colunaNfp(row, "sh_versao_aplicativo"), 10);
  m.alfa(16, colunaNfp(row, "sh_dados_aplicativo1"), 42).alfa(17, colunaNfp(row, "sh_dados_aplicativo2"), 42);
  return m.linha();
}

QByteArray RegistroE01::Linha(const LinhaNfp& row, const EntradasNfp& e) {
  MontagemNfp m("E01", chaveNfp(row, {"ie_ecf", "ie_crz_final"}));
  m.alfa(2, e.id.ecf, 20).alfa(3, e.id.letraMf, 1).alfa(4, e.id.tipo, 7).alfa(5, e.id.marca, 20).alfa(6, e.id.modelo, 20);
  m.alfa(7, e.versaoSb, 10).data(8, e.dataSb).hora(9, e.horaSb).numero(10, e.ordemEcf, 3);
  m.numero(11, limpoNfp(row, "ie_cnpj_estab"), 14).literal("APL");
  m.numero(13, colunaNfp(row, "ie_crz_inicial"), 6).numero(14, colunaNfp(row, "ie_crz_final"), 6);
  m.data(15, dataNfp(row, "ie_dt_inicial", e)).data(16, dataNfp(row, "ie_dt_final", e));
  m.alfa(17, colunaNfp(row, "ie_ver_biblioteca"), 8).alfa(18, colunaNfp(row, "ie_ver_ato_cotepe"), 15);
  return m.linha();
}

QByteArray RegistroE02::Linha(const LinhaNfp& row, const EntradasNfp& e) {
  MontagemNfp m("E02", chaveNfp(row, {"ic_ecf", "ic_crz"}));
  m.alfa(2, e.id.ecf, 20).alfa(3, e.id.letraMf, 1).alfa(4, e.id.modelo, 20);
  m.numero(5, limpoNfp(row, "ic_cnpj_contribuinte"), 14).alfa(6, limpoNfp(row, "ic_insc_estadual"), 14);
  m.alfa(7, colunaNfp(row, "ic_nome_contribuinte"), 40).alfa(8, colunaNfp(row, "ic_endereco"), 120);
  m.data(9, e.dataCadastro).hora(10, e.horaCadastro).numero(11, e.croCadastro, 6, 0);
  // The user's order number is numeric, "01" for the first user, as in the other records.
  m.numero(12, colunaNfp(row, "ic_gt"), 18).numero(13, colunaNfp(row, "ic_num_usuario"), 2, e.id.numUsuario);
  return m.linha();
}

QByteArray RegistroE12::Linha(const LinhaNfp& row, const EntradasNfp& e) {
  MontagemNfp m("E12", chaveNfp(row, {"rz_ecf", "rz_num_crz"}));
  BlocoIdentificacaoNfp(m, e);
  m.numero(6, colunaNfp(row, "rz_num_crz"), 6).numero(7, colunaNfp(row, "rz_num_coo"), 6);
  m.numero(8, colunaNfp(row, "rz_num_cro"), 6);
  m.data(9, dataNfp(row, "rz_dt_movimento", e)).data(10, dataNfp(row, "rz_dt_emissao", e));
  m.hora(11, colunaNfp(row, "rz_hr_emissao")).numero(12, colunaNfp(row, "rz_venda_bruta_diaria"), 14);
  m.alfa(13, colunaNfp(row, "rz_flag_desc_issqn"), 1);
  return m.linha();
}

QString CodigoTotalizadorNfp(const QString& codigo, const QSet<QString>& indicesIss) {
  static const QRegularExpression aliquota(QStringLiteral("^(\\d\\d)T(\\d{4})$"));
  const QRegularExpressionMatch m = aliquota.match(codigo);
  if (!m.hasMatch() || !indicesIss.contains(m.captured(1))) return codigo;
  return m.captured(1) + QLatin1Char('S') + m.captured(2);
}

QByteArray RegistroE13::Linha(const LinhaNfp& row, const EntradasNfp& e) {
  MontagemNfp m("E13", chaveNfp(row, {"drz_ecf", "drz_crz", "drz_totalizador"}));
  BlocoIdentificacaoNfp(m, e);
  const QVariant totalizador = colunaNfp(row, "drz_totalizador");
  m.numero(6, colunaNfp(row, "drz_crz"), 6)
      .alfa(7, totalizador.isNull() ? totalizador : QVariant(CodigoTotalizadorNfp(totalizador.toString(), e.indicesIss)),
            7);
  m.numero(8, colunaNfp(row, "drz_valor_acumulado"), 13);
  return m.linha();
}

QByteArray RegistroE14::Linha(const LinhaNfp& row, const EntradasNfp& e) {
  MontagemNfp m("E14", chaveNfp(row, {"st_ecf", "st_contador_doc"}));
  BlocoIdentificacaoNfp(m, e);
  m.numero(6, colunaNfp(row, "st_contador_doc"), 6).numero(7, colunaNfp(row, "st_num_coo"), 6);
  m.data(8, dataNfp(row, "st_dt_inicio_emissao", e));
  // A cancelled coupon may have lost its subtotal and net value: 0, in every dialect.
  m.numero(9, colunaNfp(row, "st_subtotal"), 14, 0);
  m.numero(10, colunaNfp(row, "st_desconto"), 13, 0).alfa(11, colunaNfp(row, "st_tipo_desconto"), 1);
  m.numero(12, colunaNfp(row, "st_acrescimo"), 13, 0).alfa(13, colunaNfp(row, "st_tipo_acrescimo"), 1);
  m.numero(14, colunaNfp(row, "st_vl_liq_cupom"), 14, 0).alfa(15, colunaNfp(row, "st_cancelado"), 1);
  m.literal("0000000000000").alfa(17, colunaNfp(row, "st_ordem_ac_dc"), 1);
  m.alfa(18, colunaNfp(row, "st_nome_cliente"), 40).numero(19, colunaNfp(row, "st_doc_cliente"), 14, 0);
  return m.linha();
}

QByteArray RegistroE15::Linha(const LinhaNfp& row, const EntradasNfp& e) {
  MontagemNfp m("E15", chaveNfp(row, {"it_ecf", "it_contador_doc", "it_num_item"}));
  BlocoIdentificacaoNfp(m, e);
  m.numero(6, colunaNfp(row, "it_num_coo"), 6).numero(7, colunaNfp(row, "it_contador_doc"), 6);
  m.numero(8, colunaNfp(row, "it_num_item"), 3).alfa(9, colunaNfp(row, "it_cod_prod"), 14);
  m.alfa(10, colunaNfp(row, "it_descricao"), 100).numero(11, colunaNfp(row, "it_quantidade"), 7);
  m.alfa(12, colunaNfp(row, "it_unidade"), 3).numero(13, colunaNfp(row, "it_valor_unit"), 8);
  m.numero(14, colunaNfp(row, "it_desconto"), 8).numero(15, colunaNfp(row, "it_acrescimo"), 8);
  m.numero(16, colunaNfp(row, "it_valor_liq"), 14).alfa(17, colunaNfp(row, "it_totalizador_parc"), 7);
  m.alfa(18, colunaNfp(row, "it_cancelado"), 1).numero(19, colunaNfp(row, "it_qtde_cancelada"), 7, 0);
  m.numero(20, colunaNfp(row, "it_valor_cancelado"), 13, 0).numero(21, colunaNfp(row, "it_cancel_acrescimo"), 13, 0);
  m.alfa(22, colunaNfp(row, "it_arred_trunc"), 1);
  m.numero(23, colunaNfp(row, "it_decimais_qtde"), 1).numero(24, colunaNfp(row, "it_decimais_vlr_unit"), 1);
  return m.linha();
}

QByteArray RegistroE16::Linha(const LinhaNfp& row, const EntradasNfp& e) {
  MontagemNfp m("E16", chaveNfp(row, {"de_ecf", "de_num_coo"}));
  BlocoIdentificacaoNfp(m, e);
  m.numero(6, colunaNfp(row, "de_num_coo"), 6).numero(7, colunaNfp(row, "de_num_gnf"), 6);
  m.numero(8, colunaNfp(row, "de_num_grg"), 6).numero(9, colunaNfp(row, "de_num_cdc"), 4);
  m.numero(10, colunaNfp(row, "de_num_crz"), 6).alfa(11, colunaNfp(row, "de_denominacao"), 2);
  m.data(12, dataNfp(row, "de_dt_final", e)).hora(13, colunaNfp(row, "de_hr_final"));
  return m.linha();
}

QByteArray RegistroE21::Linha(const LinhaNfp& row, const EntradasNfp& e) {
  MontagemNfp m("E21", chaveNfp(row, {"fp_ecf", "fp_num_ccf", "fp_codigo"}));
  BlocoIdentificacaoNfp(m, e);
  m.numero(6, colunaNfp(row, "fp_num_coo"), 6).numero(7, colunaNfp(row, "fp_num_ccf"), 6);
  m.numero(8, colunaNfp(row, "fp_num_gnf"), 6, 0).alfa(9, colunaNfp(row, "fp_descricao"), 15);
  m.numero(10, colunaNfp(row, "fp_valor_pago"), 13).alfa(11, colunaNfp(row, "fp_estorno"), 1);
  m.numero(12, colunaNfp(row, "fp_valor_estorno"), 13, 0);
  return m.linha();
}

QByteArray RegistroEAD::Linha(const QString& assinaturaHex) {
  return QByteArray("EAD") + FormataAlfa(assinaturaHex, kLargura - 3);
}

}  // namespace ArquivoNfp
