#include "common/regras/MovEstoque.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"

#include "platform/ui/Clock.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"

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
    const QString hoje = DataSQL(ui::clock().today());
    if (operacao == "I") {
      Executa(" INSERT INTO " + NomeTabela("mov_estoque") +
                  "(emp_codigo, est_codigo, est_indice, prod_codigo, ent_qtde, ent_valor, sai_qtde, sai_valor,"
                  " ope_codigo, dat_movto, pc_codigo, cc_codigo, dat_alteracao) VALUES (" +
                  inteiro(emp_codigo) + ", " + inteiro(est_codigo) + ", " + inteiro(est_indice) + ", ?, " +
                  numero(ent_qtde) + ", " + numero(ent_valor) + ", " + numero(sai_qtde) + ", " + numero(sai_valor) +
                  ", ?, " + DataSQL(dat_movto) + ", " + numero(pc_codigo) + ", " + numero(cc_codigo) + ", " + hoje +
                  ") ",
              {prod_codigo, ope_codigo});
    } else if (operacao == "U") {
      Executa(" UPDATE " + NomeTabela("mov_estoque") + " SET prod_codigo = ?, ent_qtde = " + numero(ent_qtde) +
                  ", ent_valor = " + numero(ent_valor) + ", sai_qtde = " + numero(sai_qtde) +
                  ", sai_valor = " + numero(sai_valor) + ", ope_codigo = ?, pc_codigo = " + numero(pc_codigo) +
                  ", cc_codigo = " + numero(cc_codigo) + ", dat_alteracao = " + hoje + chave,
              {prod_codigo, ope_codigo});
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

}  // namespace FuncoesDiv
