// TransacaoVenda: one transaction around a recording and its after-steps; one message when
// anything refuses or fails, with the database as it was.

#include "sales/posting/TransacaoVenda.h"

#include "common/FuncoesDiv.h"
#include "common/ParamChaves.h"
#include "common/Sessao.h"
#include "fiscal/AcertoCupom.h"
#include "platform/db/Connection.h"
#include "platform/ecf/ErrorPrompt.h"
#include "platform/ui/Messages.h"
#include "platform/vb/Error.h"
#include "sales/posting/Encerramento.h"
#include "sales/posting/GravaVenda.h"

namespace vendas {

QString TransacaoVenda::TextoConexaoPerdida() {
  return QStringLiteral("A conexão com o banco de dados foi perdida. Verifique a rede e o servidor e faça a venda de "
                        "novo.");
}

TransacaoVenda::TransacaoVenda(db::Connection& cn, PerfilVenda perfil, GanchosVenda ganchos)
    : cn_(cn), perfil_(std::move(perfil)), ganchos_(std::move(ganchos)), venda_(&convenio::MarcasVenda::EmCurso()) {}

namespace {

// What was settled since the last sale began (a window settles before its checks).
struct Acertos {
  bool autorizacoes = false, impressora = false;
};
Acertos& acertos() {
  static Acertos a;
  return a;
}

void mostraAcertoAutorizacoes(db::Connection& cn) {
  const convenio::AcertoAutorizacoes a = convenio::AcertaPendencias(cn);
  if (a.houve) ui::messages().show(a.mensagem, ui::OKOnly | ui::Exclamation, convenio::kTituloAutorizacoes);
}

const QString kFimLinha = QString(QChar(10)) + QChar(13);

// SQLite: while a person answers the printer the sale lets the file's write lock go, so that
// the other stations record meanwhile; then its work runs again, and a sale whose reads another
// station changed is given up (the answer taken as Cancelar, its coupon undone after).
int SoltaNoAviso(db::Connection& cn, std::optional<QString>& conflito, const std::function<int()>& mostra) {
  if (conflito) return ecf::Cancelar;
  if (!cn.SoltaTransacao()) return mostra();
  int resposta = ecf::Cancelar;
  std::exception_ptr falha;
  try {
    resposta = mostra();
  } catch (...) {
    falha = std::current_exception();
  }
  try {
    if (!cn.RetomaTransacao())
      conflito = QStringLiteral("Enquanto a impressora aguardava a resposta, outra estação alterou dados que esta venda "
                                "usa (número, estoque ou versão do registro). Faça a venda de novo.");
  } catch (const vb::Error& e) {
    conflito = e.description();
  }
  if (falha) std::rethrow_exception(falha);
  return conflito ? int(ecf::Cancelar) : resposta;
}

}  // namespace

void TransacaoVenda::AcertaAutorizacoes(db::Connection& cn) {
  acertos().autorizacoes = true;
  mostraAcertoAutorizacoes(cn);
}

void TransacaoVenda::AcertaImpressora() {
  acertos().impressora = true;
  CupomFiscal::MostraAcerto(CupomFiscal::AcertaInterrupcao());
}

void TransacaoVenda::comCupom() {
  cupom_ = true;
  if (!acertos().impressora) AcertaImpressora();
}

void TransacaoVenda::Desiste(db::Connection& cn, convenio::MarcasVenda& marcas) {
  if (marcas.Solta(cn)) mostraAcertoAutorizacoes(cn);
}

void TransacaoVenda::mostraFalha(const QString& texto) const {
  ui::messages().show(perfil_.textoFalha + kFimLinha + texto, ui::Critical, perfil_.tituloFalha);
}

void TransacaoVenda::marca(convenio::Pendencia pendencia, qint64* id, QString recusa) {
  marcas_.push_back({std::move(pendencia), id, std::move(recusa)});
}

ResultadoGravacao TransacaoVenda::executa(VendaDocumento& doc) {
  ResultadoGravacao r;
  r.rastro.pedido = doc.chave;
  r.ped_numero = doc.chave.ped_numero;
  const Acertos feitos = std::exchange(acertos(), Acertos{});
  const int nivel = cn_.transactionLevel();
  // Each parameter the steps and after-steps read is read once for the recording, those of the
  // steps in one statement (one written meanwhile closes the lot, and reads go back to the table).
  Param::LoteParametros parametros;
  const auto comChaves = [](const auto& f) {
    return f(std::initializer_list<Param::ParamKey>{
        Param::PermiteTrocaNegativa, Param::PermiteEstoqueNegativo, Param::ContaContabilVendas,
        Param::CentroCustoVendas, Param::HistoricoRecebimentoTitulos, Param::HistoricoRecebimentoDinheiro,
        Param::ParamKey{6, "88"}, Param::ParamKey{6, "127"}});
  };
  // The lot and the authorisers' marks the settling reads, read together before it; then what
  // an interrupted sale left is settled before this one, unless the window did it already.
  std::optional<FuncoesDiv::LeiturasProntas> prontas(std::in_place);
  {
    // Inside a caller's transaction too, without a savepoint of their own, as the recording's.
    const db::Connection::SemGuarda semGuarda(cn_);
    QVector<db::Connection::Leitura> antes{
        comChaves([](std::initializer_list<Param::ParamKey> c) { return Param::LoteParametros::Leitura(c); })};
    if (!feitos.autorizacoes && nivel == 0 && !strEstacao.isEmpty()) antes << convenio::LeituraPendencias();
    if (&cn_ == &cnnBanco && cn_.isOpen()) prontas->le(cn_, antes);
    comChaves([&](std::initializer_list<Param::ParamKey> c) { parametros.Le(c); });
  }
  const Param::UsaLote usaParametros(parametros);
  if (!feitos.autorizacoes) mostraAcertoAutorizacoes(cn_);
  if (cupom_ && !feitos.impressora) CupomFiscal::MostraAcerto(CupomFiscal::AcertaInterrupcao());
  prontas.reset();
  bool aberta = false;
  std::optional<QString> conflito;
  // Any failure undoes the whole recording, so its statements need no savepoint each.
  const db::Connection::SemGuarda semGuarda(cn_);
  // The notices shown while the transaction is open come after its commit or undoing.
  ui::AvisosAdiados avisos([this] { return cn_.transactionLevel() > 0; });
  try {
    // A slip or service order named that the sale did not load is refused before anything.
    const std::optional<QString> semVersao = RecusaSemVersao(doc);
    // The operator's windows before the transaction: no station waits on a form left open.
    if (!semVersao) TelasDasLinhas(cn_, doc, perfil_, ganchos_);
    // The marks of the requests the sale hands over inside the transaction, committed before it.
    bool marcadas = !semVersao;
    for (size_t i = 0; marcadas && i < marcas_.size(); ++i) {
      const qint64 id = venda_->Marca(cn_, marcas_[i].pendencia);
      if (marcas_[i].id) *marcas_[i].id = id;
      if (id && gravadas_) gravadas_->append({marcas_[i].pendencia.autorizador, {}, id});
      if (!id) {
        r.desfecho = Desfecho::Falhou;
        r.mensagem = marcas_[i].recusa;
        marcadas = false;
      }
    }
    if (semVersao) {
      r.desfecho = Desfecho::Recusada;
      r.mensagem = *semVersao;
    } else if (marcadas) {
      // A sale with a coupon keeps its work, to let the lock go while the printer asks.
      cn_.guardaTransacao(cupom_ && cn_.engine() == db::Engine::SQLite);
      struct Desliga {
        db::Connection& cn;
        ~Desliga() { cn.guardaTransacao(false); }
      } desliga{cn_};
      // Its BEGIN goes with its first statement.
      cn_.BeginTransComPrimeiro();
      aberta = true;
      r = GravaVenda(cn_, doc, perfil_, ganchos_);
      // What was written is sent before the steps after it act outside the database (the coupon),
      // with the reads they make first: the after-steps take them without a statement.
      FuncoesDiv::LeiturasProntas adiante;
      if (r.desfecho == Desfecho::Gravada && !depois_.empty()) {
        QVector<db::Connection::Leitura> leituras;
        for (const auto& l : leituras_) leituras += l(doc);
        if (leituras.isEmpty() || cn_.engine() != db::Engine::PostgreSQL) cn_.EnviaAdiados();
        else adiante.guarda(cn_, leituras, cn_.RunKeptLookups(leituras));
      }
      struct Aviso {
        ecf::AroundPrompt antes;
        ~Aviso() { ecf::setAroundPrompt(std::move(antes)); }
      } aviso{ecf::setAroundPrompt(
          [this, &conflito](const std::function<int()>& mostra) { return SoltaNoAviso(cn_, conflito, mostra); })};
      for (size_t i = 0; r.desfecho == Desfecho::Gravada && i < depois_.size(); ++i) {
        QString erro;
        if (!depois_[i](cn_, doc, r.rastro, erro)) {
          r.desfecho = Desfecho::Falhou;
          r.mensagem = erro;
        }
      }
      if (conflito) {
        r.desfecho = Desfecho::Falhou;
        r.mensagem = *conflito;
      }
      if (r.desfecho == Desfecho::Gravada) {
        // The approvals the sale records are no longer pending once it is stored.
        if (gravadas_) venda_->BaixaNaGravacao(cn_, *gravadas_);
        cn_.CommitTrans();
        // The coupon's mark says its sale is stored: the next settling needs no read of it.
        if (cupom_) CupomFiscal::MarcaCupomGravado();
        if (gravadas_) try {
            // What the sale's marks held beyond them is given up with it.
            if (venda_->Gravada(cn_)) mostraAcertoAutorizacoes(cn_);
          } catch (const std::exception& e) {
            vb::Err().Set(e);
            FuncoesDiv::GravaLogErro(QStringLiteral("TransacaoVenda.VendaGravada"));
          }
        return r;
      }
    }
  } catch (...) {
    DesfechoDaExcecao(r);
    if (conflito) r.mensagem = *conflito;
  }
  r.rastro.pedido = doc.chave;
  return termina(r, aberta, nivel);
}

ResultadoGravacao TransacaoVenda::falhaAntes(const QString& motivo) {
  ResultadoGravacao r;
  r.desfecho = Desfecho::Falhou;
  r.mensagem = motivo;
  return termina(r, false, cn_.transactionLevel());
}

ResultadoGravacao TransacaoVenda::termina(ResultadoGravacao r, bool aberta, int nivel) {
  // A connection the server dropped fails the sale whichever step met it first (a step that
  // only answers false, its read's box shown, tells nothing): the sale's message names the loss
  // and what to do, before the undoing steps open the connection again.
  if (aberta && r.desfecho == Desfecho::Falhou && cn_.perdida()) {
    const QString antes = r.mensagem.trimmed();
    r.mensagem = TextoConexaoPerdida();
    if (!antes.isEmpty() && !antes.contains(QStringLiteral("conexão com o banco de dados")))
      r.mensagem += kFimLinha + antes;
  }
  // Each undoing step runs whatever the others do; a failure of one is not the sale's.
  auto passos = [this](const std::function<void(db::Connection&)> PassoDesfaz::*qual) {
    for (const PassoDesfaz& p : desfaz_) try {
        if (p.*qual) (p.*qual)(cn_);
      } catch (const std::exception&) {
      }
  };
  if (aberta && cn_.transactionLevel() > nivel) passos(&PassoDesfaz::antes);
  // A failed commit may already have closed the transaction; only what is still open is undone.
  if (aberta && cn_.transactionLevel() > nivel) {
    try {
      cn_.RollbackTrans();
    } catch (const std::exception&) {
    }
  }
  // Nothing of the recording is stored: no key may lead a reversal to rows of another sale.
  const ChavePedido pedido = r.rastro.pedido;
  r.rastro = RastroVenda{};
  r.rastro.pedido = pedido;
  if (aberta) passos(&PassoDesfaz::depois);
  const QString motivo = r.mensagem;
  QString desfeito;
  if (aberta)
    for (const PassoDesfaz& p : desfaz_) try {
        const QString texto = p.aviso ? p.aviso() : QString();
        if (texto.isEmpty()) continue;
        r.mensagem += (r.mensagem.isEmpty() ? QString() : kFimLinha) + texto;
        desfeito += texto + kFimLinha;
      } catch (const std::exception&) {
      }
  // What the sale obtained from an authoriser is undone before the message, and what each undo
  // told (undone, or what is left and what to do) is told in it; the marks left are no longer
  // the sale's, and the next settling takes them over.
  {
    ui::AvisosAdiados colhidos([] { return true; });
    passos(&PassoDesfaz::apos);
    if (gravadas_) try {
        venda_->Desfeita(cn_);
      } catch (const std::exception& e) {
        vb::Err().Set(e);
        FuncoesDiv::GravaLogErro(QStringLiteral("TransacaoVenda.VendaDesfeita"));
      }
    for (const ui::AvisosAdiados::Colhido& c : colhidos.colhe()) {
      // Each notice keeps its own title, as the line before its text.
      const QString texto =
          c.titulo.isEmpty() || c.titulo == perfil_.tituloFalha ? c.texto : c.titulo + kFimLinha + c.texto;
      r.mensagem += (r.mensagem.isEmpty() ? QString() : kFimLinha) + texto;
      desfeito += texto + kFimLinha;
    }
  }
  if (mostra_) mostraFalha(rodape_ && r.desfecho == Desfecho::Falhou ? motivo + desfeito + rodape_() : r.mensagem);
  return r;
}

}  // namespace vendas
