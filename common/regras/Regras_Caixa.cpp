#include "common/regras/Regras_Caixa.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"

#include "platform/db/Connection.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"

namespace Regras_Caixa {

namespace {

// A signed term of the statement: "- 100", "+ 2.5", "- -3" (the blank keeps it no comment).
QString termo(const QString& sinal, double valor) { return sinal + " " + vb::Str(valor).trimmed(); }

QString condicao(const QDate& dia) {
  return " where emp_codigo = " + QString::number(intEmpresa) + " and login_id = ? and cx_data >= " +
         FuncoesDiv::DataSQL(dia);
}

QString quem(const QString& login) { return login.isEmpty() ? strUsuario : login; }

}  // namespace

void rgr_atu_saldo_caixa(const QDate& dia, double valor1, const QString& classe, double valor2,
                         const QString& operador, const QString& login) {
  QString ajuste;
  if (classe == "+" || classe == "-") {
    if (operador != "+" && operador != "-")
      throw vb::Error(vb::ErrInvalidCall, QStringLiteral("Operador inválido: \"%1\".").arg(operador));
    ajuste = termo(classe == "+" ? "-" : "+", valor1) + " " + termo(operador, valor2);
  }
  FuncoesDiv::Executa("update " + FuncoesDiv::NomeTabela("caixas_status") + " set cx_saldo = cx_saldo " + ajuste +
                          condicao(dia),
                      {quem(login)});
}

void rgr_atu_saldo_especie(const QDate& dia, double valor, const QString& classe, int esp_codigo,
                           const QString& login) {
  QString ajuste;
  if (classe == "+" || classe == "-") ajuste = termo(classe == "+" ? "-" : "+", valor);
  FuncoesDiv::Executa("update " + FuncoesDiv::NomeTabela("caixas_status_esp") + " set cxesp_saldo = cxesp_saldo " +
                          ajuste + condicao(dia) + " and esp_codigo = " + QString::number(esp_codigo),
                      {quem(login)});
}

void rgr_atu_saldo_caixa(db::Connection& cn, short emp_codigo, const QDate& dia, vb::Currency valor1,
                         const QString& classe, vb::Currency valor2, const QString& operador, const QString& login) {
  if (classe != "+" && classe != "-") return;
  if (operador != "+" && operador != "-")
    throw vb::Error(vb::ErrInvalidCall, QStringLiteral("Operador inválido: \"%1\".").arg(operador));
  const vb::Currency ajuste = (classe == "+" ? -valor1 : valor1) + (operador == "+" ? valor2 : -valor2);
  cn.Execute("update " + FuncoesDiv::NomeTabela("caixas_status") +
                 " set cx_saldo = cx_saldo + ? where emp_codigo = ? and login_id = ? and cx_data >= ?",
             {ajuste, int(emp_codigo), quem(login), dia});
}

void rgr_atu_saldo_especie(db::Connection& cn, short emp_codigo, const QDate& dia, vb::Currency valor,
                           const QString& classe, int esp_codigo, const QString& login) {
  if (classe != "+" && classe != "-") return;
  cn.Execute("update " + FuncoesDiv::NomeTabela("caixas_status_esp") +
                 " set cxesp_saldo = cxesp_saldo + ? where emp_codigo = ? and login_id = ? and cx_data >= ? and esp_codigo = ?",
             {classe == "+" ? -valor : valor, int(emp_codigo), quem(login), dia, esp_codigo});
}

}  // namespace Regras_Caixa
