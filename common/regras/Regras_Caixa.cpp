#include "common/regras/Regras_Caixa.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"

#include <QStringList>

namespace Regras_Caixa {

namespace {

// A signed term of the statement: "- 100", "+ 2.5", "- -3" (the blank keeps it no comment).
QString termo(const QString& sinal, double valor) { return sinal + " " + vb::Str(valor).trimmed(); }

QString condicaoCaixa() {
  return " where emp_codigo = " + QString::number(intEmpresa) + " and login_id = ? and cx_data >= ?";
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
                          condicaoCaixa(),
                      {quem(login), dia});
}

void rgr_atu_saldo_especie(const QDate& dia, double valor, const QString& classe, int esp_codigo,
                           const QString& login) {
  QString ajuste;
  if (classe == "+" || classe == "-") ajuste = termo(classe == "+" ? "-" : "+", valor);
  FuncoesDiv::Executa("update " + FuncoesDiv::NomeTabela("caixas_status_esp") + " set cxesp_saldo = cxesp_saldo " +
                          ajuste + condicaoCaixa() + " and esp_codigo = " + QString::number(esp_codigo),
                      {quem(login), dia});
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

namespace Regras_Caixa {

namespace {

// A stored day as the engine gives it back: a date, or ISO text (with or without its time).
QDate diaGuardado(const QVariant& v) {
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
  if (v.typeId() == QMetaType::QDate) return v.toDate();
  const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
  return d.isValid() ? d : vb::CDate(v).date();
}

QString data(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// "27/12/2026", "27/12/2026 e 28/12/2026", "26/12/2026, 27/12/2026 e 28/12/2026".
QString listaDatas(const QList<QDate>& dias) {
  QStringList t;
  for (const QDate& d : dias) t << data(d);
  if (t.size() < 2) return t.value(0);
  const QString ultima = t.takeLast();
  return t.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultima;
}

// "O caixa de 28/12/2026 do usuário ANA continua aberto" / "Os caixas de ... continuam abertos".
QString abertos(const CaixaDaVenda& c) {
  const bool um = c.outrosAbertos.size() == 1;
  return (um ? QStringLiteral("O caixa de ") : QStringLiteral("Os caixas de ")) + listaDatas(c.outrosAbertos) +
         QStringLiteral(" do usuário ") + c.login.trimmed() +
         (um ? QStringLiteral(" continua aberto") : QStringLiteral(" continuam abertos"));
}

QString feche(const CaixaDaVenda& c) {
  return (c.outrosAbertos.size() == 1 ? QStringLiteral("feche o caixa de ") : QStringLiteral("feche os caixas de ")) +
         listaDatas(c.outrosAbertos);
}

}  // namespace

std::pair<QString, QVariantList> LeituraCaixas(short emp_codigo, const QString& login) {
  return {QStringLiteral("select cx_data from") + FuncoesDiv::NomeTabela(QStringLiteral("caixas_status")) +
              QStringLiteral("where emp_codigo = ? and cx_status = 'A' and login_id = ? order by cx_data"),
          {int(emp_codigo), login}};
}

std::optional<CaixaDaVenda> LeCaixaDaVenda(db::Connection& cn, short emp_codigo, const QString& login,
                                           const QDate& dia) {
  // Every open drawer of the login: a day's row is found by its date as the engine gives it
  // back, whatever form the date was stored in, and the open ones of other days are named.
  QVector<QVector<QVariantList>> lidas;
  if (!FuncoesDiv::abreLeituras(cn, {LeituraCaixas(emp_codigo, login)}, lidas)) return std::nullopt;
  CaixaDaVenda c;
  c.dia = dia;
  c.login = login;
  for (const QVariantList& r : std::as_const(lidas[0])) {
    const QDate d = diaGuardado(r.value(0));
    if (d == c.dia) c.aberto = true;
    else if (!c.outrosAbertos.contains(d)) c.outrosAbertos << d;
  }
  return c;
}

std::optional<QString> RecusaCaixa(const CaixaDaVenda& c) {
  if (c.aberto) return std::nullopt;
  const QString venda = QStringLiteral("A venda é de ") + data(c.dia) + QStringLiteral(" e o caixa desse dia não está aberto");
  if (c.outrosAbertos.isEmpty())
    return QStringLiteral("Lançamento com movimentação de caixa que ainda não foi aberto!\n\n") + venda +
           QStringLiteral(" para o usuário ") + c.login.trimmed() + QStringLiteral(". Abra o caixa de ") + data(c.dia) +
           QStringLiteral(" e grave a venda de novo, ou grave-a sem valor recebido no caixa.");
  return QStringLiteral("Lançamento com movimentação de caixa com data diferente do caixa aberto!\n\n") +
         CaixaDeOutroDia(c, QStringLiteral("A venda"), QStringLiteral("grave a venda de novo"));
}

QString CaixaDeOutroDia(const CaixaDaVenda& c, const QString& oQue, const QString& refazer) {
  if (c.aberto || c.outrosAbertos.isEmpty()) return {};
  return abertos(c) + QStringLiteral(". ") + oQue + QStringLiteral(" é de ") + data(c.dia) +
         QStringLiteral(" e o caixa desse dia não está aberto: ") + feche(c) + QStringLiteral(", abra o caixa de ") +
         data(c.dia) + QStringLiteral(" e ") + refazer + QStringLiteral(".");
}

QString AvisoCaixaDeOutroDia(const CaixaDaVenda& c) {
  if (c.aberto || c.outrosAbertos.isEmpty()) return {};
  return abertos(c) + QStringLiteral(" e o caixa de hoje (") + data(c.dia) +
         QStringLiteral(") não foi aberto: esta venda abre sem o recebimento no caixa (só orçamentos e pedidos). Para "
                        "receber vendas, ") +
         feche(c) + QStringLiteral(", abra o caixa de ") + data(c.dia) + QStringLiteral(" e abra esta tela de novo.");
}

}  // namespace Regras_Caixa
