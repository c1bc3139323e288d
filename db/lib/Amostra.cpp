#include "db/lib/Amostra.h"

#include "platform/crypto/PasswordHash.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/settings/IniFile.h"
#include "platform/vb/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QHostInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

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

// A text file as the update tools write it (Windows-1252, CR LF), when it is missing.
void gravaTextoSemSobrepor(const QString& caminho, const QStringList& linhas) {
  if (QFile::exists(caminho)) return;
  QFile f(caminho);
  if (!f.open(QIODevice::WriteOnly)) return;
  f.write(vb::toCp1252(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

// The sample logo of the report header (3.5 x 1.5, as the header's picture): a green cross
// on a light panel, drawn without fonts so that it needs no display.
void gravaLogoSemSobrepor(const QString& caminho) {
  if (QFile::exists(caminho)) return;
  QImage logo(280, 120, QImage::Format_RGB32);
  logo.fill(Qt::white);
  QPainter p(&logo);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient fundo(0, 0, 280, 0);
  fundo.setColorAt(0, QColor(225, 242, 230));
  fundo.setColorAt(1, Qt::white);
  p.setPen(Qt::NoPen);
  p.setBrush(fundo);
  p.drawRoundedRect(QRectF(4, 4, 272, 112), 14, 14);
  p.setBrush(QColor(0, 140, 70));
  p.drawRoundedRect(QRectF(48, 16, 28, 88), 5, 5);
  p.drawRoundedRect(QRectF(18, 46, 88, 28), 5, 5);
  p.setBrush(QColor(0, 90, 160));
  for (int i = 0; i < 3; ++i) p.drawRoundedRect(QRectF(128, 30 + i * 24, 130 - i * 30, 12), 6, 6);
  p.end();
  logo.save(caminho, "BMP");
}

// What the change history opens: Atualiza.dat where parameter 0/"47" points by default (the
// parent of the program folder), whose fourth line names the folder of Alteracao.txt; a
// sample Alteracao.txt; and the logo of the report header. A file already there stays.
void preparaHistorico(const QString& raiz) {
  const QString pasta = QDir(raiz).filePath(QStringLiteral("atualizacoes"));
  QDir().mkpath(pasta);
  gravaTextoSemSobrepor(QDir(raiz).filePath(QStringLiteral("Atualiza.dat")),
                        {QStringLiteral("Vesk"), QStringLiteral("3.2.00"), QStringLiteral("31/03/2025"),
                         QDir::toNativeSeparators(pasta), QStringLiteral("fim")});
  QFile amostra(QStringLiteral(":/db/sample/historico/Alteracao.txt"));
  if (amostra.open(QIODevice::ReadOnly))
    gravaTextoSemSobrepor(QDir(pasta).filePath(QStringLiteral("Alteracao.txt")),
                          QString::fromUtf8(amostra.readAll()).split(u'\n', Qt::SkipEmptyParts));
  gravaLogoSemSobrepor(QDir(raiz).filePath(QStringLiteral("logorel.bmp")));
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
  preparaHistorico(raiz);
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
