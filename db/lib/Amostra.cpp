#include "db/lib/Amostra.h"

#include "platform/crypto/PasswordHash.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/settings/IniFile.h"

#include <QDir>
#include <QFile>
#include <QHostInfo>

namespace Amostra {

namespace {

int conta(db::Connection& cn, const QString& sql, const QVariantList& p = {}) {
  db::Recordset rs;
  rs.Open(sql, cn, db::Mode::Static, p);
  return rs.value(0).toInt();
}

// Copies every file of a resource folder into a folder; a file already there is the
// installation's own and stays.
void copiaSemSobrepor(const QString& origem, const QString& destino) {
  const QDir de(origem);
  QDir().mkpath(destino);
  for (const QString& nome : de.entryList(QDir::Files)) {
    const QString alvo = QDir(destino).filePath(nome);
    if (QFile::exists(alvo)) continue;
    QFile::copy(de.filePath(nome), alvo);
    QFile::setPermissions(alvo, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                    QFileDevice::ReadOther);
  }
}

}  // namespace

QString PreparaRaiz(const QString& raiz, const QString& conexao) {
  QDir().mkpath(raiz);
  const QString ini = QDir(raiz).filePath("vesk.ini");
  const QString texto = conexao.isEmpty() ? QStringLiteral("Provider=SQLite;Data Source=vesk.db") : conexao;
  if (!QFile::exists(ini)) {
    const QString banco = texto.contains("PostgreSQL", Qt::CaseInsensitive) ? "PostgreSQL" : "SQLite";
    settings::IniFile::write(ini, "Conexao", "Banco", banco);
    settings::IniFile::write(ini, "Conexao", banco, texto);
    settings::IniFile::write(ini, "Conexao", "Owner", "veskdm");
    settings::IniFile::write(ini, "Conexao", "Nome", QHostInfo::localHostName());
  }
  const QString inst = QDir(raiz).filePath("instalacao.ini");
  if (!QFile::exists(inst)) {
    QFile::copy(":/db/sample/instalacao.ini", inst);
    QFile::setPermissions(inst, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
  // The default print layouts, in the folder the layout parameters name ("../dados" from
  // the program folder); a layout already there is the installation's own and stays.
  copiaSemSobrepor(QStringLiteral(":/db/sample/layouts"), QDir(raiz).filePath("dados"));
  // The query windows' column layouts, in the layouts folder beside the program folder.
  copiaSemSobrepor(QStringLiteral(":/db/sample/grades"), QDir(raiz).filePath("layouts"));
  return settings::IniFile::read(ini, "Conexao", settings::IniFile::read(ini, "Conexao", "Banco"));
}

Resultado CarregaAmostra(db::Connection& cn, bool novaSenha) {
  Resultado r;
  r.login = QStringLiteral("supervisor");
  cn.BeginTrans();
  try {
    if (conta(cn, "select count(*) from empresa") == 0)
      cn.Execute("insert into empresa (emp_codigo, emp_razao, emp_fantasia) values (?, ?, ?)",
                 {1, QStringLiteral("Farmácia Modelo Ltda."), QStringLiteral("Farmácia Modelo")});
    if (conta(cn, "select count(*) from estabelecimentos") == 0)
      cn.Execute("insert into estabelecimentos (emp_codigo, est_codigo, est_fantasia, est_desabilitado) "
                 "values (?, ?, ?, ?)",
                 {1, 1, QStringLiteral("Farmácia Modelo - Centro"), QStringLiteral("N")});
    const bool existe = conta(cn, "select count(*) from usuario_system where login_id = ?", {r.login}) > 0;
    if (!existe || novaSenha) {
      r.senha = crypto::RandomPassword(10);
      if (existe)
        cn.Execute("update usuario_system set senha = ?, supervisor = 1 where login_id = ?",
                   {crypto::HashPassword(r.senha), r.login});
      else
        cn.Execute("insert into usuario_system (login_id, senha, supervisor) values (?, ?, 1)",
                   {r.login, crypto::HashPassword(r.senha)});
      r.supervisorCriado = true;
    }
    cn.CommitTrans();
  } catch (...) {
    cn.RollbackTrans();
    throw;
  }
  return r;
}

}  // namespace Amostra
