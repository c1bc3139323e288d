#include "platform/db/FalhaBanco.h"

#include "platform/db/Connection.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QStringList>
#include <initializer_list>

namespace db {

namespace {

bool contem(const QString& texto, std::initializer_list<const char*> partes) {
  for (const char* p : partes)
    if (texto.contains(QLatin1String(p), Qt::CaseInsensitive)) return true;
  return false;
}

// SQLite's extended result code: the primary code in its low byte.
FalhaBanco porCodigoSqlite(int codigo) {
  switch (codigo) {
    case 2067:  // SQLITE_CONSTRAINT_UNIQUE
    case 1555:  // SQLITE_CONSTRAINT_PRIMARYKEY
      return FalhaBanco::ChaveRepetida;
    default:
      break;
  }
  switch (codigo & 0xFF) {
    case 3:  // SQLITE_PERM
    case 23:  // SQLITE_AUTH
      return FalhaBanco::SemPermissao;
    case 5:  // SQLITE_BUSY
    case 6:  // SQLITE_LOCKED
      return FalhaBanco::Trava;
    case 7:  // SQLITE_NOMEM
      return FalhaBanco::ServidorOcupado;
    case 8:  // SQLITE_READONLY
      return FalhaBanco::SomenteLeitura;
    case 10:  // SQLITE_IOERR
    case 14:  // SQLITE_CANTOPEN
    case 15:  // SQLITE_PROTOCOL
      return FalhaBanco::Disco;
    case 11:  // SQLITE_CORRUPT
    case 26:  // SQLITE_NOTADB
      return FalhaBanco::Corrompido;
    case 13:  // SQLITE_FULL
      return FalhaBanco::DiscoCheio;
    case 18:  // SQLITE_TOOBIG
    case 19:  // SQLITE_CONSTRAINT
    case 20:  // SQLITE_MISMATCH
    case 25:  // SQLITE_RANGE
      return FalhaBanco::ValorRecusado;
    default:
      return FalhaBanco::Outra;
  }
}

FalhaBanco porSqlState(const QString& s) {
  if (s == QLatin1String("55P03")) return FalhaBanco::Trava;
  if (s == QLatin1String("40P01") || s == QLatin1String("40001")) return FalhaBanco::Impasse;
  if (s == QLatin1String("57014")) return FalhaBanco::TempoEsgotado;
  if (s == QLatin1String("57P03") || s.startsWith(QLatin1String("53"))) {
    if (s == QLatin1String("53100")) return FalhaBanco::DiscoCheio;
    return FalhaBanco::ServidorOcupado;
  }
  if (s.startsWith(QLatin1String("08")) || s.startsWith(QLatin1String("57P"))) return FalhaBanco::ConexaoPerdida;
  if (s == QLatin1String("25006")) return FalhaBanco::SomenteLeitura;
  if (s == QLatin1String("42501")) return FalhaBanco::SemPermissao;
  if (s == QLatin1String("23505")) return FalhaBanco::ChaveRepetida;
  if (s.startsWith(QLatin1String("23")) || s.startsWith(QLatin1String("22"))) return FalhaBanco::ValorRecusado;
  if (s.startsWith(QLatin1String("42")) || s.startsWith(QLatin1String("0A"))) return FalhaBanco::Comando;
  if (s.startsWith(QLatin1String("58"))) return FalhaBanco::Disco;
  if (s.startsWith(QLatin1String("XX"))) return FalhaBanco::Corrompido;
  if (s.startsWith(QLatin1String("28"))) return FalhaBanco::Acesso;
  return FalhaBanco::Outra;
}

// The engines' words, for a failure that came without a code (the driver's own, a connection's).
FalhaBanco porTexto(const QString& t) {
  if (contem(t, {"database or disk is full", "No space left on device", "could not extend file", "disk full"}))
    return FalhaBanco::DiscoCheio;
  if (contem(t, {"database is locked", "database table is locked", "lock timeout", "could not obtain lock"}))
    return FalhaBanco::Trava;
  if (contem(t, {"deadlock", "could not serialize"})) return FalhaBanco::Impasse;
  if (contem(t, {"terminating connection", "server closed the connection", "no connection to the server",
                 "connection to server", "could not receive data", "could not send data", "connection not open",
                 "Broken pipe", "Connection reset"}))
    return FalhaBanco::ConexaoPerdida;
  if (contem(t, {"too many clients", "too many connections", "out of memory", "starting up", "shutting down",
                 "in recovery mode"}))
    return FalhaBanco::ServidorOcupado;
  if (contem(t, {"statement timeout"})) return FalhaBanco::TempoEsgotado;
  if (contem(t, {"readonly database", "read-only"})) return FalhaBanco::SomenteLeitura;
  if (contem(t, {"permission denied", "access permission"})) return FalhaBanco::SemPermissao;
  if (contem(t, {"malformed", "not a database", "corrupt"})) return FalhaBanco::Corrompido;
  if (contem(t, {"disk I/O error", "I/O error", "could not write", "could not read", "unable to open database"}))
    return FalhaBanco::Disco;
  if (contem(t, {"UNIQUE constraint failed", "duplicate key value", "unique constraint"})) return FalhaBanco::ChaveRepetida;
  if (contem(t, {"constraint", "violates", "value too long", "out of range", "invalid input", "datatype mismatch"}))
    return FalhaBanco::ValorRecusado;
  if (contem(t, {"no such table", "no such column", "syntax error", "does not exist", "Parameter count mismatch",
                 "no such function"}))
    return FalhaBanco::Comando;
  return FalhaBanco::Outra;
}

}  // namespace

FalhaBanco ClassificaFalha(Engine engine, const QSqlError& erro, bool conexaoCaiu) {
  if (conexaoCaiu) return FalhaBanco::ConexaoPerdida;
  const QString codigo = erro.nativeErrorCode().trimmed();
  FalhaBanco f = FalhaBanco::Outra;
  bool ok = false;
  if (engine == Engine::SQLite) {
    const int n = codigo.toInt(&ok);
    // A trigger's RAISE(ABORT, ...): SQLITE_CONSTRAINT_TRIGGER, or a plain constraint code
    // whose text is none of the engine's constraint texts.
    if (ok && (n == 1811 || (n == 19 && !contem(erro.databaseText(), {"constraint failed"}))) &&
        !TextoDaRegra(erro).isEmpty())
      return FalhaBanco::Regra;
    if (ok) f = porCodigoSqlite(n);
  } else if (engine == Engine::PostgreSQL && codigo.size() == 5) {
    if (codigo == QLatin1String("P0001") && !TextoDaRegra(erro).isEmpty()) return FalhaBanco::Regra;
    f = porSqlState(codigo);
  }
  if (f != FalhaBanco::Outra) return f;
  const QString texto = erro.databaseText() + QLatin1Char('\n') + erro.driverText();
  return porTexto(texto);
}

QString TextoDaRegra(const QSqlError& erro) {
  QString t = erro.databaseText().trimmed();
  t = t.section(QLatin1Char('\n'), 0, 0).trimmed();
  for (const char* prefixo : {"ERROR:", "ERRO:"})
    if (t.startsWith(QLatin1String(prefixo))) t = t.mid(int(qstrlen(prefixo))).trimmed();
  // Qt's own suffix of the code, "(P0001)".
  static const QRegularExpression codigo(QStringLiteral("\\s*\\([0-9A-Z]{5}\\)$"));
  t.remove(codigo);
  return t;
}

FalhaBanco ClassificaFalhaMySql(const QSqlError& erro) {
  bool ok = false;
  const int n = erro.nativeErrorCode().trimmed().toInt(&ok);
  if (ok) switch (n) {
      case 1044: case 1045: case 1698: return FalhaBanco::Acesso;  // access denied (user, password, database)
      case 1049: case 2002: case 2003: case 2005: return FalhaBanco::Abertura;  // no database, server or host
      case 2006: case 2013: case 1927: return FalhaBanco::ConexaoPerdida;  // gone away, lost, killed
      case 1040: case 1203: case 1037: case 1041: return FalhaBanco::ServidorOcupado;  // connections, memory
      case 1205: return FalhaBanco::Trava;        // lock wait timeout
      case 1213: return FalhaBanco::Impasse;      // deadlock
      case 1062: case 1586: return FalhaBanco::ChaveRepetida;  // duplicate entry
      case 1021: case 1114: return FalhaBanco::DiscoCheio;     // disk or table full
      case 1290: case 1792: return FalhaBanco::SomenteLeitura;  // read-only server or transaction
      case 1142: case 1143: case 1227: return FalhaBanco::SemPermissao;  // command or column denied
      case 1048: case 1264: case 1265: case 1292: case 1366: case 1406: case 1452: case 3819:
        return FalhaBanco::ValorRecusado;  // null, out of range, truncated, incorrect, too long, check
      case 1054: case 1064: case 1136: case 1146: return FalhaBanco::Comando;  // column, syntax, count, table
      default: break;
    }
  return porTexto(erro.databaseText() + QLatin1Char('\n') + erro.driverText());
}

FalhaBanco ClassificaTexto(const QString& textoDoMotor) { return porTexto(textoDoMotor); }

FalhaBanco ClassificaAbertura(const QString& t) {
  if (contem(t, {"password authentication failed", "authentication failed", "no password supplied", "role \"",
                 "no pg_hba.conf entry"}))
    return FalhaBanco::Acesso;
  if (contem(t, {"too many clients", "too many connections", "starting up", "shutting down", "in recovery mode"}))
    return FalhaBanco::ServidorOcupado;
  if (contem(t, {"not a database", "malformed"})) return FalhaBanco::Corrompido;
  if (contem(t, {"permission denied", "readonly"})) return FalhaBanco::SemPermissao;
  return FalhaBanco::Abertura;
}

QString TextoFalha(FalhaBanco falha, const QString& quem, const QString& alvo) {
  const QString repita = QStringLiteral(" Se a falha se repetir, avise o suporte (o registro de erros do dia guarda o detalhe).");
  switch (falha) {
    case FalhaBanco::Trava:
      return (quem.isEmpty() ? QStringLiteral("Outra estação está gravando o mesmo registro e ainda não terminou.") : quem) +
             QStringLiteral(" Aguarde essa estação terminar e tente de novo.");
    case FalhaBanco::Impasse:
      return QStringLiteral("Esta estação e outra tentaram gravar os mesmos registros ao mesmo tempo, e o banco de dados "
                            "desfez a gravação desta. Tente de novo.");
    case FalhaBanco::ConexaoPerdida:
      return QStringLiteral("A conexão com o banco de dados foi perdida: o servidor foi desligado ou reiniciado, ou a "
                            "rede caiu, e a operação em curso não foi concluída. Confira se o servidor e a rede estão "
                            "funcionando e tente de novo.");
    case FalhaBanco::ServidorOcupado:
      return QStringLiteral("O servidor do banco de dados não pôde atender agora (está sem conexões ou memória livres, "
                            "ou sendo ligado ou desligado). Aguarde um instante e tente de novo.") +
             repita;
    case FalhaBanco::TempoEsgotado:
      return QStringLiteral("O banco de dados interrompeu a operação por passar do tempo que o servidor permite. Tente "
                            "de novo.") +
             repita;
    case FalhaBanco::DiscoCheio:
      return QStringLiteral("Não há espaço livre no disco do banco de dados, e a gravação não foi feita. Libere espaço "
                            "no disco (ou avise o responsável pelo servidor) e tente de novo.");
    case FalhaBanco::SomenteLeitura:
      return QStringLiteral("O banco de dados não aceita gravação (o arquivo ou o banco está somente para leitura). "
                            "Confira as permissões do banco de dados e tente de novo.");
    case FalhaBanco::SemPermissao:
      return QStringLiteral("O usuário do banco de dados não tem permissão para esta operação. Peça ao responsável pelo "
                            "banco de dados que a conceda e tente de novo.");
    case FalhaBanco::Disco:
      return QStringLiteral("Houve uma falha de leitura ou gravação no disco do banco de dados. Confira o disco e tente "
                            "de novo.") +
             repita;
    case FalhaBanco::Corrompido:
      return QStringLiteral("O arquivo do banco de dados está danificado. Não grave mais nada: avise o suporte para "
                            "restaurar a cópia de segurança.");
    case FalhaBanco::ChaveRepetida:
      return QStringLiteral("Já existe um registro com a mesma identificação (outra estação pode tê-lo gravado agora). "
                            "Confira os dados e tente de novo.") +
             repita;
    case FalhaBanco::ValorRecusado:
      return QStringLiteral("O banco de dados recusou um valor desta gravação (vazio, grande demais ou fora do "
                            "permitido). Confira os dados informados e tente de novo.") +
             repita;
    case FalhaBanco::Comando:
      return QStringLiteral("O banco de dados não reconheceu um comando do programa (o banco pode ser de outra versão). "
                            "Rode a instalação do programa para atualizar o banco de dados e tente de novo.") +
             repita;
    case FalhaBanco::Abertura:
      return (alvo.isEmpty() ? QStringLiteral("Não foi possível conectar ao banco de dados.")
                             : QStringLiteral("Não foi possível conectar ao banco de dados em %1.").arg(alvo)) +
             QStringLiteral(" Confira se o servidor está ligado (ou se o arquivo existe e pode ser aberto), a rede e "
                            "o endereço do banco no arquivo vesk.ini, e tente de novo.");
    case FalhaBanco::Acesso:
      return QStringLiteral("O servidor do banco de dados recusou o usuário ou a senha. Confira o usuário e a senha e "
                            "entre de novo.");
    case FalhaBanco::Regra:
      return (alvo.endsWith(QLatin1Char('.')) || alvo.endsWith(QLatin1Char('!')) ? alvo : alvo + QLatin1Char('.')) +
             QStringLiteral(" O banco de dados recusou a gravação.");
    case FalhaBanco::Outra:
      break;
  }
  return QStringLiteral("O banco de dados recusou a operação, que não foi concluída. Tente de novo.") + repita;
}

bool TemTextoDoMotor(const QString& t) {
  return contem(t, {"ERROR:", "FATAL:", "PANIC:", "LINE 1", "PREPARE ", "qpsqlpstmt", "QPSQL", "QSQLITE", "constraint",
                    "database", "timeout", "statement", "connection", "server ", "Unable to", "disk ", "locked",
                    "no such", "syntax", "terminating", "canceling", "could not", "violates", "mismatch",
                    "permission denied", "read-only", "readonly", "does not exist", "relation ", "deadlock",
                    "I/O error", "No space", "malformed", "interrupted"});
}

}  // namespace db
