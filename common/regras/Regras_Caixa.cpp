#include "common/regras/Regras_Caixa.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"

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

}  // namespace Regras_Caixa
