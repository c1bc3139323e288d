// The order, quote and sales receipt.

#include "common/FuncoesDiv.h"
#include "common/ParamChaves.h"
#include "common/Sessao.h"
#include "common/layout/RotinaDocumento.h"
#include "common/shell/Programa.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Convert.h"
#include "printing/Argumentos.h"
#include "printing/ImpPedOrc.h"
#include "printing/LeituraPedido.h"
#include "printing/acrComprov.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace ImpPedOrc {

using namespace FuncoesDiv;

namespace {

// ImpPOMat of the order, quote and receipt: 59 arguments, 60 for the staff agreement; after
// the order's own (LeituraPedido::Cabecalho):
const Posicao kArgumentosPedido[] = {
    {17, "itens", Forma::Recordset},
    {18, "parcelas", Forma::Recordset},
    {19, "cf_codigo"},
    {20, "ped_auxiliar"},
    {21, "ped_emissao", Forma::Padrao, LeituraPedido::kData, LeituraPedido::kSemData},
    {22, "ped_obs", Forma::Observacao},
    {23, "cf_bairroent"},
    {24, "ped_formapagto", Forma::Zeros, "1"},
    {25, "cpr_descricao"},
    {26, "ped_natoper"},
    {27, "no_descr"},
    {28, "ped_rom_ent", Forma::Romaneio},
    {29, "cf_apelido"},
    {30, "os_numero"},
    {31, "os_compl"},
    {32, "estabelecimento", Forma::Recordset},
    {33, "pedido", Forma::Recordset},
    {34, "conveniada", Forma::Recordset},
    {35, "med_nome"},
    {36, "cancelado"},
    {37, "ped_status", Forma::Texto, nullptr, "0"},
    {39, "convenio"},
    {40, "versao"},
    {53, "med_crm"},
    {55, "especies", Forma::Recordset},
    {56, "cliente", Forma::Recordset},
    {57, nullptr, Forma::Recordset},
    {58, nullptr, Forma::Recordset},
    {59, nullptr, Forma::Recordset},
    {60, "codigo_convenio", Forma::Valor},
};

// The order's lines: the sold lines, then the returned ones under the same names. Each
// entry: the column's name, and the returned line's column (nullptr: 0, "''": empty text).
struct ColunaItem {
  const char* nome;
  const char* devolvido;
};
const ColunaItem kColunasItens[] = {
    {"est_indice", "est_indice"}, {"col_codigo", "col_codigo"}, {"prod_cusme", nullptr},
    {"item_redicms", nullptr},    {"item_clasfisc", "''"},     {"item_sittrib", "''"},
    {"prod_tipo", "''"},          {"item_descr", "''"},        {"imp_ecf", "''"},
    {"est_docto", nullptr},       {"emp_codigo", "emp_codigo"}, {"est_codigo", "est_codigo"},
    {"ped_numero", "ped_numero"}, {"ped_compl", "ped_compl"},  {"item_numero", "item_numero"},
    {"prod_codigo", "prod_codigo"}, {"item_qtde", "man_qtde"}, {"item_peso", "man_peso"},
    {"item_bruto", nullptr},      {"item_vlunit", "man_valunit"}, {"item_subtotal", "man_total"},
    {"item_difer", nullptr},      {"item_total", "man_total"}, {"item_base", nullptr},
    {"item_aicms", nullptr},      {"item_vicms", nullptr},     {"item_aipi", nullptr},
    {"item_vipi", nullptr},       {"item_aiss", nullptr},      {"item_viss", nullptr},
    {"item_unidade", "''"},       {"item_comissao", nullptr},  {"pre_valor", nullptr},
};

QString sqlItensPedido(bool porVendedor) {
  QStringList vendidos, devolvidos;
  for (const ColunaItem& c : kColunasItens) {
    const QString nome = QString::fromLatin1(c.nome);
    vendidos << "i." + nome;
    // the returned line's seller code is a text column: read as the sold lines' number
    const QString d = !c.devolvido                         ? QStringLiteral("0")
                      : QByteArray(c.devolvido) == "''"        ? QStringLiteral("''")
                      : QByteArray(c.devolvido) == "col_codigo" ? QStringLiteral("cast(m.col_codigo as integer)")
                                                                : "m." + QString::fromLatin1(c.devolvido);
    devolvidos << d + " as " + nome;
  }
  const QString produto = QStringLiteral(", p.prod_unidade, p.prod_descr, p.prod_abrev") +
                          (porVendedor ? QStringLiteral(", k.col_nome") : QString());
  auto vendedor = [&](const QString& linha, const QString& codigo) {
    return porVendedor ? QStringLiteral(" inner join") + NomeTabela("colaboradores") + "k on k.emp_codigo = " +
                             linha + ".emp_codigo and k.col_codigo = " + codigo
                       : QString();
  };
  const QString chave = QStringLiteral(" where %1.emp_codigo = ? and %1.est_codigo = ? and %1.ped_numero = ? and "
                                       "%1.ped_compl = ?");
  QString sql = "select " + vendidos.join(", ") + produto + " from" + NomeTabela("pedidos_itens") +
                "i inner join" + NomeTabela("produtos") + "p on p.prod_codigo = i.prod_codigo" + vendedor("i", "i.col_codigo") +
                chave.arg("i") + " union all select " + devolvidos.join(", ") + produto + " from" +
                NomeTabela("pedidos_manut_itens") + "m inner join" + NomeTabela("produtos") +
                "p on p.prod_codigo = m.prod_codigo" + vendedor("m", "cast(m.col_codigo as integer)") + chave.arg("m");
  if (porVendedor) sql += QStringLiteral(" order by col_codigo desc");
  return sql;
}

bool abrePedido(db::Recordset& rs, const QString& sql, const QVariantList& parametros) {
  strSql = sql;
  return abretabela(rs, strSql, cnnBanco, 1, parametros);
}

// The staff agreement: the COMUNIX agreement 408 or 390, or agreement company 1050 or 1036.
bool convenioFuncionarios(int conveniada) {
  return intConvenioComunix == 408 || intConvenioComunix == 390 || conveniada == 1050 || conveniada == 1036;
}

}  // namespace

