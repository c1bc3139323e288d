#include "sales/deliveries/LoteEntregas.h"

#include "platform/db/Connection.h"
#include "platform/vb/Error.h"
#include "sales/posting/Travas.h"

namespace entregas {

ResultadoLote ExecutaLote(db::Connection& cn, const QVector<LinhaLote>& linhas, Operacao op, const QString& login,
                          const QString& motivo, const DadosInicio& inicio,
                          const std::function<bool(const ChaveEntrega&)>& finaliza) {
  ResultadoLote r;
  const Transicao* t = TransicaoDe(op);
  const bool fim = op == Operacao::Finalizacao;
  const int nivel = cn.transactionLevel();
  bool aberta = false;
  try {
    cn.BeginTrans();
    aberta = true;
    // Every delivery a start, return or cancellation may move, locked at once in the one order
    // of the recordings' keys, whatever order the list shows them in: two stations moving the
    // same deliveries wait on each other instead of crosswise. A finish locks none ahead: its
    // windows wait for a person, and another station finishing one of its deliveries
    // meanwhile must not wait on them (the move skips what was finished meanwhile).
    if (!fim) {
      vendas::TravasVenda travas;
      for (const LinhaLote& l : linhas)
        if (l.status == t->de)
          travas.entrega(l.chave.emp_codigo, l.chave.est_codigo, l.chave.ped_numero, l.chave.ped_compl);
      travas.trava(cn);
    }
    for (const LinhaLote& l : linhas) {
      if (l.status != t->de) {
        ++r.ignoradas;
        continue;
      }
      if (!fim) {
        Move(cn, l.chave, op, login, motivo, inicio) ? ++r.movidas : ++r.ignoradas;
        continue;
      }
      if (StatusAtual(cn, l.chave) != t->de) {
        ++r.ignoradas;
        continue;
      }
      cn.BeginTrans();  // this delivery's postings
      bool confirmada = false, movida = false;
      try {
        confirmada = finaliza && finaliza(l.chave);
        movida = confirmada && Move(cn, l.chave, op, login);
      } catch (...) {
        cn.RollbackTrans();
        throw;
      }
      if (movida) {
        cn.CommitTrans();
        ++r.movidas;
      } else {
        cn.RollbackTrans();
        if (confirmada) ++r.ignoradas;  // finished meanwhile by another station
      }
    }
    cn.CommitTrans();
    aberta = false;
  } catch (const std::exception& e) {
    if (aberta) {
      try {
        while (cn.transactionLevel() > nivel) cn.RollbackTrans();
      } catch (const std::exception&) {
      }
    }
    vb::Err().Set(e);
    r = ResultadoLote{};
    r.falhou = true;
    r.erro = vb::Err().Description;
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
