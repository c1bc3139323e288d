#include "common/TrabalhoSessao.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/db/Connection.h"

#include <QSqlQuery>

#include <cerrno>
#include <signal.h>

namespace TrabalhoSessao {

namespace {

const QString kClasseSessao = QStringLiteral("sessao");

const TabelaTrabalho* tabela(const QString& nome) {
  for (const TabelaTrabalho& t : Tabelas())
    if (nome.compare(QLatin1String(t.tabela), Qt::CaseInsensitive) == 0) return &t;
  return nullptr;
}

// The mark at the end of a key ("#pid.random"), empty when the key carries none.
QString marcaDa(const QString& chave) {
  const qsizetype i = chave.lastIndexOf(QLatin1Char('#'));
  return i < 0 ? QString() : chave.mid(i);
}

bool marcaDestaSessao(const QString& marca) { return marca == Sessao::MarcaSessao(); }

// SQLite: the process named by the mark, looked for on this computer.
bool processoVivo(const QString& marca) {
  const qsizetype ponto = marca.indexOf(QLatin1Char('.'));
  bool ok = false;
  const qint64 pid = marca.mid(1, ponto < 0 ? -1 : ponto - 1).toLongLong(&ok);
  if (!ok || pid <= 0) return true;  // not a mark of ours: not judged
  return ::kill(pid_t(pid), 0) == 0 || errno != ESRCH;
}

}  // namespace

const QList<TabelaTrabalho>& Tabelas() {
  static const QList<TabelaTrabalho> t{
      {"spool_pagto", "estacao", 50},
      {"spool_vendas", "estacao", 50},
      {"spool_comissao", "estacao", 50},
      {"spool_carta_rec", "estacao", 50},
      {"spool_comissao_rec", "estacao", 50},
      {"spool_comissao_prod", "estacao", 50},
      {"spool_curvabc", "estacao", 50},
      {"spool_curvabc_02", "estacao", 50},
      {"spool_curvabc_mes", "estacao", 50},
      {"spool_curvabc_mes_02", "estacao", 50},
      {"spool_curvabc_produto", "estacao", 50},
      {"spool_mala_direta", "cf_estacao", 50},
      {"spool_farmaciapopularpre", "estacao", 30},
      {"spool_farmaciapopularconfirma", "estacao", 30},
  };
  return t;
}

QString Chave(const QString& nome) {
  const TabelaTrabalho* t = tabela(nome);
  return Sessao::EstacaoRelatorio(t ? t->largura : 50);
}

void Limpa(const QString& nome) {
  const TabelaTrabalho* t = tabela(nome);
  const QString coluna = t ? QString::fromLatin1(t->coluna) : QStringLiteral("estacao");
  cnnBanco.Execute("delete from" + FuncoesDiv::NomeTabela(nome) + "where " + coluna + " = ?", {Chave(nome)});
}

void MarcaViva(db::Connection& cn) {
  // Held by the connection for its life, taken again when it is opened again.
  cn.HoldForSession(kClasseSessao, Sessao::MarcaSessao());
}

bool Viva(db::Connection& cn, const QString& chave) {
  const QString marca = marcaDa(chave);
  if (marca.isEmpty() || marcaDestaSessao(marca)) return true;
  if (cn.engine() == db::Engine::PostgreSQL) {
    QSqlQuery q = cn.Run(QStringLiteral("SELECT pg_try_advisory_lock(hashtext(?), hashtext(?))"), {kClasseSessao, marca});
    const bool livre = q.next() && q.value(0).toBool();
    q.finish();
    if (!livre) return true;
    cn.Run(QStringLiteral("SELECT pg_advisory_unlock(hashtext(?), hashtext(?))"), {kClasseSessao, marca});
    return false;
  }
  // Another computer's session cannot be judged from here.
  if (chave.left(chave.size() - marca.size()) != strEstacao.left(chave.size() - marca.size())) return true;
  return processoVivo(marca);
}

int RemoveEncerradas(db::Connection& cn) {
  int removidas = 0;
  QHash<QString, bool> vivas;
  for (const TabelaTrabalho& t : Tabelas()) {
    const QString nome = FuncoesDiv::NomeTabela(QString::fromLatin1(t.tabela));
    const QString coluna = QString::fromLatin1(t.coluna);
    QStringList chaves;
    {
      QSqlQuery q = cn.Run("select distinct " + coluna + " from" + nome);
      while (q.next()) chaves << q.value(0).toString();
    }
    for (const QString& chave : chaves) {
      const QString marca = marcaDa(chave);
      if (!vivas.contains(marca)) vivas.insert(marca, Viva(cn, chave));
      if (vivas.value(marca)) continue;
      removidas += cn.Execute("delete from" + nome + "where " + coluna + " = ?", {chave});
    }
  }
  return removidas;
}

}  // namespace TrabalhoSessao
