// The printed order or quote of a stored order, and the payment-plan simulation of a quote.

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/regras/Centavos.h"
#include "common/relatorio/Relatorio.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "printing/ImpPedOrc.h"
#include "printing/acrPedidos.h"

namespace ImpPedOrc {

using namespace FuncoesDiv;

namespace {

QString visualizaMoeda(vb::Currency v) { return vb::Format(QVariant::fromValue(v), QStringLiteral("###,###,##0.00")); }

void visualizaMensagem(const QString& texto) {
  strMensagem = texto;
  strBotoes = QStringLiteral("64");
  strTitulo = QStringLiteral("Pedidos");
  Mensagem();
}

}  // namespace

void VisualizaPedido(int numero, const QString& complemento, const std::function<void()>& simulaPlanos) {
  try {
    strSql = QStringLiteral("select * from ") + NomeTabela("pedidos") +
             QStringLiteral(" where emp_codigo = ? and est_codigo = ? and ped_numero = ? and ped_compl = ?");
    if (!abretabela(adoRSRelatorio, strSql, cnnBanco, 1, {intEmpresa, intEstab, numero, complemento.toUpper()})) return;
    if (adoRSRelatorio.Eof()) {
      visualizaMensagem(QStringLiteral("O pedido ainda não foi incluído, portanto não pode ser impresso!"));
      MensagemStatus(QString());
      return;
    }
    const bool orcamento = NuloNumero(adoRSRelatorio.value("ped_status")) == 0;
    const int ped = NuloNumero(adoRSRelatorio.value("ped_numero"));
    const QString compl_ = NuloTexto(adoRSRelatorio.value("ped_compl"));
    // One item query serves both designs (the customer and seller joined outside, so a sale
    // without a register row still prints).
    if (!acrPedidos::AbreItens(adoRSRelatorio, ped, compl_)) return;
    if (orcamento) {
      if (simulaPlanos) simulaPlanos();
      ui::screen().setMousePointer(ui::vbDefault);
      AbreRelatorio(adoRSRelatorio, acrOrcamento::instancia());
    } else {
      ui::screen().setMousePointer(ui::vbDefault);
      AbreRelatorio(adoRSRelatorio, acrPedidos::instancia());
    }
    MensagemStatus(QString());
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    ui::screen().setMousePointer(ui::vbDefault);
    visualizaMensagem(QStringLiteral("Ocorreu um erro na impressão do pedido!") + QChar(13) + vb::Err().Description);
    MensagemStatus(QString());
  }
}

bool SimulaPlanos(vb::Currency subtotal, const QDate& data, const QString& sqlCondicoes, const QVariantList& valores) {
  using vb::Currency;
  xaImpressaoPedido.ReDim(1, 0, 0, 5);
  db::Recordset condicoes, prazos;
  if (!abretabela(condicoes, sqlCondicoes + QStringLiteral(" order by cpr_num"), cnnBanco, 1, valores)) return false;
  for (; !condicoes.Eof(); condicoes.MoveNext()) {
    MensagemStatus(QStringLiteral("Definindo valor total..."));
    // A condition without a percentage changes nothing (as "A VISTA" is often kept).
    const Currency percentual = condicoes.value("cpr_valor").isNull() ? Currency() : vb::CCur(condicoes.value("cpr_valor"));
    const Currency variacao = percentual * subtotal / 100;
    const Currency total = NuloTexto(condicoes.value("cpr_operacao")) == QLatin1String("+") ? subtotal + variacao
                                                                                            : subtotal - variacao;
    const Currency ajuste = total - subtotal;
    const QString descricao = NuloTexto(condicoes.value("cpr_descricao")).toUpper();
    strSql = QStringLiteral("select cpr_parcela from ") + NomeTabela("cond_pagto_prazos") +
             QStringLiteral(" where emp_codigo = ? and cpr_num = ? order by cpr_parcela");
    if (!abretabela(prazos, strSql, cnnBanco, 1, {intEmpresa, condicoes.value("cpr_num")})) return false;
    const int n = prazos.RecordCount();
    auto& a = xaImpressaoPedido;
    int l = 0;
    if (n > 0) {
      const Currency valor = Regras::DivideCentavos(total, n);
      Currency pago;
      QDate vencimento = data;
      for (int k = 1; k <= n; ++k) {
        l = a.AppendRow();
        const Currency parcela = k == n ? (total - pago).round(2, vb::Rounding::HalfEven) : valor;
        const QString texto = visualizaMoeda(parcela);
        a(l, 0) = descricao;
        a(l, 1) = QString::number(k);
        a(l, 2) = vencimento.toString(QStringLiteral("dd/MM/yyyy"));
        a(l, 3) = texto;
        a(l, 4) = QString();
        a(l, 5) = QString();
        pago += parcela;
        vencimento = vencimento.addDays(30);
      }
    } else {
      l = a.AppendRow();
      a(l, 0) = descricao;
      a(l, 1) = QStringLiteral("1");
      a(l, 2) = data.toString(QStringLiteral("dd/MM/yyyy"));
      a(l, 3) = visualizaMoeda(total);
    }
    a(l, 4) = visualizaMoeda(ajuste);
    a(l, 5) = visualizaMoeda(total);
    const int vazia = a.AppendRow();
    for (int c = 0; c <= 5; ++c) a(vazia, c) = QString();
  }
  return true;
}

}  // namespace ImpPedOrc
