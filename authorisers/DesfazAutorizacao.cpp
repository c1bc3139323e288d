// The undo of a sale's agreement-card authorisation, by terminal.

#include "authorisers/DesfazAutorizacao.h"

#include "authorisers/AutorizadorConvenio.h"

#include "common/FuncoesDiv.h"
#include "platform/db/Connection.h"

#include <QSqlQuery>

namespace convenio {

std::optional<QString> AutorizacaoWeb(const QString& ped_autorizacao) {
  bool ok = false;
  const qint64 numero = ped_autorizacao.trimmed().toLongLong(&ok);
  if (!ok) return std::nullopt;
  const QString texto = QString::number(numero);
  return texto.left(qMax(0, int(texto.size()) - 2));
}

QString CentavosWeb(vb::Currency total) {
  return QString::number((total * 100).round(0, vb::Rounding::HalfEven).raw() / vb::Currency::Scale);
}

ResultadoDesfaz DesfazAutorizacao(AutorizadorConvenio& autorizador, db::Connection& cn, short emp, short est,
                                  const AutorizacaoVenda& venda) {
  ResultadoDesfaz r;
  bool numerico = false;
  const int terminal = venda.pos_numero.isNull() ? 0 : venda.pos_numero.toString().trimmed().toInt(&numerico);
  if (!numerico || (terminal != 99 && terminal != 1)) return r;
  r.estado = Desfazimento::SemResposta;
  if (venda.ped_autorizacao.trimmed().isEmpty()) {
    r.erro = QStringLiteral("A venda não tem o número da autorização.");
    return r;
  }

  if (terminal == 99) {
    if (venda.ped_cartao.trimmed().isEmpty()) {
      r.erro = QStringLiteral("A venda não tem o número do cartão.");
      return r;
    }
    const comunix::ResultadoCancela c =
        autorizador.Cancela(venda.ped_cartao.trimmed(), venda.ped_autorizacao.trimmed(), venda.ped_total,
                            venda.notaFiscal ? comunix::FormaCancelamento::Nota : comunix::FormaCancelamento::Comanda);
    switch (c.estado) {
      case comunix::Cancelamento::ClienteInativo:
        r.estado = Desfazimento::Inativo;
        break;
      case comunix::Cancelamento::Feito:
        r.estado = Desfazimento::Feito;
        r.autorizacao = c.autorizacao;
        break;
      case comunix::Cancelamento::Recusado:
        r.estado = Desfazimento::Recusado;
        break;
      case comunix::Cancelamento::SemResposta:
        // the approval may stand: name it, so the cashier can have it cancelled
        r.erro = QStringLiteral("O Comunix não respondeu ao pedido de cancelamento da autorização ") +
                 venda.ped_autorizacao.trimmed() + QLatin1Char('.');
        break;
    }
    return r;
  }

  const std::optional<QString> autorizacao = AutorizacaoWeb(venda.ped_autorizacao);
  if (!autorizacao) {
    r.erro = QStringLiteral("A autorização ") + venda.ped_autorizacao.trimmed() + QStringLiteral(" não é um número.");
    return r;
  }
  QString endereco = venda.endereco.trimmed();
  if (endereco.isEmpty()) {
    QSqlQuery q = cn.Run("select pos_conexao from" + FuncoesDiv::NomeTabela(QStringLiteral("pos")) +
                             "where emp_codigo = ? and est_codigo = ? and pos_numero = 1",
                         {int(emp), int(est)});
    if (q.next() && !q.isNull(0)) endereco = q.value(0).toString().trimmed();
  }
  if (endereco.isEmpty()) {
    r.erro = QStringLiteral("O endereço do serviço de autorização (terminal 1) não está cadastrado.");
    return r;
  }
  QString erro;
  const std::optional<QString> resposta =
      autorizador.cancelaautor(endereco, *autorizacao, CentavosWeb(venda.ped_total), &erro);
  if (!resposta) {
    r.erro = erro.isEmpty() ? QStringLiteral("O serviço de autorização não respondeu.") : erro;
    return r;
  }
  if (resposta->isEmpty()) {
    r.estado = Desfazimento::Feito;
    return r;
  }
  r.estado = Desfazimento::Recusado;
  const qsizetype i = resposta->indexOf(QLatin1String("mensagem="));
  r.mensagem = i >= 0 ? resposta->mid(i + 9) : resposta->mid(8);
  return r;
}

}  // namespace convenio