void ImprimePedido(int numero, const QString& complemento, const QString& impressora, short tipo, bool cancelado) {
  RotinaDocumento r(tipo == 1 ? Documento::Pedido : Documento::Comprovante);
  r.Executa([&] {
    if (!r.LeCaminho()) return;
    // Only "S" shows the document; any other value prints it on the channel opened here.
    const bool naTela = Param::LeParametro(Param::VisualizaComprovante, true) == QLatin1String("S");
    if (!naTela && !r.AbreImpressora(impressora)) return;

    r.PreenchendoCampos();
    db::Recordset pedido;
    if (!LeituraPedido::Abre(pedido, numero, complemento)) return;
    auto campo = [&](const char* nome) { return LeituraPedido::Campo(pedido, QString::fromLatin1(nome)); };
    const QDate data = campo("ped_data").toDate();  // the first read: an order not found ends here

    MensagemStatus(QStringLiteral("Procurando divisão por espécie..."));
    db::Recordset especies;
    const QVariant movto = campo("movto_seq");
    if (!abrePedido(especies,
                    "select e.*, m.odc_num, s.esp_descricao from" + NomeTabela("mov_caixa") + "m inner join" +
                        NomeTabela("mov_caixa_esp") +
                        "e on e.emp_codigo = m.emp_codigo and e.cx_data = m.cx_data and e.login_id = m.login_id "
                        "inner join" + NomeTabela("especies") +
                        "s on s.esp_codigo = e.esp_codigo where m.emp_codigo = ? and m.movto_seq = ? and "
                        "m.cx_data >= ? and m.cx_data <= ? and m.login_id = ? order by e.id",
                    {int(intEmpresa), vb::IsNull(movto) ? 0 : vb::CLng(movto), QDateTime(data, QTime(0, 0, 0)),
                     QDateTime(data, QTime(23, 59, 59)), NuloTexto(campo("login_id"))}))
      return;

    const int conveniada = NuloTexto(campo("con_codigo")).isEmpty() ? 0 : vb::CLng(campo("con_codigo"));
    QString convenio;
    if (conveniada > 0) {
      db::Recordset nome;
      if (!abrePedido(nome,
                      "select con_nome from" + NomeTabela("conveniadas") +
                          "where con_codigo = ? and con_cod_conv = ? and con_web = ?",
                      {conveniada, campo("con_cod_conv"), campo("con_web")}))
        return;
      convenio = nome.Eof() ? QStringLiteral("NE - checar cadastro")
                            : QString::number(conveniada) + " - " + NuloTexto(nome.value("con_nome"));
    }
    db::Recordset conveniadas;
    if (!abrePedido(conveniadas, "select * from" + NomeTabela("conveniadas") + "where con_codigo = ?", {conveniada}))
      return;
    varTextoLayout = QVariant();

    db::Recordset os;
    if (!abrePedido(os,
                    "select os_numero, os_compl from" + NomeTabela("ordservico") +
                        "where emp_codigo = ? and est_codigo = ? and ped_numero = ? and ped_compl = ?",
                    {int(intEmpresa), int(intEstab), numero, complemento}))
      return;

    const QVariantList chave{int(intEmpresa), int(intEstab), numero, complemento};
    MensagemStatus(QStringLiteral("Montando seção Parcelas..."));
    db::Recordset parcelas;
    if (!abrePedido(parcelas,
                    "select * from" + NomeTabela("pedidos_parcelas") +
                        "where emp_codigo = ? and est_codigo = ? and ped_numero = ? and ped_compl = ?",
                    chave))
      return;
    MensagemStatus(QStringLiteral("Montando seção Itens..."));
    db::Recordset itens;
    const bool porVendedor = Param::LeParametro(Param::VendedorPorItem) == QLatin1String("S");
    if (!abrePedido(itens, sqlItensPedido(porVendedor), chave + chave)) return;

    db::Recordset estabelecimento;
    if (!r.LendoLayout(&estabelecimento)) return;
    QString medico;
    const QVariant crm = campo("med_crm");
    if (!NuloTexto(crm).isEmpty()) {
      db::Recordset med;
      if (!abrePedido(med, "select med_nome from" + NomeTabela("medicos") + "where med_crm = ?", {crm})) return;
      if (!med.Eof()) medico = NuloTexto(med.value("med_nome"));
    }
    db::Recordset cliente;
    if (!abrePedido(cliente, "select * from" + NomeTabela("clifor") + "where cf_docto = ?", {campo("cf_docto")}))
      return;

    int total = 59;
    if (convenioFuncionarios(conveniada)) {
      total = 60;
      r.setCaminho(QFileInfo(r.Caminho()).dir().filePath(QStringLiteral("comprov_corvane.sc$")));
    }
    const QVariantMap calculados{
        {"os_numero", os.Eof() ? QVariant(QString()) : os.value("os_numero")},
        {"os_compl", os.Eof() ? QVariant(QString()) : os.value("os_compl")},
        {"itens", r.Recordset(itens)},
        {"parcelas", r.Recordset(parcelas)},
        {"estabelecimento", r.Recordset(estabelecimento)},
        {"pedido", r.Recordset(pedido)},
        {"conveniada", r.Recordset(conveniadas)},
        {"especies", r.Recordset(especies)},
        {"cliente", r.Recordset(cliente)},
        {"med_nome", medico},
        {"cancelado", cancelado ? QStringLiteral("True") : QStringLiteral("False")},
        {"convenio", convenio},
        {"versao", QStringLiteral("Autorizador versao ") + Shell::Versao()},
        {"codigo_convenio", intConvenioComunix != 0 ? int(intConvenioComunix) : conveniada},
    };
    const Fonte fonte = [&](const QString& nome) {
      const auto c = calculados.constFind(nome);
      return c != calculados.constEnd() ? *c : LeituraPedido::Campo(pedido, nome);
    };
    const std::span<const Posicao> cabecalho = LeituraPedido::Cabecalho();
    QVariantList args = MontaArgumentos(total, cabecalho.data(), cabecalho.data() + cabecalho.size(), fonte);
    PreencheArgumentos(args, std::begin(kArgumentosPedido), std::end(kArgumentosPedido), fonte);
    const QVariant texto = r.ExecutaLayout(args);
    if (naTela) {
      acrComprov::Exibe();
    } else {
      r.Imprime(texto);
    }
  });
}

}  // namespace ImpPedOrc
