#include "common/regras/RegraExclusao.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"

#include "platform/ui/Messages.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"

#include <functional>

namespace regras {

namespace {

using namespace FuncoesDiv;

QString condicao(const Filtro& f) {
  QString s;
  for (qsizetype i = 0; i < f.colunas.size(); ++i) s += (i == 0 ? " where " : " and ") + f.colunas[i] + " = ?";
  return s;
}

// Whether the filter finds a row; nothing when the probe could not be opened (abretabela
// has told the user).
std::optional<bool> existe(const Filtro& f) {
  strSql = "select count(*) as qtde from " + NomeTabela(f.tabela) + condicao(f);
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, f.valores)) return std::nullopt;
  return !adoRSAux.Eof() && adoRSAux.value(0).toLongLong() > 0;
}

void status(const QString& texto) {
  if (!texto.isEmpty()) MensagemStatus(texto);
}

enum class Fim { Segue, Recusa, NaoAbriu, Declina };

// The probes in order; the first that finds a row refuses.
Fim sonda(const RegraExclusao& r, QString* recusa) {
  for (const Sonda& s : r.sondas) {
    status(s.status);
    const auto tem = existe(s.filtro);
    if (!tem) return Fim::NaoAbriu;
    if (*tem) {
      *recusa = s.recusa;
      return Fim::Recusa;
    }
  }
  return Fim::Segue;
}

Fim pergunta(const RegraExclusao& r) {
  const Pergunta& p = *r.pergunta;
  if (p.quando) {
    status(p.status);
    const auto tem = existe(*p.quando);
    if (!tem) return Fim::NaoAbriu;
    if (!*tem) return Fim::Segue;
  }
  ui::screen().setMousePointer(ui::vbDefault);
  strMensagem = p.texto;
  strBotoes = p.botoes;
  strTitulo = r.tituloRecusa;
  Mensagem();
  if (strResposta.toInt() == ui::No) return Fim::Declina;
  ui::screen().setMousePointer(ui::vbHourglass);
  return Fim::Segue;
}

// Holds the rule's row against the postings that would name it until the transaction ends.
void trava(const RegraExclusao& r) {
  if (!r.linha) return;
  cnnBanco.LockRows(NomeTabela(r.linha->tabela), r.linha->colunas, r.linha->valores, db::RowLock::Update);
}

void relata(const RegraExclusao& r, const std::function<void()>& desfaz) {
  GravaLogErro(r.localErro);
  const QString descricao = vb::Err().Description;
  if (desfaz) {
    try {
      desfaz();
    } catch (const std::exception&) {
      // The connection is gone; the engine has dropped the transaction with it.
    }
  }
  ui::screen().setMousePointer(ui::vbDefault);
  MensagemStatus(QString());
  strMensagem = (r.linhasErro + QStringList{descricao}).join(QStringLiteral("\n\r"));
  strBotoes = QStringLiteral("16");
  strTitulo = r.tituloErro;
  Mensagem();
}

}  // namespace

void MostraFalha(const RegraExclusao& regra) { relata(regra, {}); }

bool Executa(const RegraExclusao& r) {
  ui::Screen& tela = ui::screen();
  tela.setMousePointer(ui::vbHourglass);
  bool aberta = false;
  auto desfaz = [&] {
    if (!aberta) return;
    aberta = false;
    cnnBanco.RollbackTrans();
  };
  auto abre = [&] {
    cnnBanco.BeginTrans();
    aberta = true;
    if (r.transacao == Transacao::Tudo) trava(r);
  };
  auto termina = [&] {
    tela.setMousePointer(ui::vbDefault);
    MensagemStatus(QString());
  };

  try {
    // Fim of a round: false ends the rule, after the refusal is told with no lock held.
    auto segue = [&](Fim fim, const QString& recusa) {
      if (fim == Fim::Segue) return true;
      desfaz();
      if (fim == Fim::Recusa) {
        tela.setMousePointer(ui::vbDefault);
        strMensagem = recusa;
        strBotoes = r.botoesRecusa;
        strTitulo = r.tituloRecusa;
        Mensagem();
      }
      termina();
      return false;
    };

    // Inside a caller's transaction the whole rule is a savepoint: a failure undoes only the
    // rule's own statements and the caller's transaction stays usable.
    const bool doChamador = cnnBanco.transactionLevel() > 0;
    if (doChamador || (r.transacao == Transacao::Tudo && !r.pergunta)) abre();

    QString recusa;
    if (!segue(sonda(r, &recusa), recusa)) return false;
    if (r.pergunta && !segue(pergunta(r), {})) return false;
    if (r.transacao == Transacao::Tudo && !aberta) {
      // The question was asked with nothing held; the probes run again under the lock.
      abre();
      if (!segue(sonda(r, &recusa), recusa)) return false;
    }

    if (r.transacao == Transacao::Exclusoes && !aberta) abre();
    for (const Exclusao& e : r.exclusoes) {
      status(e.status);
      FuncoesDiv::Executa("delete from " + NomeTabela(e.filtro.tabela) + condicao(e.filtro), e.filtro.valores);
    }
    if (aberta) {
      cnnBanco.CommitTrans();
      aberta = false;
    }
    termina();
    return true;
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    relata(r, desfaz);
    return false;
  }
}

}  // namespace regras
