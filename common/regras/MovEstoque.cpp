#include "common/regras/MovEstoque.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"

#include "platform/db/Connection.h"
#include "platform/ui/Clock.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"

#include <cmath>

namespace FuncoesDiv {

namespace {

// Invariant decimal with a point, a blank before a non-negative number.
QString numero(double x) { return vb::Str(x); }

QString inteiro(int x) { return QString::number(x); }

}  // namespace

bool GravaMovEstoque(const QString& operacao, short emp_codigo, short est_codigo, int est_indice,
                     const QString& prod_codigo, double ent_qtde, double ent_valor, double sai_qtde,
                     double sai_valor, const QString& ope_codigo, const QDate& dat_movto, double pc_codigo,
                     double cc_codigo) {
  strCmd.clear();
  try {
    const QString chave = " where emp_codigo = " + inteiro(emp_codigo) + " and est_codigo = " + inteiro(est_codigo) +
                          " and est_indice = " + inteiro(est_indice);
    const QDate hoje = ui::clock().today();
    if (operacao == "I") {
      Executa(" INSERT INTO " + NomeTabela("mov_estoque") +
                  "(emp_codigo, est_codigo, est_indice, prod_codigo, ent_qtde, ent_valor, sai_qtde, sai_valor,"
                  " ope_codigo, dat_movto, pc_codigo, cc_codigo, dat_alteracao) VALUES (" +
                  inteiro(emp_codigo) + ", " + inteiro(est_codigo) + ", " + inteiro(est_indice) + ", ?, " +
                  numero(ent_qtde) + ", " + numero(ent_valor) + ", " + numero(sai_qtde) + ", " + numero(sai_valor) +
                  ", ?, ?, " + numero(pc_codigo) + ", " + numero(cc_codigo) + ", ?) ",
              {prod_codigo, ope_codigo, dat_movto, hoje});
    } else if (operacao == "U") {
      Executa(" UPDATE " + NomeTabela("mov_estoque") + " SET prod_codigo = ?, ent_qtde = " + numero(ent_qtde) +
                  ", ent_valor = " + numero(ent_valor) + ", sai_qtde = " + numero(sai_qtde) +
                  ", sai_valor = " + numero(sai_valor) + ", ope_codigo = ?, pc_codigo = " + numero(pc_codigo) +
                  ", cc_codigo = " + numero(cc_codigo) + ", dat_alteracao = ?" + chave,
              {prod_codigo, ope_codigo, hoje});
    } else if (operacao == "D") {
      Executa(" DELETE FROM " + NomeTabela("mov_estoque") + chave);
    } else {
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    return false;
  }
}

db::BatchUpdate ApagaMovimentos(db::Connection& cn) {
  return db::BatchUpdate(cn, NomeTabela("mov_estoque"), {},
                         {{"emp_codigo", "integer"}, {"est_codigo", "integer"}, {"est_indice", "integer"}});
}

const QStringList& ColunasMovEstoque() {
  static const QStringList c{"emp_codigo", "est_codigo", "est_indice", "prod_codigo", "ent_qtde",   "ent_valor",    "sai_qtde",
                             "sai_valor",  "ope_codigo", "dat_movto",  "pc_codigo",   "cc_codigo", "dat_alteracao"};
  return c;
}

QVariantList ValoresMovEstoque(short emp_codigo, short est_codigo, int est_indice, const QString& prod_codigo,
                               vb::Currency ent_qtde, vb::Currency ent_valor, vb::Currency sai_qtde, vb::Currency sai_valor,
                               const QString& ope_codigo, const QDate& dat_movto, double pc_codigo, double cc_codigo) {
  auto v = [](vb::Currency c) { return QVariant::fromValue(c); };
  return {int(emp_codigo), int(est_codigo), est_indice, prod_codigo, v(ent_qtde), v(ent_valor), v(sai_qtde),
          v(sai_valor), ope_codigo, dat_movto, qint64(std::llround(pc_codigo)), qint64(std::llround(cc_codigo)),
          ui::clock().today()};
}

void GravaMovEstoque(db::Connection& cn, const QString& operacao, short emp_codigo, short est_codigo, int est_indice,
                     const QString& prod_codigo, vb::Currency ent_qtde, vb::Currency ent_valor, vb::Currency sai_qtde,
                     vb::Currency sai_valor, const QString& ope_codigo, const QDate& dat_movto, double pc_codigo,
                     double cc_codigo) {
  const QVariantList chave{int(emp_codigo), int(est_codigo), est_indice};
  const QString onde = QStringLiteral(" where emp_codigo = ? and est_codigo = ? and est_indice = ?");
  const QDate hoje = ui::clock().today();
  const QVariant pc = qint64(std::llround(pc_codigo)), cc = qint64(std::llround(cc_codigo));
  auto v = [](vb::Currency c) { return QVariant::fromValue(c); };
  if (operacao == "I") {
    const QStringList marcas(ColunasMovEstoque().size(), QStringLiteral("?"));
    cn.Execute("insert into" + NomeTabela("mov_estoque") + "(" + ColunasMovEstoque().join(", ") + ") values (" +
                   marcas.join(", ") + ")",
               ValoresMovEstoque(emp_codigo, est_codigo, est_indice, prod_codigo, ent_qtde, ent_valor, sai_qtde, sai_valor,
                                 ope_codigo, dat_movto, pc_codigo, cc_codigo));
  } else if (operacao == "U") {
    cn.Execute("update" + NomeTabela("mov_estoque") +
                   "set prod_codigo = ?, ent_qtde = ?, ent_valor = ?, sai_qtde = ?, sai_valor = ?, ope_codigo = ?,"
                   " pc_codigo = ?, cc_codigo = ?, dat_alteracao = ?" + onde,
               QVariantList{prod_codigo, v(ent_qtde), v(ent_valor), v(sai_qtde), v(sai_valor), ope_codigo, pc, cc, hoje} +
                   chave);
  } else if (operacao == "D") {
    cn.Execute("delete from" + NomeTabela("mov_estoque") + onde.mid(1), chave);
  } else {
    throw vb::Error(5, QStringLiteral("Operação de movimento de estoque desconhecida: ") + operacao);
  }
}

}  // namespace FuncoesDiv
