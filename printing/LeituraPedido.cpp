#include "printing/LeituraPedido.h"

#include "common/ClienteAnonimoSql.h"
#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Variant.h"

namespace ImpPedOrc::LeituraPedido {

using namespace FuncoesDiv;

namespace {

bool leituraOracle() { return strBanco == QLatin1String("Oracle"); }

constexpr const char* kMoeda = "###,###,##0.00";

const Posicao kCabecalho[] = {
    {2, "ped_difer", Forma::Padrao, kMoeda},
    {3, "col_codigo"},
    {4, "ped_subtotal", Forma::Padrao, kMoeda},
    {5, "ped_compl"},
    {6, "ped_entrega", Forma::Padrao, kData, kSemData},
    {7, "ped_data", Forma::Padrao, kData},
    {8, "ped_numero", Forma::Zeros, "6"},
    {9, "docto"},
    {10, "cidade_uf"},
    {11, "cf_cepent", Forma::Padrao, "#####-###", "00000-000"},
    {12, "cf_nome"},
    {13, "cf_fone"},
    {14, "cf_enderent"},
    {15, "col_nome"},
    {16, "ped_total", Forma::Padrao, kMoeda},
};

}  // namespace

std::span<const Posicao> Cabecalho() { return kCabecalho; }

bool Abre(db::Recordset& rs, int numero, const QString& complemento) {
  const QString colunas = QStringLiteral("select p.*") + ClienteAnonimoSql::Colunas("p", "c") +
                          QStringLiteral(", c.con_codigo as con_codigo_cli, v.col_nome, cp.cpr_descricao, n.no_descr");
  const QString chave = QStringLiteral("p.emp_codigo = ? and p.est_codigo = ? and p.ped_numero = ? and p.ped_compl = ?");
  if (leituraOracle()) {
    strSql = colunas + " from " + ClienteAnonimoSql::Origem("p", "c") + "," + NomeTabela("colaboradores") + "v," +
             NomeTabela("cond_pagto") + "cp," + NomeTabela("nat_operacao") +
             "n where v.emp_codigo = p.emp_codigo and v.col_codigo = p.col_codigo"
             " and cp.emp_codigo = p.emp_codigo and cp.cpr_num = p.cpr_num and n.emp_codigo = p.emp_codigo"
             " and n.no_codigo = p.ped_natoper and n.no_comp = p.ped_nocomp" + ClienteAnonimoSql::Juncao("p", "c") +
             " and " + chave;
  } else {
    strSql = colunas + " from " + ClienteAnonimoSql::Origem("p", "c") + " left join" + NomeTabela("colaboradores") +
             "v on v.emp_codigo = p.emp_codigo and v.col_codigo = p.col_codigo left join" +
             NomeTabela("cond_pagto") + "cp on cp.emp_codigo = p.emp_codigo and cp.cpr_num = p.cpr_num left join" +
             NomeTabela("nat_operacao") +
             "n on n.emp_codigo = p.emp_codigo and n.no_codigo = p.ped_natoper and n.no_comp = p.ped_nocomp where " +
             chave;
  }
  return abretabela(rs, strSql, cnnBanco, 1, {int(intEmpresa), int(intEstab), numero, complemento});
}

QVariant Campo(db::Recordset& rs, const QString& nome) {
  if (nome == QLatin1String("docto")) {
    const QVariant docto = rs.Fields("cf_docto").Value();
    if (NuloTexto(docto) != QLatin1String(ClienteAnonimoSql::kDocumentoAnonimo)) return docto;
    // A consumer who gave no CPF or CNPJ has none stored: the document is empty, not missing.
    const QVariant digitado = rs.Fields("ped_cnpj").Value();
    return vb::IsNull(digitado) || !digitado.isValid() ? QVariant(QStringLiteral("")) : digitado;
  }
  if (nome == QLatin1String("cidade_uf"))
    return NuloTexto(rs.Fields("cf_cidadeent").Value()) + '/' + NuloTexto(rs.Fields("cf_ufent").Value());
  return rs.Fields(nome).Value();
}

}  // namespace ImpPedOrc::LeituraPedido
