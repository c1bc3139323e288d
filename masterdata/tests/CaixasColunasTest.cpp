// Every register window of the master-data program against the schema: each table holds one
// row whose every text column is filled to its full length with a mark of that column; each
// window loads its row, and each box that shows a mark must show it whole and take exactly what
// its column holds, so that nothing loaded or typed is cut by a save, nor refused by the server.

#include "CadastroFixture.h"

#include "common/shell/Formularios.h"
#include "platform/db/Connection.h"

#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QMetaObject>
#include <QSqlQuery>

namespace {

using namespace cadastrotest;

enum class Tipo { Texto, Inteiro, Numero, Data, Momento, Outro };

struct Coluna {
  QString nome;
  Tipo tipo = Tipo::Outro;
  int tamanho = 0;  // characters a text column holds; 0 when unbounded
};

Tipo tipoDe(QString t) {
  t = t.toLower();
  if (t.contains("char") || t.contains("text") || t.contains("clob")) return Tipo::Texto;
  if (t.contains("timestamp") || t.contains("datetime")) return Tipo::Momento;
  if (t.contains("date")) return Tipo::Data;
  if (t.contains("int")) return Tipo::Inteiro;
  if (t.contains("num") || t.contains("dec") || t.contains("double") || t.contains("real") || t.contains("float"))
    return Tipo::Numero;
  return Tipo::Outro;
}

// The columns of a table as the engine's catalogue declares them.
QVector<Coluna> colunasDe(db::Connection& cn, const QString& tabela) {
  QVector<Coluna> r;
  if (cn.engine() == db::Engine::PostgreSQL) {
    QSqlQuery q = cn.Run(
        "select column_name, data_type, character_maximum_length from information_schema.columns "
        "where table_schema = current_schema() and table_name = ? order by ordinal_position",
        {tabela});
    while (q.next()) r.push_back({q.value(0).toString(), tipoDe(q.value(1).toString()), q.value(2).toInt()});
    return r;
  }
  QSqlQuery q = cn.Run("select name, type from pragma_table_info(?) order by cid", {tabela});
  static const QRegularExpression tamanho(QStringLiteral("\\((\\d+)\\)"));
  while (q.next()) {
    const QString tipo = q.value(1).toString();
    const QRegularExpressionMatch m = tamanho.match(tipo);
    r.push_back({q.value(0).toString(), tipoDe(tipo), m.hasMatch() ? m.captured(1).toInt() : 0});
  }
  return r;
}

// A column's mark: "W", three letters numbering the column, "W"; filled with "Y" to the length.
QString marca(int n) {
  QString s = QStringLiteral("W");
  for (int i = 0; i < 3; ++i) {
    s.insert(1, QChar('A' + n % 26));
    n /= 26;
  }
  return s + QLatin1Char('W');
}
constexpr int kMarca = 5;

struct Marcada {
  QString tabela, coluna, texto;
  int tamanho;
};

class CaixasColunasTest : public CadastroTest {
 protected:
  // One row in every table the windows read, each text column marked; a table a row of this
  // kind does not fit (a constraint of its own) is left empty.
  void semeia() {
    db::Connection& cn = cnnBanco;
    static const QStringList fora{"parametros", "usuarios", "usuario_acesso"};
    int n = 0;
    QStringList tabelas = cn.database().tables(QSql::Tables);
    tabelas.sort();
    for (const QString& t : tabelas) {
      if (t.startsWith("sqlite_") || t.startsWith("spool_") || t.contains("trigrama") || fora.contains(t)) continue;
      QStringList nomes, marcas, textos;
      QVariantList valores;
      QVector<Marcada> desta;
      for (const Coluna& c : colunasDe(cn, t)) {
        QVariant v;
        switch (c.tipo) {
          case Tipo::Texto:
            if (c.tamanho > 0 && c.tamanho < kMarca) {
              v = QString(c.tamanho, QLatin1Char('S'));
            } else {
              const QString m = marca(n++);
              const QString texto = m.leftJustified(c.tamanho > 0 ? c.tamanho : kMarca + 10, QLatin1Char('Y'));
              desta.push_back({t, c.nome, texto, c.tamanho});
              v = texto;
            }
            break;
          case Tipo::Inteiro:
          case Tipo::Numero:
            v = 1;
            break;
          case Tipo::Data:
            v = QDate(2026, 3, 10);
            break;
          case Tipo::Momento:
            v = QDateTime(QDate(2026, 3, 10), QTime(9, 0));
            break;
          case Tipo::Outro:
            continue;
        }
        nomes << c.nome;
        marcas << "?";
        valores << v;
        if (c.tipo == Tipo::Texto) textos << c.nome + " = ?";
      }
      if (nomes.isEmpty()) continue;
      try {
        cn.Execute("insert into " + t + " (" + nomes.join(", ") + ") values (" + marcas.join(", ") + ")", valores);
      } catch (const std::exception&) {
        // The session's own rows (the company and its establishment): marked where they stand.
        QVariantList deTexto;
        for (qsizetype i = 0; i < nomes.size(); ++i)
          if (textos.contains(nomes[i] + " = ?")) deTexto << valores[i];
        try {
          if (textos.isEmpty()) continue;
          cn.Execute("update " + t + " set " + textos.join(", "), deTexto);
        } catch (const std::exception& e) {
          ADD_FAILURE() << t.toStdString() << ": " << e.what();
          continue;
        }
      }
      for (const Marcada& m : desta) marcadas.insert(m.texto.left(kMarca), m);
    }
    // The party as the customer register lists it (an active customer with a CPF), and again as
    // the supplier register does (an active supplier).
    cn.Execute("update clifor set cf_status = 4, cf_tipo_docto = 0");
    QStringList copia;
    for (const Coluna& c : colunasDe(cn, "clifor"))
      copia << (c.nome == "cf_docto" ? QStringLiteral("'111.111.111-11'") : c.nome == "cf_status" ? QStringLiteral("0") : c.nome);
    QStringList colunas;
    for (const Coluna& c : colunasDe(cn, "clifor")) colunas << c.nome;
    cn.Execute("insert into clifor (" + colunas.join(", ") + ") select " + copia.join(", ") + " from clifor");
    cn.Execute("update produtos set prod_tipo = 'P'");
  }
  QHash<QString, Marcada> marcadas;
};

TEST_P(CaixasColunasTest, EveryRegisterBoxShowsItsColumnWholeAndTakesWhatTheColumnHolds) {
  semeia();
  ASSERT_GT(marcadas.size(), 100);
  QStringList problemas, vistas;
  for (const QString& nome : Formularios::Nomes()) {
    QWidget* w = Formularios::Cria(nome);
    if (!w) continue;
    const QMetaObject* mo = w->metaObject();
    if (mo->indexOfMethod("Display()") < 0) {
      Formularios::Descarrega(w);
      continue;
    }
    Formularios::MostraModeless(w);
    const auto confere = [&] {
      for (QLineEdit* e : w->findChildren<QLineEdit*>()) {
        if (qobject_cast<QComboBox*>(e->parentWidget())) continue;  // a list's own line
        const auto m = marcadas.constFind(e->text().left(kMarca));
        if (m == marcadas.cend()) continue;
        vistas << nome + "." + e->objectName();
        const QString onde =
            QStringLiteral("%1.%2 (%3.%4, %5)").arg(nome, e->objectName(), m->tabela, m->coluna).arg(m->tamanho);
        if (e->text() != m->texto) {
          problemas << onde + QStringLiteral(": shows %1 characters").arg(e->text().size());
        } else if (m->tamanho > 0 && !e->isReadOnly() && e->isEnabled() && e->maxLength() != m->tamanho) {
          problemas << onde + QStringLiteral(": takes %1").arg(e->maxLength());
        }
      }
    };
    // The row a window shows as it loads, then the rows a search with no key finds.
    confere();
    if (mo->indexOfMethod("Procurar()") >= 0) {
      if (mo->indexOfMethod("Limpar()") >= 0) QMetaObject::invokeMethod(w, "Limpar");
      QMetaObject::invokeMethod(w, "Procurar");
      msgs().shown.clear();
      confere();
    }
    Formularios::Descarrega(w);
  }
  problemas.removeDuplicates();
  vistas.removeDuplicates();
  EXPECT_EQ(problemas, QStringList());
  // The check reached the registers it is about.
  for (const char* caixa : {"frmestProdutos.tdbDescricao", "frmccrClientes.tdbNome", "frmccrClientes.TdbApelido"})
    EXPECT_TRUE(vistas.contains(caixa)) << caixa << "\n" << vistas.join(' ').toStdString();
}

}  // namespace

VESK_DB_SUITE(CaixasColunasTest);
