#include "sales/deliveries/LoteEntregas.h"

#include "platform/db/Connection.h"
#include "platform/vb/Error.h"
#include "sales/posting/Travas.h"

namespace entregas {

namespace {

void desfazAte(db::Connection& cn, int nivel) {
  try {
    while (cn.transactionLevel() > nivel) cn.RollbackTrans();
  } catch (const std::exception&) {
  }
}

void marcaFalha(ResultadoLote& r, const std::exception& e) {
  vb::Err().Set(e);
  r.falhou = true;
  r.erro = vb::Err().Description;
}

// A finish batch: each delivery in a transaction of its own that begins at its window's
// Confirm (no lock, not even a SQLite file's, while a person fills the window) and commits
// with the move, so a failure undoes that delivery only. The delivery's key is taken at that
// Confirm, before its postings: a station finishing the same delivery waits for this commit
// only, and then finds it finished (its window told, nothing posted).
ResultadoLote finalizaCadaUma(db::Connection& cn, const QVector<LinhaLote>& linhas, const Transicao* t,
                              const QString& login, const Finalizacao& finaliza) {
  ResultadoLote r;
  const int nivel = cn.transactionLevel();
  for (const LinhaLote& l : linhas) {
    if (l.status != t->de) {
      ++r.ignoradas;
      continue;
    }
    bool aberta = false, mudou = false;
    const ComecaFinalizacao comeca = [&]() {
      if (aberta) return true;
      cn.BeginTrans();
      aberta = true;
      vendas::TravasVenda travas;
      travas.entrega(l.chave.emp_codigo, l.chave.est_codigo, l.chave.ped_numero, l.chave.ped_compl);
      travas.trava(cn);
      if (StatusAtual(cn, l.chave) == t->de) return true;
      cn.RollbackTrans();
      aberta = false;
      mudou = true;
      return false;
    };
    try {
      // Moved meanwhile by another station: no window.
      if (StatusAtual(cn, l.chave) != t->de) {
        ++r.ignoradas;
        continue;
      }
      const bool confirmada = finaliza && finaliza(l.chave, comeca);
      // A window confirmed without postings opens the finish's transaction now.
      const bool emCurso = confirmada && comeca();
      const bool movida = emCurso && Move(cn, l.chave, Operacao::Finalizacao, login);
      if (movida) {
        cn.CommitTrans();
        ++r.movidas;
      } else {
        if (aberta) cn.RollbackTrans();
        if (confirmada || mudou) ++r.ignoradas;  // finished meanwhile by another station
      }
    } catch (const std::exception& e) {
      desfazAte(cn, nivel);
      marcaFalha(r, e);
      return r;
    }
  }
  return r;
}

}  // namespace

ResultadoLote ExecutaLote(db::Connection& cn, const QVector<LinhaLote>& linhas, Operacao op, const QString& login,
                          const QString& motivo, const DadosInicio& inicio, const Finalizacao& finaliza) {
  const Transicao* t = TransicaoDe(op);
  if (op == Operacao::Finalizacao) return finalizaCadaUma(cn, linhas, t, login, finaliza);
  ResultadoLote r;
  const int nivel = cn.transactionLevel();
  bool aberta = false;
  try {
    cn.BeginTrans();
    aberta = true;
    // Every delivery a start, return or cancellation may move, locked at once in the one order
    // of the recordings' keys, whatever order the list shows them in: two stations moving the
    // same deliveries wait on each other instead of crosswise.
    vendas::TravasVenda travas;
    for (const LinhaLote& l : linhas)
      if (l.status == t->de)
        travas.entrega(l.chave.emp_codigo, l.chave.est_codigo, l.chave.ped_numero, l.chave.ped_compl);
    travas.trava(cn);
    QVector<ChaveEntrega> chaves;
    for (const LinhaLote& l : linhas) {
      if (l.status == t->de) chaves << l.chave;
      else ++r.ignoradas;
    }
    for (const bool movida : MoveVarias(cn, chaves, op, login, motivo, inicio)) movida ? ++r.movidas : ++r.ignoradas;
    cn.CommitTrans();
    aberta = false;
  } catch (const std::exception& e) {
    if (aberta) desfazAte(cn, nivel);
    r = ResultadoLote{};
    marcaFalha(r, e);
  }
  return r;
}

bool Reativa(db::Connection& cn, const ChaveEntrega& k, const QString& login) {
  cn.BeginTrans();
  try {
    const bool ok = Move(cn, k, Operacao::Reativacao, login);
    cn.CommitTrans();
    return ok;
  } catch (...) {
    cn.RollbackTrans();
    throw;
  }
}

}  // namespace entregas
