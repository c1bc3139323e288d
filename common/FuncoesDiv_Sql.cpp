// Recordsets, commands and the SQL dialect routines.

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"

#include "platform/ui/Messages.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>

namespace FuncoesDiv {

namespace {

// Runs `abre` (a read) with the hourglass, reporting its failure as every table opened here
// does (a table held by another application may be tried again); false when it failed.
bool abreRelatando(const std::function<void()>& abre) {
  for (;;) {
    const bool setHourglass = ui::screen().MousePointer() != ui::vbHourglass;
    if (setHourglass) ui::screen().setMousePointer(ui::vbHourglass);
    try {
      abre();
      // A read the cancel stopped part-way may end without an error, its rows cut short: it
      // is the cancel, not an empty result.
      if (db::Connection::cancelado()) throw vb::Error(vb::ErrCancelado, db::Connection::textoCancelado());
      if (setHourglass) ui::screen().setMousePointer(ui::vbDefault);
      return true;
    } catch (const vb::Error& e) {
      ui::screen().setMousePointer(ui::vbDefault);
      // A cancelled work stops here without a word: its window tells the cancellation.
      if (Cancelado(e)) return false;
      vb::Err().Set(e);
      if (e.number() == vb::ErrProviderGeneral) {
        strMensagem = QStringLiteral("A tabela já está aberta por outro aplicativo. Deseja tentar a abertura novamente?");
        strBotoes = QStringLiteral("36");
        strTitulo = QStringLiteral("Abertura de tabela");
        Mensagem();
        if (strResposta.toInt() == ui::Yes) continue;
      }
      GravaLogErro(QStringLiteral("funcoesdiv.abretabela"));
      // Shown directly, so that strResposta keeps the caller's answer.
      ui::messages().show(QStringLiteral("Não foi possível abrir a tabela!") + QChar(13) + e.description(), 16,
                          QStringLiteral("Erro na Abertura da Tabela"));
      return false;
    }
  }
}

}  // namespace

bool abretabela(db::Recordset& rs, const QString& sql, db::Connection& cn, int modo, const QVariantList& parametros) {
  const db::Mode mode = modo == 0 ? db::Mode::Dynamic : modo == 2 ? db::Mode::Pessimistic : db::Mode::Static;
  return abreRelatando([&] {
    if (rs.isOpen()) rs.Close();
    rs.Open(sql, cn, mode, parametros);
  });
}

namespace {
LeiturasProntas*& leiturasProntas() {
  static LeiturasProntas* p = nullptr;
  return p;
}

// The reads' rows: those made ahead taken from there, the others read together. Raises vb::Error.
QVector<QVector<QVariantList>> leComProntas(db::Connection& cn, const QVector<db::Connection::Leitura>& leituras) {
  if (!leiturasProntas()) return cn.RunKeptLookups(leituras);
  QVector<QVector<QVariantList>> lidas(leituras.size());
  QVector<db::Connection::Leitura> faltam;
  QVector<qsizetype> onde;
  for (qsizetype i = 0; i < leituras.size(); ++i) {
    if (const auto* p = LeiturasProntas::procura(cn, leituras[i])) {
      lidas[i] = *p;
    } else {
      faltam << leituras[i];
      onde << i;
    }
  }
  if (faltam.isEmpty()) return lidas;
  QVector<QVector<QVariantList>> novas = cn.RunKeptLookups(faltam);
  for (qsizetype j = 0; j < onde.size(); ++j) lidas[onde[j]] = std::move(novas[j]);
  return lidas;
}

}  // namespace

bool abreLeituras(db::Connection& cn, const QVector<db::Connection::Leitura>& leituras,
                  QVector<QVector<QVariantList>>& linhas) {
  return abreRelatando([&] { linhas = leComProntas(cn, leituras); });
}

LeiturasProntas::LeiturasProntas() : anterior_(leiturasProntas()) { leiturasProntas() = this; }

LeiturasProntas::~LeiturasProntas() { leiturasProntas() = anterior_; }

bool LeiturasProntas::le(db::Connection& cn, const QVector<db::Connection::Leitura>& leituras) {
  // A read given again is sent once.
  QVector<db::Connection::Leitura> unicas;
  QSet<QString> vistas;
  for (const db::Connection::Leitura& l : leituras) {
    QString chave = l.first;
    for (const QVariant& v : l.second)
      chave += QChar(0x01) + (v.isNull() ? QStringLiteral("\x02") : QString::fromLatin1(v.typeName()) + QChar(0x03) + v.toString());
    if (!vistas.contains(chave)) {
      vistas.insert(chave);
      unicas << l;
    }
  }
  // Quietly: where it fails, each routine reads at its turn and tells its failure as it would.
  try {
    guarda(cn, unicas, leComProntas(cn, unicas));
    return true;
  } catch (const vb::Error&) {
    return false;
  }
}

void LeiturasProntas::guarda(db::Connection& cn, const QVector<db::Connection::Leitura>& leituras,
                             const QVector<QVector<QVariantList>>& lidas) {
  for (qsizetype i = 0; i < leituras.size() && i < lidas.size(); ++i)
    lidas_[leituras[i].first].append({&cn, leituras[i].second, lidas[i]});
}

const QVector<QVariantList>* LeiturasProntas::procura(const db::Connection& cn, const db::Connection::Leitura& leitura) {
  for (const LeiturasProntas* p = leiturasProntas(); p; p = p->anterior_) {
    const auto it = p->lidas_.constFind(leitura.first);
    if (it == p->lidas_.constEnd()) continue;
    for (const Lida& l : *it)
      if (l.cn == &cn && l.valores == leitura.second) return &l.linhas;
  }
  return nullptr;
}

int Executa(const QString& comando, const QVariantList& parametros) {
  strCmd = comando;
  return cnnBanco.Execute(comando, parametros);
}

void TransacaoInteira(const std::function<void()>& passo) {
  const bool guarda = cnnBanco.statementGuard();
  cnnBanco.BeginTrans();
  cnnBanco.setStatementGuard(false);
  try {
    passo();
    // A cancelled work never commits, even when its step ended quietly (a read the cancel
    // stopped answers no rows): its transaction is undone whole.
    if (TrabalhoLongo::Cancelado()) throw vb::Error(vb::ErrCancelado, db::Connection::textoCancelado());
    cnnBanco.setStatementGuard(guarda);
    cnnBanco.CommitTrans();
  } catch (...) {
    cnnBanco.setStatementGuard(guarda);
    cnnBanco.RollbackTrans();
    throw;
  }
}

namespace {

// The trigram table's match of the text's longest word (the whole text when no word has three
// characters): the trigrams of the whole text include some that most rows hold ("MG "), whose
// lists would be read whole, and so do those of some words (a dose, "500MG"); the caller's
// comparison checks the rest. A "%" or "_" may be a wildcard of the caller's pattern: the
// words are what lies between. Empty for a text without three characters in a row, and on the
// engines without trigram tables. With `todas`, every word of three characters or more is
// matched (AND): for names, whose words are few and each common ("MARIA", "SILVA"), the rows
// holding them all are far fewer than those holding the longest.
QString buscaTrigramas(const QString& coluna, const QString& texto, bool todas = false) {
  if (strBanco != QLatin1String("SQLite")) return {};
  const QString nomeColuna = coluna.startsWith(QLatin1String("upper(")) ? coluna.mid(6).chopped(1) : coluna;
  // A long run of digits (a bar code) is looked up by its last six (FinalCodigo).
  auto termo = [&nomeColuna](QString trecho) {
    if (const QString final = FinalCodigo(trecho); !final.isEmpty()) trecho = final;
    return nomeColuna + QStringLiteral(" : \"") + trecho.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
  };
  static const QRegularExpression separa(QStringLiteral("[ %_]"));
  const QStringList palavras = texto.split(separa, Qt::SkipEmptyParts);
  if (todas) {
    QStringList termos;
    for (const QString& palavra : palavras)
      if (palavra.size() >= 3 && !termos.contains(termo(palavra))) termos << termo(palavra);
    if (termos.size() > 1) return termos.join(QStringLiteral(" AND "));
  }
  QString trecho;
  for (const QString& palavra : palavras)
    if (palavra.size() > trecho.size()) trecho = palavra;
  if (trecho.size() < 3 && !texto.contains(QLatin1Char('%')) && !texto.contains(QLatin1Char('_'))) trecho = texto;
  if (trecho.size() < 3) return {};
  return termo(trecho);
}

}  // namespace

QString FinalCodigo(const QString& texto) {
  static const QRegularExpression digitos(QStringLiteral("^[0-9]{7,}$"));
  return digitos.match(texto).hasMatch() ? texto.right(6) : QString();
}

namespace {

// The letters the search copies replace, each by the one in the same place (the schema's
// triggers hold the same lists).
const QString& letrasAcentuadas() {
  static const QString l = QStringLiteral("àáâãäåçèéêëìíîïñòóôõöùúûüýÿÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝ");
  return l;
}
const QString& letrasSimples() {
  static const QString l = QStringLiteral("aaaaaaceeeeiiiinooooouuuuyyAAAAAACEEEEIIIINOOOOOUUUUY");
  return l;
}

}  // namespace

QString TextoBusca(const QString& texto) {
  QString r = texto;
  for (QChar& c : r)
    if (c.unicode() >= 0xC0)
      if (const qsizetype i = letrasAcentuadas().indexOf(c); i >= 0) c = letrasSimples()[i];
  return r.toUpper();
}

QString PadraoBusca(const QString& texto) { return QLatin1Char('%') + TextoBusca(texto) + QLatin1Char('%'); }

QString TextoBuscaSQL(const QString& expressao) {
  if (strBanco == QLatin1String("PostgreSQL")) return QStringLiteral("vesk_texto_busca(") + expressao + QLatin1Char(')');
  if (strBanco != QLatin1String("SQLite")) return QStringLiteral("upper(") + expressao + QLatin1Char(')');
  // As the triggers do: the replacements in steps of subqueries, each nesting no deeper than
  // SQLite's parser goes.
  constexpr qsizetype kPorPasso = 18;
  const QString& de = letrasAcentuadas();
  QString sql, valor = expressao;
  int passo = 0;
  for (qsizetype i = 0; i < de.size(); i += kPorPasso) {
    QString r = valor;
    for (qsizetype j = i; j < qMin(i + kPorPasso, de.size()); ++j)
      r = QStringLiteral("replace(%1, '%2', '%3')").arg(r, de[j], letrasSimples()[j]);
    const QString nome = QStringLiteral("vesk_t%1").arg(++passo);
    sql = QStringLiteral("select ") + r + QStringLiteral(" as ") + nome + (sql.isEmpty() ? QString() : QStringLiteral(" from (") + sql + QLatin1Char(')'));
    valor = nome;
  }
  return QStringLiteral("(select upper(") + valor + QStringLiteral(") from (") + sql + QStringLiteral("))");
}

// The trigram table's rows are the table's own, by rowid (kept so by its triggers): the rows
// found are read directly, without the trigram table's copy of the key.
bool CondicaoTrigramas(const QString& tabela, const QString& coluna, const QString& linha, const QString& texto,
                       QString& condicao, QVariant& valor, bool todasPalavras) {
  const QString busca = buscaTrigramas(coluna, texto, todasPalavras);
  if (busca.isEmpty()) return false;
  const QString trigramas = tabela + QStringLiteral("_trigramas");
  condicao = linha + QStringLiteral(" in (select rowid from ") + trigramas + QStringLiteral(" where ") + trigramas +
             QStringLiteral(" match ?)");
  valor = busca;
  return true;
}

QString PadraoContem(const QString& texto) {
  QString t = texto.toUpper();
  if (strBanco == QLatin1String("Access")) {
    t.replace(QLatin1Char('['), QStringLiteral("[[]"));
    t.replace(QLatin1Char('%'), QStringLiteral("[%]"));
    t.replace(QLatin1Char('_'), QStringLiteral("[_]"));
  } else {
    t.replace(QLatin1Char('!'), QStringLiteral("!!"));
    t.replace(QLatin1Char('%'), QStringLiteral("!%"));
    t.replace(QLatin1Char('_'), QStringLiteral("!_"));
  }
  return QLatin1Char('%') + t + QLatin1Char('%');
}

QString CondicaoContem(const QString& coluna) {
  return coluna + (strBanco == QLatin1String("Access") ? QStringLiteral(" like ?") : QStringLiteral(" like ? escape '!'"));
}

QList<CondicaoSql> CondicoesContemProduto(const QString& alias, const QString& descricao, const QString& codigo,
                                          bool* porTrigramas) {
  QList<CondicaoSql> r;
  const bool postgres = strBanco == QLatin1String("PostgreSQL");
  const QString p = alias + QLatin1Char('.');
  for (const auto& [coluna, texto] : {std::pair{QStringLiteral("prod_descr_busca"), TextoBusca(descricao)},
                                      std::pair{QStringLiteral("prod_codigo"), codigo}}) {
    if (texto.isEmpty()) continue;
    // PostgreSQL's trigram index finds a bar code by its last six digits, and the whole code is
    // compared on the rows found, as an expression the index does not take: the index would
    // otherwise intersect the lists of the code's leading trigrams, which every code holds.
    const QString final = postgres && coluna == QLatin1String("prod_codigo") ? FinalCodigo(texto) : QString();
    if (!final.isEmpty()) {
      r.append({CondicaoContem(p + coluna), {PadraoContem(final)}});
      r.append({CondicaoContem(QStringLiteral("(") + p + coluna + QStringLiteral(" || '')")), {PadraoContem(texto)}});
    } else {
      r.append({CondicaoContem(p + coluna), {PadraoContem(texto)}});
    }
    QString trigramas;
    QVariant valor;
    if (CondicaoTrigramas(QStringLiteral("produtos"), coluna, p + QStringLiteral("rowid"), texto, trigramas, valor)) {
      if (porTrigramas) *porTrigramas = true;
      r.append({trigramas, {valor}});
    }
  }
  return r;
}

bool JuncaoTrigramas(const QString& tabela, const QString& alias, const QString& coluna, const QString& texto, QString& de,
                     QString& condicao, QVariant& valor) {
  const QString busca = buscaTrigramas(coluna, texto);
  if (busca.isEmpty()) return false;
  const QString trigramas = tabela + QStringLiteral("_trigramas");
  de = QStringLiteral(" ") + trigramas + QStringLiteral(" tg cross join ") + tabela + QStringLiteral(" ") + alias +
       QStringLiteral(" on ") + alias + QStringLiteral(".rowid = tg.rowid ");
  condicao = QStringLiteral("tg.") + trigramas + QStringLiteral(" match ?");
  valor = busca;
  return true;
}

void CancelaEdicao(db::Recordset& rs, int editando) {
  if (rs.Eof()) return;
  if ((editando == 0 && rs.EditMode() == db::adEditAdd) || (editando != 0 && rs.EditMode() == db::adEditInProgress))
    rs.CancelUpdate();
}

QString NomeTabela(const QString& tabela) {
  if (strBanco == "SQLServer") return " " + strServidor + "." + tabela + " ";
  return " " + tabela + " ";
}

namespace {

QDateTime comoData(const QVariant& v) {
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
  if (v.typeId() == QMetaType::QDate) return v.toDate().startOfDay();
  return vb::CDate(v);
}

QString texto(const QDateTime& d, const char* padrao) { return vb::Format(d, QString::fromLatin1(padrao)); }

QString iso(const QDateTime& d) { return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

}  // namespace

QString DataSQL(const QVariant& data) {
  const QDateTime d = comoData(data);
  const QString D = texto(d, "dd/mm/yyyy");
  if (strBanco == "Oracle") return " to_date('" + D + "','DD/MM/YYYY') ";
  if (strBanco == "SQLServer") return " cast('" + D + "' as datetime) ";
  if (strBanco == "Access") return " #" + InverteDiaMes(D) + "# ";
  const QString day = iso(QDateTime(d.date(), QTime(0, 0)));
  if (strBanco == "SQLite") return " '" + day + "' ";
  if (strBanco == "PostgreSQL") return " timestamp '" + day + "' ";
  return {};
}

QVariant DataValor(const QVariant& data) { return comoData(data).date(); }

QString DataHoraSQL(const QVariant& data, const QVariant& hora) {
  const QDateTime d = comoData(data);
  const QDateTime h = comoData(hora);
  const QString D = texto(d, "dd/mm/yyyy");
  const QString T = texto(h, "HH:MM:SS");
  if (strBanco == "Oracle") return " to_date('" + D + " " + T + "','DD/MM/YYYY HH24:MI:SS') ";
  if (strBanco == "SQLServer") return " cast('" + D + " " + T + "' as datetime) ";
  if (strBanco == "Access") return " #" + InverteDiaMes(D) + " " + T + "# ";
  const QString both = iso(QDateTime(d.date(), h.time()));
  if (strBanco == "SQLite") return " '" + both + "' ";
  if (strBanco == "PostgreSQL") return " timestamp '" + both + "' ";
  return {};
}

QString TextoSQL(const QString& x, short tamanho) {
  if (strBanco == "Oracle") return " to_char(" + x + ") ";
  if (strBanco == "SQLServer") return " str(" + x + "," + QString::number(tamanho) + ")";
  if (strBanco == "Access") return " str(" + x + ") ";
  if (strBanco == "SQLite" || strBanco == "PostgreSQL") return " cast(" + x + " as varchar) ";
  return {};
}

QString DataTextoSQL(const QString& x) {
  if (strBanco == "Oracle") return " to_char(" + x + ", 'dd/mm/yyyy') ";
  if (strBanco == "Access") return " format(" + x + ", 'dd/mm/yyyy') ";
  if (strBanco == "SQLServer") return " convert(varchar(10), " + x + ", 103) ";
  if (strBanco == "SQLite") return " strftime('%d/%m/%Y', " + x + ") ";
  if (strBanco == "PostgreSQL") return " to_char(" + x + ", 'DD/MM/YYYY') ";
  return {};
}

QString HoraTextoSQL(const QString& x) {
  if (strBanco == "Oracle") return " to_char(" + x + ", 'HH24:mi:ss') ";
  if (strBanco == "Access") return " format(" + x + ", 'HH:mm:ss') ";
  if (strBanco == "SQLServer") return " convert(varchar(8), " + x + ", 108) ";
  if (strBanco == "SQLite") return " strftime('%H:%M:%S', " + x + ") ";
  if (strBanco == "PostgreSQL") return " to_char(" + x + ", 'HH24:MI:SS') ";
  return {};
}

QString MesTextoSQL(const QString& x) {
  if (strBanco == "Oracle") return " to_char(" + x + ", 'MM') ";
  if (strBanco == "Access" || strBanco == "SQLServer") return " format(" + x + ", 'MM') ";
  if (strBanco == "SQLite") return " strftime('%m', " + x + ") ";
  if (strBanco == "PostgreSQL") return " to_char(" + x + ", 'MM') ";
  return {};
}

QString ConcatSQL() {
  if (strBanco == "Oracle") return QStringLiteral(" || ");
  if (strBanco == "SQLServer") return QStringLiteral(" + ");
  if (strBanco == "Access") return QStringLiteral(" & ");
  if (strBanco == "SQLite" || strBanco == "PostgreSQL") return QStringLiteral(" || ");
  return {};
}

QString SubStrSQL() {
  if (strBanco == "Oracle") return QStringLiteral("SubStr");
  if (strBanco == "Access") return QStringLiteral("Mid");
  if (strBanco == "SQLServer") return QStringLiteral("Substring");
  if (strBanco == "SQLite" || strBanco == "PostgreSQL") return QStringLiteral("substr");
  return {};
}

QString NuloSQL(const QString& x, const QString& padrao) {
  if (strBanco == "Oracle") return "NVL(" + x + ", " + padrao + ")";
  if (strBanco == "Access") return "IIF(ISNULL(" + x + "), " + padrao + ", " + x + ")";
  if (strBanco == "SQLServer") return "ISNULL(" + x + ", " + padrao + ")";
  if (strBanco == "SQLite" || strBanco == "PostgreSQL") return "coalesce(" + x + ", " + padrao + ")";
  return {};
}

QString SeZeroSQL(const QString& x, const QString& padrao) {
  if (strBanco == "Oracle") return "DECODE(" + x + ", 0, " + padrao + ", " + x + ")";
  if (strBanco == "Access") return "IIF(" + x + " = 0, " + padrao + ", " + x + ")";
  if (strBanco == "SQLServer" || strBanco == "SQLite" || strBanco == "PostgreSQL")
    return "(case when " + x + " = 0 then " + padrao + " else " + x + " end)";
  return {};
}

QString DiasSQL(const QString& inicio, const QString& fim) {
  if (strBanco == "Oracle" || strBanco == "Access") return "(" + fim + " - " + inicio + ")";
  if (strBanco == "SQLServer") return "datediff(day, " + inicio + ", " + fim + ")";
  if (strBanco == "SQLite") return "(julianday(date(" + fim + ")) - julianday(date(" + inicio + ")))";
  if (strBanco == "PostgreSQL") return "(cast(" + fim + " as date) - cast(" + inicio + " as date))";
  return {};
}

QString NuloTexto(const QVariant& valor) {
  if (vb::IsNull(valor) || vb::IsEmpty(valor)) return {};
  try {
    return vb::CStr(valor);
  } catch (...) {
    return {};
  }
}

int NuloNumero(const QVariant& valor) {
  if (vb::IsNull(valor) || vb::IsEmpty(valor)) return 0;
  try {
    return vb::CLng(valor);
  } catch (...) {
    return 0;
  }
}

namespace {

// The largest `campo` of the rows `condicao` selects plus one (1 for none); 0 when the read
// cannot be opened (the user was told).
int maiorMaisUm(const QString& tabela, const QString& campo, const QString& condicao, const QVariantList& parametros) {
  const db::Connection::Leitura leitura = LeituraProximoCodigo(tabela, campo, condicao, parametros);
  strSql = leitura.first;
  QVariant ultimo;
  if (const auto* lida = cnnBanco.transactionLevel() > 0 ? nullptr : LeiturasProntas::procura(cnnBanco, leitura)) {
    ultimo = lida->value(0).value(0);
  } else {
    db::Recordset rs;
    if (!abretabela(rs, strSql, cnnBanco, 1, parametros)) return 0;
    ultimo = rs.value(QStringLiteral("ultimo"));
    rs.Close();
  }
  try {
    return vb::IsNull(ultimo) ? 1 : vb::CLng(vb::CDbl(ultimo) + 1);
  } catch (const vb::Error&) {
    return 1;
  }
}

}  // namespace

db::Connection::Leitura LeituraProximoCodigo(const QString& tabela, const QString& campo, const QString& condicao,
                                             const QVariantList& parametros) {
  QString sql = " select max(" + campo + ") as ultimo from " + NomeTabela(tabela);
  if (!condicao.trimmed().isEmpty()) sql += " where " + condicao;
  return {sql, parametros};
}

int ProximoCodigo(const QString& tabela, const QString& campo, const QString& chaves, const QString& condicao,
                  const QVariantList& parametros) {
  Q_UNUSED(chaves);
  MensagemStatus(QStringLiteral("Definindo último número da tabela..."));
  try {
    // Inside the caller's transaction the read is serialised with the other stations'
    // until that transaction ends, so two stations never get the same code.
    cnnBanco.LockForUpdate(tabela);
  } catch (const vb::Error& e) {
    vb::Err().Set(e);
    GravaLogErro(QStringLiteral("funcoesdiv.ProximoCodigo"));
  }
  const int resultado = maiorMaisUm(tabela, campo, condicao, parametros);
  if (resultado == 0) return 0;
  MensagemStatus(QString());
  return resultado;
}

int ReservaCodigo(const QString& tabela, const QString& campo, const QString& condicao, const QVariantList& parametros) {
  MensagemStatus(QStringLiteral("Definindo último número da tabela..."));
  const qint64 n = cnnBanco.ReserveNext(tabela + QLatin1Char('.') + campo, parametros,
                                        [&] { return qint64(maiorMaisUm(tabela, campo, condicao, parametros)); });
  if (n <= 0) return 0;
  MensagemStatus(QString());
  return int(n);
}

QString ContaRegistros(db::Recordset& rs, const QString& caption, bool soContagem) {
  MensagemStatus(QStringLiteral("Contando registros..."));
  const QString n = QString::number(rs.RecordCount());
  const QString r = soContagem ? n : caption + " - [Registros Atuais: " + n + "]";
  MensagemStatus(QString());
  return r;
}

}  // namespace FuncoesDiv
