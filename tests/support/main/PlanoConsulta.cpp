#include "tests/support/main/PlanoConsulta.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>

namespace testkit {

namespace {

QList<Consulta>* gravando = nullptr;

// alias -> table of the from and join clauses (a table without alias maps to itself).
QHash<QString, QString> apelidos(const QString& sql) {
  static const QRegularExpression re(
      QStringLiteral(R"((?:\bfrom|\bjoin|,)\s+(\w+)(?:\s+(?:as\s+)?(?!(?:on|where|left|right|inner|outer|full|cross|join|)"
                     R"(group|order|union|having|limit|and|or|select)\b)(\w+))?)"),
      QRegularExpression::CaseInsensitiveOption);
  QHash<QString, QString> m;
  for (auto it = re.globalMatch(sql); it.hasNext();) {
    const auto g = it.next();
    const QString tabela = g.captured(1).toLower();
    // An alias stands for its table wherever it comes; a bare word only for itself.
    if (!g.captured(2).isEmpty()) m.insert(g.captured(2).toLower(), tabela);
    else if (!m.contains(tabela)) m.insert(tabela, tabela);
  }
  return m;
}

// Whether a condition bounds the rows by more than the company and the establishment.
bool limita(const QString& condicao) {
  static const QRegularExpression re(QStringLiteral(R"((?:\w+\.)?(\w+)\)?\s*(?:=|>=|<=|>|<|~~|IS NULL\b))"));
  for (auto it = re.globalMatch(condicao); it.hasNext();) {
    const QString coluna = it.next().captured(1).toLower();
    if (coluna != QLatin1String("emp_codigo") && coluna != QLatin1String("est_codigo")) return true;
  }
  return false;
}

// The statement's text with its values written in as the engine's literals.
QString comLiterais(const db::Connection& cn, const Consulta& c) {
  QString r;
  int n = 0;
  bool aspas = false;
  for (const QChar ch : c.sql) {
    if (ch == u'\'') aspas = !aspas;
    if (ch != u'?' || aspas) {
      r += ch;
      continue;
    }
    const QVariant v = cn.toDb(c.valores.value(n++));
    QSqlField f(QString(), v.metaType());
    f.setValue(v);
    r += cn.database().driver()->formatValue(f);
  }
  return r;
}

// "select max(c) from t ..." (or min): the column and the table, empty for another statement.
std::pair<QString, QString> maximo(const QString& sql) {
  static const QRegularExpression re(QStringLiteral(R"(^\s*select\s+(?:max|min)\(\s*(\w+)\s*\)\s+from\s+(\w+))"),
                                     QRegularExpression::CaseInsensitiveOption);
  const auto m = re.match(sql);
  return m.hasMatch() ? std::pair{m.captured(1).toLower(), m.captured(2).toLower()} : std::pair<QString, QString>{};
}

// On SQLite, whether the index read by equality on `iguais` columns has the max's column next:
// the engine then reads the one row at the end of that range.
bool maximoPeloIndice(db::Connection& cn, const QString& indice, int iguais, const QString& coluna) {
  QSqlQuery q(cn.database());
  if (!q.exec(QStringLiteral("pragma index_info(%1)").arg(indice))) return false;
  while (q.next())
    if (q.value(0).toInt() == iguais) return q.value(2).toString().toLower() == coluna;
  return false;
}

}  // namespace

Gravador::Gravador() {
  gravando = &consultas_;
  antigo_ = db::Connection::setObserver([](const db::Connection&, const QString& sql, const QVariantList& valores) {
    if (!gravando) return;
    const QString inicio = sql.trimmed().left(6).toLower();
    const bool insereLendo = inicio == QLatin1String("insert") && sql.contains(QLatin1String("select"), Qt::CaseInsensitive);
    if (inicio != QLatin1String("select") && !inicio.startsWith(QLatin1String("with")) && !insereLendo) return;
    for (const Consulta& c : *gravando)
      if (c.sql == sql) return;
    gravando->append({sql, valores});
  });
}

Gravador::~Gravador() {
  gravando = nullptr;
  db::Connection::setObserver(antigo_);
}

QStringList TabelasGrandes() {
  return {QStringLiteral("pedidos"),       QStringLiteral("pedidos_itens"), QStringLiteral("pedidos_parcelas"),
          QStringLiteral("receber"),       QStringLiteral("receber_detalhe"), QStringLiteral("receber_movto"),
          QStringLiteral("receber_abertas"),
          QStringLiteral("mov_caixa"),     QStringLiteral("mov_caixa_esp"), QStringLiteral("mov_finan"),
          QStringLiteral("mov_estoque"),   QStringLiteral("pedidos_manut"), QStringLiteral("pedidos_manut_itens")};
}

QStringList RangesRelidos(db::Connection& cn, const Consulta& c, const QStringList& tabelas) {
  if (cn.engine() != db::Engine::SQLite) return {};
  const QHash<QString, QString> nomes = apelidos(c.sql);
  auto tabela = [&](const QString& nome) { return nomes.value(nome.toLower(), nome.toLower()); };
  QSqlQuery q(cn.database());
  if (!q.prepare(QStringLiteral("explain query plan ") + c.sql)) return {QStringLiteral("(não preparou) ") + c.sql};
  for (int i = 0; i < c.valores.size(); ++i) q.bindValue(i, cn.toDb(c.valores[i]));
  if (!q.exec()) return {QStringLiteral("(não rodou) ") + c.sql};
  static const QRegularExpression laco(QStringLiteral(R"(^(SCAN|SEARCH) (\w+)(.*)$)"));
  static const QRegularExpression faixa(QStringLiteral(R"(\w+[<>])"));
  QSet<int> comLaco;  // the selects (plan parents) that already have an outer loop
  QStringList achados;
  while (q.next()) {
    const int pai = q.value(1).toInt();
    const QString detalhe = q.value(3).toString();
    const auto m = laco.match(detalhe);
    if (!m.hasMatch()) continue;
    if (comLaco.contains(pai) && m.captured(1) == QLatin1String("SEARCH") && tabelas.contains(tabela(m.captured(2))) &&
        faixa.match(m.captured(3)).hasMatch())
      achados << tabela(m.captured(2)) + QStringLiteral(": ") + detalhe;
    comLaco.insert(pai);
  }
  return achados;
}

QStringList FullScans(db::Connection& cn, const Consulta& c, const QStringList& tabelas) {
  const QHash<QString, QString> nomes = apelidos(c.sql);
  auto tabela = [&](const QString& nome) { return nomes.value(nome.toLower(), nome.toLower()); };
  QStringList achados;
  QSqlQuery q(cn.database());
  if (cn.engine() == db::Engine::SQLite) {
    if (!q.prepare(QStringLiteral("explain query plan ") + c.sql)) return {QStringLiteral("(não preparou) ") + c.sql};
    for (int i = 0; i < c.valores.size(); ++i) q.bindValue(i, cn.toDb(c.valores[i]));
    if (!q.exec()) return {QStringLiteral("(não rodou) ") + c.sql};
    static const QRegularExpression linha(QStringLiteral(R"(^(SCAN|SEARCH) (\w+)(.*)$)"));
    static const QRegularExpression indice(QStringLiteral(R"(USING (?:COVERING )?INDEX (\w+) \(([^)]*)\))"));
    const auto [colunaMaximo, tabelaMaximo] = maximo(c.sql);
    while (q.next()) {
      const QString detalhe = q.value(3).toString();
      const auto m = linha.match(detalhe);
      if (!m.hasMatch() || !tabelas.contains(tabela(m.captured(2)))) continue;
      if (m.captured(1) == QLatin1String("SEARCH") && tabela(m.captured(2)) == tabelaMaximo) {
        const auto i = indice.match(m.captured(3));
        if (i.hasMatch() && maximoPeloIndice(cn, i.captured(1), i.captured(2).count(QLatin1Char('=')), colunaMaximo)) continue;
      }
      if (m.captured(1) == QLatin1String("SCAN") || !limita(m.captured(3)))
        achados << tabela(m.captured(2)) + QStringLiteral(": ") + detalhe;
    }
    return achados;
  }
  // The planner's statistics of the tables read, as the installation's nightly analyze keeps them.
  QStringList lidas;
  for (const QString& t : nomes)
    if (tabelas.contains(t) && !lidas.contains(t)) lidas << t;
  if (!lidas.isEmpty()) cn.Execute(QStringLiteral("analyze ") + lidas.join(QStringLiteral(", ")));
  // Whole reads priced out: an index that can serve a bound, or a join key, is taken.
  for (const char* o : {"enable_seqscan", "enable_hashjoin", "enable_mergejoin"})
    cn.Execute(QStringLiteral("set %1 = off").arg(QLatin1String(o)));
  const bool rodou = q.exec(QStringLiteral("explain ") + comLiterais(cn, c));
  QStringList plano;
  while (rodou && q.next()) plano << q.value(0).toString();
  for (const char* o : {"enable_seqscan", "enable_hashjoin", "enable_mergejoin"})
    cn.Execute(QStringLiteral("reset %1").arg(QLatin1String(o)));
  if (!rodou) return {QStringLiteral("(não rodou) ") + c.sql};
  static const QRegularExpression no(
      QStringLiteral(R"((Seq Scan|Parallel Seq Scan|Index Scan|Index Only Scan|Bitmap Heap Scan)(?: Backward)?)"
                     R"((?: using \w+)? on (\w+))"));
  for (int i = 0; i < plano.size(); ++i) {
    const auto m = no.match(plano[i]);
    if (!m.hasMatch() || !tabelas.contains(tabela(m.captured(2)))) continue;
    // A min or max read as the end of an index range, under a limit: one row.
    bool limitado = !m.captured(1).contains(QLatin1String("Seq")) && i > 0 &&
                    plano[i - 1].contains(QLatin1String("Limit")) && !maximo(c.sql).first.isEmpty();
    if (!m.captured(1).contains(QLatin1String("Seq")))
      for (int j = i + 1; j < plano.size() && !plano[j].contains(QLatin1String("->")); ++j)
        if (plano[j].contains(QLatin1String("Index Cond:")) || plano[j].contains(QLatin1String("Recheck Cond:")))
          limitado = limitado || limita(plano[j]);
    if (limitado) continue;
    QString linhas = plano[i].trimmed();
    for (int j = i + 1; j < plano.size() && !plano[j].contains(QLatin1String("->")); ++j)
      linhas += QStringLiteral(" | ") + plano[j].trimmed();
    achados << tabela(m.captured(2)) + QStringLiteral(": ") + linhas;
  }
  return achados;
}

QStringList Plano(db::Connection& cn, const Consulta& c) {
  if (cn.engine() != db::Engine::PostgreSQL) return {};
  QSqlQuery q(cn.database());
  QStringList plano;
  if (q.exec(QStringLiteral("explain ") + comLiterais(cn, c)))
    while (q.next()) plano << q.value(0).toString();
  return plano;
}

QStringList LidasAntesDoLimite(db::Connection& cn, const Consulta& c, const QStringList& tabelas) {
  const QHash<QString, QString> nomes = apelidos(c.sql);
  auto tabela = [&](const QString& nome) { return nomes.value(nome.toLower(), nome.toLower()); };
  QSqlQuery q(cn.database());
  QStringList achados;
  if (cn.engine() == db::Engine::SQLite) {
    // The select of the limit: the alias after the parenthesis that closes around it, or the
    // whole statement.
    // A value's subquery of one row ("(select ... limit 1) as name") takes no page: passed over.
    static const QRegularExpression limite(QStringLiteral(R"(\blimit\b)"), QRegularExpression::CaseInsensitiveOption);
    QString subconsulta;
    bool achou = false;
    for (auto it = limite.globalMatch(c.sql); !achou && it.hasNext();) {
      const auto m = it.next();
      subconsulta.clear();
      int nivel = 0;
      for (int i = 0; i < m.capturedStart(); ++i) nivel += c.sql[i] == u'(' ? 1 : c.sql[i] == u')' ? -1 : 0;
      for (int i = m.capturedEnd(); nivel > 0 && i < c.sql.size(); ++i) {
        nivel += c.sql[i] == u'(' ? 1 : c.sql[i] == u')' ? -1 : 0;
        if (nivel == 0) subconsulta = c.sql.mid(i + 1).trimmed().section(u' ', 0, 0).toLower();
      }
      achou = subconsulta != QLatin1String("as");
    }
    if (!achou) return {};
    if (!q.prepare(QStringLiteral("explain query plan ") + c.sql)) return {QStringLiteral("(não preparou) ") + c.sql};
    for (int i = 0; i < c.valores.size(); ++i) q.bindValue(i, cn.toDb(c.valores[i]));
    if (!q.exec()) return {QStringLiteral("(não rodou) ") + c.sql};
    static const QRegularExpression sub(QStringLiteral(R"(^(?:MATERIALIZE|CO-ROUTINE) (\w+))"));
    struct No {
      int pai;
      QString detalhe;
    };
    QMap<int, No> plano;
    while (q.next()) plano.insert(q.value(0).toInt(), {q.value(1).toInt(), q.value(3).toString()});
    // The nearest select above a node (0 for the statement itself) and whether a list read
    // whole (an IN's subquery) lies between.
    auto selectDe = [&](int no, bool& lista) {
      lista = false;
      for (int n = plano.value(no).pai; n != 0; n = plano.value(n).pai) {
        if (sub.match(plano.value(n).detalhe).hasMatch()) return n;
        lista = lista || plano.value(n).detalhe.contains(QLatin1String("LIST SUBQUERY"));
      }
      return 0;
    };
    int doLimite = 0;
    for (auto it = plano.cbegin(); it != plano.cend(); ++it)
      if (const auto s = sub.match(it->detalhe); s.hasMatch() && s.captured(1).toLower() == subconsulta) doLimite = it.key();
    if (!subconsulta.isEmpty() && doLimite == 0) return {QStringLiteral("(sem a subconsulta do limite) ") + c.sql};
    // The select sorts its rows before the limit: every row it reads is read for the page.
    bool ordena = false;
    for (const No& n : plano)
      ordena = ordena || (n.pai == doLimite && n.detalhe.startsWith(QLatin1String("USE TEMP B-TREE")));
    static const QRegularExpression laco(QStringLiteral(R"(^(SCAN|SEARCH) (\w+)(.*)$)"));
    for (auto it = plano.cbegin(); it != plano.cend(); ++it) {
      const auto l = laco.match(it->detalhe);
      if (!l.hasMatch() || !tabelas.contains(tabela(l.captured(2)))) continue;
      bool lista = false;
      if (selectDe(it.key(), lista) == doLimite && (ordena || lista))
        achados << tabela(l.captured(2)) + QStringLiteral(": ") + it->detalhe;
    }
    return achados;
  }
  if (!q.exec(QStringLiteral("explain ") + comLiterais(cn, c))) return {QStringLiteral("(não rodou) ") + c.sql};
  QStringList plano;
  while (q.next()) plano << q.value(0).toString();
  static const QRegularExpression no(QStringLiteral(R"((?:Seq Scan|Index Scan|Index Only Scan|Bitmap Heap Scan)(?: Backward)?)"
                                                    R"((?: using \w+)? on (\w+))"));
  static const QRegularExpression margem(QStringLiteral("^[ ->]*"));
  auto recuo = [](const QString& linha) { return int(margem.match(linha).capturedLength()); };
  auto ehNo = [](const QString& linha) { return linha.contains(QLatin1String("->")); };
  // A scan under a Limit node with a sort, hash or aggregate between: the rows it reads are
  // all read before the limit takes the page.
  for (int i = 0; i < plano.size(); ++i) {
    const auto m = no.match(plano[i]);
    if (!m.hasMatch() || !tabelas.contains(tabela(m.captured(1)))) continue;
    bool junta = false, limitada = false;
    for (int j = i - 1, r = recuo(plano[i]); j >= 0 && !limitada; --j) {
      if ((!ehNo(plano[j]) && j > 0) || recuo(plano[j]) >= r) continue;
      r = recuo(plano[j]);
      const QString nome = plano[j].mid(r).trimmed();
      if (nome.startsWith(QLatin1String("Limit"))) limitada = junta;
      junta = junta || nome.startsWith(QLatin1String("Sort")) || nome.startsWith(QLatin1String("Incremental Sort")) ||
              nome.startsWith(QLatin1String("Hash  ")) || nome.contains(QLatin1String("Aggregate"));
    }
    if (limitada) achados << tabela(m.captured(1)) + QStringLiteral(": ") + plano[i].trimmed();
  }
  return achados;
}

}  // namespace testkit
