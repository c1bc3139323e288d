// GravaVenda: the steps of a recording in their order, each as the caller's profile allows,
// with a refusal or a failure turned into the result.

#include "sales/posting/GravaVenda.h"

#include "common/FuncoesDiv.h"
#include "platform/db/Connection.h"
#include "sales/posting/TerminalCartao.h"
#include "sales/posting/Travas.h"
#include "platform/vb/Error.h"

namespace vendas {

void TelasDasLinhas(db::Connection& cn, const VendaDocumento& doc, const PerfilVenda& perfil, const GanchosVenda& ganchos) {
  if (!ganchos.telaDaLinha || !perfil.linhas) return;
  int item = 0;
  for (const LinhaProduto& p : doc.produtos) {
    item = p.item_numero > 0 ? p.item_numero : item + 1;
    ganchos.telaDaLinha(cn, doc, p, item);
  }
}

ResultadoGravacao GravaVenda(db::Connection& cn, VendaDocumento& doc, const PerfilVenda& perfil,
                             const GanchosVenda& ganchos) {
  ResultadoGravacao r;
  r.rastro.pedido = doc.chave;
  r.ped_numero = doc.chave.ped_numero;
  try {
    // What the sale shares with other stations, locked in one order: the general keys first.
    // What the products' keys need is read with the general keys, and the stored state of the
    // order after them, in their statement, when no hook settles the number in between.
    TravasVenda travas = TravasDoDocumento(cn, doc, perfil, bool(ganchos.limiteCredito), true);
    const bool estadoComAsTravas = !ganchos.numeroPedido;
    const QVector<QVector<QVariantList>> estado =
        travas.travaGerais(cn, estadoComAsTravas ? QVector<db::Connection::Leitura>{LeituraEstadoAnterior(doc)}
                                                 : QVector<db::Connection::Leitura>{});
    ConfereTroca(doc, perfil);
    // The number first: the stored state and every key below follow the number it settles.
    if (ganchos.numeroPedido) {
      QString texto;
      if (!ganchos.numeroPedido(cn, doc, texto)) throw RecusaVenda{texto};
      r.rastro.pedido = doc.chave;
      r.ped_numero = doc.chave.ped_numero;
    }
    ConfereDocumentoCartao(cn, doc);
    if (ganchos.limiteCredito)
      if (const auto recusa = ganchos.limiteCredito(cn, doc)) throw RecusaVenda{*recusa};
    FuncoesDiv::MensagemStatus(QStringLiteral("Incluindo dados..."));
    EstadoGravacao e;
    if (estadoComAsTravas) LeEstadoAnterior(estado[0], e);
    else LeEstadoAnterior(cn, doc, e);
    if (perfil.encerramentos) GravaEncerramentos(cn, doc);
    travas.travaProdutos(cn);
    if (perfil.linhas || perfil.taxas) GravaLinhas(cn, doc, perfil, ganchos, e, r.rastro);
    if (ganchos.antesDasParcelas) ganchos.antesDasParcelas(cn, doc);
    if (perfil.parcelas) GravaParcelas(cn, doc, perfil, e);
    if (perfil.receber) {
      GravaReceber(cn, doc, perfil, e, r.rastro);
      if (doc.pagamento.geraReceber && !doc.total.isZero()) DivideTitulos(cn, doc, e);
    }
    if (perfil.caixa && !doc.pagamento.valorRecebido.isZero()) GravaCaixa(cn, doc, perfil, e, r.rastro);
    if (perfil.devolucao) GravaDevolucao(cn, doc, perfil, e, r.rastro);
    if (ganchos.antesDoPedido) {
      // The hook may act outside the database (an authoriser's request): what the recording
      // wrote so far is sent, and refused, before it.
      cn.EnviaAdiados();
      QString texto;
      if (!ganchos.antesDoPedido(cn, doc, texto)) throw RecusaVenda{texto};
    }
    if (doc.notaManual) {
      TomaNotaManual(cn, doc);
      r.numeroNota = doc.notaManual->numero;
    }
    GravaPedido(cn, doc, perfil, e);
    if (ganchos.depoisDoPedido) ganchos.depoisDoPedido(cn, doc, r.rastro);
    r.desfecho = Desfecho::Gravada;
  } catch (...) {
    DesfechoDaExcecao(r);
  }
  return r;
}

void DesfechoDaExcecao(ResultadoGravacao& r) {
  try {
    throw;
  } catch (const RecusaVenda& recusa) {
    r.desfecho = Desfecho::Recusada;
    r.mensagem = recusa.texto;
  } catch (const std::exception& erro) {
    vb::Err().Set(erro);
    r.desfecho = Desfecho::Falhou;
    r.mensagem = vb::Err().Description;
  }
}

}  // namespace vendas
