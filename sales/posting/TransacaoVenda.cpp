// TransacaoVenda: one transaction around a recording and its after-steps; one message when
// anything refuses or fails, with the database as it was.

#include "sales/posting/TransacaoVenda.h"

#include "common/ParamChaves.h"
#include "platform/db/Connection.h"
#include "platform/ui/Messages.h"
#include "platform/vb/Error.h"
#include "sales/posting/GravaVenda.h"

namespace vendas {

QString TransacaoVenda::TextoConexaoPerdida() {
  return QStringLiteral("A conexão com o banco de dados foi perdida. Verifique a rede e o servidor e faça a venda de "
                        "novo.");
}

TransacaoVenda::TransacaoVenda(db::Connection& cn, PerfilVenda perfil, GanchosVenda ganchos)
    : cn_(cn), perfil_(std::move(perfil)), ganchos_(std::move(ganchos)) {}

ResultadoGravacao TransacaoVenda::executa(VendaDocumento& doc) {
  ResultadoGravacao r;
  r.rastro.pedido = doc.chave;
  r.ped_numero = doc.chave.ped_numero;
  const int nivel = cn_.transactionLevel();
  // Each parameter the steps and after-steps read is read once for the recording, those of the
  // steps in one statement (one written meanwhile closes the lot, and reads go back to the table).
  Param::LoteParametros parametros;
  parametros.Le({Param::PermiteTrocaNegativa, Param::PermiteEstoqueNegativo, Param::ContaContabilVendas,
                 Param::CentroCustoVendas, Param::HistoricoRecebimentoTitulos, Param::HistoricoRecebimentoDinheiro});
  const Param::UsaLote usaParametros(parametros);
  bool aberta = false;
  // Any failure undoes the whole recording, so its statements need no savepoint each.
  struct RestauraGuarda {
    db::Connection& cn;
    bool valor;
    ~RestauraGuarda() { cn.setStatementGuard(valor); }
  } restauraGuarda{cn_, cn_.statementGuard()};
  cn_.setStatementGuard(false);
  // The notices shown while the transaction is open come after its commit or undoing.
  ui::AvisosAdiados avisos([this] { return cn_.transactionLevel() > 0; });
  try {
    // The operator's windows before the transaction: no station waits on a form left open.
    TelasDasLinhas(cn_, doc, perfil_, ganchos_);
    cn_.BeginTrans();
    aberta = true;
    r = GravaVenda(cn_, doc, perfil_, ganchos_);
    for (size_t i = 0; r.desfecho == Desfecho::Gravada && i < depois_.size(); ++i) {
      QString erro;
      if (!depois_[i](cn_, doc, r.rastro, erro)) {
        r.desfecho = Desfecho::Falhou;
        r.mensagem = erro;
      }
    }
    if (r.desfecho == Desfecho::Gravada) {
      cn_.CommitTrans();
      return r;
    }
  } catch (...) {
    DesfechoDaExcecao(r);
  }
  // A connection the server dropped fails the sale whichever step met it first (a step that
  // only answers false, its read's box shown, tells nothing): the sale's message names the loss
  // and what to do, before the undoing steps open the connection again.
  if (aberta && r.desfecho == Desfecho::Falhou && cn_.perdida()) {
    const QString antes = r.mensagem.trimmed();
    r.mensagem = TextoConexaoPerdida();
    if (!antes.isEmpty() && !antes.contains(QStringLiteral("conexão com o banco de dados")))
      r.mensagem += QString(QChar(10)) + QChar(13) + antes;
  }
  // Each undoing step runs whatever the others do; a failure of one is not the sale's.
  auto passos = [this](bool antes) {
    for (const PassoDesfaz& p : desfaz_) try {
        if (antes && p.antes) p.antes(cn_);
        if (!antes && p.depois) p.depois(cn_);
      } catch (const std::exception&) {
      }
  };
  if (aberta && cn_.transactionLevel() > nivel) passos(true);
  // A failed commit may already have closed the transaction; only what is still open is undone.
  if (aberta && cn_.transactionLevel() > nivel) {
    try {
      cn_.RollbackTrans();
    } catch (const std::exception&) {
    }
  }
  // Nothing of the recording is stored: no key may lead a reversal to rows of another sale.
  r.rastro = RastroVenda{};
  r.rastro.pedido = doc.chave;
  if (aberta) passos(false);
  if (aberta)
    for (const PassoDesfaz& p : desfaz_) try {
        const QString texto = p.aviso ? p.aviso() : QString();
        if (!texto.isEmpty()) r.mensagem += (r.mensagem.isEmpty() ? QString() : QString(QChar(10)) + QChar(13)) + texto;
      } catch (const std::exception&) {
      }
  if (mostra_)
    ui::messages().show(perfil_.textoFalha + QChar(10) + QChar(13) + r.mensagem, ui::Critical, perfil_.tituloFalha);
  return r;
}

}  // namespace vendas
